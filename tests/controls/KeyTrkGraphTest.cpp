// The key tracking graph in a page: the curve drawn from its points, the
// vertical jump, and the veil of a switched-off curve.
#include "GraphControlFixture.h"

#include "controls/CQWCtrlKeyTrkGraph.h"

using namespace graphtest;

namespace {

constexpr std::uint32_t kLine = 0xFF4E62DBu;
const Px kBackground{200, 200, 200, 255};

class KeyTrkGraphTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QWCtrlKeyTrkGraphParam p{};
        p.x = 20;
        p.y = 20;
        p.width = 127; // one pixel per key
        p.height = 40;
        p.reserved1 = 40;
        p.background = Solid(127, 40, kBackground);
        p.keyStrip = Solid(127, 11, Px{0, 0, 0, 255});
        p.pointCount = 4;
        p.maximum = 255;
        p.lineColour = kLine;
        auto graph = std::make_unique<CQWCtrlKeyTrkGraph>();
        ASSERT_TRUE(graph->Setup(&p, 75011, 0));
        graph_ = Place(std::move(graph));
        Set(30, 60, 90, 0, 0, 0, 0, 1);
    }
    void Set(int k0, int k1, int k2, int s0, int s1, int s2, int s3, int on) {
        graph_->SetPoint(0, {0, k0, s0, on}, false);
        graph_->SetPoint(1, {1, k1, s1, 0}, false);
        graph_->SetPoint(2, {2, k2, s2, 0}, false);
        graph_->SetPoint(3, {3, 0, s3, 0}, true);
    }
    // Key k at x + k + 1; level v at y + (99 - v) x 40 / 199 + 1.
    std::uint32_t At(int key, int level) {
        return Pixel(20 + key + 1, 20 + (99 - level) * 40 / 199 + 1);
    }
    bool IsBackground(std::uint32_t argb) { return Rgb(argb) == 0xC8C8C8u; }

    CQWCtrlKeyTrkGraph* graph_ = nullptr;
};

TEST_F(KeyTrkGraphTest, FlatCurveAndBreakKeyLines) {
    Render(graph_);
    for (int key : {5, 45, 75, 120})
        EXPECT_EQ(At(key, 0), kLine) << key;
    EXPECT_TRUE(IsBackground(At(45, 50)));
    // Grey lines at the three break keys; the key strip below the background.
    EXPECT_EQ(Rgb(Pixel(20 + 30 + 1, 25)), 0xA0A0A0u);
    EXPECT_EQ(Rgb(Pixel(20 + 90 + 1, 25)), 0xA0A0A0u);
    EXPECT_EQ(Pixel(40, 20 + 40 + 5), 0xFF000000u);

    KeyTrkGraphPoint out{};
    ASSERT_TRUE(graph_->GetPoint(&out, 2));
    EXPECT_EQ(out.key, 90);
    EXPECT_EQ(out.switchValue, 1); // point 0's
    EXPECT_FALSE(graph_->GetPoint(&out, 4));
}

TEST_F(KeyTrkGraphTest, VerticalJumpReplacesTheLowOuterSegment) {
    Set(30, 60, 90, 0, 100, 0, 0, 1);
    Render(graph_);
    // Up from the center key to level 100; nothing left of the low break key.
    EXPECT_FALSE(IsBackground(Pixel(20 + 60 + 1, 30)));
    EXPECT_TRUE(IsBackground(At(10, 0)));
    EXPECT_EQ(At(110, 0), kLine); // the high side stays flat
}

TEST_F(KeyTrkGraphTest, SlopedSidesFollowTheCurve) {
    // Low inner slope 30 over 30 keys: level 30 x 30 / 60 = 15 at the low break key.
    Set(30, 60, 90, 0, 30, 0, 0, 1);
    Render(graph_);
    EXPECT_EQ(graph_->GetCurve().start[1].level, 15);
    EXPECT_FALSE(IsBackground(At(30, 15)));
    EXPECT_FALSE(IsBackground(At(15, 15))); // the flat outer segment at 15
    EXPECT_TRUE(IsBackground(At(15, 0)));
}

TEST_F(KeyTrkGraphTest, SwitchedOffCurveIsVeiled) {
    Set(30, 60, 90, 0, 0, 0, 0, 0);
    Render(graph_);
    // A white veil at half alpha over the background, and no curve under it.
    const std::uint32_t veiled = At(45, 0);
    EXPECT_EQ(veiled, At(45, 50));
    EXPECT_FALSE(IsBackground(veiled));
    EXPECT_GT(veiled & 0xFF, 0xC8u);

    // The other graphs keep their switch values but always show the curve.
    KeyTrkGraphPoint point{};
    graph_->GetPoint(&point, 0);
    auto other = std::make_unique<CQWCtrlKeyTrkGraph>();
    QWCtrlKeyTrkGraphParam p{};
    p.x = 20;
    p.y = 100;
    p.width = 127;
    p.height = 40;
    p.lineColour = kLine;
    ASSERT_TRUE(other->Setup(&p, 75012, 0));
    other->SetPoint(0, point, false);
    EXPECT_TRUE(other->CurveShown());
    EXPECT_FALSE(graph_->CurveShown());
}

} // namespace
