// The zone and slope bar in a page: which edge a press grabs, the jump to
// the pressed value, drag steps, marks and the disabled bar.
#include "GraphControlFixture.h"

#include "controls/W62ZoneSlopeBar.h"

using namespace graphtest;

namespace {

constexpr std::uint32_t kInside = 0xFF003983u;
constexpr std::uint32_t kOutside = 0xFFDB0330u;
const Px kGrey{128, 128, 128, 255};
const Px kBlue{255, 0, 0, 255}; // B, G, R, A
const Px kRed{0, 0, 255, 255};

// A 128-pixel bar over 0..127 at control (10, 5): value v lies at layer x
// 30 + v, and the bar's middle row at layer y 130.
class ZoneSlopeBarTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        W62ZoneSlopeBarParam p{};
        p.x = 20;
        p.y = 120;
        p.background = Solid(150, 20, kGrey);
        p.barX = 10;
        p.barY = 5;
        p.zoneImage = Solid(128, 10, kBlue);
        p.slopeImage = Solid(128, 10, kRed);
        p.insideColour = kInside;
        p.outsideColour = kOutside;
        p.minimum = 0;
        p.maximum = 127;
        p.dragResolution = 10.0f;
        auto bar = std::make_unique<W62ZoneSlopeBar>();
        ASSERT_TRUE(bar->Setup(&p, 3, 0));
        bar_ = Place(std::move(bar));
        listener_.twoWords = true;
    }
    void Edges(int zb, int zt, int bse, int tss) {
        ZoneSlopeReport r[4] = {{0, zb}, {1, zt}, {2, bse}, {3, tss}};
        for (ZoneSlopeReport& e : r)
            bar_->SetData(&e, true);
    }
    static int X(int value) { return 30 + value; }
    static constexpr int kY = 130;

    W62ZoneSlopeBar* bar_ = nullptr;
};

TEST_F(ZoneSlopeBarTest, SizesComeFromTheImages) {
    EXPECT_EQ(bar_->GetRect().Width(), 150);
    EXPECT_EQ(bar_->GetRect().Height(), 20);
    EXPECT_EQ(bar_->State().barWidth, 128);
    W62ZoneSlopeBar other;
    EXPECT_FALSE(other.Setup(nullptr, 1, 0));
}

TEST_F(ZoneSlopeBarTest, PressGrabsTheNearEdgeInOrderAndJumpsToThePressedValue) {
    struct Case {
        int zb, zt, bse, tss; // edges
        int at;               // pressed value
        int code;             // grabbed edge
    } cases[] = {
        {0, 127, 0, 127, 64, 1},   // none near: 64 >= 63, the zone top
        {0, 127, 0, 127, 62, 0},   // below the middle: the zone bottom
        {0, 127, 20, 100, 102, 3}, // within 3 of the top slope start
        {0, 127, 20, 100, 104, 1}, // 4 away is not near
        {0, 127, 2, 100, 1, 0},    // the zone bottom before the bottom slope end
        {0, 127, 20, 124, 125, 1}, // the zone top before the top slope start
        {10, 90, 19, 100, 20, 2},  // the bottom slope end alone
    };
    for (const Case& c : cases) {
        Edges(c.zb, c.zt, c.bse, c.tss);
        Down(X(c.at), kY);
        EXPECT_EQ(listener_.Take(),
                  (Reports{{"Clicked", 10 + c.at, 10}, {"Committed", c.code, c.at}}))
            << c.at;
        EXPECT_EQ(bar_->GetGrabbedHandle(), c.code + 1);
        Up(X(c.at), kY);
        EXPECT_EQ(bar_->GetGrabbedHandle(), 0);
        listener_.Take();
    }
    // Outside the bar area (2 above, 4 below it count as inside) nothing happens.
    Down(X(64), 120 + 5 - 3);
    EXPECT_EQ(listener_.Take(), Reports{});
    Up(X(64), 120 + 5 - 3);
}

TEST_F(ZoneSlopeBarTest, DragStepsWithAndWithoutShift) {
    Down(X(64), kY);
    listener_.Take();
    // Full speed: one value per pixel, not clamped by the bar.
    MoveTo(X(66), kY);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 1, 66}}));
    Win32Test::KeyDown(VK_SHIFT);
    std::vector<int> reportedAt;
    for (int dx = 1; dx <= 25; ++dx) {
        MoveTo(X(66) + dx, kY, 1500);
        if (!listener_.Take().empty())
            reportedAt.push_back(dx);
    }
    Win32Test::KeyUp(VK_SHIFT);
    // From 66 x 10 + 5 at a tenth of a value per pixel.
    EXPECT_EQ(reportedAt, (std::vector<int>{5, 15, 25}));
    MoveTo(X(66) + 25 + 80, kY);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 1, 149}}));
    Up(X(66) + 105, kY);
}

TEST_F(ZoneSlopeBarTest, MarksOutsideTheRangeAreIgnoredAndDrawnByZone) {
    Edges(10, 100, 10, 100);
    ZoneSlopeReport marks[] = {{4, 200}, {4, 60}, {4, 5}, {5, 61}, {4, -1}};
    for (ZoneSlopeReport& m : marks)
        bar_->SetData(&m, true);
    EXPECT_EQ(bar_->GetMark(60), 1);
    EXPECT_EQ(bar_->GetMark(61), -1);
    EXPECT_EQ(bar_->GetMark(5), 1);
    Render(bar_);
    EXPECT_EQ(Pixel(X(60), kY), kInside);
    EXPECT_EQ(Pixel(X(5), kY), kOutside);
    ZoneSlopeReport clear{6, 0};
    bar_->SetData(&clear, true);
    EXPECT_EQ(bar_->GetMark(60), 0);
    EXPECT_EQ(bar_->GetMark(5), 0);
}

TEST_F(ZoneSlopeBarTest, SlopesAreTintedAndTheCoreIsPlain) {
    Edges(10, 110, 30, 90);
    Render(bar_);
    EXPECT_EQ(Pixel(X(60), kY), 0xFF0000FFu);     // core: the zone image
    const std::uint32_t slope = Pixel(X(20), kY); // zone image under the slope image
    EXPECT_GT((slope >> 16) & 0xFF, 0x80u);
    EXPECT_EQ(Pixel(X(5), kY), 0xFF808080u); // outside the zone: background
}

TEST_F(ZoneSlopeBarTest, DisabledBarDrawsItsBackgroundAndIgnoresPresses) {
    bar_->Disable(true);
    Render(bar_);
    EXPECT_EQ(Pixel(X(60), kY), 0xFF808080u);
    bar_->Enable(false); // the layer skips disabled controls; ask the bar itself too
    bar_->Disable(false);
    EXPECT_FALSE(bar_->OnLButtonDown(HfcGetMouse(), 10 + 60, 10, 0));
    Down(X(60), kY);
    EXPECT_EQ(listener_.Take(), Reports{});
    Up(X(60), kY);
}

TEST_F(ZoneSlopeBarTest, DoubleClickInTheBarGoesToTheListener) {
    Down(X(40), kY);
    Up(X(40), kY);
    listener_.Take();
    EXPECT_TRUE(bar_->OnLButtonDblClk(HfcGetMouse(), 10 + 40, 10, 0));
    EXPECT_EQ(listener_.Take(), (Reports{{"DoubleClicked", 50, 10}}));
}

} // namespace
