/*
 * Holds the look of the controls in constant tables and answers lookups on them. Some tables are
 * searched for an exact size or class, others are indexed directly by style number, and dropdown
 * widths go through a threshold list. Found rows come back as pointers into the tables, so they
 * stay valid for the whole run and must not be freed. ImageNames and FontNames walk the same
 * tables, so a skin or font in a new row is listed without further work.
 */
#include "controls/ControlFactoryTables.h"

#include <cstdio>
#include <iterator>

namespace ControlFactory {

namespace {

// Fields are matched by the two numbers, not by the skin's name: a 70 by 13 field gets
// EditText_70X14, and a 108 by 12 field gets EditText_108X13_OV.
constexpr EditTextSkin kEditTextSkins[] = {
    {13, 13, "EditText_13X13", kFontSmall},      {23, 13, "EditText_23X13", kFontSmall},
    {37, 13, "EditText_37X13", kFontSmall},      {40, 13, "EditText_40X13", kFontSmall},
    {48, 13, "EditText_48X13", kFontSmall},      {53, 13, "EditText_53X13", kFontSmall},
    {64, 13, "EditText_64X13", kFontSmall},      {70, 13, "EditText_70X14", kFontSmall},
    {96, 13, "EditText_96X13", kFontSmall},      {104, 13, "EditText_104X13", kFontSmall},
    {108, 12, "EditText_108X13_OV", kFontSmall}, {114, 13, "EditText_114X13", kFontSmall},
    {154, 13, "EditText_154X13", kFontSmall},    {164, 16, "EditText_164X16", kFontBold},
    {180, 16, "EditText_180X16", kFontBold},
};

struct EditTextCapacityEntry {
    int width;
    int height;
    int capacity;
};

// Capacity does not simply grow with width: 96 wide holds 16 characters but 104 wide holds 4. The
// sizes 13x13, 23x13 and 180x16 have a skin but no row here, so they get 1.
constexpr EditTextCapacityEntry kEditTextCapacities[] = {
    {37, 13, 5},  {40, 13, 6},  {48, 13, 10}, {53, 13, 11},  {64, 13, 13},  {70, 13, 14},
    {96, 13, 16}, {104, 13, 4}, {108, 12, 4}, {114, 13, 19}, {154, 13, 25}, {164, 16, 27},
};

// The position in the array is the style number, so rows must keep their order and new ones go at
// the end.
constexpr LabelStyle kLabelStyles[] = {
    {kFontSmall, 0xFF000000u}, {kFontTitle, 0xFF000000u}, {kFontBold, 0xFF000000u},
    {kFontLabel, 0xFF000000u}, {kFontBold, 0xFF000000u},  {kFontSmall, 0xFF000000u},
    {kFontSmall, 0xFF000000u}, {kFontSmall, 0xFFBF00BFu},
};
// Styles no page uses.
constexpr LabelStyle kUnusedLabelStyle = {kFontSmall, 0xFF909090u};

// In the rows that show text, it starts 8 to the right of the bar's width, as in 63 and 71. Rows
// without text leave its fields at 0. The width class is a key and may differ from the size in the
// skin's name: class 88 uses a 96X13 back.
constexpr ValueBarClass kValueBarClasses[] = {
    {96, "HorizontalValueBarBack_96X13_4C", kImageValueBar, 63, 0, 71, 2, 4, true},
    {88, "HorizontalValueBarBack_96X13_5C", kImageValueBar, 55, 0, 63, 2, 5, true},
    {154, "HorizontalValueBarBack_154X13_4C", kImageValueBar, 121, 0, 129, 2, 4, true},
    // Five characters by its skin's name, yet it shows four.
    {146, "HorizontalValueBarBack_154X13_5C", kImageValueBar, 113, 0, 121, 2, 4, true},
    {103, "HorizontalValueBarBack_103X13", kImageValueBar, 63, 0, 71, 2, 5, true},
    {67, "HorizontalValueBarBack_67X13_0C", kImageValueBar, 63, 0, 0, 0, 0, false},
    {30, "HorizontalValueBarBack_30X10_0C", "HorizontalValueBar_30X10", 26, 8, 0, 0, 0, false},
    {39, "HorizontalValueBarBack_39X4_0C", "HorizontalValueBar_39X4", 35, 3, 0, 0, 0, false},
};

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kBlueBrowser = 0xFF6178C2u;
constexpr std::uint32_t kRedBrowser = 0xFFC0543Eu;
constexpr std::uint32_t kBlueText = 0xFF0000FFu;

// Class 14 has no row, so class 15 sits at index 14 and rows must be found by their cls field, not
// by position. Classes 11 and 12 share a skin and differ only in hAlign.
constexpr DropdownClass kDropdownClasses[] = {
    {0, "DropdownList_154X13", false, kFontSmall, kBlack, 0, 13, 0},
    {1, "DropdownList_129X13", false, kFontSmall, kBlack, 0, 13, 0},
    {2, "DropdownList_115X13", false, kFontSmall, kBlack, 0, 13, 0},
    {3, "DropdownList_108X13", false, kFontSmall, kBlack, 0, 13, 0},
    {4, "DropdownList_96X13", false, kFontSmall, kBlack, 0, 13, 0},
    {5, "DropdownList_80X13", false, kFontSmall, kBlack, 0, 13, 0},
    {6, "DropdownList_65X13", false, kFontSmall, kBlack, 0, 13, 0},
    {7, "DropdownList_40X13", false, kFontSmall, kBlack, 0, 13, 0},
    {8, "DropdownList_37X13", false, kFontSmall, kBlack, 0, 13, 0},
    {9, "DropdownList_31X13", false, kFontSmall, kBlack, 0, 13, 0},
    {10, "DropdownList_BlueBrowser", false, kFontBold, kBlueBrowser, 0, 5, 22},
    {11, "DropdownSwitch_BlueBrowser", true, kFontBold, kBlueBrowser, 0, 5, 22},
    {12, "DropdownSwitch_BlueBrowser", true, kFontBold, kBlueBrowser, 1, 5, 22},
    {13, "DropdownSwitch_RedBrowser", true, kFontBold, kRedBrowser, 1, 2, 22},
    {15, "DropdownList_Cat_137X13", false, kFontSmall, kBlueText, 0, 13, 0},
    {16, "DropdownList_Bank_25X13", false, kFontSmall, kBlueText, 0, 13, 0},
    {17, "DropdownSwitch_RedBrowser_Long", true, kFontBold, kRedBrowser, 1, 2, 40},
};

// A layout's dropdown width, the first row it reaches from the top, and the
// class that width gets.
constexpr int kDropdownWidths[][2] = {
    {154, 0}, {128, 1}, {115, 2}, {96, 4}, {80, 5}, {65, 6}, {40, 7}, {31, 9},
};

// The position is the style number. Styles 3 and 4 share one skin, as do 9 and 10, and differ only
// in whether the prefix is dropped, so neither row is a spare.
constexpr SoundSelectorStyle kSoundSelectorStyles[] = {
    {"SoundSelector_LCD_40X13", 5, false},  {"SoundSelector_LCD_65X13", 2, false},
    {"SoundSelector_LCD_79X13", 4, true},   {"SoundSelector_LCD_96X13", 4, false},
    {"SoundSelector_LCD_96X13", 4, true},   {"SoundSelector_LCD_104X13", 4, false},
    {"SoundSelector_LCD_108X13", 4, false}, {"SoundSelector_LCD_118X13", 4, false},
    {"SoundSelector_LCD_129X13", 4, false}, {"SoundSelector_LCD_139X13", 4, false},
    {"SoundSelector_LCD_139X13", 4, true},  {"SoundSelector_LCD_154X13", 4, false},
    {"SoundSelector_LCD_180X13", 4, false}, {"SoundSelector_LCD_200X13", 4, false},
    {"SoundSelector_Box_108X13", 4, true},  {"SoundSelector_Box_Tiny", 4, true},
    {"SoundSelector_Box_Fx", 2, true},      {"SoundSelector_Box_79X13", 2, true},
    {"SoundSelector_Box_94x11", 0, true},
};

constexpr ScrollBarStyle kScrollBarStyles[] = {
    {"Scrollbar_Blue_Vertical_IncDec", "Scrollbar_Blue_Horizontal_IncDec", 0xFF6178C2u,
     0xFF07080Fu},
    {"Scrollbar_Red_Vertical_IncDec", nullptr, 0xFFC0543Eu, 0xFF190B08u},
    {"Scrollbar_Param_Vertical_IncDec", nullptr, 0xFF89AD51u, 0xFF13170Bu},
};

// Indexed by style like kScrollBarStyles, and each colour equals the thumb colour of the scroll
// bar with the same number. Change both together to keep them matched.
constexpr std::uint32_t kListSelectedColours[] = {0xFF6178C2u, 0xFFC0543Eu, 0xFF89AD51u};

// Images named by a constant rather than by a table row. ImageNames learns of them only from here,
// so a new constant has to be added by hand.
constexpr const char* kFixedImages[] = {
    kImageCheckBox,       kImageKnobMeter,       kImageKnobMeterBack,
    kImageValueBar,       kImageGraphLarge,      kImageGraphUnsignedLarge,
    kImagePointNameAmpEg, kImageGraphSmall,      kImagePointNameFilter,
    kImageLfoWave,        kImageKeyTrk,          kImageKeyTrkKey,
    kImageVeloZone,       kImageZoneSlopeBack,   kImageZoneBar,
    kImageSlopeBar,       kImageFxSourceProgram, kImageFxSource,
    kImageArpTrack,       kImageCategory,
};

constexpr int kMidiIndicatorCount = 16;

} // namespace

const EditTextSkin* FindEditTextSkin(int width, int height) {
    for (const EditTextSkin& skin : kEditTextSkins)
        if (skin.width == width && skin.height == height)
            return &skin;
    return nullptr;
}

int EditTextCapacity(int width, int height) {
    for (const EditTextCapacityEntry& entry : kEditTextCapacities)
        if (entry.width == width && entry.height == height)
            return entry.capacity;
    return 1;
}

// Only the width counts: 96 gives false and 104 gives true.
bool EditTextAlwaysLeft(int width) {
    return width > 100 || width == 48 || width == 53 || width == 64;
}

LabelStyle GetLabelStyle(int style) {
    if (style < 0 || style >= static_cast<int>(std::size(kLabelStyles)))
        return kUnusedLabelStyle;
    return kLabelStyles[style];
}

const ValueBarClass* FindValueBarClass(int widthClass) {
    for (const ValueBarClass& entry : kValueBarClasses)
        if (entry.widthClass == widthClass)
            return &entry;
    return nullptr;
}

int ValueBarOrigin(int minimum, int maximum, int origin) {
    // Example: 0 to 127 starts at 0, and -20 to 0 starts at -20, since a range that only touches
    // zero counts as one-sided. Past this test maximum is positive, so negating it below cannot
    // overflow.
    if (minimum >= 0 || maximum <= 0)
        return minimum;
    if (minimum == -maximum)
        return 0;
    // Reached by lopsided ranges across zero, such as -10 to 50.
    return origin;
}

const DropdownClass* FindDropdownClass(int cls) {
    for (const DropdownClass& entry : kDropdownClasses)
        if (entry.cls == cls)
            return &entry;
    return nullptr;
}

int DropdownClassForWidth(int width) {
    // The first row that fits wins, so the widths must stay in falling order. A width of 100
    // passes over 154, 128 and 115 and gets class 4 from the 96 row; 30 fits none and gives -1.
    // Classes missing from the list, such as 3 and 8, are never returned here.
    for (const auto& row : kDropdownWidths)
        if (width >= row[0])
            return row[1];
    return -1;
}

const SoundSelectorStyle* FindSoundSelectorStyle(int style) {
    if (style < 0 || style >= static_cast<int>(std::size(kSoundSelectorStyles)))
        return nullptr;
    return &kSoundSelectorStyles[style];
}

const ScrollBarStyle* FindScrollBarStyle(int style) {
    if (style < 0 || style >= static_cast<int>(std::size(kScrollBarStyles)))
        return nullptr;
    return &kScrollBarStyles[style];
}

std::uint32_t ListSelectedColour(int style) {
    if (style < 0 || style >= static_cast<int>(std::size(kListSelectedColours)))
        return 0;
    return kListSelectedColours[style];
}

std::string MidiIndicatorName(int index, bool variant) {
    char number[16];
    // Index 0 gives MidiIndicatorNum01Sw, and index 15 with the variant gives
    // MidiIndicatorNum16Sw_s.
    std::snprintf(number, sizeof number, "%02d", index + 1);
    std::string name = "MidiIndicatorNum";
    name += number;
    name += "Sw";
    if (variant)
        name += "_s";
    return name;
}

// The list may hold a name more than once: kImageValueBar comes from the fixed images and again
// from six value bar rows. A caller that needs each name once must remove the repeats.
std::vector<std::string> ImageNames() {
    std::vector<std::string> names(std::begin(kFixedImages), std::end(kFixedImages));
    for (const EditTextSkin& skin : kEditTextSkins)
        names.emplace_back(skin.skin);
    for (const ValueBarClass& entry : kValueBarClasses) {
        names.emplace_back(entry.back);
        names.emplace_back(entry.bar);
    }
    for (const DropdownClass& entry : kDropdownClasses)
        names.emplace_back(entry.skin);
    for (const SoundSelectorStyle& style : kSoundSelectorStyles)
        names.emplace_back(style.skin);
    for (const ScrollBarStyle& style : kScrollBarStyles) {
        names.emplace_back(style.verticalArrows);
        // Null means there is no separate horizontal image, and a std::string must not be built
        // from it.
        if (style.horizontalArrows)
            names.emplace_back(style.horizontalArrows);
    }
    for (int i = 0; i < kMidiIndicatorCount; ++i) {
        names.push_back(MidiIndicatorName(i, false));
        names.push_back(MidiIndicatorName(i, true));
    }
    return names;
}

std::vector<std::string> FontNames() {
    // kFontControls is in none of the tables, so it is listed only by this line. The loops below
    // repeat names already present, but pick up a font that is new in a table.
    std::vector<std::string> names = {kFontSmall, kFontBold, kFontTitle, kFontLabel, kFontControls};
    for (const EditTextSkin& skin : kEditTextSkins)
        names.emplace_back(skin.font);
    for (const DropdownClass& entry : kDropdownClasses)
        names.emplace_back(entry.font);
    for (const LabelStyle& style : kLabelStyles)
        names.emplace_back(style.font);
    return names;
}

} // namespace ControlFactory
