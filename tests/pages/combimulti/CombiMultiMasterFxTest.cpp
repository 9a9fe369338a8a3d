// The Combination and SEQ master effect pages on the page test host: the
// picture drawn over the setup pane, which effect pages a type or sound
// change marks, the twins' ids and captions, an edit reaching the
// instrument, and the page menus.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "hfc/CHfcControl.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiMasterFXLayer.h"
#include "pages/combimulti/EffectEditLayer.h"

namespace {

using druve_test::PageTestHost;

// Runs each test for kind 0 (Combination) and kind 4 (SEQ). The tests name parameters by role, a
// number common to both modes that the page turns into the mode's own id, so one test body serves
// both pages.
class CombiMultiMasterFxTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        kind = GetParam();
        if (kind == 0)
            page = host.Open<CombiMasterFXLayer>(host.Synth());
        else
            page = host.Open<MultiMasterFXLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick(2);
    }
    void TearDown() override { host.Stop(); }
    // Takes a role, not an id. A role without a parameter gives id -1, so pass only roles that the
    // mode's page maps.
    void Set(int role, int value) {
        CHfcUiLock ui;
        const int id = page->GetParamId(role);
        W35807::ISection* section = nullptr;
        host.Synth()->GetSoundSection(kind)->FindSubSection(id, &section);
        ASSERT_NE(section, nullptr);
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
    // Shows both effect pages to clear their rebuild marks and ends on tab 0, so a later mark
    // comes from the change under test.
    void BuildBothPages() {
        ShowTab(1);
        ShowTab(0);
    }
    // Entry 0 is MFX1's page and entry 1 is MFX2's.
    std::vector<bool> Pending() {
        return {page->GetEffectPage(0)->IsRebuildPending(),
                page->GetEffectPage(1)->IsRebuildPending()};
    }
    PageTestHost host;
    CombiMultiMasterFXLayer* page = nullptr;
    int kind = 0;
};

TEST_P(CombiMultiMasterFxTest, IdsOfTheModeAndTheirControls) {
    // The SEQ ids lie 256 below the Combination ids listed here: role 0 is 7936 or 7680, role 11
    // is 85507 or 85251.
    const int shift = kind == 0 ? 0 : 256;
    const std::vector<std::pair<int, int>> roles = {
        {0, 7936}, {1, 7937}, {2, 7938},  {3, 7939},   {4, 7940},   {5, 7941}, {6, 7942},
        {8, 7944}, {9, 7945}, {10, 7946}, {11, 85507}, {12, 85509}, {7, -1},   {13, -1},
    };
    for (const auto& [role, id] : roles) {
        // -1 stands for "no parameter" and must not be shifted, or roles 7 and 13 would be
        // expected at -257.
        const int expected = id < 0 ? -1 : id - shift;
        EXPECT_EQ(page->GetParamId(role), expected) << role;
        if (expected >= 0) {
            EXPECT_NE(page->FindControl(expected, 0), nullptr) << role;
        }
    }
    // An edit of the return knob reaches the instrument.
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(page->FindControl(page->GetParamId(4), 0), 77);
    }
    host.instrument.WaitForReceived(host.before + 1, 30000);
    const auto sent = host.Sent();
    ASSERT_FALSE(sent.empty());
    // The edit has to be the last change sent, at 7940 for Combination or 7684 for SEQ.
    EXPECT_EQ(sent.back().id, page->GetParamId(4));
    EXPECT_EQ(sent.back().value, 77);
}

TEST_P(CombiMultiMasterFxTest, OverlayShowsDoubleSizeOrChain) {
    // One combination of settings and the picture expected for it; a null image means that nothing
    // is drawn over the pane.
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
        Set(0, c.mfx1Type);
        Set(6, c.chain);
        {
            CHfcUiLock ui;
            // The direction is the id right after role 6, 7943 or 7687. Role 7 maps to -1, so Set
            // cannot reach it and the value is written by id on the sound section.
            host.Synth()->GetSoundSection(kind)->SetValue(page->GetParamId(6) + 1, c.direction);
        }
        host.Tick();
        const char* image = page->OverlayImageName();
        if (c.image == nullptr)
            EXPECT_EQ(image, nullptr);
        else
            EXPECT_STREQ(image, c.image);
    }
    // The last case leaves no picture, so the chain is switched on again to have one in the
    // screenshot.
    Set(0, 5);
    Set(6, 1);
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot(kind == 0 ? "combi_master_fx" : "multi_master_fx").empty());
}

TEST_P(CombiMultiMasterFxTest, TypeAndSoundChangesMarkTheEffectPages) {
    BuildBothPages();
    ASSERT_EQ(Pending(), (std::vector<bool>{false, false}));
    // Roles 0 and 1 are the two effect types. MFX2's type leaves MFX1's page unmarked, while
    // MFX1's type below marks both pages.
    Set(1, 9); // MFX2: its own page
    EXPECT_EQ(Pending(), (std::vector<bool>{false, true}));
    BuildBothPages();
    Set(0, 9); // MFX1: both pages
    EXPECT_EQ(Pending(), (std::vector<bool>{true, true}));
    BuildBothPages();
    host.Tick();
    host.synth->PostCurrentSoundChanged(SoundRef{0, 3});
    host.Pump();
    EXPECT_EQ(Pending(), (std::vector<bool>{true, true}));
    // Read right after Pump, with no Tick in between: the sound change by itself has to leave the
    // page dirty.
    EXPECT_TRUE(page->IsDirty());
}

TEST_P(CombiMultiMasterFxTest, PageMenuOfTheMode) {
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    // The whole menu is compared, order and -1 entries included: 18 entries for Combination and 16
    // for SEQ. Adding or moving a command on the page means updating these lists.
    const std::vector<int> combi = {1031, 1035, 1036, -1,   1008, 1009, -1,   1010, 1011,
                                    -1,   1012, 1013, 1021, 1022, 1025, 1026, 1023, 1024};
    const std::vector<int> multi = {1038, 1035, 1036, -1,   1008, 1009, -1,   1010,
                                    1011, -1,   1012, 1013, 1027, 1028, 1029, 1030};
    if (kind == 0) {
        // Guards the write to the first entry below. That write also means the first Combination
        // command is not checked here, only that there is one.
        ASSERT_FALSE(ids.empty());
        ids[0] = 1031; // 1032 while the current combination lies in bank 2
        EXPECT_EQ(ids, combi);
    } else {
        EXPECT_EQ(ids, multi);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CombiMultiMasterFxTest, ::testing::Values(0, 4));

} // namespace
