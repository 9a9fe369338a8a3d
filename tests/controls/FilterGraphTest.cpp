// The filter graph in a page: the point drag (the elapsed factor on the
// vertical only), read-only graphs, and the drawn response following the
// model's numbers.
#include "GraphControlFixture.h"

#include "controls/CQWCtrlZE01FilterGraph.h"
#include "controls/FilterGraphMath.h"

using namespace graphtest;

namespace {

constexpr std::uint32_t kLine = 0xFF0000FFu;
constexpr std::uint32_t kFill = 0xFF00FF00u;
constexpr std::uint32_t kPointFill = 0xFFFF0000u;
constexpr std::uint32_t kPointFrame = 0xFF000000u;

class FilterGraphTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QWCtrlFilterGraphParam p{};
        p.x = 30;
        p.y = 30;
        p.width = 62;
        p.height = 39;
        p.boxSize = 9;
        p.minimum = 0;
        p.maximum = 198;
        p.lineColour = kLine;
        p.fillColour = kFill;
        p.pointFillColour = kPointFill;
        p.pointFrameColour = kPointFrame;
        p.reserved1 = 1.0f;
        p.dragResolution = 10.0f;
        auto graph = std::make_unique<CQWCtrlZE01FilterGraph>();
        ASSERT_TRUE(graph->Setup(&p, 9, 0));
        graph_ = Place(std::move(graph));
        SetFilter(50, 0, 0);
    }
    // As the filter page feeds it: time 2 x cutoff, level resonance + 99.
    void SetFilter(int cutoff, int resonance, int type) {
        graph_->SetFilterType(type, false);
        graph_->SetPoint(0, {0, resonance + 99, 2 * cutoff}, true);
    }
    HfcPoint OnPoint() {
        HfcPoint pt;
        pt.Set(graph_->GetRect().left + graph_->GetPositions()[0].x,
               graph_->GetRect().top + graph_->GetPositions()[0].y);
        return pt;
    }
    void Redraw() {
        page_->GetOffscreen()->EraseRect(0, 0, 300, 200);
        Render(graph_);
    }

    CQWCtrlZE01FilterGraph* graph_ = nullptr;
};

TEST_F(FilterGraphTest, HorizontalDragChangesTheCutoffAloneAndIgnoresTheElapsedFactor) {
    const HfcPoint p = OnPoint(); // time 100, level 99
    Down(p.x, p.y);
    EXPECT_EQ(listener_.Take(),
              (Reports{{"Clicked", p.x - 28, p.y - 28}, {"Begin"}, {"Committed", 0, 99, 100}}));
    // One pixel: 199 x 10 / 53 = 37.5 units; the resonance stays.
    MoveTo(p.x + 1, p.y);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 0, 99, 104}}));
    // However slowly: the horizontal change is not damped.
    MoveTo(p.x + 2, p.y, 400);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 0, 99, 108}}));
    // The vertical is: 199 x 10 / 30 = 66.3 units at 50 / 400 = 0.125 (not
    // halved) is 8.3 units, from 1035 down to 1026.7: level 198 + 4 - 102.
    MoveTo(p.x + 2, p.y - 1, 400);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 0, 100, 108}}));
    // At full speed the next pixel counts whole: 1026.7 - 66.3 = 960.4.
    MoveTo(p.x + 2, p.y - 2, 50);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 0, 106, 108}}));
    Up(p.x + 2, p.y - 2);
    EXPECT_EQ(listener_.Take(), (Reports{{"Committed", 0, 99, 100}, {"End"}, {"CaptureReleased"}}));
    EXPECT_EQ(CaptureHolder(), nullptr);
}

TEST_F(FilterGraphTest, ShiftDragIsAFineMode) {
    const HfcPoint p = OnPoint();
    Down(p.x, p.y);
    listener_.Take();
    Win32Test::KeyDown(VK_SHIFT);
    std::vector<int> reportedAt;
    for (int dx = 1; dx <= 30; ++dx) {
        MoveTo(p.x + dx, p.y, 1000);
        if (!listener_.Take().empty())
            reportedAt.push_back(dx);
    }
    Win32Test::KeyUp(VK_SHIFT);
    EXPECT_EQ(reportedAt,
              (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}));
    Up(p.x + 30, p.y);
}

TEST_F(FilterGraphTest, ReadOnlyGraphTakesNoPressAndSwallowsMoves) {
    graph_->SetReadOnly(true);
    listener_.recordMoves = true;
    const HfcPoint p = OnPoint();
    Down(p.x, p.y);
    MoveTo(p.x + 3, p.y);
    Up(p.x + 3, p.y);
    EXPECT_EQ(listener_.Take(), Reports{});
    EXPECT_EQ(CaptureHolder(), nullptr);
}

TEST_F(FilterGraphTest, SetPointAcceptsIndexZeroAndOneOnly) {
    GraphPoint before{};
    ASSERT_TRUE(graph_->GetPoint(&before, 0));
    graph_->SetPoint(2, {2, 150, 10}, true);
    GraphPoint after{};
    ASSERT_TRUE(graph_->GetPoint(&after, 0));
    EXPECT_EQ(after.time, before.time);
    EXPECT_FALSE(graph_->GetPoint(&after, 2));
    graph_->SetPoint(1, {1, 150, 10}, true);
    ASSERT_TRUE(graph_->GetPoint(&after, 1));
    EXPECT_EQ(after.level, 150);
    EXPECT_EQ(graph_->GetPositions()[0].x, 4 + 100 * 53 / 198);
}

// The curve drawn for each setting lies where the model puts it: fill under
// the computed point of a column, nothing above it.
TEST_F(FilterGraphTest, DrawnCurveFollowsTheResponse) {
    const HfcRect& rect = graph_->GetRect();
    struct Case {
        int cutoff, resonance, type;
    } cases[] = {{99, 0, 0}, {60, 80, 0}, {40, 50, 1}, {50, 90, 2}};
    for (const Case& c : cases) {
        SetFilter(c.cutoff, c.resonance, c.type);
        Redraw();
        const FilterResponse r = ComputeFilterResponse(62, 39, c.cutoff, c.resonance, c.type);
        ASSERT_GT(r.strokes.size(), 10u);
        // Columns away from the point box.
        int probed = 0;
        for (const FilterStroke& s : r.strokes) {
            const int x = rect.left + static_cast<int>(s.x + 0.5f);
            const int y = rect.top + static_cast<int>(s.y + 0.5f);
            if (std::abs(x - (30 + graph_->GetPositions()[0].x)) < 10 || s.y > 34 || s.y < 8)
                continue;
            EXPECT_EQ(Rgb(Pixel(x, y + 3)), Rgb(kFill)) << c.cutoff << " " << s.x;
            EXPECT_EQ(Alpha(Pixel(x, y - 4)), 0) << c.cutoff << " " << s.x;
            ++probed;
        }
        EXPECT_GT(probed, 3) << c.cutoff;
    }
    // Cutoff 99, resonance 0: flat at 0.6 H.
    SetFilter(99, 0, 0);
    Redraw();
    const int flatY = rect.top + static_cast<int>(0.6 * 39);
    EXPECT_EQ(Rgb(Pixel(rect.left + 20, flatY + 3)), Rgb(kFill));
    EXPECT_EQ(Alpha(Pixel(rect.left + 20, flatY - 3)), 0);
}

TEST_F(FilterGraphTest, TypeFourHasNoPointAndTypeFiveNoCurve) {
    // Type 4: band reject at full resonance, whatever the resonance, no point box.
    SetFilter(50, 0, 4);
    Redraw();
    const int px = 30 + graph_->GetPositions()[0].x, py = 30 + graph_->GetPositions()[0].y;
    EXPECT_NE(Pixel(px, py), kPointFill);
    const FilterResponse notch = ComputeFilterResponse(62, 39, 50, 99, 3);
    bool sawFill = false;
    for (const FilterStroke& s : notch.strokes)
        sawFill |= Rgb(Pixel(graph_->GetRect().left + static_cast<int>(s.x + 0.5f),
                             graph_->GetRect().top + 37)) == Rgb(kFill);
    EXPECT_TRUE(sawFill);

    // Type 5: the point box but no curve.
    SetFilter(50, 0, 5);
    Redraw();
    EXPECT_EQ(Pixel(px, py), kPointFill);
    for (int x = graph_->GetRect().left; x < px - 8; ++x)
        EXPECT_EQ(Alpha(Pixel(x, graph_->GetRect().top + 37)), 0) << x;
}

TEST_F(FilterGraphTest, DragBandShowsWhileDragging) {
    const HfcPoint p = OnPoint();
    Down(p.x, p.y);
    SetFilter(0, 0, 5); // no curve, the point moved to the far left
    Redraw();
    // The band covers the upper half of the area, unscaled.
    EXPECT_EQ(Rgb(Pixel(60, 32)), 0xA5ACB3u);
    Up(p.x, p.y);
    Redraw();
    EXPECT_EQ(Alpha(Pixel(60, 32)), 0);
}

} // namespace
