// One arpeggio pattern as a grid of 64 steps by 12 tones, drawn from the
// pattern's own bytes: a lit cell where a step plays a tone, squares for
// steps whose gate is the legato value, frames instead of solid shapes when
// the pattern's mode asks for them, and dimmed shapes past the pattern's
// length. The instrument's preset patterns carry no bytes here: they, and a
// control that has no pattern yet, show a blank grid at the disabled opacity.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlArpPatParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The factory leaves both 0.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A label drawn left of the grid (optional).
    CHfcBmp* labelImage = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
};

// A pattern as the binder hands it over: its number (0-4 presets, 5 and up
// user patterns, -1 none yet) and, for a user pattern, its 552 bytes.
struct ArpPatGraphRecord {
    static constexpr int kPatternSize = 552;
    std::int32_t number = -1;
    std::uint8_t bytes[kPatternSize] = {};
};

class CQWCtrlArpPat : public CHfcControl {
public:
    static constexpr int kFirstUserPattern = 5;
    static constexpr int kStepCount = 64;
    static constexpr int kToneCount = 12;
    // The gate value drawn as a square (legato).
    static constexpr int kSquareGate = 101;
    static constexpr int kStepPitch = 6;
    static constexpr int kTonePitch = 7;
    static constexpr int kLabelGap = 3;

    CQWCtrlArpPat();
    ~CQWCtrlArpPat() override;

    // False for a null record; (re)creates the pattern record with number -1
    // and all bytes 0.
    bool Setup(const QWCtrlArpPatParam* param, int id, int tag);
    // Copies the number and the bytes; ignored before Setup.
    void SetPattern(const ArpPatGraphRecord* record, bool redraw);
    bool GetPatternNumber(std::int32_t* out) const;
    // The record shown (null before Setup).
    const ArpPatGraphRecord* GetPattern() const { return m_pattern; }
    // SetPattern; `record` is an ArpPatGraphRecord.
    void SetData(void* record, bool redraw) override;

    void Destroy() override;
    // Enables the control for a user pattern and disables it otherwise, then
    // draws the label and the grid.
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    void DrawGrid(CHfcDrawContext* context);

    // The first user pattern's bytes in the arpeggio pattern section, stored
    // by the page builder for the binder; the control never reads it.
    const std::uint8_t* userPatterns = nullptr;

private:
    QWCtrlArpPatParam m_param;
    ArpPatGraphRecord* m_pattern = nullptr;
};
