// The write dialog against the recording synthesizer: the Write Action by
// the current sound's bank, the panes' enable states and texts, the
// question, what is stored before the command, the commands and the texts
// of their result codes.
#include "DialogTestHost.h"

#include "browsers/WriteBrowser.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/SoundReferences.h"

namespace druve_test {
namespace {

using Command = RecordingSynth::Command;
// The id under which a sound section gives its name as text; as a signed 32-bit number it is
// -65536.
constexpr std::int32_t kName = static_cast<std::int32_t>(0xFFFF0000u);

// Apart from ClickOk, the helpers call the dialog's own handlers instead of sending mouse or
// keyboard input. They take the UI lock around those calls, so a test can use them without holding
// it.
class WriteBrowserTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        CHfcUiLock ui;
        // The tests look sounds up by their position in a category, so the categories are arranged
        // before any dialog opens.
        synth->ArrangeCategories();
    }
    // Makes a program or combination current (its edit buffer loaded).
    void MakeCurrent(int mode, SoundRef sound) {
        // Both modes are fixed here instead of being reported by the instrument. The test of mode
        // changes sets them to -1 and reports its modes through OnModeChange.
        synth->forcedMode = mode;
        synth->forcedSynthMode = mode;
        {
            CHfcUiLock ui;
            SoundRef out{};
            synth->SelectSound(&out, &sound);
        }
        // Runs after the lock is released and before a dialog opens, so that the dialog finds the
        // selected sound in place.
        host.Pump();
    }
    // The caption stays "Write Program" for all modes; writeMode alone decides what the dialog
    // writes.
    WriteBrowser* Open(int writeMode = WriteBrowser::kProgram) {
        return OpenDialog<WriteBrowser>(writeMode, "Write Program");
    }
    // Reads the fixture's dialog pointer at each call, so after another Open it gives the new
    // dialog. The cast is valid only while that dialog is a WriteBrowser.
    WriteBrowser* w() { return static_cast<WriteBrowser*>(dialog); }
    CHfcControl* Control(int id) { return w()->FindControl(id, 0); }
    void Pick(int id, int value) {
        CHfcUiLock ui;
        // The control gets its value before the dialog is told, so the handler finds the same
        // number in its argument and in the control.
        Control(id)->SetValue(value);
        w()->OnControlValueChanged(Control(id), value);
    }
    // A press arrives as two notifications: first the value with its top bit set, then the plain
    // value. For a value of 1 these are 0x80000001 and 1. The cast makes the constant an int, as
    // the handler expects.
    void Press(int id) {
        CHfcUiLock ui;
        CHfcControl* c = Control(id);
        w()->OnControlValueChanged(c, static_cast<int>(0x80000000u) | c->GetValue());
        w()->OnControlValueChanged(c, c->GetValue());
    }
    void Commit(int id, const char* text) {
        CHfcUiLock ui;
        // The handler takes a char*, but the tests pass string literals, so it must not write into
        // the text.
        w()->OnControlTextCommitted(Control(id), const_cast<char*>(text));
    }
    std::string NumberText() { return w()->GetNumberField()->GetText(); }
    std::string SoundName(int mode) {
        W35807::ISection* s = synth->GetSoundSection(mode);
        // A missing section gives an empty name, so this never dereferences null.
        return s ? s->GetValueText(kName) : "";
    }
};

TEST_F(WriteBrowserTest, WriteActionFollowsTheCurrentSoundsBank) {
    // The three flags are the expected entries 0, 1 and 2 of WriteActionEnabled: Write, New and
    // Initialize. A sound that starts with New has Write off and Initialize on; one that starts
    // with Write has them the other way round. New is on in all four cases.
    struct Case {
        int mode;
        SoundRef sound;
        int action;
        std::uint8_t write, fresh, init;
    } cases[] = {
        {2, {4, 3}, WriteBrowser::kNew, 0, 1, 1},
        {2, {0, 2}, WriteBrowser::kWrite, 1, 1, 0},
        {0, {2, 1}, WriteBrowser::kNew, 0, 1, 1},
        {0, {1, 5}, WriteBrowser::kWrite, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: mode 2, bank 4, number 3 gives
        // 2000 + 512 + 3 = 2515.
        SCOPED_TRACE(c.mode * 1000 + c.sound.bank * 128 + c.sound.number);
        MakeCurrent(c.mode, c.sound);
        ASSERT_NE(Open(c.mode == 2 ? WriteBrowser::kProgram : WriteBrowser::kCombination), nullptr);
        EXPECT_EQ(Control(WriteBrowser::kActionId)->GetValue(), c.action);
        EXPECT_EQ(w()->WriteActionEnabled()[0], c.write);
        EXPECT_EQ(w()->WriteActionEnabled()[1], c.fresh);
        EXPECT_EQ(w()->WriteActionEnabled()[2], c.init);
        EXPECT_EQ(Control(WriteBrowser::kCategoryId)->IsEnabled(), c.action == WriteBrowser::kNew);
        // This switch belongs to Initialize, which is not the starting action in any of these
        // cases.
        EXPECT_FALSE(Control(WriteBrowser::kInitAllId)->IsEnabled());
    }
}

TEST_F(WriteBrowserTest, ActionsChangeTheFieldsAndTheTarget) {
    MakeCurrent(2, {0, 2});
    ASSERT_NE(Open(), nullptr);
    // "Write": the current program's position in its category.
    const int position = FindSoundInCategory(synth.get(), 2, SoundRef{0, 2}, nullptr);
    EXPECT_EQ(Control(WriteBrowser::kCategoryId)->GetValue(), 2);
    char digits[8];
    // The field shows the position with three digits, a blank and the sound's name, so position 7
    // would begin with "007 ".
    std::snprintf(digits, sizeof digits, "%03d ", position);
    EXPECT_EQ(NumberText(), digits + GetCategorySoundName(synth.get(), 2, 2, position));

    // Initialize has no destination to choose, so the name and number fields are switched off, the
    // number text is emptied and the switch for initializing all becomes available.
    Pick(WriteBrowser::kActionId, WriteBrowser::kInitialize);
    EXPECT_FALSE(w()->GetNameField()->IsEnabled());
    EXPECT_FALSE(w()->GetNumberField()->IsEnabled());
    EXPECT_EQ(NumberText(), "");
    EXPECT_TRUE(Control(WriteBrowser::kInitAllId)->IsEnabled());

    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_write_browser").empty());
    Pick(WriteBrowser::kActionId, WriteBrowser::kNew);
    // Under New the number counts within bank 4 and is shown as "U" and three digits, unlike the
    // position in a category that Write uses.
    Pick(WriteBrowser::kNumberId, 0);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_write_browser_new").empty());
    EXPECT_TRUE(w()->GetNameField()->IsEnabled());
    EXPECT_TRUE(Control(WriteBrowser::kCategoryId)->IsEnabled());
    EXPECT_TRUE(Control(WriteBrowser::kSubCategoryId)->IsEnabled());
    EXPECT_EQ(NumberText(), "U000 " + FormatSoundLabel(synth.get(), 2, 4, 0, false, false));
    // A number without a sound is still accepted and shown. The refusal comes after OK, as the
    // case "new past the bank" in the next test shows.
    Commit(WriteBrowser::kNumberId, "200");
    EXPECT_EQ(NumberText(), std::string("U200 ") + kNoSoundName);

    // A name is cut to 24 characters.
    Commit(WriteBrowser::kNameId, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_STREQ(w()->GetNameField()->GetText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

// What OK sends: the target by action, the question, the connection, and
// what each failure shows.
TEST_F(WriteBrowserTest, OkWritesOrInitializesAfterTheQuestion) {
    // In picks, control 5 takes the action (1 New, 2 Initialize) and control 6 is the switch for
    // all sounds. In sent, a write is {5, mode, bank, number, 0}, so "10" typed under New for a
    // program gives {5, 2, 4, 10, 0}. Initializing sends 6 for programs and 23 for combinations,
    // followed by 1 for all or 0 for the current sound.
    struct Case {
        const char* name;
        int mode;
        SoundRef current;
        std::vector<std::pair<int, int>> picks; // control, value (-2: press)
        const char* typed;                      // number text, or null
        bool connected;
        int answer;
        bool commandOk;
        std::vector<Command> sent;
        std::vector<std::string> texts;
    } cases[] = {
        {"new into U010", 2, {0, 2}, {{5, 1}, {0, 3}}, "10", true, IDOK, true, {{5, 2, 4, 10, 0}},
         {"Are you sure?"}},
        {"new past the bank", 2, {0, 2}, {{5, 1}}, "200", true, IDOK, true, {},
         {"Are you sure?", "Write Error!"}},
        {"write past the list", 2, {0, 2}, {}, "999", true, IDOK, true, {},
         {"Are you sure?", "Write Error!"}},
        {"initialize the current", 2, {4, 1}, {{5, 2}}, nullptr, true, IDOK, true,
         {{6, 0, 0, 0, 0}}, {"Are you sure?"}},
        {"initialize all", 2, {4, 1}, {{5, 2}, {6, -2}}, nullptr, true, IDOK, true,
         {{6, 1, 0, 0, 0}}, {"Are you sure?"}},
        {"initialize combinations", 0, {2, 1}, {{5, 2}, {6, -2}}, nullptr, true, IDOK, true,
         {{23, 1, 0, 0, 0}}, {"Are you sure?"}},
        {"initialize refused", 0, {2, 1}, {{5, 2}}, nullptr, true, IDOK, false,
         {{23, 0, 0, 0, 0}}, {"Are you sure?", "Initialize Error!"}},
        {"declined", 2, {0, 2}, {{5, 1}}, "3", true, IDCANCEL, true, {}, {"Are you sure?"}},
        {"not connected", 2, {0, 2}, {}, nullptr, false, IDOK, true, {},
         {"Write Error! (no connect)"}},
    };
    // The cases share one synthesizer, so its answers and both logs are set anew each round. The
    // logs are emptied after MakeCurrent, so nothing sent while the sound is selected is counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCurrent(c.mode, c.current);
        synth->commands.clear();
        boxes.clear();
        boxAnswer = c.answer;
        synth->answer = c.commandOk;
        synth->connectedAnswer = c.connected;
        ASSERT_NE(Open(c.mode == 2 ? WriteBrowser::kProgram : WriteBrowser::kCombination), nullptr);
        // The picks come before the typed number because the action decides how that number is
        // read.
        for (auto [id, value] : c.picks) {
            if (value == -2)
                Press(id);
            else
                Pick(id, value);
        }
        if (c.typed)
            Commit(WriteBrowser::kNumberId, c.typed);
        ClickOk();
        // An empty list here shows that a bad number, a declined question or a missing connection
        // stops the write before any command is sent.
        EXPECT_EQ(synth->commands, c.sent);
        // Must hold before the loop, which indexes both lists with the same i. The case without a
        // connection has a single text: the connection is checked before the question, the target
        // after it.
        ASSERT_EQ(boxes.size(), c.texts.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].text, c.texts[i]);
        // The dialog closes after OK in all cases, including errors and a declined question.
        EXPECT_FALSE(dialog->IsModal());
    }
}

TEST_F(WriteBrowserTest, WriteOverAPresetStoresNameAndCategoryFirst) {
    MakeCurrent(2, {0, 2});
    ASSERT_NE(Open(), nullptr);
    Commit(WriteBrowser::kNameId, "My Piano");
    // The category controls are enabled under New, so the category is set there before the action
    // goes back to Write.
    Pick(WriteBrowser::kActionId, WriteBrowser::kNew);
    Pick(WriteBrowser::kCategoryId, 5);
    Pick(WriteBrowser::kSubCategoryId, 3);
    Pick(WriteBrowser::kActionId, WriteBrowser::kWrite);
    // Under Write this is position 4 in category 5, not program number 4. The lookup below turns
    // it into the bank and number that the command must carry.
    Commit(WriteBrowser::kNumberId, "4");
    SoundRef target = kNoSoundRef;
    GetSoundRefInCategory(&target, synth.get(), 2, 5, 4);
    // The command fails: what was stored before it stays.
    synth->answer = false;
    // The result code that FailureText turns into "Write Protected."
    synth->answerResult = 0xC0000002u;
    ClickOk();
    ASSERT_EQ(synth->commands.size(), 1u);
    EXPECT_EQ(synth->commands[0], (Command{5, 2, target.bank, target.number, 0}));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Write Error!\nWrite Protected.");
    // Compares just the 8 characters of "My Piano", so whatever follows them in the stored name
    // does not matter.
    EXPECT_EQ(SoundName(2).substr(0, 8), "My Piano");
    EXPECT_EQ(GetCurrentSoundCategory(synth.get(), 2), 5);
    EXPECT_EQ(GetCurrentSoundSubCategory(synth.get(), 2), 3);
}

// The instrument changes mode, reported as it reports it (its mode-change
// message reaching the synthesizer's link callback), while the dialog is
// open or while "Are you sure?" is: the destination the dialog showed
// belongs to the mode that was left, so nothing is stored or written.
TEST_F(WriteBrowserTest, ModeChangedOnTheInstrumentRefusesTheWrite) {
    // mode is the one the dialog is opened in and otherMode the one the instrument reports later,
    // either before OK or while the question is open.
    struct Case {
        const char* name;
        int mode, otherMode;
        SoundRef current;
        bool duringQuestion;
    } cases[] = {
        {"program, combination during the question", 2, 0, {0, 2}, true},
        {"combination, program during the question", 0, 2, {1, 5}, true},
        {"program, combination before OK", 2, 0, {0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lifts the fixed modes that MakeCurrent would set, so that the reported ones take effect.
        synth->forcedMode = synth->forcedSynthMode = -1;
        auto reportMode = [&](int mode) {
            CHfcUiLock ui;
            synth->OnModeChange(synth->link, mode);
        };
        reportMode(c.mode);
        {
            CHfcUiLock ui;
            SoundRef out{}, sound = c.current;
            synth->SelectSound(&out, &sound);
        }
        host.Pump();
        // Proves that a reported mode really reaches the synthesizer; without that the later
        // change would test nothing.
        ASSERT_EQ(synth->GetMode(), c.mode);
        ASSERT_NE(Open(c.mode == 2 ? WriteBrowser::kProgram : WriteBrowser::kCombination), nullptr);
        // Taken before a new name is typed, to show at the end that the typed name never reached
        // the sound.
        const std::string nameBefore = SoundName(c.mode);
        Commit(WriteBrowser::kNameId, "Changed Name");
        Pick(WriteBrowser::kActionId, WriteBrowser::kNew);
        Commit(WriteBrowser::kNumberId, "10");
        // The destination is valid at this point, so the later refusal can come only from the
        // change of mode.
        ASSERT_EQ(NumberText().substr(0, 5), "U010 ");
        synth->commands.clear();
        boxes.clear();
        if (!c.duringQuestion)
            reportMode(c.otherMode);
        // This hook keeps its own record of the boxes, so the checks below still work. It refers
        // to locals of this round, which is why each round installs a new one before OK. It
        // answers every box with IDOK, so the user's answer is not what stops the write.
        Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string& caption,
                                         unsigned style) {
            boxes.push_back({text, caption, style});
            if (text == "Are you sure?" && c.duringQuestion)
                reportMode(c.otherMode);
            return IDOK;
        });
        ClickOk();
        EXPECT_TRUE(synth->commands.empty());
        ASSERT_EQ(boxes.size(), 2u);
        // The question appears even when the mode changed before OK, so the mode is compared after
        // the answer.
        EXPECT_EQ(boxes[0].text, "Are you sure?");
        EXPECT_EQ(boxes[1].text, "Write Error!\nThe instrument changed its mode.");
        EXPECT_EQ(SoundName(c.mode), nameBefore);
        EXPECT_FALSE(dialog->IsModal());
        Close();
    }
}

TEST_F(WriteBrowserTest, MultiWritesTheSongToItsOwnNumber) {
    synth->forcedMode = 4;
    synth->forcedSynthMode = 4;
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    ASSERT_NE(Open(WriteBrowser::kMulti), nullptr);
    // A song has no destination to choose, so both fields are off and the command below carries
    // the current song's number with bank 0.
    EXPECT_FALSE(w()->GetNumberField()->IsEnabled());
    EXPECT_FALSE(Control(WriteBrowser::kDestinationId)->IsEnabled());
    ClickOk();
    ASSERT_EQ(synth->commands.size(), 1u);
    EXPECT_EQ(synth->commands[0], (Command{5, 4, 0, current.number, 0}));
}

TEST_F(WriteBrowserTest, OkActsOnlyForAPressInsideTheSwitch) {
    MakeCurrent(2, {0, 2});
    ASSERT_NE(Open(), nullptr);
    {
        CHfcUiLock ui;
        // Both points miss the switch by one pixel: x = -1 lies left of it, and y equal to its
        // height is the first row below it. Not even the question may appear.
        w()->OnControlClicked(w()->GetOkSwitch(), -1, 3, 0);
        w()->OnControlClicked(w()->GetOkSwitch(), 3, w()->GetOkSwitch()->GetRect().Height(), 0);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(w()->IsModal());
    // 7 is not a write mode the dialog knows, so no dialog is opened.
    EXPECT_FALSE(OpenDialog<WriteBrowser>(7, "Write"));
}

// FailureText is static, so this needs neither a dialog nor the fixture. Its first argument
// chooses the Initialize texts. The last two codes have no text of their own and give the bare
// error line.
TEST(WriteBrowserTexts, ResultCodesGiveTheirTexts) {
    struct Case {
        RemoteResult result;
        const char* write;
        const char* init;
    } cases[] = {
        {0x80000004u, "Write Error!\nTimeout.", "Initialize Error!\nTimeout."},
        {0xC0000002u, "Write Error!\nWrite Protected.", "Initialize Error!\nWrite Protected."},
        {0xC0000004u,
         "Write Error!\nProgram bank type is wrong.\nPlease synchronize the program bank before "
         "writing.",
         "Initialize Error!\nProgram bank type is wrong.\nPlease synchronize the program bank "
         "before writing."},
        {0, "Write Error!", "Initialize Error!"},
        {0x80000001u, "Write Error!", "Initialize Error!"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(WriteBrowser::FailureText(false, c.result), c.write);
        EXPECT_STREQ(WriteBrowser::FailureText(true, c.result), c.init);
    }
}

} // namespace
} // namespace druve_test
