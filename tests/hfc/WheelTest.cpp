// The pitch and modulation wheels on the memory display: vertical drags with
// their step alignment and Shift, Ctrl asking for the default, the spring
// back at the release, and the frame they draw.
#include "FrameworkFixture.h"

#include <memory>

#include "HfcTestSupport.h"
#include "RecordingListener.h"
#include "hfc/CHfcCtrlWheel.h"

using namespace hfctest;

namespace {

using Reports = std::vector<std::string>;

constexpr int kLeft = 40;
constexpr int kTop = 60;
constexpr int kWidth = 16;
constexpr int kHeight = 20;

// 128 frames; frame n is opaque with blue n, except column 0, which is
// transparent so that what lies behind the strip shows there.
std::unique_ptr<CHfcBmp> MakeWheelStrip() {
    // The strip is 16 wide and 2560 high: frame n takes rows n * 20 to n * 20 + 19, so frame 64
    // starts at row 1280. Px lists blue first, which puts n in the low byte of a pixel read back.
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(kWidth, kHeight * 128);
    for (int n = 0; n < 128; ++n)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 1; x < kWidth; ++x)
                SetPixel(*bmp, x, n * kHeight + y, Px{static_cast<std::uint8_t>(n), 0, 0x90, 0xFF});
    return bmp;
}

class WheelTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it is
        // checked again before the layer is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        layer_ = AddLayer("layer", 0, 0, 300, 200);
        layer_->answer = false;
        strip_ = MakeWheelStrip();
    }
    void TearDown() override {
        // The wheels were added to the layer as raw pointers, so they go before the base class
        // takes its part down.
        wheels_.clear();
        FrameworkTest::TearDown();
    }
    // The pitch wheel by default: 0 .. 1270 in steps of 10, resting at 640.
    CHfcCtrlWheel* AddWheel(bool springBack = true, int restValue = 640) {
        HfcCtrlWheelParam p;
        p.x = kLeft;
        p.y = kTop;
        p.strip = strip_.get();
        p.frames = 128;
        p.minimum = 0;
        p.maximum = 1270;
        p.step = 10;
        p.restValue = restValue;
        p.springBack = springBack;
        auto wheel = std::make_unique<CHfcCtrlWheel>();
        EXPECT_TRUE(wheel->Setup(&p, 5, 9));
        wheel->SetListener(&listener_);
        wheel->Show(false);
        layer_->AddControl(wheel.get(), false);
        wheels_.push_back(std::move(wheel));
        return wheels_.back().get();
    }
    // Drags by dy pixels from the middle of the wheel; a negative dy goes up and raises the value.
    // Each pixel is a move of its own with its own Pump, so that -3 gives three separate steps.
    void DragBy(int dy) {
        Later();
        Win32Test::MouseDown(hwnd_, kLeft + 8, kTop + 10);
        Pump();
        for (int i = 1; i <= std::abs(dy); ++i) {
            Win32Test::MouseMove(hwnd_, kLeft + 8, kTop + 10 + (dy < 0 ? -i : i));
            Pump();
        }
        Win32Test::MouseUp(hwnd_, kLeft + 8, kTop + 10 + dy);
        Pump();
    }
    // Redraws the wheel and reads row 5 of its frame from the layer's picture. Column 0 shows what
    // lies behind the strip, other columns the frame itself.
    std::uint32_t Drawn(CHfcCtrlWheel* wheel, int x) {
        wheel->Update(true, false);
        return PixelOf(layer_->GetOffscreen(), kLeft + x, kTop + 5);
    }

    RecLayer* layer_ = nullptr;
    // Each wheel is given a bare pointer to this bitmap, which therefore has to outlive them.
    std::unique_ptr<CHfcBmp> strip_;
    RecordingListener listener_;
    std::vector<std::unique_ptr<CHfcCtrlWheel>> wheels_;
};

TEST_F(WheelTest, SetupTakesItsSizeFromTheStrip) {
    CHfcCtrlWheel* wheel = AddWheel();
    EXPECT_TRUE(wheel->IsCreated());
    EXPECT_TRUE(wheel->IsEnabled());
    EXPECT_EQ(wheel->GetRect().Width(), kWidth);
    EXPECT_EQ(wheel->GetRect().Height(), kHeight);
    EXPECT_EQ(wheel->GetMax(), 1270);
    EXPECT_EQ(wheel->GetTag(), 9);
    CHfcCtrlWheel bare;
    HfcCtrlWheelParam noStrip;
    EXPECT_FALSE(bare.Setup(nullptr, 1, 0));
    EXPECT_FALSE(bare.Setup(&noStrip, 1, 0));
    // A value beyond the range is cut to the maximum.
    wheel->SetValue(5000);
    EXPECT_EQ(wheel->GetValue(), 1270);
}

// Without Shift a pixel leads to the next multiple of 10, so 645 goes to 650 or 640, not 655 or
// 635; with Shift it counts 1. A step that would not change the value reports nothing: 1265
// dragged up by three pixels gives 1270 once.
TEST_F(WheelTest, DragsStepOnTheGridAndSpringBack) {
    CHfcCtrlWheel* wheel = AddWheel();
    struct Case {
        int value;
        bool shift;
        int dy;
        std::vector<int> reported; // after the press, before the release
    } cases[] = {
        {645, false, -1, {650}},
        {645, false, 1, {640}},
        {645, true, -1, {646}},
        {645, true, 2, {644, 643}},
        {640, false, -3, {650, 660, 670}},
        {1265, false, -3, {1270}}, // stops at the top
        {0, false, 2, {}},         // and at the bottom
    };
    for (const Case& c : cases) {
        wheel->SetValue(c.value);
        listener_.Clear();
        if (c.shift)
            Win32Test::KeyDown(VK_SHIFT);
        DragBy(c.dy);
        if (c.shift)
            Win32Test::KeyUp(VK_SHIFT);
        Pump();
        Reports expected{"begin"};
        for (int v : c.reported)
            expected.push_back("value " + std::to_string(v));
        // The rest value is reported before the end even when the drag itself reported nothing, as
        // from 0 downwards.
        expected.push_back("value 640"); // the spring back
        expected.push_back("end");
        EXPECT_EQ(listener_.Reports(), expected) << c.value << " by " << c.dy;
        // The wheel moves only when the listener sets it.
        EXPECT_EQ(wheel->GetValue(), c.value);
    }
}

TEST_F(WheelTest, ModulationWheelStaysWhereItIsLeft) {
    AddWheel(false, 0)->SetValue(100);
    DragBy(-2);
    // With springBack off no rest value comes before the end. The list starts at the press, so
    // SetValue reports nothing.
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", "value 110", "value 120", "end"}));
}

TEST_F(WheelTest, CtrlClickAppliesTheDefault) {
    CHfcCtrlWheel* wheel = AddWheel();
    wheel->SetValue(100);
    listener_.hasDefault = true;
    listener_.defaultValue = 640;
    Win32Test::KeyDown(VK_CONTROL);
    Pump();
    Later();
    Win32Test::MouseDown(hwnd_, kLeft + 8, kTop + 10);
    Pump();
    Win32Test::KeyUp(VK_CONTROL);
    // One pixel up now counts from the default: 650, where the old value 100 would have given 110.
    Win32Test::MouseMove(hwnd_, kLeft + 8, kTop + 9);
    Win32Test::MouseUp(hwnd_, kLeft + 8, kTop + 9);
    Pump();
    EXPECT_EQ(wheel->GetValue(), 640);
    EXPECT_EQ(listener_.log,
              (Reports{"clicked", "begin", "default?", "value 650", "value 640", "end"}));

    // A consumed click starts nothing.
    listener_.consumeClick = true;
    listener_.Clear();
    DragBy(-1);
    // Neither the moves nor the release report anything after it, not even the spring back.
    EXPECT_EQ(listener_.log, (Reports{"clicked"}));
}

TEST_F(WheelTest, DrawsItsFrameOverBlackOrTheBackground) {
    CHfcCtrlWheel* wheel = AddWheel();
    // The frame is the value divided by the step: 640 / 10 = 64.
    for (auto [value, frame] : {std::pair{0, 0}, {640, 64}, {1270, 127}}) {
        wheel->SetValue(value);
        EXPECT_EQ(Drawn(wheel, 5) & 0xFF, static_cast<std::uint32_t>(frame)) << value;
    }
    EXPECT_EQ(Drawn(wheel, 0), 0xFF000000u); // opaque black behind the strip
    // Disabled it is drawn at full opacity.
    wheel->Disable(true);
    EXPECT_EQ(Drawn(wheel, 5) >> 24, 0xFFu);

    auto background = std::make_unique<CHfcBmp>();
    background->Create(100, 100);
    FillBitmap(*background, Px{0x10, 0x20, 0x30, 0xFF});
    HfcCtrlWheelParam p = wheel->GetParam();
    p.background = background.get();
    ASSERT_TRUE(wheel->Setup(&p, 5, 0));
    wheel->Show(false);
    EXPECT_EQ(Drawn(wheel, 0), 0xFF302010u);
    // The background bitmap ends with this test body, but the wheel lives on in wheels_ until
    // TearDown, so it is destroyed here first.
    wheel->Destroy();
    EXPECT_FALSE(wheel->IsCreated());
}

} // namespace
