// The parameter knob of every page: the editor knob's behaviour with the
// editor's look. A meter image whose lit arc runs from the knob's origin
// value to its value (the rest of the meter is cut away), a back image under
// it, and the value text over it; at the minimum a knob may show a picture of
// its own instead of the meter.
#pragma once

#include <cstdint>

#include "controls/CZOVCtrlKnob.h"

class CHfcBmp;
struct HfcFont;

// The setup record the control factory fills.
struct QJKnobParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bgX = 0; // where the knob lies in the background image
    std::int32_t bgY = 0;
    CHfcBmp* background = nullptr;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t meterOrigin = 0;
    std::int32_t spare = 0;    // not read
    float meterCentreX = 0.0f; // the meter circle, relative to the knob's corner
    float meterCentreY = 0.0f;
    float meterRadius = 0.0f;
    float meterStart = 0.0f; // radians; the meter turns towards smaller angles
    float meterEnd = 0.0f;
    float markerHalfWidth = 0.0f;
    std::uint32_t maskColour = 0;
    std::uint32_t spareColour = 0;
    std::uint32_t referenceArcColour = 0;
    std::uint32_t referenceMarkColour = 0;
    CHfcBmp* knobImage = nullptr; // the fully lit meter
    CHfcBmp* backImage = nullptr;
    CHfcBmp* minimumImage = nullptr;
    std::int32_t knobImageX = 0;
    std::int32_t knobImageY = 0;
    std::int32_t charWidth = 0;  // 0: the glyph strip's width
    std::int32_t charHeight = 0; // 0: the glyph strip's height / 128
    CHfcBmp* glyphStrip = nullptr;
    std::int32_t textX = 0;
    std::int32_t textY = 0;
    std::int32_t textChars = 0;
    float dragSpeed = 0.0f; // value units per pixel
    float fineDragSpeed = 0.0f;
    std::int32_t keyStep = 0;
    bool minimumImageFlag = false;
    bool proportionalText = false;
    const HfcFont* textFont = nullptr;
    std::uint32_t textColour = 0;
};

class QJKnob : public CZOVCtrlKnob {
public:
    // Colours of the typed text.
    static constexpr std::uint32_t kSelectionColour = 0x2B0000FFu;
    static constexpr std::uint32_t kTypedTextColour = 0xFF000000u;
    static constexpr std::uint32_t kDisabledTextColour = 0xFF808080u;

    QJKnob();
    ~QJKnob() override;

    void Draw(CHfcDrawContext* context) override;
    // The meter, cut to the lit arc, onto the knob.
    virtual void DrawKnob(CHfcDrawContext* context);
    virtual void DrawValueText(CHfcDrawContext* context);

    // False for a null record. Copies what it needs of the record.
    bool Setup(const QJKnobParam* param, int id, int tag);
    // Where the value text goes and how many characters it holds; the shown
    // text becomes empty.
    void SetValueTextLayout(int x, int y, int chars);
    // The value text's font: a proportional font, or cells of a glyph strip.
    void SetValueTextFont(bool proportional, const HfcFont* font, CHfcBmp* glyphStrip);

    bool GetMinimumImageFlag() const { return m_minimumImageFlag; }

private:
    // The engine's look, shared by the setup and the font change.
    void StyleEngine();

    std::int32_t m_bgX = 0;
    std::int32_t m_bgY = 0;
    CHfcBmp* m_background = nullptr;
    CHfcBmp* m_backImage = nullptr;
    CHfcBmp* m_minimumImage = nullptr;
    bool m_minimumImageFlag = false;
};
