// A single-line text editor without a window of its own: a growing text
// buffer with a caret, a selection, a blinking caret and key and mouse
// editing, drawn from a glyph strip (one fixed-size cell per character) or
// with a bitmap font into a drawing context. Every change is reported to one
// listener. The owner feeds it keys, characters, mouse points in its own
// coordinates (x = 0 is the left of the text) and one BlinkTick per idle step.
//
// Positions run from 0 to the text's length; the selection is empty when its
// end is not beyond its start. The engine takes no lock: it is used on one
// thread at a time, as the control that owns it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CHfcBmp;
class CHfcDrawContext;
class CHfcEditTextEngineListener;
struct HfcFont;

class CHfcEditTextEngine {
public:
    enum Alignment : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

    // An empty text in a buffer of max(bufferSize, 1024) bytes. The listener
    // is not owned and may be null.
    CHfcEditTextEngine(CHfcEditTextEngineListener* listener, int bufferSize);
    virtual ~CHfcEditTextEngine();
    CHfcEditTextEngine(const CHfcEditTextEngine&) = delete;
    CHfcEditTextEngine& operator=(const CHfcEditTextEngine&) = delete;

    // The only characters typing may insert; null or empty accepts every
    // printable character.
    void SetAcceptedChars(const char* text);
    // The glyph strip (not owned), colours and cell size; a cell width of 0
    // or less is the strip's width, a cell height of 0 or less the strip's
    // height / 128 (both only when a strip is given). The maximum length
    // places aligned text in font mode.
    void SetStyle(CHfcBmp* strip, std::uint32_t selectionColor, std::uint32_t caretColor,
                  int cellWidth, int cellHeight, int maxLength);
    // Replaces the text; caret and selection move to its end. A text that no
    // longer fits when the buffer cannot grow is not taken.
    void SetText(const char* text);
    // Ignored outside 0 to the length.
    void SetCaret(int position);
    // Ignored when unchanged or unless 0 <= start < length and start < end <= length.
    void SetSelection(int start, int end);
    void DeleteSelection();

    // Editing keys (the toolkit's key codes; bit 0 of the modifiers is
    // Shift): Backspace, Delete, Enter, Escape, the arrows (Up as Home, Down
    // as End). Every other key is ignored.
    void OnKey(int key, int modifiers);
    // Types one character at the caret, over the selection.
    virtual void OnChar(int character);
    // One step of the caret's blink: 25 steps make one period.
    void BlinkTick();

    // The caret goes under the point and a selection drag starts there.
    void OnMouseDown(int x, int y);
    // Selects from where the drag started to the point.
    void OnMouseDrag(int x, int y);
    void EndDrag();

    // Draws the selection, the text and the caret with the text's left at x,
    // into at most `width` pixels. Nothing without a glyph strip.
    void Draw(CHfcDrawContext* context, int x, int y, int width);

    // Font mode measures and draws with the font (not owned) in the text
    // colour, placed in the width by the alignment.
    void SetFontMode(bool on) { m_fontMode = on; }
    void SetFont(const HfcFont* font) { m_font = font; }
    void SetTextColor(std::uint32_t argb) { m_textColor = argb; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    int GetAlignment() const { return m_alignment; }

    const char* GetText() const { return m_buffer ? m_buffer.get() : ""; }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }
    int GetCaret() const { return m_caret; }
    int GetSelectionStart() const { return m_selStart; }
    int GetSelectionEnd() const { return m_selEnd; }
    bool HasSelection() const { return m_selEnd > m_selStart; }
    bool IsCaretShown() const { return m_blinkPhase >= kBlinkShown; }
    int GetBlinkPhase() const { return m_blinkPhase; }
    int GetDragAnchor() const { return m_dragAnchor; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    std::uint32_t GetSelectionColor() const { return m_selectionColor; }
    std::uint32_t GetCaretColor() const { return m_caretColor; }
    // The text position under x (glyph cells or the font's advances).
    int PositionFromX(int x) const;

private:
    static constexpr int kMinCapacity = 1024;
    static constexpr int kBlinkPeriod = 500;
    static constexpr int kBlinkStep = 20;
    static constexpr int kBlinkShown = 250;

    // Grows the buffer by doubling until `bytes` fit; false when it cannot.
    bool Reserve(int bytes);
    // The pixel offset of a position from the text's left.
    int OffsetOf(int position) const;
    int TextWidth() const;
    int Advance(char c) const;
    void MoveCaretTo(int position);
    void ReportSelection();
    void TextChanged();
    void Redraw();
    void OnLeft(bool shift);
    void OnRight(bool shift);
    void OnHome(bool shift);
    void OnEnd(bool shift);

    CHfcEditTextEngineListener* m_listener;
    std::unique_ptr<char[]> m_buffer;
    int m_capacity = 0;
    int m_length = 0;
    std::string m_accepted;
    bool m_hasAccepted = false;
    int m_caret = 0;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_maxLength = 0;
    int m_blinkPhase = 0;
    CHfcBmp* m_strip = nullptr;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    std::uint32_t m_selectionColor = 0xFF3F3F7Fu;
    std::uint32_t m_caretColor = 0xFFFFFFFFu;
    std::uint32_t m_textColor = 0xFFFFFFFFu;
    int m_dragAnchor = -1;
    bool m_fontMode = false;
    const HfcFont* m_font = nullptr;
    int m_alignment = kAlignLeft;
};
