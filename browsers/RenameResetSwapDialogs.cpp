/*
 * Runs three small dialogs that each send one command to the instrument: renaming a drum kit or
 * arpeggio pattern, resetting controller assignments and swapping two insert effects.
 * CreateControls builds the fields, and Execute detaches the dialog, reads them, runs the command
 * with its own error title and closes. Rename also carries state between the two: the index whose
 * name was shown when the dialog opened.
 */
#include "browsers/RenameResetSwapDialogs.h"

#include <string>

#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/IBank.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kRenameDrumKit = 35, kRenameArpPattern = 41, kResetCCAssign = 33, kSwapIFX = 17;
constexpr std::int32_t kNameParameter = static_cast<std::int32_t>(0xFFFF0000u);
constexpr int kNameFieldWidth = 164, kNameFieldHeight = 16;
} // namespace

// ---- rename -------------------------------------------------------------------------------------

RenameBrowser::RenameBrowser(W35807::IRemoteSynth* synth, std::int32_t mode, const char* title)
    : ActionDialogBase(synth, title), renameMode(mode) {}

// Any mode other than kDrumKit selects the arpeggio pattern section. The result is null without a
// synthesizer, so callers test it.
W35807::IGlobalArraySection* RenameBrowser::Section() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return nullptr;
    return renameMode == kDrumKit ? synth->GetDrumKitSection() : synth->GetArpPatternSection();
}

void RenameBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 45, "New Name");
    m_field = c.CreateEditText(37, 63, kNameFieldWidth, kNameFieldHeight, kFieldCapacity, kNameId,
                               false, 0, 0);
    if (!m_field)
        return;
    AddControl(m_field, false);
    m_field->SetListener(this);
    m_field->Show(false);
    std::string name;
    if (W35807::IGlobalArraySection* section = Section()) {
        // Remembered for Execute, which must rename this entry even if the selection moves while
        // the dialog is open. If the entry has no sound, the field starts empty but the index is
        // still kept.
        m_shownIndex = section->GetSelection().index;
        W35807::IBank* bank = section->GetBank();
        W35807::ISound* sound = bank ? bank->GetSound(m_shownIndex) : nullptr;
        if (sound)
            name = sound->GetName();
    }
    m_field->SetData(const_cast<char*>(name.c_str()), false);
}

void RenameBrowser::OnControlTextCommitted(CHfcControl* control, void* text) {
    if (!control || control != m_field || !text)
        return;
    std::string name(static_cast<const char*>(text));
    // The committed text is cut to kNameLimit characters and written back, so the field shows the
    // name as it will be stored.
    if (name.size() > static_cast<std::size_t>(kNameLimit))
        name.resize(kNameLimit);
    m_field->SetData(const_cast<char*>(name.c_str()), true);
}

void RenameBrowser::Execute() {
    DetachForExecute();
    W35807::IGlobalArraySection* section = Section();
    const int command = renameMode == kDrumKit ? kRenameDrumKit : kRenameArpPattern;
    // The entry renamed is the one whose name the dialog showed, even when
    // another became current meanwhile (chosen on the instrument or a page).
    const std::int32_t index = m_shownIndex >= 0 ? m_shownIndex
                               : section          ? section->GetSelection().index
                                                  : 0;
    // The text is limited again because it is read straight from the field, whose content need not
    // have passed through OnControlTextCommitted. A missing field or text gives an empty name.
    std::string name = m_field && m_field->GetText() ? m_field->GetText() : "";
    if (name.size() > static_cast<std::size_t>(kNameLimit))
        name.resize(kNameLimit);
    // The name is stored before the instrument is asked; it stays stored
    // when the instrument refuses. The section names its current entry, so
    // the shown one is made current first.
    if (section) {
        // If entry 3 was shown and entry 7 is now current, 3 is selected first; otherwise the name
        // would land on 7.
        if (section->GetSelection().index != index)
            section->SelectIndex(index);
        section->SetValueText(kNameParameter, name.c_str());
    }
    // The entry is selected again only when the command succeeded. The dialog closes either way.
    if (RunCommand(command, index, 0, 0, 0, kProtectNone, nullptr, "Rename Error!") ==
            Outcome::Succeeded &&
        section)
        section->SelectIndex(index);
    EndModal();
}

// The pointer is dropped before the base class tears the page down, so the null checks on m_field
// hold afterwards.
bool RenameBrowser::OnDestroy() {
    m_field = nullptr;
    return ActionDialogBase::OnDestroy();
}

// ---- reset controller assignments ---------------------------------------------------------------

ResetCCAsgnBrowser::ResetCCAsgnBrowser(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {}

void ResetCCAsgnBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 47, "To");
    AddDropdown(c, 50, 45, kDropdownList, kToId, {"All Off", "Default Setting"});
}

// The chosen setting is the command's single argument. The outcome is not examined here, so the
// dialog closes even when the command fails.
void ResetCCAsgnBrowser::Execute() {
    DetachForExecute();
    RunCommand(kResetCCAssign, ReadValue(kToId), 0, 0, 0, kProtectNone, nullptr,
               "Reset CC Assign Error!");
    EndModal();
}

// ---- swap insert effects ------------------------------------------------------------------------

SwapIFXBrowserLayer::SwapIFXBrowserLayer(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {}

void SwapIFXBrowserLayer::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 45, "From");
    AddDropdown(c, 50, 45, kDropdownSwitch, kFromId, {"IFX1", "IFX2", "IFX3", "IFX4", "IFX5"});
    AddLabel(c, 15, 120, "To");
    AddDropdown(c, 50, 120, kDropdownSwitch, kToId, {"IFX1", "IFX2", "IFX3", "IFX4", "IFX5"});
}

// Events from other controls are ignored. For the two slot dropdowns the new value is written back
// into the control, where Execute reads it.
void SwapIFXBrowserLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control || (control->GetId() != kFromId && control->GetId() != kToId))
        return;
    if (auto* list = dynamic_cast<QJDropdownList*>(control))
        list->SetValue(value, true);
}

// From is passed first and To second.
void SwapIFXBrowserLayer::Execute() {
    DetachForExecute();
    // Equal slots are sent as they are: the instrument refuses them.
    RunCommand(kSwapIFX, ReadValue(kFromId), ReadValue(kToId), 0, 0, kProtectNone, nullptr,
               "Swap IFX Error!");
    EndModal();
}
