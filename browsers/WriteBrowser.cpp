/*
 * Runs the dialog that writes the edited sound over a preset entry, stores it as a new user sound,
 * or initializes user sounds. CreateControls builds one of two panes and notes the instrument's
 * mode; InitialUpdate and the value handlers then keep the enabled fields and the destination text
 * in step with the chosen action. The value of m_number, not its text, is the destination. Execute
 * rereads the controls, checks that the mode still matches the pane, stores category and name in
 * the edited sound, and only then sends a single command.
 */
#include "browsers/WriteBrowser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "model/CCategoryListImpl.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
// Serves as the parameter id of the sound's name, both when the pane reads it and when Execute
// stores it.
constexpr std::int32_t kNameParam = static_cast<std::int32_t>(0xFFFF0000u);
constexpr int kWriteCommand = 5, kInitProgramsCommand = 6, kInitCombisCommand = 23;
constexpr int kNameCapacity = 27, kTargetCapacity = 29;
// Categories 0 to 11 are offered, and a user destination runs from 0 to 127.
constexpr int kUserCategory = 11, kLastNumber = 127;
// Values of the instrument's mode as GetMode returns them. They are separate from m_writeMode,
// which picks the pane.
constexpr int kCombiMode = 0, kProgramMode = 2, kMultiMode = 4;
constexpr char kModeChangedText[] = "Write Error!\nThe instrument changed its mode.";
// The result codes that FailureText words separately; any other code gets the general text.
constexpr RemoteResult kTimeOut = 0x80000004u, kProtected = 0xC0000002u,
                       kWrongBankType = 0xC0000004u;

// Strips trailing blanks only, so a name made of blanks becomes empty and leading blanks stay.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Several callers pass a temporary string, so the pointer handed to SetData is good only until the
// calling statement ends.
void SetFieldText(CHfcControl* field, const std::string& text) {
    if (field)
        field->SetData(const_cast<char*>(text.c_str()), true);
}

// Accepts null because FindControl may find nothing, as when a pane was built without that
// control.
void EnableIf(CHfcControl* control, bool enabled) {
    if (!control)
        return;
    if (enabled)
        control->Enable(true);
    else
        control->Disable(true);
}
} // namespace

WriteBrowser::WriteBrowser(W35807::IRemoteSynth* synth, int writeMode, const char* title)
    : ActionDialogBase(synth, title), m_writeMode(writeMode) {}

// Asks the instrument anew on each call, so two calls can differ if its mode changes between them.
// Code that needs one consistent answer must keep the value in a local. Without a synth the
// program mode is assumed.
int WriteBrowser::Mode() {
    return GetSynth() ? GetSynth()->GetMode() : kProgramMode;
}

int WriteBrowser::UserBank(int m) {
    return m == kProgramMode ? 4 : 2;
}

// The last preset index is known only to the concrete list class, hence the cast. A missing synth,
// list or category gives -1, which callers take as "no preset entry here".
int WriteBrowser::LastPresetEntry(int m, int category) {
    W35807::IBankList* lists = GetSynth() ? GetSynth()->GetCategoryList(m) : nullptr;
    auto* list = lists ? dynamic_cast<CCategoryListImpl*>(lists->GetBank(category)) : nullptr;
    return list ? list->GetLastMainBankEntry() : -1;
}

// A missing list counts 0 entries, so a test of the form n < EntryCount fails for each n from 0
// up.
int WriteBrowser::EntryCount(int m, int category) {
    W35807::IBankList* lists = GetSynth() ? GetSynth()->GetCategoryList(m) : nullptr;
    W35807::IBank* list = lists ? lists->GetBank(category) : nullptr;
    return list ? list->GetCount() : 0;
}

// ---- building ---------------------------------------------------------------------------------

bool WriteBrowser::OnCreate() {
    // An unknown write mode is refused before the base class runs.
    if (m_writeMode != kProgram && m_writeMode != kCombination && m_writeMode != kMulti)
        return false;
    // Starting values only; UpdateWriteActionItems sets all three flags again for the sound being
    // edited.
    for (std::uint8_t& flag : m_writeActionEnabled)
        flag = 1;
    return ActionDialogBase::OnCreate();
}

void WriteBrowser::CreateControls(QJControlCreater& creater) {
    if (m_writeMode == kMulti)
        CreateMultiWritePane(creater);
    else
        CreateWritePane(creater);
}

void WriteBrowser::CreateWritePane(QJControlCreater& c) {
    W35807::IRemoteSynth* synth = GetSynth();
    const int m = Mode();
    // Execute compares this with the mode at the time of writing, since the fields built below are
    // valid for this mode alone.
    m_paneMode = m;
    SoundRef cur = kNoSoundRef;
    if (synth)
        synth->GetCurrentSound(&cur);
    const int bankNo = ProgramBankIndexToNumber(cur.bank);

    AddLabel(c, 15, 45, "1. New Name");
    m_name = c.CreateEditText(27, 63, 164, 16, kNameCapacity, kNameId, false, 0, 0);
    if (m_name) {
        AddControl(m_name, false);
        m_name->SetListener(this);
        m_name->Show(false);
        W35807::ISection* section = synth ? synth->GetSoundSection(m) : nullptr;
        SetFieldText(m_name, section ? section->GetValueText(kNameParam) : std::string());
    }
    AddLabel(c, 15, 99, "2. Write Action", 150);
    AddDropdown(c, 37, 117, kDropdownSwitch, kActionId, {"Write", "New", "Initialize"});
    AddCheckBox(c, 37, 144, kInitAllId);
    AddLabel(c, 57, 144, "Initialize All user bank", 200);
    AddLabel(c, 15, 162, "3. Select Category");

    // The category stored with the edited sound wins; -1 means it has none, and the category is
    // then looked up from the sound's bank and number.
    int category = GetCurrentSoundCategory(synth, m);
    if (category == -1)
        category = GetSoundCategoryByBank(synth, m, bankNo, cur.number, nullptr);
    QJDropdownList* categories = AddDropdown(c, 37, 180, kDropdownSwitch, kCategoryId);
    if (categories) {
        for (int i = 0; i <= kUserCategory; ++i)
            categories->AddItem(Trimmed(GetCategoryName(synth, m, i)).c_str(), false);
        categories->SetValue(category, true);
    }
    // Same rule as for the category: -1 falls back to a lookup by bank and number.
    int subCategory = GetCurrentSoundSubCategory(synth, m);
    if (subCategory == -1)
        subCategory = GetSoundSubCategory(synth, m, cur.bank, cur.number);
    QJDropdownList* subCategories = AddDropdown(c, 37, 204, kDropdownList, kSubCategoryId);
    if (subCategories) {
        for (int i = 0; i < 8; ++i)
            subCategories->AddItem(Trimmed(GetSubCategoryName(synth, m, category, i)).c_str(),
                                   false);
        subCategories->SetValue(subCategory, true);
    }

    AddLabel(c, 15, 259, "4. Write to", 150);
    // "U", three digits, a blank and a whole name.
    m_number = AddNumberField(c, 27, 277, kNumberId, kTargetCapacity);
    if (m_number) {
        // The user category may reach 127; another category ends at its last preset entry, or at 0
        // if it has none.
        const int last = LastPresetEntry(m, category);
        const int limit = category == kUserCategory ? kLastNumber : (last > 0 ? last : 0);
        m_number->SetMin(0);
        m_number->SetMax(limit);
        // Clamped into the range just set: with limit 40, position 52 becomes 40 and a position of
        // -1 becomes 0.
        const int position = FindSoundInCategory(synth, m, cur, nullptr);
        m_number->SetValue(std::min(std::max(position, 0), limit));
    }
}

void WriteBrowser::CreateMultiWritePane(QJControlCreater& c) {
    W35807::IRemoteSynth* synth = GetSynth();
    m_paneMode = Mode();
    AddLabel(c, 15, 45, "1. New Name");
    m_name = c.CreateEditText(27, 63, 164, 16, kNameCapacity, kNameId, false, 0, 0);
    if (m_name) {
        AddControl(m_name, false);
        m_name->SetListener(this);
        m_name->Show(false);
        W35807::ISection* section = synth ? synth->GetSoundSection(kMultiMode) : nullptr;
        SetFieldText(m_name, section ? section->GetValueText(kNameParam) : std::string());
    }
    AddLabel(c, 15, 111, "2. Destination (Not available)", 150);
    // Left without items and disabled; a multi is written to the number shown below.
    if (QJDropdownList* list = AddDropdown(c, 37, 129, kDropdownList, kDestinationId))
        list->Disable(true);
    m_number = c.CreateEditText(27, 159, 164, 16, 28, kNumberId, false, 0, 0);
    if (m_number) {
        AddControl(m_number, false);
        m_number->Show(false);
        m_number->SetMin(0);
        m_number->SetMax(kLastNumber);
        SoundRef cur = kNoSoundRef;
        if (synth)
            synth->GetCurrentSound(&cur);
        // The field is disabled further down, so the value set here is the slot Execute writes to.
        // A sound without a number falls back to 0.
        m_number->SetValue(cur.number == kNoSoundField ? 0 : cur.number);
        char text[8];
        // Shown with at least three digits, so number 5 reads "005".
        std::snprintf(text, sizeof text, "%03d", m_number->GetValue());
        SetFieldText(m_number, text);
        m_number->Disable(true);
    }
}

void WriteBrowser::InitialUpdate() {
    if (m_writeMode == kMulti) {
        UpdateWriteTarget();
        return;
    }
    const int m = Mode();
    if (m == kCombiMode || m == kProgramMode)
        EnableIf(m_name, ReadValue(kActionId) != kInitialize);
    UpdateWriteActionItems();
    // Read after UpdateWriteActionItems, which may have moved the dropdown, for instance from
    // Write to New for a user sound. The enables below must follow the final choice.
    const int action = ReadValue(kActionId);
    EnableIf(FindControl(kInitAllId, 0), action == kInitialize);
    EnableIf(FindControl(kCategoryId, 0), action == kNew);
    FillSubCategoryList();
    UpdateWriteTarget();
}

void WriteBrowser::UpdateWriteActionItems() {
    W35807::IRemoteSynth* synth = GetSynth();
    const int m = Mode();
    SoundRef cur = kNoSoundRef;
    if (synth)
        synth->GetCurrentSound(&cur);
    // A sound counts as a user sound in program bank 4, in combination bank 2, and in any mode
    // other than those two.
    const bool userSound = (m == kProgramMode && cur.bank == 4) ||
                           (m == kCombiMode && cur.bank == 2) ||
                           (m != kProgramMode && m != kCombiMode);
    auto* action = dynamic_cast<QJDropdownList*>(FindControl(kActionId, 0));
    // A user sound can be stored as new or initialized but not written over a preset entry; other
    // sounds can be written or stored as new but not initialized. If the current choice has just
    // been greyed, the dropdown moves to an allowed one, so a disabled action never stays
    // selected.
    if (userSound) {
        m_writeActionEnabled[kWrite] = 0;
        m_writeActionEnabled[kNew] = 1;
        m_writeActionEnabled[kInitialize] = 1;
        if (action && action->GetValue() == kWrite)
            action->SetValue(kNew, true);
    } else {
        m_writeActionEnabled[kWrite] = 1;
        m_writeActionEnabled[kNew] = 1;
        m_writeActionEnabled[kInitialize] = 0;
        if (action && action->GetValue() == kInitialize)
            action->SetValue(kWrite, true);
    }
    // The 2 is the index of the last of the three flags.
    if (action)
        action->SetItemEnableFlags(m_writeActionEnabled, 2);
}

void WriteBrowser::FillSubCategoryList() {
    auto* list = dynamic_cast<QJDropdownList*>(FindControl(kSubCategoryId, 0));
    if (!list)
        return;
    // A sub category can be chosen only for a new sound. For the other actions the list is greyed
    // and keeps its items.
    if (ReadValue(kActionId) != kNew) {
        list->Disable(true);
        return;
    }
    list->Enable(true);
    // Taken before the items are cleared. The position is kept, not the name: item 3 of the old
    // category becomes item 3 of the new one.
    const int kept = list->GetValue();
    list->ClearItems();
    const int category = ReadValue(kCategoryId);
    for (int i = 0; i < 8; ++i)
        list->AddItem(Trimmed(GetSubCategoryName(GetSynth(), Mode(), category, i)).c_str(), false);
    list->SetValue(kept, true);
}

// Rebuilds the destination text and upper limit from the action, the category and the field's
// value. It must run after a change to any of these, or the text would name a different slot from
// the one Execute uses.
void WriteBrowser::UpdateWriteTarget() {
    const int m = Mode();
    if (m == kMultiMode || !m_number)
        return;
    const int action = ReadValue(kActionId);
    // Typed numbers arrive unchecked, so the buffer must take the longest int: "U-2147483648 " and
    // its terminator need 14 of the 16 bytes.
    char digits[16];
    if (action == kInitialize) {
        SetFieldText(m_number, "");
        m_number->Disable(true);
        return;
    }
    const int n = m_number->GetValue();
    if (action == kNew) {
        m_number->SetMax(kLastNumber);
        // Number 7 shows as "U007 " followed by the label of user sound 7; in the write case below
        // it shows as "007 " and the category's entry name.
        std::snprintf(digits, sizeof digits, "U%03d ", n);
        const int userBankNumber = m == kProgramMode ? 4 : 2;
        SetFieldText(m_number,
                     digits + FormatSoundLabel(GetSynth(), m, userBankNumber, n, false, false));
    } else {
        const int category = ReadValue(kCategoryId);
        const int last = LastPresetEntry(m, category);
        m_number->SetMax(last);
        std::snprintf(digits, sizeof digits, "%03d ", n);
        // Only a preset entry can be written over; anything else names no slot.
        const std::string name = last >= 0 && n >= 0 && n < EntryCount(m, category)
                                     ? GetCategorySoundName(GetSynth(), m, category, n)
                                     : std::string(kNoSoundName);
        SetFieldText(m_number, digits + name);
    }
    // Undoes the disabling done for Initialize when the user switches back to another action.
    m_number->Enable(true);
}

void WriteBrowser::ApplyActionEnables() {
    const int m = Mode();
    const int action = ReadValue(kActionId);
    if (m == kCombiMode || m == kProgramMode)
        EnableIf(m_name, action != kInitialize);
    // Needed on an action change because the same number means a user slot for New but a position
    // within the category for Write.
    UpdateWriteTarget();
    EnableIf(FindControl(kInitAllId, 0), action == kInitialize);
    // Under Write the category is greyed, yet its value still decides which list the destination
    // number counts in.
    EnableIf(FindControl(kCategoryId, 0), action == kNew);
    FillSubCategoryList();
}

// ---- input ------------------------------------------------------------------------------------

bool WriteBrowser::OnControlClicked(CHfcControl* control, int x, int y, int) {
    if (!control)
        return false;
    if (control == GetOkSwitch() && control->GetId() == kOkId) {
        // The point is measured from the switch's own corner: a switch 60 wide accepts x from 0 to
        // 59. A click that ends outside it does not write. Cancel has no such test.
        const HfcRect& r = control->GetRect();
        if (x >= 0 && y >= 0 && x < r.Width() && y < r.Height())
            Execute();
    } else if (control == GetCancelSwitch() && control->GetId() == kCancelId) {
        EndModal();
    }
    return false;
}

// Answers true for the number field alone; no other control in the dialog claims a double click.
bool WriteBrowser::OnControlDoubleClicked(CHfcControl* control, int, int, int) {
    return control && control->GetId() == kNumberId;
}

void WriteBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control)
        return;
    switch (control->GetId()) {
    case kCategoryId:
        // The sub category names and the destination both depend on the category, so both are
        // rebuilt.
        FillSubCategoryList();
        UpdateWriteTarget();
        return;
    case kDestinationId:
        UpdateWriteTarget();
        return;
    case kNumberId:
        if (control == m_number) {
            // Stored before the update, which reads the number back from the field to format it.
            m_number->SetValue(value);
            UpdateWriteTarget();
        }
        return;
    case kActionId:
        ApplyActionEnables();
        return;
    case kInitAllId:
        ToggleCheckBox(control, value);
        return;
    default:
        return;
    }
}

void WriteBrowser::OnControlTextCommitted(CHfcControl* control, void* data) {
    if (!control)
        return;
    const char* text = static_cast<const char*>(data);
    if (control == m_name && control->GetId() == kNameId) {
        std::string name = text ? text : "";
        // The cut text goes back into the field, and Execute reads the name from there, so the
        // stored name keeps to the limit too.
        if (name.size() > kNameLength)
            name.resize(kNameLength);
        SetFieldText(m_name, name);
    } else if (control == m_number && control->GetId() == kNumberId) {
        // Stored as read: the destination's own rules judge it.
        m_number->SetValue(text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0);
        UpdateWriteTarget();
    }
}

// ---- writing ----------------------------------------------------------------------------------

const char* WriteBrowser::FailureText(bool initialize, RemoteResult result) {
    // A result of 0 also lands in the default case, as when Execute finds no valid destination and
    // sends no command.
    switch (result) {
    case kTimeOut:
        return initialize ? "Initialize Error!\nTimeout." : "Write Error!\nTimeout.";
    case kProtected:
        return initialize ? "Initialize Error!\nWrite Protected." : "Write Error!\nWrite Protected.";
    case kWrongBankType:
        return initialize ? "Initialize Error!\nProgram bank type is wrong.\nPlease synchronize "
                            "the program bank before writing."
                          : "Write Error!\nProgram bank type is wrong.\nPlease synchronize the "
                            "program bank before writing.";
    default:
        return initialize ? "Initialize Error!" : "Write Error!";
    }
}

// Works in a fixed order: connection, question, mode check, storing the edits, then the command.
// Each way out closes the dialog, so after a failure the user has to open it again.
void WriteBrowser::Execute() {
    W35807::IRemoteSynth* synth = GetSynth();
    // The mode is read once: the sound written, its destination, the user
    // bank and the command all follow this one reading.
    const int m = Mode();
    if (!synth || !synth->IsConnected()) {
        ShowMessage("Write Error! (no connect)", 0, 0);
        EndModal();
        return;
    }
    if (ShowMessage("Are you sure?", 1, 5) != 1) {
        EndModal();
        return;
    }
    // The instrument changed mode since the pane was built or while the
    // question was open: the destination shown belongs to the mode that was
    // left, and the instrument's edit buffer is no longer the sound shown.
    // Nothing is stored or written.
    if (m != m_paneMode || Mode() != m) {
        ShowMessage(kModeChangedText);
        EndModal();
        return;
    }
    // The write command carries only mode, bank and number, so category, sub category and name
    // must be in the edited sound before it is sent. The multi pane has no category controls and
    // skips both stores.
    if (FindControl(kCategoryId, 0))
        SetCurrentSoundCategory(synth, m, ReadValue(kCategoryId));
    if (FindControl(kSubCategoryId, 0))
        SetCurrentSoundSubCategory(synth, m, ReadValue(kSubCategoryId));
    const int n = m_number ? m_number->GetValue() : 0;
    if (m_name) {
        if (W35807::ISection* section = synth->GetSoundSection(m))
            section->SetValueText(kNameParam, m_name->GetText() ? m_name->GetText() : "");
    }
    // Both switches are off while the command runs and are not enabled again, because the dialog
    // closes right after it.
    if (GetOkSwitch())
        GetOkSwitch()->Disable(true);
    if (GetCancelSwitch())
        GetCancelSwitch()->Disable(true);

    // ok stays false and result 0 unless a command is really sent, so a skipped write is reported
    // as a failure.
    RemoteResult result = 0;
    bool ok = false;
    bool initialize = false;
    const int action = ReadValue(kActionId);
    if (m_writeMode == kMulti) {
        // The multi goes to bank 0 at the number the disabled field was given when the pane was
        // built.
        ok = synth->ExecuteCommand(kWriteCommand, m, 0, n, 0, &result);
    } else if (action == kInitialize) {
        initialize = true;
        // The first argument is the check box value that selects all user sounds. No destination
        // is passed, and the mode only picks which of the two commands is sent.
        ok = synth->ExecuteCommand(m == kProgramMode ? kInitProgramsCommand : kInitCombisCommand,
                                   ReadValue(kInitAllId), 0, 0, 0, &result);
    } else {
        SoundRef target = kNoSoundRef;
        bool named = true;
        if (action == kNew) {
            // A typed number is stored as read; one outside the bank would
            // wrap onto another slot.
            named = n >= 0 && n <= kLastNumber;
            // Built even for a number out of range; the test of named before the command keeps
            // such a target from being used.
            MakeSoundRef(&target, UserBank(m), n, m);
        } else {
            const int category = ReadValue(kCategoryId);
            // The slot written must be the one the field names: a number past
            // the category's entries (or a category without preset entries)
            // would otherwise write over the list's last sound.
            named = LastPresetEntry(m, category) >= 0 && n >= 0 && n < EntryCount(m, category);
            if (named)
                GetSoundRefInCategory(&target, synth, m, category, n);
            // The lookup may still leave the target empty, so a number within range is not enough
            // on its own.
            named = named && target != kNoSoundRef;
        }
        if (named)
            ok = synth->ExecuteCommand(kWriteCommand, m, target.bank, target.number, 0, &result);
    }
    if (!ok)
        ShowMessage(FailureText(initialize, result));
    EndModal();
}

bool WriteBrowser::OnDestroy() {
    // Cleared before the base class tears down, so code that tests these pointers during or after
    // that finds null.
    m_name = nullptr;
    m_number = nullptr;
    return ActionDialogBase::OnDestroy();
}
