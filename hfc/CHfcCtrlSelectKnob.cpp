/*
 * Turns mouse drags into position requests for a stepped knob and draws the frame of its value. A
 * press fixes the drag mode, opens the edit and takes the capture; moves report positions worked
 * out in that mode; losing the capture closes the edit. The handlers leave the value itself to the
 * listener, which sets it through SetValue. The accumulators and last point carry the drag between
 * handlers, with meanings that depend on the mode.
 */
#include "hfc/CHfcCtrlSelectKnob.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcKnobMode.h"

bool CHfcCtrlSelectKnob::Setup(const HfcCtrlSelectKnobParam* param, int id, int tag) {
    if (!param || !param->strip)
        return false;
    m_param = *param;
    // At least 1, because the strip height is divided by it.
    const int positions = std::max(m_param.positions, 1);
    const int width = m_param.width != 0 ? m_param.width : m_param.strip->Width();
    const int height = m_param.height != 0 ? m_param.height : m_param.strip->Height() / positions;
    Create(m_param.x, m_param.y, width, height, id);
    m_min = 0;
    m_max = m_param.positions - 1;
    SetDirty(true);
    m_arc = HfcKnobArc::FromDegrees(m_param.startAngle, m_param.sweepAngle);
    m_tag = tag;
    m_enabled = true;
    return true;
}

void CHfcCtrlSelectKnob::SetValue(int value, bool redraw) {
    // With 0 positions m_max is -1, and std::clamp needs ordered bounds, hence the inner max.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlSelectKnob::Report(int position) {
    m_lastReported = position;
    if (m_listener)
        m_listener->OnControlValueChanged(this, position);
}

bool CHfcCtrlSelectKnob::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    const int positions = m_param.positions;
    const int ppp = PixelsPerPosition();
    m_lastPoint.Set(x, y);
    // Starts in the middle of the current position: value 3 at 10 pixels each gives 35, so 5
    // pixels up reach position 4 and 6 pixels down position 2.
    m_accumulator = m_value * ppp + ppp / 2;
    m_lastReported = m_value;
    const int mode = HfcGetKnobMode();
    // Alt swaps the mode for this drag only: linear becomes circular, any other mode becomes
    // linear.
    m_mode = !(modifiers & kHfcModAlt) ? mode
             : mode == kHfcKnobLinear  ? kHfcKnobCircular
                                       : kHfcKnobLinear;
    switch (m_mode) {
    case kHfcKnobCircular: {
        const double fraction =
            HfcKnobAbsoluteFraction(m_arc, x, y, m_rect.Width(), m_rect.Height());
        m_lastFraction = fraction;
        const int position = HfcSelectKnobPosition(fraction, positions);
        m_lastReported = position;
        if (m_listener) {
            m_listener->OnControlBeginEdit(this);
            m_listener->OnControlValueChanged(this, position);
        }
        break;
    }
    case kHfcKnobRelativeCircular:
        // Here the accumulator holds the last position, not pixels. The fraction is the value's
        // place on the arc: value 2 of 5 positions gives 0.5.
        m_accumulator = m_value;
        m_fractionAccumulator =
            positions > 1
                ? static_cast<double>(std::clamp(m_value, 0, positions - 1)) / (positions - 1)
                : 0.0;
        if (m_listener)
            m_listener->OnControlBeginEdit(this);
        break;
    default:
        if (m_listener)
            m_listener->OnControlBeginEdit(this);
        break;
    }
    if (mouse)
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    if (CHfcKey* key = HfcGetKey(); key && key->GetOwner())
        key->KillFocus();
    return true;
}

bool CHfcCtrlSelectKnob::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcCtrlSelectKnob::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    if (mouse && HoldsCapture())
        mouse->ReleaseCapture();
    return true;
}

bool CHfcCtrlSelectKnob::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener)
        m_listener->OnControlRButtonDown(this, x, y, modifiers);
    return true;
}

bool CHfcCtrlSelectKnob::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return true;
    const int positions = m_param.positions;
    switch (m_mode) {
    case kHfcKnobCircular: {
        double fraction = HfcKnobAbsoluteFraction(m_arc, x, y, m_rect.Width(), m_rect.Height());
        // A jump of over half the arc counts as crossing the gap between its ends: from 0.9 to 0.1
        // pins the knob at 1. The last fraction stays 0.9, so the pin holds until the pointer
        // returns.
        if (m_lastFraction - fraction > 0.5)
            fraction = 1.0;
        else if (fraction - m_lastFraction > 0.5)
            fraction = 0.0;
        else
            m_lastFraction = fraction;
        const int position = HfcSelectKnobPosition(fraction, positions);
        if (position != m_lastReported)
            Report(position);
        break;
    }
    case kHfcKnobRelativeCircular: {
        const double turn = HfcKnobRelativeTurn(m_lastPoint.x, m_lastPoint.y, x, y, m_rect.Width(),
                                                m_rect.Height());
        const double fraction = m_fractionAccumulator + HfcSelectKnobTurnFraction(m_arc, turn);
        const int position = HfcSelectKnobPosition(fraction, positions);
        // Fraction, position and point advance together, and only on a new position. The turn is
        // thus measured from the last change, so small movements add up.
        if (position != m_accumulator) {
            m_fractionAccumulator = fraction;
            m_accumulator = position;
            m_lastPoint.Set(x, y);
            Report(std::clamp(position, m_min, std::max(m_min, m_max)));
        }
        break;
    }
    default: {
        // Upward movement raises the sum, which is not clamped: at 10 pixels per position and a
        // maximum of 4, a drag to 80 must fall below 40 before 3 is reported.
        m_accumulator += m_lastPoint.y - y;
        const int position =
            std::clamp(m_accumulator / PixelsPerPosition(), m_min, std::max(m_min, m_max));
        if (position != m_value)
            Report(position);
        m_lastPoint.Set(x, y);
        break;
    }
    }
    return true;
}

bool CHfcCtrlSelectKnob::OnCaptureReleased(CHfcMouse* mouse) {
    if (mouse)
        mouse->SetCursor(0);
    if (m_listener)
        m_listener->OnControlEndEdit(this);
    return true;
}

void CHfcCtrlSelectKnob::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    context->ClearRect(m_rect);
    if (m_param.background)
        context->DrawBmp(m_rect, m_param.background, m_param.bgX, m_param.bgY);
    // The frame offset uses the control's height, so an explicit height must match the strip's
    // frames.
    if (m_param.strip)
        context->DrawBmp(m_rect, m_param.strip, 0, m_value * m_rect.Height());
}
