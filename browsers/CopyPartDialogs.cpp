/*
 * Builds and runs the dialogs that copy a part of a program, combination or song. Control reports
 * go first to the source handling in CopySourceDialog, which keeps category, number and name in
 * step; what it does not claim is left to the dialog's own lists and boxes. On Execute,
 * ResolveSource turns the selection into a bank and number, and one command is run or a failure
 * message shown before the dialog ends. Two intermediate classes share that sequence and leave
 * layout and, where there is a source list, the packed last argument to their subclasses; the step
 * sequence dialog has its own, because it checks protection and the command's result itself.
 */
#include "browsers/CopyPartDialogs.h"

#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Positions in the source list, where 1 is a combination.
constexpr int kProgramSource = 0, kSongSource = 2;
constexpr int kCopyOsc = 7, kCopyEg = 9, kCopyLfo = 10, kCopyArp = 13, kCopyDrumTrack = 14,
              kCopyIfx = 16, kCopyMfx = 18, kCopyStepSeq = 22;

// Both program modes count for the arpeggiator dialog; the "Program Settings too" boxes test for
// mode 2 alone.
bool IsProgramMode(int mode) {
    return mode == 2 || mode == 3;
}

// The position in these lists is the part number sent, so "Amp EG (OSC2)" is 4. Source and
// destination use the same list, and the numbers therefore mean the same on both sides. The arrays
// behind the lists live as long as the lists themselves.
const std::initializer_list<const char*> kEgItems = {
    "Pitch EG", "Filter EG (OSC1)", "Amp EG (OSC1)", "Filter EG (OSC2)", "Amp EG (OSC2)"};
const std::initializer_list<const char*> kLfoItems = {"LFO1 (OSC1)", "LFO2 (OSC1)", "LFO1 (OSC2)",
                                                      "LFO2 (OSC2)", "Common LFO"};
} // namespace

// ---- oscillator, EG, LFO ------------------------------------------------------------------------

CopyProgramPartDialog::CopyProgramPartDialog(W35807::IRemoteSynth* synth, const char* title,
                                             int command, const char* failureText)
    : CopySourceDialog(synth, title, Origin::ModePrograms), m_command(command),
      m_failureText(failureText) {}

// The result can be ignored, since the part lists need no reaction: Execute reads them when it
// runs.
void CopyProgramPartDialog::OnControlValueChanged(CHfcControl* control, int value) {
    HandleSourceValue(control, value);
}

void CopyProgramPartDialog::OnControlTextCommitted(CHfcControl* control, void* text) {
    HandleSourceText(control, static_cast<const char*>(text));
}

void CopyProgramPartDialog::Execute() {
    DetachForExecute();
    const Source source = ResolveSource();
    // Ids 2 and 3 must be the source and destination part in each subclass's CreateControls, as
    // they are read here by number.
    const int from = ReadValue(2), to = ReadValue(3);
    // An unresolved source never reaches the command; the user gets the same text as for a failed
    // copy. A valid one goes out as bank, number, source part, destination part: OSC2 of program 5
    // in bank 1 into OSC1 sends 1, 5, 1, 0.
    if (!source.valid)
        ShowMessage(m_failureText);
    else
        RunCommand(m_command, source.bank, source.number, from, to, kProtectNone, nullptr,
                   m_failureText);
    EndModal();
}

CopyOSCBrowser::CopyOSCBrowser(W35807::IRemoteSynth* synth, const char* title)
    : CopyProgramPartDialog(synth, title, kCopyOsc, "Copy OSC Error!") {}

void CopyOSCBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 48, "From");
    // OSC1 is 0 and OSC2 is 1 in both part lists.
    AddDropdown(c, 50, 45, kDropdownSwitch, 2, {"OSC1", "OSC2"});
    CreateCategoryList(c, 50, 70, kDropdownSwitch, 0);
    CreateNumberField(c, 50, 100, 1);
    AddLabel(c, 15, 223, "To");
    AddDropdown(c, 50, 220, kDropdownSwitch, 3, {"OSC1", "OSC2"});
}

CopyEGBrowser::CopyEGBrowser(W35807::IRemoteSynth* synth, const char* title)
    : CopyProgramPartDialog(synth, title, kCopyEg, "Copy EG Error!") {}

void CopyEGBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 48, "From");
    CreateCategoryList(c, 50, 45, kDropdownSwitch, 0);
    CreateNumberField(c, 50, 75, 1);
    // The part list sits below the number field here, but its id stays 2, which is what Execute
    // relies on.
    AddDropdown(c, 50, 100, kDropdownList, 2, kEgItems);
    AddLabel(c, 15, 223, "To");
    AddDropdown(c, 50, 220, kDropdownList, 3, kEgItems);
}

CopyLFOBrowser::CopyLFOBrowser(W35807::IRemoteSynth* synth, const char* title)
    : CopyProgramPartDialog(synth, title, kCopyLfo, "Copy LFO Error!") {}

void CopyLFOBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 48, "From");
    AddDropdown(c, 50, 45, kDropdownList, 2, kLfoItems);
    CreateCategoryList(c, 50, 70, kDropdownSwitch, 0);
    CreateNumberField(c, 50, 100, 1);
    AddLabel(c, 15, 223, "To");
    AddDropdown(c, 50, 220, kDropdownList, 3, kLfoItems);
}

// ---- with a source list -------------------------------------------------------------------------

CopySoundPartDialog::CopySoundPartDialog(W35807::IRemoteSynth* synth, const char* title,
                                         int command, const char* failureText)
    : CopySourceDialog(synth, title, Origin::SourceList), m_command(command),
      m_failureText(failureText) {}

void CopySoundPartDialog::CreateSourceGroup(QJControlCreater& c) {
    AddLabel(c, 15, 48, "From");
    // The source list comes first because CreateCategoryList fills itself according to the kind
    // that SourceKind reads from it.
    CreateSourceList(c, 50, 45, kDropdownSwitch, kSourceId);
    CreateCategoryList(c, 50, 70, kDropdownSwitch, kCategoryId);
    CreateNumberField(c, 50, 100, kNumberId);
}

void CopySoundPartDialog::OnControlValueChanged(CHfcControl* control, int value) {
    // HandleSourceValue returns true for the three source controls, so OnOwnValue sees only
    // reports it did not claim.
    if (!HandleSourceValue(control, value))
        OnOwnValue(control, value);
}

void CopySoundPartDialog::OnControlTextCommitted(CHfcControl* control, void* text) {
    HandleSourceText(control, static_cast<const char*>(text));
}

void CopySoundPartDialog::Execute() {
    DetachForExecute(ExecuteBox());
    // Unlike the program part dialogs, the command also gets the source list's value, ahead of
    // bank and number, and the two parts share one argument. Number 17 in combination bank 2 is
    // sent as 1, 2, 17 and the value from PackP4.
    const int sourceValue = ReadValue(kSourceId);
    const Source source = ResolveSource();
    const int p4 = PackP4();
    if (!source.valid)
        ShowMessage(m_failureText);
    else
        RunCommand(m_command, sourceValue, source.bank, source.number, p4, kProtectNone, nullptr,
                   m_failureText);
    EndModal();
}

CopyARPBrowserLayer::CopyARPBrowserLayer(W35807::IRemoteSynth* synth, const char* title)
    : CopySoundPartDialog(synth, title, kCopyArp, "Copy ARP Error!") {}

void CopyARPBrowserLayer::CreateControls(QJControlCreater& c) {
    CreateSourceGroup(c);
    // "ARP A & B", value 2, is offered only outside the program modes. The mode is read once here,
    // when the list is built.
    const bool programMode = GetSynth() && IsProgramMode(GetSynth()->GetMode());
    if (programMode)
        AddDropdown(c, 50, 125, kDropdownSwitch, kFromId, {"ARP A", "ARP B"});
    else
        AddDropdown(c, 50, 125, kDropdownSwitch, kFromId, {"ARP A", "ARP B", "ARP A & B"});
    AddLabel(c, 15, 223, "To");
    AddDropdown(c, 50, 220, kDropdownSwitch, kToId, {"ARP A", "ARP B"});
}

// A program source turns off the choice of source arpeggiator. The destination depends on the
// source as well, so its state is worked out afterwards.
void CopyARPBrowserLayer::UpdateEnableStates() {
    if (CHfcControl* from = FindControl(kFromId, 0)) {
        if (ReadValue(kSourceId) == kProgramSource)
            from->Disable(true);
        else
            from->Enable(true);
    }
    UpdateArpTargetEnable();
}

void CopyARPBrowserLayer::UpdateArpTargetEnable() {
    CHfcControl* to = FindControl(kToId, 0);
    if (!to)
        return;
    // The order of the tests matters: the program modes disable the destination whatever the
    // source is, so they must be checked before a program source ends the method.
    if (GetSynth() && IsProgramMode(GetSynth()->GetMode())) {
        to->Disable(true);
        return;
    }
    // A program source leaves the destination as it was.
    if (ReadValue(kSourceId) == kProgramSource)
        return;
    // Value 2 is "ARP A & B", which leaves no single destination to choose.
    if (ReadValue(kFromId) == 2)
        to->Disable(true);
    else
        to->Enable(true);
}

int CopyARPBrowserLayer::PackP4() {
    // Source in the high byte, destination in the low byte: ARP B into ARP A gives 0x0100, and ARP
    // A & B with ARP B in the destination list gives 0x0201.
    return (ReadValue(kFromId) & 0xFF) << 8 | (ReadValue(kToId) & 0xFF);
}

void CopyARPBrowserLayer::OnOwnValue(CHfcControl* control, int value) {
    if (control->GetId() != kFromId)
        return;
    // The value is stored first because UpdateArpTargetEnable reads the list back.
    control->SetValue(value);
    UpdateArpTargetEnable();
}

CopyDrumTrkBrowserLayer::CopyDrumTrkBrowserLayer(W35807::IRemoteSynth* synth, const char* title)
    : CopySoundPartDialog(synth, title, kCopyDrumTrack, "Copy Drum Track Error!") {}

void CopyDrumTrkBrowserLayer::CreateControls(QJControlCreater& c) {
    CreateSourceGroup(c);
    AddLabel(c, 75, 130, "Program Settings too", 200, kWhite);
    // The box takes the id that the other dialogs give to their source part list, and there is no
    // destination list.
    m_box = AddCheckBox(c, 50, 130, kFromId);
    if (m_box)
        m_box->SetValue(0, true);
}

void CopyDrumTrkBrowserLayer::UpdateEnableStates() {
    if (!m_box)
        return;
    // Enabling needs both a program source and mode 2. Disabling does not clear the box, so PackP4
    // still sends its value.
    if (ReadValue(kSourceId) == kProgramSource && GetSynth() && GetSynth()->GetMode() == 2)
        m_box->Enable(true);
    else
        m_box->Disable(true);
}

int CopyDrumTrkBrowserLayer::PackP4() {
    // There is only one value here, so it goes out unshifted, not packed into two bytes.
    return ReadValue(kFromId);
}

void CopyDrumTrkBrowserLayer::OnOwnValue(CHfcControl* control, int value) {
    if (control == m_box)
        ToggleCheckBox(m_box, value);
}

CHfcControl* CopyDrumTrkBrowserLayer::ExecuteBox() {
    return m_box;
}

bool CopyDrumTrkBrowserLayer::OnDestroy() {
    m_box = nullptr;
    return CopySoundPartDialog::OnDestroy();
}

void CopyEffectDialog::UpdateEnableStates() {
    CHfcControl* to = FindControl(kToId, 0);
    if (!to)
        return;
    // Value 0 is the "All" item in both effect dialogs. The source list plays no part, as the rule
    // depends on the effect list alone.
    if (ReadValue(kFromId) == 0)
        to->Disable(true);
    else
        to->Enable(true);
}

int CopyEffectDialog::PackP4() {
    // Source effects count from 1, since 0 is "All", but destinations count from 0: IFX3 into IFX2
    // gives 0x0301. With "All" the low byte still carries the disabled list's value.
    return (ReadValue(kFromId) & 0xFF) << 8 | (ReadValue(kToId) & 0xFF);
}

void CopyEffectDialog::OnOwnValue(CHfcControl* control, int value) {
    if (control->GetId() != kFromId)
        return;
    // Stored before the update, which reads the list to decide on the destination.
    control->SetValue(value);
    UpdateEnableStates();
}

CopyIFXBrowserLayer::CopyIFXBrowserLayer(W35807::IRemoteSynth* synth, const char* title)
    : CopyEffectDialog(synth, title, kCopyIfx, "Copy IFX Error!") {}

void CopyIFXBrowserLayer::CreateControls(QJControlCreater& c) {
    CreateSourceGroup(c);
    AddDropdown(c, 50, 125, kDropdownSwitch, kFromId,
                {"All IFXs", "IFX1", "IFX2", "IFX3", "IFX4", "IFX5"});
    AddLabel(c, 15, 223, "To");
    AddDropdown(c, 50, 220, kDropdownSwitch, kToId, {"IFX1", "IFX2", "IFX3", "IFX4", "IFX5"});
}

CopyMFXBrowserLayer::CopyMFXBrowserLayer(W35807::IRemoteSynth* synth, const char* title)
    : CopyEffectDialog(synth, title, kCopyMfx, "Copy MFX Error!") {}

void CopyMFXBrowserLayer::CreateControls(QJControlCreater& c) {
    CreateSourceGroup(c);
    // The source list mixes both effect types: IFX1-5 are 1 to 5 and MFX1-2 are 6 and 7, while the
    // destinations MFX1-2 are 0 and 1. MFX1 into MFX2 is thus packed as 0x0601.
    AddDropdown(c, 50, 125, kDropdownList, kFromId,
                {"All MFXs", "IFX1", "IFX2", "IFX3", "IFX4", "IFX5", "MFX1", "MFX2"});
    AddLabel(c, 15, 223, "To");
    AddDropdown(c, 50, 220, kDropdownSwitch, kToId, {"MFX1", "MFX2"});
}

// ---- step sequence ------------------------------------------------------------------------------

CopyStepSeqBrowser::CopyStepSeqBrowser(W35807::IRemoteSynth* synth, const char* title)
    : CopySourceDialog(synth, title, Origin::SourceList) {}

void CopyStepSeqBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 48, "From");
    CreateSourceList(c, 50, 45, kDropdownSwitch, 0);
    CreateCategoryList(c, 50, 70, kDropdownSwitch, 1);
    CreateNumberField(c, 50, 100, 2);
    // The box exists only for a dialog opened in program mode.
    if (GetSynth() && GetSynth()->GetMode() == 2) {
        AddLabel(c, 75, 130, "Program Settings too", 200, kWhite);
        m_box = AddCheckBox(c, 50, 130, 3);
        if (m_box)
            m_box->SetValue(0, true);
    }
}

void CopyStepSeqBrowser::UpdateEnableStates() {
    // In other modes the box was never made, and there is nothing to update.
    if (!m_box)
        return;
    if (ReadValue(0) == kProgramSource && GetSynth() && GetSynth()->GetMode() == 2)
        m_box->Enable(true);
    else
        m_box->Disable(true);
}

void CopyStepSeqBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    if (HandleSourceValue(control, value))
        return;
    // The null test matters: without a box m_box is null too, and a null control would otherwise
    // match it.
    if (control && control == m_box)
        ToggleCheckBox(m_box, value);
}

void CopyStepSeqBrowser::OnControlTextCommitted(CHfcControl* control, void* text) {
    HandleSourceText(control, static_cast<const char*>(text));
}

void CopyStepSeqBrowser::Execute() {
    DetachForExecute(m_box);
    // Protection is checked before the source is resolved, so a protected target gives this
    // message even if the source is invalid. RunCommand is therefore called with kProtectNone
    // further down.
    if (IsProtected(kProtectByMode)) {
        ShowMessage("Copy Step Seq Error!\nWrite Protected.");
        EndModal();
        return;
    }
    const int sourceValue = ReadValue(0);
    const Source source = ResolveSource();
    // A song source, or a dialog without the box, sends 0. For a combination the box's value is
    // sent although the box is disabled.
    const int p4 = (m_box && sourceValue != kSongSource) ? m_box->GetValue() : 0;
    if (!source.valid) {
        ShowMessage("Copy Step Seq Error!");
        EndModal();
        return;
    }
    RemoteResult result = 0;
    // The result is looked at only after the command has succeeded. A value of 2 then means that
    // the source timbre was missing, which gets a message of its own.
    if (RunCommand(kCopyStepSeq, sourceValue, source.bank, source.number, p4, kProtectNone, nullptr,
                   "Copy Step Seq Error!", &result) == Outcome::Succeeded &&
        result == kSourceTimbreMissing)
        ShowMessage("Source timbre is not available.");
    EndModal();
}

bool CopyStepSeqBrowser::OnDestroy() {
    m_box = nullptr;
    return CopySourceDialog::OnDestroy();
}
