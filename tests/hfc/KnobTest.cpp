// Knobs on the memory display: each drag mode with its step alignment, Alt
// swapping the mode, Ctrl-click asking for the default, the select knob's
// steps, the rotary encoder's wrap-around, and the frames they draw.
#include "FrameworkFixture.h"

#include <cmath>
#include <memory>

#include "HfcTestSupport.h"
#include "RecordingListener.h"
#include "hfc/CHfcCtrlKnob.h"
#include "hfc/CHfcCtrlNonLinearKnob.h"
#include "hfc/CHfcCtrlRotaryEncoder.h"
#include "hfc/CHfcCtrlSelectKnob.h"
#include "hfc/HfcKnobMode.h"

using namespace hfctest;

namespace {

using Reports = std::vector<std::string>;

constexpr int kLeft = 100; // where the knobs sit in the layer (and the window)
constexpr int kTop = 50;
constexpr int kSize = 41; // centre (20, 20)

// A strip of `frames` frames of w x h; every pixel of frame n is opaque with
// blue n & 0xFF and green n >> 8, so a drawn pixel tells its frame.
std::unique_ptr<CHfcBmp> MakeStrip(int w, int h, int frames) {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(w, h * frames);
    for (int n = 0; n < frames; ++n)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(*bmp, x, n * h + y,
                         Px{static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8),
                            0x80, 0xFF});
    return bmp;
}

class KnobTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        layer_ = AddLayer("layer", 0, 0, 300, 200);
        layer_->answer = false;
        strip_ = MakeStrip(kSize, kSize, 128);
        HfcSetKnobMode(kHfcKnobLinear);
    }
    void TearDown() override {
        HfcSetKnobMode(kHfcKnobLinear);
        controls_.clear();
        FrameworkTest::TearDown();
    }

    template <class K> K* Place(std::unique_ptr<K> control) {
        K* k = control.get();
        k->SetListener(&listener_);
        k->Show(false);
        layer_->AddControl(k, false);
        controls_.push_back(std::move(control));
        return k;
    }
    CHfcCtrlKnob* AddKnob(int minimum, int maximum, int step, int frames = 128) {
        HfcCtrlKnobParam p;
        p.x = kLeft;
        p.y = kTop;
        p.strip = strip_.get();
        p.frames = frames;
        p.minimum = minimum;
        p.maximum = maximum;
        p.linearStep = step;
        auto knob = std::make_unique<CHfcCtrlKnob>();
        EXPECT_TRUE(knob->Setup(&p, 7, 3));
        return Place(std::move(knob));
    }
    template <class K = CHfcCtrlSelectKnob>
    K* AddSelect(int positions, int pixels, float start, float sweep) {
        HfcCtrlSelectKnobParam p;
        p.x = kLeft;
        p.y = kTop;
        p.strip = strip_.get();
        p.width = kSize;
        p.height = kSize;
        p.positions = positions;
        p.pixelsPerPosition = pixels;
        p.startAngle = start;
        p.sweepAngle = sweep;
        auto knob = std::make_unique<K>();
        EXPECT_TRUE(knob->Setup(&p, 8, 0));
        return Place(std::move(knob));
    }

    // Pointer input at control coordinates.
    void Press(int x, int y) {
        Later();
        Win32Test::MouseDown(hwnd_, kLeft + x, kTop + y);
        Pump();
    }
    void MoveTo(int x, int y) {
        Win32Test::MouseMove(hwnd_, kLeft + x, kTop + y);
        Pump();
    }
    void Release(int x, int y) {
        Win32Test::MouseUp(hwnd_, kLeft + x, kTop + y);
        Pump();
    }
    // A vertical drag from the centre by dy pixels, one pixel at a time.
    void DragBy(int dy) {
        Press(20, 20);
        for (int i = 1; i <= std::abs(dy); ++i)
            MoveTo(20, 20 + (dy < 0 ? -i : i));
        Release(20, 20 + dy);
    }
    void Hold(UINT vk) {
        Win32Test::KeyDown(vk);
        Pump();
    }
    void Let(UINT vk) {
        Win32Test::KeyUp(vk);
        Pump();
    }
    // The frame drawn at a control point.
    int DrawnFrame(CHfcControl* control, int x = 20, int y = 20) {
        control->Update(true, false);
        const std::uint32_t v = PixelOf(layer_->GetOffscreen(), kLeft + x, kTop + y);
        return static_cast<int>(v & 0xFF) | static_cast<int>(v & 0xFF00);
    }
    std::uint32_t DrawnAlpha(CHfcControl* control) {
        control->Update(true, false);
        return PixelOf(layer_->GetOffscreen(), kLeft + 20, kTop + 20) >> 24;
    }

    RecLayer* layer_ = nullptr;
    std::unique_ptr<CHfcBmp> strip_;
    RecordingListener listener_;
    std::vector<std::unique_ptr<CHfcControl>> controls_;
};

// ---- the continuous knob ------------------------------------------------------------------

TEST_F(KnobTest, SetupCopiesTheRecordAndTakesItsSizeFromTheStrip) {
    CHfcCtrlKnob* knob = AddKnob(-64, 63, 1);
    EXPECT_TRUE(knob->IsCreated());
    EXPECT_TRUE(knob->IsEnabled());
    EXPECT_EQ(knob->GetRect().Width(), kSize);
    EXPECT_EQ(knob->GetRect().Height(), kSize); // strip height / 128 frames
    EXPECT_EQ(knob->GetMin(), -64);
    EXPECT_EQ(knob->GetMax(), 63);
    EXPECT_EQ(knob->GetId(), 7);
    EXPECT_EQ(knob->GetTag(), 3);
    EXPECT_EQ(knob->GetFrameMapping(), 0);

    CHfcCtrlKnob bare;
    HfcCtrlKnobParam noStrip;
    EXPECT_FALSE(bare.Setup(nullptr, 1, 0));
    EXPECT_FALSE(bare.Setup(&noStrip, 1, 0));
    EXPECT_FALSE(bare.IsCreated());

    // SetValue clamps and marks dirty only on a change.
    knob->SetValue(100);
    EXPECT_EQ(knob->GetValue(), 63);
    knob->Update(true, false);
    knob->SetValue(63);
    EXPECT_FALSE(knob->IsDirty());
    knob->SetValue(-100);
    EXPECT_EQ(knob->GetValue(), -64);
    EXPECT_TRUE(knob->IsDirty());
}

TEST_F(KnobTest, LinearDragStepsOnTheGridAndShiftStepsByOne) {
    CHfcCtrlKnob* knob = AddKnob(0, 100, 5);
    struct Case {
        int value;
        bool shift;
        int dy;
        int wanted;
    } cases[] = {
        {7, false, -1, 10}, {7, false, 1, 5},    {7, true, -1, 8},
        {7, true, 1, 6},    {10, false, -3, 25},
    };
    for (const Case& c : cases) {
        knob->SetValue(c.value);
        listener_.Clear();
        if (c.shift)
            Hold(VK_SHIFT);
        DragBy(c.dy);
        if (c.shift)
            Let(VK_SHIFT);
        Reports expected{"begin", "value " + std::to_string(c.value)};
        for (int v = c.value, i = 1; i <= std::abs(c.dy); ++i) {
            const int next =
                c.shift ? v - (c.dy < 0 ? -1 : 1) : (c.dy < 0 ? (v / 5 + 1) * 5 : (v - 1) / 5 * 5);
            expected.push_back("value " + std::to_string(next));
            v = next;
        }
        EXPECT_EQ(expected.back(), "value " + std::to_string(c.wanted));
        expected.push_back("end");
        EXPECT_EQ(listener_.Reports(), expected) << c.value << (c.shift ? " shift " : " ") << c.dy;
        // The knob never sets its own value.
        EXPECT_EQ(knob->GetValue(), c.value);
    }
}

TEST_F(KnobTest, BeyondTheMaximumTheWayBackIsAsLong) {
    CHfcCtrlKnob* knob = AddKnob(0, 100, 1);
    knob->SetValue(90);
    Press(20, 40);
    for (int y = 39; y >= -20; --y) // 60 pixels up
        MoveTo(20, y);
    EXPECT_EQ(listener_.values.back(), 100);
    EXPECT_EQ(listener_.values.size(), 11u); // 90 at the press, then 91 .. 100
    for (int y = -19; y <= 30; ++y)          // 50 pixels back
        MoveTo(20, y);
    EXPECT_EQ(listener_.values.size(), 11u);
    MoveTo(20, 31);
    EXPECT_EQ(listener_.values.back(), 99);
    Release(20, 31);
}

TEST_F(KnobTest, CircularPressTakesTheAngleAndAJumpAcrossTheGapSticks) {
    HfcSetKnobMode(kHfcKnobCircular);
    CHfcCtrlKnob* knob = AddKnob(0, 312, 1); // one unit per degree of the arc
    knob->SetValue(10);
    Press(20, 0); // straight above: half way
    Release(20, 0);
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", "value 156", "end"}));

    // From near the end across the gap and on to near the start: the end
    // holds until the pointer comes back.
    listener_.Clear();
    Press(33, 35);
    ASSERT_EQ(listener_.values.size(), 1u);
    const int nearEnd = listener_.values[0];
    EXPECT_GT(nearEnd, 280);
    EXPECT_LT(nearEnd, 312);
    MoveTo(23, 40); // right half of the gap
    MoveTo(17, 40); // left half
    MoveTo(20, 40); // straight below
    MoveTo(8, 35);  // on the arc near the start
    MoveTo(33, 35); // back
    Release(33, 35);
    EXPECT_EQ(listener_.Reports(),
              (Reports{"begin", "value " + std::to_string(nearEnd), "value 312",
                       "value " + std::to_string(nearEnd), "end"}));

    // The same from near the start: the start holds.
    listener_.Clear();
    Press(8, 35);
    ASSERT_EQ(listener_.values.size(), 1u);
    const int nearStart = listener_.values[0];
    EXPECT_LT(nearStart, 30);
    MoveTo(17, 40);
    MoveTo(23, 40);
    MoveTo(33, 35);
    Release(33, 35);
    EXPECT_EQ(listener_.Reports(),
              (Reports{"begin", "value " + std::to_string(nearStart), "value 0", "end"}));
}

TEST_F(KnobTest, RelativeCircularTurnsAddUpAndClamp) {
    HfcSetKnobMode(kHfcKnobRelativeCircular);
    CHfcCtrlKnob* knob = AddKnob(0, 10, 1);
    knob->SetValue(5);
    // Five degrees at a time are too little for a step each; they add up.
    Press(20, 0);
    for (int degrees = 5; degrees <= 90; degrees += 5) {
        const double a = degrees * 3.14159265358979 / 180.0;
        MoveTo(static_cast<int>(std::lround(20 + 20 * std::sin(a))),
               static_cast<int>(std::lround(20 - 20 * std::cos(a))));
    }
    Release(40, 20);
    ASSERT_GE(listener_.values.size(), 2u);
    EXPECT_EQ(listener_.log.front(), "clicked");
    EXPECT_EQ(listener_.Reports().front(), "begin"); // no value at the press
    EXPECT_EQ(listener_.values.front(), 6);
    for (std::size_t i = 1; i < listener_.values.size(); ++i)
        EXPECT_EQ(listener_.values[i], listener_.values[i - 1] + 1);

    // A large turn at once; past the end the report stays at the maximum.
    knob->SetMax(300);
    knob->SetValue(100);
    listener_.Clear();
    Press(20, 0);
    MoveTo(40, 20); // a quarter turn clockwise: 90 of 300
    ASSERT_EQ(listener_.values.size(), 1u);
    EXPECT_NEAR(listener_.values[0], 190, 1);
    MoveTo(20, 40);
    MoveTo(0, 20);
    MoveTo(20, 0);
    MoveTo(40, 20);
    EXPECT_EQ(listener_.values.back(), 300);
    // Turning back first works off what went past the end.
    MoveTo(20, 0);
    EXPECT_EQ(listener_.values.back(), 300);
    Release(20, 0);
}

TEST_F(KnobTest, AltSwapsLinearAndCircular) {
    CHfcCtrlKnob* knob = AddKnob(0, 312, 1);
    knob->SetValue(10);
    struct Case {
        int mode;
        bool alt;
        Reports atPress;
    } cases[] = {
        {kHfcKnobLinear, false, {"begin", "value 10"}},
        {kHfcKnobLinear, true, {"begin", "value 156"}},
        {kHfcKnobCircular, false, {"begin", "value 156"}},
        {kHfcKnobCircular, true, {"begin", "value 10"}},
        {kHfcKnobRelativeCircular, false, {"begin"}},
        {kHfcKnobRelativeCircular, true, {"begin", "value 10"}},
    };
    for (const Case& c : cases) {
        HfcSetKnobMode(c.mode);
        listener_.Clear();
        if (c.alt)
            Hold(VK_MENU);
        Press(20, 0);
        if (c.alt)
            Let(VK_MENU);
        EXPECT_EQ(listener_.Reports(), c.atPress) << c.mode << (c.alt ? " with Alt" : "");
        // The mode chosen at the press holds for the whole drag.
        if (c.atPress.size() == 2 && c.atPress[1] == "value 10") {
            MoveTo(20, -1);
            EXPECT_EQ(listener_.values.back(), 11) << c.mode;
        }
        Release(20, 0);
    }
}

TEST_F(KnobTest, CtrlClickAppliesTheDefaultBeforeTheDrag) {
    CHfcCtrlKnob* knob = AddKnob(0, 127, 5);
    knob->SetValue(20);
    listener_.hasDefault = true;
    listener_.defaultValue = 64;
    Hold(VK_CONTROL);
    Press(20, 20);
    Let(VK_CONTROL);
    EXPECT_EQ(knob->GetValue(), 64);
    MoveTo(20, 19);
    Release(20, 19);
    EXPECT_EQ(listener_.log,
              (Reports{"clicked", "default?", "begin", "value 64", "value 65", "up", "end"}));

    // Without a default the value stays; without Ctrl nobody asks.
    listener_.hasDefault = false;
    listener_.Clear();
    Hold(VK_CONTROL);
    Press(20, 20);
    Let(VK_CONTROL);
    Release(20, 20);
    EXPECT_EQ(knob->GetValue(), 64);
    EXPECT_EQ(listener_.log, (Reports{"clicked", "default?", "begin", "value 64", "up", "end"}));
    listener_.hasDefault = true;
    listener_.defaultValue = 1;
    listener_.Clear();
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ(knob->GetValue(), 64);
}

TEST_F(KnobTest, TheListenerIsAskedFirst) {
    CHfcCtrlKnob* knob = AddKnob(0, 127, 1);
    knob->SetValue(5);

    // A consumed click starts nothing.
    listener_.consumeClick = true;
    Press(20, 20);
    EXPECT_NE(HfcGetMouse()->GetCaptureHolder(), static_cast<CHfcMouseListener*>(knob));
    Release(20, 20);
    EXPECT_EQ(listener_.log, (Reports{"clicked", "up"}));
    listener_.consumeClick = false;

    // A double click goes to the listener and, when declined, is a press.
    for (bool consume : {true, false}) {
        listener_.consumeDouble = consume;
        listener_.Clear();
        Later();
        Win32Test::Click(hwnd_, kLeft + 20, kTop + 20);
        Win32Test::Click(hwnd_, kLeft + 20, kTop + 20);
        Pump();
        Reports expected{"clicked", "begin", "value 5", "up", "end", "double"};
        if (!consume)
            for (const char* s : {"clicked", "begin", "value 5", "up", "end"})
                expected.push_back(s);
        else
            expected.push_back("up");
        EXPECT_EQ(listener_.log, expected) << consume;
    }

    // The right button is told and taken.
    listener_.Clear();
    Win32Test::MouseDown(hwnd_, kLeft + 20, kTop + 20, Win32Test::Button::Right);
    Win32Test::MouseUp(hwnd_, kLeft + 20, kTop + 20, Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(listener_.log, (Reports{"right"}));
    EXPECT_TRUE(layer_->answer == false);
}

TEST_F(KnobTest, LosingTheCaptureEndsTheEditAndRestoresTheCursor) {
    CHfcCtrlKnob* knob = AddKnob(0, 127, 1);
    knob->SetCursorIndex(4); // the I-beam
    Press(20, 20);
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), static_cast<CHfcMouseListener*>(knob));
    EXPECT_EQ(Win32Test::CurrentCursor(), reinterpret_cast<std::uintptr_t>(IDC_IBEAM));
    // Another listener takes the capture away.
    CHfcMouseListener other;
    HfcGetMouse()->SetCapture(&other, window_);
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", "value 0", "end"}));
    EXPECT_EQ(Win32Test::CurrentCursor(), reinterpret_cast<std::uintptr_t>(IDC_ARROW));
    // Moves after that change nothing.
    HfcGetMouse()->ReleaseCapture();
    MoveTo(20, 0);
    Release(20, 0);
    EXPECT_EQ(listener_.values.size(), 1u);
}

TEST_F(KnobTest, FramesFollowTheMappingAndADisabledKnobIsFaint) {
    CHfcCtrlKnob* knob = AddKnob(0, 127, 1);
    struct Case {
        int minimum, maximum, frames, mapping, value, frame;
    } cases[] = {
        {0, 127, 128, 0, 0, 0},   {0, 127, 128, 0, 64, 64},    {0, 127, 128, 0, 127, 127},
        {0, 0, 128, 0, 0, 0},     {-5, 0, 128, 0, -2, 0},      {0, 127, 1, 0, 100, 0},
        {40, 300, 127, 1, 40, 0}, {40, 300, 127, 1, 300, 126},
    };
    for (const Case& c : cases) {
        HfcCtrlKnobParam p = knob->GetParam();
        p.minimum = c.minimum;
        p.maximum = c.maximum;
        p.frames = c.frames;
        p.height = kSize;
        ASSERT_TRUE(knob->Setup(&p, 7, 0));
        knob->Show(false);
        knob->SetFrameMapping(c.mapping);
        knob->SetValue(c.value);
        EXPECT_EQ(DrawnFrame(knob), c.frame)
            << c.value << " of " << c.minimum << ".." << c.maximum << " over " << c.frames;
    }
    EXPECT_EQ(DrawnAlpha(knob), 0xFFu);
    knob->Disable(true);
    EXPECT_LT(DrawnAlpha(knob), 0xC0u);
    EXPECT_GT(DrawnAlpha(knob), 0x40u);
    knob->Enable(true);

    // A strip with a transparent frame shows the background behind it.
    auto background = std::make_unique<CHfcBmp>();
    background->Create(200, 200);
    FillBitmap(*background, Px{0x11, 0x22, 0x33, 0xFF});
    auto clear = std::make_unique<CHfcBmp>();
    clear->Create(kSize, kSize);
    HfcCtrlKnobParam p = knob->GetParam();
    p.strip = clear.get();
    p.frames = 1;
    ASSERT_TRUE(knob->Setup(&p, 7, 0));
    knob->Show(false);
    knob->SetStyle(background.get(), true);
    EXPECT_TRUE(knob->IsDirty());
    knob->Update(false, false);
    EXPECT_EQ(PixelOf(layer_->GetOffscreen(), kLeft + 20, kTop + 20), 0xFF332211u);
    knob->Destroy();
}

TEST_F(KnobTest, NonLinearKnobSpendsHalfItsFramesBelowTheMiddle) {
    HfcCtrlKnobParam p;
    p.x = kLeft;
    p.y = kTop;
    p.strip = strip_.get();
    p.height = kSize;
    p.frames = 127;
    p.minimum = 40;
    p.maximum = 300;
    p.linearStep = 1;
    auto made = std::make_unique<CHfcCtrlNonLinearKnob>();
    ASSERT_TRUE(made->Setup(&p, 1, 0));
    CHfcCtrlNonLinearKnob* tempo = Place(std::move(made));
    tempo->SetMiddleValue(120);
    tempo->SetFrameMapping(1);
    for (auto [value, frame] : {std::pair{40, 0}, {80, 31}, {120, 63}, {210, 94}, {300, 125}}) {
        tempo->SetValue(value);
        EXPECT_EQ(DrawnFrame(tempo), frame) << value;
    }
    // The proportional mapping ignores the middle.
    tempo->SetFrameMapping(0);
    tempo->SetValue(150);
    EXPECT_EQ(DrawnFrame(tempo), 63);
    // It drags as a knob.
    tempo->SetValue(120);
    DragBy(-2);
    EXPECT_EQ(listener_.values, (std::vector<int>{120, 121, 122}));
}

// ---- select knobs ----------------------------------------------------------------------

TEST_F(KnobTest, SelectKnobStepsThroughItsPositions) {
    CHfcCtrlSelectKnob* select = AddSelect(12, 15, 225.0f, -270.0f);
    EXPECT_EQ(select->GetMin(), 0);
    EXPECT_EQ(select->GetMax(), 11);
    EXPECT_NEAR(select->GetArc().start, 225.0 * 3.14159265358979 / 180.0, 1e-6);
    listener_.setBack = true;
    select->SetValue(3);
    // The press starts half way into position 3: 8 pixels reach position 4,
    // 15 more position 5.
    Press(20, 20);
    MoveTo(20, 13);
    MoveTo(20, 12);
    MoveTo(20, -3);
    MoveTo(20, 27); // down 30: position 3
    MoveTo(20, 200);
    Release(20, 200);
    EXPECT_EQ(listener_.Reports(),
              (Reports{"begin", "value 4", "value 5", "value 3", "value 0", "end"}));

    CHfcCtrlSelectKnob bare;
    HfcCtrlSelectKnobParam noStrip;
    EXPECT_FALSE(bare.Setup(&noStrip, 1, 0));
    EXPECT_FALSE(bare.Setup(nullptr, 1, 0));
}

TEST_F(KnobTest, SelectKnobTakesTheAngleOrTheTurn) {
    // The category selector: no arc at all.
    HfcSetKnobMode(kHfcKnobCircular);
    CHfcCtrlSelectKnob* category = AddSelect(12, 15, 0.0f, 0.0f);
    struct Case {
        int x, y, position;
    } cases[] = {{20, 0, 11}, {2, 18, 11}, {40, 20, 0}, {20, 40, 0}, {5, 35, 0}};
    for (const Case& c : cases) {
        listener_.Clear();
        Press(c.x, c.y);
        Release(c.x, c.y);
        EXPECT_EQ(listener_.Reports(),
                  (Reports{"begin", "value " + std::to_string(c.position), "end"}))
            << c.x << "," << c.y;
    }
    category->Destroy();

    // Relative turns move a fraction of the arc: a third of half the turn
    // on this wide arc, so a quarter turn is three positions of twelve.
    HfcSetKnobMode(kHfcKnobRelativeCircular);
    CHfcCtrlSelectKnob* select = AddSelect(12, 15, 225.0f, -270.0f);
    listener_.Clear();
    Press(20, 0);
    MoveTo(40, 20);
    Release(40, 20);
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", "value 3", "end"}));
    EXPECT_EQ(select->GetValue(), 0);
}

TEST_F(KnobTest, RotaryEncoderWrapsAround) {
    CHfcCtrlRotaryEncoder* encoder = AddSelect<CHfcCtrlRotaryEncoder>(12, 15, 0.0f, 0.0f);
    listener_.setBack = true;
    struct Case {
        int value;
        int dy;
        std::vector<int> reported;
    } cases[] = {
        {0, -8, {1}},        // the press sits half way: 8 pixels up reach 1
        {0, -7, {}},         // ... 7 do not
        {0, 21, {}},         // every accumulator down to -14 shows 0
        {0, 22, {11}},       // -15 wraps to the last position
        {11, -8, {0}},       // past the last back to the first
        {5, -37, {6, 7}},    // on through the positions
        {2, 60, {1, 0, 11}}, // and down through 0
    };
    for (const Case& c : cases) {
        encoder->SetValue(c.value);
        listener_.Clear();
        DragBy(c.dy);
        EXPECT_EQ(listener_.values, c.reported) << c.value << " by " << c.dy;
    }

    // In the circular modes only the press reports.
    HfcSetKnobMode(kHfcKnobCircular);
    encoder->SetValue(4);
    listener_.Clear();
    Press(20, 0);
    MoveTo(20, 30);
    MoveTo(40, 20);
    Release(40, 20);
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", "value 11", "end"}));
}

TEST_F(KnobTest, SelectKnobDrawsTheFrameOfItsPosition) {
    CHfcCtrlSelectKnob* select = AddSelect(12, 15, 225.0f, -270.0f);
    for (int position : {0, 5, 11}) {
        select->SetValue(position);
        EXPECT_EQ(DrawnFrame(select), position);
    }
    // Disabled it is drawn the same.
    select->Disable(true);
    EXPECT_EQ(DrawnAlpha(select), 0xFFu);
}

} // namespace
