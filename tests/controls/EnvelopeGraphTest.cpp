// The envelope graph in a page: drag reports, fine mode, the slow-drag
// factor, read-only overview graphs and the drawn points and area.
#include "GraphControlFixture.h"

#include <algorithm>

#include "controls/CQWCtrlEnvelopeGraph.h"

using namespace graphtest;

namespace {

constexpr std::uint32_t kLine = 0xFF0000FFu;
constexpr std::uint32_t kFill = 0xFF00FF00u;
constexpr std::uint32_t kPointFill = 0xFFFF0000u;
constexpr std::uint32_t kPointFrame = 0xFF000000u;
const std::uint8_t kGrab[6] = {1, 1, 1, 1, 0, 1}; // point 4 follows point 3

class EnvelopeGraphTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QWCtrlEnvelopeGraphParam p{};
        p.x = 20;
        p.y = 20;
        p.width = 140;
        p.height = 65;
        p.pointCount = 6;
        p.boxSize = 11;
        p.minimum = 0;
        p.maximum = 198;
        p.lineColour = kLine;
        p.fillColour = kFill;
        p.pointFillColour = kPointFill;
        p.pointFrameColour = kPointFrame;
        p.reserved1 = 1.0f;
        p.dragResolution = 10.0f;
        p.grabFlags = kGrab;
        auto graph = std::make_unique<CQWCtrlEnvelopeGraph>();
        ASSERT_TRUE(graph->Setup(&p, 7, 0));
        graph_ = Place(std::move(graph));
        // An attack to the top, a decay, a sustain level, a release to 0.
        const GraphPoint points[6] = {{0, 0, 0},    {1, 198, 100}, {2, 120, 100},
                                      {3, 80, 100}, {4, 80, 198},  {5, 0, 100}};
        for (const GraphPoint& point : points)
            graph_->SetPoint(point.index, point, false);
    }
    // The layer point on point i: the mouse is compared with the drawn
    // position (relative to the graph origin) as delivered relative to the
    // control rectangle, which lies 2 pixels further out.
    HfcPoint On(int i) {
        HfcPoint pt;
        pt.Set(graph_->GetRect().left + graph_->GetPositions()[i].x,
               graph_->GetRect().top + graph_->GetPositions()[i].y);
        return pt;
    }

    CQWCtrlEnvelopeGraph* graph_ = nullptr;
};

TEST_F(EnvelopeGraphTest, SetupRefusesBadRecordsAndPlacesTheRectangleAroundTheArea) {
    CQWCtrlEnvelopeGraph g;
    QWCtrlEnvelopeGraphParam p{};
    EXPECT_FALSE(g.Setup(nullptr, 1, 0));
    p.width = 140;
    p.height = 65;
    p.pointCount = 1;
    EXPECT_FALSE(g.Setup(&p, 1, 0));
    p.pointCount = 6;
    p.height = 0;
    EXPECT_FALSE(g.Setup(&p, 1, 0));
    EXPECT_EQ(graph_->GetRect().left, 18);
    EXPECT_EQ(graph_->GetRect().top, 18);
    EXPECT_EQ(graph_->GetRect().right, 164);
    EXPECT_EQ(graph_->GetRect().bottom, 89);

    // Index 6 of six points changes nothing; the drawn positions follow the points.
    GraphPoint before{};
    ASSERT_TRUE(graph_->GetPoint(&before, 5));
    graph_->SetPoint(6, {6, 1, 1}, true);
    GraphPoint after{};
    EXPECT_FALSE(graph_->GetPoint(&after, 6));
    for (int i = 1; i < 6; ++i)
        graph_->SetPoint(i, {i, 198, 198}, false);
    const int xs[6] = {5, 30, 55, 80, 105, 130};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(graph_->GetPositions()[i].x, xs[i]) << i;
}

TEST_F(EnvelopeGraphTest, DragReportsAtStartOnEveryChangeAndAtTheEnd) {
    const HfcPoint p = On(2); // level 120, time 100
    Down(p.x, p.y);
    EXPECT_EQ(listener_.Take(),
              (Reports{{"Clicked", p.x - 18, p.y - 18}, {"Begin"}, {"Committed", 2, 120, 100}}));
    EXPECT_EQ(CaptureHolder(), static_cast<CHfcMouseListener*>(graph_));
    EXPECT_EQ(graph_->GetDragIndex(), 2);

    // One pixel right at full speed: 10 x 199 / 25 = 79.6 units, 7.96 steps.
    MoveTo(p.x + 1, p.y);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 2, 120, 108}}));
    // One pixel up: 10 x 199 / 54 = 36.85 units from 835 (level 120 half a
    // step in): 798.15, so 198 + 5 - 79 = 124.
    MoveTo(p.x + 1, p.y - 1);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 2, 124, 108}}));
    // Far beyond the graph: clamped to 0..198, and a move that changes
    // neither value reports nothing.
    MoveTo(p.x + 200, p.y - 100);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 2, 198, 198}}));
    MoveTo(p.x + 210, p.y - 110);
    EXPECT_EQ(listener_.Take(), Reports{});

    // The feeder has not set the point back yet (a release before the next
    // refresh): the end still reports where the point was let go.
    Up(p.x + 210, p.y - 110);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 2, 198, 198}, {"End"}}));
    GraphPoint stored{};
    ASSERT_TRUE(graph_->GetPoint(&stored, 2));
    EXPECT_EQ(stored.level, 120) << "the stored point waits for the model";
    EXPECT_EQ(CaptureHolder(), nullptr);
    EXPECT_EQ(graph_->GetDragIndex(), -2);
}

TEST_F(EnvelopeGraphTest, ShiftStepsOncePerTwentyPixelsHoweverSlowly) {
    const HfcPoint p = On(1);
    Down(p.x, p.y);
    listener_.Take();
    Win32Test::KeyDown(VK_SHIFT);
    std::vector<int> reportedAt;
    for (int dx = 1; dx <= 50; ++dx) {
        MoveTo(p.x + dx, p.y, 1500); // slow moves: the elapsed factor plays no part
        if (!listener_.Take().empty())
            reportedAt.push_back(dx);
    }
    Win32Test::KeyUp(VK_SHIFT);
    EXPECT_EQ(reportedAt, (std::vector<int>{10, 30, 50}));
    Up(p.x + 50, p.y);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 1, 198, 103}, {"End"}}));
}

TEST_F(EnvelopeGraphTest, SlowMovesAreDampedByHalfTheElapsedFactor) {
    const HfcPoint p = On(3); // time 100
    Down(p.x, p.y);
    listener_.Take();
    // 200 ms after the previous move: 50 / 200 = 0.25, halved: 79.6 x 0.125 units.
    MoveTo(p.x + 1, p.y, 200);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 3, 80, 101}}));
    // At full speed again the whole change counts.
    MoveTo(p.x + 2, p.y, 50);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 3, 80, 109}}));
    Up(p.x + 2, p.y);
}

TEST_F(EnvelopeGraphTest, PressesOutsideGrabbableBoxesOnlyReportTheClick) {
    const HfcPoint fixedPoint = On(4); // grab flag 0
    // Point 4 lies 25 pixels after point 3 at the same level: boxes apart.
    Down(fixedPoint.x, fixedPoint.y);
    EXPECT_EQ(listener_.Take(), (Reports{{"Clicked", fixedPoint.x - 18, fixedPoint.y - 18}}));
    EXPECT_EQ(CaptureHolder(), nullptr);
    Up(fixedPoint.x, fixedPoint.y);

    // A listener that consumes the click ends the press before any drag.
    listener_.consumeClicks = true;
    const HfcPoint p = On(1);
    Down(p.x, p.y);
    EXPECT_EQ(listener_.Take(), (Reports{{"Clicked", p.x - 18, p.y - 18}}));
    EXPECT_EQ(CaptureHolder(), nullptr);
    Up(p.x, p.y);
}

TEST_F(EnvelopeGraphTest, ReadOnlyOverviewIgnoresTheMouse) {
    graph_->SetReadOnly(true);
    listener_.recordMoves = true;
    const HfcPoint p = On(1);
    Down(p.x, p.y);
    MoveTo(p.x + 5, p.y + 5);
    Up(p.x + 5, p.y + 5);
    EXPECT_EQ(listener_.Take(), Reports{});
    EXPECT_EQ(CaptureHolder(), nullptr);
    // The move was swallowed by the graph, not passed on to the layer.
    EXPECT_TRUE(std::none_of(hfctest::Log().begin(), hfctest::Log().end(),
                             [](const hfctest::Event& e) { return e.what == "MouseMove"; }));
}

TEST_F(EnvelopeGraphTest, MovesOutsideADragGoToTheListener) {
    listener_.recordMoves = true;
    MoveTo(60, 40);
    EXPECT_EQ(listener_.Take(), (Reports{{"Move", 42, 22}}));
}

TEST_F(EnvelopeGraphTest, DrawsBoxesSquaresAreaAndCurve) {
    Render(graph_);
    const GraphPosition* pos = graph_->GetPositions();
    const int x0 = 20, y0 = 20;
    // A grabbable point is an 11 x 11 box: fill inside, frame on its edge.
    EXPECT_EQ(Pixel(x0 + pos[1].x, y0 + pos[1].y), kPointFill);
    EXPECT_EQ(Pixel(x0 + pos[1].x - 5, y0 + pos[1].y), kPointFrame);
    // Point 4 is a 5 x 5 square: filled 2 pixels out, not 4.
    EXPECT_EQ(Pixel(x0 + pos[4].x + 2, y0 + pos[4].y + 2), kPointFill);
    EXPECT_NE(Pixel(x0 + pos[4].x + 4, y0 + pos[4].y + 4), kPointFill);
    // Under the sustain segment the area is filled down to the bottom line;
    // above it the picture stays clear.
    const int midX = x0 + (pos[3].x + pos[4].x) / 2;
    EXPECT_EQ(Pixel(midX, y0 + 60), kFill);
    EXPECT_EQ(Alpha(Pixel(midX, y0 + pos[3].y - 6)), 0);
    EXPECT_EQ(Rgb(Pixel(midX, y0 + pos[3].y)), Rgb(kLine));

    // Signed levels fill towards the middle line instead: a release to level
    // 0 leaves the lower half clear under point 5.
    QWCtrlEnvelopeGraphParam p = graph_->GetParam();
    p.levelMode = 1;
    ASSERT_TRUE(graph_->Setup(&p, 7, 0));
    graph_->Show(false);
    for (int i = 0; i < 6; ++i)
        graph_->SetPoint(i, {i, 150, 100}, false);
    page_->GetOffscreen()->EraseRect(0, 0, 300, 200);
    Render(graph_);
    const int x = x0 + (pos[2].x + pos[3].x) / 2;
    EXPECT_EQ(Pixel(x, y0 + pos[2].y + 4), kFill);
    EXPECT_EQ(Pixel(x, y0 + 65 / 2 - 2), kFill);
    EXPECT_EQ(Alpha(Pixel(x, y0 + 60)), 0);
}

TEST_F(EnvelopeGraphTest, DisabledGraphDrawsAtTheDisabledOpacity) {
    graph_->Disable(false);
    graph_->SetDisabledOpacity(0.25f);
    Render(graph_);
    const GraphPosition* pos = graph_->GetPositions();
    // Above the curve through the top point: only the box's fill.
    const std::uint32_t box = Pixel(20 + pos[1].x, 20 + pos[1].y - 3);
    EXPECT_EQ(Rgb(box), Rgb(kPointFill));
    EXPECT_NEAR(Alpha(box), 63, 2);
}

} // namespace
