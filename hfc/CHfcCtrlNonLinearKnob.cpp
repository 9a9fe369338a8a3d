/*
 * Picks the strip frame by the middle-value mapping, or by the base knob's own when the frame
 * mapping is 0.
 */
#include "hfc/CHfcCtrlNonLinearKnob.h"

int CHfcCtrlNonLinearKnob::CurrentFrame() const {
    if (m_frameMapping == 0)
        return CHfcCtrlKnob::CurrentFrame();
    return HfcNonLinearKnobFrame(m_value, m_min, m_max, m_middleValue, m_param.frames);
}

void CHfcCtrlNonLinearKnob::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_param.strip)
        return;
    DrawStripFrame(context, CurrentFrame());
}
