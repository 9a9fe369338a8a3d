// The action dialog frame on a small test dialog: OK, Cancel, the protect
// test, message boxes, check boxes and typed numbers.
#include "DialogTestHost.h"

#include "browsers/ActionDialogBase.h"
#include "controls/QJControlCreater.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"

namespace druve_test {
namespace {

// One number field (id 1012, limit 127) and one check box (id 1013); OK
// sends command 99 with both values.
class TestDialog : public ActionDialogBase {
public:
    // The caller picks the protect rule at construction; it is only stored here and takes effect
    // when Execute hands it to RunCommand.
    TestDialog(W35807::IRemoteSynth* synth, std::uint32_t protect)
        : ActionDialogBase(synth, "Test"), m_protect(protect) {}

    void CreateControls(QJControlCreater& c) override {
        AddLabel(c, 20, 40, "Number");
        field = AddNumberField(c, 20, 56, 1012);
        box = AddCheckBox(c, 20, 90, 1013, "Box");
        // AddNumberField may give no control, so the limit is set only on a field that exists.
        if (field)
            field->SetMax(127);
    }
    void OnControlValueChanged(CHfcControl* control, int value) override {
        // Counts only the value changes that ToggleCheckBox accepts, so a press and its release
        // together must add one, not two.
        if (control == box && ToggleCheckBox(box, value))
            ++toggles;
    }
    void OnControlTextCommitted(CHfcControl* control, void* data) override {
        // The committed data is read as a C string and bounded before it is stored: "999" goes
        // into the field as 127.
        if (control == field)
            field->SetValue(ParseTypedNumber(static_cast<const char*>(data), 127));
    }
    void Execute() override {
        // Must come before the next line, which samples the switches in the state they have while
        // the command runs.
        DetachForExecute(box);
        // Joined with OR, so a single switch left enabled is enough to fail the test.
        executedWithOkEnabled = GetOkSwitch()->IsEnabled() || GetCancelSwitch()->IsEnabled();
        // The number travels as the command's first parameter and the check box as its second; the
        // tests read them back as p1 and p2.
        RunCommand(99, ReadValue(1012), ReadValue(1013), 0, 0, m_protect,
                   "Test Error!\nWrite Protected.", "Test Error!");
        // Reached whatever RunCommand did, which is why the dialog also closes after a refusal or
        // a failure.
        EndModal();
    }

    CHfcCtrlCharEditText* field = nullptr;
    CHfcCtrlSwitch* box = nullptr;
    int toggles = 0;
    // Starts true so that a dialog whose Execute never ran fails the check as well.
    bool executedWithOkEnabled = true;

private:
    std::uint32_t m_protect;
};

class ActionDialogTest : public DialogTest {
protected:
    TestDialog* Open(std::uint32_t protect = ActionDialogBase::kProtectNone) {
        return OpenDialog<TestDialog>(protect);
    }
};

TEST_F(ActionDialogTest, OpensWithBothSwitchesEnabledAndLit) {
    TestDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GetOkSwitch()->IsEnabled());
    EXPECT_TRUE(d->GetCancelSwitch()->IsEnabled());
    EXPECT_EQ(d->GetOkSwitch()->GetValue(), 1);
    EXPECT_EQ(d->GetCancelSwitch()->GetValue(), 1);
    EXPECT_EQ(d->GetOkSwitch()->GetId(), 1010);
    EXPECT_EQ(d->GetCancelSwitch()->GetId(), 1011);
    EXPECT_TRUE(d->IsModal());
}

// Whatever the command answers, the switches go dead before it runs and the
// dialog closes after it; a failure shows the failure text, owned and with
// the editor's title; a second press reaches nothing.
TEST_F(ActionDialogTest, OkRunsTheCommandOnceAndClosesWhateverItAnswers) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        // Both passes share the fixture's synthesizer and box list, so what the first pass
        // recorded is dropped before the second.
        synth->commands.clear();
        boxes.clear();
        synth->answer = answer;
        TestDialog* d = Open();
        ASSERT_NE(d, nullptr);
        ClickOk();
        ASSERT_EQ(synth->commands.size(), 1u);
        // Nothing was typed or checked, so both values are sent as 0.
        EXPECT_EQ(synth->commands[0], (RecordingSynth::Command{99, 0, 0, 0, 0}));
        EXPECT_FALSE(d->executedWithOkEnabled);
        // The dialog is read after it has closed, so this relies on EndModal leaving the object
        // alive.
        EXPECT_FALSE(d->GetOkSwitch()->IsEnabled());
        EXPECT_FALSE(d->GetCancelSwitch()->IsEnabled());
        EXPECT_FALSE(d->box->IsEnabled());
        EXPECT_FALSE(d->IsModal());
        if (answer) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Test Error!");
            EXPECT_EQ(boxes[0].caption, "Editor Title");
            EXPECT_EQ(boxes[0].style, HfcMessageBoxStyle(0, 4));
        }
        ClickOk();
        EXPECT_EQ(synth->commands.size(), 1u);
    }
}

TEST_F(ActionDialogTest, CancelClosesWithoutCommandOrMessage) {
    TestDialog* d = Open();
    ASSERT_NE(d, nullptr);
    ClickCancel();
    EXPECT_FALSE(d->IsModal());
    EXPECT_TRUE(synth->commands.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ActionDialogTest, CheckBoxPressAndReleaseTogglesOnceAndIsSent) {
    TestDialog* d = Open();
    ASSERT_NE(d, nullptr);
    const HfcRect& r = d->box->GetRect();
    Click(r.left + 3, r.top + 3);
    EXPECT_EQ(d->toggles, 1);
    EXPECT_EQ(d->box->GetValue(), 1);
    Click(r.left + 3, r.top + 3);
    EXPECT_EQ(d->toggles, 2);
    EXPECT_EQ(d->box->GetValue(), 0);
    // The third click turns the box on again (1, 0, 1), so the value sent differs from the box's
    // initial 0.
    Click(r.left + 3, r.top + 3);
    ClickOk();
    ASSERT_EQ(synth->commands.size(), 1u);
    EXPECT_EQ(synth->commands[0].p2, 1);
}

// Reading stops at the first character that is no digit ("12abc" gives 12), leading blanks and a
// plus sign are accepted, and a number too long for an int still ends at the limit. With limit -1
// the lower bound wins and 5 becomes 0.
TEST(ActionDialogRules, TypedNumbersAreReadAsDecimalAndBounded) {
    struct Case {
        const char* text;
        int limit, expected;
    } cases[] = {
        {"-5", 127, 0},  {"999", 127, 127}, {"12abc", 127, 12}, {"", 127, 0},
        {"abc", 127, 0}, {"  +42", 127, 42}, {"99999999999999999999", 56, 56},
        {"5", -1, 0},    {nullptr, 127, 0},
    };
    for (const Case& c : cases) {
        // Only the trace text replaces the null pointer; the parser itself is still called with
        // null.
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(ActionDialogBase::ParseTypedNumber(c.text, c.limit), c.expected);
    }
}

TEST_F(ActionDialogTest, TypedTextIsStoredBoundedAndSent) {
    TestDialog* d = Open();
    ASSERT_NE(d, nullptr);
    {
        // The handler is called directly instead of through a window message, so the test takes
        // the UI lock itself and releases it before the click.
        CHfcUiLock ui;
        // A writable array, because the handler takes a void pointer and a string literal would
        // not convert to it.
        char text[] = "999";
        d->OnControlTextCommitted(d->field, text);
    }
    ClickOk();
    ASSERT_EQ(synth->commands.size(), 1u);
    EXPECT_EQ(synth->commands[0].p1, 127);
}

// The protect test by mode: favorite mode has no flag and counts as
// protected; in program mode the program flag decides.
TEST_F(ActionDialogTest, ProtectByModeRefusesWithItsText) {
    struct Case {
        int mode;
        int programFlag;
        bool sent;
    } cases[] = {{8, 0, false}, {2, 1, false}, {2, 0, true}, {0, 1, true}};
    // Mode 8 is refused although its program flag is 0, and mode 0 is sent although the program
    // flag is 1, so that flag counts only in mode 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        synth->commands.clear();
        boxes.clear();
        synth->forcedMode = c.mode;
        {
            CHfcUiLock ui;
            synth->SetGlobal(ActionDialogBase::kProtectProgram, c.programFlag);
            // Held at 0 so that only the mode or the program flag can cause a refusal.
            synth->SetGlobal(ActionDialogBase::kProtectCombi, 0);
        }
        TestDialog* d = Open(ActionDialogBase::kProtectByMode);
        ASSERT_NE(d, nullptr);
        ClickOk();
        EXPECT_EQ(synth->commands.size(), c.sent ? 1u : 0u);
        EXPECT_FALSE(d->IsModal());
        if (!c.sent) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Test Error!\nWrite Protected.");
        }
    }
}

} // namespace
} // namespace druve_test
