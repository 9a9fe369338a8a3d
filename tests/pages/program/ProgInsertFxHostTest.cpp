// The Program insert effect page on the page test host, against the real
// program sections and the simulated instrument: the bus rule of the sends,
// which effect pages a type or program change rebuilds, the routing diagram
// following the model, the settings tab's grid and the bytes its controls
// send.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CTabControl.h"
#include "controls/PageLayoutRecord.h"
#include "hfc/CHfcControl.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/EffectEditLayer.h"
#include "pages/program/ProgInsertFXLayer.h"

namespace {

using druve_test::PageTestHost;

constexpr int kProgram = 2;
constexpr int kProgramEdit = 3;
constexpr int kSends[4] = {3843, 3844, 7939, 7940};

class ProgInsertFxHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void Open(bool busControls = true) {
        page = host.Open<ProgInsertFXLayer>(host.Synth(), busControls);
        ASSERT_NE(page, nullptr);
        host.Tick(2);
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    void Set(int kind, int id, int value) {
        CHfcUiLock ui;
        host.Synth()->GetSoundSection(kind)->SetValue(id, value);
        host.Pump();
    }
    // Shows lower tab t and ticks until it has painted.
    void ShowTab(int t) {
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(t);
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    // Every effect page built once, the settings tab shown again.
    void BuildAllEffectPages() {
        for (int t = 1; t <= ProgInsertFXLayer::kEffectCount; ++t)
            ShowTab(t);
        ShowTab(0);
    }
    std::vector<bool> Pending() {
        std::vector<bool> out;
        for (int k = 0; k < ProgInsertFXLayer::kEffectCount; ++k)
            out.push_back(page->GetEffectPage(k)->IsRebuildPending());
        return out;
    }
    PageTestHost host;
    ProgInsertFXLayer* page = nullptr;
};

TEST_F(ProgInsertFxHostTest, SendsFollowBusDrumKitAndOscillatorMode) {
    Open();
    struct Case {
        int bus, useDrumKit, oscMode;
        bool osc1, osc2;
    } const cases[] = {
        {1, 0, 1, false, false}, // routed to IFX1
        {5, 0, 1, false, false}, // routed to IFX5
        {0, 0, 0, true, false},  // L/R, Single
        {6, 0, 1, true, true},   // Off, Double
        {0, 0, 1, true, true},   // L/R, Double
        {0, 1, 2, false, false}, // Drums with the drum kit's setting
        {0, 0, 2, true, false},  // Drums without it: the bus decides
        {3, 0, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bus << " " << c.useDrumKit << " " << c.oscMode);
        Set(kProgramEdit, 0, c.oscMode);
        Set(kProgram, 0x0105, c.useDrumKit);
        Set(kProgram, 0x0103, c.bus);
        host.Tick();
        const bool expected[4] = {c.osc1, c.osc1, c.osc2, c.osc2};
        for (int n = 0; n < 4; ++n) {
            CHfcControl* send = page->FindControl(kSends[n], 0);
            ASSERT_NE(send, nullptr);
            EXPECT_EQ(send->IsEnabled(), expected[n]) << kSends[n];
        }
    }
    EXPECT_FALSE(host.Screenshot("prog_insert_fx").empty());
}

TEST_F(ProgInsertFxHostTest, WithoutBusControlsTheSendsAreLeftAlone) {
    Open(false);
    EXPECT_EQ(page->FindControl(0x0103, 0), nullptr);
    EXPECT_EQ(page->FindControl(0x0105, 0), nullptr);
    Set(kProgram, 0x0103, 0);
    host.Tick();
    std::vector<bool> before;
    for (int id : kSends) {
        ASSERT_NE(page->FindControl(id, 0), nullptr);
        before.push_back(page->FindControl(id, 0)->IsEnabled());
    }
    ASSERT_TRUE(before[0]);
    Set(kProgram, 0x0103, 2); // routed to IFX2: the bus rule would disable every send
    host.Tick();
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(page->FindControl(kSends[n], 0)->IsEnabled(),
                  before[static_cast<std::size_t>(n)]);
}

TEST_F(ProgInsertFxHostTest, TypeAndProgramChangesMarkTheirEffectPages) {
    Open();
    BuildAllEffectPages();
    ASSERT_EQ(Pending(), std::vector<bool>(5, false));

    Set(kProgram, 0x0A01, 7); // IFX2: its page and IFX3's
    EXPECT_EQ(Pending(), (std::vector<bool>{false, true, true, false, false}));
    BuildAllEffectPages();
    Set(kProgram, 0x0A04, 7); // IFX5: its own page alone
    EXPECT_EQ(Pending(), (std::vector<bool>{false, false, false, false, true}));
    BuildAllEffectPages();
    Set(kProgram, 0x0A0A, 30); // any other parameter: none
    EXPECT_EQ(Pending(), std::vector<bool>(5, false));

    host.synth->PostCurrentSoundChanged(SoundRef{0, 9});
    host.Pump();
    EXPECT_EQ(Pending(), std::vector<bool>(5, true));
    BuildAllEffectPages();
    EXPECT_EQ(Pending(), std::vector<bool>(5, false));
}

TEST_F(ProgInsertFxHostTest, EffectPagesShowTheRealTablesAndSendTheirEdits) {
    Open();
    Set(kProgram, 0x0A00, 10);
    Set(kProgram, 0x0A01, 121); // double-size: IFX3's page stays empty
    BuildAllEffectPages();
    EffectEditLayer* ifx1 = page->GetEffectPage(0);
    ASSERT_GT(ifx1->GetBindingCount(), 0u);
    EXPECT_GT(page->GetEffectPage(1)->GetBindingCount(), 0u);
    EXPECT_EQ(page->GetEffectPage(2)->GetChildCount(), 0);
    ShowTab(1);
    EXPECT_FALSE(host.Screenshot("prog_insert_fx_ifx1").empty());
    ShowTab(2);
    EXPECT_FALSE(host.Screenshot("prog_insert_fx_ifx2_double").empty());

    // The first parameter row's control writes the slot and sends it.
    W35807::ISection* slot = host.Synth()->GetSoundSection(kProgram)->GetIFX1();
    CHfcControl* control = nullptr;
    int id = -1;
    for (int i = 0; i < slot->GetParamCount() && !control; ++i) {
        id = slot->GetParamId(i);
        ParamInfo info{};
        if (id != -1 && slot->GetParamInfoByIndex(i, info) && info.type == kParamNumber)
            control = ifx1->FindControl(id, 0);
    }
    ASSERT_NE(control, nullptr);
    const int value =
        control->GetMin() + 1 == slot->GetValue(id) ? control->GetMin() : control->GetMin() + 1;
    host.ClearSent();
    {
        CHfcUiLock ui;
        ifx1->OnControlValueChanged(control, value);
    }
    host.instrument.WaitForReceived(host.before + 1, 30000);
    EXPECT_EQ(slot->GetValue(id), value);
    const auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id);
}

TEST_F(ProgInsertFxHostTest, RoutingGraphFollowsTheOnSwitches) {
    Open();
    CQWCtrlFxRoutingGraph* graph = page->GetRoutingGraph();
    ASSERT_NE(graph, nullptr);
    for (int on : {1, 0, 1}) {
        ASSERT_TRUE(host.FromInstrument(0x0A07, on));
        host.Tick(2);
        FxRoutingSlot slot;
        ASSERT_TRUE(graph->GetSlot(&slot, 2));
        EXPECT_EQ(slot.extra1, on);
    }
}

TEST_F(ProgInsertFxHostTest, SettingsTabHoldsTheWholeGrid) {
    const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(1069);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->itemCount, 54);
    Open();
    CTabPageLayer* settings = page->GetSettingsPage();
    ASSERT_NE(settings, nullptr);
    // Rows: first id, y, how many columns carry it.
    struct Row {
        int id, y, columns;
    } const rows[] = {{0x0A2C, 28, 3},  {0x0A28, 46, 4},  {0x0A0A, 64, 5}, {0x0A0F, 82, 5},
                      {0x0A1E, 100, 5}, {0x0A14, 118, 5}, {0x0A19, 136, 5}};
    for (const Row& r : rows) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(testing::Message() << std::hex << r.id + k);
            CHfcControl* c = settings->FindControl(r.id + k, 0);
            if (k >= r.columns) {
                // Nothing in that cell (the id may name a control of another row).
                EXPECT_TRUE(c == nullptr || c->GetFrameRect().top != r.y);
                continue;
            }
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->GetFrameRect().left, 97 + 140 * k);
            EXPECT_EQ(c->GetFrameRect().top, r.y);
        }
    }
    // A settings control writes the program section and reaches the instrument.
    ShowTab(0);
    host.ClearSent();
    {
        CHfcUiLock ui;
        settings->OnControlValueChanged(settings->FindControl(0x0A0B, 0), 20);
    }
    host.instrument.WaitForReceived(host.before + 1, 30000);
    EXPECT_EQ(host.Synth()->GetSoundSection(kProgram)->GetValue(0x0A0B), 20);
    const auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0x0A0B);
    EXPECT_EQ(sent[0].value, 20);
    EXPECT_FALSE(host.Screenshot("prog_insert_fx_settings").empty());
}

TEST_F(ProgInsertFxHostTest, PageMenuListsTheInsertEffectCommands) {
    Open();
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    SoundRef current{};
    host.Synth()->GetCurrentSound(&current);
    const int write = current.bank == 4 ? 1001 : 1000;
    EXPECT_EQ(ids, (std::vector<int>{write, 1033, 1034, -1, 1008, 1009, -1, 1010, 1011, -1, 1012,
                                     1013, 1014, 1015, 1018, 1019, 1016, 1017}));
    EXPECT_EQ(items[1].label, "Copy Insert Effect...");
}

} // namespace
