// The sound selector, the label, the plain image and the control group in a
// framework window on the memory display.
#include "KnobTestSupport.h"

#include "controls/QJControlContainer.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticBmp.h"
#include "controls/QJStaticText.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"

using namespace knobtest;

namespace {

// Adds to the page fixture a selector factory, a pixel row reader and a font whose glyphs are all
// 6 pixels wide, which makes every text width in these tests a multiple of 6.
class PageControlsTest : public PageTest {
protected:
    // Returns a selector already placed on the page at (20, 30), with tag 2 and the 80 x 14 size
    // of its skin. Setup is checked with EXPECT because ASSERT macros cannot be used in a function
    // that returns a value.
    QJSoundSelector* AddSelector(bool stripPrefix, const HfcFont* font) {
        QJSoundSelectorParam p;
        p.kind = 3;
        p.x = 20;
        p.y = 30;
        p.skin = Solid(80, 14, Px{0x20, 0x20, 0x20, 0xFF});
        p.font = font;
        p.margin = 4;
        p.stripPrefix = stripPrefix;
        p.textColour = 0xFF00FF00u;
        auto selector = std::make_unique<QJSoundSelector>();
        EXPECT_TRUE(selector->Setup(&p, 5, 2));
        return Place(std::move(selector));
    }
    // The selector's text row as pixels.
    std::vector<std::uint32_t> Row(int y) {
        // Columns 20 to 99 are the full width of the selector, so a stray pixel outside the text
        // also shows up when two rows are compared. The row reflects the last Render.
        std::vector<std::uint32_t> row;
        for (int x = 20; x < 100; ++x)
            row.push_back(Pixel(x, y));
        return row;
    }
    TestFont font_;
};

// ---- sound selector ------------------------------------------------------------------------

TEST_F(PageControlsTest, SoundSelectorSetupNeedsASkinAndFallsBackToTheFont) {
    QJSoundSelector refused;
    EXPECT_FALSE(refused.Setup(nullptr, 1, 0));
    QJSoundSelectorParam p;
    EXPECT_FALSE(refused.Setup(&p, 1, 0)) << "no skin";
    EXPECT_FALSE(refused.IsCreated());

    QJSoundSelector* selector = AddSelector(false, &font_.font);
    EXPECT_TRUE(selector->IsCreated());
    EXPECT_TRUE(selector->IsEnabled());
    EXPECT_EQ(selector->GetRect().Width(), 80); // the skin's size
    EXPECT_EQ(selector->GetRect().Height(), 14);
    EXPECT_EQ(selector->GetKind(), 3);
    EXPECT_EQ(selector->GetTag(), 2);
    EXPECT_EQ(selector->GetText(), "");

    // Without a font of its own the selector takes the registered one.
    ASSERT_TRUE(AcquireImageCache());
    // The image cache is acquired before the font registry and released after it, so it is there
    // for as long as the registry is.
    ASSERT_TRUE(AcquireFontRegistry());
    p.skin = Solid(10, 10, Px{0, 0, 0, 255});
    QJSoundSelector fallback;
    ASSERT_TRUE(fallback.Setup(&p, 1, 0));
    EXPECT_EQ(fallback.GetFont(), GetFontRegistry()->FindFont("FontGeneva9"));
    EXPECT_NE(fallback.GetFont(), nullptr);
    ReleaseFontRegistry();
    ReleaseImageCache();
}

TEST_F(PageControlsTest, SoundSelectorValueOutsideItsRangeIsNone) {
    QJSoundSelector* selector = AddSelector(false, &font_.font);
    selector->SetMin(0);
    selector->SetMax(127);
    // Both bounds count as inside, and a value beyond them is not clamped: 128 ends as -1, not
    // 127. One selector runs through all rows, and 128 follows 127 so that a valid stored value is
    // seen to be replaced.
    const std::pair<int, int> table[] = {{5, 5},    {0, 0},   {127, 127},
                                         {128, -1}, {-1, -1}, {1000, -1}};
    for (auto [value, stored] : table) {
        selector->SetValue(value);
        EXPECT_EQ(selector->GetValue(), stored) << value;
    }
}

TEST_F(PageControlsTest, SoundSelectorStripsThePrefixForDrawingOnly) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The cut falls at the first colon and takes the blank after it, so "A: B: C" keeps its second
    // colon. A text that ends at its first colon shows nothing, and one without a colon is shown
    // whole.
    const Case cases[] = {
        {"A001: Init", "Init"},
        {"Bank A: Name", "Name"},
        {"No colon", "No colon"},
        {"Ends in a colon:", ""},
        {"X:", ""},
        {"A: B: C", "B: C"},
        {":", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QJSoundSelector::ShownText(c.text, true), c.shown) << c.text;
        EXPECT_EQ(QJSoundSelector::ShownText(c.text, false), c.text) << c.text;
    }

    // A text with two colons draws the same at every repaint, and the page's
    // text stays whole.
    QJSoundSelector* selector = AddSelector(true, &font_.font);
    // The cast is needed because SetData takes a non-const pointer. The argument is a string
    // literal, so it must only be read.
    selector->SetData(const_cast<char*>("A: B: C"), true);
    Render(selector);
    const int textRow = 30 + (14 - 8) / 2; // centred by the text height
    const std::vector<std::uint32_t> first = Row(textRow);
    // If drawing cut the stored text itself, the second repaint would show "C" instead of "B: C";
    // comparing rows and the text after each repaint catches that.
    for (int k = 0; k < 3; ++k) {
        Render(selector);
        EXPECT_EQ(Row(textRow), first) << "repaint " << k;
        EXPECT_EQ(selector->GetText(), "A: B: C");
    }
    // Four glyphs of 6 pixels ("B: C") from the margin, the skin after them.
    const std::uint32_t skin = 0xFF202020u;
    EXPECT_EQ(Pixel(20 + 3, textRow), skin);
    EXPECT_NE(Pixel(20 + 4, textRow), skin);
    EXPECT_NE(Pixel(20 + 4 + 23, textRow), skin);
    // The uncut text would be 7 x 6 = 42 pixels long and still cover this column, so skin colour
    // here also shows that the prefix was left out.
    EXPECT_EQ(Pixel(20 + 4 + 24, textRow), skin);
    // A null text changes nothing.
    selector->SetData(nullptr, true);
    EXPECT_EQ(selector->GetText(), "A: B: C");
}

TEST_F(PageControlsTest, SoundSelectorPressAsksThePageFirst) {
    QJSoundSelector* selector = AddSelector(false, &font_.font);
    listener_.consumeClicks = true; // the page opens its browser
    // The point lies inside the selector, which covers x 20 to 99 and y 30 to 43. The press is
    // held here so that the pressed state can be read before the button goes up.
    Down(30, 35);
    EXPECT_TRUE(selector->IsPressed());
    EXPECT_EQ(listener_.clicks, 1);
    EXPECT_FALSE(selector->HasKeyFocus());
    Up(30, 35);
    EXPECT_FALSE(selector->IsPressed());
    EXPECT_EQ(listener_.releases, 1);

    // Declined, the selector takes the key focus when it takes it on clicks.
    listener_.consumeClicks = false;
    selector->SetTakesKeyFocusOnClick(true);
    Click(30, 35);
    EXPECT_TRUE(selector->HasKeyFocus());
    selector->SetTakesKeyFocusOnClick(false);
    // The focus is still held from the click before, so this shows that a click with the option
    // off also gives up a focus already held.
    Click(30, 35);
    EXPECT_FALSE(selector->HasKeyFocus());
}

// ---- label ---------------------------------------------------------------------------------

TEST_F(PageControlsTest, LabelPlacesItsTextByTheAlignments) {
    // The last three fields are the expected result. Centring gives x = (60 - 18) / 2 = 21 and y =
    // (13 - 8) / 2 = 2. Right and bottom offsets count inward: 60 - 18 - 4 = 38 and 13 - 8 - 1 =
    // 4. The clip width loses the offset for left and right alignment, 60 - 4 = 56, but stays 60
    // when centred. A negative position such as 21 - 40 = -19 becomes 0.
    struct Case {
        const char* what;
        int hAlign, hOffset, vAlign, vOffset;
        int x, y, clip;
    };
    // A label 60 x 13 with a text 18 pixels wide and 8 high.
    const Case cases[] = {
        {"left, top", 0, 2, 0, 1, 2, 1, 58},
        {"centre, middle", 1, 0, 1, 0, 21, 2, 60},
        {"centre with offsets", 1, 3, 1, -1, 24, 1, 60},
        {"right, bottom", 2, 4, 2, 1, 38, 4, 56},
        {"left of the label becomes 0", 1, -40, 0, 0, 0, 0, 60},
        {"above the label becomes 0", 0, 0, 1, -9, 0, 0, 60},
    };
    for (const Case& c : cases) {
        QJStaticTextParam p;
        p.x = 10;
        p.y = 20;
        p.width = 60;
        p.height = 13;
        p.font = &font_.font;
        p.text = "abc";
        p.hAlign = c.hAlign;
        p.hOffset = c.hOffset;
        p.vAlign = c.vAlign;
        p.vOffset = c.vOffset;
        QJStaticText label;
        ASSERT_TRUE(label.Setup(&p, 1, 0)) << c.what;
        // Place gets the text width from its caller, here three glyphs of 6, while the text height
        // of 8 comes from the font. The label needs no page for this.
        const QJStaticText::Placement at = label.Place(18);
        EXPECT_EQ(at.x, c.x) << c.what;
        EXPECT_EQ(at.y, c.y) << c.what;
        EXPECT_EQ(at.clipWidth, c.clip) << c.what;
    }
}

TEST_F(PageControlsTest, LabelDrawsItsTextAndDimsWhenDisabled) {
    QJStaticTextParam p;
    p.x = 10;
    p.y = 20;
    p.width = 60;
    p.font = &font_.font;
    p.text = "abc";
    p.textColour = 0xFFFF0000u;
    // Px lists blue, green, red, alpha, so this is the dark red 0xFF400000 expected below. Having
    // some red in the background gives the dimmed text something to mix with.
    p.background = Solid(300, 200, Px{0x00, 0x00, 0x40, 0xFF});
    auto owned = std::make_unique<QJStaticText>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    EXPECT_EQ(owned->GetRect().Height(), 10); // the font's cell height
    owned->Enable(false);
    QJStaticText* label = Place(std::move(owned));
    Render(label);
    // Centred: (60 - 18) / 2 = 21; middle: (10 - 8) / 2 = 1.
    const std::uint32_t back = 0xFF400000u;
    EXPECT_EQ(Pixel(10 + 20, 21), back);
    const std::uint32_t red = Pixel(10 + 21, 21);
    EXPECT_GT((red >> 16) & 0xFF, 0xF0u) << std::hex << red;
    // Green and blue must be 0 although the font's strip is white, so the glyphs take the text
    // colour rather than their own.
    EXPECT_EQ(red & 0xFFFFu, 0u) << std::hex << red;
    EXPECT_EQ(Pixel(10 + 39, 21), back);
    // Disabled, the text goes down at the disabled opacity over the background.
    label->SetDisabledOpacity(0.5f);
    label->Disable(true);
    Render(label);
    // Half of 0xFF over 0x40 is about 0x9F, within the limits below. If the background were not
    // put down again first, the text would blend over its own old red and stay near 0xFF.
    const std::uint32_t dim = Pixel(10 + 21, 21);
    EXPECT_GT((dim >> 16) & 0xFF, 0x80u) << std::hex << dim;
    EXPECT_LT((dim >> 16) & 0xFF, 0xC0u) << std::hex << dim;

    // A new text is always drawn again; a null one changes nothing; the
    // colour changes silently.
    label->Enable(false);
    // The flag is cleared before each SetData call so that IsDirty tells of that call alone. The
    // label turns dirty here although the second argument is false.
    label->SetDirty(false);
    label->SetData(const_cast<char*>("abcdef"), false);
    EXPECT_TRUE(label->IsDirty());
    EXPECT_EQ(label->GetText(), "abcdef");
    label->SetDirty(false);
    label->SetData(nullptr, true);
    EXPECT_FALSE(label->IsDirty());
    label->SetTextColour(0xFF0000FFu);
    EXPECT_EQ(label->GetTextColour(), 0xFF0000FFu);
    EXPECT_FALSE(label->IsDirty());
}

TEST_F(PageControlsTest, LabelPressAnswersThePage) {
    QJStaticTextParam p;
    p.x = 10;
    p.y = 20;
    p.width = 60;
    p.height = 12;
    p.font = &font_.font;
    auto owned = std::make_unique<QJStaticText>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    owned->Enable(false);
    QJStaticText* label = Place(std::move(owned));
    // The handler is called directly, without mouse input, because its return value is what
    // counts: it passes on the listener's answer, and is false when there is no listener.
    EXPECT_FALSE(label->OnLButtonDown(nullptr, 1, 1, 0)) << "the page declines";
    listener_.consumeClicks = true;
    EXPECT_TRUE(label->OnLButtonDown(nullptr, 1, 1, 0));
    label->SetListener(nullptr);
    EXPECT_FALSE(label->OnLButtonDown(nullptr, 1, 1, 0)) << "no page";
    QJStaticText refused;
    EXPECT_FALSE(refused.Setup(nullptr, 1, 0));
}

// ---- image ---------------------------------------------------------------------------------

TEST_F(PageControlsTest, StaticImageShowsItsPartVeiledWhileDisabledAndStaysWhenHidden) {
    // Left half blue, right half red; the image shows the right half.
    CHfcBmp* image = Solid(40, 10, Px{0xFF, 0, 0, 0xFF});
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x)
            SetPixel(*image, x, y, Px{0, 0, 0xFF, 0xFF});
    QJStaticBmpParam p;
    p.x = 50;
    p.y = 60;
    p.width = 20;
    p.height = 10;
    p.image = image;
    // Image column 20 goes to page column 50. If the source offset were ignored, the blue half
    // would appear there.
    p.srcX = 20;
    auto owned = std::make_unique<QJStaticBmp>();
    ASSERT_TRUE(owned->Setup(&p, 4, 1));
    EXPECT_TRUE(owned->IsEnabled());
    EXPECT_EQ(owned->GetVeilColour(), 0x80FFFFFFu);
    QJStaticBmp* bmp = Place(std::move(owned));
    Render(bmp);
    EXPECT_EQ(Pixel(50, 60), 0xFFFF0000u);
    EXPECT_EQ(Pixel(69, 69), 0xFFFF0000u);
    // The image is 40 wide but the control only 20, so column 70 is the first that must stay
    // empty.
    EXPECT_TRUE(Cut(Pixel(70, 60)));

    bmp->Disable(true);
    Render(bmp);
    const std::uint32_t veiled = Pixel(55, 65);
    EXPECT_EQ(veiled >> 16, 0xFFFFu) << std::hex << veiled; // red stays full
    // White at alpha 0x80 over red leaves red at 0xFF and lifts blue from 0 to about 0x80; the
    // tolerance of 2 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(veiled & 0xFF), 0x80, 2) << std::hex << veiled;

    // Hidden, the image is put down again rather than erased.
    bmp->Enable(false);
    // Emptying the area first means that the red found below must have been drawn after this
    // point.
    page_->GetOffscreen()->ClearRect(50, 60, 20, 10);
    bmp->Hide(false);
    bmp->Update(false, false);
    EXPECT_EQ(Pixel(55, 65), 0xFFFF0000u);

    QJStaticBmp refused;
    EXPECT_FALSE(refused.Setup(nullptr, 1, 0));
}

// ---- group ---------------------------------------------------------------------------------

TEST_F(PageControlsTest, ContainerKeepsEachControlOnceAndOwnsNone) {
    auto a = std::make_unique<QJStaticText>();
    auto b = std::make_unique<QJStaticText>();
    {
        // The group lives in an inner scope so that it is destroyed while both controls still
        // exist.
        auto group = std::make_unique<QJControlContainer>();
        EXPECT_TRUE(group->visible); // shown from its creation, with no id
        EXPECT_EQ(group->id, -1);
        EXPECT_FALSE(group->selected);
        EXPECT_FALSE(group->framed);
        group->AddControl(a.get());
        group->AddControl(b.get());
        // Adding the first control again neither repeats it nor moves it: the list stays in the
        // order of first adding.
        group->AddControl(a.get());
        EXPECT_EQ(group->controls, (std::vector<CHfcControl*>{a.get(), b.get()}));
    }
    // The controls outlive their group.
    a->SetTextColour(0xFF123456u);
    EXPECT_EQ(a->GetTextColour(), 0xFF123456u);
}

} // namespace
