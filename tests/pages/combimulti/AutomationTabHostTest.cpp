// The automation tab on the page test host: its knobs reach the instrument as
// control changes and the host as automation, typed text included; the same
// knob written elsewhere and every other control of the page are not
// reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/PageLayoutRecord.h"
#include "hfc/CHfcControl.h"
#include "hfc/FontRegistry.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pageframework/QJRemoteSynthEventHandler.h"
#include "pages/combimulti/CAutomationTabPageLayer.h"

namespace {

using druve_test::PageTestHost;

constexpr int kProgram = 2;
constexpr int kCutoff = 32768;
// Lies in the same sub-section as kCutoff, so the section that Knobs() finds by kCutoff also
// serves reads of this id.
constexpr int kPan = 32775;
constexpr int kIfxPan = 0x0A0A;

const ControlDescription kItems[] = {
    {"knob", "", "", 1030, kCutoff, 20, 30, 0, 0, 0, nullptr},
    {"knob", "", "", 1030, kPan, 80, 30, 0, 0, 0, nullptr},
    {"valuebar", "", "", 1028, kIfxPan, 20, 100, 96, 13, 0, nullptr},
};
// The item count comes from std::size, so a control added to kItems is picked up without a second
// edit here.
const PageLayoutRecord kLayout = {
    "Layer", "", "", 9998, -1, 0, 0, 559, 230, static_cast<int>(std::size(kItems)), kItems};

// Records the real-time control notifications the synthesizer posts.
class KnobReports : public QJRemoteSynthEventHandler {
public:
    void OnRealtimeControlChanged(W35807::IRemoteSynth*, std::int32_t packed) override {
        packed_.push_back(packed);
    }
    // Grows until a test clears it. Tests compare its whole content or size, so a duplicate report
    // fails as surely as a missing one.
    std::vector<std::int32_t> packed_;
};

class PlayPage : public EditTabPageLayerBase {
public:
    explicit PlayPage(W35807::IRemoteSynth* synth) : EditTabPageLayerBase(synth, "") {
        SetSectionKind(kProgram);
    }
    bool OnCreate() override {
        CreateTabBar("Tab_Low_Prog_AMS", 130, 76);
        tab = new CAutomationTabPageLayer(GetSynth(), "");
        tab->SetSectionKind(kProgram);
        // On failure the tab has not yet been handed to the tab control, so it is deleted here.
        // The pointer goes back to null so that SetUp stops on its check of page->tab instead of
        // using a dead object.
        if (!tab->CreateFromLayout(&kLayout, GetWindow(), "Background_SubTab")) {
            delete tab;
            tab = nullptr;
            return false;
        }
        GetOwnTabControl()->AddPage(GetWindow(), tab);
        return EditTabPageLayerBase::OnCreate();
    }
    CAutomationTabPageLayer* tab = nullptr;
};

class AutomationTabHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        page = host.Open<PlayPage>(host.Synth());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->tab, nullptr);
        ASSERT_TRUE(host.Synth()->AddSink(&reports));
        // Messages caused by opening the page are let through and then cleared, so each test
        // counts only what its own edits send.
        host.Tick();
        host.ClearSent();
    }
    void TearDown() override {
        // The sink is removed while the synthesizer is still running, before Stop.
        host.Synth()->RemoveSink(&reports);
        host.Stop();
    }
    // The control changes the instrument received since the last call (or
    // ClearSent), once it holds at least `expected` new messages.
    std::vector<std::vector<std::uint8_t>> ControlChanges(std::size_t expected) {
        // The wait result is not checked. If too few messages arrive, the caller sees it as a
        // short list.
        host.instrument.WaitForReceived(host.before + expected, 30000);
        host.Pump();
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& m : host.LoopbackSynth::Sent())
            if (!m.empty() && (m[0] & 0xF0) == 0xB0)
                out.push_back(m);
        // Moves the mark to the current total, so the next call's expected count starts after
        // these messages.
        host.before = host.instrument.Received().size();
        return out;
    }
    W35807::ISection* Knobs() {
        return host.Synth()->GetSoundSection(kProgram)->FindSubSection(kCutoff, nullptr);
    }
    // Declared before host so that it is destroyed after it, since members go in reverse order.
    KnobReports reports;
    PageTestHost host;
    PlayPage* page = nullptr;
};

TEST_F(AutomationTabHostTest, KnobTurnReachesInstrumentAndHost) {
    CHfcControl* knob = page->tab->FindControl(kCutoff, 0);
    ASSERT_NE(knob, nullptr);
    {
        CHfcUiLock ui;
        page->tab->OnControlValueChanged(knob, 100);
    }
    host.Pump();
    auto sent = ControlChanges(1);
    ASSERT_EQ(sent.size(), 1u);
    // A control change is status, controller number, value, so index 2 holds the value.
    EXPECT_EQ(sent[0][2], 100);
    // The id fills the upper 16 bits and the value is added below. With bit 15 of the id set the
    // packed number is negative: 32768 << 16 is -2147483648, and adding 100 gives -2147483548.
    EXPECT_EQ(reports.packed_, (std::vector<std::int32_t>{(kCutoff << 16) + 100}));
    host.Tick(2);
    // The handler was only told the value 100, so this checks that the knob itself catches up
    // after the ticks.
    EXPECT_EQ(knob->GetValue(), 100);

    // The same knob written as every other page writes it: no report.
    reports.packed_.clear();
    {
        CHfcUiLock ui;
        // Writing to the section bypasses the tab's handlers. The instrument still gets its
        // control change, but no report may follow.
        Knobs()->SetValue(kCutoff, 30);
    }
    host.Pump();
    EXPECT_EQ(ControlChanges(1).size(), 1u);
    EXPECT_TRUE(reports.packed_.empty());
}

TEST_F(AutomationTabHostTest, TypedTextIsReportedAndReadByTheConverter) {
    CHfcControl* knob = page->tab->FindControl(kPan, 0);
    ASSERT_NE(knob, nullptr);
    struct Case {
        const char* text;
        // "200" is clamped to the top of the range, 127, and the report must carry the clamped
        // value, not the typed one.
        int value; // what the knob holds afterwards
    } const cases[] = {{"12", 12}, {"200", 127}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reports.packed_.clear();
        {
            CHfcUiLock ui;
            page->tab->OnControlTextCommitted(knob, const_cast<char*>(c.text));
        }
        host.Pump();
        EXPECT_EQ(Knobs()->GetValue(kPan), c.value);
        ASSERT_EQ(reports.packed_.size(), 1u);
        EXPECT_EQ(reports.packed_[0], (kPan << 16) + c.value);
    }
}

TEST_F(AutomationTabHostTest, OtherControlsBehaveAsOnAPlainTabPage) {
    CHfcControl* bar = page->tab->FindControl(kIfxPan, 0);
    ASSERT_NE(bar, nullptr);
    {
        CHfcUiLock ui;
        page->tab->OnControlValueChanged(bar, 40);
        page->tab->OnControlTextCommitted(bar, const_cast<char*>("50"));
    }
    host.Pump();
    // This id is read from the sound section itself, not from the knobs' sub-section. The typed 50
    // came last, so it replaces the 40.
    EXPECT_EQ(host.Synth()->GetSoundSection(kProgram)->GetValue(kIfxPan), 50);
    EXPECT_TRUE(reports.packed_.empty());
    // Waiting for both messages before filtering matters: an empty list read too early would prove
    // nothing.
    EXPECT_TRUE(ControlChanges(2).empty()); // two parameter changes, no control change
    // Unbound controls are ignored.
    {
        CHfcUiLock ui;
        page->tab->OnControlValueChanged(nullptr, 3);
        page->tab->OnControlTextCommitted(nullptr, nullptr);
    }
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("automation_tab").empty());
}

} // namespace
