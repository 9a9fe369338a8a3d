// The Program step sequencer page on the page test host: the selected step
// from the slider, the step box's typed text and tone or accent changes from
// anywhere; the velocity box following the selection; typed note names; the
// tone rows' order; a new drum program refreshing the tone rows; the length
// bar and the length value bar on one parameter; the page menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CHfcCtrlStepSeqPatCell.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/program/ProgStepSeqLayer.h"

namespace {

using druve_test::PageTestHost;

constexpr int kProgram = 2;

class ProgStepSeqLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        page = host.Open<ProgStepSeqLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
    }
    void TearDown() override { host.Stop(); }
    CHfcControl* Control(int id) { return page->FindControl(id, 0); }
    const char* Text(int id) {
        auto* box = dynamic_cast<CHfcCtrlCharEditText*>(Control(id));
        return box && box->GetText() ? box->GetText() : "";
    }
    void Commit(int id, const char* text) {
        CHfcUiLock ui;
        page->OnControlTextCommitted(Control(id), const_cast<char*>(text));
    }
    int VelocityParam() {
        return page->FindBindingOfControl(Control(ProgStepSeqLayer::kVelocityBoxId)).paramId;
    }
    W35807::ISection* Program() { return host.Synth()->GetSoundSection(kProgram); }

    PageTestHost host;
    ProgStepSeqLayer* page = nullptr;
};

TEST_F(ProgStepSeqLayerTest, OpensOnStepOneWithItsVelocity) {
    EXPECT_EQ(page->GetSelectedStep(), 0);
    EXPECT_STREQ(Text(ProgStepSeqLayer::kStepBoxId), "1");
    EXPECT_EQ(VelocityParam(), 0x51A);
    EXPECT_EQ(Control(ProgStepSeqLayer::kVelocityBoxId)->GetValue(), Program()->GetValue(0x51A));
    for (int s : {0, 63}) {
        EXPECT_NE(Control(0x51B + 3 * s), nullptr) << s;
        EXPECT_NE(Control(0x51C + 3 * s), nullptr) << s;
    }
    // The tone rows run from tone 12 at the top to tone 1 at the bottom.
    CHfcControl* top = Control(0x502 + 2 * 11);
    CHfcControl* bottom = Control(0x502);
    ASSERT_TRUE(top && bottom);
    for (int t = 11; t > 0; --t)
        EXPECT_LT(Control(0x502 + 2 * t)->GetRect().top, Control(0x500 + 2 * t)->GetRect().top);
    EXPECT_NE(page->FindControl((kProgram << 16) + 0x502, 0), nullptr);
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot("prog_step_seq").empty());
}

TEST_F(ProgStepSeqLayerTest, StepBoxTextSelectsClampedStep) {
    struct Case {
        const char* text;
        int step;
    } const cases[] = {
        {"16", 15}, {"0", 0}, {"abc", 0}, {"99", 63}, {"99999999999", 63}, {" 7x", 6}, {"-3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Commit(ProgStepSeqLayer::kStepBoxId, c.text);
        EXPECT_EQ(page->GetSelectedStep(), c.step);
        EXPECT_EQ(Text(ProgStepSeqLayer::kStepBoxId), std::to_string(c.step + 1));
        EXPECT_EQ(VelocityParam(), 0x51A + 3 * c.step);
    }
    // The slider selects by value.
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(Control(ProgStepSeqLayer::kSliderId), 20);
    }
    EXPECT_EQ(VelocityParam(), 0x51A + 60);
    EXPECT_STREQ(Text(ProgStepSeqLayer::kStepBoxId), "21");
}

TEST_F(ProgStepSeqLayerTest, ToneOrAccentChangesSelectTheirStep) {
    // A tone turned on in the cell of step 10 reaches the instrument and,
    // back from the model, selects step index 9.
    host.ClearSent();
    const int mask = Program()->GetValue(0x51B + 27) ^ (1 << 2);
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(Control(0x51B + 27), mask);
    }
    host.instrument.WaitForReceived(host.before + 1, 30000);
    const auto sent = host.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (PageTestHost::ParamChange{2, 0x51B + 27, mask}));
    host.Tick(2);
    EXPECT_EQ(page->GetSelectedStep(), 9);

    // From the instrument: an accent selects, a velocity or another group's
    // id of the same low byte does not.
    ASSERT_TRUE(host.FromInstrument(0x51C + 3 * 4, 1));
    host.Tick(2);
    EXPECT_EQ(page->GetSelectedStep(), 4);
    ASSERT_TRUE(host.FromInstrument(0x51A + 3 * 30, 77));
    host.Tick(2);
    EXPECT_EQ(page->GetSelectedStep(), 4);
    ASSERT_TRUE(host.FromInstrument(0xA1B, 5));
    host.Tick(2);
    EXPECT_EQ(page->GetSelectedStep(), 4);
    // The velocity box follows the selected step's velocity.
    ASSERT_TRUE(host.FromInstrument(0x51A + 3 * 4, 90));
    host.Tick(2);
    EXPECT_EQ(Control(ProgStepSeqLayer::kVelocityBoxId)->GetValue(), 90);
}

TEST_F(ProgStepSeqLayerTest, TypedNotesShowByName) {
    struct Case {
        const char* text;
        const char* shown;
        int note;
    } const cases[] = {
        {"C4", "C4", 60}, {"60", "C4", 60}, {"200", "G9", 127}, {"-5", "C-1", 0}, {"xyz", "C-1", 0},
    };
    const int box = 0x502 + 2 * 3;
    // With "ALL" the tone takes any note (a group limits it to its kit keys).
    ASSERT_TRUE(host.FromInstrument(box + 1, 0));
    host.Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProgStepSeqLayer::TypedNote(c.text), c.note);
        Commit(box, c.text);
        EXPECT_STREQ(Text(box), c.shown);
    }
    host.ClearSent();
    Commit(box, "C4");
    host.instrument.WaitForReceived(host.before + 1, 30000);
    EXPECT_EQ(Program()->GetValue(box), 60);
    const auto sent = host.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (PageTestHost::ParamChange{2, box, 60}));
}

TEST_F(ProgStepSeqLayerTest, NewDrumProgramRefreshesTheToneRows) {
    // Controls out of step with the model come back on a new drum program.
    std::vector<CHfcControl*> rows;
    for (int t = 0; t < 12; ++t) {
        rows.push_back(Control(0x502 + 2 * t));
        rows.push_back(page->FindControl((kProgram << 16) + 0x502 + 2 * t, 0));
    }
    for (CHfcControl* c : rows) {
        ASSERT_NE(c, nullptr);
        c->SetValue(-7);
    }
    const int program = Program()->GetValue(0x900);
    ASSERT_TRUE(host.FromInstrument(0x900, program == 1 ? 2 : 1));
    host.Tick(3);
    for (int t = 0; t < 12; ++t) {
        EXPECT_EQ(rows[2 * t]->GetValue(), Program()->GetValue(0x502 + 2 * t)) << t;
        EXPECT_EQ(rows[2 * t + 1]->GetValue(), Program()->GetValue(0x502 + 2 * t)) << t;
    }
}

TEST_F(ProgStepSeqLayerTest, LengthBarAndValueBarShareTheParameter) {
    CHfcControl* bar = page->FindControl((kProgram << 16) + 0x501, 0);
    CHfcControl* value = Control(0x501);
    ASSERT_TRUE(bar && value);
    ASSERT_TRUE(host.FromInstrument(0x501, 24));
    host.Tick(2);
    EXPECT_EQ(bar->GetValue(), 24);
    EXPECT_EQ(value->GetValue(), 24);
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(bar, 40);
    }
    host.instrument.WaitForReceived(host.before + 1, 30000);
    host.Tick(2);
    EXPECT_EQ(value->GetValue(), 40);
    const auto sent = host.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (PageTestHost::ParamChange{2, 0x501, 40}));

    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].commandId, 1000);
    EXPECT_EQ(items[1].commandId, 1041);
    EXPECT_EQ(items[1].label, "Copy Step Seq...");
    EXPECT_EQ(items.back().commandId, 1017);
}

} // namespace
