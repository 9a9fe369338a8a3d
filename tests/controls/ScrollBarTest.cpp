// The editor's scroll bar on the memory display: geometry, hit parts,
// presses, thumb drags, the auto-repeat of held buttons and track, drawing.
#include "hfc/FrameworkFixture.h"

#include "controls/CZOVCtrlScrollBar.h"
#include "hfc/HfcTestSupport.h"

using namespace hfctest;

namespace {

using Part = CZOVCtrlScrollBar::Part;

// Wants a position and, like a page, sets the bar to it.
class BarListener : public CHfcControlListener {
public:
    // Records the wanted value first and then, while follow is set, hands it back through
    // SetValue. The bar reports a position without moving itself, so with follow off its value
    // stays put and the list alone shows what was asked for.
    void OnControlValueChanged(CHfcControl* control, int value) override {
        reported.push_back(value);
        if (follow)
            control->SetValue(value);
    }
    std::vector<int> reported;
    bool follow = true;
};

class ScrollBarTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (!window_)
            return;
        // Arrow frames of 20 x 16 (horizontal) or 16 x 20 (vertical): green
        // when up, red when pressed.
        for (CHfcBmp* image : {&hArrows_, &vArrows_}) {
            const bool vertical = image == &vArrows_;
            // Four frames are stacked in one image, so its height is four times that of a frame:
            // 16 x 80 for the vertical arrows, 20 x 64 for the horizontal ones.
            image->Create(vertical ? 16 : 20, 4 * (vertical ? 20 : 16));
            const int frame = image->Height() / 4;
            // Frames 0 and 2 come out green, frames 1 and 3 red. Px takes blue, green, red, alpha,
            // so {0, 0, 255, 255} is opaque red and reads back as 0xFFFF0000.
            for (int y = 0; y < image->Height(); ++y)
                for (int x = 0; x < image->Width(); ++x)
                    SetPixel(*image, x, y,
                             (y / frame) % 2 ? Px{0, 0, 255, 255} : Px{0, 255, 0, 255});
        }
    }
    void TearDown() override {
        // The layer was given a raw pointer to the bar, so the bar goes before the fixture takes
        // down what it is attached to.
        bar_.reset();
        FrameworkTest::TearDown();
    }
    // The bar is 140 long and 16 thick. Its two 20-pixel buttons leave a track of 100, which keeps
    // the expected numbers in the tests easy to work out.
    ZOVCtrlScrollBarParam Record(bool vertical, int min, int max, int page) {
        ZOVCtrlScrollBarParam p;
        p.x = 10;
        p.y = 10;
        p.width = vertical ? 16 : 140;
        p.height = vertical ? 140 : 16;
        p.arrowImage = vertical ? &vArrows_ : &hArrows_;
        p.vertical = vertical;
        p.thumbColour = 0xFF808080;
        p.trackColour = 0xFF202020;
        p.minimum = min;
        p.maximum = max;
        p.pageSize = page;
        return p;
    }
    // A horizontal bar at (10, 10) of a layer at (20, 30): its track runs
    // from 20 to 119 along the bar.
    CZOVCtrlScrollBar* MakeBar(int min, int max, int page) {
        if (!layer_)
            layer_ = AddLayer("layer", 20, 30, 260, 150);
        // bar_ owns the control and callers get a borrowed pointer. A second call in the same test
        // would destroy the earlier bar.
        bar_ = std::make_unique<CZOVCtrlScrollBar>();
        ZOVCtrlScrollBarParam p = Record(false, min, max, page);
        EXPECT_TRUE(bar_->Setup(&p, 5, 0));
        bar_->SetListener(&listener_);
        bar_->Show(false);
        layer_->AddControl(bar_.get(), false);
        return bar_.get();
    }
    // Window point at position p along the bar.
    static int At(int p) { return 20 + 10 + p; }
    // Window y of the middle of the bar: layer at 30, bar at 10 within it, half of the thickness
    // of 16.
    static constexpr int kY = 30 + 10 + 8;

    CHfcBmp hArrows_, vArrows_;
    RecLayer* layer_ = nullptr;
    std::unique_ptr<CZOVCtrlScrollBar> bar_;
    BarListener listener_;
};

// The expected thumb is page x track / (page - 1 + positions), rounded down but at least 10, and
// the travel is what the thumb leaves of the track. For a page of 20 on 0 to 4 that is 20 x 100 /
// (19 + 5) = 83, travel 17. With insets, 10 x 92 / 100 gives 9, which the floor raises to 10. In
// the last case the divisor would be 1 - 1 = 0, and the thumb is expected to fill the track.
TEST_F(ScrollBarTest, Geometry) {
    struct Case {
        const char* what;
        bool vertical;
        int min, max, page;
        int insetLeft, insetTop, insetRight, insetBottom;
        int positions, track, thumb, travel, thickness, button;
    } cases[] = {
        {"range 0 to 0 fills the track", false, 0, 0, 1, 0, 0, 0, 0, 1, 100, 100, 0, 16, 20},
        {"page 10 of 0 to 90", false, 0, 90, 10, 0, 0, 0, 0, 91, 100, 10, 90, 16, 20},
        {"long list: the 10-pixel floor", false, 0, 1000, 1, 0, 0, 0, 0, 1001, 100, 10, 90, 16, 20},
        {"page larger than the range", false, 0, 4, 20, 0, 0, 0, 0, 5, 100, 83, 17, 16, 20},
        {"insets", false, 0, 90, 10, 3, 2, 5, 1, 91, 92, 9 + 1, 82, 13, 20},
        {"vertical with insets", true, 0, 9, 5, 1, 2, 1, 3, 10, 95, 33, 62, 14, 20},
        {"a range ending below its start", false, 5, 3, 2, 0, 0, 0, 0, -1, 100, 100, 0, 16, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZOVCtrlScrollBar bar;
        ZOVCtrlScrollBarParam p = Record(c.vertical, c.min, c.max, c.page);
        p.insetLeft = c.insetLeft;
        p.insetTop = c.insetTop;
        p.insetRight = c.insetRight;
        p.insetBottom = c.insetBottom;
        ASSERT_TRUE(bar.Setup(&p, 1, 2));
        EXPECT_EQ(bar.GetPositionCount(), c.positions);
        EXPECT_EQ(bar.GetTrackLength(), c.track);
        EXPECT_EQ(bar.GetThumbLength(), c.thumb);
        EXPECT_EQ(bar.GetTravel(), c.travel);
        EXPECT_EQ(bar.GetThickness(), c.thickness);
        EXPECT_EQ(bar.GetButtonSize(), c.button);
        // The value starts at the minimum, even where the maximum lies below it.
        EXPECT_EQ(bar.GetValue(), c.min);
    }
    // Thumb positions: travel x (value - minimum) / (positions - 1) past the
    // decrement button and the inset.
    CZOVCtrlScrollBar bar;
    ZOVCtrlScrollBarParam p = Record(false, 10, 100, 10);
    p.insetLeft = 3;
    ASSERT_TRUE(bar.Setup(&p, 1, 2)); // track 97, thumb 10, travel 87
    // At the minimum the thumb touches the decrement button: 20 for the button plus the left inset
    // of 3.
    EXPECT_EQ(bar.ThumbPos(10), 23);
    // Value 55 is 45 steps into 90, so 87 x 45 / 90 = 43 in whole pixels, plus 23 makes 66.
    EXPECT_EQ(bar.ThumbPos(55), 87 * 45 / 90 + 23);
    EXPECT_EQ(bar.ThumbPos(100), 110);
    EXPECT_EQ(bar.ThumbPos(500), 110) << "clamped";
    // A refused record leaves the earlier setup in place; the checks below still work on the range
    // 10 to 100.
    EXPECT_FALSE(bar.Setup(nullptr, 1, 2));

    // Changing the range or the page recomputes; the bar is marked dirty only
    // when something changed and a redraw was asked for.
    bar.SetDirty(false);
    // The maximum is already 100, so the bar stays unmarked although a redraw is asked for.
    bar.SetMax(100, true);
    EXPECT_FALSE(bar.IsDirty());
    bar.SetMax(1000, false);
    EXPECT_FALSE(bar.IsDirty());
    // The range now has 991 positions, so 10 x 97 / 1000 rounds down to 0 and the floor of 10
    // applies.
    EXPECT_EQ(bar.GetThumbLength(), 10);
    bar.SetPageSize(500, true);
    EXPECT_TRUE(bar.IsDirty());
    // 48500 / 1490 gives a thumb of 32.
    EXPECT_EQ(bar.GetThumbLength(), 500 * 97 / (499 + 991));
    bar.SetPageSize(-3, false);
    // A page below 1 is raised to 1.
    EXPECT_EQ(bar.GetPageSize(), 1);
    bar.SetDirty(false);
    bar.SetValue(4000, false);
    EXPECT_EQ(bar.GetValue(), 1000);
    EXPECT_FALSE(bar.IsDirty());
    bar.SetValue(20, true);
    EXPECT_TRUE(bar.IsDirty());
}

TEST_F(ScrollBarTest, HitParts) {
    // The travel of 90 covers 90 steps, so each value moves the thumb one pixel, starting at 20.
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10);
    bar->SetValue(40, false); // thumb from 60 to 69
    struct Case {
        int p;
        int part;
    } cases[] = {{0, Part::kPartDecrement},    {19, Part::kPartDecrement},
                 {20, Part::kPartTrackBefore}, {59, Part::kPartTrackBefore},
                 {60, Part::kPartThumb},       {69, Part::kPartThumb},
                 {70, Part::kPartTrackAfter},  {119, Part::kPartTrackAfter},
                 {120, Part::kPartIncrement},  {139, Part::kPartIncrement}};
    // HitTest takes a position along the bar, not a window coordinate. The table holds the first
    // and last pixel of each part, so a boundary that is off by one shows up.
    for (const Case& c : cases)
        EXPECT_EQ(bar->HitTest(c.p), c.part) << c.p;
}

// An arrow asks for one step and the track for one page of 10, both counted from the bar's current
// value of 40. Pressing the thumb asks for nothing until it is dragged. Whatever the part, the bar
// holds the capture until the button is released.
TEST_F(ScrollBarTest, PressesReportTheWantedPositionAndNeverMoveTheBar) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10);
    listener_.follow = false;
    bar->SetValue(40, false);
    struct Case {
        int p;
        int part;
        std::vector<int> reported;
    } cases[] = {{5, Part::kPartDecrement, {39}},
                 {130, Part::kPartIncrement, {41}},
                 {30, Part::kPartTrackBefore, {30}},
                 {100, Part::kPartTrackAfter, {50}},
                 {64, Part::kPartThumb, {}}};
    for (const Case& c : cases) {
        listener_.reported.clear();
        Later();
        Win32Test::MouseDown(hwnd_, At(c.p), kY);
        Pump();
        EXPECT_EQ(bar->GetPressedPart(), c.part) << c.p;
        EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), bar);
        EXPECT_EQ(listener_.reported, c.reported) << c.p;
        EXPECT_EQ(bar->GetValue(), 40);
        Win32Test::MouseUp(hwnd_, At(c.p), kY);
        Pump();
        EXPECT_EQ(bar->GetPressedPart(), Part::kPartNone);
        EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    }
    // At the end of the range a step reports nothing.
    bar->SetValue(90, false);
    listener_.reported.clear();
    // The wanted 95 is limited to 90, which the bar already shows, so SetPosition returns false
    // and the listener hears nothing.
    EXPECT_FALSE(bar->SetPosition(95));
    Later();
    Win32Test::Click(hwnd_, At(130), kY);
    Pump();
    EXPECT_TRUE(listener_.reported.empty());
}

// With nowhere to scroll, a press on the increment button sets no pressed part and so starts no
// repeat, but the bar still takes the mouse and must give it back on release.
TEST_F(ScrollBarTest, ARangeOfOnePositionOnlyTakesTheCapture) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 0, 1);
    Win32Test::MouseDown(hwnd_, At(130), kY);
    Pump();
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), bar);
    EXPECT_EQ(bar->GetPressedPart(), Part::kPartNone);
    EXPECT_TRUE(listener_.reported.empty());
    Win32Test::MouseUp(hwnd_, At(130), kY);
    Pump();
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
}

// The drag keeps the point where the thumb was grabbed: pressed at 25 with the thumb at 20, the
// offset is 5. Pointer 80 therefore puts the thumb at 75, which is value 75 - 20 = 55. Pointers
// beyond either end give the end values 90 and 0, and coming back from 300 to 70 gives 45 at once.
TEST_F(ScrollBarTest, DraggingTheThumbReportsPositionsAlongTheTravel) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10); // travel 90: one position a pixel
    Win32Test::MouseDown(hwnd_, At(25), kY);     // thumb at 20..29
    Pump();
    ASSERT_EQ(bar->GetPressedPart(), Part::kPartThumb);
    struct Step {
        int p;
        int value;
    } steps[] = {{35, 10}, {36, 11}, {80, 55}, {300, 90}, {70, 45}, {-50, 0}};
    for (const Step& s : steps) {
        Win32Test::MouseMove(hwnd_, At(s.p), kY + 40); // off the bar: the capture holds
        Pump();
        EXPECT_EQ(bar->GetValue(), s.value) << s.p;
    }
    // The thumb does not repeat.
    listener_.reported.clear();
    // 1000 ms is well past the delay after which a held arrow would repeat.
    bar->RepeatTick(1000);
    EXPECT_TRUE(listener_.reported.empty());
    Win32Test::MouseUp(hwnd_, At(0), kY);
    Pump();
}

// The first four ticks add up to 16 + 300 + 183 + 1 = 500, and the last millisecond brings the
// first repeat. Time left over carries on: after the tick of 45, 15 ms remain, so 14 more are not
// enough (29) and the next 1 completes 30.
TEST_F(ScrollBarTest, AHeldArrowRepeatsAfter500MsThenEvery30) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10);
    Win32Test::MouseDown(hwnd_, At(130), kY);
    Pump();
    EXPECT_EQ(listener_.reported, (std::vector<int>{1}));
    struct Tick {
        int elapsed;
        int value;
    } ticks[] = {{16, 1}, {300, 1}, {183, 1}, {1, 2},  {16, 2}, {13, 2},
                 {1, 3},  {30, 4},  {45, 5},  {14, 5}, {1, 6}};
    for (const Tick& t : ticks) {
        // The simulated clock moves by the same amount as the tick, so both sources of time agree.
        Win32Test::AdvanceClock(static_cast<DWORD>(t.elapsed));
        bar->RepeatTick(t.elapsed);
        EXPECT_EQ(bar->GetValue(), t.value) << "after " << t.elapsed;
    }
    Win32Test::MouseUp(hwnd_, At(130), kY);
    Pump();
    // Once the button is up, even two full delays bring no further step.
    bar->RepeatTick(500);
    bar->RepeatTick(500);
    EXPECT_EQ(bar->GetValue(), 6);

    // Losing the capture to someone else ends the repeat too.
    Later();
    Win32Test::MouseDown(hwnd_, At(5), kY);
    Pump();
    EXPECT_EQ(bar->GetValue(), 5);
    CHfcMouseListener other;
    // Another listener takes the capture while the button is still down. The bar has to drop its
    // pressed part at that moment, without waiting for a mouse-up, or the tick of 600 would step
    // again.
    HfcGetMouse()->SetCapture(&other, window_);
    EXPECT_EQ(bar->GetPressedPart(), Part::kPartNone);
    bar->RepeatTick(600);
    EXPECT_EQ(bar->GetValue(), 5);
    HfcGetMouse()->ReleaseCapture();
    Win32Test::MouseUp(hwnd_, At(5), kY);
    Pump();
}

// The press pages at once to 10, the tick of 500 to 20, and four ticks of 30 reach 60. The thumb
// then covers 80 to 89, so the remaining ticks find the pointer on it and do nothing. With the
// pointer at 105, values 70 and 80 follow, and the thumb at 100 to 109 stops it again.
TEST_F(ScrollBarTest, PagingWithThePointerInTheTrackStopsAtTheThumb) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10); // thumb at value + 20
    Win32Test::MouseDown(hwnd_, At(80), kY);
    Pump();
    EXPECT_EQ(bar->GetValue(), 10);
    bar->RepeatTick(500);
    for (int i = 0; i < 10; ++i)
        bar->RepeatTick(30);
    // 20, 30, ... until the thumb (60 + 20 = 80) lies under the pointer.
    EXPECT_EQ(listener_.reported, (std::vector<int>{10, 20, 30, 40, 50, 60}));
    // Moving the pointer on lets it go further, again up to the thumb.
    Win32Test::MouseMove(hwnd_, At(105), kY);
    Pump();
    for (int i = 0; i < 10; ++i)
        bar->RepeatTick(30);
    EXPECT_EQ(bar->GetValue(), 80);
    Win32Test::MouseUp(hwnd_, At(105), kY);
    Pump();
}

TEST_F(ScrollBarTest, DrawsTrackThumbAndButtons) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10);
    bar->SetValue(50, false); // thumb at 70..79
    bar->Update(true, false);
    // The picture belongs to the layer, so positions in it count from the layer's corner: the
    // bar's own 10 is added, but not the layer's 20 and 30.
    CHfcOffscreenContext* picture = layer_->GetOffscreen();
    const int y = 10 + 8;
    EXPECT_EQ(PixelOf(picture, 10 + 30, y), 0xFF202020u) << "track";
    EXPECT_EQ(PixelOf(picture, 10 + 75, y), 0xFF808080u) << "thumb";
    EXPECT_EQ(PixelOf(picture, 10 + 5, y), 0xFF00FF00u) << "decrement up";
    EXPECT_EQ(PixelOf(picture, 10 + 135, y), 0xFF00FF00u) << "increment up";

    // While pressed, the increment button shows its pressed frame.
    Win32Test::MouseDown(hwnd_, At(130), kY);
    Pump();
    bar->Update(false, false);
    EXPECT_EQ(PixelOf(picture, 10 + 135, y), 0xFFFF0000u);
    Win32Test::MouseUp(hwnd_, At(130), kY);
    Pump();

    // Disabled: thumb at half alpha, buttons at half opacity.
    bar->Disable(true);
    bar->Update(false, false);
    // The red channel is 0x20 for the bare track and 0x80 for the full thumb colour, so a blend of
    // the two lies strictly between them.
    const std::uint32_t red = (PixelOf(picture, 10 + 75, y) >> 16) & 0xFF;
    EXPECT_GT(red, 0x20u) << "the thumb is blended over the track";
    EXPECT_LT(red, 0x80u);
    EXPECT_LT(PixelOf(picture, 10 + 135, y) >> 24, 255u);
}

// Destroy comes in the middle of a press, with the button down and the capture held. It must undo
// both the capture and the place in the layer, since the mouse-up that follows would otherwise go
// to a destroyed control.
TEST_F(ScrollBarTest, DestroyLeavesTheLayerAndTheCapture) {
    CZOVCtrlScrollBar* bar = MakeBar(0, 90, 10);
    Win32Test::MouseDown(hwnd_, At(130), kY);
    Pump();
    ASSERT_EQ(HfcGetMouse()->GetCaptureHolder(), bar);
    bar->Destroy();
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    EXPECT_EQ(layer_->GetChildCount(), 0);
    EXPECT_FALSE(bar->IsCreated());
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_FALSE(bar->IsDirty());
    EXPECT_EQ(bar->GetPressedPart(), Part::kPartNone);
    Win32Test::MouseUp(hwnd_, At(130), kY);
    Pump();
}

} // namespace
