// The source selection of the copy dialogs on a test dialog: source list,
// category list and number field following each other, the field's text,
// and the resolution into bank and number at OK.
#include "DialogTestHost.h"

#include "browsers/CopySourceDialog.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/SoundReferences.h"

namespace druve_test {
namespace {

// Source list 0, category list 1, number field 2; OK sends command 77
// with the resolved bank and number, or shows its failure text.
class SourceDialog : public CopySourceDialog {
public:
    SourceDialog(W35807::IRemoteSynth* synth, Origin origin)
        : CopySourceDialog(synth, "Source", origin) {}

    // Control id 0 exists only for Origin::SourceList. With the other origins the dialog holds
    // just the category list and the number field, which keep their ids 1 and 2.
    void CreateControls(QJControlCreater& c) override {
        if (GetOrigin() == Origin::SourceList)
            CreateSourceList(c, 20, 40, kDropdownSwitch, 0);
        CreateCategoryList(c, 20, 80, kDropdownList, 1);
        CreateNumberField(c, 20, 120, 2);
    }
    void OnControlValueChanged(CHfcControl* control, int value) override {
        HandleSourceValue(control, value);
    }
    void OnControlTextCommitted(CHfcControl* control, void* data) override {
        HandleSourceText(control, static_cast<const char*>(data));
    }
    // The source is resolved once, from what the controls hold when OK is pressed. An invalid
    // source skips RunCommand altogether, so no command is recorded and only the message appears.
    // EndModal follows on both paths.
    void Execute() override {
        DetachForExecute();
        const Source s = ResolveSource();
        if (s.valid)
            RunCommand(77, s.bank, s.number, 0, 0, kProtectNone, nullptr, "Copy Error!");
        else
            ShowMessage("Copy Error!");
        EndModal();
    }
    using CopySourceDialog::GetCategoryList;
    using CopySourceDialog::GetNumberField;
    using CopySourceDialog::GetSourceList;
};

class CopySourceTest : public DialogTest {
protected:
    // The base SetUp must run first because it creates synth. The categories are arranged before
    // any dialog opens, so the lists are filled from a known layout in which program category 7 is
    // empty.
    void SetUp() override {
        DialogTest::SetUp();
        CHfcUiLock ui;
        synth->ArrangeCategories();
    }
    SourceDialog* Open(CopySourceDialog::Origin origin = CopySourceDialog::Origin::SourceList) {
        return OpenDialog<SourceDialog>(origin);
    }
    // Hands the value straight to the dialog's handler, without a SetValue on the control itself.
    // What a test then reads from the other controls is the handler's work.
    void Report(CHfcControl* control, int value) {
        CHfcUiLock ui;
        d()->OnControlValueChanged(control, value);
    }
    // The cast only fits the handler's void* parameter; SourceDialog turns it back into const
    // char* before using the text.
    void TypeNumber(const char* text) {
        CHfcUiLock ui;
        d()->OnControlTextCommitted(d()->GetNumberField(), const_cast<char*>(text));
    }
    // The cast holds because this fixture opens nothing but SourceDialog. The result is null until
    // a dialog has been opened.
    SourceDialog* d() { return static_cast<SourceDialog*>(dialog); }
    std::string FieldText() { return d()->GetNumberField()->GetText(); }
    std::string ItemText(QJDropdownList* list, int i) {
        std::string s;
        list->GetItemText(s, i);
        return s;
    }
    // A category without a bank counts as 0, so count minus one gives -1, the same limit the
    // dialog reports for an empty category.
    int CategoryCount(int kind, int category) {
        W35807::IBank* b = synth->GetCategoryList(kind)->GetBank(category);
        return b ? b->GetCount() : 0;
    }
};

TEST_F(CopySourceTest, SongEmptiesTheCategoriesAndProgramRefillsThem) {
    synth->forcedMode = 2;
    SourceDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(dlg->GetSourceList(), nullptr);
    EXPECT_EQ(dlg->GetSourceList()->GetValue(), 0);
    EXPECT_EQ(dlg->GetCategoryList()->GetItemCount(), 12);

    Report(dlg->GetSourceList(), 2);
    // With the song source the list keeps a single blank item instead of becoming empty, and it is
    // disabled.
    EXPECT_EQ(dlg->GetCategoryList()->GetItemCount(), 1);
    EXPECT_EQ(ItemText(dlg->GetCategoryList(), 0), " ");
    EXPECT_FALSE(dlg->GetCategoryList()->IsEnabled());
    EXPECT_EQ(dlg->GetNumberField()->GetMax(), 127);
    EXPECT_EQ(dlg->GetNumberField()->GetValue(), 0);
    EXPECT_EQ(FieldText(), "000 " + FormatSoundLabel(synth.get(), 4, 0, 0, false, false));

    // The first 0 switches back from the song source, the second reports the source already
    // chosen. Both must leave the same state: a refill that appended would show more than 12
    // items.
    for (int again : {0, 0}) {
        Report(dlg->GetSourceList(), again);
        EXPECT_TRUE(dlg->GetCategoryList()->IsEnabled());
        EXPECT_EQ(dlg->GetCategoryList()->GetItemCount(), 12);
        EXPECT_EQ(dlg->GetCategoryList()->GetValue(), 0);
        EXPECT_EQ(ItemText(dlg->GetCategoryList(), 0), "PIANO");
        EXPECT_EQ(ItemText(dlg->GetCategoryList(), 11), "USER");
        EXPECT_EQ(dlg->GetNumberField()->GetValue(), 0);
        EXPECT_EQ(dlg->GetNumberField()->GetMax(), CategoryCount(2, 0) - 1);
        EXPECT_EQ(FieldText(), "000 " + GetCategorySoundName(synth.get(), 2, 0, 0));
    }
}

TEST_F(CopySourceTest, InitialSourceFollowsTheEditorMode) {
    // Sources 0 and 1 leave the category list enabled, source 2 disables it. The mode is forced
    // before each Open because the dialog picks its source while it is being opened.
    struct Case {
        int mode, source;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 2}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        synth->forcedMode = c.mode;
        SourceDialog* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetSourceList()->GetValue(), c.source);
        EXPECT_EQ(dlg->GetCategoryList()->IsEnabled(), c.source != 2);
    }
}

TEST_F(CopySourceTest, CategoryChangeShowsItsFirstSoundAndUserAllows127) {
    synth->forcedMode = 2;
    SourceDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    for (int category = 0; category < 12; ++category) {
        SCOPED_TRACE(category);
        // Moves the field off 0 in the previous category where that has enough sounds, so the zero
        // expected after the change shows a real reset.
        TypeNumber("3");
        Report(dlg->GetCategoryList(), category);
        EXPECT_EQ(dlg->GetRememberedCategory(), category);
        EXPECT_EQ(dlg->GetNumberField()->GetValue(), 0);
        EXPECT_EQ(FieldText(), "000 " + GetCategorySoundName(synth.get(), 2, category, 0));
        // The limit is the last position, hence count minus one. For the empty category 7 this
        // gives -1, yet the field cannot go below 0, so typing 999 there is expected to leave
        // max(-1, 0) = 0.
        const int limit = category == 11 ? 127 : CategoryCount(2, category) - 1;
        EXPECT_EQ(dlg->GetNumberLimit(), limit);
        TypeNumber("999");
        EXPECT_EQ(dlg->GetNumberField()->GetValue(), std::max(limit, 0));
    }
}

// Every position of every program category resolves to the sound the field
// names, through the instrument's bank numbers (no bank 5).
TEST_F(CopySourceTest, ResolutionNamesTheShownSoundByInstrumentBank) {
    synth->forcedMode = 2;
    SourceDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    int checked = 0, highBanks = 0;
    for (int category = 0; category < 11; ++category) {
        Report(dlg->GetCategoryList(), category);
        const int count = CategoryCount(2, category);
        // Positions 0, 7, 14 and so on are sampled. Category 7 has a count of 0 and adds no round,
        // and the user category 11 is left out by the outer loop.
        for (int n = 0; n < count; n += 7) {
            {
                CHfcUiLock ui;
                dlg->GetNumberField()->SetValue(n);
            }
            const CopySourceDialog::Source s = dlg->ResolveSource();
            ASSERT_TRUE(s.valid);
            EXPECT_NE(s.bank, 5);
            // The two names come by different routes: one from the resolved bank and number, the
            // other from the category and the position in it. They agree only if the resolution
            // found the same sound.
            EXPECT_EQ(FormatSoundLabel(synth.get(), 2, s.bank, s.number, false, false),
                      GetCategorySoundName(synth.get(), 2, category, n));
            highBanks += s.bank > 5;
            ++checked;
        }
    }
    // Guards against a test that passes without checking anything: at least one sound must have
    // been resolved, and at least one in a bank above the skipped number 5.
    EXPECT_GT(checked, 0);
    EXPECT_GT(highBanks, 0);
}

TEST_F(CopySourceTest, EmptySourcesSendNothing) {
    synth->forcedMode = 2;
    SourceDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // The user list holds the whole user bank (128), so only an empty
    // category leaves the field without a sound.
    EXPECT_EQ(CategoryCount(2, 11), 128);
    // Category 7 is the one ArrangeCategories leaves out of its cycle, so it has no programs.
    Report(dlg->GetCategoryList(), 7);
    ASSERT_EQ(CategoryCount(2, 7), 0);
    EXPECT_EQ(dlg->GetNumberLimit(), -1);
    TypeNumber("5");
    EXPECT_EQ(dlg->GetNumberField()->GetValue(), 0);
    EXPECT_EQ(FieldText(), std::string("000 ") + kNoSoundName);
    EXPECT_FALSE(dlg->ResolveSource().valid);
    ClickOk();
    EXPECT_TRUE(synth->commands.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Copy Error!");

    // The programs of the editor's mode outside the program modes: nothing
    // to choose from.
    boxes.clear();
    // The recorded commands are not cleared here, since none may have been sent by either dialog.
    // The boxes were cleared, so the single box expected at the end belongs to this second dialog.
    synth->forcedMode = 0;
    dlg = OpenDialog<SourceDialog>(CopySourceDialog::Origin::ModePrograms);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetCategoryList()->GetItemCount(), 0);
    EXPECT_EQ(FieldText(), std::string("000 ") + kNoSoundName);
    ClickOk();
    EXPECT_TRUE(synth->commands.empty());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(CopySourceTest, SongSourceSendsBankZeroAndTheNumber) {
    synth->forcedMode = 4;
    SourceDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // Mode 4 opens on the song source, whose numbers end at 127, so 200 is cut to 127. In the next
    // text only the leading digits count: "12abc" becomes 12, which is the number sent with bank
    // 0.
    TypeNumber("200");
    EXPECT_EQ(dlg->GetNumberField()->GetValue(), 127);
    TypeNumber("12abc");
    ClickOk();
    ASSERT_EQ(synth->commands.size(), 1u);
    EXPECT_EQ(synth->commands[0], (RecordingSynth::Command{77, 0, 12, 0, 0}));
}

TEST_F(CopySourceTest, InitialCategoryIsTheCurrentSoundsOwn) {
    synth->forcedMode = 2;
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    std::int32_t category = -1;
    // The category starts at -1 to mark a current sound found in no category; the dialog is then
    // expected to open on category 0. The number field starts at 0 in either case, not at the
    // sound's own position.
    FindSoundInCategory(synth.get(), 2, current, &category);
    SourceDialog* dlg = OpenDialog<SourceDialog>(CopySourceDialog::Origin::Programs);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetRememberedCategory(), category < 0 ? 0 : category);
    EXPECT_EQ(dlg->GetCategoryList()->GetValue(), dlg->GetRememberedCategory());
    EXPECT_EQ(dlg->GetNumberField()->GetValue(), 0);
}

} // namespace
} // namespace druve_test
