// The switches in a framework window on the memory display: frame choice,
// the pressed look, what a press, a release and Space report, the text
// switch's label placement, and the slide switches' position-to-value mapping.
#include "FrameworkFixture.h"

#include <sstream>
#include <string>

#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/HfcFont.h"

using namespace hfctest;

namespace {

// A vertical strip of `frames` frames of w x h; every pixel of frame n is
// opaque 0xFF2010nn.
std::unique_ptr<CHfcBmp> MakeStrip(int w, int h, int frames) {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(w, h * frames);
    auto* base = static_cast<std::uint8_t*>(bmp->LockBits());
    for (int y = 0; y < h * frames; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are addressed by the bitmap's stride, which need not equal w * 4.
            std::uint8_t* p = base + y * bmp->GetStride() + x * 4;
            // Blue carries the frame number: with frames 6 high, row 13 gives 13 / 6 = 2. The
            // bytes lie in the order B, G, R, A, so a pixel of that row reads as 0xFF201002.
            p[0] = static_cast<std::uint8_t>(y / h);
            p[1] = 0x10;
            p[2] = 0x20;
            p[3] = 255;
        }
    }
    bmp->UnlockBits();
    return bmp;
}

// The colour MakeStrip gives frame n, so a pixel read back tells which frame was drawn. n has to
// stay below 256, or it would run into the green byte.
constexpr std::uint32_t Frame(int n) {
    return 0xFF201000u | static_cast<std::uint32_t>(n);
}

// What a page hears, in order, as short words.
class Page : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl* c, int value) override {
        std::ostringstream s;
        // Bit 31 marks a press, which makes the number negative. Masking it off leaves the value:
        // 0x80000001 is logged as "pressed 1".
        if (value < 0)
            s << "pressed " << (value & 0x7FFFFFFF);
        else
            s << "value " << value;
        log.push_back(s.str());
        // With echo on, the page writes the requested value back into the control during the
        // notification. Press reports are left out, since writing back a negative number would set
        // the minimum.
        if (echo && value >= 0)
            c->SetValue(value);
    }
    void OnControlBeginEdit(CHfcControl*) override { log.push_back("begin"); }
    void OnControlEndEdit(CHfcControl*) override { log.push_back("end"); }
    bool OnControlClicked(CHfcControl*, int, int, int) override {
        log.push_back("clicked");
        return consumeClicks;
    }
    bool OnControlRButtonDown(CHfcControl*, int, int, int) override {
        log.push_back("right");
        return false;
    }
    bool OnControlMouseMove(CHfcControl*, int, int, int) override {
        // Moves are logged on request only, so that they do not turn up between the words a test
        // compares.
        if (logMoves)
            log.push_back("move");
        return false;
    }
    // Hands over the log and leaves it empty, so each check sees just what was reported since the
    // last Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
    bool consumeClicks = false;
    bool logMoves = false;
    bool echo = false;
};

using Words = std::vector<std::string>;

class SwitchTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A skip in the base SetUp does not stop this function by itself; without the return a
        // layer would be built on a fixture that is not ready.
        if (IsSkipped())
            return;
        layer_ = AddLayer("layer", 0, 0, 300, 200);
    }
    void TearDown() override {
        // The controls go before the base fixture is torn down. Left to the destructor, they would
        // outlive that teardown.
        mine_.clear();
        FrameworkTest::TearDown();
    }
    // Puts a set-up control into the layer, shown, reporting to the page.
    template <class C> C* Place(std::unique_ptr<C> control) {
        // The control must have been set up by the caller. The fixture keeps ownership in mine_,
        // while the layer gets a plain pointer; the returned pointer holds until TearDown clears
        // mine_.
        control->SetListener(&page_);
        layer_->AddControl(control.get(), false);
        control->Show(false);
        C* raw = control.get();
        mine_.push_back(std::move(control));
        return raw;
    }
    // Reads the layer's offscreen picture, not the window. The layer sits at (0, 0), so the same
    // coordinates serve for clicks and pixels.
    std::uint32_t Pixel(int x, int y) { return PixelOf(layer_->GetOffscreen(), x, y); }
    void Click(int x, int y) {
        Later();
        Win32Test::Click(hwnd_, x, y);
        Pump();
    }

    RecLayer* layer_ = nullptr;
    Page page_;
    std::vector<std::unique_ptr<CHfcControl>> mine_;
};

// ---- the switch -----------------------------------------------------------------------

TEST_F(SwitchTest, FrameChoiceByStatesLayoutPressAndEnable) {
    // The expected frame is the value with one frame per state, otherwise value * 2 plus 1 while
    // pressed: value 1 pressed gives 3. The disabled frame follows the frames of the states: index
    // 3 for three states with one frame each, index 6 with two each. In that last layout the strip
    // counts (3 + 1) * 2 = 8 frames.
    struct Case {
        const char* what;
        int states;
        bool onePerState, disabledFrame;
        int value;
        bool pressed, enabled;
        // The number of frames in the strip, which GetFrameCount must also answer, and the index
        // of the one that must be shown.
        int frames, frame;
        bool faded; // drawn at the disabled opacity
    } cases[] = {
        {"one frame per value", 3, true, false, 2, false, true, 3, 2, false},
        {"one frame per value ignores the press", 2, true, false, 1, true, true, 2, 1, false},
        {"two frames: released", 2, false, false, 1, false, true, 4, 2, false},
        {"two frames: pressed", 2, false, false, 1, true, true, 4, 3, false},
        {"two frames: value 0 pressed", 2, false, false, 0, true, true, 4, 1, false},
        {"disabled frame after two frames per value", 3, false, true, 1, false, false, 8, 6, false},
        {"disabled frame after one frame per value", 3, true, true, 2, false, false, 4, 3, false},
        {"no disabled frame: the value's frame faded", 2, false, false, 1, false, false, 4, 2,
         true},
    };
    for (const Case& c : cases) {
        auto strip = MakeStrip(5, 6, c.frames);
        HfcCtrlSwitchParam p;
        p.x = 10;
        p.y = 10;
        p.strip = strip.get();
        p.states = c.states;
        p.oneFramePerState = c.onePerState;
        p.disabledFrame = c.disabledFrame;
        auto owned = std::make_unique<CHfcCtrlSwitch>();
        ASSERT_TRUE(owned->Setup(&p, 1, 0)) << c.what;
        CHfcCtrlSwitch* sw = Place(std::move(owned));
        EXPECT_EQ(sw->GetFrameCount(), c.frames) << c.what;
        // No size is given in the parameters, so the switch takes that of one frame: the strip's
        // width, and its height divided by the frame count, such as 48 / 8 = 6.
        EXPECT_EQ(sw->GetRect().Width(), 5) << c.what;
        EXPECT_EQ(sw->GetRect().Height(), 6) << c.what;
        EXPECT_EQ(sw->GetMax(), c.states - 1) << c.what;
        sw->SetDisabledOpacity(0.25f);
        sw->SetValue(c.value);
        if (c.pressed) { // a press keeps the value; SetValue with bit 31 would not
            ASSERT_TRUE(sw->OnLButtonDown(HfcGetMouse(), 1, 1, 0)) << c.what;
        }
        if (!c.enabled)
            sw->Disable(false);
        sw->Update(true, false);
        // The press took the mouse capture. It is given back after the drawing, so that the
        // pressed look is still in force when Update runs and the next case starts without a
        // holder.
        if (c.pressed)
            HfcGetMouse()->ReleaseCapture();
        const std::uint32_t px = Pixel(12, 12);
        if (c.faded) {
            // 255 * 0.25 is about 64; the tolerance of 2 allows for rounding. Fading changes the
            // colour too, so the frame is checked through CurrentFrame instead of the pixel.
            EXPECT_NEAR(static_cast<int>(px >> 24), 64, 2) << c.what;
            EXPECT_EQ(sw->CurrentFrame(), c.frame) << c.what;
        } else {
            EXPECT_EQ(px, Frame(c.frame)) << c.what;
        }
        // The control object stays in mine_ until TearDown, but its strip ends with this round of
        // the loop, so the control is shut down first.
        sw->Destroy();
        // Leaves the layer blank, so that no picture of this case can pass for the next one's.
        layer_->GetOffscreen()->ClearRect(0, 0, 300, 200);
    }
}

TEST_F(SwitchTest, SetValueTakesThePressedBitThenClamps) {
    auto strip = MakeStrip(5, 6, 4);
    HfcCtrlSwitchParam p;
    p.strip = strip.get();
    p.states = 2;
    p.oneFramePerState = false;
    auto owned = std::make_unique<CHfcCtrlSwitch>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    CHfcCtrlSwitch* sw = Place(std::move(owned));
    struct Case {
        int value;
        bool pressed;
        int stored;
    } cases[] = {
        {static_cast<int>(0x80000001u), true, 0}, // negative: the minimum, not 1
        {1, false, 1},
        {5, false, 1},
        {-5, true, 0},
        {0, false, 0},
    };
    for (const Case& c : cases) {
        // The sign decides the press first, then the whole number, bit 31 included, is clamped to
        // 0..1. So -5 presses and stores 0, and 5 stores 1 unpressed.
        sw->SetValue(c.value);
        EXPECT_EQ(sw->IsPressed(), c.pressed) << c.value;
        EXPECT_EQ(sw->GetValue(), c.stored) << c.value;
    }
    // Without redraw nothing is marked, even when the look changes.
    sw->Update(true, false);
    // The value stays 0 here, but the press moves the look from frame 0 to frame 1, so there would
    // be something to redraw.
    sw->SetValue(static_cast<int>(0x80000001u), false);
    EXPECT_TRUE(sw->IsPressed());
    EXPECT_FALSE(sw->IsDirty());
    sw->SetValue(1, true);
    EXPECT_TRUE(sw->IsDirty());
}

TEST_F(SwitchTest, SetupRefusesWithoutStripOrStates) {
    auto strip = MakeStrip(5, 6, 2);
    HfcCtrlSwitchParam p;
    p.strip = strip.get();
    p.states = 2;
    CHfcCtrlSwitch sw;
    EXPECT_FALSE(sw.Setup(nullptr, 1, 0));
    p.states = 0;
    EXPECT_FALSE(sw.Setup(&p, 1, 0));
    p.states = 2;
    p.strip = nullptr;
    EXPECT_FALSE(sw.Setup(&p, 1, 0));
    EXPECT_FALSE(sw.IsCreated());
    p.strip = strip.get();
    // A size in the parameters wins over the strip's: the strip is 5 wide, the switch becomes 30.
    p.width = 30;
    p.height = 12;
    p.x = 4;
    ASSERT_TRUE(sw.Setup(&p, 8, 9));
    EXPECT_EQ(sw.GetRect().left, 4);
    EXPECT_EQ(sw.GetRect().Width(), 30);
    EXPECT_EQ(sw.GetRect().Height(), 12);
    // The tag is the third argument of Setup.
    EXPECT_EQ(sw.GetTag(), 9);
    EXPECT_TRUE(sw.IsEnabled());
    EXPECT_TRUE(sw.IsSetUp());
    // Destroy clears the setup, so it can run again.
    sw.Destroy();
    EXPECT_FALSE(sw.IsSetUp());
    EXPECT_EQ(sw.GetFrameCount(), 0);
    EXPECT_TRUE(sw.Setup(&p, 8, 9));
}

TEST_F(SwitchTest, PressAndReleaseAreReportedWithThePressedLook) {
    auto strip = MakeStrip(20, 10, 4);
    HfcCtrlSwitchParam p;
    p.x = 50;
    p.y = 50;
    p.strip = strip.get();
    p.states = 2;
    p.oneFramePerState = false;
    auto owned = std::make_unique<CHfcCtrlSwitch>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    CHfcCtrlSwitch* sw = Place(std::move(owned));
    // With two frames per value, value 1 shows frame 2 when released and frame 3 when pressed.
    sw->SetValue(1);

    Later();
    Win32Test::MouseDown(hwnd_, 55, 55);
    Pump();
    // The page is asked about the click first. Only when it declines does the edit begin and the
    // press get reported, as the current value with bit 31 set.
    EXPECT_EQ(page_.Take(), (Words{"clicked", "begin", "pressed 1"}));
    EXPECT_TRUE(sw->IsPressed());
    sw->Update(false, false);
    EXPECT_EQ(Pixel(55, 55), Frame(3));
    EXPECT_FALSE(sw->HasKeyFocus()); // it does not take the focus on click
    Win32Test::MouseUp(hwnd_, 55, 55);
    Pump();
    // The release reports the unchanged value 1. The switch does not step to another value by
    // itself; that is left to the page.
    EXPECT_EQ(page_.Take(), (Words{"value 1", "end"}));
    EXPECT_FALSE(sw->IsPressed());
    sw->Update(false, false);
    EXPECT_EQ(Pixel(55, 55), Frame(2));

    // Right button and moves are only passed on.
    page_.logMoves = true;
    Later();
    Win32Test::Click(hwnd_, 55, 55, Win32Test::Button::Right);
    Win32Test::MouseMove(hwnd_, 56, 55);
    Pump();
    EXPECT_EQ(page_.Take(), (Words{"right", "move"}));
    page_.logMoves = false;

    // A page that takes the click itself ends the press.
    page_.consumeClicks = true;
    Click(55, 55);
    // The edit was never begun, so the button-up that Click also sends reports no "value" and no
    // "end".
    EXPECT_EQ(page_.Take(), (Words{"clicked"}));
    EXPECT_FALSE(sw->IsPressed());
    page_.consumeClicks = false;

    // Without a listener a press changes nothing.
    sw->SetListener(nullptr);
    Later();
    Win32Test::MouseDown(hwnd_, 55, 55);
    Pump();
    EXPECT_FALSE(sw->IsPressed());
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    // Sent to pair with the button-down, before the listener is put back, so that nothing of it
    // reaches the page's log.
    Win32Test::MouseUp(hwnd_, 55, 55);
    Pump();
    sw->SetListener(&page_);

    // A switch that takes the focus on click answers Space with a press.
    sw->SetTakesKeyFocusOnClick(true);
    Click(55, 55);
    // Drops the words of the click itself; the next check is about the keys alone.
    page_.Take();
    ASSERT_TRUE(sw->HasKeyFocus());
    Win32Test::TypeText(" x");
    Pump();
    // Space reports one press with the current value and no release after it; the x reports
    // nothing.
    EXPECT_EQ(page_.Take(), (Words{"pressed 1"}));
    EXPECT_FALSE(sw->OnChar(' '));
}

TEST_F(SwitchTest, TextSwitchPlacesItsLabel) {
    // A white font, every glyph 6 wide and 8 high: "ab" is 12 wide.
    CHfcBmp glyphs;
    glyphs.Create(6, 8 * 128);
    auto* base = static_cast<std::uint8_t*>(glyphs.LockBits());
    // Each row is 6 pixels of 4 bytes, hence 24. The strip stacks 128 cells of 8 rows, one per
    // character code.
    for (int y = 0; y < glyphs.Height(); ++y)
        std::memset(base + y * glyphs.GetStride(), 0xFF, 24);
    glyphs.UnlockBits();
    HfcFont font{};
    font.glyphStrip = &glyphs;
    // Advance and glyph width are equal, so the letters touch and "ab" fills a solid 12 x 8 block.
    // That is why testing its corners is enough.
    for (int k = 0; k < 128; ++k)
        font.advanceWidths[k] = font.glyphWidths[k] = 6;
    font.cellHeight = font.textHeight = 8;

    auto strip = MakeStrip(40, 20, 2);
    // The switch is 40 x 20 and the label 12 x 8. Alignment 0 counts the offset from the left or
    // top, 1 centres ((40 - 12) / 2 = 14, (20 - 8) / 2 = 6) and adds it, 2 counts it back from the
    // far edge (40 - 12 - 4 = 24, 20 - 8 - 1 = 11). A centred label at -30 would start at -16 and
    // is raised to 0.
    struct Case {
        int hAlign, hOffset, vAlign, vOffset;
        int x, y; // the label's corner in the switch
    } cases[] = {
        {0, 3, 0, 2, 3, 2},   {1, 0, 1, 0, 14, 6},
        {2, 4, 2, 1, 24, 11}, {1, -30, 0, -5, 0, 0}, // raised to 0
        {7, 0, 9, 0, 0, 0},                          // unknown alignments: the corner
    };
    for (const Case& c : cases) {
        HfcCtrlTextSwitchParam p;
        p.x = 100;
        p.y = 100;
        p.strip = strip.get();
        p.states = 2;
        p.font = &font;
        p.text = "ab";
        p.color = 0xFFFF0000u;
        p.hAlign = c.hAlign;
        p.hOffset = c.hOffset;
        p.vAlign = c.vAlign;
        p.vOffset = c.vOffset;
        auto owned = std::make_unique<CHfcCtrlTextSwitch>();
        ASSERT_TRUE(owned->Setup(&p, 1, 0));
        CHfcCtrlTextSwitch* sw = Place(std::move(owned));
        sw->Update(true, false);
        // The strip's own red is 0x20 and the label's is near 0xFF, so 0x80 separates the two. The
        // 100 is the switch's position in the layer.
        auto red = [&](int x, int y) { return ((Pixel(100 + x, 100 + y) >> 16) & 0xFF) > 0x80; };
        const std::string where = std::to_string(c.hAlign) + "/" + std::to_string(c.vAlign);
        EXPECT_TRUE(red(c.x, c.y)) << where;
        EXPECT_TRUE(red(c.x + 11, c.y + 7)) << where;
        EXPECT_FALSE(red(c.x + 12, c.y)) << where;
        EXPECT_FALSE(red(c.x, c.y + 8)) << where;
        // At 0 the neighbouring pixel lies outside the switch and says nothing about the label.
        if (c.x > 0) {
            EXPECT_FALSE(red(c.x - 1, c.y)) << where;
        }
        if (c.y > 0) {
            EXPECT_FALSE(red(c.x, c.y - 1)) << where;
        }
        // The layer needs no clearing here: the next case draws an opaque frame over the same 40 x
        // 20 pixels.
        sw->Destroy();
    }

    // A new label replaces the old; null changes nothing. Disabled, the
    // label's alpha is scaled by the disabled opacity.
    HfcCtrlTextSwitchParam p;
    p.strip = strip.get();
    p.states = 2;
    p.font = &font;
    p.text = "ab";
    p.color = 0xFFFFFFFFu;
    p.hAlign = 0;
    p.vAlign = 0;
    auto owned = std::make_unique<CHfcCtrlTextSwitch>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    CHfcCtrlTextSwitch* sw = Place(std::move(owned));
    sw->SetData(const_cast<char*>("abc"), true);
    EXPECT_STREQ(sw->GetText(), "abc");
    sw->SetData(nullptr, true);
    EXPECT_STREQ(sw->GetText(), "abc");
    sw->Update(true, false);
    // The corner lies beyond the 18 x 8 label, so this is the bare frame, whose blue is just its
    // small frame number.
    const std::uint32_t frame = Pixel(39, 19);
    // "abc" spans x 0 to 17 and its third letter 12 to 17, so x 15 is white only if the new text
    // was drawn.
    EXPECT_GT(Pixel(15, 2) & 0xFF, 0xF0u); // the third glyph, white over the frame
    sw->Disable(true);
    sw->Update(false, false);
    const std::uint32_t faded = Pixel(15, 2);
    // The faded label must lie strictly between bare frame and full white. The switch keeps its
    // default disabled opacity here, so no exact value is expected.
    EXPECT_GT(faded & 0xFF, frame & 0xFF);
    EXPECT_LT(faded & 0xFF, 0xF0u);
}

// ---- the slide switches ---------------------------------------------------------------

TEST_F(SwitchTest, SlideSwitchesMapThePointerToValues) {
    // 13 pixels and 4 positions: steps of 3, the top (or left) the maximum.
    const std::pair<int, int> table[] = {{0, 3}, {2, 3},  {3, 2},  {5, 2},  {6, 1},
                                         {9, 0}, {11, 0}, {12, 0}, {-1, 3}, {-20, 3}};
    // One frame is 13 x 13, so the same strip and parameters give both directions the same length
    // to divide.
    auto strip = MakeStrip(13, 13, 4);
    HfcCtrlSlideSwitchParam p;
    p.strip = strip.get();
    p.positions = 4;
    CHfcCtrlSlideSwitch vertical;
    ASSERT_TRUE(vertical.Setup(&p, 1, 0));
    EXPECT_EQ(vertical.GetRect().Height(), 13);
    EXPECT_EQ(vertical.GetParam().height, 13);
    CHfcCtrlHorizontalSlideSwitch horizontal;
    ASSERT_TRUE(horizontal.Setup(&p, 1, 0));
    EXPECT_EQ(horizontal.GetMax(), 3);
    for (auto [at, value] : table) {
        // The value is 3 - at / 3, clamped to 0..3. Pointer 7 would give 3 - 2 = 1; pointer 12
        // gives -1, raised to 0; pointer -20 gives 9, lowered to 3.
        EXPECT_EQ(vertical.WantedValue(at), value) << at;
        EXPECT_EQ(horizontal.WantedValue(at), value) << at;
    }
    // A step is at least 1 pixel.
    p.height = 2;
    p.positions = 4;
    CHfcCtrlSlideSwitch tiny;
    ASSERT_TRUE(tiny.Setup(&p, 1, 0));
    // 2 / 4 is 0 in whole numbers, which could not serve as a divisor. With the step raised to 1,
    // pointer 1 gives 3 - 1 = 2.
    EXPECT_EQ(tiny.WantedValue(1), 2);
    // Setup refusals.
    EXPECT_FALSE(tiny.Setup(nullptr, 1, 0));
    p.strip = nullptr;
    EXPECT_FALSE(tiny.Setup(&p, 1, 0));
    p.strip = strip.get();
    p.positions = 0;
    EXPECT_FALSE(tiny.Setup(&p, 1, 0));
}

TEST_F(SwitchTest, SlideSwitchPressDragAndRelease) {
    auto strip = MakeStrip(10, 13, 4);
    HfcCtrlSlideSwitchParam p;
    p.x = 40;
    p.y = 40;
    p.strip = strip.get();
    p.positions = 4;
    auto owned = std::make_unique<CHfcCtrlSlideSwitch>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    CHfcCtrlSlideSwitch* slide = Place(std::move(owned));
    page_.echo = true; // the page sets what is asked for
    slide->SetValue(0);

    Later();
    Win32Test::MouseDown(hwnd_, 45, 41); // y 1: the maximum
    Pump();
    EXPECT_EQ(page_.Take(), (Words{"clicked", "begin", "value 3"}));
    EXPECT_EQ(slide->GetValue(), 3);
    Win32Test::MouseMove(hwnd_, 45, 42); // same step: nothing
    // y 7 is 7 / 3 = 2 steps down, so 3 - 2 = 1. The move after it is far outside the switch and
    // still arrives, because the press holds the capture.
    Win32Test::MouseMove(hwnd_, 45, 47);
    Win32Test::MouseMove(hwnd_, 45, 90); // far below: raised to 0
    Pump();
    EXPECT_EQ(page_.Take(), (Words{"value 1", "value 0"}));
    Win32Test::MouseUp(hwnd_, 45, 90);
    Pump();
    // Unlike the plain switch, the slide switch reports no value on release: the drag has already
    // reported it.
    EXPECT_EQ(page_.Take(), (Words{"end"}));
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    // Moves without the capture report nothing.
    Win32Test::MouseMove(hwnd_, 45, 41);
    Pump();
    EXPECT_TRUE(page_.Take().empty());
    // A press on the current value reports no value.
    Click(45, 50);
    EXPECT_EQ(page_.Take(), (Words{"clicked", "begin", "end"}));

    // The frame is the value's; disabled it is faded.
    slide->SetValue(2);
    slide->Update(true, false);
    EXPECT_EQ(Pixel(45, 45), Frame(2));
    slide->SetDisabledOpacity(0.25f);
    slide->Disable(true);
    slide->Update(false, false);
    // An opaque frame was drawn here before, so an alpha of 64 also shows that the redraw replaces
    // the old picture and does not blend over it.
    EXPECT_NEAR(static_cast<int>(Pixel(45, 45) >> 24), 64, 2);
    // Disabled, it takes no press.
    Click(45, 41);
    EXPECT_TRUE(page_.Take().empty());

    slide->Destroy();
    EXPECT_FALSE(slide->IsCreated());
    // Destroy takes the control off its layer, although the object itself lives on in mine_.
    EXPECT_EQ(layer_->GetChildCount(), 0);
}

TEST_F(SwitchTest, HorizontalSlideSwitchFollowsXAndShowsItsDisabledImage) {
    auto strip = MakeStrip(13, 8, 4);
    HfcCtrlSlideSwitchParam p;
    p.x = 40;
    p.y = 40;
    p.strip = strip.get();
    p.positions = 4;
    auto owned = std::make_unique<CHfcCtrlHorizontalSlideSwitch>();
    ASSERT_TRUE(owned->Setup(&p, 1, 0));
    CHfcCtrlHorizontalSlideSwitch* slide = Place(std::move(owned));
    EXPECT_EQ(slide->GetRect().Width(), 13);
    EXPECT_EQ(slide->GetRect().Height(), 8);
    page_.echo = true;
    Later();
    // The four messages are queued and then handled in one Pump. The value was never set, so the
    // press at x 10, 3 - 10 / 3 = 0, matches the initial one and reports none.
    Win32Test::MouseDown(hwnd_, 50, 45); // x 10: 0, the current value
    Win32Test::MouseMove(hwnd_, 47, 45); // x 7: 1
    Win32Test::MouseMove(hwnd_, 40, 70); // x 0: 3, whatever y
    Win32Test::MouseUp(hwnd_, 40, 70);
    Pump();
    EXPECT_EQ(page_.Take(), (Words{"clicked", "begin", "value 1", "value 3", "end"}));

    slide->Update(true, false);
    EXPECT_EQ(Pixel(45, 45), Frame(3));
    // Disabled without an image: the frame at full opacity; with one, the image.
    slide->Disable(true);
    slide->Update(false, false);
    // Here this switch differs from the vertical one, which fades when disabled.
    EXPECT_EQ(Pixel(45, 45), Frame(3));
    auto disabled = MakeStrip(13, 8, 1);
    slide->SetDisabledImage(disabled.get());
    slide->Update(true, false);
    // The image's one frame is number 0 while the value's frame is 3, so the pixel tells the two
    // apart.
    EXPECT_EQ(Pixel(45, 45), Frame(0));
}

} // namespace
