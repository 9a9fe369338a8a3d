/*
 * Builds and runs the step sequencer page shared by Combination and SEQ mode. A role number names
 * each control or parameter, and the mode's own GetParamId turns it into an id, so the builders
 * and handlers are written once. OnCreate builds the panes, selects step 0 and applies the enable
 * rule. From then on SelectStep keeps the slider, the step box and the velocity box on one step,
 * whether the change comes from the user or from a parameter. Parameter changes arrive in two
 * stages: OnParamValueChanged marks a refresh as pending and HandleParamValueChanged carries it
 * out.
 */
#include "pages/combimulti/CombiMultiStepSeqLayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "controls/CHfcCtrlStepSeqPatCell.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSliders.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/CCombiPlaySectionImpl.h"
#include "model/CCombiTimbreSectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CMultiTrackSectionImpl.h"
#include "model/NoteNames.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/StepSeqText.h"

namespace {

// Section kinds: passed to the base class and to GetSoundSection to pick the section whose
// parameters the page shows.
constexpr int kCombination = 0;
constexpr int kMulti = 4;
constexpr int kInitializableCombiBank = 2;
constexpr int kStyleTitle = 1;
constexpr int kStyleBold = 2;

// Roles of the controls and parameters.
constexpr int kRoleDrumProgram = 0;
constexpr int kRoleMute = 1;
constexpr int kRoleVolume = 2;
constexpr int kRolePan = 3;
constexpr int kRoleModulation = 5; // velocity, swing, accent
constexpr int kRoleResolution = 8;
constexpr int kRoleStepsPerBeat = 9;
constexpr int kRoleLength = 10;
constexpr int kRoleLengthBar = 11;
constexpr int kRoleSlider = 12;
constexpr int kRoleStepBox = 13;
constexpr int kRoleSwitch = 14;
// Roles 15 to 50 are triples, one for each tone: k = 0 gives 15, 16 and 17, and k = 11 gives 48,
// 49 and 50. A new role must not fall inside this run.
constexpr int kRoleNote = 15;     // + 3k
constexpr int kRoleGroup = 16;    // + 3k
constexpr int kRoleSelector = 17; // + 3k
// From 51 on the triples go by step: step 0 has 51 to 53 and step 63 ends at 242. CombiId relies
// on this order, as it maps the run to consecutive ids.
constexpr int kRoleVelocity = 51; // + 3s
constexpr int kRoleToneMask = 52; // + 3s
constexpr int kRoleAccent = 53;   // + 3s

// Null when there is no image cache.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// The combination's ids by role; the multi's are 0x100 lower but for the
// control ids and the switch.
int CombiId(int role, int stepBlockBase) {
    if (role < 0 || role >= CombiMultiStepSeqLayer::kRoleCount)
        return -1;
    // The step roles map straight onto the block, after its first 26 ids. With base 0x800, role 51
    // gives 0x81A and role 242 gives 0x8D9.
    if (role >= kRoleVelocity)
        return stepBlockBase + 26 + (role - kRoleVelocity);
    if (role >= kRoleNote) {
        // Note and group ids alternate: k = 11 gives 0x818 and 0x819, which ends just below the
        // first step id, 0x81A. The selector has an id above 0x10000, which names the control and
        // not a parameter.
        const int k = (role - kRoleNote) / 3;
        switch ((role - kRoleNote) % 3) {
        case 0:
            return 0x802 + 2 * k;
        case 1:
            return 0x803 + 2 * k;
        default:
            return 0x10008 + k;
        }
    }
    // Indexed by roles 0 to 14, so the order must match the role constants. Entries 4 and 5 hold
    // the same id, so both roles lead to the first modulation knob.
    constexpr int kIds[15] = {0x1800, 0x1821, 0x1802, 0x1801,  0x601,   0x601,   0x602, 0x603,
                              0x700,  0x800,  0x801,  0x10004, 0x10005, 0x10006, 0x10E};
    return kIds[role];
}

// Roles whose ids only identify controls on the page: the length bar, slider, step box and the
// instrument selector of each tone. They are the same in both modes, so the multi's shift must
// pass them by.
bool IsControlIdRole(int role) {
    return (role >= kRoleLengthBar && role <= kRoleStepBox) ||
           (role >= kRoleNote && role < kRoleVelocity && (role - kRoleNote) % 3 == 2);
}

PageMenuItem Item(int id, const char* label) {
    PageMenuItem item;
    item.commandId = id;
    item.label = label;
    return item;
}

// The menu entries below the page's own ones. The first group is common to both modes; the second
// depends on the mode.
void AppendTail(std::vector<PageMenuItem>& items, bool combination) {
    for (const PageMenuItem& item :
         {Item(-1, ""), Item(1008, "Load..."), Item(1009, "Save..."), Item(-1, ""),
          Item(1010, "Import..."), Item(1011, "Export..."), Item(-1, ""),
          Item(1012, "Receive All..."), Item(1013, "Transmit All...")})
        items.push_back(item);
    if (combination) {
        for (const PageMenuItem& item :
             {Item(1021, "Receive All Combi..."), Item(1022, "Transmit All Combi..."),
              Item(1025, "Receive Current Combi Bank..."),
              Item(1026, "Transmit Current Combi Bank..."), Item(1023, "Receive Current Combi..."),
              Item(1024, "Transmit Current Combi...")})
            items.push_back(item);
    } else {
        for (const PageMenuItem& item :
             {Item(1027, "Receive All SEQ..."), Item(1028, "Transmit All SEQ..."),
              Item(1029, "Receive 1 SEQ..."), Item(1030, "Transmit 1 SEQ...")})
            items.push_back(item);
    }
}

} // namespace

const std::array<int, 201>& CombiMultiStepSeqLayer::StepSeqEnableRoles() {
    // Constant data: nothing to build, and nothing to free when the library
    // goes (the connection thread may still refresh the page while a process
    // exits and runs the destructors of statics).
    static constexpr std::array<int, 201> kRoles = [] {
        // Nine roles are listed by hand and 192 step roles follow, 201 in all. If the loop grows,
        // the array size must grow with it, or the constant no longer compiles; an array that is
        // too large would end in zeros, repeating role 0.
        std::array<int, 201> roles{0, 1, 2, 3, 4, 11, 12, 13, 14};
        std::size_t next = 9;
        for (int role = 51; role <= 242; ++role)
            roles[next++] = role;
        return roles;
    }();
    return kRoles;
}

// The low byte of stepBlockBase must be zero: HandleParamValueChanged compares it with an id whose
// low byte is masked off.
CombiMultiStepSeqLayer::CombiMultiStepSeqLayer(W35807::IRemoteSynth* synth, int sectionKind,
                                               int stepBlockBase)
    : CombiMultiLayerBase(synth, sectionKind, false), m_stepBlockBase(stepBlockBase) {}

// The panes come first because SelectStep and UpdateEnableStates look their controls up by id and
// pass over those not found.
bool CombiMultiStepSeqLayer::OnCreate() {
    CreateBasicPanes();
    CreateInstPane();
    CreateEditPane();
    SelectStep(0);
    UpdateEnableStates();
    return CombiMultiLayerBase::OnCreate();
}

// ---- building ----------------------------------------------------------------------------

QJControlContainer* CombiMultiStepSeqLayer::TitledPane(QJControlCreater& creater, const char* title,
                                                       int x, int y, int width, int bodyHeight,
                                                       int bodyWidth) {
    // The title bar is 20 high and the body starts right below it. On return the factory's origin
    // is the body's corner, so callers place their controls relative to the body.
    AddImagePane("Container_Horizontal_1", x, y, width, 20);
    creater.SetBackground(Image("Container_Horizontal_1"));
    creater.SetOrigin(x, y);
    Put(creater.CreateLabel(5, 5, title, 100, 13, kStyleTitle, 0, 1, -1));
    QJControlContainer* body =
        AddImagePane("Container_Base", x, y + 20, bodyWidth > 0 ? bodyWidth : width, bodyHeight);
    creater.SetBackground(body->background);
    creater.SetOrigin(x, y + 20);
    return body;
}

// Takes over the control: it is handed to the page or deleted here. Callers must go on with the
// returned pointer, which is null when the control could not be made, and not with the one they
// passed in.
CHfcControl* CombiMultiStepSeqLayer::Put(CHfcControl* control, QJControlContainer* listIn,
                                         int role) {
    if (!control)
        return nullptr;
    if (!control->IsCreated()) {
        delete control; // a missing skin or font: the page goes without it
        return nullptr;
    }
    AddControl(control, false);
    control->SetListener(this);
    control->Show(true);
    if (listIn)
        listIn->AddControl(control);
    if (role >= 0) {
        // A sound selector learns its section kind before it is bound and first refreshed.
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(GetSectionKind());
        // The binding follows the role, not the control's own id. The two may differ: the length
        // bar has its own control id but is bound to the length parameter.
        BindControl(control, GetSectionKind(), GetParamId(role));
        UpdateBoundControl(control, true);
    }
    return control;
}

void CombiMultiStepSeqLayer::Label(QJControlCreater& creater, int x, int y, int w,
                                   const char* text) {
    Put(creater.CreateLabel(x, y, text, w, 13, 0, 0, 1, -1));
}

// Compares against the note id of each tone, so it works in both modes without knowing their id
// ranges.
bool CombiMultiStepSeqLayer::IsNoteId(int id) {
    for (int k = 0; k < kTones; ++k)
        if (GetParamId(kRoleNote + 3 * k) == id)
            return true;
    return false;
}

void CombiMultiStepSeqLayer::CreateBasicPanes() {
    QJControlCreater creater;
    // The title spans both halves of the pane, 480 wide, but this body covers only the left 240.
    // The right half is a pane of its own, starting at 9 + 240 = 249.
    QJControlContainer* left = TitledPane(creater, "BASIC", 9, 5, 480, 98, 240);
    Put(creater.CreateSwitch(20, 9, "Switch_Mute", 2, GetParamId(kRoleMute), 0), left, kRoleMute);
    Label(creater, 20, 27, 90, "Program");
    Put(creater.CreateSoundSelector(80, 27, 11, 4, GetParamId(kRoleDrumProgram), 0), left,
        kRoleDrumProgram);
    Label(creater, 20, 45, 90, "Volume");
    Put(creater.CreateValueBar96(80, 45, 0, 100, 0, GetParamId(kRoleVolume), false), nullptr,
        kRoleVolume);
    Label(creater, 20, 63, 90, "Pan");
    Put(creater.CreateHorizontalValueBar(80, 63, 88, 0, 127, 64, GetParamId(kRolePan), false),
        nullptr, kRolePan);

    AddImagePane("Container_Base", 249, 25, 240, 98);
    creater.SetOrigin(249, 25);
    Label(creater, 20, 27, 90, "Resolution");
    Put(creater.CreateSoundSelector(100, 27, 13, 2, GetParamId(kRoleResolution), 0), nullptr,
        kRoleResolution);
    Put(creater.CreateLabel(20, 45, "Length", 100, 13, 0, 0, 1, -1));
    Put(creater.CreateValueBar96(100, 45, 0, 100, 0, GetParamId(kRoleLength), false), nullptr,
        kRoleLength);
    Label(creater, 20, 63, 90, "Steps per Beat");
    Put(creater.CreateDropdownList(100, 63, 7, GetParamId(kRoleStepsPerBeat)), nullptr,
        kRoleStepsPerBeat);

    TitledPane(creater, "MOD", 491, 5, 316, 98);
    Put(creater.CreateLabel(80, 10, "MODULATION CONTROLS", 150, 13, kStyleBold, 0, 1, -1));
    const char* const names[3] = {"Velocity", "Swing", "Accent"};
    // Three columns, each 105 wide: the third has its label at 210 and its knob at 242.
    for (int i = 0; i < 3; ++i) {
        Put(creater.CreateLabel(105 * i, 30, names[i], 105, 10, 0, 1, 0, -1));
        Put(creater.CreateKnob(105 * i + 32, 46, 0, 127, 0, 2, 3, GetParamId(kRoleModulation + i),
                               false),
            nullptr, kRoleModulation + i);
    }
}

void CombiMultiStepSeqLayer::CreateInstPane() {
    QJControlCreater creater;
    TitledPane(creater, "INST", 491, 126, 316, 248);
    Label(creater, 10, 9, 50, "TONE");
    Label(creater, 42, 9, 50, "GROUP/ALL");
    Label(creater, 116, 9, 180, "---------- INST SELECT ----------");
    // Row r shows tone 11 - r: tone 12 on top, as in the step cells.
    for (int r = 0; r < kTones; ++r) {
        // The printed number counts from 1, the image name from 0, and each is padded by its own
        // value. The top row has k = 11, label "12" and image "Switch_Tone11"; k = 9 gives "10"
        // and "Switch_Tone09".
        const int k = kTones - 1 - r;
        const int y = 27 + 18 * r;
        const std::string number = (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
        Put(creater.CreateLabel(14, y, number.c_str(), 42, 13, 0, 0, 1, -1));
        const std::string image =
            std::string("Switch_Tone") + (k < 10 ? "0" : "") + std::to_string(k);
        Put(creater.CreateSwitch(39, y, image.c_str(), 2, GetParamId(kRoleGroup + 3 * k), 0),
            nullptr, kRoleGroup + 3 * k);
        Put(creater.CreateEditTextBySize(114, y - 1, 40, 13, GetParamId(kRoleNote + 3 * k), false),
            nullptr, kRoleNote + 3 * k);
        Put(creater.CreateLabel(157, y, ":", 10, 13, 0, 0, 1, -1));
        // The text box and this selector show the same note parameter. The selector has a control
        // id of its own, so the two can be told apart in lookups and events.
        QJSoundSelector* instrument =
            creater.CreateSoundSelector(161, y, 12, 9, GetParamId(kRoleSelector + 3 * k), 0);
        // The range is set before Put, which may delete the selector and otherwise refreshes it
        // from the bound note.
        if (instrument) {
            instrument->SetMin(0);
            instrument->SetMax(889);
            instrument->SetValue(0, false);
        }
        Put(instrument, nullptr, kRoleNote + 3 * k);
    }
}

void CombiMultiStepSeqLayer::CreateEditPane() {
    QJControlCreater creater;
    QJControlContainer* body = TitledPane(creater, "EDIT", 9, 126, 480, 248);

    auto* length = new QJArpLengthBar();
    // The bar is created directly, not by the factory, so a failed setup must free it here.
    if (length->Setup(33, 175, GetParamId(kRoleLengthBar)))
        Put(length, nullptr, kRoleLength);
    else
        delete length;
    // Corner of the length bar, kept for DrawOverlay, which places the tone legend from it.
    m_gridX = 33;
    m_gridY = 175;

    // Layer positions: the factory's origin moves to (0, 0) over the body.
    creater.SetOrigin(0, 0);
    // A column is 7 pixels wide, so step 63 starts at 33 + 441 = 474. The accent switches below
    // use the same columns.
    for (int s = 0; s < kSteps; ++s)
        Put(creater.CreateStepSeqCell(33 + 7 * s, 185, "Switch_StepSeq_SolidCircle", kTones,
                                      GetParamId(kRoleToneMask + 3 * s)),
            nullptr, kRoleToneMask + 3 * s);
    for (int s = 0; s < kSteps; ++s)
        Put(creater.CreateSwitch(33 + 7 * s, 270, "Switch_StepSeq_Accent", 2,
                                 GetParamId(kRoleAccent + 3 * s), 0),
            nullptr, kRoleAccent + 3 * s);

    // Its width of 448 is 64 steps of 7 pixels, in line with the cells above. It is put without a
    // role, since the selected step belongs to the page and is no parameter of the sound.
    auto* slider = new QJSlider();
    slider->Setup(33, 275, 448, 10, body->background, 33, 275, GetParamId(kRoleSlider));
    slider->SetMin(0);
    slider->SetMax(kSteps - 1);
    Put(slider);

    Put(creater.CreateLabel(29, 293, "STEP", 40, 13, 0, 0, 1, -1));
    if (CHfcControl* box =
            Put(creater.CreateEditTextBySize(89, 293, 70, 13, GetParamId(kRoleStepBox), false))) {
        // The box's value counts steps from 0, although its text counts from 1; SelectStep sets
        // both.
        box->SetMin(0);
        box->SetMax(kSteps - 1);
    }
    Put(creater.CreateLabel(29, 311, "Velocity", 90, 13, 0, 0, 1, -1));
    // This one box serves the velocities of all steps. It has a fixed control id because its
    // parameter changes with the selection; it starts on step 0 and SelectStep rebinds it.
    if (CHfcControl* velocity =
            Put(creater.CreateEditTextBySize(89, 311, 70, 13, kVelocityBoxId, false))) {
        BindControl(velocity, GetSectionKind(), GetParamId(kRoleVelocity));
        UpdateBoundControl(velocity, true);
    }
}

// ---- the selected step and the enable rule -------------------------------------------------

int CombiMultiStepSeqLayer::GetSelectedStep() {
    // The slider's value is the record of the selected step; without a slider the result is -1.
    CHfcControl* slider = FindControl(GetParamId(kRoleSlider), 0);
    return slider ? slider->GetValue() : -1;
}

// Out-of-range steps are clamped, and a control that is not there is passed over. Step 5 puts the
// slider on 5, shows "6" in the box and binds the velocity box to base + 26 + 15, which is 0x829
// in a combination and 0x729 in a multi.
void CombiMultiStepSeqLayer::SelectStep(int step) {
    step = std::clamp(step, 0, kSteps - 1);
    if (auto* slider = dynamic_cast<QJSlider*>(FindControl(GetParamId(kRoleSlider), 0)))
        slider->SetValue(step, true);
    if (CHfcControl* box = FindControl(GetParamId(kRoleStepBox), 0)) {
        box->SetValue(step);
        std::string text = std::to_string(step + 1);
        box->SetData(text.data(), true);
    }
    if (CHfcControl* velocity = FindControl(kVelocityBoxId, 0)) {
        // The old binding must be replaced before the refresh, or the box would show the previous
        // step's velocity.
        RebindControl(velocity, GetSectionKind(), m_stepBlockBase + 26 + 3 * step);
        UpdateBoundControl(velocity, true);
    }
}

void CombiMultiStepSeqLayer::UpdateEnableStates() {
    RefreshAllControls(nullptr, true);
    // A value of 0 means on. The states are applied after the refresh, so they have the last word.
    const bool on = GetParamValue(GetSectionKind(), GetParamId(kRoleSwitch)) == 0;
    auto apply = [on](CHfcControl* control) {
        if (!control)
            return;
        if (on)
            control->Enable(true);
        else
            control->Disable(true);
    };
    // Some roles in the list have no control with their id, such as the velocities of the single
    // steps; apply skips the null. That is also why the velocity box is handled separately below.
    for (int role : StepSeqEnableRoles())
        apply(FindControl(GetParamId(role), 0));
    apply(FindControl(kVelocityBoxId, 0));
    SetDirty(true);
}

// ---- input and events --------------------------------------------------------------------

void CombiMultiStepSeqLayer::OnControlValueChanged(CHfcControl* control, int value) {
    const int id = control ? control->GetId() : -1;
    // Moving the slider or changing the step box only changes the selection, so the event stops
    // here and does not reach the base class as a parameter edit.
    if (id == GetParamId(kRoleSlider) || id == GetParamId(kRoleStepBox)) {
        SelectStep(value);
        return;
    }
    CombiMultiLayerBase::OnControlValueChanged(control, value);
}

void CombiMultiStepSeqLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    const char* text = payload ? static_cast<const char*>(payload) : "";
    const int id = control ? control->GetId() : -1;
    if (id == GetParamId(kRoleStepBox)) {
        // Typed steps count from 1: "17" selects step 16, and "0" gives -1, which is clamped to 0.
        // The clamp is done in long long, before the value is narrowed to int.
        const long long step = step_seq_text::LeadingNumber(text) - 1;
        SelectStep(static_cast<int>(std::clamp<long long>(step, 0, kSteps - 1)));
        return;
    }
    if (control && IsNoteId(id) && dynamic_cast<CHfcCtrlCharEditText*>(control)) {
        // The typed text is turned into a note number, and the box then shows that note's name.
        // Text and value are both set before the base class handles the commit.
        const int note = step_seq_text::TypedNote(text);
        std::string name = GetNoteName(note);
        control->SetData(name.data(), true);
        control->SetValue(note);
    }
    CombiMultiLayerBase::OnControlTextCommitted(control, payload);
}

void CombiMultiStepSeqLayer::OnCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                   const SoundRef* sound) {
    SetDirty(true);
    CombiMultiLayerBase::OnCurrentSoundChanged(synth, sound);
}

void CombiMultiStepSeqLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // Calls EditTabPageLayerBase directly, not the CombiMultiLayerBase version. In SEQ mode a
    // change of the current track only selects that track and leaves no refresh pending.
    EditTabPageLayerBase::OnParamValueChanged(section, id);
    if (id == kCurrentTrackParam && GetSectionKind() == kMulti) {
        SelectCurrentTrack();
        return;
    }
    m_enablePending = true;
    SetDirty(true);
}

void CombiMultiStepSeqLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    CombiMultiLayerBase::HandleParamValueChanged(section, id);
    // The flag is cleared before the work, and several changes noted since the last call cost one
    // refresh.
    if (m_enablePending) {
        m_enablePending = false;
        UpdateEnableStates();
    }
    // A step's tone mask or accent selects that step; its velocity does not.
    const int d = (id & 0xFF) - 26;
    // Each step has three ids: velocity, tone mask, accent. With base 0x800, id 0x82A gives d = 16
    // and selects step 5; 0x829 gives d = 15, a velocity, and leaves the selection alone.
    if ((id & 0xFF00) == m_stepBlockBase && d >= 0 && d <= 191 && d % 3 != 0)
        SelectStep(d / 3);
    if (id == GetParamId(kRoleDrumProgram))
        NotifyDrumNotes(section);
}

void CombiMultiStepSeqLayer::DrawOverlay(CHfcDrawContext* context) {
    CHfcBmp* legend = Image("Image_StepSeq_Tone");
    if (!context || !legend)
        return;
    // With the length bar at (33, 175) the legend lands at (21, 185), left of the step cells and
    // level with their top.
    context->DrawBmp(m_gridX - 12, m_gridY + 10, legend->Width(), legend->Height(), legend, 0, 0);
}

// ---- the leaves ---------------------------------------------------------------------------

CombiStepSeqLayer::CombiStepSeqLayer(W35807::IRemoteSynth* synth)
    : CombiMultiStepSeqLayer(synth, kCombination, 0x800) {}

int CombiStepSeqLayer::GetParamId(int role) {
    return CombiId(role, GetStepBlockBase());
}

void CombiStepSeqLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    SoundRef current = kNoSoundRef;
    if (GetSynth())
        GetSynth()->GetCurrentSound(&current);
    // The current sound's bank decides the entry; without a synth, kNoSoundRef is what gets
    // tested.
    items.push_back(current.bank == kInitializableCombiBank
                        ? Item(1032, "Write/Initialize Combination...")
                        : Item(1031, "Write Combination..."));
    items.push_back(Item(1041, "Copy Step Seq..."));
    AppendTail(items, true);
}

// Runs when the drum program's id has changed. It acts only if the change came from a timbre
// section and the switch is 0, then reports every tone's note on the combination's section,
// although the note values themselves have not changed.
void CombiStepSeqLayer::NotifyDrumNotes(W35807::ISection* section) {
    if (!dynamic_cast<CCombiTimbreSectionImpl*>(section) || !GetSynth())
        return;
    auto* owner = dynamic_cast<CCombiPlaySectionImpl*>(GetSynth()->GetSoundSection(kCombination));
    if (!owner || owner->GetValueUnclamped(GetParamId(kRoleSwitch)) != 0)
        return;
    for (int k = 0; k < kTones; ++k)
        owner->NotifyParam(GetParamId(kRoleNote + 3 * k));
}

MultiStepSeqLayer::MultiStepSeqLayer(W35807::IRemoteSynth* synth)
    : CombiMultiStepSeqLayer(synth, kMulti, 0x700) {}

int MultiStepSeqLayer::GetParamId(int role) {
    // The switch does not follow the 0x100 rule: shifting the combination's 0x10E would give 0x0E.
    if (role == kRoleSwitch)
        return 0x0B;
    if (role >= kRoleVelocity && role < kRoleCount)
        return CombiId(role, GetStepBlockBase()); // already on the multi's block
    const int id = CombiId(role, GetStepBlockBase());
    // The first tone's note goes from 0x802 to 0x702, while the slider keeps 0x10005. An unknown
    // role must stay -1, so it is tested before the subtraction.
    return id < 0 || IsControlIdRole(role) ? id : id - 0x100;
}

void MultiStepSeqLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    items.push_back(Item(1038, "Write SEQ..."));
    items.push_back(Item(1041, "Copy Step Seq..."));
    AppendTail(items, false);
}

// The SEQ counterpart: the change must come from a track section, and the notes are reported on
// the multi's section.
void MultiStepSeqLayer::NotifyDrumNotes(W35807::ISection* section) {
    if (!dynamic_cast<CMultiTrackSectionImpl*>(section) || !GetSynth())
        return;
    auto* owner = dynamic_cast<CMultiSectionImpl*>(GetSynth()->GetSoundSection(kMulti));
    if (!owner || owner->GetValueUnclamped(GetParamId(kRoleSwitch)) != 0)
        return;
    for (int k = 0; k < kTones; ++k)
        owner->NotifyParam(GetParamId(kRoleNote + 3 * k));
}
