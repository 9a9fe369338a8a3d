// A knob that steps through a number of positions (0 .. positions - 1) over
// an arc given by its setup record, drawn as frame `value` of a vertical
// strip. Like every framework control it reports the wanted position to its
// listener and never sets its own value while dragging.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"
#include "hfc/HfcKnobMath.h"

class CHfcBmp;

// The setup record of a select knob.
struct HfcCtrlSelectKnobParam {
    std::int32_t x = 0; // layer position
    std::int32_t y = 0;
    std::int32_t width = 0;        // 0: the strip's width
    std::int32_t height = 0;       // 0: the strip's height / positions
    CHfcBmp* strip = nullptr;      // required
    CHfcBmp* background = nullptr; // may be null
    std::int32_t bgX = 0;          // where the knob lies in the background image
    std::int32_t bgY = 0;
    std::int32_t positions = 0;
    std::int32_t spare = 0;
    std::int32_t pixelsPerPosition = 0; // vertical drag per position in the linear mode
    float startAngle = 0.0f;            // degrees
    float sweepAngle = 0.0f;            // degrees, negative is clockwise
};

class CHfcCtrlSelectKnob : public CHfcControl {
public:
    CHfcCtrlSelectKnob() = default;
    ~CHfcCtrlSelectKnob() override = default;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Draw(CHfcDrawContext* context) override;
    // Clamped to the positions; marks the knob dirty when it changed.
    void SetValue(int value) override { SetValue(value, true); }
    // False when the record or its strip is missing. Copies the record.
    virtual bool Setup(const HfcCtrlSelectKnobParam* param, int id, int tag);

    void SetValue(int value, bool redraw);
    const HfcCtrlSelectKnobParam& GetParam() const { return m_param; }
    const HfcKnobArc& GetArc() const { return m_arc; }

protected:
    void Report(int position);
    // Pixels of vertical drag per position, at least 1.
    int PixelsPerPosition() const {
        return m_param.pixelsPerPosition > 0 ? m_param.pixelsPerPosition : 1;
    }

    HfcCtrlSelectKnobParam m_param;
    HfcKnobArc m_arc;
    HfcPoint m_lastPoint;
    std::int32_t m_accumulator = 0;
    std::int32_t m_lastReported = 0;
    double m_lastFraction = 0.0;
    double m_fractionAccumulator = 0.0;
    std::int32_t m_mode = 0;
};
