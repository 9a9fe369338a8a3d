/*
 * Lays out three arpeggio step dialogs and turns their controls into commands. CreateControls
 * builds the inputs, and Execute detaches the dialog, reads the values, passes them to RunCommand
 * with the error texts and ends the modal state. The copy dialog also corrects its inputs while
 * they change: drags and typed text both go through FieldIndex and are limited by the opposite end
 * of the source range. Its m_fields array is indexed by control id, so creation order must match
 * the enum.
 */
#include "browsers/ArpStepDialogs.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"

namespace {
constexpr int kCopySteps = 45, kInitializeSteps = 44, kRotateSteps = 48;
constexpr int kStepFieldWidth = 40, kStepFieldHeight = 13, kStepFieldCapacity = 2;
constexpr int kAlignRight = 2;

// Padding turns 7 into "07". The buffer holds any int, sign included, and a field that was not
// created is skipped.
void SetStepText(CHfcCtrlCharEditText* field, int step) {
    if (!field)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", step);
    field->SetData(text, true);
}

void StoreValue(CHfcControl* control, int value) {
    control->SetValue(value);
    control->Redraw();
}
} // namespace

// ---- copy steps ---------------------------------------------------------------------------------

ARPCopyStepsBrowser::ARPCopyStepsBrowser(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {}

void ARPCopyStepsBrowser::CreateControls(QJControlCreater& c) {
    // The place index is also the control id: 0 is From, 1 is To and 2 is the destination.
    // Reordering the table moves the fields away from their labels.
    static const struct { int x, y; } kPlaces[3] = {{80, 45}, {160, 45}, {80, 90}};
    AddLabel(c, 15, 45, "From Step");
    AddLabel(c, 137, 48, "~");
    AddLabel(c, 15, 90, "To Step");
    for (int i = 0; i < 3; ++i) {
        CHfcCtrlCharEditText* field =
            c.CreateEditText(kPlaces[i].x, kPlaces[i].y, kStepFieldWidth, kStepFieldHeight,
                             kStepFieldCapacity, i, false, kAlignRight, 0);
        // A failed creation leaves a null entry in m_fields, which is why the other methods test
        // each end of the range before using it.
        if (!field)
            continue;
        AddControl(field, false);
        field->SetListener(this);
        field->Show(false);
        field->SetMin(kFirstStep);
        field->SetMax(kLastStep);
        field->SetValue(kFirstStep);
        m_fields[i] = field;
    }
}

CHfcCtrlCharEditText* ARPCopyStepsBrowser::GetStepField(int id) const {
    return id >= 0 && id < 3 ? m_fields[id] : nullptr;
}

// Returns -1 for null and for a control that is not one of the step fields, so callers can drop
// foreign events.
int ARPCopyStepsBrowser::FieldIndex(CHfcControl* control) const {
    for (int i = 0; control && i < 3; ++i)
        if (m_fields[i] && control == m_fields[i])
            return i;
    return -1;
}

void ARPCopyStepsBrowser::UpdateStepTexts() {
    for (CHfcCtrlCharEditText* field : m_fields)
        if (field)
            SetStepText(field, field->GetValue());
}

void ARPCopyStepsBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    const int i = FieldIndex(control);
    if (i < 0)
        return;
    // The moved end stops at the other one instead of pushing it. With To at 8, dragging From to
    // 10 stores 8. The destination has no partner and keeps its value.
    int v = value;
    if (i == kFromId && m_fields[kToId])
        v = std::min(v, m_fields[kToId]->GetValue());
    else if (i == kToId && m_fields[kFromId])
        v = std::max(v, m_fields[kFromId]->GetValue());
    StoreValue(control, v);
    UpdateStepTexts();
}

void ARPCopyStepsBrowser::OnControlTextCommitted(CHfcControl* control, void* text) {
    const int i = FieldIndex(control);
    if (i < 0)
        return;
    CHfcCtrlCharEditText* field = m_fields[i];
    // The limits are applied below, per field. With To at 8, typing 20 into From gives 8 and
    // typing 0 gives the minimum, 1.
    int v = ParseTypedNumber(static_cast<const char*>(text), INT_MAX);
    if (i == kFromId) {
        if (m_fields[kToId])
            v = std::min(v, m_fields[kToId]->GetValue());
        v = std::max(v, field->GetMin());
    } else if (i == kToId) {
        // The upper limit comes first, then From as the lower one: with From at 5, typing 99 gives
        // 64 and typing 3 gives 5.
        v = std::min(v, field->GetMax());
        if (m_fields[kFromId])
            v = std::max(v, m_fields[kFromId]->GetValue());
    } else {
        v = std::clamp(v, field->GetMin(), field->GetMax());
    }
    StoreValue(field, v);
    SetStepText(field, v);
}

void ARPCopyStepsBrowser::Execute() {
    DetachForExecute();
    // Screen steps start at 1 and command steps at 0, so copying 1 to 16 onto 17 sends 0, 15 and
    // 16.
    const int from = ReadValue(kFromId), to = ReadValue(kToId), dest = ReadValue(kDestId);
    RunCommand(kCopySteps, from - 1, to - 1, dest - 1, 0, kProtectArpPattern,
               "Copy Arpeggio Step Error!\nWrite Protected.", "Copy Arpeggio Step Error!");
    EndModal();
}

bool ARPCopyStepsBrowser::OnDestroy() {
    // The loop variable is a reference to the pointer, so the member array itself is cleared. From
    // here FieldIndex finds no match.
    for (CHfcCtrlCharEditText*& field : m_fields)
        field = nullptr;
    return ActionDialogBase::OnDestroy();
}

// ---- initialize steps ---------------------------------------------------------------------------

InitializeStepsBrowser::InitializeStepsBrowser(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {}

void InitializeStepsBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 48, "Initialize Type");
    AddDropdown(c, 90, 45, kDropdownSwitch, kTypeId, {"Empty", "Full"});
}

void InitializeStepsBrowser::Execute() {
    DetachForExecute();
    // The dropdown value is sent as it is, without the minus one that step numbers need.
    RunCommand(kInitializeSteps, ReadValue(kTypeId), 0, 0, 0, kProtectArpPattern,
               "Initialize Steps Error!\nWrite Protected.", "Initialize Steps Error!");
    EndModal();
}

// ---- rotate steps -------------------------------------------------------------------------------

ARPRotateStepsBrowser::ARPRotateStepsBrowser(W35807::IRemoteSynth* synth, const char* title)
    : ActionDialogBase(synth, title) {}

void ARPRotateStepsBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 48, "Direction");
    AddDropdown(c, 80, 45, kDropdownSwitch, kDirectionId, {"Forward", "Backward"});
}

void ARPRotateStepsBrowser::Execute() {
    DetachForExecute();
    // Only the direction is sent; the other three arguments are zero.
    RunCommand(kRotateSteps, ReadValue(kDirectionId), 0, 0, 0, kProtectArpPattern,
               "Rotate Arpeggio Error!\nWrite Protected.", "Rotate Arpeggio Step Error!");
    EndModal();
}
