// The copy dialogs against the recording synthesizer: one table from
// (dialog, editor mode, inputs) to the command with its packed arguments or
// the message shown, then each dialog's enable rules.
#include "DialogTestHost.h"

#include <functional>

#include "browsers/CopyFromDialogs.h"
#include "browsers/CopyGlobalDialogs.h"
#include "browsers/CopyPartDialogs.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/CStringConverterEnumDKit.h"
#include "model/SoundReferences.h"

namespace druve_test {
namespace {

using Command = RecordingSynth::Command;

// One user action on a control. Only Pick uses value and only Type uses text.
struct Step {
    enum Kind { Pick, Press, Type } kind;
    int id;
    int value;
    const char* text;
};
Step Pick(int id, int value) { return {Step::Pick, id, value, nullptr}; }
Step Press(int id) { return {Step::Press, id, 0, nullptr}; }
Step Type(int id, const char* text) { return {Step::Type, id, 0, text}; }

// Drives the dialogs through their control callbacks instead of mouse input; only OK goes through
// ClickOk. The helpers work on whichever dialog was opened last.
class CopyDialogsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        CHfcUiLock ui;
        // Has to run before a dialog opens, because the cases name their sources by category and
        // position.
        synth->ArrangeCategories();
    }
    // The cast is unchecked. It holds because the tests here open only dialogs derived from
    // ActionDialogBase.
    ActionDialogBase* d() { return static_cast<ActionDialogBase*>(dialog); }
    CHfcControl* Control(int id) { return d()->FindControl(id, 0); }
    // A missing control fails the test but leaves only this function, so the remaining steps still
    // run.
    void Apply(const Step& s) {
        CHfcUiLock ui;
        CHfcControl* c = Control(s.id);
        ASSERT_NE(c, nullptr) << s.id;
        switch (s.kind) {
        case Step::Pick:
            // A dropdown takes the pick itself, then reports it.
            c->SetValue(s.value);
            // The control is set before the report, so a dialog that reads it back finds the new
            // value.
            d()->OnControlValueChanged(c, s.value);
            break;
        case Step::Press:
            // A press is two reports: the value with the top bit set, then the plain value, read
            // again in case the first report changed it. Together they act as one toggle: pressing
            // control 5 twice switches its list on and off again.
            d()->OnControlValueChanged(c, static_cast<int>(0x80000000u) | c->GetValue());
            d()->OnControlValueChanged(c, c->GetValue());
            break;
        case Step::Type:
            // The callback takes a char pointer, so the cast only serves its signature; the text
            // belongs to the step.
            d()->OnControlTextCommitted(c, const_cast<char*>(s.text));
            break;
        }
    }
    // The instrument bank and number of position n of a category list.
    std::pair<int, int> Resolve(int kind, int category, int n) {
        // The lookup gives a bank index while commands carry the instrument's bank number, hence
        // the conversion: index 5 is bank 6. Looking the sound up keeps the table free of fixed
        // banks and numbers.
        SoundRef r = kNoSoundRef;
        GetSoundRefInCategory(&r, synth.get(), kind, category, n);
        return {ProgramBankIndexToNumber(r.bank), r.number};
    }
    // Whether an item of a list is greyed: the flags the dialog hands to it
    // (destination 7, drum track 9 of the copy-from dialog; source 0 of the
    // scale dialog).
    bool Greyed(int id, int item) {
        // A flag of 0 means greyed. For this dialog an id other than 7 reads the drum track's
        // flags; the scale dialog ignores the id, and other dialogs report nothing greyed.
        if (auto* p = dynamic_cast<CopyFromProgramBrowser*>(d()))
            return (id == 7 ? p->DestinationFlags() : p->DrumTrackFlags())[item] == 0;
        if (auto* s = dynamic_cast<CopyScaleBrowser*>(d()))
            return s->SourceFlags()[item] == 0;
        return false;
    }

public:
    using DialogTest::OpenDialog;
};

// One row of the table. A null expect means that no command may be sent, and a null message that
// no box may appear. Both can be set, for a command that is sent and then answered with an error.
// With kind -1, expect is called with bank and number 0.
struct Case {
    const char* name;
    int mode;
    std::function<ActionDialogBase*(CopyDialogsTest&)> open;
    std::vector<Step> steps;
    // The source the command must name: kind, category, position (kind -1: none).
    int kind, category, position;
    // The expected command from the resolved bank and number; or a message.
    std::function<Command(int bank, int number)> expect;
    const char* message;
    // The one global flag set to 1 for this case; 0 leaves them all off.
    std::uint32_t protectFlag = 0;
    // What the synthesizer answers to the command. With 2 the step sequence dialog reports a
    // missing timbre although the command went out.
    RemoteResult result = 0;
};

// Wraps dialogs of different types in one signature so that a table can hold them. It is a free
// function, which is why the fixture makes OpenDialog public. Only the title's pointer is kept, so
// the text must outlive the opener.
template <class D> std::function<ActionDialogBase*(CopyDialogsTest&)> Opener(const char* title) {
    return [title](CopyDialogsTest& t) -> ActionDialogBase* { return t.OpenDialog<D>(title); };
}

TEST_F(CopyDialogsTest, EachDialogSendsItsCommandOrItsText) {
    // Program A (bank 6 on the instrument) number 3, for the copy-from example.
    std::int32_t bank6Category = -1;
    // Returns the position and writes the category through the pointer. The sound is given by bank
    // index 5, which the command later carries as bank 6: 0x603 is bank 6, number 3.
    const int bank6Position = FindSoundInCategory(synth.get(), 2, SoundRef{5, 3}, &bank6Category);
    ASSERT_GE(bank6Position, 0);
    // Kept in a named string because the step stores only its c_str() pointer, which has to stay
    // valid until the loop has run.
    const std::string bank6Text = std::to_string(bank6Position);

    // In the arpeggiator and effect rows the last argument is source * 256 + destination: source 7
    // to 1 gives 0x701. The argument before the bank tells the kind of source: 0 program, 1
    // combination, 2 song. Numbers typed too high are limited, as song 300 becomes 127. Arpeggio
    // patterns are sent 5 higher, so 0 gives 5, and 2000 gives 1032, the value for 1027. In the
    // stretch row, destination 16 makes source 9 selectable; going back to 3 greys it but keeps
    // the choice.
    const Case cases[] = {
        {"oscillator", 2, Opener<CopyOSCBrowser>("Copy Oscillator"),
         {Pick(0, 2), Type(1, "3"), Pick(2, 1), Pick(3, 0)}, 2, 2, 3,
         [](int b, int n) { return Command{7, b, n, 1, 0}; }, nullptr},
        {"envelope", 2, Opener<CopyEGBrowser>("Copy EG"), {Pick(0, 1), Pick(2, 4), Pick(3, 2)}, 2,
         1, 0, [](int b, int n) { return Command{9, b, n, 4, 2}; }, nullptr},
        {"lfo", 3, Opener<CopyLFOBrowser>("Copy LFO"), {Pick(0, 6), Pick(2, 3), Pick(3, 4)}, 2, 6,
         0, [](int b, int n) { return Command{10, b, n, 3, 4}; }, nullptr},
        {"lfo outside program modes", 0, Opener<CopyLFOBrowser>("Copy LFO"), {}, -1, 0, 0,
         nullptr, "Copy LFO Error!"},
        {"arp A and B", 0, Opener<CopyARPBrowserLayer>("Copy Arpreggiator"),
         {Pick(1013, 3), Pick(1015, 2)}, 0, 3, 0,
         [](int b, int n) { return Command{13, 1, b, n, 0x200}; }, nullptr},
        {"arp kept while disabled", 4, Opener<CopyARPBrowserLayer>("Copy Arpreggiator"),
         {Pick(1015, 2), Pick(1012, 0), Pick(1016, 1)}, 2, 0, 0,
         [](int b, int n) { return Command{13, 0, b, n, 0x201}; }, nullptr},
        {"drum track with program settings", 2, Opener<CopyDrumTrkBrowserLayer>("Copy Drum Track"),
         {Pick(1013, 4), Press(1015)}, 2, 4, 0,
         [](int b, int n) { return Command{14, 0, b, n, 1}; }, nullptr},
        {"ifx3 to ifx1", 0, Opener<CopyIFXBrowserLayer>("Copy Insert Effect"),
         {Pick(1013, 0), Pick(1015, 3), Pick(1016, 0)}, 0, 0, 0,
         [](int b, int n) { return Command{16, 1, b, n, 0x300}; }, nullptr},
        {"ifx2 to mfx1", 0, Opener<CopyMFXBrowserLayer>("Copy Master Effect"),
         {Pick(1013, 0), Pick(1015, 2), Pick(1016, 0)}, 0, 0, 0,
         [](int b, int n) { return Command{18, 1, b, n, 0x200}; }, nullptr},
        {"mfx from a song", 4, Opener<CopyMFXBrowserLayer>("Copy Master Effect"),
         {Type(1014, "9"), Pick(1015, 7), Pick(1016, 1)}, -1, 0, 0,
         [](int, int) { return Command{18, 2, 0, 9, 0x701}; }, nullptr},
        {"step seq in combination mode", 0, Opener<CopyStepSeqBrowser>("Copy Step Seq"),
         {Pick(1, 2)}, 0, 2, 0, [](int b, int n) { return Command{22, 1, b, n, 0}; }, nullptr},
        {"step seq with program settings", 2, Opener<CopyStepSeqBrowser>("Copy Step Seq"),
         {Pick(1, 5), Press(3)}, 2, 5, 0, [](int b, int n) { return Command{22, 0, b, n, 1}; },
         nullptr},
        {"step seq from a song", 2, Opener<CopyStepSeqBrowser>("Copy Step Seq"),
         {Press(3), Pick(0, 2), Type(2, "4")}, -1, 0, 0,
         [](int, int) { return Command{22, 2, 0, 4, 0}; }, nullptr},
        {"step seq in favorite mode", 8, Opener<CopyStepSeqBrowser>("Copy Step Seq"), {}, -1, 0, 0,
         nullptr, "Copy Step Seq Error!\nWrite Protected."},
        {"step seq without the timbre", 0, Opener<CopyStepSeqBrowser>("Copy Step Seq"),
         {Pick(1, 2)}, 0, 2, 0, [](int b, int n) { return Command{22, 1, b, n, 0}; },
         "Source timbre is not available.", 0, 2},
        {"copy from program", 0, Opener<CopyFromProgramBrowser>("Copy From Program"),
         {Pick(0, bank6Category), Type(1, bank6Text.c_str()), Press(2), Press(6), Pick(7, 2),
          Press(4), Pick(8, 1)},
         -1, 0, 0, [](int, int) { return Command{24, 0x603, 9, 0x902, 0x101}; }, nullptr},
        {"copy from program protected", 0, Opener<CopyFromProgramBrowser>("Copy From Program"), {},
         -1, 0, 0, nullptr, "Copy From Program Error!\nWrite Protected.", 0x80000206u},
        {"copy from combination", 4, Opener<CopyFromCombiBrowser>("Copy From Combination"),
         {Pick(1, 11), Type(2, "5"), Press(3), Press(4)}, 0, 11, 5,
         [](int b, int n) { return Command{20, b, n, 3, 0}; }, nullptr},
        {"copy from song", 4, Opener<CopyFromSongBrowser>("Copy From Song"), {Type(0, "300")}, -1,
         0, 0, [](int, int) { return Command{28, 127, 0, 0, 0}; }, nullptr},
        {"copy from song protected", 4, Opener<CopyFromSongBrowser>("Copy From Song"), {}, -1, 0,
         0, nullptr, "Copy From Song Error!\nWrite Protected.", 0x80000209u},
        {"arpeggio pattern 2000", 2, Opener<CopyArpPatternBrowserLayer>("Copy Arpeggio Pattern"),
         {Type(1012, "2000")}, -1, 0, 0, [](int, int) { return Command{43, 1032, 0, 0, 0}; },
         nullptr},
        {"arpeggio pattern 0", 2, Opener<CopyArpPatternBrowserLayer>("Copy Arpeggio Pattern"),
         {Type(1012, "0")}, -1, 0, 0, [](int, int) { return Command{43, 5, 0, 0, 0}; }, nullptr},
        {"arpeggio pattern protected", 2,
         Opener<CopyArpPatternBrowserLayer>("Copy Arpeggio Pattern"), {}, -1, 0, 0, nullptr,
         "Copy Arpeggio Pattern Error!\nWrite Protected.", 0x80000208u},
        {"drum kit", 2, Opener<CopyDKITBrowserLayer>("Copy Drum Kit"), {Type(1012, "35")}, -1, 0,
         0, [](int, int) { return Command{37, 35, 0, 0, 0}; }, nullptr},
        {"drum kit protected", 2, Opener<CopyDKITBrowserLayer>("Copy Drum Kit"), {}, -1, 0, 0,
         nullptr, "Copy DrumKit Error!\nWrite Protected.", 0x80000207u},
        {"stretch greyed but chosen", 2, Opener<CopyScaleBrowser>("Copy Scale"),
         {Pick(2, 16), Pick(0, 9), Pick(2, 3)}, -1, 0, 0,
         [](int, int) { return Command{32, 9, 0, 3, 0}; }, nullptr},
        {"pure minor in a key", 2, Opener<CopyScaleBrowser>("Copy Scale"),
         {Pick(0, 2), Pick(1, 7), Pick(2, 16)}, -1, 0, 0,
         [](int, int) { return Command{32, 2, 7, 16, 0}; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Commands and boxes pile up across cases, and the checks below expect exactly one of
        // each.
        synth->commands.clear();
        boxes.clear();
        // Set before opening, because a dialog decides by the mode which controls it has and what
        // its source starts as.
        synth->forcedMode = c.mode;
        synth->answerResult = c.result;
        {
            CHfcUiLock ui;
            // Writes all five flags each time, so the protection set by one case is lifted for the
            // next.
            for (std::uint32_t flag : {0x80000205u, 0x80000206u, 0x80000207u, 0x80000208u,
                                       0x80000209u})
                synth->SetGlobal(flag, flag == c.protectFlag ? 1 : 0);
        }
        ASSERT_NE(c.open(*this), nullptr);
        for (const Step& s : c.steps)
            Apply(s);
        // OK is clicked with the dialog's defaults wherever the steps leave a control alone; a row
        // without steps tests just those.
        ClickOk();
        // The dialog closes whether the command was sent, refused or answered with an error.
        EXPECT_FALSE(dialog->IsModal());
        if (c.expect) {
            // Turns the category and position that the steps picked into the bank and number
            // expected in the command.
            const auto [bank, number] = c.kind >= 0 ? Resolve(c.kind, c.category, c.position)
                                                    : std::pair<int, int>{0, 0};
            // Stops the test here if nothing was sent, since the next check reads the first
            // element.
            ASSERT_EQ(synth->commands.size(), 1u);
            EXPECT_EQ(synth->commands[0], c.expect(bank, number));
        } else {
            EXPECT_TRUE(synth->commands.empty());
        }
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.message);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(CopyDialogsTest, FailedCommandsShowTheirTexts) {
    // Makes every command fail. The setting lasts for the whole test, and the next test starts
    // with a fixture of its own.
    synth->answer = false;
    // Hides the larger Case above; these rows need no steps because the defaults are enough to
    // send a command.
    struct Case {
        int mode;
        std::function<ActionDialogBase*(CopyDialogsTest&)> open;
        const char* text;
    } cases[] = {
        {2, Opener<CopyOSCBrowser>(""), "Copy OSC Error!"},
        {2, Opener<CopyEGBrowser>(""), "Copy EG Error!"},
        {2, Opener<CopyLFOBrowser>(""), "Copy LFO Error!"},
        {0, Opener<CopyARPBrowserLayer>(""), "Copy ARP Error!"},
        {0, Opener<CopyDrumTrkBrowserLayer>(""), "Copy Drum Track Error!"},
        {0, Opener<CopyIFXBrowserLayer>(""), "Copy IFX Error!"},
        {0, Opener<CopyMFXBrowserLayer>(""), "Copy MFX Error!"},
        {0, Opener<CopyStepSeqBrowser>(""), "Copy Step Seq Error!"},
        {0, Opener<CopyFromProgramBrowser>(""), "Copy From Program Error!"},
        {4, Opener<CopyFromCombiBrowser>(""), "Copy From Combi Error!"},
        {4, Opener<CopyFromSongBrowser>(""), "Copy From Song Error!"},
        {2, Opener<CopyArpPatternBrowserLayer>(""), "Copy Arpeggio Pattern Error!"},
        {2, Opener<CopyDKITBrowserLayer>(""), "Copy DrumKit Error!"},
        {2, Opener<CopyScaleBrowser>(""), "Copy Scale Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        synth->commands.clear();
        synth->forcedMode = c.mode;
        ASSERT_NE(c.open(*this), nullptr);
        // Programs and combinations in category 0 exist in every mode used here.
        ClickOk();
        // The command does go out, once, and the failure is reported afterwards without a second
        // attempt.
        EXPECT_EQ(synth->commands.size(), 1u);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
    }
}

TEST_F(CopyDialogsTest, ArpeggiatorListsFollowModeAndSource) {
    synth->forcedMode = 2;
    ASSERT_NE(OpenDialog<CopyARPBrowserLayer>("Copy Arpreggiator"), nullptr);
    auto* from = dynamic_cast<QJDropdownList*>(Control(1015));
    ASSERT_NE(from, nullptr);
    // In program mode the source list has two items and cannot be changed; in combination mode it
    // has a third, item 2, which stands for A and B together.
    EXPECT_EQ(from->GetItemCount(), 2);
    EXPECT_FALSE(from->IsEnabled());
    EXPECT_FALSE(Control(1016)->IsEnabled());

    synth->forcedMode = 0;
    ASSERT_NE(OpenDialog<CopyARPBrowserLayer>("Copy Arpreggiator"), nullptr);
    // Looked up again because the earlier pointer belongs to the dialog opened before.
    from = dynamic_cast<QJDropdownList*>(Control(1015));
    EXPECT_EQ(from->GetItemCount(), 3);
    EXPECT_TRUE(from->IsEnabled());
    EXPECT_TRUE(Control(1016)->IsEnabled());
    // Copying A and B together leaves no destination to choose, so that list is disabled until a
    // single source is picked again.
    Apply(Pick(1015, 2));
    EXPECT_FALSE(Control(1016)->IsEnabled());
    Apply(Pick(1015, 1));
    EXPECT_TRUE(Control(1016)->IsEnabled());
    // A program source disables the source list and leaves the destination.
    Apply(Pick(1012, 0));
    // Disabled does not mean cleared: the table's "arp kept while disabled" row still sends the
    // source picked earlier.
    EXPECT_FALSE(Control(1015)->IsEnabled());
    EXPECT_TRUE(Control(1016)->IsEnabled());
}

TEST_F(CopyDialogsTest, EffectAndBoxEnableRules) {
    synth->forcedMode = 0;
    ASSERT_NE(OpenDialog<CopyIFXBrowserLayer>("Copy Insert Effect"), nullptr);
    EXPECT_EQ(Control(1015)->GetValue(), 0);
    // With item 0 as the source there is no destination to choose; a single effect such as item 3
    // needs one.
    EXPECT_FALSE(Control(1016)->IsEnabled());
    Apply(Pick(1015, 3));
    EXPECT_TRUE(Control(1016)->IsEnabled());

    // The drum-track box: only for a program source in program mode.
    struct Case {
        // Both conditions count: mode 2 with another source fails the rule, and so does source 0
        // in modes 0 and 4.
        int mode, source;
        bool enabled;
    } cases[] = {{2, 0, true}, {2, 1, false}, {2, 2, false}, {0, 0, false}, {4, 0, false}};
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure text: 21 is mode 2 with source 1.
        SCOPED_TRACE(c.mode * 10 + c.source);
        synth->forcedMode = c.mode;
        ASSERT_NE(OpenDialog<CopyDrumTrkBrowserLayer>("Copy Drum Track"), nullptr);
        Apply(Pick(1012, c.source));
        EXPECT_EQ(Control(1015)->IsEnabled(), c.enabled);
    }
    // The step sequence box exists only when opened in program mode.
    synth->forcedMode = 0;
    // Kept with its own type, since GetBox is called on it. In this mode the box is missing
    // altogether and not merely disabled, so GetBox gives null.
    auto* seq = OpenDialog<CopyStepSeqBrowser>("Copy Step Seq");
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->GetBox(), nullptr);
    synth->forcedMode = 2;
    seq = OpenDialog<CopyStepSeqBrowser>("Copy Step Seq");
    ASSERT_NE(seq->GetBox(), nullptr);
    EXPECT_TRUE(seq->GetBox()->IsEnabled());
    // Another source only disables the box; it is not removed as it is in other modes.
    Apply(Pick(0, 1));
    EXPECT_FALSE(seq->GetBox()->IsEnabled());
}

TEST_F(CopyDialogsTest, CopyFromProgramDestinations) {
    synth->forcedMode = 0;
    {
        // The combination's step sequencer is on: the sixteenth timbre counts.
        CHfcUiLock ui;
        W35807::ISection* section = nullptr;
        // Section kind 0 is the combination. The parameter is set before opening so that the
        // dialog sees the sequencer as on.
        synth->GetSoundSection(0)->FindSubSection(270, &section);
        ASSERT_NE(section, nullptr);
        section->SetValue(270, 1);
    }
    auto* dlg = OpenDialog<CopyFromProgramBrowser>("Copy From Program");
    ASSERT_NE(dlg, nullptr);
    for (int id : {2, 3, 4, 5, 6})
        EXPECT_EQ(Control(id)->GetValue(), 0) << id;
    EXPECT_EQ(Control(7)->GetValue(), 0);
    EXPECT_EQ(Control(9)->GetValue(), 9);
    // Lists 8 and 9 each depend on a box, 4 and 5, and both boxes start off.
    EXPECT_FALSE(Control(8)->IsEnabled());
    EXPECT_FALSE(Control(9)->IsEnabled());
    // The drum track list greys the main destination, 0 by default. The reverse does not hold yet,
    // because the drum track box is off and its 9 takes up nothing.
    EXPECT_TRUE(Greyed(9, 0));
    EXPECT_FALSE(Greyed(7, 9));
    std::string item;
    // Items count from 0 and the names from 1, so item 15 is "Timbre 16".
    dynamic_cast<QJDropdownList*>(Control(7))->GetItemText(item, 15);
    EXPECT_EQ(item, "Timbre 16");

    Apply(Press(4));
    EXPECT_TRUE(Control(8)->IsEnabled());
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_copy_from_program").empty());
    // The drum track onto the destination moves it one on, wrapping.
    Apply(Pick(7, 15));
    // Both destinations may be 15 while box 5 is off; the clash is settled only when the box is
    // switched on, where 15 + 1 wraps to 0.
    Apply(Pick(9, 15));
    Apply(Press(5));
    EXPECT_TRUE(Control(9)->IsEnabled());
    EXPECT_EQ(dlg->GetDrumTrackDestination(), 0);
    EXPECT_EQ(Control(9)->GetValue(), 0);
    // Now that the drum track is copied too, its destination is taken and is greyed in the main
    // list.
    EXPECT_TRUE(Greyed(7, 0));
    Apply(Press(5));
    EXPECT_FALSE(Control(9)->IsEnabled());
    // With the box off again the drum track gives its place back, so all sixteen are free.
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(Greyed(7, i)) << i;
}

TEST_F(CopyDialogsTest, SixteenthTimbreGreyedWithoutTheStepSequencer) {
    synth->forcedMode = 4;
    {
        CHfcUiLock ui;
        W35807::ISection* section = nullptr;
        // The same preparation for a song: section kind 4, parameter 11, with the sequencer off.
        synth->GetSoundSection(4)->FindSubSection(11, &section);
        ASSERT_NE(section, nullptr);
        section->SetValue(11, 0);
    }
    auto* dlg = OpenDialog<CopyFromProgramBrowser>("Copy From Program");
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->IsSixteenthSelectable());
    // Item 15 is greyed in both lists, whatever the other list has chosen.
    EXPECT_TRUE(Greyed(7, 15));
    EXPECT_TRUE(Greyed(9, 15));
    std::string item;
    dynamic_cast<QJDropdownList*>(Control(7))->GetItemText(item, 0);
    // In this mode the destinations are called tracks instead of timbres.
    EXPECT_EQ(item, "Track 1");
    // The drum track moving off the destination skips the greyed sixteenth.
    Apply(Pick(7, 14));
    Apply(Pick(9, 14));
    Apply(Press(5));
    // One on from 14 would be 15, which is greyed, so the search goes on and wraps to 0.
    EXPECT_EQ(dlg->GetDrumTrackDestination(), 0);
}

TEST_F(CopyDialogsTest, GlobalDialogTexts) {
    synth->forcedMode = 2;
    auto* kit = OpenDialog<CopyDKITBrowserLayer>("Copy Drum Kit");
    ASSERT_NE(kit, nullptr);
    Apply(Type(1012, "35"));
    const auto* names =
        dynamic_cast<const CStringConverterEnumDKit*>(synth->GetDrumKitNameConverter());
    ASSERT_NE(names, nullptr);
    // The first ten characters are the number padded to three digits and the bank; the name after
    // them is compared in full below.
    EXPECT_EQ(std::string(kit->GetField()->GetText()).substr(0, 10), "035:(USER)");
    // The field shows the list text up to its end (the converter's long form).
    EXPECT_EQ(kit->GetField()->GetText(), std::string(names->ItemText(35).c_str()));

    auto* pattern = OpenDialog<CopyArpPatternBrowserLayer>("Copy Arpeggio Pattern");
    ASSERT_NE(pattern, nullptr);
    // The field shows the typed number padded to four digits, but the name is looked up 5 higher,
    // at 12, the same shift as in the command.
    Apply(Type(1012, "7"));
    EXPECT_EQ(std::string(pattern->GetField()->GetText()),
              "0007 " + GetArpPatternName(synth.get(), 12));

    auto* scale = OpenDialog<CopyScaleBrowser>("Copy Scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_FALSE(Control(1)->IsEnabled());
    // Source 9 can be chosen only for some destinations: it is greyed at first and becomes free
    // once destination 16 is picked.
    EXPECT_TRUE(Greyed(0, 9));
    Apply(Pick(2, 16));
    EXPECT_FALSE(Greyed(0, 9));
    // The key list depends on the source scale: it is disabled for the one chosen at opening and
    // enabled for source 2.
    Apply(Pick(0, 2));
    EXPECT_TRUE(Control(1)->IsEnabled());
}

} // namespace
} // namespace druve_test
