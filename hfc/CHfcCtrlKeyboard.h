// The on-screen keyboard: plays notes by click and glissando and lights the
// keys of the notes that sound. It neither plays nor lights anything by
// itself: it reports note-on (MIDI note | 0x80000000) and note-off (MIDI
// note) values to its listener, and the notes that come back light the keys
// through SetValue.
//
// The picture holds 8 states of the whole keyboard stacked vertically. It is
// cut into vertical segments; each segment shows state 0 to 7 by the lit bits
// of the keys in it (a white key lights its two segments with bit 1 or 2, a
// black key its one segment with bit 4), and only segments whose state
// changed are drawn again.
#pragma once

#include <cstdint>
#include <vector>

#include "hfc/CHfcControl.h"

class CHfcBmp;

// Which segments a note lights, and with which bit.
struct KeyboardNoteRecord {
    std::int32_t segmentA = -1; // -1: none
    std::int32_t segmentB = -1;
    std::uint32_t bit = 0; // 1, 2 or 4
    std::int32_t spare = 0;
};

// The setup record of a keyboard.
struct HfcCtrlKeyboardParam {
    std::int32_t x = 0; // layer position
    std::int32_t y = 0;
    std::int32_t width = 0;       // 0: the key image's width
    std::int32_t height = 0;      // 0: the key image's height / 8
    CHfcBmp* keyImage = nullptr;  // 8 states stacked vertically; required
    void* sparePointer = nullptr; // carried, not read
    std::int32_t spare[3] = {};
    std::int32_t noteCount = 0;
    std::int32_t segmentCount = 0;
    const HfcRect* segments = nullptr; // x range of each segment (left, right)
    const KeyboardNoteRecord* notes = nullptr;
    // width x height bytes, row by row: the note index under each pixel,
    // 0xFF where there is none.
    const std::uint8_t* keyMap = nullptr;
    std::int32_t firstNote = 0; // MIDI note number of note index 0
};

class CHfcCtrlKeyboard : public CHfcControl {
public:
    static constexpr std::uint8_t kNoKey = 0xFF;
    static constexpr std::uint32_t kNoteOn = 0x80000000u;
    // A segment's state word: the lit bits select the image state; the
    // redraw bit asks for the segment to be drawn again.
    static constexpr std::uint32_t kLitMask = 7u;
    static constexpr std::uint32_t kRedrawBit = 0x80000000u;

    CHfcCtrlKeyboard() = default;
    ~CHfcCtrlKeyboard() override = default;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // Draws the segments that changed and repaints only the part of the
    // window they cover.
    void Update(bool force, bool now) override;
    // A MIDI note number with kNoteOn for note on: lights or darkens its
    // segments. Notes outside the keyboard are ignored.
    void SetValue(int value) override { SetValue(value, true); }
    // False, leaving the keyboard not created, when the record, its key image
    // or one of its tables is missing, or the segment states cannot be had.
    // Never throws.
    virtual bool Setup(const HfcCtrlKeyboardParam* param, int id, int tag);

    void SetValue(int value, bool redraw);
    const HfcCtrlKeyboardParam& GetParam() const { return m_param; }
    // The state word of a segment; 0 outside the keyboard.
    std::uint32_t GetSegmentState(int segment) const;
    // The note index under a control point, kNoKey for none.
    std::uint8_t KeyAt(int x, int y) const;
    // The horizontal extent the last Draw covered (control coordinates);
    // empty (left >= right) when it drew nothing.
    const HfcRect& GetDrawnExtent() const { return m_extent; }

private:
    void ReportNote(std::uint8_t key, bool on);

    HfcCtrlKeyboardParam m_param;
    std::vector<std::uint32_t> m_states;
    std::uint8_t m_heldKey = kNoKey;
    std::uint8_t m_lastKey = kNoKey;
    HfcRect m_extent;
};
