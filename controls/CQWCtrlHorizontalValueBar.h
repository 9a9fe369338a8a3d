// A parameter shown as a horizontal bar filled from an origin towards the
// value, with the value's text beside it. The bar can be clicked and dragged
// sideways, the text dragged up and down like a knob, the arrow keys step the
// value, and a double click on the text opens in-place typing. Every change
// goes to the listener (OnControlValueChanged; typed text through
// OnControlTextCommitted): the control never sets its own value or text in
// answer to the user, its page does.
#pragma once

#include <cstdint>
#include <string>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcEditTextEngine.h"
#include "hfc/CHfcEditTextEngineListener.h"

class CHfcBmp;
struct HfcFont;

// The setup record; the control copies it.
struct QWValueBarParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // 0: the back image's size.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Where the control lies in the background.
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    // Required.
    CHfcBmp* background = nullptr;
    std::int32_t barX = 0;
    std::int32_t barY = 0;
    // 0: the bar image's size.
    std::int32_t barWidth = 0;
    std::int32_t barHeight = 0;
    // The filled look of the whole bar; required.
    CHfcBmp* barImage = nullptr;
    std::int32_t textX = 0;
    std::int32_t textY = 0;
    // 0: glyph width x characters; glyph height.
    std::int32_t textWidth = 0;
    std::int32_t textHeight = 0;
    std::int32_t characters = 0;
    std::int32_t reserved1 = 0;
    // 0: the strip's width; the strip's height / 128.
    std::int32_t glyphWidth = 0;
    std::int32_t glyphHeight = 0;
    // The font's own strip (the font's strip is taken when this is null).
    CHfcBmp* glyphStrip = nullptr;
    std::int32_t minimum = 0;
    std::int32_t maximum = 127;
    // The value the bar grows from.
    std::int32_t origin = 0;
    // Text drags move textScale times slower than the value's own units;
    // dragFactor sets the speed of both drags, fineFactor that of a text drag
    // with Shift.
    float textScale = 1.0f;
    float dragFactor = 10.0f;
    float fineFactor = 1.0f;
    std::int32_t reserved2 = 0;
    // On: the text is drawn with the font in the text colour.
    std::uint8_t fontMode = 0;
    const HfcFont* font = nullptr;
    std::uint32_t textColor = 0xFF000000u;
    std::uint8_t textShown = 1;
    // On: at the minimum the bar shows the random mark instead of a fill.
    std::uint8_t randomMark = 0;
    // Drawn over the whole control under the bar.
    CHfcBmp* backImage = nullptr;
};

class CQWCtrlHorizontalValueBar : public CHfcControl, public CHfcEditTextEngineListener {
public:
    // The key-focus parts: the text, and the bar.
    static constexpr int kTextPart = 1;
    static constexpr int kBarPart = 1024;
    // What a press started.
    enum DragMode : int { kDragNone = 0, kDragBar = 1, kDragText = 2 };
    // The display text shows at most this many characters.
    static constexpr int kMaxShown = 30;

    CQWCtrlHorizontalValueBar();
    ~CQWCtrlHorizontalValueBar() override;

    // False without a param, a background or a bar image; the control then
    // stays uncreated.
    bool Setup(const QWValueBarParam* param, int id, int subId);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // Corner marks around the part that holds the key focus.
    void DrawFocusFrame(CHfcDrawContext* context) override;
    // Clamped to the range; dirty when it changed and asked.
    void SetValue(int value) override { SetValue(value, true); }
    void SetValue(int value, bool redraw);
    // Takes the display text (const char*); null changes nothing.
    void SetData(void* text, bool redraw) override;
    // Losing the key focus ends typing without a commit.
    void OnFocusKilled() override;
    bool OnKeyDown(int key, int zero, int modifiers) override;
    bool OnChar(int character) override;
    // One idle step of the control's layer: the caret blinks while typing,
    // then the control draws itself when dirty.
    virtual void UpdateTextCursor();

    // The engine's reports.
    void OnRedrawRequest(CHfcEditTextEngine* engine) override;
    void OnEnter(CHfcEditTextEngine* engine) override;
    void OnEscape(CHfcEditTextEngine* engine) override;

    using CHfcControl::OnChar;
    using CHfcControl::OnKeyDown;

    const std::string& GetText() const { return m_text; }
    bool IsEditing() const { return m_editing; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    int GetDragMode() const { return m_dragMode; }
    int GetOrigin() const { return m_origin; }
    // The value the fill grows from; a page sets it from its parameter.
    void SetOrigin(int origin) { m_origin = origin; }
    // Whether the parameter shown is a signed one (the fill runs either way
    // from the origin).
    bool IsBipolar() const { return m_bipolar; }
    void SetBipolar(bool bipolar) { m_bipolar = bipolar; }
    // Control coordinates.
    bool InBarArea(int x, int y) const;
    bool InTextArea(int x, int y) const;
    // The rectangles the focus frame marks (control coordinates, before the
    // margins): the text area, and the bar.
    HfcRect TextRect() const;
    HfcRect BarRect() const;
    CHfcEditTextEngine& GetEngine() { return m_engine; }

private:
    void Capture();
    // Takes the key focus for a part when clicks take it; otherwise gives it
    // up unless that part holds it.
    void FocusOnPress(int part);
    bool BeginBarDrag(int x, int y);
    bool BeginTextDrag(int x, int y);
    // Leaves typing (no commit); the key focus goes when asked.
    void EndEditing(bool releaseFocus);
    // Reports a dragged value unless it was the last one reported.
    void ReportDragged(int value);
    void DrawImage(CHfcDrawContext* context, int x, int y, int w, int h, CHfcBmp* bmp, int sx,
                   int sy);

    std::string m_text;
    CHfcBmp* m_background = nullptr;
    int m_bgX = 0;
    int m_bgY = 0;
    int m_barX = 0;
    int m_barY = 0;
    int m_barWidth = 0;
    int m_barHeight = 0;
    CHfcBmp* m_barImage = nullptr;
    int m_textX = 0;
    int m_textY = 0;
    int m_textWidth = 0;
    int m_textHeight = 0;
    int m_characters = 0;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    CHfcBmp* m_glyphStrip = nullptr;
    int m_origin = 0;
    bool m_bipolar = false;
    float m_textScale = 1.0f;
    float m_dragFactor = 10.0f;
    float m_fineFactor = 1.0f;
    bool m_fontMode = false;
    const HfcFont* m_font = nullptr;
    std::uint32_t m_textColor = 0xFF000000u;
    bool m_textShown = true;
    bool m_randomMark = false;
    CHfcBmp* m_backImage = nullptr;

    int m_dragMode = kDragNone;
    float m_accumulated = 0.0f;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_lastReported = 0;

    CHfcEditTextEngine m_engine;
    bool m_editing = false;
    bool m_editable = true;
};
