// The pitch page on the page test host, against the real program edit
// section and the simulated instrument: its panes, the five tab pages in
// their order, the multisample selectors' browser by oscillator mode, the
// pitch envelope graph both ways, slot edits reaching the instrument, and
// the page menu.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "InstrumentSync.h"
#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CTabControl.h"
#include "controls/GraphPoint.h"
#include "controls/QJSoundSelector.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/program/ProgPitchLayer.h"

namespace {

using druve_test::HostScreenLayer;
using druve_test::PageTestHost;

class ProgPitchLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    void Open() {
        page = host.Open<ProgPitchLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
        section = page->FindSection(3, 0);
        ASSERT_NE(section, nullptr);
    }
    std::vector<int> SentFor(int id) {
        std::vector<int> out;
        for (const PageTestHost::ParamChange& c : host.Sent())
            if (c.id == id)
                out.push_back(c.value);
        return out;
    }
    CTabPageLayer* TabPage(int index) {
        ITabPage* tab = page->GetOwnTabControl()->GetPage(index);
        return tab ? dynamic_cast<CTabPageLayer*>(tab->GetTabPageLayer()) : nullptr;
    }
    QJSoundSelector* Selector(int osc, int slot) {
        return dynamic_cast<QJSoundSelector*>(
            page->FindControl(0x302 + 0x1000 * osc + 6 * slot, 0));
    }
    // Every control takes the enabled state the section reports now, as
    // the section's own notifications leave it.
    void SectionState() {
        CHfcUiLock ui;
        page->RefreshAllControls(nullptr, true);
    }
    GraphPoint Point(int i) {
        GraphPoint p{};
        auto* graph = dynamic_cast<CQWCtrlEnvelopeGraph*>(page->FindControl(0x10000, 0));
        EXPECT_NE(graph, nullptr);
        if (graph)
            graph->GetPoint(&p, i);
        return p;
    }
    PageTestHost host;
    ProgPitchLayer* page = nullptr;
    W35807::ISection* section = nullptr;
};

TEST_F(ProgPitchLayerTest, OpensWithSlotsGraphAndFiveTabPagesInOrder) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(page->GetOwnedChildren().size(), 6u);
    for (int osc = 0; osc < 2; ++osc)
        for (int n = 0; n < 4; ++n)
            for (int id = 0x300; id <= 0x302; ++id) {
                CHfcControl* c = page->FindControl(id + 0x1000 * osc + 6 * n, 0);
                ASSERT_NE(c, nullptr) << std::hex << id + 0x1000 * osc + 6 * n;
                EXPECT_NE(page->FindBindingOfControl(c).section, nullptr);
            }
    // The first slot's row of the second oscillator, relative to its body at (321, 25).
    EXPECT_EQ(page->FindControl(0x1302, 0)->GetRect().left, 321 + 144);
    EXPECT_EQ(page->FindControl(0x1300, 0)->GetRect().top, 25 + 18);
    CHfcControl* graph = page->FindControl(0x10000, 0);
    ASSERT_NE(graph, nullptr);
    EXPECT_GT(graph->GetRect().left, 633); // inside the pitch envelope's body

    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetRect().top, 130);
    ASSERT_EQ(tabs->GetPageCount(), 5);
    // OSC1 setup, OSC1 pitch, OSC2 setup, OSC2 pitch, pitch EG: told apart
    // by a control each holds.
    const int marks[5] = {0x303, 0x605, 0x1303, 0x1605, 0x119};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(TabPage(i), nullptr);
        EXPECT_EQ(TabPage(i)->GetSectionKind(), 3);
        EXPECT_NE(TabPage(i)->FindControl(marks[i], 0), nullptr) << "tab " << i;
    }
    EXPECT_NE(TabPage(0)->FindControl(75264, 0), nullptr);
    EXPECT_NE(TabPage(2)->FindControl(75265, 0), nullptr);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_prog_pitch_page").empty());
}

// The selectors' browser follows the oscillator mode: at build time and
// after a later change.
TEST_F(ProgPitchLayerTest, SelectorBrowserByOscillatorMode) {
    struct Case {
        int buildMode, laterMode;
        int before, after; // browser types: 6 drum kit, 4 multisample
    };
    const Case cases[] = {
        {2, 0, 6, 4},
        {0, 2, 4, 6},
        {1, 2, 4, 6},
        {2, 1, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "built in " << c.buildMode << ", then " << c.laterMode);
        ASSERT_TRUE(host.FromInstrument(0, c.buildMode, 3));
        ASSERT_NO_FATAL_FAILURE(Open());
        for (int osc = 0; osc < 2; ++osc)
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(Selector(osc, n)->GetKind(), c.buildMode == 2 ? 0 : 3);
        const auto click = [&](int osc, int slot) {
            host.Screen()->requests.clear();
            const HfcRect& r = Selector(osc, slot)->GetRect();
            host.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            return host.Screen()->requests;
        };
        // A slot's selector takes clicks while its slot is on; in Drums only
        // the first oscillator's first slot is in use.
        ASSERT_NO_FATAL_FAILURE(druve_test::FromInstrumentNotified(host, 0x300, 1));
        host.Tick();
        SectionState();
        const std::vector<HostScreenLayer::Request> first = {{1, c.before, 3, 0x302}};
        EXPECT_EQ(click(0, 0), first);
        ASSERT_NO_FATAL_FAILURE(druve_test::FromInstrumentNotified(host, 0, c.laterMode));
        host.Tick();
        SectionState();
        for (int osc = 0; osc < 2; ++osc)
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(Selector(osc, n)->GetKind(), c.laterMode == 2 ? 0 : 3);
        const std::vector<HostScreenLayer::Request> later = {{1, c.after, 3, 0x302}};
        EXPECT_EQ(click(0, 0), later);
        if (c.laterMode == 1) { // the second oscillator is in use in Double mode only
            ASSERT_NO_FATAL_FAILURE(druve_test::FromInstrumentNotified(host, 0x1306, 1));
            host.Tick();
            SectionState();
            const std::vector<HostScreenLayer::Request> second = {{1, c.after, 3, 0x1308}};
            EXPECT_EQ(click(1, 1), second);
        }
        host.Stop();
        ASSERT_TRUE(host.Start());
    }
}

// Point 0 carries the start level alone, point 3 the slope time alone, point 4 nothing.
TEST_F(ProgPitchLayerTest, EnvelopeGraphPointsAndTheirParameters) {
    ASSERT_NO_FATAL_FAILURE(Open());
    std::set<std::pair<int, int>> proxies;
    std::vector<CHfcControl*> children;
    page->GetControls(children);
    for (CHfcControl* c : children)
        if (c->GetTag() >= 610 && c->GetTag() <= 625)
            proxies.insert({c->GetTag(), c->GetId()});
    const std::set<std::pair<int, int>> expected = {{610, 0x100}, {611, 0x102}, {612, 0x104},
                                                    {615, 0x107}, {621, 0x101}, {622, 0x103},
                                                    {623, 0x105}, {625, 0x106}};
    EXPECT_EQ(proxies, expected);

    // A drag of point 1 writes its level (centred: level - 99) and time (time / 2).
    auto* graph = page->FindControl(0x10000, 0);
    GraphPoint dragged{1, 150, 40};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(graph, &dragged);
    }
    host.Tick();
    EXPECT_EQ(section->GetValue(0x102), 51);
    EXPECT_EQ(section->GetValue(0x101), 20);
    EXPECT_EQ(SentFor(0x102), std::vector<int>{51});
    EXPECT_EQ(SentFor(0x101), std::vector<int>{20});

    // Changes from the instrument move the points.
    ASSERT_TRUE(host.FromInstrument(0x102, -20, 3));
    ASSERT_TRUE(host.FromInstrument(0x105, 33, 3));
    ASSERT_TRUE(host.FromInstrument(0x100, 10, 3));
    host.Tick();
    EXPECT_EQ(Point(1).level, 79);
    EXPECT_EQ(Point(3).time, 66);
    EXPECT_EQ(Point(0).level, 109);
}

// The slot controls edit the instrument and follow it.
TEST_F(ProgPitchLayerTest, SlotControlsBothWays) {
    ASSERT_TRUE(host.FromInstrument(0, 1, 3));
    ASSERT_TRUE(host.FromInstrument(0x1306, 1, 3)); // OSC2 MS2 on: its bank in use
    ASSERT_NO_FATAL_FAILURE(Open());
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(page->FindControl(0x1307, 0), 1); // OSC2 MS2 bank
    }
    host.Tick();
    EXPECT_EQ(SentFor(0x1307), std::vector<int>{1});
    ASSERT_TRUE(host.FromInstrument(0x306, 1, 3)); // OSC1 MS2 on
    ASSERT_TRUE(host.FromInstrument(0x306, 0, 3));
    host.Tick();
    EXPECT_EQ(page->FindControl(0x306, 0)->GetValue(), 0);
    ASSERT_TRUE(host.FromInstrument(0x306, 1, 3));
    host.Tick();
    EXPECT_EQ(page->FindControl(0x306, 0)->GetValue(), 1);
}

TEST_F(ProgPitchLayerTest, PageMenu) {
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    const std::vector<int> tail = {1002, 1003, 1004, -1,   1008, 1009, -1,   1010, 1011,
                                   -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};
    ASSERT_EQ(ids.size(), tail.size() + 1);
    SoundRef current{};
    ASSERT_NE(host.Synth()->GetCurrentSound(&current), nullptr);
    EXPECT_EQ(ids[0], current.bank == 4 ? 1001 : 1000);
    EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), tail);
    EXPECT_EQ(items[3].label, "Copy EG...");
}

} // namespace
