/*
 * Turns vertical drags into value reports for a listener and paints the current value as one frame
 * of a strip. A press opens an edit, stores the start point and value and takes the mouse capture;
 * moves then add to an accumulator, and the listener hears of each change in its clamped result.
 * The end of the capture closes the edit, so the cleanup does not depend on a button release
 * arriving.
 */
#include "hfc/CHfcCtrlWheel.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcKnobMath.h"

bool CHfcCtrlWheel::Setup(const HfcCtrlWheelParam* param, int id, int tag) {
    if (!param || !param->strip)
        return false;
    // The bitmaps are copied as pointers only, so strip and background must stay alive as long as
    // the wheel draws.
    m_param = *param;
    // A frame count of 0 would divide by zero below. A strip 6400 high with 100 frames gives a
    // wheel 64 high.
    const int frames = std::max(m_param.frames, 1);
    const int width = m_param.width != 0 ? m_param.width : m_param.strip->Width();
    const int height = m_param.height != 0 ? m_param.height : m_param.strip->Height() / frames;
    Create(m_param.x, m_param.y, width, height, id);
    m_min = m_param.minimum;
    m_max = m_param.maximum;
    SetDirty(true);
    m_tag = tag;
    m_enabled = true;
    return true;
}

void CHfcCtrlWheel::SetValue(int value, bool redraw) {
    // std::clamp needs its low bound not above the high one; with minimum 10 and maximum 0, every
    // value becomes 10.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

bool CHfcCtrlWheel::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    // A listener that answers true takes the press over: no edit begins and no capture is taken.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (CHfcKey* key = HfcGetKey())
        key->KillFocus();
    if (m_listener) {
        m_listener->OnControlBeginEdit(this);
        int value = 0;
        // Must come before the accumulator is loaded, so that a drag after Ctrl+click starts from
        // the default value.
        if ((modifiers & kHfcModCtrl) && m_listener->GetControlDefaultValue(this, &value))
            SetValue(value, true);
    }
    m_lastPoint.Set(x, y);
    m_accumulator = m_lastReported = m_value;
    if (mouse)
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    return true;
}

bool CHfcCtrlWheel::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcCtrlWheel::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    // The spring-back report and the end of the edit are left to OnCaptureReleased.
    if (mouse && HoldsCapture())
        mouse->ReleaseCapture();
    return true;
}

bool CHfcCtrlWheel::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return true;
    m_accumulator = HfcLinearDragAccumulate(m_accumulator, m_lastPoint.y, y, m_param.step,
                                            modifiers & kHfcModShift);
    const int wanted = std::clamp(m_accumulator, m_min, std::max(m_min, m_max));
    // Compared with the last report and not with m_value, which stays put when the listener does
    // not set it.
    if (wanted != m_lastReported) {
        m_lastReported = wanted;
        if (m_listener)
            m_listener->OnControlValueChanged(this, wanted);
    }
    m_lastPoint.Set(x, y);
    return true;
}

bool CHfcCtrlWheel::OnCaptureReleased(CHfcMouse*) {
    if (!m_listener)
        return true;
    // The wheel's own value moves back only when the listener sets it.
    if (m_param.springBack)
        m_listener->OnControlValueChanged(this, m_param.restValue);
    m_listener->OnControlEndEdit(this);
    return true;
}

void CHfcCtrlWheel::Destroy() {
    // Not created any more, so the base skips giving back the key focus.
    m_created = false;
    CHfcControl::Destroy();
}

void CHfcCtrlWheel::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_param.strip)
        return;
    context->ClearRect(m_rect);
    if (m_param.background) {
        context->DrawBmp(m_rect, m_param.background, m_param.bgX, m_param.bgY);
    } else {
        context->SetBrushColor(0xFF000000u);
        context->FillRect(m_rect);
    }
    const int frame = HfcWheelFrame(m_value, m_min, m_max, m_param.frames);
    // Frame 3 of a wheel 64 high is read from row 192, so the wheel's height must equal one
    // frame's height.
    context->DrawBmp(m_rect, m_param.strip, 0, frame * m_rect.Height());
}
