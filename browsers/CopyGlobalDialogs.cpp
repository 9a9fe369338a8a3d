/*
 * Runs three modal dialogs that each send one copy command to the synth: an arpeggio pattern, a
 * drum kit or a scale. CreateControls builds the controls, InitialUpdate brings text or enable
 * states in line with them, and value and text reports keep them so until Execute. Execute
 * detaches, reads the controls by id, runs the command and ends the dialog whatever the outcome.
 * The first two dialogs keep a pointer to their number field, which OnDestroy clears; the scale
 * dialog holds none and looks its lists up by id.
 */
#include "browsers/CopyGlobalDialogs.h"

#include <cstdio>
#include <string>

#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/CStringConverterEnumDKit.h"
#include "model/ISection.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kCopyArpPattern = 43, kCopyDrumKit = 37, kCopyScale = 32;
constexpr int kKitFieldWidth = 180, kKitFieldHeight = 16, kKitFieldCapacity = 34;

// SetData takes a non-const pointer, hence the cast. A null field is ignored.
void SetFieldText(CHfcCtrlCharEditText* field, const std::string& text) {
    if (field)
        field->SetData(const_cast<char*>(text.c_str()), true);
}
} // namespace

// ---- arpeggio pattern ---------------------------------------------------------------------------

CopyArpPatternBrowserLayer::CopyArpPatternBrowserLayer(W35807::IRemoteSynth* synth,
                                                       const char* title)
    : ActionDialogBase(synth, title) {}

void CopyArpPatternBrowserLayer::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 45, "From");
    // Four digits, a blank and a whole name.
    m_field = AddNumberField(c, 27, 100, kNumberId, 29);
    if (m_field) {
        m_field->SetMax(kLimit);
        m_field->SetValue(0);
    }
}

// Only the displayed text carries the name; the field's value stays the plain number. Number 0
// shows as "0000 " followed by the name of pattern 5.
void CopyArpPatternBrowserLayer::UpdateText() {
    if (!m_field)
        return;
    const int n = m_field->GetValue();
    // Sixteen bytes hold even the longest int, 11 characters, with the blank and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d ", n);
    SetFieldText(m_field, digits + GetArpPatternName(GetSynth(), n + kFirstUserPattern));
}

void CopyArpPatternBrowserLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control || control != m_field)
        return;
    // The number is clamped to 0..kLimit, so -3 becomes 0 and 1500 becomes 1027, and UpdateText
    // then looks up a pattern no higher than 1032.
    m_field->SetValue(value < 0 ? 0 : value > kLimit ? kLimit : value);
    UpdateText();
}

void CopyArpPatternBrowserLayer::OnControlTextCommitted(CHfcControl* control, void* text) {
    if (!control || control != m_field)
        return;
    m_field->SetValue(ParseTypedNumber(static_cast<const char*>(text), kLimit));
    UpdateText();
}

void CopyArpPatternBrowserLayer::Execute() {
    DetachForExecute();
    // The dialog number is shifted to the pattern number only when it is sent: 10 in the field
    // copies pattern 15. It must match the shift in UpdateText, or the name shown would belong to
    // another pattern.
    const int n = ReadValue(kNumberId);
    RunCommand(kCopyArpPattern, n + kFirstUserPattern, 0, 0, 0, kProtectArpPattern,
               "Copy Arpeggio Pattern Error!\nWrite Protected.", "Copy Arpeggio Pattern Error!");
    EndModal();
}

bool CopyArpPatternBrowserLayer::OnDestroy() {
    // With the pointer cleared, a late report or UpdateText returns early instead of touching a
    // destroyed field.
    m_field = nullptr;
    return ActionDialogBase::OnDestroy();
}

// ---- drum kit -----------------------------------------------------------------------------------

CopyDKITBrowserLayer::CopyDKITBrowserLayer(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {
    // The cast gives null if the converter is of another type; UpdateText then shows an empty text
    // and the copy still works by number.
    if (synth)
        m_kitNames = dynamic_cast<const CStringConverterEnumDKit*>(synth->GetDrumKitNameConverter());
}

void CopyDKITBrowserLayer::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 47, "From");
    // The field is made directly, not with AddNumberField as in the pattern dialog, so adding it,
    // registering the listener and setting the range all have to be done here.
    m_field = c.CreateEditText(45, 45, kKitFieldWidth, kKitFieldHeight, kKitFieldCapacity,
                               kNumberId, false, 0, 0);
    if (!m_field)
        return;
    AddControl(m_field, false);
    m_field->SetListener(this);
    m_field->Show(false);
    m_field->SetMin(0);
    m_field->SetMax(kLimit);
    // The dialog opens on the current kit, clamped to 0..kLimit, or on kit 0 when there is no
    // synth or no kit section.
    W35807::IGlobalArraySection* kits = GetSynth() ? GetSynth()->GetDrumKitSection() : nullptr;
    const int current = kits ? kits->GetCurrentIndex() : 0;
    m_field->SetValue(current < 0 ? 0 : current > kLimit ? kLimit : current);
}

void CopyDKITBrowserLayer::UpdateText() {
    if (!m_field)
        return;
    SetFieldText(m_field, m_kitNames ? m_kitNames->ItemText(m_field->GetValue()) : std::string());
}

void CopyDKITBrowserLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control || control != m_field)
        return;
    m_field->SetValue(value < 0 ? 0 : value > kLimit ? kLimit : value);
    UpdateText();
}

void CopyDKITBrowserLayer::OnControlTextCommitted(CHfcControl* control, void* text) {
    if (!control || control != m_field)
        return;
    m_field->SetValue(ParseTypedNumber(static_cast<const char*>(text), kLimit));
    UpdateText();
}

void CopyDKITBrowserLayer::Execute() {
    DetachForExecute();
    // The kit number is sent unshifted, unlike the pattern number.
    const int n = ReadValue(kNumberId);
    RemoteResult result = 0;
    RunCommand(kCopyDrumKit, n, 0, 0, 0, kProtectDrumKit, "Copy DrumKit Error!\nWrite Protected.",
               "Copy DrumKit Error!", &result);
    EndModal();
}

bool CopyDKITBrowserLayer::OnDestroy() {
    m_field = nullptr;
    return ActionDialogBase::OnDestroy();
}

// ---- scale --------------------------------------------------------------------------------------

CopyScaleBrowser::CopyScaleBrowser(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {
    // ApplyRules rewrites only the "Stretch" flag, so the others must be set to 1 here or they
    // would reach the list uninitialised.
    for (std::uint8_t& flag : m_flags)
        flag = 1;
}

void CopyScaleBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 47, "From");
    // An item's position is the number sent to the synth. The ten fixed scales take 0 to 9, with
    // "Stretch" at kStretch, and the sixteen user scales follow at 10 to 25, so "User Octave Scale
    // 03" is source 13. Inserting an item would shift the rest away from the constants.
    QJDropdownList* from = AddDropdown(
        c, 50, 45, kDropdownList, kFromId,
        {"Equal Temperament", "Pure Major", "Pure Minor", "Arabic", "Pythagoras", "Werkmeister",
         "Kirnberger", "Slendro", "Pelog", "Stretch"});
    char name[32];
    for (int i = 0; from && i < 16; ++i) {
        std::snprintf(name, sizeof name, "User Octave Scale %02d", i);
        from->AddItem(name, false);
    }
    AddLabel(c, 15, 80, "Key");
    AddDropdown(c, 50, 80, kDropdownList, kKeyId,
                {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"});
    AddLabel(c, 15, 202, "To");
    QJDropdownList* to = AddDropdown(c, 50, 200, kDropdownList, kToId);
    for (int i = 0; to && i < 16; ++i) {
        std::snprintf(name, sizeof name, "User Octave Scale %02d", i);
        to->AddItem(name, false);
    }
    if (to) {
        // Added after the sixteen octave scales, this item gets position 16, which is kAllNotes.
        to->AddItem("User All Notes Scale", false);
        to->SetValue(0, true);
    }
}

void CopyScaleBrowser::ApplyRules() {
    const int from = ReadValue(kFromId);
    if (CHfcControl* key = FindControl(kKeyId, 0)) {
        // Positions 1 and 2 are "Pure Major" and "Pure Minor".
        if (from == 1 || from == 2)
            key->Enable(true);
        else
            key->Disable(true);
    }
    m_flags[kStretch] = ReadValue(kToId) == kAllNotes ? 1 : 0;
    if (auto* list = dynamic_cast<QJDropdownList*>(FindControl(kFromId, 0)))
        list->SetItemEnableFlags(m_flags, kSources - 1);
}

void CopyScaleBrowser::OnControlValueChanged(CHfcControl* control, int) {
    if (!control)
        return;
    // The lists keep what the user picked; the rules follow the source and
    // the destination.
    if (control->GetId() == kFromId || control->GetId() == kToId)
        ApplyRules();
}

void CopyScaleBrowser::Execute() {
    DetachForExecute();
    // The key is sent even while its list is disabled. Copying "Pure Minor" in D to "User Octave
    // Scale 05" sends 2, 2 and 5.
    RunCommand(kCopyScale, ReadValue(kFromId), ReadValue(kKeyId), ReadValue(kToId), 0, kProtectNone,
               nullptr, "Copy Scale Error!");
    EndModal();
}
