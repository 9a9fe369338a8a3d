// The box or LCD field that shows the current sound, pattern or parameter as
// text. A press asks the page (OnControlClicked) to open the browser of the
// selector's kind. Its value is the selected position, -1 for none.
#pragma once

#include <cstdint>
#include <string>

#include "hfc/CHfcControl.h"

class CHfcBmp;
struct HfcFont;

struct QJSoundSelectorParam {
    std::int32_t kind = 0; // which browser the page opens
    std::int32_t x = 0;
    std::int32_t y = 0;
    CHfcBmp* skin = nullptr; // required; gives the size
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    const HfcFont* font = nullptr; // null: the registered "FontGeneva9"
    std::int32_t margin = 0;
    bool stripPrefix = false;
    std::uint32_t textColour = 0;
};

class QJSoundSelector : public CHfcControl {
public:
    QJSoundSelector();
    ~QJSoundSelector() override;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    void SetValue(int value) override { SetValue(value, true); }
    // The display text (copied); a null text changes nothing.
    void SetData(void* text, bool redraw) override;

    // -1 for a value outside the range.
    void SetValue(int value, bool redraw);
    // False for a null record or one without a skin.
    bool Setup(const QJSoundSelectorParam* param, int id, int tag);

    // The text as drawn: with the prefix flag, what follows the first colon
    // and the character after it. The stored text is left as it is.
    static std::string ShownText(const std::string& text, bool stripPrefix);

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // The section kind the page bound the selector in (-1: none yet).
    int GetSectionKind() const { return m_sectionKind; }
    void SetSectionKind(int kind) { m_sectionKind = kind; }
    const std::string& GetText() const { return m_text; }
    bool IsPressed() const { return m_pressed; }
    const HfcFont* GetFont() const { return m_font; }

private:
    std::int32_t m_kind = 0;
    std::int32_t m_sectionKind = -1;
    const HfcFont* m_font = nullptr;
    std::string m_text;
    std::uint32_t m_textColour = 0;
    CHfcBmp* m_skin = nullptr;
    CHfcBmp* m_background = nullptr;
    std::int32_t m_margin = 0;
    std::int32_t m_bgX = 0;
    std::int32_t m_bgY = 0;
    bool m_pressed = false;
    bool m_stripPrefix = false;
};
