// A select knob whose vertical drag turns endlessly: past the last position
// it wraps round to the first and back. Only the linear mode drags it; in the
// circular modes a press still reports the position under the pointer.
#pragma once

#include "hfc/CHfcCtrlSelectKnob.h"

class CHfcCtrlRotaryEncoder : public CHfcCtrlSelectKnob {
public:
    CHfcCtrlRotaryEncoder() = default;
    ~CHfcCtrlRotaryEncoder() override = default;

    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
};
