// A label: a text in a bitmap font, placed in its rectangle by a horizontal
// and a vertical alignment with offsets, over a part of the page's
// background image.
#pragma once

#include <cstdint>
#include <string>

#include "hfc/CHfcControl.h"

class CHfcBmp;
struct HfcFont;

struct QJStaticTextParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // 0: the font's cell height
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    const HfcFont* font = nullptr;
    const char* text = nullptr; // copied
    std::uint32_t textColour = 0;
    std::int32_t hAlign = 1; // 0 left, 1 centre, 2 right
    std::int32_t hOffset = 0;
    std::int32_t vAlign = 1; // 0 top, 1 middle, 2 bottom
    std::int32_t vOffset = 0;
};

class QJStaticText : public CHfcControl {
public:
    enum HAlign : int { kLeft = 0, kCentre = 1, kRight = 2 };
    enum VAlign : int { kTop = 0, kMiddle = 1, kBottom = 2 };

    QJStaticText();
    ~QJStaticText() override;

    // Answers the page's OnControlClicked; false without a page.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    // A new text (copied), always redrawn; a null text changes nothing.
    void SetData(void* text, bool redraw) override;
    // Without redraw.
    virtual void SetTextColour(std::uint32_t argb) { m_textColour = argb; }
    virtual std::uint32_t GetTextColour() { return m_textColour; }

    // False for a null record.
    bool Setup(const QJStaticTextParam* param, int id, int tag);

    // Where the text's top-left lies in the label, for a text `textWidth`
    // pixels wide, and how wide it may be drawn. Never left of or above the
    // label.
    struct Placement {
        int x = 0;
        int y = 0;
        int clipWidth = 0;
    };
    Placement Place(int textWidth) const;

    const std::string& GetText() const { return m_text; }

private:
    CHfcBmp* m_background = nullptr;
    std::int32_t m_bgX = 0;
    std::int32_t m_bgY = 0;
    const HfcFont* m_font = nullptr;
    std::string m_text;
    std::uint32_t m_textColour = 0;
    std::int32_t m_hAlign = kCentre;
    std::int32_t m_vAlign = kMiddle;
    std::int32_t m_hOffset = 0;
    std::int32_t m_vOffset = 0;
};
