/*
 * Runs a button whose listener decides each new value. A press shows the pressed look, takes the
 * capture and reports the value with the pressed bit; the button's release gives up the capture,
 * and OnCaptureReleased restores the look, reports the plain value and closes the edit. The
 * pressed state is kept apart from the value, and CurrentFrame combines the two for drawing. Setup
 * must run before the switch can draw, and Destroy undoes it.
 */
#include "hfc/CHfcCtrlSwitch.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

CHfcCtrlSwitch::CHfcCtrlSwitch() = default;

CHfcCtrlSwitch::~CHfcCtrlSwitch() = default;

bool CHfcCtrlSwitch::Setup(const HfcCtrlSwitchParam* param, int id, int tag) {
    if (!param || !param->strip || param->states < 1)
        return false;
    m_strip = param->strip;
    m_background = param->background;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_states = param->states;
    m_oneFramePerState = param->oneFramePerState;
    m_disabledFrame = param->disabledFrame;
    m_pressed = 0;
    // The disabled look takes as many frames as a state: 3 states with two frames each and a
    // disabled look make (3 + 1) * 2 = 8, though only the first of its pair, frame 6, is drawn.
    m_frames = (m_states + (m_disabledFrame ? 1 : 0)) * (m_oneFramePerState ? 1 : 2);
    const int width = param->width != 0 ? param->width : m_strip->Width();
    const int height = param->height != 0 ? param->height : m_strip->Height() / m_frames;
    Create(param->x, param->y, width, height, id);
    SetMin(0);
    SetMax(m_states - 1);
    SetDirty(true);
    m_tag = tag;
    m_enabled = true;
    m_setUp = true;
    return true;
}

bool CHfcCtrlSwitch::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (!m_enabled)
        return false;
    if (!m_listener)
        return true;
    // A listener that returns true has handled the press: no focus change, capture, look or report
    // follows.
    if (m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (m_takesKeyFocusOnClick)
        SetKeyFocus(0);
    else
        KillKeyFocus();
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && m_layer)
        mouse->SetCapture(this, m_layer->GetWindow());
    ApplyCursor();
    m_pressed = kPressed;
    SetDirty(true);
    // Taking the focus and the capture calls out to the page, which may have
    // detached itself meanwhile.
    if (m_listener) {
        m_listener->OnControlBeginEdit(this);
        m_listener->OnControlValueChanged(this, static_cast<int>(m_value | kPressed));
    }
    return true;
}

bool CHfcCtrlSwitch::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    return CHfcCtrlSwitch::OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcCtrlSwitch::OnLButtonUp(CHfcMouse*, int, int, int) {
    if (!HoldsCapture())
        return false;
    HfcGetMouse()->ReleaseCapture();
    return true;
}

bool CHfcCtrlSwitch::OnCaptureReleased(CHfcMouse*) {
    // Cleared before the report, so IsPressed is already false when the listener is called. The
    // value reported is whatever has been set since the press.
    m_pressed = 0;
    SetDirty(true);
    if (m_listener) {
        m_listener->OnControlValueChanged(this, m_value);
        m_listener->OnControlEndEdit(this);
    }
    return true;
}

bool CHfcCtrlSwitch::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener)
        m_listener->OnControlRButtonDown(this, x, y, modifiers);
    return true;
}

bool CHfcCtrlSwitch::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener)
        m_listener->OnControlMouseMove(this, x, y, modifiers);
    return true;
}

bool CHfcCtrlSwitch::OnChar(int character) {
    // Held back during a mouse press, which sends its own report. m_pressed is left alone, so the
    // look changes only if the listener sets it.
    if (m_setUp && !HoldsCapture() && character == ' ' && m_listener)
        m_listener->OnControlValueChanged(this, static_cast<int>(m_value | kPressed));
    return false;
}

void CHfcCtrlSwitch::SetValue(int value, bool redraw) {
    // Bit 31 makes the value negative, so passing on the press report for value 2 (0x80000002)
    // turns the look on but stores the minimum, not 2.
    const std::uint32_t pressed = value < 0 ? kPressed : 0;
    if (pressed != m_pressed) {
        m_pressed = pressed;
        if (redraw)
            SetDirty(true);
    }
    value = std::max(value, m_min);
    value = std::min(value, m_max);
    if (value != m_value) {
        m_value = value;
        if (redraw)
            SetDirty(true);
    }
}

void CHfcCtrlSwitch::ResetData() {
    // The bitmaps are forgotten, not deleted. The null strip stops Draw and the cleared m_setUp
    // stops OnChar.
    m_strip = nullptr;
    m_background = nullptr;
    m_bgX = m_bgY = 0;
    m_states = 0;
    m_oneFramePerState = false;
    m_disabledFrame = false;
    m_setUp = false;
    m_frames = 0;
    m_pressed = 0;
}

void CHfcCtrlSwitch::Destroy() {
    CHfcControl::Destroy();
    ResetData();
}

int CHfcCtrlSwitch::CurrentFrame() const {
    if (m_oneFramePerState)
        return m_value;
    // Value 2 uses frames 4 and 5, the second while pressed.
    return m_value * 2 + (m_pressed ? 1 : 0);
}

void CHfcCtrlSwitch::DrawBackground(CHfcDrawContext* context) {
    if (m_background)
        context->DrawBmp(m_rect, m_background, m_bgX, m_bgY);
    else
        context->ClearRect(m_rect);
}

void CHfcCtrlSwitch::DrawFrame(CHfcDrawContext* context) {
    const int h = m_rect.Height();
    if (m_enabled) {
        context->DrawBmp(m_rect, m_strip, 0, CurrentFrame() * h);
    } else if (m_disabledFrame) {
        const int frame = m_states * (m_oneFramePerState ? 1 : 2);
        context->DrawBmp(m_rect, m_strip, 0, frame * h);
    } else {
        context->DrawBmpAlpha(m_rect, m_strip, m_disabledOpacity, 0, CurrentFrame() * h);
    }
}

void CHfcCtrlSwitch::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_strip)
        return;
    DrawBackground(context);
    DrawFrame(context);
    // Drawn last so that the strip does not cover it.
    if (HasKeyFocus())
        DrawFocusFrame(context);
}
