// The Program play page on the page test host: pane clicks with their edges
// and the instrument's mode, the overview's graphs, enable states and filter
// type images from the model, the multisample selectors' fixed browser kind,
// the page menu by lower tab, and the mixer tab editing the simulated
// instrument and following it.
#include <gtest/gtest.h>

#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlFilterGraph.h"
#include "controls/CTabControl.h"
#include "controls/GraphPoint.h"
#include "controls/QJControlContainer.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcControl.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CAutomationTabPageLayer.h"
#include "pages/program/ProgPlayLayer.h"

namespace {

using druve_test::HostScreenLayer;
using druve_test::PageTestHost;

// Drives a live Program play page against a simulated instrument and checks what the page shows,
// where its panes lead and what it sends back. SetUp takes the layout table, starts the host and
// opens the page; TearDown stops the host before giving the table up. Tests change program values
// through Edit, which writes to section 3 and shows the page again, because the overview takes its
// graphs and images from the model at that point. The mixer tab and the bound controls are tested
// without that step, since they follow the instrument by themselves.
class ProgPlayLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgPlayLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // Sets program edit parameters on the instrument, then shows the page
    // again so that the overview reads them.
    void Edit(std::initializer_list<std::pair<int, int>> values) {
        // Pairs are applied in the order listed, which matters when one value decides whether the
        // next is accepted. A failed assertion returns from this helper only: the page is then not
        // shown again, and the calling test carries on with the old picture.
        for (const auto& [id, value] : values)
            ASSERT_TRUE(host.FromInstrument(id, value, 3)) << std::hex << id;
        Reshow();
    }
    void Reshow() {
        {
            CHfcUiLock ui;
            page->Show(false);
        }
        host.Tick();
    }
    CHfcControl* Control(int id, int tag = 0) { return page->FindControl(id, tag); }
    GraphPoint Point(int graphId, int index) {
        // The -1 fields are what a caller sees when the graph is missing, so its comparison with a
        // real level or time normally fails as well.
        GraphPoint p{-1, -1, -1};
        auto* graph = dynamic_cast<CQWCtrlEnvelopeGraph*>(Control(graphId));
        EXPECT_NE(graph, nullptr) << graphId;
        if (graph)
            graph->GetPoint(&p, index);
        return p;
    }
    std::vector<HostScreenLayer::Jump> ClickAt(int x, int y) {
        // Cleared first so that the returned list holds only the jumps caused by this click.
        host.Screen()->jumps.clear();
        {
            CHfcUiLock ui;
            page->OnLButtonDown(nullptr, x, y, 0);
        }
        return host.Screen()->jumps;
    }
    void SetMode(int mode) {
        CHfcUiLock ui;
        host.Synth()->SetSynthMode(mode);
        host.Pump();
    }
    std::vector<int> MenuIds() {
        std::vector<PageMenuItem> items;
        page->AppendPageMenuItems(items);
        std::vector<int> ids;
        for (const PageMenuItem& i : items)
            ids.push_back(i.commandId);
        return ids;
    }
    void ShowTab(int t) {
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(t);
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }

    PageTestHost host;
    ProgPlayLayer* page = nullptr;
};

TEST_F(ProgPlayLayerTest, PaneClicksMapToEditPagesWithEdgesIncluded) {
    struct Case {
        // A page of -1 means that no pane is hit. Pairs of neighbouring pixels pin the borders: x
        // = 443 + 51 still gives tab 0 of page 5, and one pixel further gives tab 1. In the column
        // at x = 677 the offsets from y = 6 change target at 17, 83, 87 and 103, and from 117 on
        // there is none.
        int x, y, page, tab;
    } const cases[] = {
        {10, 5, 1, 0},        {80, 34, 1, 0},   // oscillator mode, both corners
        {10, 95, 1, 3},       {40, 60, 2, 4},   // drum track, pitch EG
        {83, 6, 2, 0},        {96, 64, 2, 0},   // OSC1 slots 1 and 4 (its bottom-right corner)
        {83, 66, 2, 2},       {96, 124, 2, 2},  // OSC2 slots 1 and 4
        {97, 6, -1, -1},                        // just right of a slot
        {203, 6, 3, 0},       {293, 124, 3, 4}, // filters, bottom-right corner of OSC2's
        {300, 10, 3, 3},      {300, 70, 3, 7},  // filter EGs
        {370, 10, 4, 1},      {370, 70, 4, 3},  // amp EGs
        {443 + 51, 10, 5, 0}, {443 + 52, 10, 5, 1}, {443 + 51, 70, 5, 2}, {443 + 52, 70, 5, 3},
        {560, 10, 5, 4},      {620, 10, 6, 0}, // common LFO, AMS mixers
        {560, 80, 1, 2},                       // arpeggiator
        {677, 6 + 0, 8, 1},   {677, 6 + 16, 8, 1},  {677, 6 + 17, 8, 2},  {677, 6 + 68, 8, 5},
        {677, 6 + 82, 8, 5},  {677, 6 + 83, 8, 0},  {677, 6 + 86, 8, 0},  {677, 6 + 87, 9, 0},
        {677, 6 + 102, 9, 0}, {677, 6 + 103, 9, 1}, {677, 6 + 116, 9, 1}, {677, 6 + 117, -1, -1},
        {5, 5, -1, -1},
    };
    // Clicks lead to a jump only in this mode, so it is set and confirmed before the table is run.
    SetMode(2);
    ASSERT_EQ(host.Synth()->GetSynthMode(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The target is checked on its own and then through a real click, which separates a wrong
        // pane border from a jump that is not carried out.
        const ProgPlayLayer::Target t = page->TargetAt(c.x, c.y);
        EXPECT_EQ(t.page, c.page);
        EXPECT_EQ(t.tab, c.tab);
        const auto jumps = ClickAt(c.x, c.y);
        if (c.page < 0) {
            EXPECT_TRUE(jumps.empty());
        } else {
            ASSERT_EQ(jumps.size(), 1u);
            EXPECT_EQ(jumps[0], (HostScreenLayer::Jump{3, c.page, c.tab}));
        }
    }
    // Outside program play mode a pane click goes nowhere.
    SetMode(4);
    ASSERT_EQ(host.Synth()->GetSynthMode(), 4);
    // The same point gave page 2, tab 4 in the table above, so the empty result comes from the
    // mode and not from the position.
    EXPECT_TRUE(ClickAt(40, 60).empty());
}

TEST_F(ProgPlayLayerTest, Osc2GraphsFollowModeAndRouting) {
    struct Case {
        int mode, routing2;
        bool osc2, filterB2;
    } const cases[] = {
        {0, 1, false, false}, {2, 1, false, false}, {1, 1, true, true},
        {1, 2, true, true},   {1, 0, true, false},  {1, 3, true, false},
    };
    // Mode 1 alone enables the second oscillator's graphs. The first row stores routing 1 and then
    // goes to mode 0, so graph 80209 is off there because of the mode, even though that routing
    // would enable it in mode 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.routing2);
        // The instrument takes the second oscillator's routing in Double mode only.
        Edit({{0, 1}, {0x1700, c.routing2}, {0, c.mode}});
        for (int id : {80208, 80210, 80211})
            EXPECT_EQ(Control(id)->IsEnabled(), c.osc2) << id;
        // This graph needs both conditions: mode 1, and routing 1 or 2.
        EXPECT_EQ(Control(80209)->IsEnabled(), c.filterB2);
    }
    // OSC1's filter B by its own routing only.
    Edit({{0, 0}, {0x700, 0}});
    // The mode stays 0 from here to the end of the test, so the second oscillator is out of use
    // and only 0x700 can switch this graph.
    EXPECT_FALSE(Control(80194)->IsEnabled());
    Edit({{0x700, 2}});
    EXPECT_TRUE(Control(80194)->IsEnabled());
    EXPECT_TRUE(Control(80193)->IsEnabled());
}

TEST_F(ProgPlayLayerTest, FilterTypeImagesArePlacedByRouting) {
    const QJControlContainer* pane = page->GetPane(11);
    ASSERT_NE(pane, nullptr);
    struct Case {
        int routing;
        bool bShown;
        int ax, ay, bx, by;
    } const cases[] = {
        {0, false, 18, 9, 18, 9},
        {1, true, 9, 9, 28, 9},
        {2, true, 18, 5, 18, 13},
        {3, false, 18, 9, 18, 9},
    };
    // Offsets count from the pane's left + 40 and top + 3. Routing 1 puts the images side by side,
    // at left + 49 and left + 68, both at top + 12. Routing 2 stacks them at left + 58, at top + 8
    // and top + 16. With routing 0 or 3 the second image is hidden but still placed, on the same
    // spot as the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routing);
        Edit({{0x700, c.routing}});
        CHfcControl* a = Control(0x800);
        CHfcControl* b = Control(0x900);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->IsVisible());
        EXPECT_EQ(b->IsVisible(), c.bShown);
        EXPECT_EQ(a->GetRect().left, pane->rect.left + 40 + c.ax);
        EXPECT_EQ(a->GetRect().top, pane->rect.top + 3 + c.ay);
        EXPECT_EQ(b->GetRect().left, pane->rect.left + 40 + c.bx);
        EXPECT_EQ(b->GetRect().top, pane->rect.top + 3 + c.by);
    }
}

TEST_F(ProgPlayLayerTest, EnvelopePointsFromTheModel) {
    Edit({{0x100, 10},
          {0x101, 20},
          {0x105, 30},
          {0x106, 40},
          {0x107, 5},
          {0xD00, 60},
          {0xD06, 70},
          {0xD05, 12},
          {0xD07, 13},
          {0xA06, 33},
          {0xA08, 44},
          {0xA07, 9}});
    // Expected points are worked out from what the section holds after the edit, not from the
    // literals above. Pitch and filter levels are shifted by 99 so that negative values fit, amp
    // levels are doubled, and times are doubled. A stored 0x100 of 10 gives level 109, a 0xD00 of
    // 60 gives level 120, and a 0x105 of 30 gives time 60.
    const int pitch = ProgPlayLayer::kPitchGraphId;
    const int amp = ProgPlayLayer::kAmpEgGraphId;
    const int filter = ProgPlayLayer::kFilterEgGraphId;
    const int pitchLevel0 = host.Synth()->GetSoundSection(3)->GetValue(0x100);
    EXPECT_EQ(Point(pitch, 0).level, pitchLevel0 + 99);
    EXPECT_EQ(Point(pitch, 0).time, 0);   // a slot the program lacks reads 0
    EXPECT_EQ(Point(pitch, 3).level, 99); // centred 0
    EXPECT_EQ(Point(pitch, 3).time, 2 * host.Synth()->GetSoundSection(3)->GetValue(0x105));
    EXPECT_EQ(Point(pitch, 5).time, 2 * host.Synth()->GetSoundSection(3)->GetValue(0x106));
    EXPECT_EQ(Point(amp, 5).level, 0);
    EXPECT_EQ(Point(amp, 0).level, 2 * host.Synth()->GetSoundSection(3)->GetValue(0xD00));
    EXPECT_EQ(Point(amp, 5).time, 2 * host.Synth()->GetSoundSection(3)->GetValue(0xD07));
    // Point 4 holds the level of point 3 for a fixed time.
    for (int graph : {pitch, amp, filter}) {
        EXPECT_EQ(Point(graph, 4).time, 198) << graph;
    }
    EXPECT_EQ(Point(amp, 4).level, Point(amp, 3).level);
    EXPECT_EQ(Point(filter, 4).level, Point(filter, 3).level);
    EXPECT_EQ(Point(filter, 5).level, host.Synth()->GetSoundSection(3)->GetValue(0xA08) + 99);

    // A filter's bypass shows type 4, its frequency and resonance the point.
    Edit({{0x800, 2}, {0x806, 50}, {0x807, 7}});
    auto* graph = dynamic_cast<CQWCtrlFilterGraph*>(Control(80193));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetFilterType(), 2);
    GraphPoint p{};
    ASSERT_TRUE(graph->GetPoint(&p, 0));
    // Resonance 7 is shifted to 106, and frequency 50 is doubled to 100.
    EXPECT_EQ(p.level, 7 + 99);
    EXPECT_EQ(p.time, 100);
    // 0x800 still holds 2, so the change to type 4 comes from the bypass alone.
    Edit({{0x801, 1}});
    EXPECT_EQ(graph->GetFilterType(), 4);
}

TEST_F(ProgPlayLayerTest, MultisampleSelectorsKeepTheirKind) {
    // Looks the control up again on each call and yields -1 if it is missing or is not a selector,
    // a value that matches neither kind.
    auto kind = [this]() {
        auto* s = dynamic_cast<QJSoundSelector*>(Control(770, 1));
        return s ? s->GetKind() : -1;
    };
    EXPECT_EQ(kind(), 3);
    // Switching to Drums leaves this page's selector at kind 3, whereas the pitch page's selectors
    // change to 0 on the same switch.
    Edit({{0, 2}});
    EXPECT_EQ(kind(), 3);
    // The mode switch is not bound: it only shows the model's mode.
    EXPECT_EQ(Control(ProgPlayLayer::kModeSwitchId)->GetValue(), 2);
    EXPECT_EQ(page->FindBindingOfControl(Control(ProgPlayLayer::kModeSwitchId)).section, nullptr);

    // A page built in Drums mode keeps the drum kit browser.
    auto* drums = host.Open<ProgPlayLayer>(host.Synth());
    ASSERT_NE(drums, nullptr);
    // The instrument is still in mode 2 from the edit above, which is what makes this a page built
    // in Drums. The id is 0x302 plus 0x1000 for the second oscillator plus 3 * 6 for its fourth
    // slot, and it must be looked up on the new page, not on the fixture's.
    auto* s = dynamic_cast<QJSoundSelector*>(drums->FindControl(770 + 0x1000 + 18, 1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind(), 0);
}

TEST_F(ProgPlayLayerTest, MenuOffersCopyArpeggiatorOnTheMixerTabOnly) {
    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2);
    const std::vector<int> tail = {-1,   1008, 1009, -1,   1010, 1011, -1,  1012,
                                   1013, 1014, 1015, 1018, 1019, 1016, 1017};
    // Command 1039 is the only difference between the two menus. The mixer tab is the one showing
    // when the page opens, so this list is expected before any tab is selected.
    std::vector<int> mixer = {1000, 1002, 1003, 1039};
    mixer.insert(mixer.end(), tail.begin(), tail.end());
    EXPECT_EQ(MenuIds(), mixer);
    ShowTab(1);
    std::vector<int> automation = {1000, 1002, 1003};
    automation.insert(automation.end(), tail.begin(), tail.end());
    EXPECT_EQ(MenuIds(), automation);
    EXPECT_FALSE(host.Screenshot("prog_play_automation").empty());
    ShowTab(0);
    EXPECT_EQ(MenuIds(), mixer);
}

TEST_F(ProgPlayLayerTest, MixerTabEditsTheInstrumentAndFollowsIt) {
    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    auto* mixer = dynamic_cast<CProgPlayMixerTabPageLayer*>(tabs->GetPage(0)->GetTabPageLayer());
    ASSERT_NE(mixer, nullptr);
    EXPECT_NE(dynamic_cast<CAutomationTabPageLayer*>(tabs->GetPage(1)->GetTabPageLayer()), nullptr);
    EXPECT_EQ(mixer->GetSectionKind(), 2);
    // The tab's own section kind is 2, yet it observes the page's section 3, so both have to be
    // present for it to work.
    EXPECT_EQ(mixer->ObservedSection(), page->FindSection(3, 0));
    ASSERT_NE(mixer->ObservedSection(), nullptr);

    CHfcControl* volume = mixer->FindControl(0x10C, 0);
    ASSERT_NE(volume, nullptr);
    host.ClearSent();
    {
        CHfcUiLock ui;
        mixer->OnControlValueChanged(volume, 77);
    }
    // The list of sent changes is read only after this wait, since the edit may not have reached
    // the instrument when the handler returns.
    host.instrument.WaitForReceived(host.before + 1, 30000);
    const auto sent = host.Sent();
    // This has to be fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (PageTestHost::ParamChange{2, 0x10C, 77}));

    // The same number is the filter bypass when Edit writes it to section 3; here it is looked up
    // on the mixer tab, so the section decides which parameter is meant.
    ASSERT_TRUE(host.FromInstrument(0x801, 55));
    host.Tick(2);
    EXPECT_EQ(mixer->FindControl(0x801, 0)->GetValue(), 55);

    // The overview's bound controls follow the instrument too.
    ASSERT_TRUE(host.FromInstrument(2560, 7));
    // Ticks alone bring the new value in, without Reshow, because this control is bound to its
    // parameter.
    host.Tick(2);
    EXPECT_EQ(Control(2560)->GetValue(), 7);
    EXPECT_FALSE(host.Screenshot("prog_play_mixer").empty());
}

} // namespace
