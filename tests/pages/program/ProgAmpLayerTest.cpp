// The amp page on the page test host, against the real program edit section
// and the simulated instrument: its panes and tab pages, the second
// oscillator's enable rule by mode, the Pan bar's random mark, the break-key
// order from the screen and from the instrument, the envelope graphs, and the
// page menu.
#include <gtest/gtest.h>

#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/GraphPoint.h"
#include "controls/QJControlContainer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/program/ProgAmpLayer.h"

namespace {

using druve_test::PageTestHost;

// Records the images drawn.
class RecordingContext : public CHfcDrawContext {
public:
    RecordingContext() : CHfcDrawContext(nullptr) {}
    void DrawBmp(int, int, int, int, CHfcBmp* bmp, int, int) override { images.push_back(bmp); }
    void DrawBmpAlpha(int, int, int, int, CHfcBmp* bmp, float, int, int) override {
        images.push_back(bmp);
    }
    std::vector<CHfcBmp*> images;
};

class ProgAmpLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgAmpLayer>(host.Synth());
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
    // Puts a key track to low 60, center 64, high 72 without crossing.
    void Keys(int low) {
        ASSERT_TRUE(host.FromInstrument(low + 2, 127, 3));
        ASSERT_TRUE(host.FromInstrument(low, 0, 3));
        ASSERT_TRUE(host.FromInstrument(low + 1, 64, 3));
        ASSERT_TRUE(host.FromInstrument(low, 60, 3));
        ASSERT_TRUE(host.FromInstrument(low + 2, 72, 3));
        host.Tick();
        host.ClearSent();
    }
    PageTestHost host;
    ProgAmpLayer* page = nullptr;
    W35807::ISection* section = nullptr;
};

TEST_F(ProgAmpLayerTest, OpensWithPanesGraphsAndFourTabPages) {
    ASSERT_TRUE(host.FromInstrument(0, 1, 3));
    host.Tick();
    ASSERT_EQ(page->GetOwnedChildren().size(), 6u);
    // Strips and controls bodies take their widths from the strip image:
    // half of it less 2 (first) and less 1 (second), the body 181 less.
    const int W = GetImageCache()->GetImage("Container_Horizontal_1")->Width();
    const int widths[6] = {W / 2 - 2, W / 2 - 183, 180, W / 2 - 1, W / 2 - 182, 180};
    const int lefts[6] = {9, 9, 226, 409, 409, 627};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(page->GetOwnedChildren()[i]->rect.Width(), widths[i]) << i;
        EXPECT_EQ(page->GetOwnedChildren()[i]->rect.left, lefts[i]) << i;
    }
    for (int osc = 0; osc < 2; ++osc)
        for (int id : {0xC00, 0xF00, 0xF01, 0xF02}) {
            CHfcControl* c = page->FindControl(id + 0x1000 * osc, 0);
            ASSERT_NE(c, nullptr) << std::hex << id + 0x1000 * osc;
            EXPECT_NE(page->FindBindingOfControl(c).section, nullptr);
        }
    // "Use Drum Kit Setting" belongs to the first oscillator alone.
    EXPECT_NE(page->FindControl(0xF05, 0), nullptr);
    EXPECT_EQ(page->FindControl(0x1F05, 0), nullptr);
    for (int id : {0x19200, 0x19201})
        EXPECT_NE(dynamic_cast<CQWCtrlEnvelopeGraph*>(page->FindControl(id, 0)), nullptr);
    EXPECT_GT(page->FindControl(0x19201, 0)->GetRect().left, 627);

    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 4);
    const int marks[4] = {0xE00, 0xD1C, 0x1E00, 0x1D1C};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(TabPage(i), nullptr);
        EXPECT_NE(TabPage(i)->FindControl(marks[i], 0), nullptr) << "tab " << i;
    }
    EXPECT_NE(TabPage(0)->FindControl(75012, 0), nullptr);
    EXPECT_NE(TabPage(2)->FindControl(75013, 0), nullptr);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_prog_amp_page").empty());
}

// Double mode alone enables the second oscillator's graph, level and pan;
// its pan modulation keeps the section's state.
TEST_F(ProgAmpLayerTest, SecondOscillatorEnabledInDoubleOnly) {
    for (int mode : {1, 0, 2, 1}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(host.FromInstrument(0, mode, 3));
        host.Tick();
        for (int id : {0x19201, 0x1C00, 0x1F00})
            EXPECT_EQ(Enabled(id), mode == 1) << std::hex << id;
        for (int id : {0x19200, 0xC00, 0xF00})
            EXPECT_TRUE(Enabled(id)) << std::hex << id;
        // A forced refresh leaves the rule the last word, and gives the
        // second oscillator's pan modulation the section's state.
        {
            CHfcUiLock ui;
            page->RefreshAllControls(nullptr, true);
        }
        ParamInfo info{}; // flag bits 0 and 1: shown disabled
        for (int id : {0x1F01, 0x1F02}) {
            ASSERT_TRUE(section->GetParamInfo(id, info));
            EXPECT_EQ(Enabled(id), (info.flags & 0x3u) == 0) << std::hex << id;
        }
        for (int id : {0x19201, 0x1C00, 0x1F00})
            EXPECT_EQ(Enabled(id), mode == 1) << std::hex << id;
    }
    ASSERT_TRUE(host.FromInstrument(0, 0, 3));
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("druve_prog_amp_single").empty());
}

// Without a program edit section the mode reads -1: the three are disabled.
TEST_F(ProgAmpLayerTest, WithoutSectionTheSecondOscillatorIsDisabled) {
    auto* detached = host.Open<ProgAmpLayer>(nullptr);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->GetOscillatorMode(), -1);
    for (int id : {0x19201, 0x1C00, 0x1F00}) {
        CHfcControl* c = detached->FindControl(id, 0);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->IsEnabled()) << std::hex << id;
    }
}

TEST_F(ProgAmpLayerTest, PanBarShowsTheRandomMarkAtItsMinimum) {
    auto* pan = dynamic_cast<CQWCtrlHorizontalValueBar*>(page->FindControl(0xF00, 0));
    auto* level = dynamic_cast<CQWCtrlHorizontalValueBar*>(page->FindControl(0xC00, 0));
    ASSERT_TRUE(pan && level);
    CHfcBmp* mark = GetImageCache()->GetImage("HorizontalValueBar_RND");
    ASSERT_NE(mark, nullptr);
    const auto drawsMark = [mark](CQWCtrlHorizontalValueBar* bar) {
        RecordingContext rec;
        bar->Draw(&rec);
        for (CHfcBmp* b : rec.images)
            if (b == mark)
                return true;
        return false;
    };
    ASSERT_TRUE(host.FromInstrument(0xF00, 0, 3));
    ASSERT_TRUE(host.FromInstrument(0xC00, 0, 3));
    host.Tick();
    EXPECT_EQ(pan->GetValue(), pan->GetMin());
    EXPECT_TRUE(drawsMark(pan));
    EXPECT_FALSE(drawsMark(level));
    ASSERT_TRUE(host.FromInstrument(0xF00, 64, 3));
    host.Tick();
    EXPECT_FALSE(drawsMark(pan));
}

// Each rule from the screen (a tab page's edit) and from the instrument: one
// correction, sent once, the other oscillator untouched.
TEST_F(ProgAmpLayerTest, BreakKeysStayInOrder) {
    ASSERT_TRUE(host.FromInstrument(0, 1, 3));
    struct Case {
        int low, offset, value, corrected;
    };
    const Case cases[] = {
        {0xE00, 0, 70, 64}, // low above center
        {0xE00, 2, 50, 64}, // high below center
        {0xE00, 1, 80, 72}, // center above high
        {0xE00, 1, 40, 60}, // center below low
        {0xE00, 1, 66, 66}, // in order: kept, nothing more sent
        {0x1E00, 0, 70, 64}, {0x1E00, 1, 40, 60},
    };
    for (bool fromScreen : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (fromScreen ? "screen " : "instrument ") << std::hex
                                            << c.low + c.offset << std::dec << " " << c.value);
            Keys(0xE00);
            Keys(0x1E00);
            const int id = c.low + c.offset;
            if (fromScreen) {
                CTabPageLayer* tab = TabPage(c.low == 0xE00 ? 0 : 2);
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
            std::vector<int> expected;
            if (fromScreen)
                expected.push_back(c.value);
            if (!fromScreen || c.corrected != c.value)
                expected.push_back(c.corrected);
            if (!fromScreen && c.corrected == c.value)
                expected.clear(); // the instrument's own value is not sent back
            EXPECT_EQ(SentFor(id), expected);
            const int other = c.low == 0xE00 ? 0x1E00 : 0xE00;
            for (int k = 0; k < 3; ++k) {
                if (c.low + k != id) {
                    EXPECT_TRUE(SentFor(c.low + k).empty()) << c.low + k;
                }
                EXPECT_TRUE(SentFor(other + k).empty()) << other + k;
            }
            const int otherKeys[3] = {60, 64, 72};
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(section->GetValue(other + k), otherKeys[k]);
        }
    }
}

// The amp envelope graphs write their parameters and follow them.
TEST_F(ProgAmpLayerTest, EnvelopeGraphsBothWays) {
    ASSERT_TRUE(host.FromInstrument(0, 1, 3));
    host.ClearSent();
    auto* graph = page->FindControl(0x19201, 0);
    GraphPoint dragged{3, 80, 50};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(graph, &dragged);
    }
    host.Tick();
    EXPECT_EQ(SentFor(0x1D06), std::vector<int>{40}); // level / 2: not centred
    EXPECT_EQ(SentFor(0x1D05), std::vector<int>{25});
    EXPECT_TRUE(SentFor(0xD06).empty());
    ASSERT_TRUE(host.FromInstrument(0xD02, 75, 3));
    host.Tick();
    GraphPoint p{};
    ASSERT_TRUE(static_cast<CQWCtrlEnvelopeGraph*>(page->FindControl(0x19200, 0))->GetPoint(&p, 1));
    EXPECT_EQ(p.level, 150);
}

TEST_F(ProgAmpLayerTest, PageMenuIsThePitchPagesList) {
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
}

} // namespace
