// A horizontal slide switch: the vertical one's behaviour with the pointer's
// x in place of y, so the leftmost position stands for the maximum, and an
// optional picture of its own shown while disabled.
#pragma once

#include "hfc/CHfcCtrlSlideSwitch.h"

class CHfcBmp;

class CHfcCtrlHorizontalSlideSwitch : public CHfcCtrlSlideSwitch {
public:
    CHfcCtrlHorizontalSlideSwitch() : CHfcCtrlSlideSwitch(true) {}

    // Shown instead of the frame while disabled (not owned); null draws the
    // frame as it is.
    void SetDisabledImage(CHfcBmp* image) { m_disabledImage = image; }
};
