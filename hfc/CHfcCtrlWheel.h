// A pitch or modulation wheel: one frame of a vertical bitmap strip, moved by
// vertical dragging. It reports the wanted value to its listener and never
// sets its own value in answer to the user; a spring-back wheel reports its
// rest value when the drag ends.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

// The setup record of a wheel.
struct HfcCtrlWheelParam {
    std::int32_t x = 0; // layer position
    std::int32_t y = 0;
    std::int32_t width = 0;        // 0: the strip's width
    std::int32_t height = 0;       // 0: the strip's height / frames
    CHfcBmp* strip = nullptr;      // required
    CHfcBmp* background = nullptr; // may be null
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    std::int32_t frames = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t step = 0; // value units per pixel of drag without Shift
    std::int32_t restValue = 0;
    bool springBack = false;
};

class CHfcCtrlWheel : public CHfcControl {
public:
    CHfcCtrlWheel() = default;
    ~CHfcCtrlWheel() override = default;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // Clamped to the range; marks the wheel dirty when it changed.
    void SetValue(int value) override { SetValue(value, true); }

    void SetValue(int value, bool redraw);
    // False when the record or its strip is missing. Copies the record.
    bool Setup(const HfcCtrlWheelParam* param, int id, int tag);
    const HfcCtrlWheelParam& GetParam() const { return m_param; }

private:
    HfcCtrlWheelParam m_param;
    HfcPoint m_lastPoint;
    std::int32_t m_accumulator = 0;
    std::int32_t m_lastReported = 0;
};
