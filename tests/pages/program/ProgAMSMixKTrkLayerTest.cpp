// The AMS mixer and keyboard track page on the page test host, against the
// real program edit section and the simulated instrument: the type pictures
// following the types at once, the mixer tab pages' titles after a tick,
// the second oscillator's pictures by oscillator mode, the keyboard tracks'
// break keys, and the page menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstrumentSync.h"
#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/QJStaticText.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/program/CProgAMSMixerTabPageLayer.h"
#include "pages/program/ProgAMSMixKTrkLayer.h"

namespace {

using druve_test::PageTestHost;

class ProgAMSMixKTrkLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgAMSMixKTrkLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
        section = page->FindSection(3, 0);
        ASSERT_NE(section, nullptr);
        druve_test::FromInstrumentNotified(host, 0, 1); // Double: every mixer takes values
        host.Tick();
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    CTabPageLayer* TabPage(int index) {
        ITabPage* tab = page->GetOwnTabControl()->GetPage(index);
        return tab ? dynamic_cast<CTabPageLayer*>(tab->GetTabPageLayer()) : nullptr;
    }
    int Picture(int n) {
        return page->FindControl(ProgAMSMixKTrkLayer::kPictureId + n, 0)->GetValue();
    }
    std::string Title(int tab, int id) {
        auto* label = dynamic_cast<QJStaticText*>(TabPage(tab)->FindControl(id, 0));
        return label ? label->GetText() : "<none>";
    }
    bool Shown(int tab, int id) {
        CHfcControl* c = TabPage(tab)->FindControl(id, 0);
        return c && c->IsVisible();
    }
    PageTestHost host;
    ProgAMSMixKTrkLayer* page = nullptr;
    W35807::ISection* section = nullptr;
};

TEST_F(ProgAMSMixKTrkLayerTest, OpensWithPanesPicturesAndThreeTabPages) {
    EXPECT_EQ(page->GetOwnedChildren().size(), 6u);
    ASSERT_EQ(page->GetOwnTabControl()->GetPageCount(), 3);
    EXPECT_NE(dynamic_cast<CProgAMSMixerTabPageLayer*>(TabPage(0)), nullptr);
    EXPECT_NE(dynamic_cast<CProgAMSMixerTabPageLayer*>(TabPage(1)), nullptr);
    EXPECT_EQ(dynamic_cast<CProgAMSMixerTabPageLayer*>(TabPage(2)), nullptr);
    for (int n = 0; n < 4; ++n) {
        EXPECT_NE(page->FindControl(ProgAMSMixKTrkLayer::kTypeIds[n], 0), nullptr);
        CHfcControl* picture = page->FindControl(ProgAMSMixKTrkLayer::kPictureId + n, 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(page->FindBindingOfControl(picture).paramId, -1); // set by the page alone
    }
    // The mixer titles are filled as the tab pages are built.
    EXPECT_EQ(Title(0, 0x13F00), CProgAMSMixerTabPageLayer::MixerName(section->GetValue(0x1000)));
    EXPECT_NE(TabPage(1)->FindControl(0x14F00, 0), nullptr);
    EXPECT_NE(TabPage(2)->FindControl(75009, 0), nullptr);
    druve_test::FromInstrumentNotified(host, 0x1000, 2);
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("druve_prog_ams_page").empty());
    {
        CHfcUiLock ui;
        page->GetOwnTabControl()->SelectPage(2);
        page->GetOwnTabControl()->Refresh();
    }
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("druve_prog_ams_key_tracks").empty());
}

TEST_F(ProgAMSMixKTrkLayerTest, TypeFromTheScreenMovesThePictureAtOnceAndTitlesAfterATick) {
    druve_test::FromInstrumentNotified(host, 0x1000, 0);
    host.Tick();
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(page->FindControl(0x1000, 0), 2);
    }
    EXPECT_EQ(section->GetValue(0x1000), 2);
    EXPECT_EQ(Picture(0), 2); // before any tick
    host.Tick();
    EXPECT_EQ(Title(0, 0x13F00), "Offset");
}

// Each type's title, and the gate title for the gate control type only; on
// the second oscillator's tab, from the instrument.
TEST_F(ProgAMSMixKTrkLayerTest, TitlesByType) {
    const char* const names[7] = {"A + B", "Amt A x B", "Offset",     "Smoothing",
                                  "Shape", "Quantize",  "Gate Output"};
    {
        CHfcUiLock ui;
        // A hidden tab page waits with its queue: show the second one.
        page->GetOwnTabControl()->SelectPage(1);
        page->GetOwnTabControl()->Refresh();
    }
    for (int type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        druve_test::FromInstrumentNotified(host, 0x2100, type);
        EXPECT_EQ(Picture(3), type); // at once
        host.Tick();
        EXPECT_EQ(Title(1, 0x15000), names[type]);
        EXPECT_EQ(Shown(1, 0x1015000), type == 6);
        EXPECT_NE(Title(1, 0x1015000), "<none>");
        if (type == 6) {
            EXPECT_FALSE(host.Screenshot("druve_prog_ams_osc2_gate").empty());
        }
    }
    // A type outside the list names no mixer.
    auto* tab = static_cast<CProgAMSMixerTabPageLayer*>(TabPage(1));
    CHfcUiLock ui;
    tab->SetMixerLabel(0x2100, 9);
    EXPECT_EQ(Title(1, 0x15000), "");
    EXPECT_FALSE(Shown(1, 0x1015000));
}

TEST_F(ProgAMSMixKTrkLayerTest, SecondOscillatorPicturesFollowTheMode) {
    for (int mode : {0, 1, 2, 1}) {
        druve_test::FromInstrumentNotified(host, 0, mode);
        host.Tick();
        for (int n = 0; n < 4; ++n) {
            const bool enabled =
                page->FindControl(ProgAMSMixKTrkLayer::kPictureId + n, 0)->IsEnabled();
            EXPECT_EQ(enabled, n < 2 || mode == 1) << "mode " << mode << " picture " << n;
        }
        if (mode == 0) {
            host.Tick(); // controls redrawn from the queue's changes show a tick later
            EXPECT_FALSE(host.Screenshot("druve_prog_ams_single").empty());
        }
    }
}

// The keyboard tracks' break keys, from the instrument and from the key
// track tab page: one correction each, sent once.
TEST_F(ProgAMSMixKTrkLayerTest, BreakKeysStayInOrder) {
    struct Case {
        int low, offset, value, corrected;
    };
    const Case cases[] = {
        {0x1200, 1, 20, 40}, // center below low
        {0x1200, 0, 90, 60}, // low above center
        {0x2200, 2, 30, 60}, // high below center
        {0x2200, 1, 99, 80}, // center above high
    };
    for (bool fromScreen : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (fromScreen ? "screen " : "instrument ") << std::hex
                                            << c.low + c.offset);
            druve_test::FromInstrumentNotified(host, c.low + 2, 127);
            druve_test::FromInstrumentNotified(host, c.low, 0);
            druve_test::FromInstrumentNotified(host, c.low + 1, 60);
            druve_test::FromInstrumentNotified(host, c.low, 40);
            druve_test::FromInstrumentNotified(host, c.low + 2, 80);
            host.Tick();
            host.ClearSent();
            const int id = c.low + c.offset;
            if (fromScreen) {
                CHfcUiLock ui;
                ASSERT_TRUE(TabPage(2)->SetParamValue(3, id, c.value));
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
        }
    }
}

TEST_F(ProgAMSMixKTrkLayerTest, PageMenu) {
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    const std::vector<int> tail = {-1,   1008, 1009, -1,   1010, 1011, -1,  1012,
                                   1013, 1014, 1015, 1018, 1019, 1016, 1017};
    ASSERT_EQ(ids.size(), tail.size() + 1);
    EXPECT_TRUE(ids[0] == 1000 || ids[0] == 1001);
    EXPECT_EQ(items[0].label, ids[0] == 1000 ? "Write Program..." : "Write/Initialize Program...");
    EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), tail);
}

} // namespace
