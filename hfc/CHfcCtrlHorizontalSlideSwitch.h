// A horizontal slide switch: one frame of a strip per position, its value
// following the pointer across the control. It reports the value under the
// pointer (OnControlValueChanged) and waits for its listener to set it; the
// leftmost position stands for the maximum.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSlideSwitch.h"

class CHfcBmp;

class CHfcCtrlHorizontalSlideSwitch : public CHfcControl {
public:
    CHfcCtrlHorizontalSlideSwitch();
    ~CHfcCtrlHorizontalSlideSwitch() override;

    // False without a param or strip, or with fewer than one position.
    bool Setup(const HfcCtrlSlideSwitchParam* param, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // Clamped to the range; the control is marked dirty when it changed and
    // redraw is asked.
    void SetValue(int value) override { SetValue(value, true); }
    void SetValue(int value, bool redraw);

    const HfcCtrlSlideSwitchParam& GetParam() const { return m_param; }
    // Shown instead of the frame while disabled (not owned); null draws the
    // frame as it is.
    void SetDisabledImage(CHfcBmp* image) { m_disabledImage = image; }

    // The value a pointer at x (control coordinates) asks for.
    int WantedValue(int x) const;

private:
    bool HoldsCapture() const;

    HfcCtrlSlideSwitchParam m_param;
    CHfcBmp* m_disabledImage = nullptr;
};
