// The Common pages of Combination and SEQ mode on the page test host: the
// arpeggiator assignment cells and run switches, the scan-zone bars with
// their bottom-below-top rule, the arpeggiator setup tabs, the multi page's
// own section sink and the page menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CTabControl.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcMouse.h"
#include "hfc/PageLayoutTable.h"
#include "model/IBank.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/IStringConverter.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiCommonLayer.h"

namespace {

using druve_test::PageTestHost;
using Change = PageTestHost::ParamChange;

// Not parameterised: each test opens the twin it needs through OpenTwin, and a test that covers
// both stops and restarts the host between them. FromInstrument and Value take the mode as the
// section kind, 0 for Combination and 4 for SEQ.
class CommonPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    void EnterMode(int mode) {
        host.synth->OnModeChange(host.link, mode);
        host.Pump();
    }
    // Enters the mode before opening its page and ticks once, so the page returned has had its
    // first update. Callers check the result for null.
    CombiMultiCommonLayer* OpenTwin(bool multi) {
        EnterMode(multi ? 4 : 0);
        // The cast gives both branches of the conditional a common pointer type; the two twin
        // classes have none by themselves.
        CombiMultiCommonLayer* page =
            multi ? static_cast<CombiMultiCommonLayer*>(host.Open<MultiCommonLayer>(host.Synth()))
                  : host.Open<CombiCommonLayer>(host.Synth());
        host.Tick();
        return page;
    }
    // Returns -1 when the mode has no sound section or no subsection holds the id.
    int Value(int kind, int id) {
        W35807::ISection* section = nullptr;
        if (W35807::ISoundSection* sound = host.Synth()->GetSoundSection(kind))
            sound->FindSubSection(id, &section);
        return section ? section->GetValue(id) : -1;
    }
    // Skips a value that is already stored and does not tick, so the caller has to tick before
    // looking at the page.
    void FromInstrument(int mode, int id, int value) {
        if (Value(mode, id) != value) {
            ASSERT_TRUE(host.FromInstrument(id, value, mode)) << id;
        }
    }
    // Gives null when the tab's page is not a CTabPageLayer.
    CTabPageLayer* Tab(CombiMultiCommonLayer* page, int i) {
        return dynamic_cast<CTabPageLayer*>(page->GetOwnTabControl()->GetPage(i));
    }

    PageTestHost host;
};

TEST_F(CommonPageTest, BothTwinsBuildCellsBarsAndTabs) {
    // The ids expected for one twin. Each SEQ id is 256 below its Combination counterpart, for
    // example 2057 against 2313.
    struct Twin {
        bool multi;
        int assign0, runB, topKeyA, bottomVelB;
        int tabFirst[2];
        const char* shot;
    };
    for (const Twin& t : {Twin{false, 2313, 1034, 779, 1038, {768, 1024}, "druve_combi_common"},
                          Twin{true, 2057, 778, 523, 782, {512, 768}, "druve_multi_common"}}) {
        SCOPED_TRACE(t.multi ? "SEQ" : "Combination");
        CombiMultiCommonLayer* page = OpenTwin(t.multi);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetParamId(0, 0, 0), t.assign0);
        // The third argument picks the timbre, 256 ids apart, so the sixteenth assignment is at
        // 2313 + 3840 = 6153 for Combination. For the run switch below it picks the arpeggiator, 1
        // being B.
        EXPECT_EQ(page->GetParamId(0, 0, 15), t.assign0 + 15 * 256);
        EXPECT_EQ(page->GetParamId(1, 0, 1), t.runB);
        EXPECT_EQ(page->GetParamId(31, 0, 0), t.topKeyA);
        EXPECT_EQ(page->GetParamId(38, 0, 0), t.bottomVelB);
        // Roles 2 and 39 have no parameter and give -1.
        EXPECT_EQ(page->GetParamId(2, 0, 0), -1);
        EXPECT_EQ(page->GetParamId(39, 0, 0), -1);

        // Header, run row and assignment area, then one cell per timbre,
        // then the two scan-zone panes.
        const auto& panes = page->GetOwnedChildren();
        // The fixed order matters elsewhere: the cell of timbre i is child 3 + i, which the click
        // test relies on.
        ASSERT_EQ(panes.size(), 3u + 16u + 2u);
        ASSERT_EQ(page->GetTimbreFlashes().size(), 16u);
        const int h1 = panes[0]->rect.Height();
        for (int i = 0; i < 16; ++i) {
            const QJControlContainer* cell = panes[3 + static_cast<std::size_t>(i)];
            // Cells fill column by column, four to a column. Cell 6 is in column 1, row 2, so its
            // left is 60 + 12 = 72 and its top is h1 + 36 + 31.
            EXPECT_EQ(cell->rect.left, 60 * (i / 4) + 12);
            EXPECT_EQ(cell->rect.top, h1 + 18 * (i % 4) + 31);
            ASSERT_EQ(cell->controls.size(), 2u);
            // The flash comes first and the assignment control second. The flash is the same
            // object that GetTimbreFlashes returns for this timbre.
            EXPECT_EQ(cell->controls[0], page->GetTimbreFlashes()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(cell->controls[1]->GetId(), t.assign0 + 256 * i);
            EXPECT_FALSE(cell->framed);
        }
        for (int k = 0; k < 4; ++k) {
            W62ZoneSlopeBar* bar = page->ZoneBar(k);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetId(), 0x51000 + k);
            EXPECT_EQ(bar->GetRect().left, 271);
            // Bars 0 and 1 are the key zones of arpeggiators A and B, starting at 0; bars 2 and 3
            // are the velocity zones, starting at 1.
            EXPECT_EQ(bar->GetMin(), k < 2 ? 0 : 1);
            EXPECT_EQ(bar->GetMax(), 127);
        }
        CHfcControl* run = page->FindControl(t.runB, 0);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->GetRect().left, 191);
        CHfcControl* field = page->FindControl(t.topKeyA, 0);
        ASSERT_NE(field, nullptr);
        // An edit field's own rect lies 2 pixels inside its frame.
        EXPECT_EQ(field->GetRect().left, 1254 + 2);

        CTabControl* tabs = page->GetOwnTabControl();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetRect().top, 130);
        ASSERT_EQ(tabs->GetPageCount(), 2);
        for (int i = 0; i < 2; ++i) {
            CTabPageLayer* tab = Tab(page, i);
            ASSERT_NE(tab, nullptr);
            // Compares the exact class: the cast in Tab would also accept a class derived from
            // CTabPageLayer.
            EXPECT_EQ(typeid(*tab), typeid(CTabPageLayer));
            EXPECT_EQ(tab->GetSectionKind(), t.multi ? 4 : 0);
            EXPECT_NE(tab->FindControl(t.tabFirst[i], 0), nullptr);
        }
        host.Tick();
        EXPECT_FALSE(host.Screenshot(t.shot).empty());
        // The second twin gets a freshly started host, so nothing set up for the first carries
        // over.
        host.Stop();
        ASSERT_TRUE(host.Start());
    }
}

TEST_F(CommonPageTest, RunSwitchAndAssignmentEditTheInstrument) {
    CombiMultiCommonLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    CHfcControl* runB = page->FindControl(1034, 0);
    ASSERT_NE(runB, nullptr);
    // Read before the click, because the expected change is the opposite of this value.
    const int before = runB->GetValue();
    host.ClearSent();
    host.Click(runB->GetRect().left + 6, runB->GetRect().top + 6);
    host.Tick();
    std::vector<Change> sent = host.Sent();
    // One click has to send exactly one change, with no echo or second parameter.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Change{0, 1034, before ? 0 : 1}));
    // A timbre's assignment set on the instrument shows in its cell.
    const int assign = 2313 + 256 * 6;
    CHfcControl* cell = page->FindControl(assign, 0);
    ASSERT_NE(cell, nullptr);
    // Chosen to differ from the stored value, as FromInstrument would otherwise send nothing.
    const int value = Value(0, assign) == 2 ? 1 : 2;
    FromInstrument(0, assign, value);
    host.Tick();
    EXPECT_EQ(cell->GetValue(), value);
}

TEST_F(CommonPageTest, ZoneEdgesNeverPassEachOther) {
    CombiMultiCommonLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    // Arpeggiator A keys: top 779, bottom 780; B velocities: top 1037, bottom 1038.
    FromInstrument(0, 779, 80);
    FromInstrument(0, 780, 40);
    FromInstrument(0, 1037, 100);
    FromInstrument(0, 1038, 20);
    host.Tick();
    struct Case {
        const char* what;
        // Part 0 is the bottom edge and part 1 the top. The id is the parameter that should
        // change, and expected is its value after the other edge has limited it.
        int bar, part, value, id, expected;
    };
    const Case cases[] = {
        {"bottom dragged above the top", 0, 0, 90, 780, 80},
        {"bottom dragged inside", 0, 0, 50, 780, 50},
        {"top dragged below the bottom", 0, 1, 30, 779, 50},
        {"top dragged up", 0, 1, 127, 779, 127},
        {"velocity top below its bottom", 3, 1, 5, 1037, 20},
        {"velocity bottom below its top", 3, 0, 10, 1038, 10},
    };
    // The cases share one state and depend on their order: the second leaves the bottom at 50, so
    // the third, dragging the top to 30, stops at 50. Moving or adding a row changes the expected
    // values after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.ClearSent();
        ZoneSlopeReport report{c.part, c.value};
        {
            CHfcUiLock ui;
            // A zone bar reports through the text commit call, with a pointer to a ZoneSlopeReport
            // in place of a string.
            page->OnControlTextCommitted(page->ZoneBar(c.bar), &report);
        }
        host.Tick();
        EXPECT_EQ(Value(0, c.id), c.expected);
        const std::vector<Change> sent = host.Sent();
        // Searches the sent changes instead of comparing the list, so further changes do not fail
        // the case.
        EXPECT_NE(std::find(sent.begin(), sent.end(), Change{0, c.id, c.expected}), sent.end());
    }
    // A slope part changes nothing.
    host.ClearSent();
    // Parts other than the two edges have to be ignored, so nothing may be sent.
    ZoneSlopeReport slope{2, 64};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->ZoneBar(0), &slope);
    }
    host.Tick();
    EXPECT_TRUE(host.Sent().empty());
}

TEST_F(CommonPageTest, BarsFollowTheInstrumentAndTabFieldsStoreAsTyped) {
    CombiMultiCommonLayer* page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    // Multi arpeggiator B keys: top 779, bottom 780.
    FromInstrument(4, 779, 100);
    FromInstrument(4, 780, 30);
    host.Tick();
    W62ZoneSlopeBar* bar = page->ZoneBar(1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->State().zoneTop, 100);
    EXPECT_EQ(bar->State().zoneBottom, 30);
    FromInstrument(4, 780, 64);
    host.Tick();
    EXPECT_EQ(bar->State().zoneBottom, 64);
    EXPECT_FALSE(host.Screenshot("druve_multi_common_zone").empty());

    // A key typed on the setup tab is stored as typed (the section itself
    // keeps a bottom at most its top).
    {
        CHfcUiLock ui;
        page->GetOwnTabControl()->SelectPage(1);
        page->GetOwnTabControl()->Refresh();
    }
    host.Tick();
    CTabPageLayer* tab = Tab(page, 1);
    auto* field = dynamic_cast<CHfcCtrlCharEditText*>(tab->FindControl(780, 0));
    ASSERT_NE(field, nullptr);
    W35807::ISection* section = nullptr;
    host.Synth()->GetSoundSection(4)->FindSubSection(780, &section);
    ASSERT_NE(section, nullptr);
    ParamInfo info{};
    // The parameter's own converter supplies the text, so the test does not depend on how note
    // names are spelled.
    ASSERT_TRUE(section->GetParamInfo(780, info));
    ASSERT_NE(info.converter, nullptr);
    // The key as the field shows it: a note name.
    std::string typed = info.converter->ToString(90);
    host.ClearSent();
    {
        CHfcUiLock ui;
        tab->OnControlTextCommitted(field, typed.data());
    }
    host.Tick();
    // 90 lies under the top of 100, so the value arrives unchanged.
    EXPECT_EQ(Value(4, 780), 90);
    const std::vector<Change> sent = host.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Change{4, 780, 90}), sent.end());
    // The same text committed on the page itself is ordered.
    CHfcControl* own = page->FindControl(780, 0);
    ASSERT_NE(own, nullptr);
    // Moves the bottom away from 90 first. Then 110 is committed on the page, which limits it to
    // the top at 100.
    FromInstrument(4, 780, 30);
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(own, const_cast<char*>("110"));
    }
    host.Tick();
    EXPECT_EQ(Value(4, 780), 100);
}

TEST_F(CommonPageTest, CellClickMakesTheTrackCurrentOnlyOnTheMultiPage) {
    CombiMultiCommonLayer* page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    // Parameter 8960 holds the current track. Starting from 0 makes the click on track index 4 a
    // real change.
    FromInstrument(4, 8960, 0);
    host.Tick();
    host.ClearSent();
    CZOVCtrlFlash* flash = page->GetTimbreFlashes()[4];
    host.Click(flash->GetRect().left + 3, flash->GetRect().top + 3);
    host.Tick();
    EXPECT_EQ(Value(4, 8960), 4);
    const std::vector<Change> sent = host.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Change{4, 8960, 4}), sent.end());
    // The click also selects the cell's pane, child 7: three leading panes plus index 4.
    EXPECT_EQ(page->GetSelectedOwnedChild(), 3 + 4);
    // The multi page never selects a pane from the current track.
    FromInstrument(4, 8960, 9);
    host.Tick();
    EXPECT_EQ(page->GetSelectedOwnedChild(), 3 + 4);
    host.Stop();

    ASSERT_TRUE(host.Start());
    page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    host.ClearSent();
    flash = page->GetTimbreFlashes()[4];
    host.Click(flash->GetRect().left + 3, flash->GetRect().top + 3);
    host.Tick();
    // On the Combination page the same click still selects the pane but sends nothing.
    EXPECT_TRUE(host.Sent().empty());
    EXPECT_EQ(page->GetSelectedOwnedChild(), 3 + 4);
}

TEST_F(CommonPageTest, MultiPageSinkLivesFromOpenToClose) {
    CombiMultiCommonLayer* page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    // Fetched before the page is destroyed, so that the section can be asked about the page's
    // registration afterwards.
    W35807::ISoundSection* multi = host.Synth()->GetSoundSection(4);
    ASSERT_NE(multi, nullptr);
    // Held to the end of the test, over both the destruction and the check.
    CHfcUiLock ui;
    page->Destroy();
    // Close removed it: a second removal finds nothing.
    EXPECT_FALSE(multi->RemoveSink(page));
}

TEST_F(CommonPageTest, PageMenus) {
    CombiMultiCommonLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    // Builds the menu anew on each call, so the result reflects the sound that is current at that
    // moment.
    auto ids = [&]() {
        std::vector<PageMenuItem> items;
        page->AppendPageMenuItems(items);
        std::vector<int> out;
        for (const PageMenuItem& item : items)
            out.push_back(item.commandId);
        return out;
    };
    SoundRef out{};
    // The first command depends on the bank of the current combination: bank 2 gives 1032, and
    // bank 1, selected further down, gives 1031.
    const SoundRef user{2, 3};
    host.Synth()->SelectSound(&out, &user);
    host.Tick(2);
    const std::vector<int> combi = {1032, 1039, -1,   1008, 1009, -1,   1010, 1011, -1,
                                    1012, 1013, 1021, 1022, 1025, 1026, 1023, 1024};
    EXPECT_EQ(ids(), combi);
    const SoundRef other{1, 3};
    host.Synth()->SelectSound(&out, &other);
    host.Tick(2);
    EXPECT_EQ(ids()[0], 1031);
    host.Stop();

    ASSERT_TRUE(host.Start());
    page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    // Entries 1072, 1075 and 1020 appear in the SEQ menu and not in the Combination one.
    const std::vector<int> multi = {1038, -1,   1072, 1075, 1020, 1039, -1,   1008, 1009, -1,
                                    1010, 1011, -1,   1012, 1013, 1027, 1028, 1029, 1030};
    EXPECT_EQ(ids(), multi);
}

// Each arpeggiator tab's pattern picture shows the user pattern chosen for it
// on the instrument, with the bytes the instrument sent for that pattern.
TEST_F(CommonPageTest, ArpTabsShowTheirChosenUserPatterns) {
    using SI = SimulatedInstrument;
    // The tab and its picture control, the parameter that holds the tab's pattern number, and the
    // index of the user pattern to send.
    struct Case {
        bool multi;
        int tab, picture, param, entry;
    };
    const Case cases[] = {
        {false, 0, 74753, 0x300, 2},
        {false, 1, 74754, 0x400, 7},
        {true, 0, 74755, 0x200, 11},
        {true, 1, 74756, 0x300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.multi ? "SEQ" : "Combination") << " tab " << c.tab);
        // The pattern parameter counts user patterns from kFirstUserPattern, while the
        // instrument's memory and the dump request use the bare entry.
        const int number = CQWCtrlArpPat::kFirstUserPattern + c.entry;
        std::uint8_t sent[SI::kArpSize];
        // Each entry gets its own sequence, so a picture showing another pattern would fail. Entry
        // 2 starts 11, 24, 37. The mask keeps the bytes within 7 bits, the range of MIDI data:
        // byte 9 comes to 128 and wraps to 0.
        for (std::size_t i = 0; i < SI::kArpSize; ++i)
            sent[i] = static_cast<std::uint8_t>((i * 13 + c.entry * 5 + 1) & 0x7F);
        {
            // The instrument's memory is guarded by its own mutex, which is let go before the dump
            // is sent.
            std::lock_guard<std::mutex> lock(host.instrument.MemoryMutex());
            std::memcpy(host.instrument.Memory().data() + SI::kArpOffset + c.entry * SI::kArpSize,
                        sent, SI::kArpSize);
        }
        // The entry is split into two 7-bit halves; for entry 11 they are 0 and 11.
        host.instrument.SendDumpOf(0x16, 0, static_cast<std::uint8_t>(c.entry >> 7),
                                   static_cast<std::uint8_t>(c.entry & 0x7F));
        W35807::IGlobalArraySection* patterns = host.Synth()->GetArpPatternSection();
        ASSERT_NE(patterns, nullptr);
        bool arrived = false;
        // A minute at least: only a lost message uses it up.
        for (int i = 0; i < 60000 && !arrived; ++i) {
            host.Pump();
            std::uint8_t stored[SI::kArpSize] = {};
            W35807::IBank* bank = patterns->GetBank();
            W35807::ISound* sound = bank ? bank->GetSound(number) : nullptr;
            // Arrival means that the full length could be read and every byte matches. A bank or
            // sound that is not there yet counts as not arrived, and the loop tries again.
            arrived = sound && sound->Read(stored, 0, SI::kArpSize) == SI::kArpSize &&
                      std::memcmp(stored, sent, SI::kArpSize) == 0;
            if (!arrived)
                Sleep(1);
        }
        ASSERT_TRUE(arrived) << "the pattern never reached the arpeggio pattern section";

        // The page is opened after the pattern is in the model, so the picture is tested for
        // showing the chosen pattern, not for following a late one.
        CombiMultiCommonLayer* page = OpenTwin(c.multi);
        ASSERT_NE(page, nullptr);
        FromInstrument(c.multi ? 4 : 0, c.param, number);
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(c.tab);
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
        CTabPageLayer* tab = Tab(page, c.tab);
        ASSERT_NE(tab, nullptr);
        auto* picture = dynamic_cast<CQWCtrlArpPat*>(tab->FindControl(c.picture, 0));
        ASSERT_NE(picture, nullptr);
        // Starts at -1, which is no pattern number, so the comparison cannot pass on a leftover
        // value.
        std::int32_t shown = -1;
        ASSERT_TRUE(picture->GetPatternNumber(&shown));
        EXPECT_EQ(shown, number);
        ASSERT_NE(picture->GetPattern(), nullptr);
        EXPECT_EQ(std::memcmp(picture->GetPattern()->bytes, sent, SI::kArpSize), 0);
        EXPECT_TRUE(picture->IsEnabled());
        EXPECT_FALSE(host.Screenshot(std::string("common_arp_user_pattern_") +
                                     (c.multi ? "seq_" : "combi_") + std::to_string(c.tab))
                         .empty());
        // The next case needs a fresh host, since it may use the other mode and opens its own
        // page.
        host.Stop();
        ASSERT_TRUE(host.Start());
    }
}

} // namespace
