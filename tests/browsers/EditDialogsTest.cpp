// The rename, reset, swap, arpeggio step and key setup dialogs against the
// recording synthesizer: the command each sends (or the text it shows), the
// ordering and parsing rules of their fields, and one screenshot each.
#include "DialogTestHost.h"

#include <functional>
#include <string>

#include "browsers/ArpStepDialogs.h"
#include "browsers/KeySetupDialogs.h"
#include "browsers/RenameResetSwapDialogs.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/IBank.h"
#include "model/ISection.h"
#include "model/ISound.h"

namespace druve_test {
namespace {

using Command = RecordingSynth::Command;

// Drives the dialogs through their handlers by control id; only OK is pressed with the mouse. The
// helpers are public, and OpenDialog is made public below, because the openers and the step
// lambdas call them from outside the class.
class EditDialogsTest : public DialogTest {
public:
    ActionDialogBase* d() { return static_cast<ActionDialogBase*>(dialog); }
    CHfcControl* Control(int id) { return d()->FindControl(id, 0); }
    // Sets the control first and then reports the change, as for a choice already made in a list.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Pick(int id, int value) {
        CHfcUiLock ui;
        CHfcControl* c = Control(id);
        ASSERT_NE(c, nullptr) << id;
        c->SetValue(value);
        d()->OnControlValueChanged(c, value);
    }
    // Reports a value without storing it in the control, unlike Pick. The handler has to limit the
    // value and put it into the field, so a check of Value() afterwards sees the dialog's own
    // result.
    void Drag(int id, int value) {
        CHfcUiLock ui;
        CHfcControl* c = Control(id);
        ASSERT_NE(c, nullptr) << id;
        d()->OnControlValueChanged(c, value);
    }
    void Type(int id, const char* text) {
        CHfcUiLock ui;
        CHfcControl* c = Control(id);
        ASSERT_NE(c, nullptr) << id;
        d()->OnControlTextCommitted(c, const_cast<char*>(text));
    }
    // A missing control, a control of another type and a null text all come back as an empty
    // string.
    std::string Text(int id) {
        auto* f = dynamic_cast<CHfcCtrlCharEditText*>(Control(id));
        return f && f->GetText() ? f->GetText() : "";
    }
    // Gives -1 for a missing control, a value that no check here expects.
    int Value(int id) { return Control(id) ? Control(id)->GetValue() : -1; }
    // Writes both flags on each call, so at most one is set afterwards. Passing 0 matches neither
    // and clears both.
    void SetProtect(std::uint32_t onFlag) {
        CHfcUiLock ui;
        for (std::uint32_t flag : {0x80000207u, 0x80000208u})
            synth->SetGlobal(flag, flag == onFlag ? 1 : 0);
    }
    // Reads the name from the model through the section's current selection, so the result follows
    // when the selection moves.
    std::string EntryName(W35807::IGlobalArraySection* s) {
        CHfcUiLock ui;
        W35807::IBank* bank = s->GetBank();
        W35807::ISound* sound = bank ? bank->GetSound(s->GetSelection().index) : nullptr;
        return sound ? sound->GetName() : "<none>";
    }

    using DialogTest::OpenDialog;
};

using Opener = std::function<ActionDialogBase*(EditDialogsTest&)>;
// Returns a function instead of a dialog because OpenDialog closes the dialog before it: the
// tables can list many dialogs, and each is built only when its case runs. It suits classes whose
// only argument after the synthesizer is the title.
template <class D> Opener Open(const char* title) {
    return [title](EditDialogsTest& t) -> ActionDialogBase* { return t.OpenDialog<D>(title); };
}

TEST_F(EditDialogsTest, EachDialogSendsItsCommand) {
    struct Case {
        const char* name;
        Opener open;
        std::function<void(EditDialogsTest&)> steps;
        Command expect;
    } cases[] = {
        {"reset to default",
         Open<ResetCCAsgnBrowser>("Reset Controller MIDI Assign"),
         [](EditDialogsTest& t) { t.Pick(0, 1); },
         {33, 1, 0, 0, 0}},
        {"reset all off",
         Open<ResetCCAsgnBrowser>("Reset Controller MIDI Assign"),
         {},
         {33, 0, 0, 0, 0}},
        {"swap ifx2 ifx5",
         Open<SwapIFXBrowserLayer>("Swap Insert Effect"),
         [](EditDialogsTest& t) {
             // The values are list positions counted from 0 and are sent unchanged: 1 and 4 stand
             // for the second and fifth effect.
             t.Pick(1012, 1);
             t.Pick(1013, 4);
         },
         {17, 1, 4, 0, 0}},
        {"copy steps 1 4 9",
         Open<ARPCopyStepsBrowser>("Copy Step"),
         [](EditDialogsTest& t) {
             // The fields count steps from 1 and the command counts from 0, so 4, 1 and 9 are sent
             // as first 0, last 3 and destination 8.
             t.Type(1, "4");
             t.Type(0, "1");
             t.Type(2, "9");
         },
         {45, 0, 3, 8, 0}},
        {"copy steps dragged",
         Open<ARPCopyStepsBrowser>("Copy Step"),
         [](EditDialogsTest& t) {
             // The last step goes to 12, and the first, dragged to 20, is held at 12. With 33 as
             // destination the command carries 11, 11 and 32.
             t.Drag(1, 12);
             t.Drag(0, 20);
             t.Drag(2, 33);
         },
         {45, 11, 11, 32, 0}},
        {"initialize full",
         Open<InitializeStepsBrowser>("Initialize Steps"),
         [](EditDialogsTest& t) { t.Pick(0, 1); },
         {44, 1, 0, 0, 0}},
        {"rotate backward",
         Open<ARPRotateStepsBrowser>("Rotate Steps"),
         [](EditDialogsTest& t) { t.Pick(0, 1); },
         {48, 1, 0, 0, 0}},
        {"copy keys",
         Open<CopyKeySetupBrowser>("Copy Key Setup"),
         [](EditDialogsTest& t) {
             // The last key is typed before the first, because the first cannot rise above it.
             // Names and numbers mix freely: D3 is key 50, "36" is taken as a number and G9 is key
             // 127.
             t.Type(1, "D3");
             t.Type(0, "36");
             t.Type(2, "G9");
         },
         {38, 36, 50, 127, 0}},
        {"swap C2 D2",
         Open<SwapKeySetupBrowser>("Swap Key Setup"),
         [](EditDialogsTest& t) {
             // Octaves are 12 keys apart with C4 at 60, so C2 is 36 and D2 is 38.
             t.Type(0, "C2");
             t.Type(1, "D2");
         },
         {39, 36, 38, 0, 0}},
    };
    // With a protect flag set, some of these dialogs would show a text instead of sending their
    // command.
    SetProtect(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        synth->commands.clear();
        boxes.clear();
        ASSERT_NE(c.open(*this), nullptr);
        // A case without steps has an empty function, which must not be called. It checks what the
        // dialog sends as it opens.
        if (c.steps)
            c.steps(*this);
        ClickOk();
        // OK ends the modal state but does not delete the dialog, so the pointer can still be
        // asked here. The next opener, or TearDown, deletes it.
        EXPECT_FALSE(dialog->IsModal());
        ASSERT_EQ(synth->commands.size(), 1u);
        EXPECT_EQ(synth->commands[0], c.expect);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(EditDialogsTest, RefusedCommandsAndProtectFlagsShowTheirTexts) {
    // A protect value of 0 marks a dialog for which no protect flag is tested. Both texts are
    // listed in full because one cannot be derived from the other: the rotate dialog's protect
    // text lacks the word "Step" that its failure text has.
    struct Case {
        Opener open;
        std::uint32_t protect;
        const char* protectText;
        const char* failureText;
    } cases[] = {
        {Open<ResetCCAsgnBrowser>(""), 0, nullptr, "Reset CC Assign Error!"},
        {Open<SwapIFXBrowserLayer>(""), 0, nullptr, "Swap IFX Error!"},
        {Open<ARPCopyStepsBrowser>(""), 0x80000208u, "Copy Arpeggio Step Error!\nWrite Protected.",
         "Copy Arpeggio Step Error!"},
        {Open<InitializeStepsBrowser>(""), 0x80000208u, "Initialize Steps Error!\nWrite Protected.",
         "Initialize Steps Error!"},
        {Open<ARPRotateStepsBrowser>(""), 0x80000208u, "Rotate Arpeggio Error!\nWrite Protected.",
         "Rotate Arpeggio Step Error!"},
        {Open<CopyKeySetupBrowser>(""), 0x80000207u, "Copy Key Setup Error!\nWrite Protected.",
         "Copy Key Setup Error!"},
        {Open<SwapKeySetupBrowser>(""), 0x80000207u, "Swap Key Setup Error!\nWrite Protected.",
         "Swap Key Setup Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failureText);
        // Refused by the instrument: sent once, the failure text.
        SetProtect(0);
        // The recorder notes the command before it returns this answer, so a refused command still
        // counts as sent.
        synth->answer = false;
        synth->commands.clear();
        boxes.clear();
        ASSERT_NE(c.open(*this), nullptr);
        ClickOk();
        EXPECT_FALSE(dialog->IsModal());
        EXPECT_EQ(synth->commands.size(), 1u);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.failureText);
        EXPECT_EQ(boxes[0].caption, "Editor Title");
        if (!c.protect)
            continue;
        // Protected (the other flag does not count): nothing sent, the protect text.
        synth->answer = true;
        // Sets the flag that does not belong to this dialog: for a dialog guarded by 0x80000208
        // that is 0x80000207, and the reverse. The command must still go out.
        SetProtect(c.protect == 0x80000207u ? 0x80000208u : 0x80000207u);
        synth->commands.clear();
        boxes.clear();
        ASSERT_NE(c.open(*this), nullptr);
        ClickOk();
        EXPECT_EQ(synth->commands.size(), 1u);
        EXPECT_TRUE(boxes.empty());
        // Now the dialog's own flag is set while the instrument would accept. The empty command
        // list shows that the flag is checked before anything is sent.
        SetProtect(c.protect);
        synth->commands.clear();
        ASSERT_NE(c.open(*this), nullptr);
        ClickOk();
        EXPECT_FALSE(dialog->IsModal());
        EXPECT_TRUE(synth->commands.empty());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.protectText);
    }
}

TEST_F(EditDialogsTest, SwapIfxSendsEqualSlotsAsTheyAre) {
    ASSERT_NE(OpenDialog<SwapIFXBrowserLayer>("Swap Insert Effect"), nullptr);
    auto* from = dynamic_cast<QJDropdownList*>(Control(1012));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->GetItemCount(), 5);
    // The instrument refuses equal slots.
    synth->onCommand = [this](const Command& c) { synth->answer = c.p1 != c.p2; };
    Pick(1012, 2);
    Pick(1013, 2);
    ClickOk();
    // The hook runs inside ExecuteCommand before the answer is returned, so it decides the result
    // of this very command. The dialog does not filter equal slots: 2 and 2 are sent, and the
    // refusal brings up the text.
    ASSERT_EQ(synth->commands.size(), 1u);
    EXPECT_EQ(synth->commands[0], (Command{17, 2, 2, 0, 0}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Swap IFX Error!");
}

TEST_F(EditDialogsTest, RenameStoresTheCutNameAndSelectsTheEntryAgain) {
    // The first name has 26 letters and is cut to the 24 that a stored name holds, A to X. The
    // empty name is also accepted and sent like the others.
    struct Case {
        std::int32_t mode;
        const char* typed;
        bool answer;
        int command;
        std::string stored;
    } cases[] = {
        {RenameBrowser::kDrumKit, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, 35,
         "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {RenameBrowser::kArpPattern, "Short Name", true, 41, "Short Name"},
        {RenameBrowser::kDrumKit, "", true, 35, ""},
        // A refused rename keeps the stored name.
        {RenameBrowser::kArpPattern, "Kept Anyway", false, 41, "Kept Anyway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        W35807::IGlobalArraySection* section = c.mode == RenameBrowser::kDrumKit
                                                   ? synth->GetDrumKitSection()
                                                   : synth->GetArpPatternSection();
        ASSERT_NE(section, nullptr);
        {
            CHfcUiLock ui;
            section->SelectIndex(c.mode == RenameBrowser::kDrumKit ? 3 : 7);
        }
        const int index = section->GetSelection().index;
        // Read before the dialog opens, so it is independent of the dialog. In the third case it
        // is the name that the first case stored in the same drum kit.
        const std::string before = EntryName(section);
        synth->answer = c.answer;
        synth->commands.clear();
        boxes.clear();
        int selectedInCommand = -1;
        // The hook refers to variables of this loop round, so it has to be removed before the
        // round ends. It notes which entry is selected at the moment the command arrives.
        synth->onCommand = [&](const Command&) {
            selectedInCommand = section->GetSelection().index;
        };
        auto* r = OpenDialog<RenameBrowser>(c.mode, "Rename");
        ASSERT_NE(r, nullptr);
        // The field opens with the current name.
        EXPECT_EQ(Text(RenameBrowser::kNameId), before);
        Type(RenameBrowser::kNameId, c.typed);
        // The name is already cut when the text is committed, before OK is pressed.
        EXPECT_EQ(Text(RenameBrowser::kNameId), c.stored);
        ClickOk();
        synth->onCommand = nullptr;
        ASSERT_EQ(synth->commands.size(), 1u);
        EXPECT_EQ(synth->commands[0], (Command{c.command, index, 0, 0, 0}));
        EXPECT_EQ(selectedInCommand, index);
        EXPECT_EQ(section->GetSelection().index, index);
        // Stored names are blank-padded to their full length.
        EXPECT_EQ(EntryName(section), c.stored + std::string(24 - c.stored.size(), ' '));
        // The name check above applies to the refused case too: the typed name is in the model
        // although the instrument said no. A refusal differs only by the error box.
        if (c.answer) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Rename Error!");
        }
    }
    synth->answer = true;
}

// The instrument makes another drum kit or pattern current (an edit made
// there, as its link reports it) while the dialog is open: the entry shown
// is the one renamed, and the other keeps its name.
TEST_F(EditDialogsTest, RenameNamesTheEntryShownWhenAnotherBecameCurrent) {
    struct Case {
        std::int32_t mode;
        int shown, other, command;
    } cases[] = {
        {RenameBrowser::kDrumKit, 3, 5, 35},
        {RenameBrowser::kArpPattern, 7, 9, 41},
    };
    // Reads by index and not through the selection as EntryName does, because the selection moves
    // to another entry during this test.
    auto nameOf = [](W35807::IGlobalArraySection* s, int index) {
        CHfcUiLock ui;
        W35807::ISound* sound = s->GetBank() ? s->GetBank()->GetSound(index) : nullptr;
        return sound ? sound->GetName() : std::string("<none>");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const bool kit = c.mode == RenameBrowser::kDrumKit;
        W35807::IGlobalArraySection* section =
            kit ? synth->GetDrumKitSection() : synth->GetArpPatternSection();
        ASSERT_NE(section, nullptr);
        {
            CHfcUiLock ui;
            section->SelectIndex(c.shown);
        }
        const std::string otherName = nameOf(section, c.other);
        synth->commands.clear();
        ASSERT_NE(OpenDialog<RenameBrowser>(c.mode, "Rename"), nullptr);
        Type(RenameBrowser::kNameId, "Renamed");
        {
            CHfcUiLock ui;
            // The drum kit handler takes the section's index as it is, while the pattern handler
            // takes one that is 5 lower: pattern 9 is passed as 4. The selection check below
            // confirms both.
            if (kit)
                synth->OnDrumKitParameterChange(synth->link, c.other, 0, 0, 1);
            else
                synth->OnArpPatternParameterChange(synth->link, c.other - 5, 0, 0, 1, 0);
        }
        host.Pump();
        // Without this change of selection the rest would prove nothing, since the entry shown
        // would still be the current one.
        ASSERT_EQ(section->GetSelection().index, c.other);
        ClickOk();
        ASSERT_EQ(synth->commands.size(), 1u);
        // The command carries the index the dialog was opened on, and the selection is back on
        // that entry afterwards. The name is padded to 24 places: 7 letters and 17 blanks.
        EXPECT_EQ(synth->commands[0], (Command{c.command, c.shown, 0, 0, 0}));
        EXPECT_EQ(nameOf(section, c.shown), "Renamed" + std::string(17, ' '));
        EXPECT_EQ(nameOf(section, c.other), otherName);
        EXPECT_EQ(section->GetSelection().index, c.shown);
    }
}

TEST_F(EditDialogsTest, StepFieldsKeepTheSourceRangeOrdered) {
    ASSERT_NE(OpenDialog<ARPCopyStepsBrowser>("Copy Step"), nullptr);
    EXPECT_EQ(Text(0), "01");
    EXPECT_EQ(Text(1), "01");
    EXPECT_EQ(Text(2), "01");
    // A typed step uses text, a drag uses value. Then come the expected values of all three fields
    // and the text of the field touched. The steps build on each other, so their order matters:
    // "8" as first step becomes 5 while the last is 5, but stays 8 once the last is 64.
    struct Step {
        bool typed;
        int id;
        const char* text;
        int value;
        int from, to, dest;
        const char* shown;
    } steps[] = {
        {true, 1, "5", 0, 1, 5, 1, "05"},
        {true, 0, "10", 0, 5, 5, 1, "05"}, // above the last step
        {true, 0, "-4", 0, 1, 5, 1, "01"}, // below the lowest step
        {true, 0, "8", 0, 5, 5, 1, "05"},
        {true, 1, "64", 0, 5, 64, 1, "64"},
        {true, 0, "8", 0, 8, 64, 1, "08"},
        {true, 1, "3", 0, 8, 8, 1, "08"}, // below the first step
        {true, 1, "99", 0, 8, 64, 1, "64"},
        {true, 2, "99", 0, 8, 64, 64, "64"},
        {true, 2, "0", 0, 8, 64, 1, "01"},
        {true, 2, "x", 0, 8, 64, 1, "01"},
        {false, 0, nullptr, 70, 64, 64, 1, "64"}, // a drag past the last step
        {false, 1, nullptr, 12, 64, 64, 1, "64"},
        {false, 2, nullptr, 17, 64, 64, 17, "17"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.id << " " << (s.text ? s.text : "") << s.value);
        if (s.typed)
            Type(s.id, s.text);
        else
            Drag(s.id, s.value);
        // All three fields are checked after each step, so a change that wrongly pulled another
        // field along would show. First and last limit each other, while the destination moves
        // freely from 1 to 64.
        EXPECT_EQ(Value(0), s.from);
        EXPECT_EQ(Value(1), s.to);
        EXPECT_EQ(Value(2), s.dest);
        EXPECT_EQ(Text(s.id), s.shown);
    }
}

TEST_F(EditDialogsTest, KeyFieldsTakeNumbersAndExactNoteNames) {
    // C-1 is key 0 and each octave adds 12, so C#2 is 3 * 12 + 1 = 37 and G9 is 10 * 12 + 7 = 127.
    // Numbers are held to 0 to 127. A name must match exactly: "c4" in lower case is no note and
    // gives 0.
    struct Typed {
        const char* text;
        int key;
        const char* shown;
    } keys[] = {
        {"60", 60, "C4"},  {"200", 127, "G9"}, {"-3", 0, "C-1"}, {"C#2", 37, "C#2"},
        {"c4", 0, "C-1"},  {"0", 0, "C-1"},    {"", 0, "C-1"},   {"G9", 127, "G9"},
        {"C-1", 0, "C-1"}, {"zz", 0, "C-1"},
    };
    EXPECT_EQ(KeySetupDialogBase::KeyFromText(nullptr), 0);
    ASSERT_NE(OpenDialog<SwapKeySetupBrowser>("Swap Key Setup"), nullptr);
    EXPECT_EQ(Text(0), "C-1");
    EXPECT_EQ(Text(1), "C-1");
    for (const Typed& k : keys) {
        SCOPED_TRACE(k.text);
        // Field 1 of the swap dialog is not limited by field 0, so each result depends on the text
        // alone. Unreadable text sets key 0 and does not keep the key before it: "c4" follows key
        // 37 and still gives C-1.
        Type(1, k.text);
        EXPECT_EQ(Value(1), k.key);
        EXPECT_EQ(Text(1), k.shown);
    }
    // The swap fields take drags as reported.
    Drag(0, 72);
    EXPECT_EQ(Text(0), "C5");

    ASSERT_NE(OpenDialog<CopyKeySetupBrowser>("Copy Key Setup"), nullptr);
    // Raises the last key to 48 first, so that the first key has room below it and D3, which is
    // 50, meets the limit.
    Type(1, "C3");
    Type(0, "D3"); // above the last key: the last key
    EXPECT_EQ(Value(0), 48);
    EXPECT_EQ(Text(0), "C3");
    Type(0, "36");
    Type(1, "B1"); // below the first key: the first key
    EXPECT_EQ(Value(1), 36);
    EXPECT_EQ(Text(1), "C2");
    // Both ends stand at 36 here, so the range leaves no room: a drag of the first key up to 40
    // and one of the last key down to 30 both end at 36.
    Drag(0, 40);
    EXPECT_EQ(Value(0), 36);
    Drag(1, 30);
    EXPECT_EQ(Value(1), 36);
    // The destination is not tied to the source range. Key 100 is 8 * 12 + 4, which is E in octave
    // 7.
    Drag(2, 100);
    EXPECT_EQ(Text(2), "E7");
}

TEST_F(EditDialogsTest, Screenshots) {
    // The rename dialog needs its own lambda because its constructor takes the mode before the
    // title, which Open does not pass.
    struct Shot {
        Opener open;
        const char* file;
    } shots[] = {
        {[](EditDialogsTest& t) -> ActionDialogBase* {
             return t.OpenDialog<RenameBrowser>(RenameBrowser::kDrumKit, "Rename Drum Kit");
         },
         "druve_rename_browser"},
        {Open<ResetCCAsgnBrowser>("Reset Controller MIDI Assign"), "druve_reset_cc_assign"},
        {Open<SwapIFXBrowserLayer>("Swap Insert Effect"), "druve_swap_ifx"},
        {Open<ARPCopyStepsBrowser>("Copy Step"), "druve_arp_copy_steps"},
        {Open<InitializeStepsBrowser>("Initialize Steps"), "druve_initialize_steps"},
        {Open<ARPRotateStepsBrowser>("Rotate Steps"), "druve_arp_rotate_steps"},
        {Open<CopyKeySetupBrowser>("Copy Key Setup"), "druve_copy_key_setup"},
        {Open<SwapKeySetupBrowser>("Swap Key Setup"), "druve_swap_key_setup"},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        ASSERT_NE(s.open(*this), nullptr);
        host.Tick();
        // Checks only that a screenshot was produced; the picture is not compared with anything.
        EXPECT_FALSE(host.Screenshot(s.file).empty());
    }
}

} // namespace
} // namespace druve_test
