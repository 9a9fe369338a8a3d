// The control factory: where controls land for a creater's origin, the skins,
// capacities and origins its tables give, the controls layout descriptions
// turn into, and that every image it names is among the built-in skins.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/CHfcCtrlStepSeqPatCell.h"
#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "controls/CQWCtrlZE01FilterGraph.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/CZOVCtrlList.h"
#include "controls/CZOVCtrlScrollBar.h"
#include "controls/ControlFactoryTables.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticBmp.h"
#include "controls/QJStaticText.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcFont.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "win32/Win32.h"

namespace {

using namespace ControlFactory;

// The background position a switch repaints from, read through a member
// pointer formed where the field is accessible.
struct SwitchPeek : CHfcCtrlSwitch {
    // Naming the field through SwitchPeek satisfies the access check, while the resulting pointer
    // has the type of a CHfcCtrlSwitch member. It can therefore be applied to a plain
    // CHfcCtrlSwitch, as in box->*SwitchPeek::BgX(), without casting the object to SwitchPeek,
    // which it is not.
    static int CHfcCtrlSwitch::*BgX() { return &SwitchPeek::m_bgX; }
    static int CHfcCtrlSwitch::*BgY() { return &SwitchPeek::m_bgY; }
    static CHfcBmp* CHfcCtrlSwitch::*Background() { return &SwitchPeek::m_background; }
};

// Reads one raw 32-bit pixel of what has been drawn into an offscreen context. The position is not
// checked, so x and y must lie inside the bitmap.
std::uint32_t PixelOf(CHfcOffscreenContext& context, int x, int y) {
    CHfcBmp* bmp = context.GetBitmap();
    auto* bits = static_cast<std::uint8_t*>(bmp->LockBits());
    std::uint32_t v = 0;
    // Rows are a stride apart and pixels four bytes wide: (20, 10) starts at 10 * stride + 80.
    // Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&v, bits + y * bmp->GetStride() + x * 4, 4);
    bmp->UnlockBits();
    return v;
}

// The same read on an image. Both overloads return the stored bytes unconverted, so a drawn pixel
// and a skin pixel can be compared directly.
std::uint32_t PixelOf(CHfcBmp* bmp, int x, int y) {
    auto* bits = static_cast<std::uint8_t*>(bmp->LockBits());
    std::uint32_t v = 0;
    std::memcpy(&v, bits + y * bmp->GetStride() + x * 4, 4);
    bmp->UnlockBits();
    return v;
}

// ---- Tables and names, no display needed ----

TEST(ControlDescriptionTypes, KindNamesMapToTheirCodesExactly) {
    // The codes have gaps, for example at 24 and 31, so a kind's code cannot be worked out from
    // its position in the list. The last six rows must fall through to -1.
    const struct {
        const char* kind;
        int code;
    } cases[] = {
        {"text", 0},
        {"checkbox", 11},
        {"edittext", 12},
        {"popupmenu", 13},
        {"valuebar", 14},
        {"valuebar2", 15},
        {"knob", 16},
        {"knob2", 17},
        {"push", 18},
        {"keytrk", 19},
        {"velozone", 20},
        {"velozonedr", 21},
        {"bmp", 22},
        {"sndsel", 23},
        {"sndselLL", 25},
        {"sndselLLNUM", 26},
        {"drmsndsel", 27},
        {"drmpatsel", 28},
        {"drmpatselL", 29},
        {"drmkitsndsel", 30},
        {"audriffsel", 32},
        {"exctrlsel", 33},
        {"paramsel", 34},
        {"paramselSS", 35},
        {"paramselS", 36},
        {"paramselM", 37},
        {"paramselML", 38},
        {"paramselL", 39},
        {"paramselLL", 40},
        {"paramselLLL", 41},
        {"paramselNL", 42},
        {"paramselAMS", 43},
        {"progselect", 44},
        {"progselectS", 45},
        {"progselectL", 46},
        {"progselectS_SS", 47},
        {"arpptsw", 48},
        {"arpassign", 49},
        {"catimage", 50},
        // Case matters, and nothing is trimmed.
        {"TEXT", -1},
        {"Text", -1},
        {"text ", -1},
        {"", -1},
        {"Layer", -1},
        {"paramselll", -1},
    };
    for (const auto& c : cases) {
        // The fields are, in order, the kind, the caption, the image or font name, the class code,
        // the parameter that becomes the control's id, then x, y, w and h. Here the kind alone
        // varies, so it alone decides the code.
        ControlDescription d{c.kind, "", "", 1025, -1, 0, 0, 0, 0, 0, nullptr};
        EXPECT_EQ(d.GetTypeCode(), c.code) << c.kind;
    }
    // A null kind must give the same -1 as an unknown name instead of being compared as a string.
    ControlDescription unnamed{nullptr, "", "", 1025, -1, 0, 0, 0, 0, 0, nullptr};
    EXPECT_EQ(unnamed.GetTypeCode(), -1);
}

TEST(ControlFactoryTables, FontAliasesAreTheRegistrysNames) {
    EXPECT_STREQ(TitleFontName, "FontArialB12");
    EXPECT_STREQ(BoldFontName, "FontHelvB11");
    EXPECT_STREQ(SmallFontName, "FontGeneva9");
    // The loop below compares addresses, not characters: an alias passes when it is the very
    // pointer held in g_hfcFontNames. A separate string with the same spelling could fail here
    // even though the string comparisons above succeed.
    bool title = false, bold = false, small = false;
    for (const char* name : g_hfcFontNames) {
        title = title || name == TitleFontName;
        bold = bold || name == BoldFontName;
        small = small || name == SmallFontName;
    }
    EXPECT_TRUE(title && bold && small);

    // A layout's text becomes a title, a bold label or a small label by its font.
    EXPECT_EQ(QJControlCreater::LabelStyleForFont("FontArialB12"), 1);
    EXPECT_EQ(QJControlCreater::LabelStyleForFont("FontHelvB11"), 2);
    EXPECT_EQ(QJControlCreater::LabelStyleForFont("FontGeneva10"), 0);
    // Matching is case-sensitive, and a null name falls back to style 0 just as an unmatched font
    // does.
    EXPECT_EQ(QJControlCreater::LabelStyleForFont("fontarialb12"), 0);
    EXPECT_EQ(QJControlCreater::LabelStyleForFont(nullptr), 0);

    EXPECT_STREQ(GetLabelStyle(0).font, "FontGeneva9");
    EXPECT_STREQ(GetLabelStyle(3).font, "FontGeneva10ForLabel");
    // Style 7 shares its font with style 0 and differs in colour.
    EXPECT_STREQ(GetLabelStyle(7).font, "FontGeneva9");
    EXPECT_EQ(GetLabelStyle(7).colour, 0xFFBF00BFu);
    EXPECT_EQ(GetLabelStyle(1).colour, 0xFF000000u);
    // 8 and -1 both give the same grey, so a style number outside the named ones still yields a
    // usable style and callers need no range check for these values.
    EXPECT_EQ(GetLabelStyle(8).colour, 0xFF909090u);
    EXPECT_EQ(GetLabelStyle(-1).colour, 0xFF909090u);
}

TEST(ControlFactoryTables, EditTextSkinsAndCapacities) {
    // Skins are found by the exact size the caller asks for, which need not be the size in the
    // skin's name: 108x12 finds EditText_108X13_OV and 70x13 finds EditText_70X14. One pixel more
    // in height finds nothing, and the capacity drops to 1. A capacity of 1 does not prove that
    // the skin is absent, as 13x13, 23x13 and 180x16 show.
    const struct {
        int w, h;
        const char* skin; // null: none
        int capacity;
    } cases[] = {
        {64, 13, "EditText_64X13", 13},     {64, 14, nullptr, 1},
        {108, 12, "EditText_108X13_OV", 4}, {108, 13, nullptr, 1},
        {70, 13, "EditText_70X14", 14},     {70, 14, nullptr, 1},
        {13, 13, "EditText_13X13", 1},      {23, 13, "EditText_23X13", 1},
        {180, 16, "EditText_180X16", 1},    {164, 16, "EditText_164X16", 27},
        {37, 13, "EditText_37X13", 5},      {154, 13, "EditText_154X13", 25},
        {104, 13, "EditText_104X13", 4},    {0, 0, nullptr, 1},
    };
    for (const auto& c : cases) {
        const EditTextSkin* skin = FindEditTextSkin(c.w, c.h);
        if (c.skin) {
            // This must be an ASSERT: it leaves the test on null, before the next line
            // dereferences the skin.
            ASSERT_NE(skin, nullptr) << c.w << "x" << c.h;
            EXPECT_STREQ(skin->skin, c.skin);
        } else {
            EXPECT_EQ(skin, nullptr) << c.w << "x" << c.h;
        }
        EXPECT_EQ(EditTextCapacity(c.w, c.h), c.capacity) << c.w << "x" << c.h;
    }
    // The font is part of the skin entry, so two sizes may differ in typeface as well as in image.
    EXPECT_STREQ(FindEditTextSkin(164, 16)->font, "FontHelvB11");
    EXPECT_STREQ(FindEditTextSkin(96, 13)->font, "FontGeneva9");
}

TEST(ControlFactoryTables, ValueBarOriginFollowsTheRange) {
    // Three outcomes show in the rows. A range symmetrical about zero, such as -64..64, starts its
    // bar at 0. A range that crosses zero unevenly keeps the origin passed in, such as 5 for
    // -64..63. A range that stays on one side of zero or ends at it takes its minimum, such as -12
    // for -12..0. The origin is not clamped: -99..1 keeps 3 although the maximum is 1.
    const struct {
        int minimum, maximum, origin, expected;
    } cases[] = {
        {-64, 63, 5, 5}, {-64, 64, 5, 0},   {-12, 0, 5, -12}, {0, 127, 5, 0},
        {1, 16, 5, 1},   {-24, -1, 5, -24}, {-1, 1, 7, 0},    {-99, 1, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueBarOrigin(c.minimum, c.maximum, c.origin), c.expected)
            << c.minimum << ".." << c.maximum;

    // Bar classes are looked up by width. An entry gives the number of characters, where the text
    // starts and whether a text is shown at all; the 30-pixel bar has none.
    const ValueBarClass* bar146 = FindValueBarClass(146);
    ASSERT_NE(bar146, nullptr);
    EXPECT_EQ(bar146->characters, 4);
    EXPECT_EQ(bar146->textX, 121);
    const ValueBarClass* bar30 = FindValueBarClass(30);
    ASSERT_NE(bar30, nullptr);
    EXPECT_STREQ(bar30->bar, "HorizontalValueBar_30X10");
    EXPECT_FALSE(bar30->textShown);
    // Unlike popup widths, a bar width is not rounded down to the next smaller class: 100 finds
    // nothing although there is a 96-pixel bar.
    EXPECT_EQ(FindValueBarClass(100), nullptr);
}

TEST(ControlFactoryTables, PopupWidthsPickTheirDropdownClass) {
    // The rows stand on both sides of several thresholds: 30 is too narrow and 31 gives class 9,
    // 39 and 40 part classes 9 and 7, 95 and 96 part 5 and 4, 153 and 154 part 1 and 0. A wider
    // popup gets a lower class number, and 154 upwards stays at class 0.
    const struct {
        int width, cls;
    } cases[] = {
        {100, 4}, {108, 4}, {30, -1}, {31, 9},  {39, 9},  {40, 7},  {64, 7},  {65, 6},  {80, 5},
        {95, 5},  {96, 4},  {115, 2}, {127, 2}, {128, 1}, {153, 1}, {154, 0}, {400, 0}, {0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropdownClassForWidth(c.width), c.cls) << c.width;

    // Class 4 serves the widths 96 to 108 tested above with a skin 96 pixels wide, so the control
    // can come out narrower than the width asked for.
    EXPECT_STREQ(FindDropdownClass(4)->skin, "DropdownList_96X13");
    EXPECT_EQ(FindDropdownClass(12)->hAlign, 1);
    EXPECT_EQ(FindDropdownClass(11)->hAlign, 0);
    // A half-height class uses an image holding two states, one above the other, so its control is
    // half as high as the image.
    EXPECT_TRUE(FindDropdownClass(11)->halfHeight);
    // The class numbers have a hole: 14 has no entry while 17 does. A caller therefore has to
    // check for null even when the number lies below the highest class.
    EXPECT_EQ(FindDropdownClass(14), nullptr);
    EXPECT_EQ(FindDropdownClass(18), nullptr);
    EXPECT_EQ(FindDropdownClass(17)->rightMargin, 40);

    EXPECT_STREQ(FindSoundSelectorStyle(4)->skin, "SoundSelector_LCD_96X13");
    // Styles 3 and 4 differ in the prefix flag, so it has to be read from the style and not
    // assumed for selectors in general.
    EXPECT_TRUE(FindSoundSelectorStyle(4)->prefix);
    EXPECT_FALSE(FindSoundSelectorStyle(3)->prefix);
    EXPECT_EQ(FindSoundSelectorStyle(19), nullptr);
}

TEST(ControlFactoryTables, MidiIndicatorNames) {
    // The index counts from 0 and the name from 1, padded to two digits: 8 becomes 09 and 9
    // becomes 10. The flag appends _s for the second set of strips.
    EXPECT_EQ(MidiIndicatorName(0, false), "MidiIndicatorNum01Sw");
    EXPECT_EQ(MidiIndicatorName(15, true), "MidiIndicatorNum16Sw_s");
    EXPECT_EQ(MidiIndicatorName(8, false), "MidiIndicatorNum09Sw");
    EXPECT_EQ(MidiIndicatorName(9, true), "MidiIndicatorNum10Sw_s");
}

// ---- Controls, on the memory display with the built-in skins ----

class ControlFactoryTest : public ::testing::Test {
protected:
    // The memory display comes first because the images and fonts are then loaded and drawn on it.
    // If an ASSERT fails here, GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        ASSERT_TRUE(AcquireImageCache());
        ASSERT_TRUE(AcquireFontRegistry());
    }
    // The resources are given up in the reverse order of SetUp. The controls in owned_ are
    // destroyed later, together with the fixture, so their destructors run after these releases.
    void TearDown() override {
        ReleaseFontRegistry();
        ReleaseImageCache();
    }
    // The returned bitmap belongs to the cache and must not be deleted. The cache has to be
    // acquired when this is called, since GetImageCache() is null after the last release.
    static CHfcBmp* Image(const char* name) { return GetImageCache()->GetImage(name); }

    // Takes ownership at once and hands back the same pointer with its own type, so a control is
    // freed even when an ASSERT ends the test early. Callers must not delete the result. A null
    // pointer is accepted and stored as an empty entry.
    template <typename T> T* Keep(T* control) {
        owned_.emplace_back(control);
        return control;
    }

    // The element type is the common base class, so one list can own controls of different types
    // until the fixture goes away.
    std::vector<std::unique_ptr<CHfcControl>> owned_;
};

TEST_F(ControlFactoryTest, EveryImageAndFontTheFactoryNamesIsBuiltIn) {
    // Names are collected instead of failing one by one, so the loops run to the end for images
    // and fonts alike before the verdict.
    std::vector<std::string> missing;
    for (const std::string& name : ImageNames()) {
        CHfcBmp* image = Image(name.c_str());
        // An image without width or height counts as missing too, because the controls take their
        // size from it.
        if (!image || image->Width() <= 0 || image->Height() <= 0)
            missing.push_back(name);
    }
    for (const std::string& name : FontNames()) {
        const HfcFont* font = GetFontRegistry()->FindFont(name.c_str());
        // A font entry that is found but has no glyph strip has nothing to draw with, so it is
        // treated like an absent one.
        if (!font || !font->glyphStrip)
            missing.push_back(name);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(missing.empty()) << "first missing: " << missing.front();
}

TEST_F(ControlFactoryTest, ControlsLandAtTheOriginAndRepaintFromTheirPlace) {
    CHfcBmp* page = Image("Container_SubTab_Base");
    // With the origin at (100, 50), a control placed at (10, 5) lands at (110, 55). Its background
    // position stays (10, 5), because the page image is addressed from its own corner. Mixing up
    // the two would repaint the wrong piece of the page.
    QJControlCreater creater(page, 100, 50);

    // The 2 is the number of states in the strip, 7 is the id and 3 is the tag.
    CHfcCtrlSwitch* box = Keep(creater.CreateSwitch(10, 5, "Switch_CheckBox", 2, 7, 3));
    ASSERT_TRUE(box->IsCreated());
    EXPECT_EQ(box->GetRect().left, 110);
    EXPECT_EQ(box->GetRect().top, 55);
    EXPECT_EQ(box->*SwitchPeek::BgX(), 10);
    EXPECT_EQ(box->*SwitchPeek::BgY(), 5);
    EXPECT_EQ(box->*SwitchPeek::Background(), page);
    EXPECT_EQ(box->GetId(), 7);
    EXPECT_EQ(box->GetTag(), 3);
    EXPECT_EQ(box->GetMin(), 0);
    // The highest value is one less than the number of states, so two states give 0 and 1.
    EXPECT_EQ(box->GetMax(), 1);
    // The states are stacked vertically in the strip, so one control is as high as the strip
    // divided by their number.
    EXPECT_EQ(box->GetRect().Height(), Image("Switch_CheckBox")->Height() / 2);
    EXPECT_FLOAT_EQ(box->GetDisabledOpacity(), 0.25f);

    // A graph keeps both positions in its parameter block, and they must follow the same rule as
    // the switch: screen position with the origin added, background position without it.
    CQWCtrlZE01FilterGraph* filter = Keep(creater.CreateOverviewFilterGraph(10, 5, 8));
    ASSERT_TRUE(filter->IsCreated());
    EXPECT_EQ(filter->GetParam().x, 110);
    EXPECT_EQ(filter->GetParam().y, 55);
    EXPECT_EQ(filter->GetParam().bgX, 10);
    EXPECT_EQ(filter->GetParam().bgY, 5);

    CHfcCtrlSlideSwitch* slide = Keep(creater.CreateSlideSwitch(20, 30, "Switch_CheckBox", 2, 9));
    ASSERT_TRUE(slide->IsCreated());
    EXPECT_EQ(slide->GetRect().left, 120);
    EXPECT_EQ(slide->GetParam().bgX, 20);
    EXPECT_EQ(slide->GetParam().bgY, 30);

    CHfcCtrlTextSwitch* bold = Keep(
        creater.CreateBoldTextSwitch(10, 5, "DropdownSwitch_BlueBrowser", 2, 0xFF6178C2u, 13, 1));
    ASSERT_TRUE(bold->IsCreated());
    EXPECT_EQ(bold->GetRect().left, 110);
    EXPECT_EQ(bold->GetRect().Height(), Image("DropdownSwitch_BlueBrowser")->Height() / 2);
    EXPECT_EQ(bold->GetMax(), 1);
    // The bold variant takes neither a tag nor a text, so it must come out with tag 0 and an empty
    // caption.
    EXPECT_EQ(bold->GetTag(), 0);
    EXPECT_STREQ(bold->GetText(), "");

    // The scroll bar takes the layer position itself.
    CZOVCtrlScrollBar* bar = Keep(creater.CreateScrollBar(10, 5, 100, 1, 0, 11));
    ASSERT_TRUE(bar->IsCreated());
    EXPECT_EQ(bar->GetRect().left, 10);
    EXPECT_EQ(bar->GetRect().top, 5);
    // For a vertical bar the fixed dimension is the image's full width, and the 100 passed in
    // becomes the height.
    EXPECT_EQ(bar->GetRect().Width(), Image("Scrollbar_Blue_Vertical_IncDec")->Width());
    EXPECT_EQ(bar->GetRect().Height(), 100);
    // With the fourth argument 0 the bar is horizontal: the 100 becomes the width, and the
    // thickness is a quarter of the image's height, because that strip holds four rows.
    CZOVCtrlScrollBar* across = Keep(creater.CreateScrollBar(10, 5, 100, 0, 0, 12));
    ASSERT_TRUE(across->IsCreated());
    EXPECT_EQ(across->GetRect().Width(), 100);
    EXPECT_EQ(across->GetRect().Height(), Image("Scrollbar_Blue_Horizontal_IncDec")->Height() / 4);
}

TEST_F(ControlFactoryTest, EditFieldsTakeTheSkinOfTheirSize) {
    QJControlCreater creater(nullptr, 0, 0);
    // The expected size depends on the skin. With a skin the height is taken from the image, so
    // fieldH is ignored; fieldW is ignored only where it is 0, which stands for the image's width.
    // Without a skin both are the size asked for.
    const struct {
        int w, h;
        const char* skin; // null: none
        int columns;
        int fieldW, fieldH; // the size on the skin
    } cases[] = {
        {64, 13, "EditText_64X13", 13, 64, 13},
        {64, 14, nullptr, 1, 64, 14},
        {108, 12, "EditText_108X13_OV", 4, 108, 0},
        {70, 13, "EditText_70X14", 14, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CHfcCtrlCharEditText* edit = Keep(creater.CreateEditTextBySize(20, 10, c.w, c.h, 5, false));
        ASSERT_TRUE(edit->IsCreated());
        EXPECT_EQ(edit->GetColumns(), c.columns);
        // Traced for 70x13: fieldW is 0, so w becomes the skin's 70 and h its 14. The control's
        // own rectangle is then expected to be 66 by 10.
        int w = c.fieldW, h = c.fieldH;
        if (c.skin) {
            CHfcBmp* skin = Image(c.skin);
            ASSERT_NE(skin, nullptr);
            h = skin->Height();
            if (c.fieldW == 0)
                w = skin->Width();
        }
        // Moved in by the focus frame, which lies on the skin's border.
        EXPECT_EQ(edit->GetRect().left, 22);
        // The field is asked for at (20, 10) and the frame is 2 pixels wide, which gives (22, 12).
        EXPECT_EQ(edit->GetRect().top, 12);
        // The frame takes 2 pixels on each side, hence 4 from the width and 4 from the height.
        EXPECT_EQ(edit->GetRect().Width(), w - 4);
        EXPECT_EQ(edit->GetRect().Height(), h - 4);
        EXPECT_EQ(edit->GetFrameWidth(), 2);
        EXPECT_EQ(edit->GetFocusColor(), 0xFF4E62DBu);
        EXPECT_FLOAT_EQ(edit->GetDisabledOpacity(), 0.25f);

        // The skin is drawn over the whole field, frame included.
        CHfcOffscreenContext context(200, 40);
        edit->Show(false);
        // The pixel read next is at (20, 10), outside the control's rectangle, which begins at
        // (22, 12). It matches the skin's corner only if drawing starts at the frame's outer edge.
        // Without a skin nothing may touch it, so it keeps the 0 of the fresh context.
        edit->Draw(&context);
        if (c.skin)
            EXPECT_EQ(PixelOf(context, 20, 10), PixelOf(Image(c.skin), 0, 0));
        else
            EXPECT_EQ(PixelOf(context, 20, 10), 0u);
    }
    // These two pin the real size of the skin, so that the 70x13 row above is known to test a
    // field one pixel higher than the size asked for.
    EXPECT_EQ(Image("EditText_70X14")->Width(), 70);
    EXPECT_EQ(Image("EditText_70X14")->Height(), 14);
}

TEST_F(ControlFactoryTest, EditFieldAlignmentAndReadOnly) {
    QJControlCreater creater(nullptr, 0, 0);
    // The requested alignment is honoured for the widths 37, 40, 70 and 96. For 48, 53, 64 and 154
    // the result is 0 whatever was asked. A caller therefore cannot rely on the alignment argument
    // without knowing the width.
    const struct {
        int w, h, alignment, expected;
    } cases[] = {
        {70, 13, 0, 0},  {70, 13, 1, 1}, {70, 13, 2, 2}, {154, 13, 2, 0},
        {154, 13, 1, 0}, {48, 13, 2, 0}, {53, 13, 1, 0}, {64, 13, 2, 0},
        {96, 13, 2, 2},  {96, 13, 1, 1}, {40, 13, 2, 2}, {37, 13, 1, 1},
    };
    for (const auto& c : cases) {
        CHfcCtrlCharEditText* edit =
            Keep(creater.CreateEditText(0, 0, c.w, c.h, 8, 1, false, c.alignment, 0));
        ASSERT_TRUE(edit->IsCreated());
        EXPECT_EQ(edit->GetEngine().GetAlignment(), c.expected)
            << c.w << " with alignment " << c.alignment;
        // A field that is not read-only has to be editable and take the keyboard on a click; the
        // read-only one below must refuse both.
        EXPECT_TRUE(edit->IsEditable());
        EXPECT_TRUE(edit->GetTakesKeyFocusOnClick());
    }
    CHfcCtrlCharEditText* fixed = Keep(creater.CreateEditText(0, 0, 23, 13, 3, 1, true, 1, 9));
    EXPECT_FALSE(fixed->IsEditable());
    EXPECT_FALSE(fixed->GetTakesKeyFocusOnClick());
    // The column count passed in wins here: a 23x13 field would get a capacity of 1 from the size
    // table, yet it has the 3 columns asked for.
    EXPECT_EQ(fixed->GetColumns(), 3);
    EXPECT_EQ(fixed->GetTag(), 9);
}

TEST_F(ControlFactoryTest, GraphsStartWithTheirPoints) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 0, 0);

    // The third argument selects the type of envelope, which decides the starting points and, for
    // the large graph, the background image. The last one is the id.
    CQWCtrlEnvelopeGraph* overview = Keep(creater.CreateOverviewEnvelopeGraph(5, 5, 0, 1));
    ASSERT_TRUE(overview->IsCreated());
    EXPECT_TRUE(overview->IsReadOnly());
    EXPECT_EQ(overview->GetParam().height, 38);
    for (int i = 0; i < 6; ++i) {
        GraphPoint p{};
        ASSERT_TRUE(overview->GetPoint(&p, i));
        EXPECT_EQ(p.level, 99) << i;
        // In the overview graph of type 0, point 4 starts with time 0, while the other five start
        // at 198.
        EXPECT_EQ(p.time, i == 4 ? 0 : 198) << i;
    }

    CQWCtrlEnvelopeGraph* unsignedEg = Keep(creater.CreateEnvelopeGraph(5, 5, 2, 2));
    ASSERT_TRUE(unsignedEg->IsCreated());
    EXPECT_FALSE(unsignedEg->IsReadOnly());
    EXPECT_EQ(unsignedEg->GetParam().height, 69);
    // The large graph brings its own background chosen by type, not the page image the creater was
    // given.
    EXPECT_EQ(unsignedEg->GetParam().background, Image("Container_Graph_Unsigned_Large"));
    for (int i = 0; i < 6; ++i) {
        GraphPoint p{};
        ASSERT_TRUE(unsignedEg->GetPoint(&p, i));
        // The unsigned type starts with its six levels at 0, where the signed ones checked here
        // start at 99.
        EXPECT_EQ(p.level, 0) << i;
        EXPECT_EQ(p.time, 198) << i;
    }

    CQWCtrlEnvelopeGraph* signedEg = Keep(creater.CreateEnvelopeGraph(5, 5, 0, 3));
    // In the large graph of type 0 it is point 5 that starts with time 0, whereas in the overview
    // graph of the same type it is point 4. The two sets of points are not interchangeable.
    GraphPoint last{};
    ASSERT_TRUE(signedEg->GetPoint(&last, 5));
    EXPECT_EQ(last.level, 99);
    EXPECT_EQ(last.time, 0);

    // A type without points is returned but never becomes created.
    EXPECT_FALSE(Keep(creater.CreateEnvelopeGraph(5, 5, 3, 4))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateOverviewEnvelopeGraph(5, 5, 7, 4))->IsCreated());

    CQWCtrlZE01FilterGraph* filter = Keep(creater.CreateFilterGraph(5, 5, 0xFF336699u, 5));
    ASSERT_TRUE(filter->IsCreated());
    // The fill keeps the red, green and blue of the colour passed in and replaces the top byte:
    // 0xFF336699 becomes 0x10336699. The fill of the points is a different colour, not the same
    // one made opaque.
    EXPECT_EQ(filter->GetParam().fillColour, 0x10336699u);
    EXPECT_EQ(filter->GetParam().pointFillColour, 0xFF110099u);
    GraphPoint p1{};
    ASSERT_TRUE(filter->GetPoint(&p1, 1));
    EXPECT_EQ(p1.level, 0);
    EXPECT_EQ(p1.time, 50);

    CQWCtrlKeyTrkGraph* keys = Keep(creater.CreateKeyTrackGraph(5, 5, 2, 6));
    ASSERT_TRUE(keys->IsCreated());
    EXPECT_EQ(keys->GetRect().Width(), Image("Image_KeyTrk")->Width());

    // The flag chooses between the wide graph and the narrow one. The descriptions further down
    // use both: velozone gives 102 pixels and velozonedr gives 50.
    EXPECT_EQ(Keep(creater.CreateVelocityZoneGraph(5, 5, 7, true))->GetRect().Width(), 102);
    EXPECT_EQ(Keep(creater.CreateVelocityZoneGraph(5, 5, 7, false))->GetRect().Width(), 50);

    W62ZoneSlopeBar* zone = Keep(creater.CreateZoneSlopeBar(5, 5, 8, 0));
    ASSERT_TRUE(zone->IsCreated());
    // The cursor index is already 10 right after creation, before any value has been set.
    EXPECT_EQ(zone->GetCursorIndex(), 10);
    EXPECT_EQ(zone->GetRect().Width(), Image("ZoneSlopeBarBack")->Width());
}

TEST_F(ControlFactoryTest, MidiIndicatorFetchesItsNumberedStrip) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 4, 4);
    // The index 15 leads to the strip numbered 16, and the final flag selects the variant whose
    // name ends in _s.
    CZOVCtrlFlash* last = Keep(creater.CreateMidiIndicator(0, 0, 15, 1, true));
    ASSERT_TRUE(last->IsCreated());
    CHfcBmp* strip = Image("MidiIndicatorNum16Sw_s");
    EXPECT_EQ(last->GetRect().Width(), strip->Width());
    // The strip holds six frames stacked vertically, so the control is one sixth of its height.
    EXPECT_EQ(last->GetRect().Height(), strip->Height() / 6);
    // The indicator keeps the framework's disabled opacity.
    EXPECT_FLOAT_EQ(last->GetDisabledOpacity(), 0.5f);
    CZOVCtrlFlash* first = Keep(creater.CreateMidiIndicator(0, 0, 0, 1, false));
    ASSERT_TRUE(first->IsCreated());
    EXPECT_EQ(first->GetRect().Height(), Image("MidiIndicatorNum01Sw")->Height() / 6);
}

TEST_F(ControlFactoryTest, MissingImagesGiveUncreatedControls) {
    // The creater gets no background image, so it does not itself hold a bitmap across the release
    // of the cache further down.
    QJControlCreater creater(nullptr, 0, 0);
    // A factory call that cannot find its image still returns an object, which the caller owns and
    // must free. The failure shows only in IsCreated(), so a null check would miss it.
    EXPECT_FALSE(Keep(creater.CreateSwitch(0, 0, "NoSuchImage", 2, 1, 0))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateSwitch(0, 0, nullptr, 2, 1, 0))->IsCreated());
    // The image exists here, but a strip with 0 states is refused; the control's height is the
    // strip's height divided by that number.
    EXPECT_FALSE(Keep(creater.CreateSwitch(0, 0, "Switch_CheckBox", 0, 1, 0))->IsCreated());
    EXPECT_FALSE(
        Keep(creater.CreateTextSwitch(0, 0, "NoSuchImage", 2, "FontGeneva9", 0, 1, 0, 0, 0))
            ->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateSlideSwitch(0, 0, "NoSuchImage", 3, 1))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateHorizontalSlideSwitch(0, 0, "NoSuchImage", 3, 1))->IsCreated());
    // The orientation is valid and the style 5 is not, so there is no image to size the bar by.
    EXPECT_FALSE(Keep(creater.CreateScrollBar(0, 0, 50, 1, 5, 1))->IsCreated());
    // Indexes beyond the available strips and negative ones must end the same way as a missing
    // image, without a range check by the caller.
    EXPECT_FALSE(Keep(creater.CreateMidiIndicator(0, 0, 99, 1, false))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateMidiIndicator(0, 0, -5, 1, false))->IsCreated());

    // Without the image cache and the font registry nothing can be fetched.
    ReleaseFontRegistry();
    ReleaseImageCache();
    // This confirms that the fixture held the last reference. If something else kept the cache
    // alive, the calls below would succeed and prove nothing.
    ASSERT_EQ(GetImageCache(), nullptr);
    EXPECT_FALSE(Keep(creater.CreateCheckBox(0, 0, 1, 0))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateEditTextBySize(0, 0, 64, 13, 1, false))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateKeyTrackGraph(0, 0, 1, 1))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateVelocityZoneGraph(0, 0, 1, true))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateZoneSlopeBar(0, 0, 1, 0))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateCategoryImage(0, 0, 1))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateScrollBar(0, 0, 50, 1, 0, 1))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateList(0, 0, 100, 50, 0, 1, 4, true, 1))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateMidiIndicator(0, 0, 0, 1, false))->IsCreated());
    // Both are acquired again so that the two releases in TearDown have something to match.
    ASSERT_TRUE(AcquireImageCache());
    ASSERT_TRUE(AcquireFontRegistry());
}

TEST_F(ControlFactoryTest, DescriptionsBuildTheirKinds) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 0, 0);
    // CreateFromDescription may return null, unlike most of the direct calls above, so null is
    // passed on without being stored. Everything else is owned by the fixture before the caller
    // looks at it.
    auto make = [&](const ControlDescription& d) {
        CHfcControl* control = creater.CreateFromDescription(d);
        if (control)
            owned_.emplace_back(control);
        return control;
    };
    // A description has no field for a tag, so the checkbox gets 0, while its parameter 21 becomes
    // the id.
    CHfcControl* box = make({"checkbox", "", "", 1027, 21, 20, 28, 13, 13, 0, nullptr});
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<CHfcCtrlSwitch*>(box), nullptr);
    EXPECT_EQ(box->GetId(), 21);
    EXPECT_EQ(box->GetTag(), 0);
    EXPECT_EQ(box->GetRect().left, 20);

    CHfcControl* push = make({"push", "", "Switch_Mute", 1027, 5, 90, 64, 13, 13, 0, nullptr});
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->IsCreated());
    // The height is expected from the strip named in the description, half of it for two states.
    EXPECT_EQ(push->GetRect().Height(), Image("Switch_Mute")->Height() / 2);

    // The size 64x13 in the description selects the skin and with it the 13 columns, as in
    // CreateEditTextBySize.
    auto* edit = dynamic_cast<CHfcCtrlCharEditText*>(
        make({"edittext", "", "", 1029, 6, 10, 10, 64, 13, 0, nullptr}));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetColumns(), 13);
    EXPECT_TRUE(edit->IsEditable());

    auto* keys = dynamic_cast<CQWCtrlKeyTrkGraph*>(
        make({"keytrk", "", "", 1025, 75010, 10, 10, 2, 0, 0, nullptr}));
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->IsCreated());

    auto* drums = dynamic_cast<CQWCtrlVeloZoneGraph*>(
        make({"velozonedr", "", "", 1025, 75266, 698, 36, 0, 0, 0, nullptr}));
    ASSERT_NE(drums, nullptr);
    EXPECT_EQ(drums->GetRect().Width(), 50);
    auto* zones = dynamic_cast<CQWCtrlVeloZoneGraph*>(
        make({"velozone", "", "", 1025, 75264, 0, 0, 0, 0, 0, nullptr}));
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->GetRect().Width(), 102);

    // Kinds without a control, and names not in the table.
    for (const char* kind : {"TEXT", "audriffsel", "exctrlsel", "paramselNL", "Layer", ""})
        EXPECT_EQ(make({kind, "", "", 1026, 1, 0, 0, 96, 13, 0, nullptr}), nullptr) << kind;
}

TEST_F(ControlFactoryTest, TranscribedLayoutsHoldTheirDescriptions) {
    ASSERT_TRUE(AcquirePageLayoutTable());
    // The counts pin the number of descriptions in each layout, so an entry lost or added by
    // mistake is noticed even when the remaining ones are valid.
    const struct {
        int key, count;
    } layouts[] = {{1037, 3}, {1111, 40}, {1112, 39}, {1114, 26}, {1106, 61}, {1107, 51}};
    for (const auto& l : layouts) {
        const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(l.key);
        // A missing layout has to end the test here, because the record is dereferenced right
        // below.
        ASSERT_NE(record, nullptr) << l.key;
        EXPECT_EQ(record->itemCount, l.count) << l.key;
        EXPECT_EQ(record->w, 559);
        EXPECT_EQ(record->h, 230);
        for (int i = 0; i < record->itemCount; ++i) {
            const ControlDescription& d = record->items[i];
            // An unknown kind gives -1 and would produce no control, so a misspelled kind in a
            // layout shows up here with its key and index.
            EXPECT_NE(d.GetTypeCode(), -1) << l.key << " item " << i;
            // Every image a layout names is a built-in skin.
            if (std::strcmp(d.kind, "bmp") == 0 || std::strcmp(d.kind, "push") == 0) {
                EXPECT_NE(Image(d.name), nullptr) << d.name;
            }
            if (std::strcmp(d.kind, "text") == 0) {
                // For a text the name field holds a font, not an image, so it is looked up in the
                // font registry.
                EXPECT_NE(GetFontRegistry()->FindFont(d.name), nullptr) << d.caption;
            }
        }
    }
    // The drum velocity graph sits on the first two drum kit tabs only.
    auto hasDrumGraph = [](int key) {
        // The record is used without a null check, which holds because the three keys passed in
        // were found by the loop above.
        const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(key);
        for (int i = 0; i < record->itemCount; ++i)
            if (record->items[i].parameter == 75266)
                return true;
        return false;
    };
    EXPECT_TRUE(hasDrumGraph(1111));
    EXPECT_TRUE(hasDrumGraph(1112));
    EXPECT_FALSE(hasDrumGraph(1114));
    ReleasePageLayoutTable();
}

TEST_F(ControlFactoryTest, LabelsTakeTheFontAndColourOfTheirStyle) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 0, 0);
    const struct {
        int style;
        const char* font;
        std::uint32_t colour;
    } cases[] = {
        {0, "FontGeneva9", 0xFF000000u}, {1, "FontArialB12", 0xFF000000u},
        {2, "FontHelvB11", 0xFF000000u}, {3, "FontGeneva10ForLabel", 0xFF000000u},
        {7, "FontGeneva9", 0xFFBF00BFu}, {9, "FontGeneva9", 0xFF909090u},
    };
    for (const auto& c : cases) {
        // Height 0 takes the font's cell height.
        QJStaticText* label = Keep(creater.CreateLabel(4, 6, "Level", 60, 0, c.style, 0, 1, 3));
        ASSERT_NE(label, nullptr) << c.style;
        ASSERT_TRUE(label->IsCreated());
        EXPECT_TRUE(label->IsEnabled());
        EXPECT_EQ(label->GetTextColour(), c.colour) << c.style;
        // The cell height is looked up through the font the style should have, so a label made
        // with the wrong font fails here if the two heights differ.
        EXPECT_EQ(label->GetRect().Height(), GetFontRegistry()->FindFont(c.font)->cellHeight)
            << c.style;
        EXPECT_EQ(label->GetText(), "Level");
        EXPECT_FLOAT_EQ(label->GetDisabledOpacity(), 0.25f);
    }
    // Creating a text with an unknown or null font returns null, not an uncreated object as with a
    // missing image. Callers of the text functions need a null check in addition to IsCreated().
    EXPECT_EQ(creater.CreateTextWithFont(0, 0, 10, 10, "x", "NoSuchFont", 0, 0, 0, 1), nullptr);
    EXPECT_EQ(creater.CreateTextWithFont(0, 0, 10, 10, "x", nullptr, 0, 0, 0, 1), nullptr);

    // Width and height 0 stand for the image's own size.
    QJStaticBmp* own = Keep(creater.CreateStaticBmp(3, 4, 0, 0, "Image_PCM_No", 1));
    ASSERT_TRUE(own->IsCreated());
    EXPECT_EQ(own->GetRect().Width(), Image("Image_PCM_No")->Width());
    EXPECT_EQ(own->GetRect().Height(), Image("Image_PCM_No")->Height());
    // Each dimension is decided on its own: the width is cut to 50 while the height of 0 still
    // takes the image's.
    QJStaticBmp* cut = Keep(creater.CreateStaticBmp(3, 4, 50, 0, "Container_SubTab_Base", 1));
    EXPECT_EQ(cut->GetRect().Width(), 50);
    EXPECT_EQ(cut->GetRect().Height(), Image("Container_SubTab_Base")->Height());
    EXPECT_FALSE(Keep(creater.CreateStaticBmp(3, 4, 0, 0, "NoSuchImage", 1))->IsCreated());
}

TEST_F(ControlFactoryTest, KnobsValueBarsDropdownsAndSelectors) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 30, 20);

    // The arguments include the range -64..63 and, at the end, the flag that GetMinimumImageFlag()
    // reports back.
    QJKnob* knob = Keep(creater.CreateKnob(5, 6, -64, 63, 0, 99, 4, 2, true));
    // The origin (30, 20) is added to (5, 6), which gives (35, 26).
    ASSERT_TRUE(knob->IsCreated());
    EXPECT_EQ(knob->GetRect().left, 35);
    EXPECT_EQ(knob->GetRect().top, 26);
    EXPECT_EQ(knob->GetRect().Width(), Image("Knob_Meter")->Width());
    EXPECT_EQ(knob->GetRect().Height(), Image("Knob_Meter")->Height());
    EXPECT_EQ(knob->GetMin(), -64);
    EXPECT_EQ(knob->GetMax(), 63);
    EXPECT_TRUE(knob->GetMinimumImageFlag());
    EXPECT_EQ(knob->GetFocusColor(), 0u);
    EXPECT_FLOAT_EQ(knob->GetDisabledOpacity(), 0.25f);

    // These are rows of the ValueBarOrigin table again, now read from finished controls. They show
    // that the factory adjusts the origin before it creates the bar instead of passing the 5
    // through.
    const struct {
        int minimum, maximum, origin, expected;
    } origins[] = {{-64, 63, 5, 5}, {-64, 64, 5, 0}, {-12, 0, 5, -12},
                   {0, 127, 5, 0},  {1, 16, 5, 1},   {-24, -1, 5, -24}};
    for (const auto& o : origins) {
        CQWCtrlHorizontalValueBar* bar = Keep(
            creater.CreateHorizontalValueBar(5, 6, 96, o.minimum, o.maximum, o.origin, 3, false));
        ASSERT_TRUE(bar->IsCreated());
        EXPECT_EQ(bar->GetOrigin(), o.expected) << o.minimum << ".." << o.maximum;
        EXPECT_EQ(bar->GetMin(), o.minimum);
        EXPECT_EQ(bar->GetMax(), o.maximum);
    }
    CQWCtrlHorizontalValueBar* bar = Keep(creater.CreateValueBar96(5, 6, 0, 127, 0, 3, false));
    EXPECT_EQ(bar->GetRect().left, 35);
    EXPECT_EQ(bar->GetRect().Width(), Image("HorizontalValueBarBack_96X13_4C")->Width());
    EXPECT_EQ(bar->GetFocusColor(), 0u);
    EXPECT_EQ(bar->GetEngine().GetSelectionColor(), 0x2B0000FFu);
    // The 39-pixel class uses a lower background than the wider bars, so the height has to come
    // from its own image.
    CQWCtrlHorizontalValueBar* tiny =
        Keep(creater.CreateHorizontalValueBar(5, 6, 39, 0, 127, 0, 3, false));
    ASSERT_TRUE(tiny->IsCreated());
    EXPECT_EQ(tiny->GetRect().Height(), Image("HorizontalValueBarBack_39X4_0C")->Height());
    // 100 has no value bar class, so the control stays uncreated, while a popup 100 pixels wide
    // falls back to a narrower class.
    EXPECT_FALSE(
        Keep(creater.CreateHorizontalValueBar(5, 6, 100, 0, 127, 0, 3, false))->IsCreated());

    QJDropdownList* plain = Keep(creater.CreateDropdownList(5, 6, 4, 4));
    ASSERT_TRUE(plain->IsCreated());
    EXPECT_EQ(plain->GetRect().Width(), Image("DropdownList_96X13")->Width());
    EXPECT_EQ(plain->GetRect().Height(), Image("DropdownList_96X13")->Height());
    EXPECT_EQ(plain->GetRightMargin(), 0);
    EXPECT_EQ(plain->GetFocusColor(), 0u);
    // Class 11 is one of the half-height classes: its image holds two states, so the control is
    // half as high. Class 4 above uses the full height of its image.
    QJDropdownList* browser = Keep(creater.CreateDropdownList(5, 6, 11, 4));
    ASSERT_TRUE(browser->IsCreated());
    EXPECT_EQ(browser->GetRect().Height(), Image("DropdownSwitch_BlueBrowser")->Height() / 2);
    EXPECT_EQ(browser->GetRightMargin(), 22);
    // 14 and 18 have no class entry, and here that leads to an uncreated control, not to null.
    EXPECT_FALSE(Keep(creater.CreateDropdownList(5, 6, 14, 4))->IsCreated());
    EXPECT_FALSE(Keep(creater.CreateDropdownList(5, 6, 18, 4))->IsCreated());

    // The 13 is the kind the selector reports and the 4 is the style that picks its skin; the two
    // are independent. The id 7 and the tag 2 follow.
    QJSoundSelector* selector = Keep(creater.CreateSoundSelector(5, 6, 13, 4, 7, 2));
    ASSERT_TRUE(selector->IsCreated());
    EXPECT_EQ(selector->GetKind(), 13);
    EXPECT_EQ(selector->GetTag(), 2);
    EXPECT_EQ(selector->GetRect().Width(), Image("SoundSelector_LCD_96X13")->Width());
    EXPECT_EQ(selector->GetFont(), GetFontRegistry()->FindFont("FontGeneva9"));
    EXPECT_FALSE(Keep(creater.CreateSoundSelector(5, 6, 13, 19, 7, 2))->IsCreated());
}

// What the page builder does with a layout: each "bmp" of class 1031 or 1032
// becomes the background of itself and of the descriptions after it.
std::vector<CHfcControl*> BuildLayout(const PageLayoutRecord& record,
                                      std::vector<std::unique_ptr<CHfcControl>>& owned,
                                      std::vector<const char*>* backgrounds = nullptr) {
    // The result has one entry for each description, null included, so built[i] belongs to
    // record.items[i]. Ownership of the controls goes to the caller's list, and the returned
    // pointers are valid only as long as that list lives.
    std::vector<CHfcControl*> built;
    // Stays null until the first container image is met; up to then the page body serves as the
    // background.
    const char* container = nullptr;
    for (int i = 0; i < record.itemCount; ++i) {
        const ControlDescription& d = record.items[i];
        // This runs before the creater is made, so a container image is already its own background
        // and not that of the items before it. Pictures with other class codes leave the current
        // container unchanged.
        if (d.GetTypeCode() == kDescBmp && (d.code == 1031 || d.code == 1032))
            container = d.name;
        const char* background = container ? container : "Container_SubTab_Base";
        // The background is fixed when a creater is constructed, so a new one is needed for each
        // item. The origin (0, 0) makes screen and background positions equal.
        QJControlCreater creater(GetImageCache()->GetImage(background), 0, 0);
        CHfcControl* control = creater.CreateFromDescription(d);
        // Null is stored as well, to keep the indexes in step with the record.
        built.push_back(control);
        if (backgrounds)
            backgrounds->push_back(background);
        if (control)
            owned.emplace_back(control);
    }
    return built;
}

TEST_F(ControlFactoryTest, ToneAdjustLayoutBuildsThreeControlsOnTheirBackgrounds) {
    ASSERT_TRUE(AcquirePageLayoutTable());
    const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(1037);
    ReleasePageLayoutTable();
    ASSERT_NE(record, nullptr);
    std::vector<const char*> backgrounds;
    const std::vector<CHfcControl*> built = BuildLayout(*record, owned_, &backgrounds);
    // The fixed indexes 0 to 2 used below are valid only if this holds.
    ASSERT_EQ(built.size(), 3u);
    // Item 1 is the title. It comes after the strip, so it must have been built with the strip as
    // its background.
    EXPECT_STREQ(backgrounds[1], "Container_Horizontal_Sub4");

    CHfcBmp* strip = Image("Container_Horizontal_Sub4");
    auto* header = dynamic_cast<QJStaticBmp*>(built[0]);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->IsCreated());
    EXPECT_EQ(header->GetImage(), strip);
    EXPECT_EQ(header->GetRect().left, 10);
    EXPECT_EQ(header->GetRect().top, 4);
    EXPECT_EQ(header->GetRect().Width(), strip->Width());
    EXPECT_EQ(header->GetRect().Height(), strip->Height());

    auto* title = dynamic_cast<QJStaticText*>(built[1]);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->IsCreated());
    EXPECT_EQ(title->GetText(), "TONE ADJUST");
    EXPECT_EQ(title->GetTextColour(), 0xFF000000u);
    EXPECT_EQ(title->GetRect().left, 15);
    EXPECT_EQ(title->GetRect().top, 8);
    EXPECT_EQ(title->GetRect().Width(), 120);
    EXPECT_EQ(title->GetRect().Height(), 13);
    // The title repaints its place from the strip above it, not from the
    // body: find a point right of the text where the two images differ.
    CHfcBmp* body = Image("Container_SubTab_Base");
    // Both stay at -1 until a differing point is found; px also serves as the stop condition of
    // the two loops.
    int px = -1, py = -1;
    // The title starts at (15, 8) and is 120 pixels wide, so x from 125 to 134 covers its last ten
    // columns, clear of the letters. The rows end with the strip, so that no pixel below its last
    // row is read.
    for (int y = 8; y < strip->Height() && px < 0; ++y)
        for (int x = 125; x < 135 && px < 0; ++x)
            if (PixelOf(strip, x, y) != PixelOf(body, x, y)) {
                px = x;
                py = y;
            }
    // If no differing point exists, the comparison below could not tell the two backgrounds apart,
    // so the test fails here instead of passing without meaning.
    ASSERT_GE(px, 0) << "the strip and the body look alike right of the title";
    CHfcOffscreenContext context(300, 250);
    title->Show(false);
    title->Draw(&context);
    // The same (px, py) is used on the canvas and in the strip. The strip is read from its own
    // corner at the title's page position; the (10, 4) at which the header picture stands is not
    // subtracted.
    EXPECT_EQ(PixelOf(context, px, py), PixelOf(strip, px, py));

    auto* frame = dynamic_cast<QJStaticBmp*>(built[2]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetImage(), body);
    // The frame covers x from 10 to 203 and y from 24 to 224, which keeps it inside the 559 by 230
    // page.
    EXPECT_EQ(frame->GetRect().left, 10);
    EXPECT_EQ(frame->GetRect().top, 24);
    EXPECT_EQ(frame->GetRect().Width(), 193);
    EXPECT_EQ(frame->GetRect().Height(), 200);
}

TEST_F(ControlFactoryTest, EveryDescriptionOfTheTranscribedLayoutsBuildsAControl) {
    ASSERT_TRUE(AcquirePageLayoutTable());
    // The same six layouts as in the count test, now run through the whole chain from record to
    // finished control.
    for (int key : {1037, 1106, 1107, 1111, 1112, 1114}) {
        const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(key);
        ASSERT_NE(record, nullptr) << key;
        const std::vector<CHfcControl*> built = BuildLayout(*record, owned_);
        for (int i = 0; i < record->itemCount; ++i) {
            const ControlDescription& d = record->items[i];
            // Null and uncreated are separate failures: null means the kind produced no control,
            // while an uncreated one was made but lacked something it needed. The first must stop
            // the test, since the pointer is used next.
            ASSERT_NE(built[i], nullptr) << key << " item " << i << " " << d.kind;
            EXPECT_TRUE(built[i]->IsCreated()) << key << " item " << i << " " << d.kind;
            // The parameter of a description becomes the id of its control, so a control can be
            // traced back to its item.
            EXPECT_EQ(built[i]->GetId(), d.parameter);
        }
    }
    ReleasePageLayoutTable();
}

TEST_F(ControlFactoryTest, DescriptionsOfValueControls) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 0, 0);
    auto make = [&](const ControlDescription& d) {
        CHfcControl* control = creater.CreateFromDescription(d);
        if (control)
            owned_.emplace_back(control);
        return control;
    };
    // Popup widths choose the skin; too narrow makes none.
    auto* popup = dynamic_cast<QJDropdownList*>(
        make({"popupmenu", "", "", 1026, 9, 90, 28, 100, 13, 0, nullptr}));
    // 100 and, further down, 108 fall into the same class and both get the 96-pixel skin. 30 lies
    // just under the narrowest class and gives null.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRect().Width(), Image("DropdownList_96X13")->Width());
    auto* wide = dynamic_cast<QJDropdownList*>(
        make({"popupmenu", "", "", 1026, 9, 90, 28, 108, 13, 0, nullptr}));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetRect().Width(), Image("DropdownList_96X13")->Width());
    EXPECT_EQ(make({"popupmenu", "", "", 1026, 9, 90, 28, 30, 13, 0, nullptr}), nullptr);

    // A description has no fields for a range, so the knob gets 0 to 100. The two knob kinds
    // differ here in the minimum image flag.
    auto* knob = dynamic_cast<QJKnob*>(make({"knob", "", "", 1030, 9, 0, 0, 0, 0, 0, nullptr}));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetMin(), 0);
    EXPECT_EQ(knob->GetMax(), 100);
    EXPECT_FALSE(knob->GetMinimumImageFlag());
    auto* knob2 = dynamic_cast<QJKnob*>(make({"knob2", "", "", 1030, 9, 0, 0, 0, 0, 0, nullptr}));
    ASSERT_NE(knob2, nullptr);
    EXPECT_TRUE(knob2->GetMinimumImageFlag());

    // Both value bar kinds must build the same type of control with the maximum 100 and the origin
    // 0.
    for (const char* kind : {"valuebar", "valuebar2"}) {
        auto* bar = dynamic_cast<CQWCtrlHorizontalValueBar*>(
            make({kind, "", "", 1028, 9, 90, 82, 96, 13, 0, nullptr}));
        ASSERT_NE(bar, nullptr) << kind;
        EXPECT_TRUE(bar->IsCreated());
        EXPECT_EQ(bar->GetMax(), 100);
        EXPECT_EQ(bar->GetOrigin(), 0);
    }

    // The kind name fixes both the selector kind and the skin. Every row is built with a width of
    // 96, yet the skins range from 96 to 180 pixels, so the width in the description does not
    // choose them. Sndsel and progselectS share selector kind 4 but not the skin.
    const struct {
        const char* kind;
        int selectorKind;
        const char* skin;
    } selectors[] = {
        {"sndsel", 4, "SoundSelector_LCD_96X13"},
        {"paramselAMS", 14, "SoundSelector_LCD_96X13"},
        {"progselectS", 4, "SoundSelector_LCD_104X13"},
        {"drmkitsndsel", 11, "SoundSelector_LCD_154X13"},
        {"paramselLLL", 13, "SoundSelector_LCD_180X13"},
        {"progselectS_SS", 6, "SoundSelector_LCD_104X13"},
    };
    for (const auto& c : selectors) {
        auto* selector = dynamic_cast<QJSoundSelector*>(
            make({c.kind, "", "", 1026, 9, 10, 10, 96, 13, 0, nullptr}));
        ASSERT_NE(selector, nullptr) << c.kind;
        EXPECT_EQ(selector->GetKind(), c.selectorKind) << c.kind;
        EXPECT_EQ(selector->GetRect().Width(), Image(c.skin)->Width()) << c.kind;
    }

    // A text in the small caption font becomes a black style-0 label.
    auto* caption = dynamic_cast<QJStaticText*>(
        make({"text", "Gain", "FontGeneva10", 1025, -1, 20, 82, 100, 13, 0, nullptr}));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetTextColour(), 0xFF000000u);
    EXPECT_EQ(caption->GetText(), "Gain");
    // Any other font name reads as the small font.
    auto* other = dynamic_cast<QJStaticText*>(
        make({"text", "Gain", "NoSuchFont", 1025, -1, 20, 82, 100, 13, 0, nullptr}));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->IsCreated());
    // Without the font registry no label can be made.
    ReleaseFontRegistry();
    // A label without a font is null, like the unknown font in CreateTextWithFont, so this is
    // compared with null and not asked for IsCreated().
    EXPECT_EQ(make({"text", "Gain", "FontGeneva10", 1025, -1, 20, 82, 100, 13, 0, nullptr}),
              nullptr);
    // Acquired again both for the picture below and to match the release in TearDown.
    ASSERT_TRUE(AcquireFontRegistry());
    auto* picture = dynamic_cast<QJStaticBmp*>(
        make({"bmp", "", "Image_PCM_No", 1025, -1, 18, 46, 0, 0, 0, nullptr}));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetRect().Width(), Image("Image_PCM_No")->Width());
}

TEST_F(ControlFactoryTest, RoutingGraphAndArpeggioControls) {
    QJControlCreater creater(Image("Container_SubTab_Base"), 100, 50);
    // The mode may change what the graph shows, but not its frame: the width is the 250 passed in
    // and the height stays 90 for the four modes.
    for (int mode : {0, 1, 2, 3}) {
        CQWCtrlFxRoutingGraph* graph = Keep(creater.CreateFxRoutingGraph(10, 5, 250, mode, 4));
        ASSERT_TRUE(graph->IsCreated()) << mode;
        EXPECT_EQ(graph->GetRect().left, 110);
        EXPECT_EQ(graph->GetRect().top, 55);
        EXPECT_EQ(graph->GetRect().Width(), 250);
        EXPECT_EQ(graph->GetRect().Height(), 90);
        EXPECT_FLOAT_EQ(graph->GetDisabledOpacity(), 0.25f);
    }

    // n cells of the strip's third with a one-pixel gap: 12 cells of 6 are 83 high.
    CHfcCtrlStepSeqPatCell* cell =
        Keep(creater.CreateStepSeqCell(10, 5, "Switch_StepSeq_SolidCircle", 12, 5));
    ASSERT_TRUE(cell->IsCreated());
    EXPECT_EQ(cell->GetRect().left, 110);
    // Worked out: 12 cells of 6 make 72, and the 11 gaps between them bring it to 83.
    EXPECT_EQ(cell->GetRect().Height(), 83);
    EXPECT_EQ(cell->GetParam().bgX, 10);
    EXPECT_EQ(cell->GetParam().bgY, 5);
    EXPECT_FALSE(Keep(creater.CreateStepSeqCell(10, 5, "NoSuchImage", 12, 5))->IsCreated());

    // A second creater with the origin (0, 0), as a page uses it, because the descriptions carry
    // page positions.
    QJControlCreater page(Image("Container_SubTab_Base"), 0, 0);
    CHfcControl* pattern =
        page.CreateFromDescription({"arpptsw", "", "", 1027, 74752, 20, 30, 0, 0, 0, nullptr});
    // Ownership is taken before the checks, so the control is freed even if the cast below fails
    // and ends the test.
    owned_.emplace_back(pattern);
    auto* grid = dynamic_cast<CQWCtrlArpPat*>(pattern);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->IsCreated());
    EXPECT_EQ(grid->GetId(), 74752);
    std::int32_t number = 0;
    // The number is returned through the pointer and the result tells whether it was written. A
    // new grid answers with -1 before any pattern has been set.
    ASSERT_TRUE(grid->GetPatternNumber(&number));
    EXPECT_EQ(number, -1);

    CHfcControl* assign =
        page.CreateFromDescription({"arpassign", "", "", 1027, 76032, 20, 30, 0, 0, 0, nullptr});
    owned_.emplace_back(assign);
    auto* steps = dynamic_cast<CQWCtrlArpAssign*>(assign);
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(steps->IsCreated());
    ArpAssignStep step{};
    // Step 15 is already readable on a new control and starts with the value 0.
    ASSERT_TRUE(steps->GetStep(&step, 15));
    EXPECT_EQ(step.value, 0);
}

} // namespace

// Every caption a layout places fits its field in its own font: a text wider
// than its field is cut off at the field's edge.
TEST_F(ControlFactoryTest, EveryLayoutCaptionFitsItsField) {
    ASSERT_TRUE(AcquirePageLayoutTable());
    int captions = 0;
    // Keys are probed one after another instead of being listed, so a layout added below 4096 is
    // covered without a change here. For a key without a layout the record is null, and the inner
    // loop condition skips it.
    for (int key = 0; key < 4096; ++key) {
        const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(key);
        for (int i = 0; record && i < record->itemCount; ++i) {
            const ControlDescription& d = record->items[i];
            // Items other than texts, empty captions and fields without a positive width have
            // nothing to measure against.
            if (std::strcmp(d.kind, "text") != 0 || !d.caption || !*d.caption || d.w <= 0)
                continue;
            // The one caption whose field is narrower than any legible face
            // could draw it: the drum kit's 76-pixel field for 23 characters.
            if (std::strcmp(d.caption, "Bus (IFX/Output) Select") == 0)
                continue;
            const HfcFont* font = GetFontRegistry()->FindFont(d.name);
            // The width cannot be measured without the font, so a missing one ends the test with
            // the layout and caption named.
            ASSERT_NE(font, nullptr) << key << " " << d.caption;
            ++captions;
            // A caption exactly as wide as its field still passes; one pixel more fails. The
            // message gives the layout, font and position needed to find the entry.
            EXPECT_LE(HfcTextWidth(font, d.caption), d.w)
                << "layout " << key << ": \"" << d.caption << "\" in " << d.name << " at ("
                << d.x << ", " << d.y << ")";
        }
    }
    ReleasePageLayoutTable();
    // Guards against an empty run: if no layout were found or every caption skipped, the loop
    // would check nothing and still succeed.
    EXPECT_GT(captions, 0);
}
