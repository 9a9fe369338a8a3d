// The editor knob and the page knob in a framework window on the memory
// display: stepped and accelerated drags on the injected clock, typing a
// value in place, arrow keys, and what the page knob draws.
#include "KnobTestSupport.h"

#include <cmath>

#include "controls/CZOVCtrlKnob.h"
#include "controls/QJKnob.h"

using namespace knobtest;

namespace {

constexpr int kLeft = 40, kTop = 40;
constexpr std::uint32_t kMeterColour = 0xFF20C040u;

class KnobTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        strip_ = MakeGlyphStrip(6, 8);
    }
    // A knob as the factory makes it: a 36 x 32 meter around (18, 18) from
    // 228.5 degrees down to -47 degrees, three characters of text at (10, 15).
    QJKnobParam Param(int minimum, int maximum, int origin) {
        QJKnobParam p;
        p.x = kLeft;
        p.y = kTop;
        p.width = 36;
        p.height = 32;
        p.minimum = minimum;
        p.maximum = maximum;
        p.meterOrigin = origin;
        p.meterCentreX = p.meterCentreY = p.meterRadius = 18.0f;
        p.meterStart = 3.9880764f;
        p.meterEnd = -0.8203046f;
        p.markerHalfWidth = 0.05f;
        p.knobImage = Solid(36, 32, Px{0x40, 0xC0, 0x20, 0xFF});
        p.glyphStrip = strip_.get();
        p.textX = 10;
        p.textY = 15;
        p.textChars = 3;
        p.dragSpeed = 1.0f;
        p.fineDragSpeed = 0.1f;
        p.keyStep = 1;
        p.textColour = 0xFF000000u;
        return p;
    }
    QJKnob* AddKnob(const QJKnobParam& p, int value) {
        auto knob = std::make_unique<QJKnob>();
        EXPECT_TRUE(knob->Setup(&p, 7, 3));
        knob->SetFocusColor(0);
        knob->SetValue(value, false);
        return Place(std::move(knob));
    }
    // Client point of a knob point.
    static int X(int x) { return kLeft + x; }
    static int Y(int y) { return kTop + y; }

    std::unique_ptr<CHfcBmp> strip_;
};

// ---- setup ---------------------------------------------------------------------------------

TEST_F(KnobTest, SetupTakesTheRecordAndRefusesNone) {
    QJKnob refused;
    EXPECT_FALSE(refused.Setup(nullptr, 1, 0));
    EXPECT_FALSE(refused.IsCreated());

    QJKnobParam p = Param(-64, 63, 0);
    QJKnob knob;
    ASSERT_TRUE(knob.Setup(&p, 9, 4));
    EXPECT_TRUE(knob.IsCreated());
    EXPECT_TRUE(knob.IsEnabled());
    EXPECT_TRUE(knob.IsAcceleratedDrag());
    EXPECT_TRUE(knob.IsValueEditAllowed());
    EXPECT_EQ(knob.GetRect().left, kLeft);
    EXPECT_EQ(knob.GetRect().Width(), 36);
    EXPECT_EQ(knob.GetId(), 9);
    EXPECT_EQ(knob.GetTag(), 4);
    EXPECT_EQ(knob.GetMin(), -64);
    EXPECT_EQ(knob.GetMax(), 63);
    // Cells from the strip; an empty text of three characters.
    EXPECT_EQ(knob.GetCharWidth(), 6);
    EXPECT_EQ(knob.GetCharHeight(), 8);
    ASSERT_NE(knob.GetValueText(), nullptr);
    EXPECT_STREQ(knob.GetValueText(), "");
    // The origin's angle: 0 lies 64 of 127 steps down the meter.
    EXPECT_FLOAT_EQ(knob.GetOriginAngle(),
                    64.0f * (-0.8203046f - 3.9880764f) / 127.0f + 3.9880764f);
    EXPECT_EQ(knob.GetEngine().GetSelectionColor(), QJKnob::kSelectionColour);
    EXPECT_EQ(knob.GetEngine().GetCaretColor(), QJKnob::kTypedTextColour);

    // An empty range divides by nothing: the origin sits at the start.
    QJKnobParam empty = Param(5, 5, 0);
    QJKnob flat;
    ASSERT_TRUE(flat.Setup(&empty, 1, 0));
    EXPECT_FLOAT_EQ(flat.GetOriginAngle(), 3.9880764f);

    // The text keeps at most its characters.
    knob.SetData(const_cast<char*>("12345"), false);
    EXPECT_STREQ(knob.GetValueText(), "123");
    knob.SetValueTextLayout(4, 20, 5);
    EXPECT_STREQ(knob.GetValueText(), "");
    knob.SetData(const_cast<char*>("12345"), false);
    EXPECT_STREQ(knob.GetValueText(), "12345");
}

// ---- drags ---------------------------------------------------------------------------------

// Stepped mode at 10 pixels per step starts in the middle of the value's step
// (accumulator 55 at 5): without Shift a pixel is a step, with Shift ten are.
TEST_F(KnobTest, SteppedDragMovesOneStepPerPixelOrPerTenWithShift) {
    struct Case {
        const char* what;
        int minimum, maximum, value;
        bool shift;
        std::vector<int> moves; // y offsets from the press, in order
        std::vector<int> reported;
    };
    const Case cases[] = {
        {"3 px up", 0, 127, 5, false, {-3}, {8}},
        {"3 px up with Shift", 0, 127, 5, true, {-3}, {}},
        {"5 px up with Shift", 0, 127, 5, true, {-3, -5}, {6}},
        {"down past the minimum", 0, 127, 5, false, {4, 9}, {1, 0}},
        {"up past the maximum", 0, 127, 125, false, {-1, -9}, {126, 127}},
        // Below zero the value sits in the middle of its step too: a sideways
        // move changes nothing, 3 px down give 3 steps.
        {"sideways below zero", -64, 63, -3, false, {0}, {}},
        {"3 px down below zero", -64, 63, -3, false, {3}, {-6}},
        {"3 px up below zero", -64, 63, -3, false, {-3}, {0}},
        {"Shift below zero", -64, 63, -3, true, {-4, -5, 6}, {-2, -4}},
    };
    for (const Case& c : cases) {
        QJKnob* knob = AddKnob(Param(c.minimum, c.maximum, 0), c.value);
        knob->SetAcceleratedDrag(false);
        listener_.values.clear();
        if (c.shift)
            Win32Test::KeyDown(VK_SHIFT);
        Down(X(18), Y(10));
        EXPECT_EQ(CaptureHolder(), static_cast<CHfcMouseListener*>(knob)) << c.what;
        EXPECT_EQ(knob->GetDragMode(), CZOVCtrlKnob::kDragFromImage) << c.what;
        for (int dy : c.moves)
            MoveTo(X(19), Y(10 + dy));
        Up(X(19), Y(10 + c.moves.back()));
        if (c.shift)
            Win32Test::KeyUp(VK_SHIFT);
        EXPECT_EQ(listener_.values, c.reported) << c.what;
        // The knob never sets its own value.
        EXPECT_EQ(knob->GetValue(), c.value) << c.what;
        EXPECT_EQ(knob->GetDragMode(), CZOVCtrlKnob::kNoDrag) << c.what;
        knob->Hide(false);
    }
    EXPECT_EQ(listener_.captureReleases, static_cast<int>(std::size(cases)));
}

// Accelerated mode adds dy x speed per move; a move more than 100 ms after the
// previous one is slowed by 50 / elapsed.
TEST_F(KnobTest, AcceleratedDragFollowsTheInjectedClock) {
    QJKnobParam p = Param(0, 127, 0);
    p.dragSpeed = 1.0f;
    AddKnob(p, 50);
    Down(X(18), Y(20));
    MoveTo(X(18), Y(16), 40);  // +4
    MoveTo(X(18), Y(12), 40);  // +4
    MoveTo(X(18), Y(-8), 500); // 20 x 0.1 = +2
    MoveTo(X(18), Y(-8), 40);  // no vertical move, nothing
    Up(X(18), Y(-8));
    EXPECT_EQ(listener_.values, (std::vector<int>{54, 58, 60}));

    // With Shift the fine speed; 1600 ms or more slow down by 50 / 1600.
    listener_.values.clear();
    Win32Test::KeyDown(VK_SHIFT);
    Down(X(18), Y(20));
    MoveTo(X(18), Y(0), 40); // 20 x 0.1 = +2
    Win32Test::KeyUp(VK_SHIFT);
    MoveTo(X(18), Y(-64), 5000); // 64 x 50 / 1600 = +2
    Up(X(18), Y(-64));
    EXPECT_EQ(listener_.values, (std::vector<int>{52, 54}));
}

TEST_F(KnobTest, PressesOutsideTheImageAndTextPassThrough) {
    QJKnobParam p = Param(0, 127, 0);
    p.knobImage = Solid(20, 10, Px{0, 0, 0, 255}); // image area 0..19 x 0..9
    QJKnob* knob = AddKnob(p, 5);
    Down(X(30), Y(30)); // neither the image nor the text area
    EXPECT_EQ(CaptureHolder(), nullptr);
    Up(X(30), Y(30));
    EXPECT_EQ(listener_.clicks, 0);
    // The text area starts a drag of its own kind.
    Down(X(12), Y(16));
    EXPECT_EQ(knob->GetDragMode(), CZOVCtrlKnob::kDragFromElsewhere);
    Up(X(12), Y(16));
    // A page that takes the press leaves the knob alone.
    listener_.consumeClicks = true;
    Down(X(5), Y(5));
    EXPECT_EQ(CaptureHolder(), nullptr);
    EXPECT_EQ(knob->GetDragMode(), CZOVCtrlKnob::kNoDrag);
    Up(X(5), Y(5));
    // A right press goes to the page.
    Win32Test::Click(hwnd_, X(5), Y(5), Win32Test::Button::Right);
    hfctest::Pump();
    EXPECT_EQ(listener_.rightPresses, 1);
}

// ---- typing --------------------------------------------------------------------------------

TEST_F(KnobTest, TypingCommitsOnEnterAndNothingOnEscape) {
    QJKnob* knob = AddKnob(Param(-64, 63, 0), 17);
    knob->SetData(const_cast<char*>("17"), false);

    DoubleClick(X(18), Y(10));
    ASSERT_TRUE(knob->IsEditing());
    EXPECT_TRUE(knob->HasKeyFocus());
    EXPECT_EQ(knob->GetKeyFocusPart(), 1);
    EXPECT_STREQ(knob->GetEngine().GetText(), "17");
    EXPECT_EQ(knob->GetEngine().GetSelectionEnd(), 2); // all of it
    Type("12");
    Key(VK_RETURN);
    EXPECT_EQ(listener_.commits, (std::vector<std::string>{"12"}));
    EXPECT_FALSE(knob->IsEditing());
    EXPECT_FALSE(knob->HasKeyFocus());
    EXPECT_STREQ(knob->GetValueText(), "17"); // until the page sets it
    EXPECT_TRUE(listener_.values.empty());

    // Escape ends typing without a report; the page's text shows again.
    DoubleClick(X(18), Y(10));
    ASSERT_TRUE(knob->IsEditing());
    Type("99");
    Key(VK_ESCAPE);
    EXPECT_FALSE(knob->IsEditing());
    EXPECT_EQ(listener_.commits.size(), 1u);
    EXPECT_STREQ(knob->GetValueText(), "17");

    // Codes 2 and 4 in front stand for the signs.
    struct Case {
        const char* typed;
        const char* reported;
    };
    const Case signs[] = {{"\x04"
                           "5",
                           "-5"},
                          {"\x02"
                           "7",
                           "+7"},
                          {"5\x04", "5\x04"}};
    for (const Case& c : signs) {
        listener_.commits.clear();
        DoubleClick(X(18), Y(10));
        ASSERT_TRUE(knob->IsEditing());
        knob->SetData(const_cast<char*>(c.typed), false); // the page feeds the engine
        EXPECT_STREQ(knob->GetEngine().GetText(), c.typed);
        Key(VK_RETURN);
        EXPECT_EQ(listener_.commits, (std::vector<std::string>{c.reported})) << c.reported;
    }
}

TEST_F(KnobTest, LosingTheFocusOrPressingElsewhereDropsTheTypedText) {
    QJKnob* knob = AddKnob(Param(0, 127, 0), 17);
    QJKnob* other = AddKnob(Param(0, 127, 0), 0);
    other->Move(150, 40, false);
    other->SetTakesKeyFocusOnClick(true);
    knob->SetData(const_cast<char*>("17"), false);

    DoubleClick(X(18), Y(10));
    ASSERT_TRUE(knob->IsEditing());
    Type("3");
    Click(160, 50); // the other knob takes the key focus
    EXPECT_FALSE(knob->IsEditing());
    EXPECT_TRUE(other->HasKeyFocus());

    // While typing, a press in the text area moves the caret; one on the
    // knob image ends typing and drags.
    DoubleClick(X(18), Y(10));
    ASSERT_TRUE(knob->IsEditing());
    Down(X(10), Y(16)); // the text's first cell
    EXPECT_TRUE(knob->IsEditing());
    EXPECT_EQ(knob->GetEngine().GetCaret(), 0);
    Up(X(10), Y(16));
    Down(X(18), Y(5));
    EXPECT_FALSE(knob->IsEditing());
    EXPECT_EQ(CaptureHolder(), static_cast<CHfcMouseListener*>(knob));
    Up(X(18), Y(5));
    EXPECT_TRUE(listener_.commits.empty());

    // Typing only where the text is, when the knob asks for it.
    knob->SetEditOnTextOnly(true);
    DoubleClick(X(18), Y(5));
    EXPECT_FALSE(knob->IsEditing());
    DoubleClick(X(12), Y(16));
    EXPECT_TRUE(knob->IsEditing());
    Key(VK_ESCAPE);
    // Without value editing a double click is a press.
    knob->SetValueEditAllowed(false);
    DoubleClick(X(12), Y(16));
    EXPECT_FALSE(knob->IsEditing());
}

TEST_F(KnobTest, SteppedDoubleClickTypesWithTheCaretAtTheEnd) {
    QJKnob* knob = AddKnob(Param(0, 127, 0), 17);
    knob->SetAcceleratedDrag(false);
    knob->SetData(const_cast<char*>("17"), false);
    DoubleClick(X(18), Y(10));
    ASSERT_TRUE(knob->IsEditing());
    EXPECT_FALSE(knob->GetEngine().HasSelection());
    EXPECT_EQ(knob->GetEngine().GetCaret(), 2);
    Type("5");
    Key(VK_RETURN);
    EXPECT_EQ(listener_.commits, (std::vector<std::string>{"175"}));
}

// ---- keys ----------------------------------------------------------------------------------

TEST_F(KnobTest, ArrowKeysReportTheNextValueWithinTheRange) {
    struct Case {
        const char* what;
        bool accelerated;
        int keyStep, value;
        UINT key;
        std::vector<int> reported;
    };
    const Case cases[] = {
        {"up at the maximum", true, 1, 127, VK_UP, {}},
        {"right at the maximum", true, 1, 127, VK_RIGHT, {}},
        {"down at the minimum", true, 1, 0, VK_DOWN, {}},
        {"down", true, 1, 64, VK_DOWN, {63}},
        {"left by the key step", true, 10, 64, VK_LEFT, {54}},
        {"up by the key step, clamped", true, 10, 120, VK_UP, {127}},
        {"stepped mode steps by one", false, 10, 64, VK_UP, {65}},
        {"a letter changes nothing", true, 1, 64, 'A', {}},
    };
    for (const Case& c : cases) {
        QJKnobParam p = Param(0, 127, 0);
        p.keyStep = c.keyStep;
        QJKnob* knob = AddKnob(p, c.value);
        knob->SetAcceleratedDrag(c.accelerated);
        knob->SetTakesKeyFocusOnClick(true);
        Click(X(18), Y(10));
        ASSERT_TRUE(knob->HasKeyFocus()) << c.what;
        listener_.values.clear();
        Key(c.key);
        EXPECT_EQ(listener_.values, c.reported) << c.what;
        knob->Hide(false);
    }
}

// ---- drawing -------------------------------------------------------------------------------

// Probes on the meter at about 225, 135, 97 and 45 degrees.
struct Probe {
    int x, y;
};
constexpr Probe kLowerLeft{6, 30}, kUpperLeft{8, 8}, kTopProbe{16, 2}, kUpperRight{28, 8};

TEST_F(KnobTest, PageKnobLightsTheArcFromTheOriginToTheValue) {
    struct Case {
        const char* what;
        int minimum, maximum, origin, value;
        bool lit[4]; // lower left, upper left, top, upper right
    };
    const Case cases[] = {
        {"0..127 at 0: only the marker", 0, 127, 0, 0, {true, false, false, false}},
        {"0..127 at 64", 0, 127, 0, 64, {true, true, true, false}},
        {"0..127 at 127: everything", 0, 127, 0, 127, {true, true, true, true}},
        {"-64..63 at -10", -64, 63, 0, -10, {false, false, true, false}},
        {"-64..63 at 40", -64, 63, 0, 40, {false, false, false, true}},
        {"-64..63 at -64", -64, 63, 0, -64, {true, true, true, false}},
        {"an empty range lights the whole meter", 5, 5, 0, 5, {true, true, true, true}},
    };
    const Probe probes[] = {kLowerLeft, kUpperLeft, kTopProbe, kUpperRight};
    for (const Case& c : cases) {
        QJKnob* knob = AddKnob(Param(c.minimum, c.maximum, c.origin), c.value);
        Render(knob);
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t px = Pixel(X(probes[k].x), Y(probes[k].y));
            if (c.lit[k])
                EXPECT_EQ(px, kMeterColour) << c.what << " probe " << k;
            else
                EXPECT_TRUE(Cut(px)) << c.what << " probe " << k << std::hex << " " << px;
        }
        knob->Hide(false);
    }
}

TEST_F(KnobTest, PageKnobShowsItsMinimumImageBackAndDisabledLook) {
    QJKnobParam p = Param(0, 127, 0);
    p.minimumImageFlag = true;
    p.minimumImage = Solid(36, 32, Px{0xFF, 0, 0, 0xFF});       // blue
    p.backImage = Solid(36, 32, Px{0x10, 0x10, 0x10, 0xFF});    // dark grey
    p.background = Solid(300, 200, Px{0x00, 0xFF, 0xFF, 0xFF}); // yellow
    QJKnob* knob = AddKnob(p, 0);
    Render(knob);
    // At the minimum the whole picture is the minimum image, no arc cut.
    EXPECT_EQ(Pixel(X(kUpperRight.x), Y(kUpperRight.y)), 0xFF0000FFu);
    // Above it the meter is cut and the back image shows through.
    knob->SetValue(10, true);
    Render(knob);
    EXPECT_EQ(Pixel(X(kUpperRight.x), Y(kUpperRight.y)), 0xFF101010u);
    EXPECT_EQ(Pixel(X(kLowerLeft.x), Y(kLowerLeft.y)), kMeterColour);
    // Disabled, the meter goes down at the disabled opacity over the back.
    knob->SetDisabledOpacity(0.5f);
    knob->Disable(true);
    Render(knob);
    const std::uint32_t dim = Pixel(X(kLowerLeft.x), Y(kLowerLeft.y));
    EXPECT_EQ(Alpha(dim), 0xFF);
    EXPECT_NE(dim, kMeterColour);
    EXPECT_GT((dim >> 8) & 0xFF, 0x10u); // green shows half
    EXPECT_LT((dim >> 8) & 0xFF, 0xC0u);
}

TEST_F(KnobTest, PageKnobCentresItsValueText) {
    // The meter above, the text row below it.
    QJKnobParam p = Param(0, 127, 0);
    p.knobImage = Solid(36, 20, Px{0x40, 0xC0, 0x20, 0xFF});
    p.textY = 23; // drawn one row higher, at 22
    QJKnob* knob = AddKnob(p, 64);
    knob->SetData(const_cast<char*>("64"), true);
    Render(knob);
    // Glyph cells of 6: x = (36 - 2 x 6) / 2 + 1 = 13.
    EXPECT_TRUE(Cut(Pixel(X(12), Y(22))));
    EXPECT_EQ(Pixel(X(13), Y(22)), Glyph('6'));
    EXPECT_EQ(Pixel(X(19), Y(22)), Glyph('4'));
    EXPECT_TRUE(Cut(Pixel(X(25), Y(22))));

    // The proportional font: the same place, in the text colour, grey while
    // disabled.
    TestFont font;
    knob->SetValueTextFont(true, &font.font, strip_.get());
    p.textColour = 0xFF00FF00u;
    QJKnobParam q = p;
    q.proportionalText = true;
    q.textFont = &font.font;
    q.textColour = 0xFF00FF00u;
    QJKnob* fonted = AddKnob(q, 64);
    knob->Hide(false);
    fonted->SetData(const_cast<char*>("64"), true);
    Render(fonted);
    EXPECT_TRUE(Cut(Pixel(X(12), Y(22))));
    const std::uint32_t lit = Pixel(X(13), Y(22));
    EXPECT_EQ(lit & 0xFFFF00FFu, 0xFF000000u) << std::hex << lit;
    EXPECT_GT((lit >> 8) & 0xFF, 0xF0u);
    EXPECT_TRUE(Cut(Pixel(X(25), Y(22))));
    fonted->Disable(true);
    Render(fonted);
    const std::uint32_t grey = Pixel(X(13), Y(22));
    EXPECT_NEAR(static_cast<int>(grey & 0xFF), 0x7F, 1) << std::hex << grey;
    EXPECT_NEAR(static_cast<int>((grey >> 8) & 0xFF), 0x7F, 1) << std::hex << grey;
    EXPECT_NEAR(static_cast<int>((grey >> 16) & 0xFF), 0x7F, 1) << std::hex << grey;
}

// The editor knob's own look, for a knob of its own class.
class BareKnob : public CZOVCtrlKnob {
public:
    BareKnob(CHfcBmp* image, int minimum, int maximum) {
        Create(kLeft, kTop, 36, 32, 1);
        m_enabled = true;
        m_min = minimum;
        m_max = maximum;
        m_knobImage = image;
        m_knobImageWidth = 36;
        m_knobImageHeight = 32;
        m_meterCentreX = m_meterCentreY = m_meterRadius = 18.0f;
        m_meterStart = 3.9880764f;
        m_meterEnd = -0.8203046f;
        m_markerHalfWidth = 0.05f;
        m_focusColor = 0;
    }
};

TEST_F(KnobTest, EditorKnobMasksOutsideItsArcAndMarksTheReference) {
    CHfcBmp* image = Solid(36, 32, Px{0x40, 0xC0, 0x20, 0xFF});
    BareKnob* knob = Place(std::make_unique<BareKnob>(image, 0, 127));
    knob->SetValue(64, false);
    knob->SetReferenceValue(64);
    Render(knob);
    EXPECT_EQ(Pixel(X(kLowerLeft.x), Y(kLowerLeft.y)), kMeterColour);
    EXPECT_EQ(Pixel(X(kTopProbe.x), Y(kTopProbe.y)), kMeterColour);
    EXPECT_EQ(Pixel(X(kUpperRight.x), Y(kUpperRight.y)), 0xFF000000u); // the mask colour
    // A reference above the value: the arc between them turns reddish.
    knob->SetReferenceValue(120);
    Render(knob);
    const std::uint32_t ref = Pixel(X(kUpperRight.x), Y(kUpperRight.y));
    EXPECT_GT((ref >> 16) & 0xFF, 0x70u) << std::hex << ref;
    EXPECT_EQ(Pixel(X(kLowerLeft.x), Y(kLowerLeft.y)), kMeterColour);
    // Disabled, everything is dimmed.
    knob->Disable(true);
    Render(knob);
    EXPECT_NE(Pixel(X(kLowerLeft.x), Y(kLowerLeft.y)), kMeterColour);
}

TEST_F(KnobTest, DestroyEndsTypingAndLeavesThePage) {
    QJKnob* knob = AddKnob(Param(0, 127, 0), 3);
    DoubleClick(X(18), Y(10));
    ASSERT_TRUE(knob->IsEditing());
    const int children = page_->GetChildCount();
    knob->Destroy();
    EXPECT_FALSE(knob->IsEditing());
    EXPECT_FALSE(knob->IsCreated());
    EXPECT_FALSE(knob->HasKeyFocus());
    EXPECT_EQ(knob->GetValueText(), nullptr);
    EXPECT_EQ(page_->GetChildCount(), children - 1);
    EXPECT_TRUE(listener_.commits.empty());
}

} // namespace
