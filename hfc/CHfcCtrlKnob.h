// A rotary control drawn as one frame of a vertical bitmap strip, for a
// continuous value between a minimum and a maximum. It never sets its own
// value while dragging: it reports the wanted value to its listener, which
// writes its parameter and sets the knob back through SetValue.
//
// How a drag turns into a value follows the process-wide knob mode
// (HfcKnobMode.h), read at the press; Alt held at the press swaps linear for
// circular and both circular modes for linear. Ctrl held at the press asks
// the listener for the default value and applies it before the drag starts.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"
#include "hfc/HfcKnobMath.h"

class CHfcBmp;

// The setup record of a knob.
struct HfcCtrlKnobParam {
    std::int32_t x = 0; // layer position
    std::int32_t y = 0;
    std::int32_t width = 0;        // 0: the strip's width
    std::int32_t height = 0;       // 0: the strip's height / frames
    CHfcBmp* strip = nullptr;      // required
    CHfcBmp* background = nullptr; // may be null
    std::int32_t bgX = 0;          // where the knob lies in the background image
    std::int32_t bgY = 0;
    std::int32_t frames = 0;
    std::int32_t spare = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t linearStep = 0; // value units per pixel of the linear drag without Shift
};

class CHfcCtrlKnob : public CHfcControl {
public:
    CHfcCtrlKnob() = default;
    ~CHfcCtrlKnob() override = default;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // Takes the background image.
    void SetStyle(CHfcBmp* background, bool redraw) override;
    // Clamped to the range; marks the knob dirty when it changed.
    void SetValue(int value) override { SetValue(value, true); }
    virtual void KnobReserved79() {}
    // 0 selects the proportional frame mapping, any other value the range
    // mapping.
    virtual void SetFrameMapping(int mapping) { m_frameMapping = mapping; }

    void SetValue(int value, bool redraw);
    // False when the record or its strip is missing. Copies the record.
    bool Setup(const HfcCtrlKnobParam* param, int id, int tag);

    const HfcCtrlKnobParam& GetParam() const { return m_param; }
    int GetFrameMapping() const { return m_frameMapping; }
    // The frame of the strip that shows the current value.
    int CurrentFrame() const;

protected:
    // The mode a press starts, with Alt swapping.
    static int PressMode(int modifiers);
    void DrawStripFrame(CHfcDrawContext* context, int frame);
    void Report(int value);

    HfcCtrlKnobParam m_param;
    HfcKnobArc m_arc;
    std::int32_t m_frameMapping = 0;
    HfcPoint m_lastPoint;
    std::int32_t m_accumulator = 0;
    std::int32_t m_lastReported = 0;
    double m_lastFraction = 0.0;
    std::int32_t m_mode = 0;
};
