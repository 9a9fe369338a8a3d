/*
 * Builds three modal dialogs that gather a source sound and options, pack them into the integer
 * parameters of one remote command and close. Control events update the fields and the lists'
 * enable flags; Execute then detaches the dialog, reads the controls, checks or delegates the
 * write protection, runs the command and ends the modal state, after an error message too. The
 * program dialog is the involved one: its destination and drum-track destination must differ, so
 * each choice greys the same entry in the other list. The program and combination dialogs resolve
 * their source through the shared base class, the song dialog through its own number field.
 */
#include "browsers/CopyFromDialogs.h"

#include <cstdio>
#include <string>

#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "model/ISection.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
// The command numbers go to RunCommand as its first argument.
constexpr int kCopyFromProgram = 24, kCopyFromCombi = 20, kCopyFromSong = 28;
constexpr int kCombiStepSeqParam = 270, kMultiStepSeqParam = 11;
// Zero-based index of the sixteenth list entry, the one that can be barred.
constexpr int kSixteenth = 15;

// The fallback is returned when there is no synthesizer, no sound section or no subsection for the
// id; section starts as null so that a failed search is noticed.
int SectionValue(W35807::IRemoteSynth* synth, int kind, int id, int fallback) {
    W35807::ISoundSection* sound = synth ? synth->GetSoundSection(kind) : nullptr;
    W35807::ISection* section = nullptr;
    if (sound)
        sound->FindSubSection(id, &section);
    return section ? section->GetValue(id) : fallback;
}

void Toggle(CHfcControl* control, int value) {
    ActionDialogBase::ToggleCheckBox(control, value);
}
} // namespace

// ---- from a program -----------------------------------------------------------------------------

CopyFromProgramBrowser::CopyFromProgramBrowser(W35807::IRemoteSynth* synth, const char* title)
    : CopySourceDialog(synth, title, Origin::Programs) {
    // Modes 0 and 1 read the combination parameter and mode 4 the multi parameter. In other modes,
    // and without a synthesizer, m_sixteenth keeps its initial 1 and the sixteenth entry stays
    // selectable.
    const int mode = synth ? synth->GetMode() : 2;
    if (mode == 0 || mode == 1)
        m_sixteenth = SectionValue(synth, 0, kCombiStepSeqParam, 1);
    else if (mode == 4)
        m_sixteenth = SectionValue(synth, 4, kMultiStepSeqParam, 1);
    // The flag arrays have no initial values of their own, so they are filled before a getter or a
    // list can read them.
    for (int i = 0; i < kTimbres; ++i)
        m_destinationFlags[i] = m_drumFlags[i] = 1;
}

// This can only clear the flag, never set it. It therefore has to run after the code that sets
// flags to 1 and before PublishFlags.
void CopyFromProgramBrowser::ApplySixteenthRule(std::uint8_t* flags) const {
    if (m_sixteenth == 0)
        flags[kSixteenth] = 0;
}

// The lists see a change in the two arrays only through this call. A list that does not exist
// fails the cast and is passed over.
void CopyFromProgramBrowser::PublishFlags() {
    if (auto* list = dynamic_cast<QJDropdownList*>(FindControl(kDestinationId, 0)))
        list->SetItemEnableFlags(m_destinationFlags, kTimbres - 1);
    if (auto* list = dynamic_cast<QJDropdownList*>(FindControl(kDrumTrackDestinationId, 0)))
        list->SetItemEnableFlags(m_drumFlags, kTimbres - 1);
}

void CopyFromProgramBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 50, "Program");
    CreateCategoryList(c, 50, 70, kDropdownSwitch, kCategoryId);
    CreateNumberField(c, 50, 100, kNumberId);
    AddLabel(c, 70, 125, "IFXs", 200);
    AddCheckBox(c, 50, 125, kIfxId);
    AddLabel(c, 70, 150, "MFXs", 200);
    AddCheckBox(c, 50, 150, kMfxId);
    AddLabel(c, 140, 125, "Step Seq", 200);
    AddCheckBox(c, 120, 125, kStepSeqId);
    AddLabel(c, 140, 150, "ARP", 200);
    AddCheckBox(c, 120, 150, kArpBoxId);
    AddLabel(c, 140, 175, "Drum Track", 200);
    AddCheckBox(c, 120, 175, kDrumTrackBoxId);

    // Only the wording depends on the mode; the entries count from 1 but their values from 0, so
    // the initial drum destination 9 appears as "Track 10" or "Timbre 10".
    const bool tracks = GetSynth() && GetSynth()->GetMode() == 4;
    auto addTimbres = [&](int x, int y, int id, int value) {
        QJDropdownList* list = AddDropdown(c, x, y, kDropdownSwitch, id);
        if (!list)
            return;
        for (int i = 1; i <= kTimbres; ++i) {
            const std::string item = (tracks ? "Track " : "Timbre ") + std::to_string(i);
            list->AddItem(item.c_str(), false);
        }
        list->SetValue(value, true);
    };
    AddLabel(c, 15, 230, "To");
    addTimbres(50, 225, kDestinationId, m_destination);
    AddLabel(c, 50, 255, "ARP");
    AddDropdown(c, 110, 250, kDropdownSwitch, kArpListId, {"ARP A", "ARP B"});
    AddLabel(c, 50, 280, "Drum Track");
    addTimbres(110, 275, kDrumTrackDestinationId, m_drumDestination);

    // Each list greys the other's choice: with the initial values 0 and 9, entry 9 is off in the
    // destination list and entry 0 in the drum-track list. Both lists must exist by now for
    // PublishFlags to reach them.
    for (int i = 0; i < kTimbres; ++i) {
        m_destinationFlags[i] = i != m_drumDestination;
        m_drumFlags[i] = i != m_destination;
    }
    ApplySixteenthRule(m_destinationFlags);
    ApplySixteenthRule(m_drumFlags);
    PublishFlags();
}

// Brings the dependent lists in line with their check boxes. With the drum-track box clear this
// also lifts the bar that CreateControls put on the destination list.
void CopyFromProgramBrowser::InitialUpdate() {
    CopySourceDialog::InitialUpdate();
    UpdateArpListEnable();
    UpdateDrumTrackTargets();
}

void CopyFromProgramBrowser::UpdateArpListEnable() {
    CHfcControl* list = FindControl(kArpListId, 0);
    if (!list)
        return;
    if (ReadValue(kArpBoxId) != 0)
        list->Enable(true);
    else
        list->Disable(true);
}

bool CopyFromProgramBrowser::IsSelectableDrumTarget(int timbre) const {
    return timbre != m_destination && !(timbre == kSixteenth && m_sixteenth == 0);
}

void CopyFromProgramBrowser::UpdateDrumTrackTargets() {
    CHfcControl* drumList = FindControl(kDrumTrackDestinationId, 0);
    if (ReadValue(kDrumTrackBoxId) == 0) {
        if (drumList)
            drumList->Disable(true);
        // A drum track that is not copied occupies no timbre, so the destination may be any entry
        // the sixteenth rule allows, even the one held in m_drumDestination.
        for (std::uint8_t& flag : m_destinationFlags)
            flag = 1;
    } else {
        // The two can be equal because the destination was free to take this entry while the box
        // was clear.
        if (m_drumDestination == m_destination) {
            // On to the next timbre the drum-track list offers (after the
            // sixteenth comes the first); a greyed one is never chosen.
            int next = m_drumDestination;
            // With both at 9 the drum track moves to 10. With both at 14 and the sixteenth barred,
            // 15 is refused and the search wraps to 0. At most two of the sixteen entries are
            // refused, so one is always found.
            for (int step = 0; step < kTimbres; ++step) {
                next = (next + 1) % kTimbres;
                if (IsSelectableDrumTarget(next))
                    break;
            }
            m_drumDestination = next;
            if (drumList)
                drumList->SetValue(m_drumDestination);
        }
        if (drumList)
            drumList->Enable(true);
        // Rebuilt after the move, so that the entry greyed is the new drum destination and not the
        // old one.
        for (int i = 0; i < kTimbres; ++i)
            m_destinationFlags[i] = i != m_drumDestination;
    }
    ApplySixteenthRule(m_destinationFlags);
    PublishFlags();
}

void CopyFromProgramBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control)
        return;
    switch (control->GetId()) {
    case kCategoryId:
    case kNumberId:
        HandleSourceValue(control, value);
        return;
    case kIfxId:
    case kMfxId:
    case kStepSeqId:
        Toggle(control, value);
        return;
    case kArpBoxId:
        // The refresh reads the box back, so it has to follow the toggle.
        if (ToggleCheckBox(control, value))
            UpdateArpListEnable();
        return;
    case kDrumTrackBoxId:
        if (ToggleCheckBox(control, value))
            UpdateDrumTrackTargets();
        return;
    case kDestinationId:
        if (value < 0 || value >= kTimbres)
            return;
        control->SetValue(value);
        // The old entry is freed before the new one is taken, so choosing the same entry again
        // leaves it greyed. m_destination must still hold the old value here. The rule runs
        // afterwards because the freed entry could be the sixteenth.
        m_drumFlags[m_destination] = 1;
        m_drumFlags[value] = 0;
        ApplySixteenthRule(m_drumFlags);
        m_destination = value;
        PublishFlags();
        return;
    case kDrumTrackDestinationId:
        if (value < 0 || value >= kTimbres)
            return;
        control->SetValue(value);
        // The mirror image of the case above: m_drumDestination still holds the old entry, which
        // becomes free in the destination list.
        m_destinationFlags[m_drumDestination] = 1;
        m_destinationFlags[value] = 0;
        ApplySixteenthRule(m_destinationFlags);
        m_drumDestination = value;
        PublishFlags();
        return;
    default:
        return;
    }
}

void CopyFromProgramBrowser::OnControlTextCommitted(CHfcControl* control, void* text) {
    HandleSourceText(control, static_cast<const char*>(text));
}

void CopyFromProgramBrowser::Execute() {
    DetachForExecute({FindControl(kIfxId, 0), FindControl(kMfxId, 0), FindControl(kArpBoxId, 0),
                      FindControl(kDrumTrackBoxId, 0), FindControl(kStepSeqId, 0)});
    const Source source = ResolveSource();
    // One bit per option: IFX 1, MFX 2, drum track 4, step sequence 8. IFX together with the step
    // sequence gives 9.
    const int flags = (ReadValue(kIfxId) ? 1 : 0) | (ReadValue(kMfxId) ? 2 : 0) |
                      (ReadValue(kDrumTrackBoxId) ? 4 : 0) | (ReadValue(kStepSeqId) ? 8 : 0);
    // Destination in the low byte, drum-track destination in the next: 0 and 9 give 9 << 8 = 2304.
    // The drum destination is packed even when its box is clear; bit 4 of flags tells whether it
    // is wanted.
    const int p3 = (ReadValue(kDestinationId) & 0xFF) | (ReadValue(kDrumTrackDestinationId) & 0xFF)
                                                            << 8;
    // The shift binds tighter than the OR, so the box lands above the list value: "ARP B" with a
    // box value of 1 gives 1 + 256 = 257.
    const int p4 = (ReadValue(kArpListId) & 0x7F) | ReadValue(kArpBoxId) << 8;
    const char* protectText = "Copy From Program Error!\nWrite Protected.";
    const char* failureText = "Copy From Program Error!";
    // Protection is tested before the source, so its message wins when both fail. RunCommand is
    // then told kProtectNone, as the test is already done.
    if (IsProtected(kProtectByMode)) {
        ShowMessage(protectText);
    } else if (!source.valid) {
        ShowMessage(failureText);
    } else {
        // Number in the low seven bits, bank from bit 8 up: bank 2, number 5 gives 517.
        const int p1 = (source.number & 0x7F) | source.bank << 8;
        RunCommand(kCopyFromProgram, p1, flags, p3, p4, kProtectNone, nullptr, failureText);
    }
    EndModal();
}

// ---- from a combination -------------------------------------------------------------------------

CopyFromCombiBrowser::CopyFromCombiBrowser(W35807::IRemoteSynth* synth, const char* title)
    : CopySourceDialog(synth, title, Origin::Combinations) {}

void CopyFromCombiBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 50, "Combination");
    CreateCategoryList(c, 50, 70, kDropdownList, kCategoryId);
    CreateNumberField(c, 50, 100, kNumberId);
    AddLabel(c, 70, 125, "IFXs");
    AddCheckBox(c, 50, 125, kIfxId);
    AddLabel(c, 140, 125, "MFXs");
    AddCheckBox(c, 120, 125, kMfxId);
}

void CopyFromCombiBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    if (HandleSourceValue(control, value) || !control)
        return;
    // Only a control that HandleSourceValue did not take as its own gets this far.
    if (control->GetId() == kIfxId || control->GetId() == kMfxId)
        ToggleCheckBox(control, value);
}

void CopyFromCombiBrowser::OnControlTextCommitted(CHfcControl* control, void* text) {
    HandleSourceText(control, static_cast<const char*>(text));
}

void CopyFromCombiBrowser::Execute() {
    DetachForExecute({FindControl(kIfxId, 0), FindControl(kMfxId, 0)});
    const Source source = ResolveSource();
    // The values are distinct bits, so the sum is a mask: both boxes ticked give 3. Unlike the
    // program command, bank and number travel as separate parameters.
    const int p3 = (ReadValue(kIfxId) ? 1 : 0) + (ReadValue(kMfxId) ? 2 : 0);
    if (IsProtected(kProtectByMode))
        ShowMessage("Copy From Combi Error!\nWrite Protected.");
    else if (!source.valid)
        ShowMessage("Copy From Combi Error!");
    else
        RunCommand(kCopyFromCombi, source.bank, source.number, p3, 0, kProtectNone, nullptr,
                   "Copy From Combi Error!");
    EndModal();
}

// ---- from a song --------------------------------------------------------------------------------

CopyFromSongBrowser::CopyFromSongBrowser(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {}

void CopyFromSongBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 47, "From");
    m_field = AddNumberField(c, 27, 100, kNumberId);
    if (m_field) {
        m_field->SetMin(0);
        m_field->SetMax(kLastSong);
        m_field->SetValue(0);
    }
}

void CopyFromSongBrowser::UpdateSourceName() {
    if (!m_field)
        return;
    // Song 5 gives "005 " followed by its label. The prefix is at most 12 characters even for the
    // longest int, so it fits the buffer.
    const int number = m_field->GetValue();
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d ", number);
    const std::string text = digits + FormatSoundLabel(GetSynth(), 4, 0, number, false, false);
    m_field->SetData(const_cast<char*>(text.c_str()), true);
}

void CopyFromSongBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    // Once m_field is null no control can match it, so the lines below never use a null field.
    if (!control || control != m_field)
        return;
    // Limits the value to the stored songs: -3 becomes 0 and 200 becomes 127. The name is
    // refreshed afterwards because it is built from the field's value.
    m_field->SetValue(value < 0 ? 0 : value > kLastSong ? kLastSong : value);
    UpdateSourceName();
}

void CopyFromSongBrowser::OnControlTextCommitted(CHfcControl* control, void* text) {
    if (!control || control != m_field)
        return;
    m_field->SetValue(ParseTypedNumber(static_cast<const char*>(text), kLastSong));
    UpdateSourceName();
}

void CopyFromSongBrowser::Execute() {
    DetachForExecute();
    const int number = ReadValue(kNumberId);
    RemoteResult result = 0;
    // The protection test is left to RunCommand here, so this call passes the protection text as
    // well as the failure text.
    RunCommand(kCopyFromSong, number, 0, 0, 0, kProtectSong,
               "Copy From Song Error!\nWrite Protected.", "Copy From Song Error!", &result);
    EndModal();
}

bool CopyFromSongBrowser::OnDestroy() {
    // Cleared before the base class closes the page, so that a late value or text event finds no
    // match and returns.
    m_field = nullptr;
    return ActionDialogBase::OnDestroy();
}
