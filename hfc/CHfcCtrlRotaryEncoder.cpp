#include "hfc/CHfcCtrlRotaryEncoder.h"

#include "hfc/CHfcControlListener.h"
#include "hfc/HfcKnobMode.h"

bool CHfcCtrlRotaryEncoder::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (!HoldsCapture() || m_mode != kHfcKnobLinear)
        return true;
    const int positions = m_param.positions > 0 ? m_param.positions : 1;
    m_accumulator += m_lastPoint.y - y;
    // Truncated, so the first position either side of the press needs as
    // much movement as the half position the press started in.
    int position = (m_accumulator / PixelsPerPosition()) % positions;
    if (position < 0)
        position += positions;
    if (position != m_value)
        Report(position);
    m_lastPoint.Set(x, y);
    return true;
}
