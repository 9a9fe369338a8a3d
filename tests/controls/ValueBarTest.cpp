// The horizontal value bar in a framework window on the memory display: what
// it draws for its values, bar and text drags, arrow keys, in-place typing,
// and the two parts that take the key focus.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/FrameworkFixture.h"
#include "hfc/HfcTestSupport.h"
#include "hfc/ImageCache.h"

using namespace hfctest;

namespace {

// Where the bar lies in the page: the control at (20, 30), its bar 2 pixels
// in and 1 down, drawn one row lower still; the text at (70, 1).
constexpr int kLeft = 20, kTop = 30;
constexpr int kBarX = 2, kBarY = 1, kBarW = 63, kBarH = 9;
constexpr int kTextX = 70, kTextY = 1, kGlyphW = 4, kGlyphH = 6, kChars = 4;
constexpr int kBarRow = kTop + kBarY + 1 + 3; // a row inside the drawn bar
constexpr int kTextRow = kTop + kTextY + 2;
constexpr std::uint32_t kBackColour = 0xFF102030u;
constexpr std::uint32_t kFocusColour = 0xFFFF0000u;

// Opaque pixel of a bitmap as 0xAARRGGBB.
void Put(CHfcBmp& bmp, int x, int y, std::uint32_t argb) {
    auto* base = static_cast<std::uint8_t*>(bmp.LockBits());
    std::memcpy(base + y * bmp.GetStride() + x * 4, &argb, 4);
    bmp.UnlockBits();
}

std::unique_ptr<CHfcBmp> Solid(int w, int h, std::uint32_t argb) {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(*bmp, x, y, argb);
    return bmp;
}

// Column k of the bar image is 0xFF00C8kk, so a drawn pixel tells which
// column of the image it came from.
constexpr std::uint32_t BarPixel(int column) {
    return 0xFF00C800u | static_cast<std::uint32_t>(column);
}

std::unique_ptr<CHfcBmp> BarImage() {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(kBarW, kBarH);
    for (int y = 0; y < kBarH; ++y)
        for (int x = 0; x < kBarW; ++x)
            Put(*bmp, x, y, BarPixel(x));
    return bmp;
}

// 128 glyph cells; every pixel of the cell of code k is 0xFF8040kk.
constexpr std::uint32_t Glyph(int code) {
    return 0xFF804000u | static_cast<std::uint32_t>(code);
}

std::unique_ptr<CHfcBmp> GlyphStrip() {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(kGlyphW, kGlyphH * 128);
    for (int y = 0; y < kGlyphH * 128; ++y)
        for (int x = 0; x < kGlyphW; ++x)
            Put(*bmp, x, y, Glyph(y / kGlyphH));
    return bmp;
}

// A page: records what the bar reports and, when asked to, sets a reported
// value back into the bar as a page does.
class Page : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl* c, int value) override {
        values.push_back(value);
        if (echo)
            c->SetValue(value);
    }
    void OnControlTextCommitted(CHfcControl*, void* data) override {
        commits.push_back(static_cast<const char*>(data));
    }
    bool OnControlDoubleClicked(CHfcControl*, int, int, int) override {
        ++doubleClicks;
        return false;
    }
    bool OnControlClicked(CHfcControl*, int, int, int) override { return consumeClicks; }
    bool OnControlMouseMove(CHfcControl*, int, int, int) override {
        ++moves;
        return false;
    }
    std::vector<int> values;
    std::vector<std::string> commits;
    int doubleClicks = 0;
    int moves = 0;
    bool echo = false;
    bool consumeClicks = false;
};

class ValueBarTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(AcquireImageCache());
        cacheHeld_ = true;
        CHfcControl::SetClock([this] { return now_; });
        page_ = AddLayer("page", 0, 0, 300, 200);
        background_ = Solid(300, 200, 0xFF000000u);
        back_ = Solid(100, 14, kBackColour);
        bar_ = BarImage();
        glyphs_ = GlyphStrip();
    }
    void TearDown() override {
        bars_.clear();
        if (cacheHeld_)
            ReleaseImageCache();
        FrameworkTest::TearDown();
    }
    QWValueBarParam Record(int min, int max, int origin) {
        QWValueBarParam p;
        p.x = kLeft;
        p.y = kTop;
        p.bgX = kLeft;
        p.bgY = kTop;
        p.background = background_.get();
        p.barX = kBarX;
        p.barY = kBarY;
        p.barImage = bar_.get();
        p.textX = kTextX;
        p.textY = kTextY;
        p.characters = kChars;
        p.glyphStrip = glyphs_.get();
        p.minimum = min;
        p.maximum = max;
        p.origin = origin;
        p.textScale = 1.0f;
        p.dragFactor = 10.0f;
        p.fineFactor = 1.0f;
        p.backImage = back_.get();
        return p;
    }
    CQWCtrlHorizontalValueBar* Add(const QWValueBarParam& p) {
        auto bar = std::make_unique<CQWCtrlHorizontalValueBar>();
        EXPECT_TRUE(bar->Setup(&p, 9, 2));
        bar->SetListener(&listener_);
        bar->SetFocusColor(kFocusColour);
        bar->Show(false);
        page_->AddControl(bar.get(), false);
        bars_.push_back(std::move(bar));
        return bars_.back().get();
    }
    CQWCtrlHorizontalValueBar* Add(int min, int max, int origin) {
        return Add(Record(min, max, origin));
    }
    std::uint32_t Pixel(int x, int y) { return PixelOf(page_->GetOffscreen(), x, y); }
    // Which bar pixels (0 to kBarW - 1) show the bar image, as a string of
    // '#' (the image's own column) and '.' (the back image).
    std::string BarRow(CQWCtrlHorizontalValueBar* bar) {
        bar->Update(true, false);
        std::string row;
        for (int k = 0; k < kBarW; ++k) {
            const std::uint32_t p = Pixel(kLeft + kBarX + k, kBarRow);
            row += p == BarPixel(k) ? '#' : p == kBackColour ? '.' : '?';
        }
        return row;
    }
    static std::string Span(int from, int to) { // '#' from `from` to `to` inclusive
        std::string row(kBarW, '.');
        for (int k = from; k <= to; ++k)
            row[static_cast<std::size_t>(k)] = '#';
        return row;
    }
    // Client points of the bar's pixel k and of the text.
    static int BarPoint(int k) { return kLeft + kBarX + k; }
    static constexpr int kBarClientY = kTop + kBarY + 3;
    static constexpr int kTextClientX = kLeft + kTextX + 5;
    static constexpr int kTextClientY = kTextRow;

    void Down(int x, int y) {
        now_ += 10;
        Win32Test::MouseDown(hwnd_, x, y);
        Pump();
    }
    void MoveTo(int x, int y, std::uint32_t ms = 10) {
        now_ += ms;
        Win32Test::MouseMove(hwnd_, x, y);
        Pump();
    }
    void Up(int x, int y) {
        Win32Test::MouseUp(hwnd_, x, y);
        Pump();
        Later();
    }
    void DoubleClick(int x, int y) {
        Later();
        Win32Test::Click(hwnd_, x, y);
        Win32Test::Click(hwnd_, x, y);
        Pump();
        Later();
    }
    void Key(UINT vk) {
        Win32Test::KeyDown(vk);
        Win32Test::KeyUp(vk);
        Pump();
    }

    RecLayer* page_ = nullptr;
    Page listener_;
    std::uint32_t now_ = 100000;
    bool cacheHeld_ = false;
    std::unique_ptr<CHfcBmp> background_, back_, bar_, glyphs_;
    std::vector<std::unique_ptr<CQWCtrlHorizontalValueBar>> bars_;
};

TEST_F(ValueBarTest, SetupRefusesIncompleteRecordsAndTakesItsSizes) {
    QWValueBarParam p = Record(0, 127, 0);
    CQWCtrlHorizontalValueBar none;
    EXPECT_FALSE(none.Setup(nullptr, 1, 0));
    QWValueBarParam noBackground = p;
    noBackground.background = nullptr;
    EXPECT_FALSE(none.Setup(&noBackground, 1, 0));
    QWValueBarParam noBar = p;
    noBar.barImage = nullptr;
    EXPECT_FALSE(none.Setup(&noBar, 1, 0));
    EXPECT_FALSE(none.IsCreated());

    CQWCtrlHorizontalValueBar bar;
    ASSERT_TRUE(bar.Setup(&p, 9, 2));
    EXPECT_TRUE(bar.IsCreated());
    EXPECT_TRUE(bar.IsEnabled());
    EXPECT_EQ(bar.GetRect().left, kLeft);
    EXPECT_EQ(bar.GetRect().Width(), 100); // the back image's
    EXPECT_EQ(bar.GetRect().Height(), 14);
    EXPECT_EQ(bar.GetId(), 9);
    EXPECT_EQ(bar.GetTag(), 2);
    EXPECT_EQ(bar.BarRect().right, kBarX + kBarW); // the bar image's width
    EXPECT_EQ(bar.TextRect().right, kTextX + kGlyphW * kChars);
    EXPECT_EQ(bar.TextRect().bottom, kTextY + kGlyphH); // the strip's height / 128
    EXPECT_EQ(bar.GetEngine().GetSelectionColor(), 0x2B0000FFu);
    EXPECT_EQ(bar.GetEngine().GetCaretColor(), 0xFF000000u);

    bar.SetValue(200, false);
    EXPECT_EQ(bar.GetValue(), 127);
    bar.SetValue(-5, false);
    EXPECT_EQ(bar.GetValue(), 0);
    bar.SetData(nullptr, true);
    EXPECT_EQ(bar.GetText(), "");
    bar.Destroy();
    EXPECT_FALSE(bar.IsCreated());
    EXPECT_FALSE(bar.IsEnabled());
    EXPECT_FALSE(bar.IsDirty());
}

TEST_F(ValueBarTest, DrawsTheFillFromTheOrigin) {
    struct Case {
        int min, max, origin, value;
        std::string row;
    } cases[] = {
        {0, 127, 0, 0, Span(0, -1)},    {0, 127, 0, 1, Span(0, 0)},
        {0, 127, 0, 127, Span(0, 62)},  {-64, 64, 0, 0, Span(31, 31)}, // the centre mark
        {-64, 64, 0, 64, Span(31, 62)}, {-64, 64, 0, -64, Span(0, 31)},
        {-12, 0, -12, -6, Span(0, 31)}, // grows right from the left end
    };
    for (const Case& c : cases) {
        CQWCtrlHorizontalValueBar* bar = Add(c.min, c.max, c.origin);
        bar->SetValue(c.value, true);
        EXPECT_EQ(BarRow(bar), c.row) << c.min << ".." << c.max << " at " << c.value;
        bar->Hide(false);
    }
}

TEST_F(ValueBarTest, RandomMarkShowsAtTheMinimumInsteadOfTheBar) {
    QWValueBarParam p = Record(-64, 64, 0);
    p.randomMark = 1;
    CQWCtrlHorizontalValueBar* bar = Add(p);
    bar->SetValue(-64, true);
    bar->Update(true, false);
    CHfcBmp* mark = GetImageCache()->GetImage("HorizontalValueBar_RND");
    ASSERT_NE(mark, nullptr);
    // The mark's pixels blended over the back image.
    for (int k : {0, 20, 40, 62}) {
        const Px src = PixelAt(*mark, k, 3);
        std::uint8_t expected[4];
        std::memcpy(expected, &kBackColour, 4);
        HfcBlendPixel(expected, src.data(), src[3]);
        std::uint32_t e = 0;
        std::memcpy(&e, expected, 4);
        EXPECT_EQ(Pixel(kLeft + kBarX + k, kBarRow), e) << k;
    }
    // Above the minimum the bar is back.
    bar->SetValue(0, true);
    EXPECT_EQ(BarRow(bar), Span(31, 31));
}

TEST_F(ValueBarTest, ShowsItsTextUnchanged) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetData(const_cast<char*>("5%"), true);
    bar->Update(true, false);
    EXPECT_EQ(bar->GetText(), "5%");
    EXPECT_EQ(Pixel(kLeft + kTextX + 1, kTextRow), Glyph('5'));
    EXPECT_EQ(Pixel(kLeft + kTextX + kGlyphW + 1, kTextRow), Glyph('%'));
    EXPECT_EQ(Pixel(kLeft + kTextX + 2 * kGlyphW + 1, kTextRow), kBackColour); // the text ends
}

TEST_F(ValueBarTest, BarPressJumpsAndBarDragFollowsSpeedAndShift) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetValue(50, false);
    // The ends of the bar give the minimum and at most the maximum.
    Down(BarPoint(kBarW - 1), kBarClientY);
    Up(BarPoint(kBarW - 1), kBarClientY);
    Down(BarPoint(0), kBarClientY);
    Up(BarPoint(0), kBarClientY);
    EXPECT_EQ(listener_.values, (std::vector<int>{125, 0}));
    EXPECT_EQ(bar->GetValue(), 50); // the page sets the value, not the bar

    listener_.values.clear();
    bar->SetValue(0, false);
    Down(BarPoint(0), kBarClientY); // already 0: nothing to report
    EXPECT_EQ(bar->GetDragMode(), CQWCtrlHorizontalValueBar::kDragBar);
    // One pixel is 128 / 63 values at full speed: 0.5 + 2.03 and + 4.06.
    MoveTo(BarPoint(1), kBarClientY);
    MoveTo(BarPoint(2), kBarClientY);
    // With Shift a pixel is a tenth of a value: 4.66 and then 5.06.
    Win32Test::KeyDown(VK_SHIFT);
    MoveTo(BarPoint(3), kBarClientY);
    MoveTo(BarPoint(7), kBarClientY);
    Win32Test::KeyUp(VK_SHIFT);
    // After a long pause the drag is slowed to 1/32: + 0.063.
    MoveTo(BarPoint(8), kBarClientY, 2000);
    // Far beyond the left end: clamped to the minimum.
    MoveTo(BarPoint(-30), kBarClientY);
    MoveTo(BarPoint(-31), kBarClientY);
    Up(BarPoint(-31), kBarClientY);
    EXPECT_EQ(listener_.values, (std::vector<int>{2, 4, 5, 0}));
    EXPECT_EQ(bar->GetDragMode(), CQWCtrlHorizontalValueBar::kDragNone);
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    EXPECT_GT(listener_.moves, 0);
}

TEST_F(ValueBarTest, DraggingLeftBelowZeroNeverRaisesTheValue) {
    CQWCtrlHorizontalValueBar* bar = Add(-64, 64, 0);
    bar->SetValue(-64, false);
    Down(BarPoint(0), kBarClientY);
    Win32Test::KeyDown(VK_SHIFT);
    MoveTo(BarPoint(-1), kBarClientY);
    MoveTo(BarPoint(-2), kBarClientY);
    Win32Test::KeyUp(VK_SHIFT);
    Up(BarPoint(-2), kBarClientY);
    EXPECT_TRUE(listener_.values.empty());

    // From -10 a step down needs as many pixels as a step up.
    bar->SetValue(-10, false);
    Down(kTextClientX, kTextClientY);
    Win32Test::KeyDown(VK_SHIFT);
    for (int dy = 1; dy <= 5; ++dy)
        MoveTo(kTextClientX, kTextClientY + dy);
    EXPECT_TRUE(listener_.values.empty()); // five pixels down come to -10.0: still -10
    MoveTo(kTextClientX, kTextClientY + 6);
    Win32Test::KeyUp(VK_SHIFT);
    Up(kTextClientX, kTextClientY + 6);
    EXPECT_EQ(listener_.values, (std::vector<int>{-11}));
}

TEST_F(ValueBarTest, TextDragMovesLikeAKnob) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetValue(20, false);
    Down(kTextClientX, kTextClientY);
    EXPECT_EQ(bar->GetDragMode(), CQWCtrlHorizontalValueBar::kDragText);
    // Ten pixels up with Shift: one value.
    Win32Test::KeyDown(VK_SHIFT);
    MoveTo(kTextClientX, kTextClientY - 10);
    Win32Test::KeyUp(VK_SHIFT);
    // Sideways changes nothing; ten pixels up at full speed are ten values.
    MoveTo(kTextClientX + 30, kTextClientY - 10);
    MoveTo(kTextClientX + 30, kTextClientY - 20);
    // Down again, far: clamped to the minimum.
    MoveTo(kTextClientX + 30, kTextClientY + 40);
    Up(kTextClientX + 30, kTextClientY + 40);
    EXPECT_EQ(listener_.values, (std::vector<int>{21, 31, 0}));
}

TEST_F(ValueBarTest, PressesOutsideBothAreasAreNotTaken) {
    Add(0, 127, 0);
    Log().clear();
    Down(kLeft + 90, kTop + 12); // right of the text, below the bar's reach
    Up(kLeft + 90, kTop + 12);
    EXPECT_TRUE(listener_.values.empty());
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().who, "page"); // passed on to the layer
    EXPECT_EQ(Log().front().what, "LButtonDown");

    // A page that consumes the click stops the drag.
    listener_.consumeClicks = true;
    Down(BarPoint(10), kBarClientY);
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    Up(BarPoint(10), kBarClientY);
    EXPECT_TRUE(listener_.values.empty());
}

TEST_F(ValueBarTest, ArrowKeysStepTheValueWithinItsRange) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetTakesKeyFocusOnClick(true);
    listener_.echo = true;
    bar->SetValue(126, false);
    Down(BarPoint(62), kBarClientY); // 125
    Up(BarPoint(62), kBarClientY);
    ASSERT_TRUE(bar->HasKeyFocus());
    const std::pair<UINT, int> table[] = {{VK_UP, 126},   {VK_RIGHT, 127}, {VK_UP, 127},
                                          {VK_DOWN, 126}, {VK_LEFT, 125},  {'A', 125}};
    for (auto [vk, value] : table) {
        Key(vk);
        EXPECT_EQ(bar->GetValue(), value) << vk;
    }
    // The press, then every step but the one at the maximum and the letter.
    EXPECT_EQ(listener_.values, (std::vector<int>{125, 126, 127, 126, 125}));

    // While the mouse is held, keys are not taken.
    listener_.values.clear();
    Down(BarPoint(62), kBarClientY);
    Key(VK_UP);
    Up(BarPoint(62), kBarClientY);
    EXPECT_TRUE(listener_.values.empty());
}

TEST_F(ValueBarTest, DoubleClickOnTheTextTypesAValue) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetData(const_cast<char*>("17"), true);
    DoubleClick(kTextClientX, kTextClientY);
    ASSERT_TRUE(bar->IsEditing());
    EXPECT_EQ(listener_.doubleClicks, 1);
    EXPECT_EQ(bar->GetKeyFocusPart(), CQWCtrlHorizontalValueBar::kTextPart);
    EXPECT_TRUE(bar->HasKeyFocus());
    EXPECT_STREQ(bar->GetEngine().GetText(), "17");
    EXPECT_EQ(bar->GetEngine().GetSelectionStart(), 0);
    EXPECT_EQ(bar->GetEngine().GetSelectionEnd(), 2);

    Win32Test::TypeText("42");
    Pump();
    Key(VK_BACK);
    Win32Test::TypeText("5");
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(listener_.commits, (std::vector<std::string>{"45"}));
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_FALSE(bar->HasKeyFocus());
    EXPECT_EQ(bar->GetText(), "17"); // until the page sets it
    EXPECT_TRUE(listener_.values.empty());

    // Escape ends typing without a commit.
    DoubleClick(kTextClientX, kTextClientY);
    ASSERT_TRUE(bar->IsEditing());
    Win32Test::TypeText("9");
    Pump();
    Key(VK_ESCAPE);
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(listener_.commits.size(), 1u);

    // So does losing the focus to another control.
    CQWCtrlHorizontalValueBar* other = [&] {
        QWValueBarParam p = Record(0, 127, 0);
        p.y = kTop + 40;
        return Add(p);
    }();
    other->SetTakesKeyFocusOnClick(true);
    DoubleClick(kTextClientX, kTextClientY);
    ASSERT_TRUE(bar->IsEditing());
    Win32Test::TypeText("8");
    Pump();
    Down(BarPoint(5), kBarClientY + 40);
    Up(BarPoint(5), kBarClientY + 40);
    EXPECT_TRUE(other->HasKeyFocus());
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(listener_.commits.size(), 1u);

    // A bar that is not editable only tells the page of the double click.
    bar->SetEditable(false);
    DoubleClick(kTextClientX, kTextClientY);
    EXPECT_FALSE(bar->IsEditing());
}

TEST_F(ValueBarTest, TypingDrawsTheEngineAndBlinksEachIdleStep) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetData(const_cast<char*>("AB"), true);
    DoubleClick(kTextClientX, kTextClientY);
    ASSERT_TRUE(bar->IsEditing());
    Key(VK_DOWN); // caret to the end, nothing selected
    int shown = 0;
    for (int i = 0; i < 25; ++i) {
        bar->UpdateTextCursor();
        shown += bar->GetEngine().IsCaretShown() ? 1 : 0;
        EXPECT_FALSE(bar->IsDirty()) << i; // every step drawn
    }
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(Pixel(kLeft + kTextX + 1, kTextRow), Glyph('A'));
    // Pressing the bar ends typing.
    Down(BarPoint(5), kBarClientY);
    Up(BarPoint(5), kBarClientY);
    EXPECT_FALSE(bar->IsEditing());
    const int phase = bar->GetEngine().GetBlinkPhase();
    bar->UpdateTextCursor();
    EXPECT_EQ(bar->GetEngine().GetBlinkPhase(), phase);
    EXPECT_TRUE(listener_.commits.empty());
}

TEST_F(ValueBarTest, TextAndBarTakeTheFocusAsTwoPartsWithTheirOwnMarks) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    // Without focus on click a press leaves the focus alone.
    Down(BarPoint(5), kBarClientY);
    Up(BarPoint(5), kBarClientY);
    EXPECT_FALSE(bar->HasKeyFocus());

    bar->SetTakesKeyFocusOnClick(true);
    struct Case {
        int x, y, part;
        HfcRect marks; // corners of the focus frame in the page
    } cases[] = {
        {kTextClientX, kTextClientY, CQWCtrlHorizontalValueBar::kTextPart,
         HfcRect{kLeft + kTextX - 2, kTop + kTextY - 2, kLeft + kTextX + kGlyphW * kChars - 1 + 2,
                 kTop + kTextY + kGlyphH - 1 + 2}},
        {BarPoint(5), kBarClientY, CQWCtrlHorizontalValueBar::kBarPart,
         HfcRect{kLeft + kBarX - 3, kTop + kBarY - 3, kLeft + kBarX + kBarW - 1 + 5,
                 kTop + kBarY + kBarH - 1 + 5}},
    };
    for (const Case& c : cases) {
        Down(c.x, c.y);
        Up(c.x, c.y);
        ASSERT_TRUE(bar->HasKeyFocus());
        EXPECT_EQ(bar->GetKeyFocusPart(), c.part);
        bar->Update(true, false);
        const HfcRect& m = c.marks;
        for (auto [x, y] : {std::pair{m.left, m.top}, std::pair{m.right, m.top},
                            std::pair{m.left, m.bottom}, std::pair{m.right, m.bottom},
                            std::pair{m.left + 2, m.top}, std::pair{m.right, m.bottom - 2}}) {
            const std::uint32_t p = Pixel(x, y);
            EXPECT_GT((p >> 16) & 0xFF, 0xC0u) << c.part << " at " << x << "," << y;
            EXPECT_LT(p & 0xFF, 0x40u) << c.part << " at " << x << "," << y;
        }
        // The middle of each edge is left unmarked.
        EXPECT_NE(Pixel((m.left + m.right) / 2, m.top), kFocusColour) << c.part;
    }
    // Another control without colour draws no marks: the factory's bars.
    bar->SetFocusColor(0);
    bar->Update(true, false);
    EXPECT_NE(Pixel(kLeft + kBarX - 3, kTop + kBarY - 3), kFocusColour);
}

TEST_F(ValueBarTest, DoubleClickOnTheBarActsAsAPress) {
    CQWCtrlHorizontalValueBar* bar = Add(0, 127, 0);
    bar->SetValue(3, false);
    DoubleClick(BarPoint(62), kBarClientY);
    EXPECT_EQ(listener_.values, (std::vector<int>{125, 125}));
    EXPECT_EQ(listener_.doubleClicks, 0);
    EXPECT_FALSE(bar->IsEditing());
}

} // namespace
