/*
 * Turns pointer drags on a knob into value reports and draws the picture frame that matches the
 * current value. OnLButtonDown fixes the drag mode, records the starting point and value and takes
 * the capture; OnMouseMove works from that state while the capture is held, and OnCaptureReleased
 * closes the edit. Dragging does not change m_value: the listener gets the wanted value, and the
 * picture follows once SetValue is called.
 */
#include "hfc/CHfcCtrlKnob.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcKnobMode.h"

bool CHfcCtrlKnob::Setup(const HfcCtrlKnobParam* param, int id, int tag) {
    if (!param || !param->strip)
        return false;
    m_param = *param;
    // Keeps the division below from dividing by zero. A strip 3200 high with 64 frames gives a
    // knob 50 high. Only the record is copied, so the strip and background must outlive the knob's
    // drawing.
    const int frames = std::max(m_param.frames, 1);
    const int width = m_param.width != 0 ? m_param.width : m_param.strip->Width();
    const int height = m_param.height != 0 ? m_param.height : m_param.strip->Height() / frames;
    Create(m_param.x, m_param.y, width, height, id);
    m_min = m_param.minimum;
    m_max = m_param.maximum;
    SetDirty(true);
    m_arc = HfcContinuousKnobArc();
    m_tag = tag;
    m_enabled = true;
    return true;
}

void CHfcCtrlKnob::SetValue(int value, bool redraw) {
    // An out-of-range value lands on the nearest end: 200 in 0 to 127 becomes 127. If the maximum
    // lies below the minimum, the inner max makes the result m_min, as std::clamp needs ordered
    // bounds.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlKnob::SetStyle(CHfcBmp* background, bool redraw) {
    m_param.background = background;
    if (redraw)
        SetDirty(true);
}

// Alt swaps linear for circular, and turns either circular mode into linear. The result is stored
// at the press, so pressing or releasing Alt during a drag does not switch modes.
int CHfcCtrlKnob::PressMode(int modifiers) {
    const int mode = HfcGetKnobMode();
    if (!(modifiers & kHfcModAlt))
        return mode;
    return mode == kHfcKnobLinear ? kHfcKnobCircular : kHfcKnobLinear;
}

// Remembers the value even without a listener, so the comparisons in OnMouseMove hold.
void CHfcCtrlKnob::Report(int value) {
    m_lastReported = value;
    if (m_listener)
        m_listener->OnControlValueChanged(this, value);
}

bool CHfcCtrlKnob::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    // Ctrl asks the listener for a default value. It is applied before the drag state is recorded
    // below, so a relative or linear drag starts from the default.
    if ((modifiers & kHfcModCtrl) && m_listener) {
        int value = 0;
        if (m_listener->GetControlDefaultValue(this, &value))
            SetValue(value, true);
    }
    m_lastPoint.Set(x, y);
    m_accumulator = m_lastReported = m_value;
    m_mode = PressMode(modifiers);
    const int range = m_max - m_min;
    switch (m_mode) {
    case kHfcKnobCircular: {
        // In this mode the knob jumps to the pointer: a range of 0 to 127 and a fraction of 0.5
        // ask for 63, the fraction of 63.5 being dropped.
        const double fraction =
            HfcKnobAbsoluteFraction(m_arc, x, y, m_rect.Width(), m_rect.Height());
        m_lastFraction = fraction;
        const int wanted = m_min + static_cast<int>(range * fraction);
        m_lastReported = wanted;
        if (m_listener) {
            m_listener->OnControlBeginEdit(this);
            m_listener->OnControlValueChanged(this, wanted);
        }
        break;
    }
    case kHfcKnobRelativeCircular:
        if (m_listener)
            m_listener->OnControlBeginEdit(this);
        break;
    default:
        if (m_listener) {
            m_listener->OnControlBeginEdit(this);
            // Reports the unchanged value, so the listener hears where the knob stands as soon as
            // it is pressed.
            m_listener->OnControlValueChanged(this, m_value);
        }
        break;
    }
    if (mouse)
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    // Takes the key focus from its current owner; a text field being edited ends its editing
    // through OnFocusKilled.
    if (CHfcKey* key = HfcGetKey())
        key->KillFocus();
    return true;
}

bool CHfcCtrlKnob::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlDoubleClicked(this, x, y, modifiers))
        return true;
    // A double click the listener does not take starts a normal drag on its second press.
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcCtrlKnob::OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    if (mouse && HoldsCapture())
        mouse->ReleaseCapture();
    return true;
}

bool CHfcCtrlKnob::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener)
        m_listener->OnControlRButtonDown(this, x, y, modifiers);
    return true;
}

bool CHfcCtrlKnob::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return true;
    const int range = m_max - m_min;
    switch (m_mode) {
    case kHfcKnobCircular: {
        // When the pointer jumps, m_lastFraction keeps its old value. From 0.95 a jump to 0.05
        // gives 1.0, and the knob stays at the maximum until the pointer is back at about 0.45 or
        // above.
        double fraction = HfcKnobAbsoluteFraction(m_arc, x, y, m_rect.Width(), m_rect.Height());
        // A jump across the gap sticks to the end the pointer came from.
        if (m_lastFraction - fraction > 0.5)
            fraction = 1.0;
        else if (fraction - m_lastFraction > 0.5)
            fraction = 0.0;
        else
            m_lastFraction = fraction;
        const int wanted = m_min + static_cast<int>(range * fraction);
        if (wanted != m_lastReported)
            Report(wanted);
        break;
    }
    case kHfcKnobRelativeCircular: {
        const double turn = HfcKnobRelativeTurn(m_lastPoint.x, m_lastPoint.y, x, y, m_rect.Width(),
                                                m_rect.Height());
        // The accumulator may run past the range and only the report is clamped. With a maximum of
        // 127, going from 120 by 20 stores 140 and reports 127; turning back by 10 gives 130,
        // still reported as 127.
        const int next = m_accumulator + HfcKnobTurnDelta(m_min, m_max, turn);
        // A turn too small for one step keeps the last point, so slow turns
        // add up.
        if (next != m_accumulator) {
            m_accumulator = next;
            m_lastPoint.Set(x, y);
            Report(std::clamp(next, m_min, std::max(m_min, m_max)));
        }
        break;
    }
    default: {
        // Works from the previous point's y, so m_lastPoint has to be renewed on each move, unlike
        // in the relative mode above. Shift is read on each move and can change during a drag.
        m_accumulator = HfcLinearDragAccumulate(m_accumulator, m_lastPoint.y, y, m_param.linearStep,
                                                modifiers & kHfcModShift);
        const int wanted = std::clamp(m_accumulator, m_min, std::max(m_min, m_max));
        if (wanted != m_lastReported)
            Report(wanted);
        m_lastPoint.Set(x, y);
        break;
    }
    }
    return true;
}

// Matches the OnControlBeginEdit that each press mode sends. Sending the end from here, not from
// the button release, covers a capture lost in other ways.
bool CHfcCtrlKnob::OnCaptureReleased(CHfcMouse* mouse) {
    if (mouse)
        mouse->SetCursor(0);
    if (m_listener)
        m_listener->OnControlEndEdit(this);
    return true;
}

void CHfcCtrlKnob::Destroy() {
    CHfcControl::Destroy();
}

// Worked out anew for each draw, so a changed value or range needs only a redraw.
int CHfcCtrlKnob::CurrentFrame() const {
    return HfcKnobFrame(m_value, m_min, m_max, m_param.frames, m_frameMapping);
}

// The control's height serves as the frame height in the strip: frame 10 at a height of 50 reads
// from y = 500. A height given in the setup record must therefore equal the strip's frame height,
// or the picture is cut from the wrong rows.
void CHfcCtrlKnob::DrawStripFrame(CHfcDrawContext* context, int frame) {
    const int h = m_rect.Height();
    context->ClearRect(m_rect);
    if (m_param.background)
        context->DrawBmp(m_rect, m_param.background, m_param.bgX, m_param.bgY);
    if (m_enabled)
        context->DrawBmp(m_rect, m_param.strip, 0, frame * h);
    else
        context->DrawBmpAlpha(m_rect, m_param.strip, m_disabledOpacity, 0, frame * h);
}

void CHfcCtrlKnob::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_param.strip)
        return;
    DrawStripFrame(context, CurrentFrame());
}
