/*
 * Lets the pointer pick one of several positions along a switch and draws the matching strip
 * frame. A press takes the capture, opens the edit and asks the listener for the value under the
 * pointer; moves go on asking while the capture is held, and the button's release closes the edit.
 * WantedValue does the conversion for both, and the handlers leave the value itself to SetValue.
 * Setup must come first, as it supplies the strip, the range and the size.
 */
#include "hfc/CHfcCtrlSlideSwitch.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

CHfcCtrlSlideSwitch::CHfcCtrlSlideSwitch() = default;

CHfcCtrlSlideSwitch::CHfcCtrlSlideSwitch(bool horizontal) : m_horizontal(horizontal) {}

CHfcCtrlSlideSwitch::~CHfcCtrlSlideSwitch() = default;

bool CHfcCtrlSlideSwitch::Setup(const HfcCtrlSlideSwitchParam* param, int id, int tag) {
    if (!param || !param->strip || param->positions < 1)
        return false;
    m_param = *param;
    if (m_param.width == 0)
        m_param.width = m_param.strip->Width();
    if (m_param.height == 0)
        m_param.height = m_param.strip->Height() / m_param.positions;
    Create(m_param.x, m_param.y, m_param.width, m_param.height, id);
    SetMin(0);
    SetMax(m_param.positions - 1);
    SetDirty(true);
    m_tag = tag;
    m_enabled = true;
    return true;
}

int CHfcCtrlSlideSwitch::WantedValue(int position) const {
    const int extent = m_horizontal ? m_rect.Width() : m_rect.Height();
    // Five positions over 100 pixels give steps of 20: 0 to 19 asks for 4, 85 for 0. The step is
    // at least 1 even with fewer pixels than positions. A captured pointer can leave the control,
    // so 130 gives -2, clamped to 0.
    const int step = std::max(extent / std::max(m_param.positions, 1), 1);
    const int value = m_max - position / step;
    return std::min(std::max(value, 0), m_max);
}

bool CHfcCtrlSlideSwitch::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (!m_enabled)
        return false;
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (CHfcKey* key = HfcGetKey())
        key->KillFocus();
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && m_layer)
        mouse->SetCapture(this, m_layer->GetWindow());
    ApplyCursor();
    if (m_listener) {
        m_listener->OnControlBeginEdit(this);
        // Worked out after OnControlBeginEdit, so the comparison sees a value the listener set
        // there.
        const int wanted = WantedValue(m_horizontal ? x : y);
        if (wanted != m_value)
            m_listener->OnControlValueChanged(this, wanted);
    }
    return true;
}

bool CHfcCtrlSlideSwitch::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    // The qualified call skips an override of OnLButtonDown in a derived class.
    return CHfcCtrlSlideSwitch::OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcCtrlSlideSwitch::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (HoldsCapture() && m_listener) {
        const int wanted = WantedValue(m_horizontal ? x : y);
        if (wanted != m_value)
            m_listener->OnControlValueChanged(this, wanted);
    }
    return true;
}

bool CHfcCtrlSlideSwitch::OnLButtonUp(CHfcMouse*, int, int, int) {
    // A press the listener took over never got the capture, so its release ends no edit.
    if (HoldsCapture()) {
        if (m_listener)
            m_listener->OnControlEndEdit(this);
        HfcGetMouse()->ReleaseCapture();
    }
    return true;
}

bool CHfcCtrlSlideSwitch::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener)
        m_listener->OnControlRButtonDown(this, x, y, modifiers);
    return true;
}

void CHfcCtrlSlideSwitch::SetValue(int value, bool redraw) {
    value = std::min(std::max(value, m_min), m_max);
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlSlideSwitch::Destroy() {
    // Not created any more: the base skips giving up the key focus, which a
    // slide switch never takes.
    m_created = false;
    CHfcControl::Destroy();
}

void CHfcCtrlSlideSwitch::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_param.strip)
        return;
    const int h = m_rect.Height();
    // Clamped so that the offset stays within the strip's frames.
    const int frame = std::min(std::max(m_value, 0), m_param.positions - 1);
    if (m_param.background)
        context->DrawBmp(m_rect, m_param.background, m_param.bgX, m_param.bgY);
    else
        context->ClearRect(m_rect);
    // A disabled picture wins; without one the disabled horizontal switch keeps its normal frame
    // and the vertical one is blended at the disabled opacity.
    if (!m_enabled && m_disabledImage)
        context->DrawBmp(m_rect, m_disabledImage, 0, 0);
    else if (m_enabled || m_horizontal)
        context->DrawBmp(m_rect, m_param.strip, 0, frame * h);
    else
        context->DrawBmpAlpha(m_rect, m_param.strip, m_disabledOpacity, 0, frame * h);
}
