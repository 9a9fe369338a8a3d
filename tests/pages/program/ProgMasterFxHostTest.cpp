// The Program master effect page on the page test host: the picture drawn
// over the setup pane, which effect pages a type or program change marks,
// MFX2's page emptied by a double-size MFX1, and the page menu.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "hfc/CHfcControl.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/EffectEditLayer.h"
#include "pages/program/ProgMasterFXLayer.h"

namespace {

using druve_test::PageTestHost;

// Edits go into the program section or through a page control, and the results are read back from
// the page's overlay name, its effect pages' rebuild flags and contents, and the messages the
// instrument received. A type change only marks an effect page; showing that page's tab is what
// rebuilds it, so the tests alternate between setting values and showing tabs.
constexpr int kProgram = 2;

class ProgMasterFxHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgMasterFXLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick(2);
    }
    void TearDown() override { host.Stop(); }
    // Pumps the change through while still holding the UI lock but runs no tick, so a caller can
    // read the pending flags before any page is rebuilt.
    void Set(int id, int value) {
        CHfcUiLock ui;
        host.Synth()->GetSoundSection(kProgram)->SetValue(id, value);
        host.Pump();
    }
    // The inner block ends the UI lock before the ticks run.
    void ShowTab(int t) {
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(t);
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    // Tab numbers match effect page indexes here, 0 for MFX1 and 1 for MFX2. Leaves tab 0 showing.
    void BuildBothPages() {
        ShowTab(1);
        ShowTab(0);
    }
    std::vector<bool> Pending() {
        return {page->GetEffectPage(0)->IsRebuildPending(),
                page->GetEffectPage(1)->IsRebuildPending()};
    }
    PageTestHost host;
    ProgMasterFXLayer* page = nullptr;
};

TEST_F(ProgMasterFxHostTest, OverlayShowsDoubleSizeOrChain) {
    struct Case {
        int mfx1Type, chain, direction;
        const char* image;
    } const cases[] = {
        {121, 0, 0, "Image_MFX2_Line"},
        {134, 1, 0, "Image_MFX2_Line"}, // the double size wins over the chain
        {5, 1, 0, "Image_MFX_Routing_MFX1ToMFX2"},
        {5, 1, 1, "Image_MFX_Routing_MFX1ToMFX2"}, // the direction changes nothing
        {5, 0, 1, nullptr},
        {0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mfx1Type << " " << c.chain << " " << c.direction);
        // All three values are written for every case, so nothing carries over from the case
        // before.
        Set(0x1000, c.mfx1Type);
        Set(0x1006, c.chain);
        Set(0x1007, c.direction);
        host.Tick();
        const char* image = page->OverlayImageName();
        if (c.image == nullptr)
            EXPECT_EQ(image, nullptr);
        else
            EXPECT_STREQ(image, c.image);
    }
}

TEST_F(ProgMasterFxHostTest, TypeAndProgramChangesMarkTheEffectPages) {
    BuildBothPages();
    // Both flags must start out false, or a true one further down would not prove that the type
    // change set it.
    ASSERT_EQ(Pending(), (std::vector<bool>{false, false}));
    Set(0x1001, 9); // MFX2: its own page
    EXPECT_EQ(Pending(), (std::vector<bool>{false, true}));
    BuildBothPages();
    // MFX1's type also decides whether MFX2's page has any content, so both pages have to be
    // rebuilt.
    Set(0x1000, 9); // MFX1: both pages
    EXPECT_EQ(Pending(), (std::vector<bool>{true, true}));
    BuildBothPages();
    Set(0x1006, 1); // the chain repaints the page and marks no effect page
    EXPECT_EQ(Pending(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(page->IsDirty());
    host.Tick();
    // No effect page is pending at this point, so both flags turning true comes from the program
    // change alone.
    host.synth->PostCurrentSoundChanged(SoundRef{0, 3});
    host.Pump();
    EXPECT_EQ(Pending(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(page->IsDirty());
}

TEST_F(ProgMasterFxHostTest, DoubleSizeMfx1EmptiesMfx2Page) {
    // Starts with a single-size MFX1 so that MFX2's page is first seen with bindings; the later
    // count of 0 then shows that it was emptied, not that it was never built.
    Set(0x1001, 9);
    Set(0x1000, 5);
    BuildBothPages();
    EXPECT_GT(page->GetEffectPage(1)->GetBindingCount(), 0u);
    Set(0x1000, 121);
    // Setting the type has only marked the page; showing its tab rebuilds it, this time without
    // children.
    ShowTab(1);
    EXPECT_EQ(page->GetEffectPage(1)->GetChildCount(), 0);
    EXPECT_FALSE(host.Screenshot("prog_master_fx_double").empty());
    ShowTab(0);
    EXPECT_GT(page->GetEffectPage(0)->GetBindingCount(), 0u);
    EXPECT_FALSE(host.Screenshot("prog_master_fx_mfx1").empty());

    // Type 5 has to replace 121 first, since a double-size MFX1 takes precedence over the chain in
    // the overlay.
    Set(0x1000, 5);
    Set(0x1006, 1);
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("prog_master_fx_chain").empty());
}

TEST_F(ProgMasterFxHostTest, SetupControlsAreBoundAndPageMenuListsTheMfxCommands) {
    for (int id : {0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1008})
        EXPECT_NE(page->FindControl(id, 0), nullptr) << std::hex << id;
    EXPECT_NE(page->FindControl(0x13F05, 0), nullptr);
    // Drops what was sent earlier, so the single message expected below can only come from this
    // edit.
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(page->FindControl(0x1004, 0), 77);
    }
    // Waits for one message beyond the earlier count, with the UI lock already released, before
    // the sent list is read.
    host.instrument.WaitForReceived(host.before + 1, 30000);
    const auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0x1004);
    EXPECT_EQ(sent[0].value, 77);

    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    SoundRef current{};
    host.Synth()->GetCurrentSound(&current);
    // The first command depends on the current sound's bank: 1001 for bank 4, 1000 for any other.
    // The rest of the list is fixed, and its order is compared too.
    const int write = current.bank == 4 ? 1001 : 1000;
    EXPECT_EQ(ids, (std::vector<int>{write, 1035, 1036, -1, 1008, 1009, -1, 1010, 1011, -1, 1012,
                                     1013, 1014, 1015, 1018, 1019, 1016, 1017}));
}

} // namespace
