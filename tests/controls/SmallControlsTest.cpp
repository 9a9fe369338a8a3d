// The category image, the fading indicator, the slider, the arpeggio length
// bar and the key and octave selectors: what they show for their values and
// what the mouse makes them report.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "controls/CQWCtrlCatImage.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJSliders.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/ImageCache.h"
#include "win32/Win32.h"

namespace {

// A strip of `frames` frames stacked vertically, frame k filled with the
// opaque colour (B k, G 100, R 200).
std::unique_ptr<CHfcBmp> MakeStrip(int width, int frameHeight, int frames) {
    auto bmp = std::make_unique<CHfcBmp>();
    EXPECT_TRUE(bmp->Create(width, frameHeight * frames));
    // Rows are addressed through the stride, four bytes a pixel in the order blue, green, red,
    // alpha.
    auto* bits = static_cast<std::uint8_t*>(bmp->LockBits());
    for (int y = 0; y < frameHeight * frames; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bits + y * bmp->GetStride() + x * 4;
            // The frame number goes into the blue byte, so one drawn pixel tells which frame it
            // came from. One byte limits a strip to 256 distinguishable frames.
            p[0] = static_cast<std::uint8_t>(y / frameHeight);
            p[1] = 100;
            p[2] = 200;
            p[3] = 255;
        }
    bmp->UnlockBits();
    return bmp;
}

// Copies the four bytes into one integer. On a little-endian machine blue lands in the lowest
// byte, so the result reads as 0xAARRGGBB and its top byte is the alpha.
std::uint32_t PixelOf(CHfcOffscreenContext& context, int x, int y) {
    CHfcBmp* bmp = context.GetBitmap();
    auto* bits = static_cast<std::uint8_t*>(bmp->LockBits());
    std::uint32_t v = 0;
    std::memcpy(&v, bits + y * bmp->GetStride() + x * 4, 4);
    bmp->UnlockBits();
    return v;
}

// Which frame of MakeStrip a drawn pixel came from.
int FrameAt(CHfcOffscreenContext& context, int x, int y) {
    // The low byte is the blue that MakeStrip set. This holds for pixels copied unchanged; a
    // blended pixel gives some other number.
    return static_cast<int>(PixelOf(context, x, y) & 0xFF);
}

// Counts what a control reports. The three consume flags are the return values of the mouse hooks:
// true tells the control that the listener has dealt with the event, and the default false leaves
// it to the control's own handling.
struct Recorder : CHfcControlListener {
    void OnControlValueChanged(CHfcControl*, int value) override { values.push_back(value); }
    bool OnControlClicked(CHfcControl*, int, int, int) override {
        ++clicks;
        return consumeClick;
    }
    bool OnControlMouseMove(CHfcControl*, int, int, int) override { return consumeMove; }
    bool OnControlLButtonUp(CHfcControl*, int, int, int) override {
        ++releases;
        return consumeRelease;
    }
    std::vector<int> values;
    int clicks = 0;
    int releases = 0;
    bool consumeClick = false;
    bool consumeMove = false;
    bool consumeRelease = false;
};

class SmallControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertions stop the setup at the first failure, so later steps do not run without
        // the display, the mouse or the image cache they follow.
        ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        ASSERT_TRUE(HfcAcquireMouse());
        ASSERT_TRUE(AcquireImageCache());
        mouse = HfcGetMouse();
    }
    void TearDown() override {
        // A test may end in the middle of a drag, so a capture still held is dropped before the
        // mouse is given back.
        if (mouse->GetCaptureHolder())
            mouse->ReleaseCapture();
        ReleaseImageCache();
        HfcReleaseMouse();
    }
    CHfcMouse* mouse = nullptr;
};

// ---- category image ---------------------------------------------------------------------

struct CatCase {
    int id;
    std::int32_t v[6];
    int frame;
};

// State n selects frame 13 + n when no category frame applies: 0 gives 13 and 3 gives 16. State 6
// would give 19, one past the strip, and is held at 18. Category 40 ends at frame 11 and not at
// 14, the frame that a true category 11 gets in state 1.
TEST_F(SmallControlsTest, CategoryImagePicksItsFrameFromTheSixValues) {
    const CatCase cases[] = {
        {1, {5, 0, 0, 1, 0, 0}, 5},     // a category shows its own frame
        {1, {5, 0, 0, 1, 1, 0}, 12},    // value 4 = 1 overrides it
        {1, {11, 0, 0, 1, 0, 0}, 14},   // category 11 in state 1
        {1, {3, 0, 0, 0, 0, 0}, 13},    // state 0 whatever the category
        {1, {3, 0, 0, 3, 0, 0}, 16},    // state 3
        {1, {3, 0, 1, 0, 0, 0}, 17},    // flag 2 with state 0
        {1, {3, 0, 1, 1, 0, 0}, 3},     // flag 2 with state 1 follows step 3
        {0x1F, {3, 0, 0, 1, 0, 0}, 18}, // an id ending in F while value 5 is 0
        {0x1F, {3, 0, 0, 1, 0, 1}, 3},
        {1, {3, 0, 0, -2, 0, 0}, 3}, // a negative state behaves like 1
        // Damaged values stay inside the 19-frame strip.
        {1, {3, 0, 0, 6, 0, 0}, 18},
        {1, {3, 0, 0, 1000, 0, 0}, 18},
        {1, {40, 0, 0, 1, 0, 0}, 11},
        {1, {-7, 0, 0, 1, 0, 0}, 0},
    };
    // The strip is made once and outlives the image controls, which are given its bare pointer.
    auto strip = MakeStrip(8, 4, CQWCtrlCatImage::kFrameCount);
    for (const CatCase& c : cases) {
        CQWCtrlCatImage image;
        QWCatImageParam param;
        param.x = 2;
        param.y = 3;
        param.width = 8;
        param.height = 4;
        param.image = strip.get();
        ASSERT_TRUE(image.Setup(&param, c.id, 7));
        // SetData takes a non-const pointer, but the table is const, so the call must do no more
        // than read the six values.
        image.SetData(const_cast<std::int32_t*>(c.v), true);
        EXPECT_EQ(image.ChooseFrame(), c.frame)
            << "id " << c.id << " category " << c.v[0] << " state " << c.v[3];
        image.Show(false);
        CHfcOffscreenContext context(16, 12);
        image.Draw(&context);
        // The image covers x 2 to 9 and y 3 to 6 of the context, so (5, 4) lies inside it. This
        // checks that drawing uses the same frame that ChooseFrame returned.
        EXPECT_EQ(FrameAt(context, 5, 4), c.frame);
    }
}

TEST_F(SmallControlsTest, CategoryImageKeepsItsDataAndVeilsWhileDisabled) {
    auto strip = MakeStrip(8, 4, CQWCtrlCatImage::kFrameCount);
    CQWCtrlCatImage image;
    std::int32_t out[6];
    // Before Setup there are no values to return, and GetData says so by returning false. After
    // Destroy it does so again.
    EXPECT_FALSE(image.GetData(out));
    EXPECT_FALSE(image.Setup(nullptr, 1, 0));
    QWCatImageParam param;
    param.width = 8;
    param.height = 4;
    param.image = strip.get();
    ASSERT_TRUE(image.Setup(&param, 1, 0));
    EXPECT_TRUE(image.IsCreated());
    EXPECT_TRUE(image.IsEnabled());
    std::int32_t in[6] = {4, 9, 0, 1, 0, 0};
    // The six values must come back exactly as given, including the 9 in second place, which is
    // not a value the frame table exercises.
    image.SetData(in, false);
    ASSERT_TRUE(image.GetData(out));
    EXPECT_EQ(std::vector<std::int32_t>(out, out + 6), std::vector<std::int32_t>(in, in + 6));
    // A click is taken and changes nothing.
    EXPECT_TRUE(image.OnLButtonDown(mouse, 1, 1, 0));
    EXPECT_EQ(image.ChooseFrame(), 4);

    image.Show(false);
    image.Disable(false);
    CHfcOffscreenContext context(8, 4);
    image.Draw(&context);
    // Translucent white over frame 4's (B 4, G 100, R 200).
    const std::uint32_t veiled = PixelOf(context, 3, 2);
    // White laid over the frame raises each channel: blue from 4 to above 100, green from 100 to
    // above 150. An unveiled frame fails both checks.
    EXPECT_GT(veiled & 0xFF, 100u);
    EXPECT_GT((veiled >> 8) & 0xFF, 150u);

    image.Destroy();
    EXPECT_FALSE(image.GetData(out));
    EXPECT_FALSE(image.IsCreated());
}

// ---- fading indicator -------------------------------------------------------------------

class FlashTest : public SmallControlsTest {
protected:
    void SetUp() override {
        SmallControlsTest::SetUp();
        strip = MakeStrip(6, 5, 4); // frames 0-2 fade, frame 3 is the disabled look
        background = MakeStrip(6, 5, 1);
        param.strip = strip.get();
        param.background = background.get();
        param.frameCount = 3;
        param.frameTime = 100;
        // The array ends with SetUp, so the pointer to it is cleared after Setup. Tests that copy
        // param later do not carry a dangling address along.
        const std::int32_t values[3] = {1, 2, 3};
        param.values = values;
        ASSERT_TRUE(flash.Setup(&param, 4, 0));
        param.values = nullptr;
        flash.Show(false);
    }
    // Draws into a fresh context each time, so nothing of an earlier picture can be mistaken for
    // the current frame.
    int Drawn() {
        CHfcOffscreenContext context(6, 5);
        flash.Draw(&context);
        return FrameAt(context, 2, 2);
    }
    // The images are declared before the control. Members are destroyed in reverse order, so the
    // control goes before the bitmaps it was given.
    std::unique_ptr<CHfcBmp> strip, background;
    ZOVCtrlFlashParam param;
    CZOVCtrlFlash flash;
};

TEST_F(FlashTest, SetupRefusesIncompleteRecordsAndTakesDefaultSizes) {
    // The record names no size, so the control takes the strip's width and one frame of its
    // height. The divisor is frameCount plus one because the disabled look is an extra frame.
    EXPECT_EQ(flash.GetRect().Width(), 6);
    EXPECT_EQ(flash.GetRect().Height(), 5); // 20 / (3 + 1)
    EXPECT_EQ(flash.GetMax(), 3);
    // The unary plus turns each lambda into a plain function pointer. That gives the four entries
    // one common type, which the braced list needs.
    for (auto spoil : {+[](ZOVCtrlFlashParam& p) { p.strip = nullptr; },
                       +[](ZOVCtrlFlashParam& p) { p.background = nullptr; },
                       +[](ZOVCtrlFlashParam& p) { p.frameCount = 0; },
                       +[](ZOVCtrlFlashParam& p) { p.frameTime = 0; }}) {
        // Each round spoils one field of a fresh copy of a good record, so a refusal can be traced
        // to that field.
        ZOVCtrlFlashParam bad = param;
        spoil(bad);
        CZOVCtrlFlash other;
        EXPECT_FALSE(other.Setup(&bad, 1, 0));
        EXPECT_FALSE(other.IsCreated());
    }
}

// Value 3 at 100 ms a frame starts the countdown at 3 x 100 - 1 = 299. The expected list fits a
// frame taken before the tick is subtracted: 299 and 249 give 2, 199 and 149 give 1, 99 and 49
// give 0. The last tick would lead to -1, but the countdown stops at 0.
TEST_F(FlashTest, AValueFadesOneFramePerFrameTimeAndRestsOnFrameZero) {
    flash.SetValue(3, true);
    EXPECT_EQ(flash.GetCountdown(), 299);
    std::vector<int> shown;
    for (int tick = 0; tick < 6; ++tick) {
        flash.AdvanceFrame(50);
        shown.push_back(Drawn());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 1, 1, 0, 0}));
    EXPECT_EQ(flash.GetCountdown(), 0);
    flash.AdvanceFrame(50);
    EXPECT_EQ(Drawn(), 0);
}

// Value 0 starts at 0 x 100 - 1 = -1, which marks a countdown that is not running: a tick leaves
// it at -1 and frame 0 stays. Value 50 is limited to 3 and so begins with frame 2.
TEST_F(FlashTest, ZeroAndOversizedValues) {
    flash.SetValue(0, true);
    EXPECT_EQ(flash.GetCountdown(), -1);
    flash.AdvanceFrame(16);
    EXPECT_EQ(flash.GetShownFrame(), 0);
    EXPECT_EQ(flash.GetCountdown(), -1);

    flash.SetValue(50, true); // clamped to the frame count
    flash.AdvanceFrame(16);
    EXPECT_EQ(flash.GetShownFrame(), 2);
}

TEST_F(FlashTest, DisabledShowsItsOwnFrameWhileTheCountdownRunsOn) {
    flash.SetValue(3, true);
    flash.Disable(false);
    EXPECT_EQ(Drawn(), 3);
    flash.AdvanceFrame(150);
    EXPECT_EQ(Drawn(), 3);
    // The tick counts although the disabled frame hides it: 299 - 150 = 149. Once enabled again,
    // the control shows 149 / 100 = 1, as if it had been visible all along.
    EXPECT_EQ(flash.GetCountdown(), 149);
    flash.Enable(false);
    EXPECT_EQ(Drawn(), 1);
}

// Without a listener the press is refused. With one, the listener's own answer is passed back.
TEST_F(FlashTest, AClickIsTheListenersToTake) {
    EXPECT_FALSE(flash.OnLButtonDown(mouse, 1, 1, 0));
    Recorder listener;
    listener.consumeClick = true;
    flash.SetListener(&listener);
    EXPECT_TRUE(flash.OnLButtonDown(mouse, 1, 1, 0));
    EXPECT_EQ(listener.clicks, 1);
}

// ---- slider and length bar --------------------------------------------------------------

TEST_F(SmallControlsTest, SliderReportsUnclampedValuesWhileItHoldsTheCapture) {
    QJSlider slider;
    ASSERT_TRUE(slider.Setup(0, 0, 100, 12, nullptr, 0, 0, 5));
    EXPECT_NE(slider.marker, nullptr); // the shared arrow image
    Recorder listener;
    slider.SetListener(&listener);
    // The press sets and reports the value under the pointer at once, then takes the capture so
    // that moves outside the slider still reach it.
    EXPECT_TRUE(slider.OnLButtonDown(mouse, 50, 3, 0));
    // The mouse holds its captor as a CHfcMouseListener pointer, so the slider is converted to
    // that base before the comparison.
    EXPECT_EQ(mouse->GetCaptureHolder(), static_cast<CHfcMouseListener*>(&slider));
    slider.OnMouseMove(mouse, 120, 3, 0);
    slider.OnMouseMove(mouse, -10, 3, 0);
    // The value is scaled from the position and not simply copied: x 120 gives 121. Neither end
    // limits it, so a listener has to cope with values outside the slider.
    EXPECT_EQ(listener.values, (std::vector<int>{50, 121, -10}));
    EXPECT_EQ(slider.GetValue(), -10);
    slider.OnLButtonUp(mouse, -10, 3, 0);
    EXPECT_EQ(mouse->GetCaptureHolder(), nullptr);
    // Without the capture a move does nothing.
    slider.OnMouseMove(mouse, 30, 3, 0);
    EXPECT_EQ(listener.values.size(), 3u);
}

// Each hook is tried in turn. A consumed press neither reports nor takes the capture, and a
// consumed move leaves the last report standing. A consumed release also skips the slider's
// release of the capture, so the slider still holds it at the end.
TEST_F(SmallControlsTest, ListenerHooksConsumePressDragAndRelease) {
    QJSlider slider;
    ASSERT_TRUE(slider.Setup(0, 0, 100, 12, nullptr, 0, 0, 5));
    Recorder listener;
    slider.SetListener(&listener);
    listener.consumeClick = true;
    slider.OnLButtonDown(mouse, 50, 3, 0);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(mouse->GetCaptureHolder(), nullptr);

    listener.consumeClick = false;
    slider.OnLButtonDown(mouse, 50, 3, 0);
    listener.consumeMove = true;
    slider.OnMouseMove(mouse, 70, 3, 0);
    EXPECT_EQ(listener.values, (std::vector<int>{50}));
    listener.consumeRelease = true;
    slider.OnLButtonUp(mouse, 70, 3, 0);
    EXPECT_EQ(mouse->GetCaptureHolder(), static_cast<CHfcMouseListener*>(&slider));
}

TEST_F(SmallControlsTest, ArpLengthBarClampsAndFillsInProportion) {
    {
        // Without the shared images the bar stays not created.
        ReleaseImageCache();
        QJArpLengthBar missing;
        EXPECT_FALSE(missing.Setup(0, 0, 9));
        EXPECT_FALSE(missing.IsCreated());
        ASSERT_TRUE(AcquireImageCache());
    }
    QJArpLengthBar bar;
    ASSERT_TRUE(bar.Setup(0, 0, 9));
    ASSERT_NE(bar.bar, nullptr);
    // Make the geometry the one of the example: 130 wide.
    bar.Resize(130, bar.GetRect().Height(), false);
    Recorder listener;
    bar.SetListener(&listener);
    bar.OnLButtonDown(mouse, 64, 2, 0);
    bar.OnMouseMove(mouse, 200, 2, 0);
    bar.OnMouseMove(mouse, -40, 2, 0);
    // Unlike the slider, this bar limits what it reports: x 200 gives 127 and x -40 gives 0.
    EXPECT_EQ(listener.values, (std::vector<int>{64, 127, 0}));
    bar.SetValue(127, false);
    EXPECT_EQ(bar.FillWidth(), 127);
    bar.SetValue(0, false);
    EXPECT_EQ(bar.FillWidth(), 0);
    bar.OnLButtonUp(mouse, 0, 0, 0);
    EXPECT_EQ(listener.releases, 1);
}

// ---- key and octave selectors -----------------------------------------------------------

TEST_F(SmallControlsTest, KeySelectorMarkerPositions) {
    const struct {
        int value, offset;
    } cases[] = {{0, 1},
                 {61, 250},
                 {127, 49 * 10 + 32 - 3},
                 // Values a page should never set stay on the keyboard.
                 {-1, 1},
                 {-13, 1},
                 {300, 49 * 10 + 32 - 3}};
    for (const auto& c : cases)
        EXPECT_EQ(QJKeySelector::MarkerOffset(c.value), c.offset) << c.value;
}

// The listener's click hook is called and returns false, so the selector goes on to take the
// capture. No value is reported, which leaves the choice of key to the listener.
TEST_F(SmallControlsTest, KeySelectorPressTakesTheCaptureAndReportsNothing) {
    QJKeySelector selector;
    selector.Create(0, 0, 300, 40, 3);
    selector.Enable(false);
    Recorder listener;
    selector.SetListener(&listener);
    EXPECT_TRUE(selector.OnLButtonDown(mouse, 100, 20, 0));
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(mouse->GetCaptureHolder(), static_cast<CHfcMouseListener*>(&selector));
    selector.OnLButtonUp(mouse, 100, 20, 0);
    EXPECT_EQ(mouse->GetCaptureHolder(), nullptr);
}

// The octave is x / 49, limited to the range: 100 gives 2, 600 gives 12 and is held at 10, -50
// gives 0. During a drag a report follows a change of octave, while a press reports in any case.
TEST_F(SmallControlsTest, OctaveSelectorSelectsByFortyNinePixelsAndReportsChangesWhileDragging) {
    QJOctaveSelector selector;
    selector.Create(0, 0, 560, 30, 3);
    selector.SetMin(0);
    selector.SetMax(10);
    selector.Enable(false);
    Recorder listener;
    selector.SetListener(&listener);
    selector.OnLButtonDown(mouse, 100, 5, 0);
    EXPECT_EQ(selector.GetValue(), 2);
    selector.OnMouseMove(mouse, 110, 5, 0); // same octave: no report
    selector.OnMouseMove(mouse, 600, 5, 0);
    selector.OnMouseMove(mouse, -50, 5, 0);
    EXPECT_EQ(listener.values, (std::vector<int>{2, 10, 0}));
    // The press reports even an unchanged octave.
    selector.OnLButtonDown(mouse, 10, 5, 0);
    EXPECT_EQ(listener.values.back(), 0);
    EXPECT_EQ(listener.values.size(), 4u);
    // The last octave has a narrower frame than octave 2, as the keyboard ends at key 127, its
    // eighth note.
    EXPECT_EQ(QJOctaveSelector::FrameWidth(10), 37);
    EXPECT_EQ(QJOctaveSelector::FrameWidth(2), 51);
}

TEST_F(SmallControlsTest, OctaveSelectorFramesTheSelectedOctave) {
    QJOctaveSelector selector;
    selector.Create(0, 0, 560, 30, 3);
    selector.SetMin(0);
    selector.SetMax(10);
    selector.SetValue(2);
    selector.Show(false);
    CHfcOffscreenContext context(560, 30);
    selector.Draw(&context);
    // The two outlines start at x 98 and 99; inside them nothing is drawn.
    EXPECT_EQ(PixelOf(context, 98, 10), QJOctaveSelector::kFrameColor);
    EXPECT_EQ(PixelOf(context, 99, 10), QJOctaveSelector::kFrameColor);
    // x 120 lies inside the frame of octave 2, which starts at 2 x 49 = 98, and x 20 lies in
    // octave 0. An alpha of 0 shows that neither place was painted.
    EXPECT_EQ(PixelOf(context, 120, 10) >> 24, 0u);
    EXPECT_EQ(PixelOf(context, 20, 10) >> 24, 0u);
}

} // namespace
