// The Combination and SEQ step sequencer pages on the page test host: the
// role ids of both modes, exactly the listed controls following the step
// sequencer switch, the step selection from the instrument and the step
// box, typed note names, and the tone notes refreshed for a new drum program
// only while the sequencer is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiStepSeqLayer.h"

namespace {

using druve_test::PageTestHost;

// Records the parameter-information notifications of a section.
class InfoSink : public W35807::ISectionSink {
public:
    void OnSectionChanged(W35807::ISection*) override {}
    // Keeps the ids in order of arrival with duplicates, since the drum program test compares the
    // tail of this sequence.
    void OnParamInfoChanged(W35807::ISection*, std::int32_t id) override { ids.push_back(id); }
    void OnParamValueChanged(W35807::ISection*, std::int32_t) override {}
    std::vector<int> ids;
};

// Runs each test for kind 0 (Combination) and kind 4 (SEQ). The tests address parameters by role
// through Id, drive them from the instrument side with FromInstrument or from the screen side with
// Commit, and read back the model with Value or the page with Text.
class CombiMultiStepSeqTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        kind = GetParam();
        host.synth->OnModeChange(host.link, kind);
        host.Pump();
        if (kind == 0)
            page = host.Open<CombiStepSeqLayer>(host.Synth());
        else
            page = host.Open<MultiStepSeqLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick(2);
    }
    void TearDown() override { host.Stop(); }
    int Id(int role) { return page->GetParamId(role); }
    // Returns -1000 when no section holds the id, a result that FromInstrument treats as different
    // from the value it is to send.
    int Value(int id) {
        W35807::ISection* section = nullptr;
        host.Synth()->GetSoundSection(kind)->FindSubSection(id, &section);
        return section ? section->GetValue(id) : -1000;
    }
    // Sends only a value that differs from the stored one, but ticks in both cases, so the page
    // has been updated when the helper returns.
    void FromInstrument(int id, int value) {
        if (Value(id) != value) {
            ASSERT_TRUE(host.FromInstrument(id, value, kind)) << std::hex << id;
        }
        host.Tick(2);
    }
    void Commit(int id, const char* text) {
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->FindControl(id, 0), const_cast<char*>(text));
    }
    // A missing control, one of another class and a box without text all give an empty string, so
    // a comparison fails instead of crashing.
    const char* Text(int id) {
        auto* box = dynamic_cast<CHfcCtrlCharEditText*>(page->FindControl(id, 0));
        return box && box->GetText() ? box->GetText() : "";
    }
    PageTestHost host;
    CombiMultiStepSeqLayer* page = nullptr;
    int kind = 0;
};

TEST_P(CombiMultiStepSeqTest, RoleIdsOfTheMode) {
    const bool multi = kind == 4;
    // Valid roles run from 0 to 242; the neighbours on both sides give -1.
    EXPECT_EQ(Id(243), -1);
    EXPECT_EQ(Id(-1), -1);
    EXPECT_EQ(Id(0), multi ? 0x1700 : 0x1800);
    EXPECT_EQ(Id(1), multi ? 0x1721 : 0x1821);
    // Two roles share one id, which is why the control lists in these tests name role 5 and leave
    // out role 4.
    EXPECT_EQ(Id(4), Id(5));
    EXPECT_EQ(Id(8), multi ? 0x600 : 0x700);
    EXPECT_EQ(Id(10), multi ? 0x701 : 0x801);
    EXPECT_EQ(Id(11), 0x10004);
    // The step sequencer switch. Its two ids are not 256 apart like those of the other
    // mode-dependent roles checked here, so one cannot be worked out from the other.
    EXPECT_EQ(Id(14), multi ? 0x0B : 0x10E);
    // The 12 tones take three roles each from role 15 on, so tone index 11 has its note at role 48
    // and its third role at 50.
    EXPECT_EQ(Id(15 + 3 * 11), multi ? 0x718 : 0x818);
    EXPECT_EQ(Id(17 + 3 * 11), 0x10008 + 11);
    EXPECT_EQ(Id(51), multi ? 0x71A : 0x81A);
    // Roles 51 to 242 cover the step block: 64 steps of three values, 192 in all, starting at
    // offset 26. The last one is at 26 + 191.
    EXPECT_EQ(Id(242), (multi ? 0x700 : 0x800) + 26 + 191);
    EXPECT_EQ(CombiMultiStepSeqLayer::StepSeqEnableRoles().size(), 201u);
    // Every role with a control on the page has it under that id.
    for (int role : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 52, 53, 241, 242})
        EXPECT_NE(page->FindControl(Id(role), 0), nullptr) << role;
    EXPECT_NE(page->FindControl(CombiMultiStepSeqLayer::kVelocityBoxId, 0), nullptr);
}

TEST_P(CombiMultiStepSeqTest, SwitchOffDisablesExactlyTheListedControls) {
    // Roles expected to follow the switch, sampled from the start, middle and end of the step
    // block, and roles expected not to.
    const std::vector<int> following = {0, 1, 2, 3, 5, 11, 12, 13, 52, 53, 148, 241, 242};
    const std::vector<int> always = {6, 7, 8, 9, 10, 15, 16, 17, 15 + 33, 17 + 33};
    // The switch is inverted: 0 turns the step sequencer on and 1 turns it off.
    FromInstrument(Id(14), 0);
    for (int role : following)
        EXPECT_TRUE(page->FindControl(Id(role), 0)->IsEnabled()) << role;
    EXPECT_TRUE(page->FindControl(CombiMultiStepSeqLayer::kVelocityBoxId, 0)->IsEnabled());
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot(kind == 0 ? "combi_step_seq_on" : "multi_step_seq_on").empty());

    FromInstrument(Id(14), 1);
    for (int role : following)
        EXPECT_FALSE(page->FindControl(Id(role), 0)->IsEnabled()) << role;
    EXPECT_FALSE(page->FindControl(CombiMultiStepSeqLayer::kVelocityBoxId, 0)->IsEnabled());
    // The others keep the state the model gives them: a refresh of the
    // control alone changes nothing.
    for (int role : always) {
        CHfcControl* control = page->FindControl(Id(role), 0);
        const bool enabled = control->IsEnabled();
        {
            CHfcUiLock ui;
            page->UpdateBoundControl(control, true);
        }
        EXPECT_EQ(control->IsEnabled(), enabled) << role;
    }
    EXPECT_FALSE(host.Screenshot(kind == 0 ? "combi_step_seq_off" : "multi_step_seq_off").empty());
}

TEST_P(CombiMultiStepSeqTest, StepSelectionFromTheModelAndTheStepBox) {
    FromInstrument(Id(14), 0);
    EXPECT_EQ(page->GetSelectedStep(), 0);
    const int base = page->GetStepBlockBase();
    // Step s has its velocity at base + 26 + 3 * s, its tones one id further and its accent two,
    // so step index 4 has its tones at base + 39. Flipping the lowest bit gives a value that
    // differs from the stored one, which FromInstrument needs in order to send it.
    FromInstrument(base + 27 + 3 * 4, Value(base + 27 + 3 * 4) ^ 1); // step 5's tones
    EXPECT_EQ(page->GetSelectedStep(), 4);
    FromInstrument(base + 28 + 3 * 9, Value(base + 28 + 3 * 9) ^ 1); // step 10's accent
    EXPECT_EQ(page->GetSelectedStep(), 9);
    FromInstrument(base + 26 + 3 * 20, 33); // a velocity selects nothing
    EXPECT_EQ(page->GetSelectedStep(), 9);
    // The velocity box is bound to the selected step's velocity: step index 9 gives base + 26 + 3
    // * 9.
    EXPECT_EQ(
        page->FindBindingOfControl(page->FindControl(CombiMultiStepSeqLayer::kVelocityBoxId, 0))
            .paramId,
        base + 26 + 27);

    // The box counts from 1 and the page from 0, and input is limited to the 64 steps: "70"
    // selects index 63 and shows "64". "0" and text that is no number select the first step.
    for (const auto& [text, step] :
         std::vector<std::pair<const char*, int>>{{"70", 63}, {"0", 0}, {"12", 11}, {"junk", 0}}) {
        Commit(Id(13), text);
        EXPECT_EQ(page->GetSelectedStep(), step) << text;
        EXPECT_EQ(Text(Id(13)), std::to_string(step + 1)) << text;
    }
    // Typed notes show by name.
    Commit(Id(15 + 6), "200");
    EXPECT_STREQ(Text(Id(15 + 6)), "G9");
    Commit(Id(15 + 6), "junk");
    EXPECT_STREQ(Text(Id(15 + 6)), "C-1");
}

TEST_P(CombiMultiStepSeqTest, NewDrumProgramNotifiesTheNotesOnlyWhileOn) {
    W35807::ISection* owner = host.Synth()->GetSoundSection(kind);
    InfoSink sink;
    {
        CHfcUiLock ui;
        owner->AddSink(&sink);
    }
    std::vector<int> notes;
    for (int k = 0; k < 12; ++k)
        notes.push_back(Id(15 + 3 * k));
    // Picks the tone note ids out of everything recorded, keeping order and repeats.
    auto noteInfos = [&]() {
        std::vector<int> out;
        for (int id : sink.ids)
            if (std::find(notes.begin(), notes.end(), id) != notes.end())
                out.push_back(id);
        return out;
    };

    FromInstrument(Id(14), 1);
    // Cleared after the switch has changed, so that notifications caused by the switch itself are
    // not counted. The program value then alternates between 1 and 2 to be a real change.
    sink.ids.clear();
    FromInstrument(Id(0), Value(Id(0)) == 1 ? 2 : 1);
    host.Pump();
    EXPECT_TRUE(noteInfos().empty());

    FromInstrument(Id(14), 0);
    sink.ids.clear();
    FromInstrument(Id(0), Value(Id(0)) == 1 ? 2 : 1);
    host.Pump();
    const std::vector<int> got = noteInfos();
    // More than 12 may arrive, so only the last 12 are compared; they have to name the notes in
    // tone order.
    ASSERT_GE(got.size(), 12u);
    EXPECT_EQ(std::vector<int>(got.end() - 12, got.end()), notes);
    {
        CHfcUiLock ui;
        owner->RemoveSink(&sink);
    }
}

TEST_P(CombiMultiStepSeqTest, PageMenuOfTheMode) {
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    ASSERT_GE(items.size(), 3u);
    if (kind == 0)
        EXPECT_TRUE(items[0].commandId == 1031 || items[0].commandId == 1032);
    else
        EXPECT_EQ(items[0].commandId, 1038);
    EXPECT_EQ(items[1].commandId, 1041);
    EXPECT_EQ(items[2].commandId, -1);
    EXPECT_EQ(items.back().commandId, kind == 0 ? 1024 : 1030);
}

INSTANTIATE_TEST_SUITE_P(Modes, CombiMultiStepSeqTest, ::testing::Values(0, 4));

} // namespace
