// Four small value controls that pages build themselves: a slider with an
// arrow marker, the arpeggio length bar, a key selector over a keyboard
// picture and an octave selector. Each reports the values the mouse sets to
// its listener, which may consume the press, drag or release first.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

class QJSlider : public CHfcControl {
public:
    bool Setup(int x, int y, int w, int h, CHfcBmp* background, int bgX, int bgY, int id);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    void SetValue(int value) override { SetValue(value, false); }
    void SetValue(int value, bool redraw);

    CHfcBmp* marker = nullptr;
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;

private:
    int ValueAt(int x) const;
};

class QJArpLengthBar : public CHfcControl {
public:
    static constexpr std::uint32_t kFillColor = 0xFF4E62DBu;
    static constexpr std::uint32_t kDisabledFillColor = 0x804E62DBu;

    bool Setup(int x, int y, int id);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    void SetValue(int value) override { SetValue(value, false); }
    void SetValue(int value, bool redraw);

    // The width of the fill for the current value.
    int FillWidth() const;

    CHfcBmp* bar = nullptr;

private:
    int ValueAt(int x) const;
};

class QJKeySelector : public CHfcControl {
public:
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    void SetValue(int value) override { SetValue(value, false); }
    void SetValue(int value, bool redraw);

    // Where the marker's left edge goes, relative to the control's left.
    static int MarkerOffset(int value);

    CHfcBmp* keyboard = nullptr;
    CHfcBmp* marker = nullptr;
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
};

class QJOctaveSelector : public CHfcControl {
public:
    static constexpr std::uint32_t kFrameColor = 0xFF4E62DBu;
    static constexpr int kOctaveWidth = 49;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;

    // The selection frame's width for an octave: the last one is shorter.
    static int FrameWidth(int octave) { return octave == 10 ? 37 : 51; }

    CHfcBmp* octaves = nullptr;
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;

private:
    int ValueAt(int x) const;
};
