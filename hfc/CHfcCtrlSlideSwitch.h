// A vertical slide switch: one frame of a strip per position, its value
// following the pointer across the control. It reports the value under the
// pointer (OnControlValueChanged) and waits for its listener to set it; the
// top position stands for the maximum.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

// The setup record of both slide switches; the switch keeps a copy with the
// width and height filled in.
struct HfcCtrlSlideSwitchParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // 0: the strip's width; the strip's height / positions.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // One frame per position, stacked vertically; required.
    CHfcBmp* strip = nullptr;
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    // At least 1: the range is 0 to positions - 1.
    std::int32_t positions = 1;
};

class CHfcCtrlSlideSwitch : public CHfcControl {
public:
    CHfcCtrlSlideSwitch();
    ~CHfcCtrlSlideSwitch() override;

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
    // The value a pointer at y (x for the horizontal switch), in control
    // coordinates, asks for.
    int WantedValue(int position) const;

protected:
    // The horizontal switch follows x and shows its own disabled picture.
    explicit CHfcCtrlSlideSwitch(bool horizontal);

    CHfcBmp* m_disabledImage = nullptr;

private:
    const bool m_horizontal = false;
    HfcCtrlSlideSwitchParam m_param;
};
