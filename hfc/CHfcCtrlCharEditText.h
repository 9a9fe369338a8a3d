// A field of rows x columns glyph cells that shows a text or a number. Dragged
// up or down, or with the arrow keys, it asks its listener for a new value
// like a small knob; a double click switches it into in-place editing through
// a text engine, and Enter hands the edited text to the listener
// (OnControlTextCommitted). The control never sets its own value or text in
// answer to the user: its listener does.
#pragma once

#include <cstdint>
#include <memory>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcEditTextEngine.h"
#include "hfc/CHfcEditTextEngineListener.h"

class CHfcBmp;
struct HfcFont;

// The setup record; the control copies it.
struct HfcCtrlCharEditTextParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // 0: derived from the glyph size, the columns and the rows.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Required; in font mode the font's own strip.
    CHfcBmp* glyphStrip = nullptr;
    CHfcBmp* background = nullptr;
    CHfcBmp* overlay = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    // 0: the strip's width; the strip's height / 128.
    std::int32_t glyphWidth = 0;
    std::int32_t glyphHeight = 0;
    std::int32_t rows = 1;
    std::int32_t columns = 1;
    std::int32_t minimum = 0;
    std::int32_t maximum = 1;
    std::uint32_t selectionColor = 0x7F007FFFu;
    // Fills the field when there is no background; 0 fills nothing.
    std::uint32_t fillColor = 0;
    std::uint32_t caretColor = 0xFFFFFFFFu;
    // Value change per pixel of vertical drag; the fine one applies with Shift.
    double coarseFactor = 1.0;
    double fineFactor = 0.1;
    bool fontMode = false;
    const HfcFont* font = nullptr;
    std::uint32_t textColor = 0xFFFFFFFFu;
};

class CHfcCtrlCharEditText : public CHfcControl, public CHfcEditTextEngineListener {
public:
    CHfcCtrlCharEditText();
    ~CHfcCtrlCharEditText() override;

    // False without a param or a glyph strip, or with rows or columns below
    // 1; the control then stays uncreated.
    bool Setup(const HfcCtrlCharEditTextParam* param, int id, int subId);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;

    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    // Blinks the caret while editing, then updates.
    void Refresh() override;
    void Hide(bool redraw) override;
    // The display buffer.
    void* GetData() override;
    // Takes a text (const char*): at most `columns` characters are shown.
    void SetData(void* text, bool redraw) override;
    void OnFocusKilled() override;
    bool OnKeyDown(int key, int zero, int modifiers) override;
    bool OnKeyRepeat(int key, int zero, int modifiers) override;
    bool OnChar(int character) override;
    // Disables the control and, when created and asked, draws it at once.
    virtual void DisableNow(bool update);

    // The engine's reports.
    void OnRedrawRequest(CHfcEditTextEngine* engine) override;
    void OnEnter(CHfcEditTextEngine* engine) override;
    void OnEscape(CHfcEditTextEngine* engine) override;

    using CHfcControl::OnChar;
    using CHfcControl::OnKeyDown;
    using CHfcControl::OnKeyRepeat;

    const char* GetText() const { return m_display.get(); }
    bool IsEditing() const { return m_editing; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool GetCancelOnFocusLoss() const { return m_cancelOnFocusLoss; }
    void SetCancelOnFocusLoss(bool cancel) { m_cancelOnFocusLoss = cancel; }
    // Placement of the text in font mode: 0 left, 1 centred, 2 right.
    void SetAlignment(int alignment);
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetGlyphWidth() const { return m_glyphWidth; }
    int GetGlyphHeight() const { return m_glyphHeight; }
    CHfcEditTextEngine& GetEngine() { return m_engine; }

private:
    // Starts a value drag: the value, the point, the capture and the focus.
    bool BeginValueDrag(int x, int y);
    // Leaves editing: the committed text goes to the listener first when
    // asked; the key focus is given up when asked.
    void EndEditing(bool commit, bool releaseFocus);
    // The rectangle grown by the focus frame.
    HfcRect FieldArea() const;
    void DrawBackground(CHfcDrawContext* context);

    CHfcBmp* m_glyphStrip = nullptr;
    CHfcBmp* m_background = nullptr;
    CHfcBmp* m_overlay = nullptr;
    int m_bgX = 0;
    int m_bgY = 0;
    std::uint32_t m_fillColor = 0;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    int m_rows = 0;
    int m_columns = 0;
    // (columns + 1) x rows bytes: the shown text, zero-terminated.
    std::unique_ptr<char[]> m_display;
    std::uint32_t m_selectionColor = 0x7F007FFFu;
    std::uint32_t m_caretColor = 0xFFFFFFFFu;
    double m_coarseFactor = 1.0;
    double m_fineFactor = 0.1;
    int m_step = 1;
    bool m_fontMode = false;
    const HfcFont* m_font = nullptr;
    std::uint32_t m_textColor = 0xFFFFFFFFu;
    int m_alignment = CHfcEditTextEngine::kAlignLeft;
    CHfcEditTextEngine m_engine;
    bool m_editing = false;
    bool m_editable = true;
    bool m_cancelOnFocusLoss = true;
    // The value drag.
    HfcPoint m_lastPoint;
    int m_dragStartValue = 0;
    int m_lastReported = 0;
    double m_accumulated = 0.0;
};
