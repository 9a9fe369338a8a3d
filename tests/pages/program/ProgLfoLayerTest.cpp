// The LFO page on the page test host, against the real program edit section
// and the simulated instrument: its graphs and tab pages, the graphs redrawn
// on the idle step from what changed (once per step, with the values of that
// step), after a program change and after a browse preview, the second
// oscillator's graphs by mode, and the page menu.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CHfcCtrlLFOGraph.h"
#include "controls/CTabControl.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/program/ProgLfoLayer.h"

namespace {

using druve_test::PageTestHost;

// Counts the graph redraws per slot and keeps the last record drawn.
class CountingLfoPage : public ProgLFOsLayer {
public:
    using ProgLFOsLayer::ProgLFOsLayer;
    std::array<int, kSlotCount> draws{};
    std::array<LfoGraphRefresh, kSlotCount> last{};

protected:
    void RefreshGraph(int slot, const LfoGraphRefresh& record, W35807::ISection* section) override {
        ++draws[slot];
        last[slot] = record;
        ProgLFOsLayer::RefreshGraph(slot, record, section);
    }
};

class ProgLfoLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        ASSERT_TRUE(host.FromInstrument(0, 1, 3)); // Double: every LFO in use
        page = host.Open<CountingLfoPage>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick(3);
        section = page->FindSection(3, 0);
        ASSERT_NE(section, nullptr);
        page->draws = {};
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // The notifications are worked off on one idle step, drawn on the next.
    void TwoSteps() { host.Tick(2); }
    PageTestHost host;
    CountingLfoPage* page = nullptr;
    W35807::ISection* section = nullptr;
};

TEST_F(ProgLfoLayerTest, OpensWithFiveGraphsAndFiveTabPages) {
    const int lefts[5] = {9 + 9, 9 + 169, 329 + 9, 329 + 169, 649 + 9};
    for (int slot = 0; slot < 5; ++slot) {
        CHfcCtrlLFOGraph* graph = page->GetGraph(slot);
        ASSERT_NE(graph, nullptr) << slot;
        EXPECT_TRUE(graph->IsVisible());
        EXPECT_GE(graph->GetRect().left, lefts[slot] - 2) << slot;
        EXPECT_LE(graph->GetRect().left, lefts[slot] + 2) << slot;
        // The waveform selector sits off the page, bound.
        CHfcControl* selector = page->FindControl(ProgLFOsLayer::kWaveformIds[slot], 0);
        ASSERT_NE(selector, nullptr);
        EXPECT_GE(selector->GetRect().left, 1000);
        EXPECT_NE(page->FindBindingOfControl(selector).section, nullptr);
    }
    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 5);
    const int marks[5] = {0x413, 0x513, 0x1413, 0x1513, 0x20F};
    for (int i = 0; i < 5; ++i) {
        auto* tab = dynamic_cast<CTabPageLayer*>(tabs->GetPage(i)->GetTabPageLayer());
        ASSERT_NE(tab, nullptr);
        EXPECT_NE(tab->FindControl(marks[i], 0), nullptr) << "tab " << i;
    }
    EXPECT_FALSE(host.Screenshot("druve_prog_lfo_page").empty());
}

// The phase offset is phase x 700 / 360 truncated; only the phase is re-read.
TEST_F(ProgLfoLayerTest, PhaseSetsTheOffsetAlone) {
    const int cases[][2] = {{-36, -70}, {36, 70}, {37, 71}, {1, 1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        page->draws = {};
        ASSERT_TRUE(host.FromInstrument(0x404, c[0], 3));
        TwoSteps();
        EXPECT_EQ(page->GetGraph(0)->GetPhaseOffset(), c[1]);
        EXPECT_EQ(page->draws[0], 1);
        EXPECT_EQ(page->last[0].phaseId, 0x404);
        EXPECT_EQ(page->last[0].waveformId, -1); // the waveform is not re-read
        EXPECT_EQ(page->last[0].shapeId, -1);
        EXPECT_TRUE(page->GetGraph(0)->PointsValid());
        for (int slot = 1; slot < 5; ++slot)
            EXPECT_EQ(page->draws[slot], 0) << slot;
    }
}

// Several changes between two idle steps: one redraw, with the last values.
TEST_F(ProgLfoLayerTest, ChangesBetweenStepsDrawOnceWithCurrentValues) {
    ASSERT_TRUE(host.FromInstrument(0x1504, 10, 3));
    ASSERT_TRUE(host.FromInstrument(0x1504, 20, 3));
    ASSERT_TRUE(host.FromInstrument(0x1505, -40, 3));
    ASSERT_TRUE(host.FromInstrument(0x1500, 3, 3));
    ASSERT_TRUE(host.FromInstrument(0x1500, 5, 3));
    TwoSteps();
    EXPECT_EQ(page->draws[3], 1);
    EXPECT_EQ(page->GetGraph(3)->GetWaveform(), section->GetValue(0x1500));
    EXPECT_EQ(page->GetGraph(3)->GetPhaseOffset(), 20 * 700 / 360);
    EXPECT_EQ(page->last[3].waveformId, 0x1500);
    EXPECT_EQ(page->last[3].shapeId, 0x1505);
    EXPECT_EQ(page->last[3].phaseId, 0x1504);
    EXPECT_FALSE(page->GetRecord(3).pending);
    host.Tick(2);
    EXPECT_EQ(page->draws[3], 1); // nothing more to draw
}

// The common LFO's shape redraws its graph alone.
TEST_F(ProgLfoLayerTest, CommonShapeRedrawsGraphFourOnly) {
    ASSERT_TRUE(host.FromInstrument(0x204, 50, 3));
    TwoSteps();
    const std::array<int, 5> expected = {0, 0, 0, 0, 1};
    EXPECT_EQ(page->draws, expected);
    EXPECT_EQ(page->last[4].shapeId, 0x204);
    EXPECT_EQ(page->last[4].phaseId, -1);
}

// A whole program (section changed) redraws all five; a browse end only
// while the page is visible.
TEST_F(ProgLfoLayerTest, SectionChangeAndBrowseEndRedrawAll) {
    {
        CHfcUiLock ui;
        page->HandleSectionChanged(section);
    }
    host.Tick();
    const std::array<int, 5> once = {1, 1, 1, 1, 1};
    EXPECT_EQ(page->draws, once);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(page->last[slot].waveformId, ProgLFOsLayer::kWaveformIds[slot]);
        EXPECT_EQ(page->last[slot].shapeId, ProgLFOsLayer::kShapeIds[slot]);
        EXPECT_EQ(page->last[slot].phaseId, ProgLFOsLayer::kPhaseIds[slot]);
    }

    page->draws = {};
    {
        CHfcUiLock ui;
        page->HandleBrowseStateChanged(host.Synth(), true); // still previewing
    }
    host.Tick();
    EXPECT_EQ(page->draws, (std::array<int, 5>{}));
    {
        CHfcUiLock ui;
        page->HandleBrowseStateChanged(host.Synth(), false);
    }
    host.Tick();
    EXPECT_EQ(page->draws, once);

    page->draws = {};
    {
        CHfcUiLock ui;
        page->Hide(true);
        page->HandleBrowseStateChanged(host.Synth(), false);
        page->Idle(16);
    }
    EXPECT_EQ(page->draws, (std::array<int, 5>{}));
}

TEST_F(ProgLfoLayerTest, SecondOscillatorGraphsByMode) {
    for (int mode : {0, 1, 2, 1}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(host.FromInstrument(0, mode, 3));
        host.Tick();
        for (int slot = 0; slot < 5; ++slot) {
            const bool osc2 = slot == 2 || slot == 3;
            EXPECT_EQ(page->GetGraph(slot)->IsEnabled(), !osc2 || mode == 1) << slot;
        }
    }
    ASSERT_TRUE(host.FromInstrument(0, 0, 3));
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("druve_prog_lfo_single").empty());
}

// Without a section the mode reads -1 and the graphs stay usable; the
// records wait for the section.
TEST_F(ProgLfoLayerTest, WithoutSectionGraphsStayEnabledAndRecordsWait) {
    auto* detached = host.Open<CountingLfoPage>(nullptr);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->GetOscillatorMode(), -1);
    EXPECT_TRUE(detached->GetGraph(2)->IsEnabled());
    EXPECT_TRUE(detached->GetGraph(3)->IsEnabled());
    {
        CHfcUiLock ui;
        detached->HandleSectionChanged(nullptr);
        detached->Idle(16);
    }
    EXPECT_EQ(detached->draws, (std::array<int, 5>{}));
    EXPECT_TRUE(detached->GetRecord(0).pending);
}

TEST_F(ProgLfoLayerTest, PageMenu) {
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    const std::vector<int> tail = {1005, 1006, 1007, -1,   1008, 1009, -1,   1010, 1011,
                                   -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};
    ASSERT_EQ(ids.size(), tail.size() + 1);
    EXPECT_TRUE(ids[0] == 1000 || ids[0] == 1001);
    EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), tail);
    EXPECT_EQ(items[2].label, "Swap LFO 1&2 of OSC1...");
}

} // namespace
