// The program edit page base on the page test host, against the real program
// edit section and the simulated instrument: which queued events re-run the
// page's enable rules and which refresh its controls, a mode change while
// the page is hidden, and one registration with the synthesizer.
#include <gtest/gtest.h>

#include "InstrumentSync.h"
#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "model/ISection.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/RemoteSynthEvent.h"
#include "pages/program/ProgEditLayer.h"

namespace {

using druve_test::PageTestHost;

constexpr int kBarId = 0x0C01; // a plain program parameter, -99..99

// A program edit page with the oscillator mode and one other parameter; its
// rule records how often it ran and what it saw.
class ProbePage : public ProgEditLayer {
public:
    using ProgEditLayer::ProgEditLayer;
    bool OnCreate() override {
        QJControlCreater creater(GetBackgroundImage(), 0, 0);
        mode = creater.CreateDropdownList(20, 20, 4, kOscillatorModeId);
        bar = creater.CreateValueBar96(20, 60, -99, 99, 0, kBarId, false);
        for (CHfcControl* c : {static_cast<CHfcControl*>(mode), static_cast<CHfcControl*>(bar)}) {
            if (!c)
                return false;
            c->SetListener(this);
            c->Show(false);
            AddControl(c, false);
            BindControl(c, GetSectionKind(), c->GetId());
            UpdateBoundControl(c, true);
        }
        return ProgEditLayer::OnCreate();
    }
    void UpdateEnableStates() override {
        ++runs;
        modeSeen = GetOscillatorMode();
        modeShown = mode->GetValue();
    }
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override {
        ++currentSoundEvents;
        ProgEditLayer::HandleCurrentSoundChanged(synth, sound);
    }
    W35807::ISection* Section(int id) { return FindSection(GetSectionKind(), id); }

    QJDropdownList* mode = nullptr;
    CQWCtrlHorizontalValueBar* bar = nullptr;
    int runs = 0;
    int modeSeen = -2;
    int modeShown = -2;
    int currentSoundEvents = 0;
};

class ProgEditLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        page = host.Open<ProbePage>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
    }
    void TearDown() override { host.Stop(); }
    // Queues one event as the synthesizer or a section would and ticks.
    void Deliver(int type, void* sender, int a) {
        page->PostEvent(type, sender, a, 0, 0);
        host.Tick();
    }
    PageTestHost host;
    ProbePage* page = nullptr;
};

TEST_F(ProgEditLayerTest, SectionKindAndOscillatorMode) {
    EXPECT_EQ(page->GetSectionKind(), 3);
    druve_test::FromInstrumentNotified(host, 0, 2);
    EXPECT_EQ(page->GetOscillatorMode(), 2);
    ProgEditLayer detached(nullptr);
    EXPECT_EQ(detached.GetOscillatorMode(), -1); // no section at all
}

// Which queued events run the rule, and which refresh the controls first.
TEST_F(ProgEditLayerTest, QueuedEventsRunTheRuleAsTheirTableSays) {
    W35807::ISection* section = page->Section(kBarId);
    ASSERT_NE(section, nullptr);
    const int held = section->GetValue(kBarId);
    struct Case {
        int type, id;
        bool rule, refresh;
    };
    const Case cases[] = {
        {kEventCurrentSound, 0, true, false},
        {kEventDataChanged, 0, true, true},
        {kEventBrowseState, 0, true, true},
        {kEventSectionChanged, 0, true, true},
        {kEventParamValueChanged, kBarId, false, true},
        {kEventParamValueChanged, 0, true, false},
        {kEventParamInfoChanged, kBarId, false, true},
    };
    for (const Case& c : cases) {
        const int bogus = held == 42 ? 43 : 42;
        page->bar->SetValue(bogus); // what the control shows, not what the model holds
        const int runs = page->runs;
        const bool fromSection = c.type >= kEventSectionChanged;
        Deliver(c.type, fromSection ? static_cast<void*>(section) : host.Synth(), c.id);
        EXPECT_EQ(page->runs - runs, c.rule ? 1 : 0) << "event " << c.type << " id " << c.id;
        EXPECT_EQ(page->bar->GetValue(), c.refresh ? held : bogus)
            << "event " << c.type << " id " << c.id;
    }
    // The id alone decides, not the section that sent it.
    const int runs = page->runs;
    Deliver(kEventParamValueChanged, page->Section(0x1000), 0);
    EXPECT_EQ(page->runs, runs + 1);
}

TEST_F(ProgEditLayerTest, ModeChangeRunsTheRuleAfterItsControlsWereRefreshed) {
    druve_test::FromInstrumentNotified(host, 0, 0);
    host.Tick();
    const int runs = page->runs;
    druve_test::FromInstrumentNotified(host, kBarId, 17);
    host.Tick();
    EXPECT_EQ(page->runs, runs); // any other parameter: no rule
    druve_test::FromInstrumentNotified(host, 0, 1);
    host.Tick();
    EXPECT_EQ(page->runs, runs + 1);
    EXPECT_EQ(page->modeSeen, 1);
    EXPECT_EQ(page->modeShown, 1);
}

TEST_F(ProgEditLayerTest, ModeChangeWhileHiddenAppliesAtShow) {
    druve_test::FromInstrumentNotified(host, 0, 0);
    host.Tick();
    {
        CHfcUiLock ui;
        page->Hide(false);
    }
    const int runs = page->runs;
    druve_test::FromInstrumentNotified(host, 0, 2);
    host.Tick(3); // hidden layers are not ticked
    EXPECT_EQ(page->runs, runs);
    {
        CHfcUiLock ui;
        page->Show(false);
    }
    EXPECT_EQ(page->runs, runs + 1);
    EXPECT_EQ(page->modeSeen, 2);
}

TEST_F(ProgEditLayerTest, RegisteredOnceFromOpenToClose) {
    SoundRef current{};
    ASSERT_NE(host.Synth()->GetCurrentSound(&current), nullptr);
    const SoundRef other{current.bank, static_cast<std::uint8_t>((current.number + 1) % 128)};
    SoundRef out{};
    host.Synth()->SelectSound(&out, &other);
    host.Tick(2);
    EXPECT_EQ(page->currentSoundEvents, 1);
    CHfcUiLock ui;
    page->Destroy();
    // Close left nothing registered behind.
    EXPECT_FALSE(host.Synth()->RemoveSink(static_cast<W35807::IRemoteSynthSink*>(page)));
}

} // namespace
