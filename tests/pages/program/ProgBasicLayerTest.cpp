// The basic page on the page test host, against the real program sections
// and the simulated instrument: its panes, zone bars and four tab pages, the
// zone order from the bars (both sections), the bars following the
// instrument, the enable rules by oscillator mode and trigger mode, the
// drum track tab's greyed "DKit" bus entry, and the page menu by tab.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CTabControl.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/PageLayoutTable.h"
#include "model/IBank.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/SoundRef.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/program/ProgBasicLayer.h"
#include "win32/Win32.h"

namespace {

using druve_test::PageTestHost;

class ProgBasicLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgBasicLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
    }
    void TearDown() override {
        Win32Test::SetMenuHook(nullptr);
        host.Stop();
        ReleasePageLayoutTable();
    }
    std::vector<PageTestHost::ParamChange> SentFor(int id) {
        std::vector<PageTestHost::ParamChange> out;
        for (const PageTestHost::ParamChange& c : host.Sent())
            if (c.id == id)
                out.push_back(c);
        return out;
    }
    CTabPageLayer* TabPage(int index) {
        ITabPage* tab = page->GetOwnTabControl()->GetPage(index);
        return tab ? dynamic_cast<CTabPageLayer*>(tab->GetTabPageLayer()) : nullptr;
    }
    void ShowTab(int index) {
        page->GetOwnTabControl()->SelectPage(index);
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    void DragEdge(int slot, int edge, int value) {
        ZoneSlopeReport report{edge, value};
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->GetZoneBar(slot), &report);
    }
    std::vector<int> MenuIds() {
        std::vector<PageMenuItem> items;
        page->AppendPageMenuItems(items);
        std::vector<int> ids;
        for (const PageMenuItem& i : items)
            ids.push_back(i.commandId);
        return ids;
    }
    PageTestHost host;
    ProgBasicLayer* page = nullptr;
};

TEST_F(ProgBasicLayerTest, OpensWithZoneBarsMirrorsAndFourTabPages) {
    EXPECT_EQ(page->GetOwnedChildren().size(), 6u);
    for (int slot = 0; slot < 5; ++slot) {
        W62ZoneSlopeBar* bar = page->GetZoneBar(slot);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetId(), 0x40000 + slot);
        EXPECT_EQ(bar->GetMin(), 0);
        EXPECT_EQ(bar->GetMax(), 127);
    }
    for (int id : {18, 19, 20, 21, 13, 14, 1804, 1803, 517, 518}) {
        CHfcControl* mirror = page->FindControl(id, 0);
        ASSERT_NE(mirror, nullptr) << id;
        EXPECT_GE(mirror->GetRect().left, 1000);
        const int kind = id > 100 ? 2 : 3;
        EXPECT_EQ(page->FindBindingOfControl(mirror).section, page->FindSection(kind, id)) << id;
    }
    ASSERT_NE(page->FindControl(0, 0), nullptr); // the mode switch
    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    const int kinds[4] = {3, 3, 2, 2};
    const int marks[4] = {0xB, 0x15, 0x70E, 0x80C};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(TabPage(i), nullptr);
        EXPECT_EQ(TabPage(i)->GetSectionKind(), kinds[i]);
        EXPECT_NE(TabPage(i)->FindControl(marks[i], 0), nullptr) << "tab " << i;
    }
    EXPECT_NE(dynamic_cast<CProgBasicDrumTrackTabPageLayer*>(TabPage(3)), nullptr);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_prog_basic_page").empty());
}

// The bars edit their zone in its section and never cross its edges.
TEST_F(ProgBasicLayerTest, ZoneEdgesKeepTheirOrder) {
    struct Case {
        int slot, edge, value;
        int id, mode, stored; // the parameter written, the section's mode, its value
    };
    const Case cases[] = {
        {0, 0, 100, 18, 3, 96},                            // bottom above the top: the top
        {0, 1, 20, 19, 3, 36},                             // top below the bottom: the bottom
        {0, 0, 50, 18, 3, 50},   {3, 0, 100, 1804, 2, 96}, // the scan zone, in the program section
        {3, 1, 20, 1803, 2, 36}, {3, 1, 90, 1803, 2, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "slot " << c.slot << " edge " << c.edge << " to " << c.value);
        const int bottom = c.slot == 0 ? 18 : 1804;
        const int top = c.slot == 0 ? 19 : 1803;
        ASSERT_TRUE(host.FromInstrument(top, 127, c.mode));
        ASSERT_TRUE(host.FromInstrument(bottom, 36, c.mode));
        ASSERT_TRUE(host.FromInstrument(top, 96, c.mode));
        host.Tick();
        host.ClearSent();
        DragEdge(c.slot, c.edge, c.value);
        host.Tick();
        const std::vector<PageTestHost::ParamChange> sent = SentFor(c.id);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value, c.stored);
        EXPECT_EQ(sent[0].mode, c.mode);
        EXPECT_TRUE(SentFor(c.id == bottom ? top : bottom).empty());
        const ZoneSlopeState s = page->GetZoneBar(c.slot)->State();
        EXPECT_EQ(c.edge == 0 ? s.zoneBottom : s.zoneTop, c.stored);
        EXPECT_EQ(c.edge == 0 ? s.bottomSlopeEnd : s.topSlopeStart, c.stored);
    }
}

// Changes made on the instrument move the bars; typed values on a mirror
// go through the same rule, note names included.
TEST_F(ProgBasicLayerTest, BarsFollowTheInstrumentAndTypedValues) {
    ASSERT_TRUE(host.FromInstrument(14, 127, 3));
    ASSERT_TRUE(host.FromInstrument(13, 40, 3));
    ASSERT_TRUE(host.FromInstrument(14, 80, 3));
    ASSERT_TRUE(host.FromInstrument(0x202, 1, 2)); // the drum track zone is in use
    ASSERT_TRUE(host.FromInstrument(517, 0, 2));
    ASSERT_TRUE(host.FromInstrument(518, 64, 2));
    host.Tick();
    ZoneSlopeState hold = page->GetZoneBar(2)->State();
    EXPECT_EQ(hold.zoneBottom, 40);
    EXPECT_EQ(hold.zoneTop, 80);
    EXPECT_EQ(page->GetZoneBar(4)->State().zoneTop, 64);

    struct Case {
        const char* text;
        int id, stored;
    };
    W35807::ISection* edit = page->FindSection(3, 13);
    ASSERT_NE(edit, nullptr);
    const std::string noteName = edit->GetValueText(13); // what 40 shows as
    const Case cases[] = {
        {"50", 13, 50},
        {"100", 13, 80},            // above the top
        {noteName.c_str(), 13, 40}, // a note name through the converter
        {"20", 14, 40},             // below the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            CHfcUiLock ui;
            page->OnControlTextCommitted(page->FindControl(c.id, 0), const_cast<char*>(c.text));
        }
        host.Tick();
        EXPECT_EQ(edit->GetValue(c.id), c.stored);
    }
}

TEST_F(ProgBasicLayerTest, OscillatorModeOnTheSlideSwitch) {
    // From Double, so that the instrument's message has arrived before the edit.
    ASSERT_TRUE(host.FromInstrument(0, 1, 3));
    ASSERT_TRUE(host.FromInstrument(0, 0, 3));
    host.Tick(2);
    CHfcControl* slide = page->FindControl(0, 0);
    ASSERT_NE(slide, nullptr);
    EXPECT_FALSE(page->GetZoneBar(1)->IsEnabled());
    host.ClearSent();
    page->SetDirty(false);
    {
        CHfcUiLock ui;
        // The slide switch reports its positions in the opposite order.
        page->OnControlValueChanged(slide, slide->GetMax() - 1);
        EXPECT_TRUE(page->IsDirty());
    }
    host.Tick(2);
    const std::vector<PageTestHost::ParamChange> sent = SentFor(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 1);
    EXPECT_EQ(page->GetOscillatorMode(), 1);
    EXPECT_TRUE(page->GetZoneBar(1)->IsEnabled());
    for (int slot : {0, 2, 3})
        EXPECT_TRUE(page->GetZoneBar(slot)->IsEnabled()) << slot;
    for (int mode : {2, 0}) {
        ASSERT_TRUE(host.FromInstrument(0, mode, 3));
        host.Tick();
        EXPECT_FALSE(page->GetZoneBar(1)->IsEnabled()) << mode;
    }
}

TEST_F(ProgBasicLayerTest, DrumTrackZoneFollowsTheTriggerMode) {
    for (int trigger : {1, 0, 1}) {
        SCOPED_TRACE(trigger);
        ASSERT_TRUE(host.FromInstrument(0x202, trigger, 2));
        host.Tick();
        EXPECT_EQ(page->GetZoneBar(4)->IsEnabled(), trigger != 0);
    }
}

// "DKit" in the bus list is greyed unless the drum track plays a drum program.
TEST_F(ProgBasicLayerTest, BusSelectGreysDrumKitForOtherPrograms) {
    // The drum track plays the program being edited; its oscillator mode
    // makes it a drum program or not.
    SoundRef current{};
    ASSERT_NE(host.Synth()->GetCurrentSound(&current), nullptr);
    std::int32_t bank = -1, number = -1;
    ASSERT_TRUE(SplitSoundRef(current, &bank, &number, 2));
    int index = -1;
    for (int n = 0; n < 16 * 128 && index < 0; ++n) {
        std::int32_t b = -1, k = -1;
        if (IndexToBankAndNumber(n, &b, &k, 2) && b == bank && k == number)
            index = n;
    }
    ASSERT_GE(index, 0);
    ASSERT_TRUE(host.FromInstrument(0, 0, 3));
    ASSERT_TRUE(host.FromInstrument(0x800, index, 2));
    ShowTab(3);
    auto* drum = dynamic_cast<CProgBasicDrumTrackTabPageLayer*>(TabPage(3));
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->GetItemFlags()[0], 0);

    std::vector<Win32Test::MenuItemView> shown;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
        shown = items;
        return 0u;
    });
    const HfcRect r = drum->FindControl(0x804, 0)->GetRect();
    const auto open = [&] {
        shown.clear();
        {
            CHfcUiLock ui;
            drum->FindControl(0x804, 0)->OnLButtonDown(nullptr, r.left + 2, r.top + 2, 0);
        }
        host.Pump();
    };
    open();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_TRUE(shown[0].grayed);
    EXPECT_FALSE(shown[1].grayed);

    ASSERT_TRUE(host.FromInstrument(0, 2, 3)); // now a drum program
    host.Tick(2);
    EXPECT_EQ(drum->GetItemFlags()[0], 1);
    open();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_FALSE(shown[0].grayed);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_prog_basic_drumtrack").empty());
}

TEST_F(ProgBasicLayerTest, PageMenuByTab) {
    const std::vector<int> tail = {-1,   1008, 1009, -1,   1010, 1011, -1,  1012,
                                   1013, 1014, 1015, 1018, 1019, 1016, 1017};
    struct Case {
        int tab;
        std::vector<int> copy;
    };
    const Case cases[] = {{0, {}}, {1, {}}, {2, {1039}}, {3, {1040}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ShowTab(c.tab);
        std::vector<int> expected = {1002, 1003};
        expected.insert(expected.end(), c.copy.begin(), c.copy.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
        const std::vector<int> ids = MenuIds();
        ASSERT_EQ(ids.size(), expected.size() + 1);
        EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), expected);
    }
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    EXPECT_EQ(items[3].label, "Copy Drum Track...");
}

// A user pattern chosen on the instrument shows on the Arp tab's pattern
// picture with the bytes the instrument sent for it.
TEST_F(ProgBasicLayerTest, TheArpTabShowsTheChosenUserPattern) {
    using SI = SimulatedInstrument;
    constexpr int kEntry = 3; // user pattern 3: pattern number 8
    constexpr int kNumber = CQWCtrlArpPat::kFirstUserPattern + kEntry;
    std::uint8_t sent[SI::kArpSize];
    for (std::size_t i = 0; i < SI::kArpSize; ++i)
        sent[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0x7F);
    {
        std::lock_guard<std::mutex> lock(host.instrument.MemoryMutex());
        std::memcpy(host.instrument.Memory().data() + SI::kArpOffset + kEntry * SI::kArpSize, sent,
                    SI::kArpSize);
    }
    // The instrument sends the pattern; the editor stores it.
    host.instrument.SendDumpOf(0x16, 0, 0, kEntry);
    W35807::IGlobalArraySection* patterns = host.Synth()->GetArpPatternSection();
    ASSERT_NE(patterns, nullptr);
    std::uint8_t stored[SI::kArpSize] = {};
    bool arrived = false;
    // A minute at least: only a lost message uses it up.
    for (int i = 0; i < 60000 && !arrived; ++i) {
        host.Pump();
        W35807::IBank* bank = patterns->GetBank();
        W35807::ISound* sound = bank ? bank->GetSound(kNumber) : nullptr;
        arrived = sound && sound->Read(stored, 0, SI::kArpSize) == SI::kArpSize &&
                  std::memcmp(stored, sent, SI::kArpSize) == 0;
        if (!arrived)
            Sleep(1);
    }
    ASSERT_TRUE(arrived) << "the pattern never reached the arpeggio pattern section";

    ASSERT_TRUE(host.FromInstrument(0x700, kNumber, 2));
    ShowTab(2);
    CTabPageLayer* arp = TabPage(2);
    ASSERT_NE(arp, nullptr);
    auto* picture = dynamic_cast<CQWCtrlArpPat*>(arp->FindControl(74752, 0));
    ASSERT_NE(picture, nullptr);
    std::int32_t number = -1;
    ASSERT_TRUE(picture->GetPatternNumber(&number));
    EXPECT_EQ(number, kNumber);
    ASSERT_NE(picture->GetPattern(), nullptr);
    EXPECT_EQ(std::memcmp(picture->GetPattern()->bytes, sent, SI::kArpSize), 0)
        << "the picture shows other bytes than the pattern's";
    EXPECT_TRUE(picture->IsEnabled()) << "a user pattern draws at full opacity";
    EXPECT_FALSE(host.Screenshot("prog_basic_arp_user_pattern").empty());

    // Back to a preset: the picture shows no pattern bytes, dimmed.
    ASSERT_TRUE(host.FromInstrument(0x700, 1, 2));
    host.Tick(2);
    ASSERT_TRUE(picture->GetPatternNumber(&number));
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(picture->IsEnabled());
}

} // namespace
