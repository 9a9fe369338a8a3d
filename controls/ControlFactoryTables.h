// The look of the controls the control factory makes: which skin, font,
// colours and geometry belong to each size, width class and style. Plain data
// and small lookups, apart from the code that builds the controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ControlFactory {

// The fixed skin images of the create operations.
constexpr const char* kImageCheckBox = "Switch_CheckBox";
constexpr const char* kImageKnobMeter = "Knob_Meter";
constexpr const char* kImageKnobMeterBack = "Knob_MeterBack";
constexpr const char* kImageValueBar = "HorizontalValueBar";
constexpr const char* kImageGraphLarge = "Container_Graph_Large";
constexpr const char* kImageGraphUnsignedLarge = "Container_Graph_Unsigned_Large";
constexpr const char* kImagePointNameAmpEg = "PointNameFilterAmpEg";
constexpr const char* kImageGraphSmall = "Container_Graph_Small";
constexpr const char* kImagePointNameFilter = "PointNameFilter";
constexpr const char* kImageLfoWave = "Container_Graph_LFOwave";
constexpr const char* kImageKeyTrk = "Image_KeyTrk";
constexpr const char* kImageKeyTrkKey = "Image_KeyTrk_Key";
constexpr const char* kImageVeloZone = "Image_VeloZone2";
constexpr const char* kImageZoneSlopeBack = "ZoneSlopeBarBack";
constexpr const char* kImageZoneBar = "ZoneBar";
constexpr const char* kImageSlopeBar = "SlopeBar";
constexpr const char* kImageFxSourceProgram = "FxSrc_Prog";
constexpr const char* kImageFxSource = "FxSrc";
constexpr const char* kImageArpTrack = "ArpTrack";
constexpr const char* kImageCategory = "Image_Category";

// The fonts the factory names besides the label styles.
constexpr const char* kFontSmall = "FontGeneva9";
constexpr const char* kFontBold = "FontHelvB11";
constexpr const char* kFontTitle = "FontArialB12";
constexpr const char* kFontLabel = "FontGeneva10ForLabel";
constexpr const char* kFontControls = "FontGeneva9ForControls";

// Edit fields: the skin and font of a field of w x h.
struct EditTextSkin {
    int width;
    int height;
    const char* skin;
    const char* font;
};
// Null for a size without a skin.
const EditTextSkin* FindEditTextSkin(int width, int height);
// The characters a field of w x h holds when built by its size; 1 for a
// size that is not listed.
int EditTextCapacity(int width, int height);
// Wide fields and the three mid-sized ones always align their text left.
bool EditTextAlwaysLeft(int width);

// Label styles 0 to 7; styles above give the grey of unused styles.
struct LabelStyle {
    const char* font;
    std::uint32_t colour;
};
LabelStyle GetLabelStyle(int style);

// Value bars by width class.
struct ValueBarClass {
    int widthClass;
    const char* back;
    const char* bar;
    int barWidth;
    int barHeight; // 0: the bar image's height
    int textX;
    int textY;
    int characters;
    bool textShown;
};
// Null for a width class without a back image.
const ValueBarClass* FindValueBarClass(int widthClass);
// The bar's origin: the minimum for a one-sided range, 0 for a symmetric
// one, else the given origin.
int ValueBarOrigin(int minimum, int maximum, int origin);

// Dropdown lists by class.
struct DropdownClass {
    int cls;
    const char* skin;
    bool halfHeight; // the skin holds two looks stacked; the upper one shows
    const char* font;
    std::uint32_t colour;
    int hAlign;
    int hOffset;
    int rightMargin;
};
// Null for a class without a skin.
const DropdownClass* FindDropdownClass(int cls);
// The class a layout's dropdown of that width gets; -1 when it is too narrow
// for any.
int DropdownClassForWidth(int width);

// Sound selectors by style.
struct SoundSelectorStyle {
    const char* skin;
    int margin;
    bool prefix; // the shown text drops its prefix up to the first colon
};
// Null for a style without a skin.
const SoundSelectorStyle* FindSoundSelectorStyle(int style);

// Scroll bars by style; null for an unused style.
struct ScrollBarStyle {
    const char* verticalArrows;
    const char* horizontalArrows; // null: the vertical image serves both
    std::uint32_t thumbColour;
    std::uint32_t trackColour;
};
const ScrollBarStyle* FindScrollBarStyle(int style);

// The selection colour of the lists by style; 0 for other styles.
std::uint32_t ListSelectedColour(int style);

// "MidiIndicatorNum" + index + 1 in two digits + "Sw", and "_s" for the
// variant look.
std::string MidiIndicatorName(int index, bool variant);

// Every skin image and every font the factory asks for.
std::vector<std::string> ImageNames();
std::vector<std::string> FontNames();

} // namespace ControlFactory
