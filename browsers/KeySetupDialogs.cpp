/*
 * Runs the dialogs whose fields each hold a key number and show it as a note name. A field's id is
 * also its index in m_fields, which is how value and text reports find their field. Both kinds of
 * report pass through Order before the value is stored, so Execute can read the fields as they
 * stand. The derived dialogs only lay out their fields and name the command to run.
 */
#include "browsers/KeySetupDialogs.h"

#include <algorithm>
#include <string>

#include "controls/QJControlCreater.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/NoteNames.h"

namespace {
constexpr int kCopyKeySetup = 38, kSwapKeySetup = 39;
constexpr int kKeyFieldWidth = 40, kKeyFieldHeight = 13, kKeyFieldCapacity = 4;
constexpr int kAlignRight = 2;

void SetKeyText(CHfcCtrlCharEditText* field, int key) {
    if (!field)
        return;
    // The name is held in a local so that the pointer stays valid throughout the SetData call.
    std::string name = GetNoteName(key);
    field->SetData(const_cast<char*>(name.c_str()), true);
}
} // namespace

KeySetupDialogBase::KeySetupDialogBase(W35807::IRemoteSynth* synth, const char* title,
                                       int fieldCount, bool orderedRange)
    : ActionDialogBase(synth, title), m_fieldCount(fieldCount), m_orderedRange(orderedRange) {}

// A result of 0 from the number parser is ambiguous, since it may mean key 0 or text that is no
// number, so only then is the text tried as a note name. "G9" takes this second path and gives
// 127. A name outside 0 to 127 leaves the key at 0.
int KeySetupDialogBase::KeyFromText(const char* text) {
    int v = ParseTypedNumber(text, kHighestKey);
    if (v == 0 && text) {
        const int note = FindNoteByName(text);
        if (note >= kLowestKey && note <= kHighestKey)
            v = note;
    }
    return v;
}

void KeySetupDialogBase::AddKeyField(QJControlCreater& c, int x, int y, int id) {
    // The id indexes m_fields, so it is checked before anything is created. A field that can't be
    // created leaves its slot null, and the other methods skip such slots.
    if (id < 0 || id >= m_fieldCount)
        return;
    CHfcCtrlCharEditText* field = c.CreateEditText(x, y, kKeyFieldWidth, kKeyFieldHeight,
                                                   kKeyFieldCapacity, id, false, kAlignRight, 0);
    if (!field)
        return;
    AddControl(field, false);
    field->SetListener(this);
    field->Show(false);
    field->SetMin(kLowestKey);
    field->SetMax(kHighestKey);
    field->SetValue(kLowestKey);
    m_fields[id] = field;
}

CHfcCtrlCharEditText* KeySetupDialogBase::GetKeyField(int id) const {
    return id >= 0 && id < m_fieldCount ? m_fields[id] : nullptr;
}

int KeySetupDialogBase::FieldIndex(CHfcControl* control) const {
    for (int i = 0; control && i < m_fieldCount; ++i)
        if (m_fields[i] && control == m_fields[i])
            return i;
    return -1;
}

// The field being changed stops at its partner, and the partner never moves. With fields 0 and 1
// at 60 and 72, setting field 0 to 80 gives 72, and setting field 1 to 50 gives 60. A third field
// is not limited.
int KeySetupDialogBase::Order(int index, int value) const {
    if (!m_orderedRange)
        return value;
    if (index == 0 && m_fields[1])
        return std::min(value, m_fields[1]->GetValue());
    if (index == 1 && m_fields[0])
        return std::max(value, m_fields[0]->GetValue());
    return value;
}

void KeySetupDialogBase::UpdateKeyTexts() {
    for (int i = 0; i < m_fieldCount; ++i)
        if (m_fields[i])
            SetKeyText(m_fields[i], m_fields[i]->GetValue());
}

void KeySetupDialogBase::OnControlValueChanged(CHfcControl* control, int value) {
    const int i = FieldIndex(control);
    if (i < 0)
        return;
    // The value stored may differ from the one reported, so the texts are rewritten afterwards
    // from the stored values.
    control->SetValue(Order(i, value));
    control->Redraw();
    UpdateKeyTexts();
}

void KeySetupDialogBase::OnControlTextCommitted(CHfcControl* control, void* text) {
    const int i = FieldIndex(control);
    if (i < 0)
        return;
    // Unreadable text becomes key 0 and is then ordered like any other key: typed into field 1
    // while field 0 holds 60, it ends as 60. The field then shows the resulting note name in place
    // of what was typed.
    const int v = Order(i, KeyFromText(static_cast<const char*>(text)));
    SetKeyText(m_fields[i], v);
    control->SetValue(v);
    control->Redraw();
}

bool KeySetupDialogBase::OnDestroy() {
    // All the slots are cleared, whatever the field count, so that a late report finds no field
    // and is ignored.
    for (CHfcCtrlCharEditText*& field : m_fields)
        field = nullptr;
    return ActionDialogBase::OnDestroy();
}

// ---- copy key setup -----------------------------------------------------------------------------

CopyKeySetupBrowser::CopyKeySetupBrowser(W35807::IRemoteSynth* synth, const char* title)
    : KeySetupDialogBase(synth, title, 3, true) {}

void CopyKeySetupBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 45, "From Key");
    // The first two fields take ids 0 and 1 because Order keeps that pair in sequence; the
    // destination may be any key.
    AddKeyField(c, 80, 45, kFromId);
    AddLabel(c, 137, 48, "~");
    AddKeyField(c, 160, 45, kToId);
    AddLabel(c, 15, 90, "To Key");
    AddKeyField(c, 80, 90, kDestId);
}

void CopyKeySetupBrowser::Execute() {
    DetachForExecute();
    // The result of the command is not examined here, so the dialog closes whether or not the copy
    // took place.
    RunCommand(kCopyKeySetup, ReadValue(kFromId), ReadValue(kToId), ReadValue(kDestId), 0,
               kProtectDrumKit, "Copy Key Setup Error!\nWrite Protected.", "Copy Key Setup Error!");
    EndModal();
}

// ---- swap key setup -----------------------------------------------------------------------------

SwapKeySetupBrowser::SwapKeySetupBrowser(W35807::IRemoteSynth* synth, const char* title)
    : KeySetupDialogBase(synth, title, 2, false) {}

void SwapKeySetupBrowser::CreateControls(QJControlCreater& c) {
    AddLabel(c, 15, 45, "Source 1");
    AddKeyField(c, 80, 45, kFirstId);
    AddLabel(c, 15, 90, "Source 2");
    AddKeyField(c, 80, 90, kSecondId);
}

void SwapKeySetupBrowser::Execute() {
    DetachForExecute();
    // This command takes two keys, and the other two arguments are passed as 0. The two fields are
    // independent, so either key may be the higher.
    RunCommand(kSwapKeySetup, ReadValue(kFirstId), ReadValue(kSecondId), 0, 0, kProtectDrumKit,
               "Swap Key Setup Error!\nWrite Protected.", "Swap Key Setup Error!");
    EndModal();
}
