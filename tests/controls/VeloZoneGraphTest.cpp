// The velocity zone graph in a page: stacked zone columns, the crossfade
// tail, single-zone mode, hidden followers and the dimmed graph.
#include "GraphControlFixture.h"

#include "controls/CQWCtrlVeloZoneGraph.h"

using namespace graphtest;

namespace {

const Px kWhite{255, 255, 255, 255};
constexpr std::uint32_t kMiddleColumn = 0xFF70B0E0u; // column 3
constexpr std::uint32_t kOuterColumn = 0xFF102080u;  // column 0
constexpr std::uint32_t kGuide = 0xFFFA8C89u;

// 50 x 175 with four zones over 0..127: columns 10 pixels wide from x 6,
// the area from y 6 to 169; velocity 64 ends at y 88, velocity 1 at 168.
class VeloZoneGraphTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        graph_ = Make(75264);
    }
    CQWCtrlVeloZoneGraph* Make(int id) {
        QWCtrlVeloZoneGraphParam p{};
        p.x = 20;
        p.y = 20;
        p.width = 50;
        p.height = 175;
        p.areaWidth = 50;
        p.background = Solid(50, 175, kWhite);
        p.zoneCount = 4;
        p.minimum = 0;
        p.maximum = 127;
        p.reserved1 = 0xFF0000FFu;
        auto graph = std::make_unique<CQWCtrlVeloZoneGraph>();
        EXPECT_TRUE(graph->Setup(&p, id, 0));
        return Place(std::move(graph));
    }
    // Zone 0 over velocities 64..127, zone 1 below it; zones 2 and 3 off.
    void TwoZones(CQWCtrlVeloZoneGraph* g, int mode, int xfade = 0) {
        VeloZoneGraphZone z{};
        z.index = 0;
        z.on = 1;
        z.bottom = 64;
        z.xfade = xfade;
        z.globalTop = 127;
        z.globalBottom = 0;
        z.mode = mode;
        g->SetZone(0, z, false);
        z.index = 1;
        z.bottom = 1;
        z.xfade = 0;
        g->SetZone(1, z, true);
    }
    std::uint32_t At(int x, int y) { return Pixel(20 + x, 20 + y); }

    CQWCtrlVeloZoneGraph* graph_ = nullptr;
};

TEST_F(VeloZoneGraphTest, ZonesStackAsColumnsWithGuides) {
    TwoZones(graph_, 1);
    Render(graph_);
    EXPECT_EQ(At(6 + 3, 40), kMiddleColumn); // zone 0 from the top down to 88
    EXPECT_EQ(At(6 + 0, 40), kOuterColumn);
    EXPECT_EQ(At(6 + 3, 120), 0xFFFFFFFFu);    // not below its bottom
    EXPECT_EQ(At(16 + 3, 120), kMiddleColumn); // zone 1 from 88 down to 168
    EXPECT_EQ(At(16 + 3, 40), 0xFFFFFFFFu);
    EXPECT_EQ(At(26 + 3, 120), 0xFFFFFFFFu); // zone 2 is off
    // A guide at each zone's bottom while the marks are shown.
    EXPECT_EQ(At(35, 87), kGuide);
    graph_->ClearZoneMarks();
    EXPECT_FALSE(graph_->MarksShown());
    Render(graph_);
    EXPECT_EQ(At(35, 87), 0xFFFFFFFFu);
    graph_->MarkActiveZones();
    Render(graph_);
    EXPECT_EQ(At(35, 87), kGuide);

    VeloZoneGraphZone out{};
    ASSERT_TRUE(graph_->GetZone(&out, 1));
    EXPECT_EQ(out.bottom, 1);
    EXPECT_EQ(out.mode, 1);
    EXPECT_FALSE(graph_->GetZone(&out, 4));
}

TEST_F(VeloZoneGraphTest, CrossfadeRampsTheColumnAndDrawsItsTailInTheNextColumn) {
    TwoZones(graph_, 1, 20);
    Render(graph_);
    // The outer columns of zone 0 stop 25 pixels higher than the middle ones.
    EXPECT_EQ(At(6 + 3, 80), kMiddleColumn);
    EXPECT_EQ(At(6 + 0, 80), 0xFFFFFFFFu);
    EXPECT_EQ(At(6 + 0, 55), kOuterColumn);
    // The tail lies in zone 1's column over zone 0's lower end.
    EXPECT_EQ(At(16 + 3, 70), kMiddleColumn);
    EXPECT_EQ(At(16 + 3, 50), 0xFFFFFFFFu);
}

TEST_F(VeloZoneGraphTest, SingleZoneModeDrawsZoneZeroAloneWithoutCrossfade) {
    TwoZones(graph_, 2, 20);
    Render(graph_);
    EXPECT_EQ(At(6 + 0, 160), kOuterColumn); // full height, no ramp
    EXPECT_EQ(At(6 + 3, 20), kMiddleColumn);
    EXPECT_EQ(At(16 + 3, 120), 0xFFFFFFFFu);
    EXPECT_EQ(At(16 + 3, 70), 0xFFFFFFFFu);
}

TEST_F(VeloZoneGraphTest, SwitchableGraphIsDimmedUnlessActive) {
    CQWCtrlVeloZoneGraph* dimmed = Make(75265);
    dimmed->Move(100, 10, false);
    TwoZones(dimmed, 0);
    Render(dimmed);
    // The background at half opacity (blended over the clear picture) and
    // nothing else: the same everywhere.
    const std::uint32_t px = Pixel(100 + 9, 10 + 40);
    EXPECT_NEAR(Alpha(px), 128, 2);
    EXPECT_EQ(Pixel(100 + 40, 10 + 150), px);
    EXPECT_TRUE(dimmed->IsDimmed());

    TwoZones(dimmed, 1);
    Render(dimmed);
    EXPECT_FALSE(dimmed->IsDimmed());
    EXPECT_EQ(Pixel(100 + 9, 10 + 40), kMiddleColumn);
}

} // namespace
