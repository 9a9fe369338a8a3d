// The System page on the page test host, against the real global section
// and the simulated instrument: its Basic Setup pane and two layout-built
// tab pages, all bound to the global section; the dump button's question
// and dump; the Master Tune caption; the page menu; a missing tab image.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcControl.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/global/GlobalSystemLayer.h"
#include "win32/Win32.h"

namespace {

using druve_test::PageTestHost;

constexpr int G(unsigned id) {
    return static_cast<int>(0x80000000u | id);
}
constexpr std::uint32_t kPress = 0x80000000u;

// A System page whose lower tab image cannot be found.
class SystemPageWithoutTabImage : public GlobalSystemLayer {
public:
    explicit SystemPageWithoutTabImage(W35807::IRemoteSynth* synth) : GlobalSystemLayer(synth) {
        m_lowerTabImage = "Tab_Low_Global_Missing";
    }
};

// A global page without the dump button, like the Drum Kit page.
class PlainGlobalPage : public GlobalPageLayerBase {
public:
    explicit PlainGlobalPage(W35807::IRemoteSynth* synth) : GlobalPageLayerBase(synth, "") {
        SetSectionKind(kGlobalKind);
    }
};

class GlobalSystemLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string& caption, UINT) {
                questions.push_back(text);
                captions.push_back(caption);
                return answer;
            });
    }
    void TearDown() override {
        Win32Test::SetMessageBoxHook(nullptr);
        host.Stop();
        ReleasePageLayoutTable();
    }
    GlobalSystemLayer* OpenSystem() {
        GlobalSystemLayer* page = host.Open<GlobalSystemLayer>(host.Synth());
        host.Tick();
        return page;
    }
    CTabPageLayer* TabPage(GlobalSystemLayer* page, int index) {
        ITabPage* tab = page->GetOwnTabControl()->GetPage(index);
        return tab ? dynamic_cast<CTabPageLayer*>(tab->GetTabPageLayer()) : nullptr;
    }
    void ShowTab(GlobalSystemLayer* page, int index) {
        page->GetOwnTabControl()->SelectPage(index);
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    std::vector<PageTestHost::ParamChange> SentFor(int id) {
        std::vector<PageTestHost::ParamChange> out;
        for (const PageTestHost::ParamChange& c : host.Sent())
            if (c.id == id)
                out.push_back(c);
        return out;
    }
    // Global data blocks the instrument received: dump function, kind 3.
    int GlobalDumpsSent() {
        int n = 0;
        for (const auto& m : host.LoopbackSynth::Sent())
            if (m.size() > 8 && m[0] == 0xF0 && m[6] == 0x73 && m[7] == 0x03)
                ++n;
        return n;
    }
    void Notify(GlobalPageLayerBase* page, CHfcControl* control, int value) {
        CHfcUiLock ui;
        page->OnControlValueChanged(control, value);
    }

    PageTestHost host;
    int answer = 1;
    std::vector<std::string> questions, captions;
};

// The Basic Setup pane's containers and controls: every control bound to its
// global parameter, the memory protect switches four to a column.
TEST_F(GlobalSystemLayerTest, BasicSetupPaneBindsEveryControlToTheGlobalSection) {
    GlobalSystemLayer* page = OpenSystem();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionKind(), 6);
    EXPECT_TRUE(page->HasDumpSwitch());
    EXPECT_EQ(page->GetDumpSwitchId(), 0x100000);

    const auto& panes = page->GetOwnedChildren();
    ASSERT_EQ(panes.size(), 5u);
    const int rects[5][4] = {{9, 5, 798, 20},
                             {9, 25, 228, 101},
                             {238, 25, 188, 101},
                             {427, 25, 198, 101},
                             {626, 25, 181, 101}};
    for (int i = 0; i < 5; ++i) {
        const HfcRect& r = panes[i]->rect;
        EXPECT_EQ(r.left, rects[i][0]) << i;
        EXPECT_EQ(r.top, rects[i][1]) << i;
        EXPECT_EQ(r.right - r.left, rects[i][2]) << i;
        EXPECT_EQ(r.bottom - r.top, rects[i][3]) << i;
        ASSERT_NE(panes[i]->background, nullptr) << i;
    }

    // id, page position
    const int controls[][3] = {
        {G(0x100), 9 + 120, 25 + 22},  {G(0x101), 9 + 120, 25 + 40},
        {G(0x102), 9 + 120, 25 + 58},  {G(0x103), 9 + 120, 25 + 76},
        {G(0x109), 238 + 15, 25 + 22}, {G(0x107), 238 + 15, 25 + 58},
        {G(0x108), 238 + 15, 25 + 76}, {G(0x205), 427 + 10, 25 + 22},
        {G(0x206), 427 + 10, 25 + 40}, {G(0x209), 427 + 10, 25 + 58},
        {G(0x207), 427 + 10, 25 + 76}, {G(0x208), 427 + 104, 25 + 22},
        {G(0x200), 626 + 90, 25 + 22},
    };
    for (const auto& c : controls) {
        CHfcControl* control = page->FindControl(c[0], 0);
        ASSERT_NE(control, nullptr) << std::hex << c[0];
        EXPECT_EQ(control->GetRect().left, c[1]) << std::hex << c[0];
        EXPECT_EQ(control->GetRect().top, c[2]) << std::hex << c[0];
        ASSERT_NE(page->FindSection(6, c[0]), nullptr) << std::hex << c[0];
        EXPECT_EQ(page->FindBindingOfControl(control).section, page->FindSection(6, c[0]))
            << std::hex << c[0];
    }
    CHfcControl* dump = page->FindControl(0x100000, 0);
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->GetRect().left, 698);
    EXPECT_EQ(dump->GetRect().top, 6);
    EXPECT_EQ(page->FindBindingOfControl(dump).section, nullptr);
}

// Both lower tab pages come from their layouts, in tab order, and every
// control of them is bound to the global section.
TEST_F(GlobalSystemLayerTest, LowerTabPagesBindTheirLayoutsToTheGlobalSection) {
    GlobalSystemLayer* page = OpenSystem();
    ASSERT_NE(page, nullptr);
    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2);
    EXPECT_EQ(tabs->GetRect().top, 130);

    const int keys[2] = {1107, 1106};
    const int counts[2] = {51, 61};
    for (int t = 0; t < 2; ++t) {
        const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(keys[t]);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->itemCount, counts[t]);
        EXPECT_EQ(record->w, 559);
        EXPECT_EQ(record->h, 230);
        CTabPageLayer* tab = TabPage(page, t);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetSectionKind(), 6);
        int bound = 0;
        for (int i = 0; i < record->itemCount; ++i) {
            const ControlDescription& d = record->items[i];
            if (d.parameter == -1)
                continue;
            ++bound;
            CHfcControl* control = tab->FindControl(d.parameter, 0);
            ASSERT_NE(control, nullptr) << keys[t] << " " << std::hex << d.parameter;
            ASSERT_NE(tab->FindSection(6, d.parameter), nullptr) << std::hex << d.parameter;
            EXPECT_EQ(tab->FindBindingOfControl(control).section, tab->FindSection(6, d.parameter))
                << std::hex << d.parameter;
        }
        EXPECT_EQ(bound, t == 0 ? 19 : 24);
    }
    EXPECT_FALSE(host.Screenshot("druve_global_system_midi").empty());
    ShowTab(page, 1);
    EXPECT_FALSE(host.Screenshot("druve_global_system_audio").empty());
}

TEST_F(GlobalSystemLayerTest, MissingTabImageLeavesTheBasicSetupPaneOnly) {
    GlobalSystemLayer* page = host.Open<SystemPageWithoutTabImage>(host.Synth());
    ASSERT_NE(page, nullptr);
    host.Tick();
    EXPECT_EQ(page->GetOwnedChildren().size(), 5u);
    EXPECT_TRUE(page->GetOwnTabControl() == nullptr ||
                page->GetOwnTabControl()->GetPageCount() == 0);
    EXPECT_NE(page->FindControl(G(0x205), 0), nullptr);
    EXPECT_NE(page->FindControl(0x100000, 0), nullptr);
}

// Ticking a protect switch sets its flag in the global section; global
// settings other than the arpeggiator proxies are never sent one by one, so
// the flag reaches the instrument with the global data block of the dump
// button.
TEST_F(GlobalSystemLayerTest, ProtectSwitchReachesTheInstrumentWithTheDump) {
    GlobalSystemLayer* page = OpenSystem();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetParamValue(6, G(0x205)), 0);
    host.ClearSent();
    host.Click(427 + 10 + 6, 25 + 22 + 6); // "Program"
    EXPECT_EQ(page->GetParamValue(6, G(0x205)), 1);
    host.Click(427 + 104 + 6, 25 + 22 + 6); // "ARP Pattern"
    EXPECT_EQ(page->GetParamValue(6, G(0x208)), 1);
    EXPECT_EQ(page->GetParamValue(6, G(0x206)), 0);
    EXPECT_TRUE(host.Sent().empty());
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_global_system_protect").empty());

    answer = 1;
    host.Click(698 + 50, 6 + 9);
    ASSERT_EQ(GlobalDumpsSent(), 1);
    W35807::ISection* global = page->FindSection(6, G(0x205));
    ASSERT_NE(global, nullptr);
    std::vector<std::uint8_t> ours(SimulatedInstrument::kGlobalSize);
    ASSERT_EQ(global->Read(ours.data(), 0, static_cast<std::uint32_t>(ours.size())), ours.size());
    std::vector<std::uint8_t> theirs;
    {
        std::lock_guard<std::mutex> lock(host.instrument.MemoryMutex());
        const auto& memory = host.instrument.Memory();
        theirs.assign(memory.begin() + SimulatedInstrument::kGlobalOffset,
                      memory.begin() + SimulatedInstrument::kGlobalOffset +
                          SimulatedInstrument::kGlobalSize);
    }
    EXPECT_EQ(theirs, ours);
}

// The dump button: a press asks once, a release alone asks nothing; OK sends
// the global data block once, Cancel nothing.
TEST_F(GlobalSystemLayerTest, DumpButtonAsksAndDumpsOnOk) {
    GlobalSystemLayer* page = OpenSystem();
    ASSERT_NE(page, nullptr);
    CHfcControl* dump = page->FindControl(0x100000, 0);
    ASSERT_NE(dump, nullptr);
    struct Case {
        const char* name;
        bool press, release;
        int answer;
        int questions, dumps;
    };
    const Case cases[] = {
        {"press and release, OK", true, true, 1, 1, 1},
        {"press and release, Cancel", true, true, 2, 1, 0},
        {"release alone", false, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        captions.clear();
        answer = c.answer;
        host.ClearSent();
        if (c.press)
            Notify(page, dump, static_cast<int>(kPress | 0u));
        if (c.release)
            Notify(page, dump, 0);
        host.Pump();
        ASSERT_EQ(static_cast<int>(questions.size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(questions[0], "Dump Global Setting");
            EXPECT_EQ(captions[0], "");
        }
        EXPECT_EQ(GlobalDumpsSent(), c.dumps);
        EXPECT_TRUE(SentFor(G(0x100)).empty());
    }
    // A real click on the button: one question, one dump.
    questions.clear();
    answer = 1;
    host.ClearSent();
    host.Click(698 + 50, 6 + 9);
    host.Pump();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(GlobalDumpsSent(), 1);
}

// On a page without the dump button the same id is an ordinary control: a
// bound one sets its parameter and nothing is asked.
TEST_F(GlobalSystemLayerTest, DumpIdOnAPageWithoutTheButtonGoesToTheFramework) {
    PlainGlobalPage* page = host.Open<PlainGlobalPage>(host.Synth());
    ASSERT_NE(page, nullptr);
    host.Tick();
    EXPECT_FALSE(page->HasDumpSwitch());
    EXPECT_EQ(page->GetDumpSwitchId(), -1);
    QJControlCreater creater(nullptr, 0, 0);
    CHfcControl* bar = creater.CreateValueBar96(20, 40, -12, 12, 0, 0x100000, false);
    ASSERT_NE(bar, nullptr);
    {
        CHfcUiLock ui;
        page->AddControl(bar, false);
        page->BindControl(bar, 6, G(0x101));
    }
    host.ClearSent();
    Notify(page, bar, 5);
    host.Pump();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(page->GetParamValue(6, G(0x101)), 5);
    EXPECT_EQ(GlobalDumpsSent(), 0);
}

struct TuneCase {
    int cents;
    const char* text;
};
const TuneCase kTuneCases[] = {
    {-50, "Master Tune [427.47Hz]"}, {0, "Master Tune [440.00Hz]"}, {50, "Master Tune [452.89Hz]"},
    {-1, "Master Tune [439.75Hz]"},  {1, "Master Tune [440.25Hz]"},
};

TEST(GlobalSystemMasterTune, CaptionGivesTheFrequencyToTheHundredth) {
    for (const TuneCase& c : kTuneCases)
        EXPECT_EQ(GlobalSystemLayer::MasterTuneCaption(c.cents), c.text) << c.cents;
}

// A comma-decimal locale: an installed one, or one compiled into a temporary
// folder from the system's locale sources; null when neither can be had.
const char* SetCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name))
            return name;
    const std::string dir = ::testing::TempDir() + "druve-locales";
    const std::string command = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return nullptr;
    setenv("LOCPATH", dir.c_str(), 1);
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
    unsetenv("LOCPATH");
    return set;
}

// A host that set a comma-decimal locale still gets a point.
TEST(GlobalSystemMasterTune, CaptionIgnoresTheHostsLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* comma = SetCommaLocale();
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale can be had here";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 440.0);
    EXPECT_STREQ(probe, "440,00") << "the locale is not in effect";
    for (const TuneCase& c : kTuneCases)
        EXPECT_EQ(GlobalSystemLayer::MasterTuneCaption(c.cents), c.text) << comma;
    std::setlocale(LC_ALL, before.c_str());
}

// The caption follows the master tune, whether edited on the page or on the
// instrument.
TEST_F(GlobalSystemLayerTest, MasterTuneCaptionFollowsTheParameter) {
    GlobalSystemLayer* page = OpenSystem();
    ASSERT_NE(page, nullptr);
    auto caption = [&] {
        auto* label = dynamic_cast<QJStaticText*>(page->FindControl(0x100001, 0));
        return label ? label->GetText() : std::string("<none>");
    };
    EXPECT_EQ(caption(), GlobalSystemLayer::MasterTuneCaption(page->GetParamValue(6, G(0x100))));
    {
        CHfcUiLock ui;
        page->SetParamValue(6, G(0x100), -50);
    }
    host.Pump();
    host.Tick();
    EXPECT_EQ(caption(), "Master Tune [427.47Hz]");
    // A global data block received from the instrument: the section takes
    // the bytes and tells its pages that it changed.
    W35807::ISection* global = page->FindSection(6, G(0x100));
    ASSERT_NE(global, nullptr);
    std::vector<std::uint8_t> block(global->GetSize());
    {
        CHfcUiLock ui;
        global->SetValueEx(G(0x100), 50, 0, 0); // silently
        global->Read(block.data(), 0, static_cast<std::uint32_t>(block.size()));
        global->Write(block.data(), 0, static_cast<std::uint32_t>(block.size()));
    }
    host.Pump();
    host.Tick();
    EXPECT_EQ(caption(), "Master Tune [452.89Hz]");
}

TEST_F(GlobalSystemLayerTest, PageMenuOffersTheFourteenEntries) {
    GlobalSystemLayer* page = OpenSystem();
    ASSERT_NE(page, nullptr);
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    const std::vector<std::pair<int, std::string>> expected = {
        {1062, "Write Global Setting..."},
        {-1, ""},
        {1064, "Reset Controller MIDI Assign..."},
        {-1, ""},
        {1008, "Load..."},
        {1009, "Save..."},
        {-1, ""},
        {1010, "Import..."},
        {1011, "Export..."},
        {-1, ""},
        {1012, "Receive All..."},
        {1013, "Transmit All..."},
        {1044, "Receive Global Data..."},
        {1045, "Transmit Global Data..."},
    };
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].commandId, expected[i].first) << i;
        EXPECT_EQ(items[i].label, expected[i].second) << i;
    }
}

} // namespace
