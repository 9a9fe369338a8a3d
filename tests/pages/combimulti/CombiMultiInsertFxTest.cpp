// The Combination and SEQ insert effect pages on the page test host: which
// effect pages a type or sound change marks, the routing tab's "DKit" item
// following each timbre's program, the routing graph's parameters, the tab
// layouts and the page menus.
#include <gtest/gtest.h>

#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CTabControl.h"
#include "hfc/CHfcControl.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiInsertFXLayer.h"
#include "pages/combimulti/EffectEditLayer.h"

namespace {

using druve_test::PageTestHost;

// Runs each test twice, once per mode: the parameter is 0 for Combination and 4 for SEQ, and
// serves both as the mode sent to the synth and as the kind passed to GetSoundSection. SetUp
// starts the host, switches the mode and opens that mode's page; the tests then change parameters
// and read the page's marks and controls.
class CombiMultiInsertFxTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The layout table is acquired before the host starts and released after it stops, so it
        // outlasts the page. GoogleTest runs TearDown even when an assertion here fails.
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        kind = GetParam();
        host.synth->OnModeChange(host.link, kind);
        host.Pump();
        if (kind == 0)
            page = host.Open<CombiInsertFXLayer>(host.Synth());
        else
            page = host.Open<MultiInsertFXLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick(2);
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // Writes through the model rather than the screen: the sound section looks up the subsection
    // that holds the id, and that subsection takes the value. A failed assertion leaves this
    // helper but not the calling test.
    void Set(int id, int value) {
        CHfcUiLock ui;
        W35807::ISection* section = nullptr;
        host.Synth()->GetSoundSection(kind)->FindSubSection(id, &section);
        ASSERT_NE(section, nullptr) << id;
        section->SetValue(id, value);
        host.Pump();
    }
    void ShowTab(int t) {
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(t);
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    // Shows the tabs from last to first, which leaves tab 0, the routing tab, in front. Tests call
    // it to clear the rebuild marks, so that the next change can be judged by the marks it sets.
    void BuildAllPages() {
        for (int t = 6; t >= 0; --t)
            ShowTab(t);
    }
    std::vector<bool> Pending() {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(page->GetEffectPage(i)->IsRebuildPending());
        return out;
    }
    // A program index of that kind (2 drums, else a normal program).
    int ProgramOfKind(bool drums) {
        // Searches 16 * 128 = 2048 indices and returns the first match, or -1, which the caller
        // has to check. Indices that do not convert to a bank and number are skipped.
        for (int v = 0; v < 16 * 128; ++v) {
            std::int32_t bank = 0, number = 0;
            if (!IndexToBankAndNumber(v, &bank, &number, 2))
                continue;
            // Comparing two booleans serves both searches: with drums false, any kind other than 2
            // matches.
            if ((host.Synth()->GetProgramKind(bank, number) == 2) == drums)
                return v;
        }
        return -1;
    }
    PageTestHost host;
    CombiMultiInsertFXLayerBase* page = nullptr;
    int kind = 0;
};

TEST_P(CombiMultiInsertFxTest, TypeAndSoundChangesMarkTheEffectPages) {
    // Id of IFX1's type. The type of IFXn lies n - 1 ids further, so type + 2 is IFX3, whose page
    // has index 2.
    const int type = page->GetIds().type;
    CTabControl* lower = page->GetOwnTabControl();
    ASSERT_EQ(lower->GetPageCount(), 7);
    // The strip has a tab under every page: the last one can be clicked.
    EXPECT_GE(lower->GetRect().Width(),
              7 * (lower->GetTabWidth() + lower->GetGap()) - lower->GetGap());
    BuildAllPages();
    ASSERT_EQ(Pending(), (std::vector<bool>{false, false, false, false, false}));
    Set(type + 2, 9); // IFX3: its own page and IFX4's
    EXPECT_EQ(Pending(), (std::vector<bool>{false, false, true, true, false}));
    BuildAllPages();
    Set(type + 4, 9); // IFX5: its own page only
    EXPECT_EQ(Pending(), (std::vector<bool>{false, false, false, false, true}));
    BuildAllPages();
    // Unlike a type edit, a change of the current sound marks all five pages. The marks are read
    // after Pump.
    host.synth->PostCurrentSoundChanged(SoundRef{0, 3});
    host.Pump();
    EXPECT_EQ(Pending(), (std::vector<bool>{true, true, true, true, true}));
    ShowTab(2);
    EXPECT_FALSE(host.Screenshot(kind == 0 ? "combi_insert_fx" : "multi_insert_fx").empty());
}

TEST_P(CombiMultiInsertFxTest, DKitFollowsEachTimbresProgram) {
    CCombiTrackRoutingPageLayer* routing = page->GetRoutingTab();
    ASSERT_NE(routing, nullptr);
    const int drums = ProgramOfKind(true);
    const int normal = ProgramOfKind(false);
    ASSERT_GE(drums, 0);
    ASSERT_GE(normal, 0);
    // Each timbre has a block of 256 ids, starting at 2304 for Combination and 2048 for SEQ, so
    // the second timbre's program is at 2560 or 2304. The value stored is the linear index that
    // ProgramOfKind returns.
    const int block = (kind == 0 ? 9 : 8) * 256; // timbre (track) 1
    Set(block, drums);
    Set(block + 256, normal);
    ShowTab(0);
    EXPECT_TRUE(routing->IsFlagAttached(0));
    EXPECT_TRUE(routing->IsFlagAttached(15));
    EXPECT_TRUE(routing->GetDrumFlag(0));
    EXPECT_FALSE(routing->GetDrumFlag(1));
    Set(block, normal); // the item greys the next time the list opens
    host.Tick(2);
    EXPECT_FALSE(routing->GetDrumFlag(0));
    EXPECT_FALSE(
        host.Screenshot(kind == 0 ? "combi_track_routing" : "multi_track_routing").empty());

    // The routing tab's controls are the mode's.
    EXPECT_NE(routing->FindControl(block + 43, 0), nullptr);
    // The last timbre: 2304 + 3840 + 51 = 6195 for Combination and 5939 for SEQ.
    EXPECT_NE(routing->FindControl(block + 15 * 256 + 51, 0), nullptr);
}

TEST_P(CombiMultiInsertFxTest, RoutingPaneControlsAndMenu) {
    const auto& ids = page->GetIds();
    EXPECT_EQ(ids.type, kind == 0 ? 6400 : 6144);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(page->FindControl(ids.type + i, 0), nullptr) << i;
        EXPECT_NE(page->FindControl(ids.on + i, 0), nullptr) << i;
        EXPECT_NE(page->FindControl(ids.caption + i, 0), nullptr) << i;
    }
    EXPECT_NE(page->FindControl(kind == 0 ? 84017 : 84018, 0), nullptr);
    // An on switch edited on screen reaches the instrument.
    host.ClearSent();
    {
        CHfcUiLock ui;
        // Committing the opposite of the present value makes this a real change whatever state the
        // switch starts in.
        page->OnControlValueChanged(page->FindControl(ids.on + 1, 0),
                                    page->FindControl(ids.on + 1, 0)->GetValue() == 0 ? 1 : 0);
    }
    host.instrument.WaitForReceived(host.before + 1, 30000);
    // Accepts the id anywhere among the sent changes, so others sent alongside do not matter. The
    // value itself is not compared.
    bool seen = false;
    for (const auto& c : host.Sent())
        seen = seen || c.id == ids.on + 1;
    EXPECT_TRUE(seen);

    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    ASSERT_GE(items.size(), 4u);
    if (kind == 0)
        EXPECT_TRUE(items[0].commandId == 1031 || items[0].commandId == 1032);
    else
        EXPECT_EQ(items[0].commandId, 1038);
    EXPECT_EQ(items[1].commandId, 1033);
    EXPECT_EQ(items[2].commandId, 1034);
    EXPECT_EQ(items[3].commandId, -1);
    EXPECT_EQ(items.back().commandId, kind == 0 ? 1024 : 1030);
}

TEST_P(CombiMultiInsertFxTest, RoutingGraphFollowsTheInstrument) {
    const auto& ids = page->GetIds();
    // The cast gives null for a missing control as well as for one of another class, so one
    // assertion covers both.
    auto* graph = dynamic_cast<CQWCtrlFxRoutingGraph*>(page->FindControl(ids.graph, 0));
    ASSERT_NE(graph, nullptr);
    // Copies the slot on each call, so it has to be called again after a Tick to see new values.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    auto slot = [graph](int i) {
        FxRoutingSlot s{};
        EXPECT_TRUE(graph->GetSlot(&s, i));
        return s;
    };
    // Two types guarantee a real change whatever slot 1 starts with: if it already holds 9, that
    // round sends nothing and the round for 5 does.
    for (const int type : {9, 5}) {
        if (type != slot(1).effectType) {
            ASSERT_TRUE(host.FromInstrument(ids.type + 1, type, kind));
        }
        host.Tick(2);
        EXPECT_EQ(slot(1).effectType, type);
    }
    // Picks a bus that differs from the present one: 1 becomes 2, anything else becomes 1.
    const int bus = slot(3).outputBus == 1 ? 2 : 1;
    ASSERT_TRUE(host.FromInstrument(ids.bus + 3, bus, kind));
    host.Tick(2);
    EXPECT_EQ(slot(3).outputBus, bus);
}

INSTANTIATE_TEST_SUITE_P(Modes, CombiMultiInsertFxTest, ::testing::Values(0, 4));

} // namespace
