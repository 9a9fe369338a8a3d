// The LFO graph in a page: the preview is redrawn when the page changes the
// waveform, the phase shifts the thick line, and the table is kept for the
// same waveform.
#include "GraphControlFixture.h"

#include "controls/CHfcCtrlLFOGraph.h"

using namespace graphtest;

namespace {

constexpr std::uint32_t kWave = 0xDD0000FFu;
constexpr std::uint32_t kBase = 0x99222222u;

class LfoGraphTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        HfcCtrlLFOGraphParam p{};
        p.x = 20;
        p.y = 20;
        p.width = 142;
        p.height = 77;
        p.background = Solid(142, 77, Px{255, 255, 255, 255});
        p.waveColour = kWave;
        p.baseColour = kBase;
        auto graph = std::make_unique<CHfcCtrlLFOGraph>();
        ASSERT_TRUE(graph->Setup(&p, 11, 0));
        EXPECT_FALSE(graph->IsEnabled()); // the page enables it
        graph_ = Place(std::move(graph));
        graph_->Enable(false);
    }
    // Sample i of the preview lies at x0 + i, value v at the middle line - v.
    static int X(int i) { return 21 + i; }
    static int Y(int v) { return 20 + 38 - v; }
    // The thick line, blended over the white background.
    bool Blue(std::uint32_t argb) {
        return (argb & 0xFF) > 0xC0 && ((argb >> 16) & 0xFF) < 0x80 && ((argb >> 8) & 0xFF) < 0x80;
    }
    bool White(std::uint32_t argb) { return Rgb(argb) == 0xFFFFFFu; }

    CHfcCtrlLFOGraph* graph_ = nullptr;
};

TEST_F(LfoGraphTest, RedrawsWhenTheWaveformChanges) {
    // As the page does it: waveform, then shape and phase, then the update.
    graph_->SetWaveform(3); // sine: 15 at sample 10
    graph_->UpdateCurve(true);
    Render(graph_);
    EXPECT_TRUE(Blue(Pixel(X(10), Y(15))));
    EXPECT_TRUE(White(Pixel(X(10), Y(35))));

    graph_->SetWaveform(2); // square: 35 over the first half
    EXPECT_FALSE(graph_->PointsValid());
    graph_->UpdateCurve(true);
    EXPECT_TRUE(graph_->IsDirty());
    graph_->Refresh(); // the page's refresh draws the dirty control
    EXPECT_FALSE(graph_->IsDirty());
    EXPECT_TRUE(Blue(Pixel(X(10), Y(35))));
    EXPECT_TRUE(White(Pixel(X(10), Y(15))));
    // The end line closes the square at its last sample back to its first height.
    EXPECT_TRUE(Blue(Pixel(X(139), Y(0))));
}

TEST_F(LfoGraphTest, PhaseDrawsTheThinRawLineUnderTheShiftedThickLine) {
    graph_->SetWaveform(3);
    graph_->SetPhase(36); // 70 samples: half a cycle
    EXPECT_EQ(graph_->GetPhaseOffset(), 70);
    graph_->UpdateCurve(true);
    Render(graph_);
    // The raw sine peaks at sample 35 in the thin base colour ...
    const std::uint32_t thin = Pixel(X(35), Y(35));
    EXPECT_FALSE(White(thin));
    EXPECT_FALSE(Blue(thin));
    // ... and the thick line shows sample 105 there, the trough.
    EXPECT_TRUE(Blue(Pixel(X(35), Y(-35))));

    // -36 shifts by -70 samples, which wraps to the same picture.
    std::vector<std::uint32_t> shifted;
    for (int x = 20; x < 162; ++x)
        for (int y = 20; y < 97; y += 3)
            shifted.push_back(Pixel(x, y));
    graph_->SetPhase(-36);
    graph_->UpdateCurve(true);
    Render(graph_);
    std::vector<std::uint32_t> back;
    for (int x = 20; x < 162; ++x)
        for (int y = 20; y < 97; y += 3)
            back.push_back(Pixel(x, y));
    EXPECT_EQ(shifted, back);

    // Phase 0 with shape 0: one thick line only, the raw wave unshifted.
    graph_->SetPhase(0);
    graph_->UpdateCurve(true);
    Render(graph_);
    EXPECT_TRUE(Blue(Pixel(X(35), Y(35))));
    EXPECT_TRUE(White(Pixel(X(35), Y(-35))));
}

TEST_F(LfoGraphTest, SameWaveformKeepsItsTableAndOutOfRangeWaveformsClamp) {
    graph_->SetWaveform(5);
    const LfoWaveTable* table = graph_->GetTable();
    graph_->SetShape(99);
    graph_->SetWaveform(5);
    EXPECT_EQ(graph_->GetTable(), table);
    graph_->UpdateCurve(false);
    // The shape given before stays in force: sample 0 of the exponential
    // triangle (-35) goes through the bent curve's first entry.
    EXPECT_EQ(graph_->GetLines().shaped[0], -35);
    EXPECT_EQ(graph_->GetLines().shaped[35], table->GetCurveValue(graph_->GetLines().raw[35]));

    graph_->SetWaveform(25); // generated as 20: silence
    graph_->SetShape(0);
    graph_->UpdateCurve(false);
    for (int i = 0; i < kLfoGraphPoints; ++i)
        ASSERT_EQ(graph_->GetLines().raw[i], 0) << i;
    graph_->SetWaveform(-4); // generated as 0: the triangle
    graph_->UpdateCurve(false);
    EXPECT_EQ(graph_->GetLines().raw[17], 17);
}

TEST_F(LfoGraphTest, DisabledGraphDrawsInTheBaseColour) {
    graph_->SetWaveform(3);
    graph_->UpdateCurve(true);
    graph_->Disable(false);
    Render(graph_);
    const std::uint32_t line = Pixel(X(10), Y(15));
    EXPECT_FALSE(Blue(line));
    EXPECT_FALSE(White(line));
}

} // namespace
