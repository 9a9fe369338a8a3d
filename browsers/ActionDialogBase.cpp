/*
 * Carries an action page from opening to closing. Opening builds the derived page's controls and
 * then the two switches; a press on OK enters the derived Execute, which can detach the controls,
 * read their values and send one command behind a write-protect test. The builders hand each
 * control to the layer, which owns it, so the pointers kept or returned here are borrowed and end
 * with the layer's controls.
 */
#include "browsers/ActionDialogBase.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/HfcMessageBox.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindow.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kOkX = 140, kCancelX = 49, kSwitchY = 385;
constexpr int kLabelHeight = 13;
constexpr int kFieldWidth = 164, kFieldHeight = 16;
constexpr int kCheckCaptionGap = 20;
// Bit 31 is the sign bit of int, so a press is reported as a negative number.
constexpr int kPressBit = static_cast<int>(0x80000000u);
} // namespace

ActionDialogBase::ActionDialogBase(W35807::IRemoteSynth* synth, const char* title)
    : CTabPageLayer(synth, title) {}

ActionDialogBase::~ActionDialogBase() = default;

// ---- opening ----------------------------------------------------------------------------------

bool ActionDialogBase::OnCreate() {
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    // The derived page's controls go first, so OK and Cancel follow them in the layer, and
    // InitialUpdate finds all of them in place.
    CreateControls(creater);
    CreateOKSwitch(creater);
    CreateCancelSwitch(creater);
    // Both creators leave their switch disabled, or the member null when it could not be made.
    // Cancel also changes from 0 to 1 here; OK already has that value.
    if (m_ok)
        m_ok->Enable(true);
    if (m_cancel) {
        m_cancel->SetValue(1, true);
        m_cancel->Enable(true);
    }
    InitialUpdate();
    return true;
}

void ActionDialogBase::CreateOKSwitch(QJControlCreater& creater) {
    m_ok = creater.CreateSwitch(kOkX, kSwitchY, "Switch_Blue_OK", 2, kOkId, 0);
    if (!m_ok)
        return;
    AddControl(m_ok, false);
    m_ok->SetListener(this);
    // The argument is the redraw flag: false shows the switch without drawing it yet, and does not
    // hide it.
    m_ok->Show(false);
    m_ok->SetValue(1, true);
    m_ok->Disable(true);
}

void ActionDialogBase::CreateCancelSwitch(QJControlCreater& creater) {
    m_cancel = creater.CreateSwitch(kCancelX, kSwitchY, "Switch_Blue_Cancel", 2, kCancelId, 0);
    if (!m_cancel)
        return;
    AddControl(m_cancel, false);
    m_cancel->SetListener(this);
    m_cancel->Show(false);
    m_cancel->SetValue(0, true);
    m_cancel->Disable(true);
}

QJStaticText* ActionDialogBase::AddLabel(QJControlCreater& creater, int x, int y, const char* text,
                                         int width, std::uint32_t colour, const char* font) {
    QJStaticText* label =
        creater.CreateTextWithFont(x, y, width, kLabelHeight, text, font, colour, 0, 0, -1);
    if (!label)
        return nullptr;
    AddControl(label, false);
    label->Show(false);
    return label;
}

QJDropdownList* ActionDialogBase::AddDropdown(QJControlCreater& creater, int x, int y, int style,
                                              int id) {
    QJDropdownList* list = creater.CreateDropdownList(x, y, style, id);
    if (!list)
        return nullptr;
    AddControl(list, false);
    list->SetListener(this);
    list->Show(false);
    return list;
}

QJDropdownList* ActionDialogBase::AddDropdown(QJControlCreater& creater, int x, int y, int style,
                                              int id, std::initializer_list<const char*> items) {
    QJDropdownList* list = AddDropdown(creater, x, y, style, id);
    if (!list)
        return nullptr;
    for (const char* item : items)
        list->AddItem(item, false);
    // Set last, when the items have given the list its range.
    list->SetValue(0, true);
    return list;
}

CHfcCtrlCharEditText* ActionDialogBase::AddNumberField(QJControlCreater& creater, int x, int y,
                                                       int id, int capacity) {
    CHfcCtrlCharEditText* field =
        creater.CreateEditText(x, y, kFieldWidth, kFieldHeight, capacity, id, false, 0, 0);
    if (!field)
        return nullptr;
    AddControl(field, false);
    field->SetListener(this);
    field->Show(false);
    // Only the lower limit is common to the pages; an upper one is left to the derived page.
    field->SetMin(0);
    return field;
}

CHfcCtrlSwitch* ActionDialogBase::AddCheckBox(QJControlCreater& creater, int x, int y, int id,
                                              const char* caption, int captionWidth) {
    CHfcCtrlSwitch* box = creater.CreateCheckBox(x, y, id, 0);
    if (!box)
        return nullptr;
    AddControl(box, false);
    box->SetListener(this);
    box->Show(false);
    box->SetMin(0);
    box->SetMax(1);
    // A box at 40, 100 gets its caption at 60, 101. A caption that cannot be made does not fail
    // the box.
    if (caption)
        AddLabel(creater, x + kCheckCaptionGap, y + 1, caption, captionWidth);
    return box;
}

// ---- presses ------------------------------------------------------------------------------------

bool ActionDialogBase::OnControlClicked(CHfcControl* control, int, int, int) {
    // Past this test control is not null, so a switch that was never made, whose member is null,
    // matches no press.
    if (!control)
        return false;
    // Pointer and id must both match, so a derived page's own control that carries 1010 or 1011
    // starts nothing here.
    if (control == m_ok && control->GetId() == kOkId)
        Execute();
    else if (control == m_cancel && control->GetId() == kCancelId)
        EndModal();
    return false;
}

// ---- executing ----------------------------------------------------------------------------------

void ActionDialogBase::DetachForExecute(CHfcControl* box) {
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (CHfcControl* c : {static_cast<CHfcControl*>(m_ok), static_cast<CHfcControl*>(m_cancel), box}) {
        if (!c)
            continue;
        c->Disable(true);
        c->SetListener(nullptr);
    }
}

void ActionDialogBase::DetachForExecute(std::initializer_list<CHfcControl*> boxes) {
    // Without an argument only the single-box overload fits. It handles OK and Cancel with a null
    // box, and the loop below adds the others.
    DetachForExecute();
    for (CHfcControl* box : boxes) {
        if (!box)
            continue;
        box->Disable(true);
        box->SetListener(nullptr);
    }
}

int ActionDialogBase::ReadValue(int id) {
    CHfcControl* control = FindControl(id, 0);
    return control ? control->GetValue() : 0;
}

std::uint32_t ActionDialogBase::ProtectFlagOfMode(int mode) {
    switch (mode) {
    case 0:
    case 1:
        return kProtectCombi;
    case 2:
    case 3:
        return kProtectProgram;
    case 4:
        return kProtectSong;
    // This 0 equals kProtectNone but means the opposite: the mode has no flag and counts as
    // protected. Passing it on as a protectFlag would skip the test, so IsProtected checks for it
    // right after the lookup.
    default:
        return 0;
    }
}

// Doubt counts as protected: no synthesizer, a mode without a flag, or no global section all
// answer true. kProtectNone has to be tested first, since it answers false even without a
// synthesizer.
bool ActionDialogBase::IsProtected(std::uint32_t protectFlag) {
    if (protectFlag == kProtectNone)
        return false;
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return true;
    std::uint32_t flag = protectFlag;
    if (protectFlag == kProtectByMode) {
        flag = ProtectFlagOfMode(synth->GetMode());
        if (flag == 0)
            return true;
    }
    W35807::ISection* global = synth->GetGlobalSection();
    // Without the global settings nothing says the memory is open.
    if (!global)
        return true;
    // The flag is itself the parameter id. In mode 3, kProtectByMode has become 0x80000205 by now,
    // and a nonzero value of that parameter means protected.
    return global->GetValue(static_cast<std::int32_t>(flag)) != 0;
}

ActionDialogBase::Outcome ActionDialogBase::RunCommand(int command, int p1, int p2, int p3, int p4,
                                                       std::uint32_t protectFlag,
                                                       const char* protectText,
                                                       const char* failureText,
                                                       RemoteResult* result) {
    // Tested before the synthesizer itself: when there is none, a command with a flag answers
    // Protected and shows the protect text, while one with kProtectNone passes and answers Failed
    // below. In the Protected case result is left untouched.
    if (IsProtected(protectFlag)) {
        if (protectText)
            ShowMessage(protectText);
        return Outcome::Protected;
    }
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth || !synth->ExecuteCommand(command, p1, p2, p3, p4, result)) {
        if (failureText)
            ShowMessage(failureText);
        return Outcome::Failed;
    }
    return Outcome::Succeeded;
}

int ActionDialogBase::ShowMessage(const std::string& text, int kind, int icon) {
    CHfcWindow* window = GetWindow();
    HWND owner = window ? window->GetHwnd() : nullptr;
    // A local copy, so the caption stays valid while the box waits, even if another thread changes
    // the title meanwhile.
    const std::string caption = GetEditorTitle();
    return HfcMessageBoxOwned(text.c_str(), caption.c_str(), owner, kind, icon);
}

// ---- shared rules -------------------------------------------------------------------------------

int ActionDialogBase::ParseTypedNumber(const char* text, int limit) {
    if (!text)
        return 0;
    errno = 0;
    long n = std::strtol(text, nullptr, 10);
    // strtol saturates out-of-range texts at LONG_MIN / LONG_MAX; both end
    // up at a bound below.
    if (n < 0)
        return 0;
    // With a negative limit each n that gets here is above it, and the lower bound wins: the
    // answer is 0. Past this test n is at most limit, so the cast to int loses nothing.
    if (n > limit)
        return limit < 0 ? 0 : limit;
    return static_cast<int>(n);
}

bool ActionDialogBase::ToggleCheckBox(CHfcControl* box, int reported) {
    if (!box || (reported & kPressBit) == 0)
        return false;
    auto* sw = dynamic_cast<CHfcCtrlSwitch*>(box);
    // The low bits are taken as the state before the press: 0x80000000 sets 1 and 0x80000001 sets
    // 0. A plain 1 has no press bit and was turned away above.
    const int next = (reported & ~kPressBit) == 0 ? 1 : 0;
    if (sw)
        sw->SetValue(next, true);
    else
        box->SetValue(next);
    return true;
}

// ---- closing ------------------------------------------------------------------------------------

bool ActionDialogBase::OnDestroy() {
    // Cleared before the base class deletes the controls, so that the getters and the press test
    // do not meet dangling pointers.
    m_ok = nullptr;
    m_cancel = nullptr;
    return CTabPageLayer::OnDestroy();
}
