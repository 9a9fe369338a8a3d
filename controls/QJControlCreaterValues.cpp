// Knobs, value bars, dropdown lists and sound selectors.
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/ControlFactoryTables.h"
#include "controls/QJControlCreater.h"
#include "controls/QJControlCreaterImages.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcBmp.h"
#include "hfc/HfcFont.h"

using namespace ControlFactory;

namespace {

// Given to each control made here, also when its Setup was skipped or failed.
constexpr float kDisabledOpacity = 0.25f;
// Colours carry their alpha in the top byte, so 0xFF is fully opaque.
constexpr std::uint32_t kBlack = 0xFF000000u;
// Alpha 0x2B is 43 of 255, about 17 percent, which lets the selected text show through.
// QJKnob::kSelectionColour has the same value; change them together to keep typed text alike in
// knobs and bars.
constexpr std::uint32_t kTextSelection = 0x2B0000FFu;

} // namespace

// Fills the record and lets QJKnob::Setup copy it. The knob is returned in every case, but without
// the meter image it has had no Setup and so no size, range or id.
QJKnob* QJControlCreater::CreateKnob(int x, int y, int minimum, int maximum, int origin,
                                     int /*spare*/, int characters, int id, bool minimumImageFlag) {
    auto* control = new QJKnob;
    const HfcFont* font = FactoryFont(kFontControls);
    QJKnobParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.background = m_background;
    // The caller's own coordinates locate the knob in the background image; only param.x and
    // param.y go through the layer conversion.
    param.bgX = x;
    param.bgY = y;
    param.minimum = minimum;
    param.maximum = maximum;
    param.meterOrigin = origin;
    param.spare = 0;
    // Centre and radius are all 18, so the circle touches the knob's left and top edges and is 36
    // pixels across.
    param.meterCentreX = 18.0f;
    param.meterCentreY = 18.0f;
    param.meterRadius = 18.0f;
    // 228.5 and -47 degrees.
    param.meterStart = 3.9880764f;
    // From start to end the meter turns through 275.5 degrees, towards smaller angles.
    param.meterEnd = -0.8203046f;
    param.markerHalfWidth = 0.05f;
    param.maskColour = 0;
    param.spareColour = 0xFFFFFFFFu;
    param.referenceArcColour = 0xFF00FFFFu;
    param.referenceMarkColour = 0xFFFFFF00u;
    param.knobImage = FactoryImage(kImageKnobMeter);
    param.backImage = FactoryImage(kImageKnobMeterBack);
    param.minimumImage = nullptr;
    param.knobImageX = 0;
    param.knobImageY = 0;
    // Zero asks Setup to take the cell size from the glyph strip.
    param.charWidth = 0;
    param.charHeight = 0;
    // The strip is needed although the text is proportional: Setup makes the value text's buffer,
    // and Draw shows the text, only when there is a strip. A font that is not found thus gives a
    // knob without value text.
    param.glyphStrip = font ? font->glyphStrip : nullptr;
    // The value text sits centred in the lower half of the meter ring.
    param.textX = 7 + 3 * (4 - characters);
    param.textY = 15;
    param.textChars = characters;
    param.dragSpeed = 1.0f;
    param.fineDragSpeed = 0.1f;
    param.keyStep = 1;
    param.minimumImageFlag = minimumImageFlag;
    param.proportionalText = true;
    param.textFont = font;
    param.textColour = kBlack;
    // The meter image sets the knob's size, so there is nothing to set up without it.
    if (param.knobImage) {
        param.width = param.knobImage->Width();
        param.height = param.knobImage->Height();
        if (control->Setup(&param, id, 0))
            control->SetFocusColor(0);
    }
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

// The width class picks a row of images and text places; the range and origin come from the
// caller. The bar object is returned even for an unknown class, so a non-null result does not mean
// that Setup has run.
CQWCtrlHorizontalValueBar* QJControlCreater::CreateHorizontalValueBar(int x, int y, int widthClass,
                                                                      int minimum, int maximum,
                                                                      int origin, int id,
                                                                      bool randomMark) {
    auto* control = new CQWCtrlHorizontalValueBar;
    const ValueBarClass* look = FindValueBarClass(widthClass);
    const HfcFont* font = FactoryFont(kFontSmall);
    QWValueBarParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 0;
    param.height = 0;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    param.barX = 2;
    param.barY = 1;
    param.textWidth = 0;
    param.textHeight = 0;
    param.glyphWidth = 0;
    param.glyphHeight = 0;
    param.glyphStrip = font ? font->glyphStrip : nullptr;
    param.minimum = minimum;
    param.maximum = maximum;
    // The origin is worked out together with the range instead of being passed on as given.
    param.origin = ValueBarOrigin(minimum, maximum, origin);
    param.textScale = 1.0f;
    param.dragFactor = 10.0f;
    param.fineFactor = 1.0f;
    param.fontMode = 1;
    param.font = font;
    param.textColor = kBlack;
    param.randomMark = randomMark ? 1 : 0;
    // An unknown class leaves these fields at the record's own defaults.
    if (look) {
        param.backImage = FactoryImage(look->back);
        param.barImage = FactoryImage(look->bar);
        param.barWidth = look->barWidth;
        param.barHeight = look->barHeight;
        param.textX = look->textX;
        param.textY = look->textY;
        param.characters = look->characters;
        param.textShown = look->textShown ? 1 : 0;
    }
    // Without its back image the bar has no size: it stays uncreated.
    if (param.backImage && control->Setup(&param, id, 0)) {
        // Only the selection colour is meant to change: the caret colour and cell size are read
        // back from the engine and handed in again. This has to follow Setup, so that the values
        // read are those of the finished bar.
        CHfcEditTextEngine& engine = control->GetEngine();
        engine.SetStyle(param.glyphStrip, kTextSelection, engine.GetCaretColor(),
                        engine.GetCellWidth(), engine.GetCellHeight(), 0);
        control->SetFocusColor(0);
    }
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

CQWCtrlHorizontalValueBar* QJControlCreater::CreateValueBar96(int x, int y, int minimum,
                                                              int maximum, int origin, int id,
                                                              bool randomMark) {
    // 96 is a key for FindValueBarClass, like any other width class.
    return CreateHorizontalValueBar(x, y, 96, minimum, maximum, origin, id, randomMark);
}

// Makes an empty box; the page adds the choices afterwards. As with the other controls here, a box
// comes back even when its class or skin is not found, but then without Setup.
QJDropdownList* QJControlCreater::CreateDropdownList(int x, int y, int widthClass, int id) {
    auto* control = new QJDropdownList;
    const DropdownClass* look = FindDropdownClass(widthClass);
    QJDropdownListParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 0;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    // One state with one frame makes QJDropdownList::Draw use frame 0 whether pressed or not, and
    // without a disabled frame a disabled box is the same picture faded.
    param.states = 1;
    param.oneFramePerState = true;
    param.disabledFrame = false;
    // The small font stands in when the width class is unknown.
    param.font = FactoryFont(look ? look->font : kFontSmall);
    param.text = "";
    param.vAlign = 1;
    param.vOffset = 0;
    if (look) {
        param.strip = FactoryImage(look->skin);
        param.color = look->colour;
        param.hAlign = look->hAlign;
        param.hOffset = look->hOffset;
        param.rightMargin = look->rightMargin;
    }
    // The skin decides the height: a two-look skin 40 pixels tall gives a box of 20, any other
    // skin its full height.
    if (param.strip) {
        // Two-look skins show their upper half.
        param.height = look->halfHeight ? param.strip->Height() / 2 : param.strip->Height();
        if (control->Setup(&param, id, 0))
            control->SetFocusColor(0);
    }
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

// Setup runs here whatever the lookups gave, so an unknown style still yields a selector with its
// kind, id and tag, only without skin, margin and prefix from the table.
QJSoundSelector* QJControlCreater::CreateSoundSelector(int x, int y, int kind, int style, int id,
                                                       int tag) {
    auto* control = new QJSoundSelector;
    const SoundSelectorStyle* look = FindSoundSelectorStyle(style);
    QJSoundSelectorParam param;
    param.kind = kind;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    param.font = FactoryFont(kFontSmall);
    param.textColour = kBlack;
    if (look) {
        param.skin = FactoryImage(look->skin);
        param.margin = look->margin;
        param.stripPrefix = look->prefix;
    }
    control->Setup(&param, id, tag);
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}
