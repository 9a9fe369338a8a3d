// The filter page on the page test host, against the real program edit
// section and the simulated instrument: its panes and tab pages, filter B's
// enable rules by routing and oscillator mode with the routing pictures,
// the graphs' types and points both ways, the break-key order from the
// screen and from the instrument, the page menu, and the routing picture
// redrawn from the instrument while an idle thread paints.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "InstrumentSync.h"
#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlZE01FilterGraph.h"
#include "controls/CTabControl.h"
#include "controls/GraphPoint.h"
#include "controls/QJControlContainer.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/program/ProgFilterLayer.h"
#include "win32/Win32User.h"

namespace {

using druve_test::PageTestHost;

constexpr int kOsc2Routing = 5888;

// Records where and how the routing pictures are drawn.
class RecordingContext : public CHfcDrawContext {
public:
    RecordingContext() : CHfcDrawContext(nullptr) {}
    struct Draw {
        int x, y, sy;
        float opacity;
    };
    void DrawBmp(int x, int y, int, int, CHfcBmp*, int, int sy) override {
        draws.push_back({x, y, sy, 1.0f});
    }
    void DrawBmpAlpha(int x, int y, int, int, CHfcBmp*, float opacity, int, int sy) override {
        draws.push_back({x, y, sy, opacity});
    }
    std::vector<Draw> draws;
};

class ProgFilterLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgFilterLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
        section = page->FindSection(3, 0);
        ASSERT_NE(section, nullptr);
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    bool Enabled(int id) {
        CHfcControl* c = page->FindControl(id, 0);
        EXPECT_NE(c, nullptr) << id;
        return c && c->IsEnabled();
    }
    std::vector<int> SentFor(int id) { return druve_test::SentValuesFor(host, id, 0); }
    CTabPageLayer* TabPage(int index) {
        ITabPage* tab = page->GetOwnTabControl()->GetPage(index);
        return tab ? dynamic_cast<CTabPageLayer*>(tab->GetTabPageLayer()) : nullptr;
    }
    // Double mode with both oscillators in the Serial routing: every filter
    // parameter of both oscillators takes values.
    void EveryFilterInUse() {
        druve_test::FromInstrumentNotified(host, 0, 1);
        druve_test::FromInstrumentNotified(host, 1792, 1);
        druve_test::FromInstrumentNotified(host, kOsc2Routing, 1);
        host.Tick();
    }
    // Puts a key track to low 40, center 60, high 80 without crossing.
    void OrderedKeys(int low) {
        druve_test::FromInstrumentNotified(host, low + 2, 127);
        druve_test::FromInstrumentNotified(host, low, 0);
        druve_test::FromInstrumentNotified(host, low + 1, 60);
        druve_test::FromInstrumentNotified(host, low, 40);
        druve_test::FromInstrumentNotified(host, low + 2, 80);
        host.Tick();
        host.ClearSent();
    }
    PageTestHost host;
    ProgFilterLayer* page = nullptr;
    W35807::ISection* section = nullptr;
};

TEST_F(ProgFilterLayerTest, OpensWithPanesGraphsAndEightTabPages) {
    EXPECT_EQ(page->GetOwnedChildren().size(), 8u);
    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetRect().top, 130);
    ASSERT_EQ(tabs->GetPageCount(), 8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(TabPage(i), nullptr);
        EXPECT_EQ(TabPage(i)->GetSectionKind(), 3);
        EXPECT_EQ(TabPage(i)->GetWindow(), page->GetWindow()) << i;
    }
    // A second-oscillator tab page binds the twins and the second key track.
    EXPECT_NE(TabPage(4)->FindBindingOfControl(TabPage(4)->FindControl(0x1806, 0)).section,
              nullptr);
    EXPECT_NE(TabPage(5)->FindControl(75011, 0), nullptr);
    for (int n = 0; n < 4; ++n) {
        ASSERT_NE(page->GetFilterGraph(n), nullptr);
        EXPECT_EQ(page->GetFilterGraph(n)->GetId(), ProgFilterLayer::kFilterGraphId + n);
    }
    for (int id : {103680, 103681, 1792, kOsc2Routing, 0x0800, 0x0900, 0x1800, 0x1900})
        EXPECT_NE(page->FindControl(id, 0), nullptr) << id;
    // Labels and dropdowns are listed in their panes, graphs are not.
    const QJControlContainer* filters = page->GetOwnedChildren()[6];
    EXPECT_EQ(filters->controls.size(), 4u);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_prog_filter_page").empty());
    for (int index : {1, 3}) {
        {
            CHfcUiLock ui;
            tabs->SelectPage(index);
            tabs->Refresh();
        }
        host.Tick(2);
        EXPECT_TRUE(TabPage(index)->IsVisible());
        EXPECT_FALSE(host.Screenshot("druve_prog_filter_tab" + std::to_string(index)).empty());
    }
}

// Filter B by routing and oscillator mode; the second oscillator's picture
// fades with its routing selector.
TEST_F(ProgFilterLayerTest, FilterBEnableMatrix) {
    for (int mode = 0; mode <= 2; ++mode) {
        for (int routing = 0; routing <= 3; ++routing) {
            // The instrument takes the second oscillator's routing in Double mode only.
            druve_test::FromInstrumentNotified(host, 0, 1);
            druve_test::FromInstrumentNotified(host, 1792, routing);
            druve_test::FromInstrumentNotified(host, kOsc2Routing, routing);
            druve_test::FromInstrumentNotified(host, 0, mode);
            host.Tick();
            const bool usesB = routing == 1 || routing == 2;
            const bool osc2 = mode == 1;
            SCOPED_TRACE(testing::Message() << "mode " << mode << " routing " << routing);
            EXPECT_EQ(Enabled(0x0900), usesB);
            EXPECT_EQ(Enabled(103683), usesB);
            EXPECT_EQ(Enabled(0x1900), osc2 && usesB);
            EXPECT_EQ(Enabled(103685), osc2 && usesB);
            for (int id : {103681, kOsc2Routing, 0x1800, 103684})
                EXPECT_EQ(Enabled(id), osc2) << id;
            EXPECT_TRUE(Enabled(1792));
            RecordingContext rec;
            page->DrawOverlay(&rec);
            ASSERT_EQ(rec.draws.size(), 2u);
            EXPECT_EQ(rec.draws[0].x, 166);
            EXPECT_EQ(rec.draws[0].opacity, 1.0f);
            EXPECT_EQ(rec.draws[1].x, 566);
            EXPECT_EQ(rec.draws[1].y, 5);
            EXPECT_EQ(rec.draws[1].sy, rec.draws[0].sy); // the same routing frame
            EXPECT_FLOAT_EQ(rec.draws[1].opacity, osc2 ? 1.0f : 0.3f);
        }
    }
    // Single mode, Serial routing: OSC2 greyed, OSC1 filter B in use.
    druve_test::FromInstrumentNotified(host, 0, 1);
    druve_test::FromInstrumentNotified(host, 1792, 1);
    druve_test::FromInstrumentNotified(host, 0, 0);
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("druve_prog_filter_single").empty());
}

TEST_F(ProgFilterLayerTest, RoutingEditFromTheScreenUpdatesFilterBAtOnce) {
    druve_test::FromInstrumentNotified(host, 1792, 0);
    host.Tick();
    ASSERT_FALSE(Enabled(0x0900));
    CHfcUiLock ui;
    page->OnControlValueChanged(page->FindControl(1792, 0), 2);
    EXPECT_EQ(section->GetValue(1792), 2);
    EXPECT_TRUE(Enabled(0x0900)); // before any tick
    EXPECT_TRUE(Enabled(103683));
}

// The routing pictures stand above the filters' rows: a routing change,
// which draws its picture straight onto the screen, leaves every pixel of
// Filter A's label and type selector as it was.
TEST_F(ProgFilterLayerTest, TheRoutingPictureKeepsOffFilterAsRow) {
    druve_test::FromInstrumentNotified(host, 0, 1);
    druve_test::FromInstrumentNotified(host, 1792, 0);
    druve_test::FromInstrumentNotified(host, kOsc2Routing, 0);
    host.Tick(2);
    const HfcRect& at = page->GetRect();
    for (int typeId : {0x0800, 0x1800}) {
        CHfcControl* type = page->FindControl(typeId, 0);
        ASSERT_NE(type, nullptr);
        // The label "Filter A" stands left of the selector, in the same row.
        HfcRect row = type->GetRect();
        row.left -= 42;
        auto pixels = [&] {
            std::vector<std::uint32_t> out;
            for (int y = row.top; y < row.bottom; ++y)
                for (int x = row.left; x < row.right; ++x)
                    out.push_back(Win32Test::PixelAt(host.Hwnd(), at.left + x, at.top + y));
            return out;
        };
        const std::vector<std::uint32_t> before = pixels();
        const int routingId = typeId == 0x0800 ? 1792 : kOsc2Routing;
        for (int routing : {1, 3, 2}) {
            druve_test::FromInstrumentNotified(host, routingId, routing);
            host.Tick(2);
            EXPECT_TRUE(pixels() == before) << typeId << " routing " << routing;
        }
    }
    EXPECT_FALSE(host.Screenshot("druve_prog_filter_routing").empty());
}

// A graph's point carries its label inside its own box: moving the point
// leaves every pixel under the graph, down to the next row, as it was.
TEST_F(ProgFilterLayerTest, AGraphPointDrawsNothingOutsideItsGraph) {
    EveryFilterInUse();
    const HfcRect& at = page->GetRect();
    struct Graph {
        int n, frequencyId;
    };
    for (const Graph g : {Graph{0, 0x0806}, Graph{1, 0x0906}, Graph{2, 0x1806}, Graph{3, 0x1906}}) {
        SCOPED_TRACE(g.n);
        CQWCtrlZE01FilterGraph* graph = page->GetFilterGraph(g.n);
        ASSERT_NE(graph, nullptr);
        HfcRect below = graph->GetRect();
        below.top = below.bottom;
        below.bottom = below.top + 16;
        auto pixels = [&] {
            std::vector<std::uint32_t> out;
            for (int y = below.top; y < below.bottom; ++y)
                for (int x = below.left; x < below.right; ++x)
                    out.push_back(Win32Test::PixelAt(host.Hwnd(), at.left + x, at.top + y));
            return out;
        };
        druve_test::FromInstrumentNotified(host, g.frequencyId, 99);
        host.Tick(2);
        const std::vector<std::uint32_t> before = pixels();
        for (int frequency : {60, 20, 99}) {
            druve_test::FromInstrumentNotified(host, g.frequencyId, frequency);
            host.Tick(2);
            EXPECT_TRUE(pixels() == before) << "frequency " << frequency;
        }
    }
    EXPECT_FALSE(host.Screenshot("druve_prog_filter_points").empty());
}

TEST_F(ProgFilterLayerTest, BypassShowsTypeFourOtherwiseTheFilterType) {
    EveryFilterInUse();
    druve_test::FromInstrumentNotified(host, 0x0800, 2);
    druve_test::FromInstrumentNotified(host, 0x0801, 0);
    EXPECT_EQ(page->GetFilterGraph(0)->GetFilterType(), 2);
    druve_test::FromInstrumentNotified(host, 0x0801, 1);
    EXPECT_EQ(page->GetFilterGraph(0)->GetFilterType(), ProgFilterLayer::kBypassType);
    druve_test::FromInstrumentNotified(host, 0x1901, 1);
    EXPECT_EQ(page->GetFilterGraph(3)->GetFilterType(), ProgFilterLayer::kBypassType);
    druve_test::FromInstrumentNotified(host, 0x0801, 0);
    EXPECT_EQ(page->GetFilterGraph(0)->GetFilterType(), 2);
}

TEST_F(ProgFilterLayerTest, GraphPointFollowsFrequencyAndResonance) {
    EveryFilterInUse();
    druve_test::FromInstrumentNotified(host, 0x0906, 30);
    druve_test::FromInstrumentNotified(host, 0x0907, 12);
    GraphPoint p{};
    ASSERT_TRUE(page->GetFilterGraph(1)->GetPoint(&p, 0));
    EXPECT_EQ(p.time, 60);
    EXPECT_EQ(p.level, 111);
}

TEST_F(ProgFilterLayerTest, GraphDragsWriteFrequencyAndResonance) {
    EveryFilterInUse();
    struct Case {
        int graph, y, x;
        int frequency, resonance, pointY;
    };
    const Case cases[] = {
        {0, 140, 120, 60, 41, 140},
        {0, 50, 120, 60, 0, 99},  // below the origin: no resonance, point back at 99
        {3, 99, 37, 18, 0, 99},   // odd x rounds down
        {2, 120, -8, 0, 21, 120}, // left of the graph: frequency 0, never a huge value
    };
    const int frequencyIds[4] = {0x0806, 0x0906, 0x1806, 0x1906};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "graph " << c.graph << " to " << c.x << "," << c.y);
        host.ClearSent();
        CQWCtrlZE01FilterGraph* graph = page->GetFilterGraph(c.graph);
        const int f = frequencyIds[c.graph];
        const int frequencyBefore = section->GetValue(f);
        const int resonanceBefore = section->GetValue(f + 1);
        GraphPoint reported{0, c.y, c.x};
        {
            CHfcUiLock ui;
            page->OnControlTextCommitted(graph, &reported);
        }
        host.Tick();
        EXPECT_EQ(section->GetValue(f), c.frequency);
        EXPECT_EQ(section->GetValue(f + 1), c.resonance);
        // What changed reached the instrument.
        const struct {
            int id, before, now;
        } sent[] = {{f, frequencyBefore, c.frequency}, {f + 1, resonanceBefore, c.resonance}};
        for (const auto& s : sent) {
            if (s.before == s.now)
                continue;
            const std::vector<int> values = druve_test::SentValuesFor(host, s.id, 1);
            ASSERT_FALSE(values.empty()) << s.id;
            EXPECT_EQ(values.back(), s.now) << s.id;
        }
        GraphPoint p{};
        ASSERT_TRUE(graph->GetPoint(&p, 0));
        EXPECT_EQ(p.level, c.pointY);
    }
}

// Each break-key rule from the screen (a tab page's edit) and from the
// instrument: one correction, sent once.
TEST_F(ProgFilterLayerTest, BreakKeysStayInOrder) {
    EveryFilterInUse();
    struct Case {
        int low, offset, value, corrected;
    };
    const Case cases[] = {
        {0x0B00, 0, 70, 60}, // low above center
        {0x0B00, 1, 30, 40}, // center below low
        {0x0B00, 1, 90, 80}, // center above high
        {0x0B00, 2, 50, 60}, // high below center
        {0x1B00, 0, 61, 60}, {0x1B00, 2, 10, 60},
    };
    for (bool fromScreen : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (fromScreen ? "screen " : "instrument ") << std::hex
                                            << c.low + c.offset << std::dec << " " << c.value);
            OrderedKeys(c.low);
            const int id = c.low + c.offset;
            if (fromScreen) {
                CTabPageLayer* tab = TabPage(c.low == 0x0B00 ? 1 : 5);
                CHfcUiLock ui;
                ASSERT_TRUE(tab->SetParamValue(3, id, c.value));
            } else {
                host.instrument.SendParameterChange(3, id, c.value);
                // A minute at least: only a lost message uses it up.
                for (int i = 0; i < 60000 && section->GetValue(id) != c.corrected; ++i) {
                    host.Pump();
                    Sleep(1);
                }
            }
            host.Tick();
            EXPECT_EQ(section->GetValue(id), c.corrected);
            const std::vector<int> expected =
                fromScreen ? std::vector<int>{c.value, c.corrected} : std::vector<int>{c.corrected};
            EXPECT_EQ(druve_test::SentValuesFor(host, id, expected.size()), expected);
            for (int other = c.low; other <= c.low + 2; ++other) {
                if (other != id) {
                    EXPECT_TRUE(SentFor(other).empty()) << other;
                }
            }
        }
    }
}

TEST_F(ProgFilterLayerTest, PageMenu) {
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    const std::vector<int> tail = {1002, 1003, 1004, -1,   1008, 1009, -1,   1010, 1011,
                                   -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};
    ASSERT_EQ(ids.size(), tail.size() + 1);
    EXPECT_TRUE(ids[0] == 1000 || ids[0] == 1001);
    EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), tail);
    EXPECT_EQ(items[1].label, "Copy Oscillator...");
}

// The tab pages' controls follow the instrument when their page is shown,
// and their edits reach it: a value bar, a check box, an AMS source
// selector and a popup menu, on both oscillators' tabs.
TEST_F(ProgFilterLayerTest, TabPageControlsFollowAndEditTheInstrument) {
    EveryFilterInUse();
    struct Case {
        int tab, id, fromInstrument, fromScreen; // fromScreen -1: not edited here
    };
    const Case cases[] = {
        {0, 0x0806, 33, 47}, // value bar
        {0, 0x0801, 1, -1},  // check box
        {0, 0x0808, 3, 5},   // AMS source selector
        {3, 0x0A1F, 2, 4},   // popup menu
        {4, 0x1906, 12, 70}, // the second oscillator's twin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " id " << std::hex << c.id);
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(c.tab);
            page->GetOwnTabControl()->Refresh();
        }
        CHfcControl* control = TabPage(c.tab)->FindControl(c.id, 0);
        ASSERT_NE(control, nullptr);
        druve_test::FromInstrumentNotified(host, c.id, c.fromInstrument);
        host.Tick();
        EXPECT_EQ(control->GetValue(), c.fromInstrument);
        if (c.fromScreen < 0)
            continue;
        host.ClearSent();
        {
            CHfcUiLock ui;
            TabPage(c.tab)->OnControlValueChanged(control, c.fromScreen);
        }
        EXPECT_EQ(section->GetValue(c.id), c.fromScreen);
        EXPECT_EQ(druve_test::SentValuesFor(host, c.id, 1), std::vector<int>{c.fromScreen});
    }
}

// Before the model holds data a routing value can lie outside the picture's
// four frames: nothing is drawn for it.
TEST_F(ProgFilterLayerTest, RoutingOutsideThePictureDrawsNothing) {
    CHfcControl* osc2 = page->FindControl(kOsc2Routing, 0);
    ASSERT_NE(osc2, nullptr);
    osc2->SetValue(7);
    RecordingContext rec;
    page->DrawOverlay(&rec);
    ASSERT_EQ(rec.draws.size(), 1u);
    EXPECT_EQ(rec.draws[0].x, 166);
}

// A program change from the instrument resets the graphs and both pictures
// at once, before any tick.
TEST_F(ProgFilterLayerTest, SectionChangeUpdatesEverythingAtOnce) {
    druve_test::FromInstrumentNotified(host, 0x0801, 1);
    ASSERT_EQ(page->GetFilterGraph(0)->GetFilterType(), ProgFilterLayer::kBypassType);
    page->GetFilterGraph(0)->SetFilterType(0, false);
    page->GetFilterGraph(2)->SetFilterType(4, false);
    {
        CHfcUiLock ui;
        page->OnSectionChanged(section);
    }
    EXPECT_EQ(page->GetFilterGraph(0)->GetFilterType(), ProgFilterLayer::kBypassType);
    EXPECT_EQ(page->GetFilterGraph(2)->GetFilterType(),
              section->GetValue(0x1801) > 0 ? 4 : section->GetValue(0x1800));
}

// The instrument changes the routing while an idle thread ticks and paints
// the page: the picture drawn at once and the paint never overlap.
TEST_F(ProgFilterLayerTest, RoutingFromTheInstrumentWhileTheIdleThreadPaints) {
    std::atomic<bool> stop{false};
    std::atomic<int> ticks{0};
    std::thread idle([&] {
        while (!stop.load()) {
            {
                CHfcUiLock ui;
                page->SetDirty(true);
                page->Tick(16);
            }
            ++ticks;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 40; ++i) {
        host.instrument.SendParameterChange(3, 1792, i % 4);
        host.instrument.SendParameterChange(3, kOsc2Routing, (i + 1) % 4);
        host.Pump();
    }
    // The idle thread keeps going until it has painted a few times, whatever
    // the machine's load.
    while (ticks.load() < 5)
        std::this_thread::yield();
    stop = true;
    idle.join();
    host.Tick();
    EXPECT_GE(ticks.load(), 5);
}

} // namespace
