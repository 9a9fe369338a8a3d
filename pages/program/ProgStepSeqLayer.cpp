/*
 * Builds the step sequencer page pane by pane and keeps one step selected. OnCreate runs the pane
 * builders, which hand their controls to Put; Put adds a control to the page, listens to it, shows
 * it and, given a section kind, binds it to a parameter. The selection has no member of its own:
 * the step slider holds it, and SelectStep moves slider, step box and velocity box together.
 * Slider moves, typed step numbers and tone or accent changes arriving as parameter changes all
 * end in SelectStep, which looks its controls up by id and so needs the EDIT pane built.
 */
#include "pages/program/ProgStepSeqLayer.h"

#include <algorithm>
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
#include "model/CProgPlaySectionImpl.h"
#include "model/NoteNames.h"
#include "pages/combimulti/StepSeqText.h"
#include "pages/program/ProgPageMenu.h"

namespace {

constexpr int kProgram = 2;
constexpr int kStyleTitle = 1;
constexpr int kStyleBold = 2;

// Null when there is no image cache; DrawOverlay tests for that before it draws.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

ProgStepSeqLayer::ProgStepSeqLayer(W35807::IRemoteSynth* synth) : EditTabPageLayerBase(synth, "") {
    // Set here because the pane builders read the kind back through GetSectionKind() when they
    // bind their controls.
    SetSectionKind(kProgram);
}

bool ProgStepSeqLayer::OnCreate() {
    CreateBasicPanes();
    CreateInstPanes();
    CreateEditPane();
    // Has to follow CreateEditPane: the slider, step box and velocity box are found by id, and a
    // box that is not there yet would be skipped without notice.
    SelectStep(0);
    return EditTabPageLayerBase::OnCreate();
}

// ---- building ----------------------------------------------------------------------------

QJControlContainer* ProgStepSeqLayer::TitledPane(QJControlCreater& creater, const char* title,
                                                 int x, int y, int width, int bodyHeight,
                                                 int bodyWidth) {
    // The strip is 20 high and the body starts right under it: BASIC at y = 5 has its body at y =
    // 25. The title is placed while the factory still points at the strip; afterwards background
    // and origin move to the body, so the caller's coordinates count from the body's corner.
    QJControlContainer* strip = AddImagePane("Container_Horizontal_1", x, y, width, 20);
    if (bodyWidth <= 0)
        bodyWidth = width;
    creater.SetBackground(strip->background);
    creater.SetOrigin(x, y);
    Put(creater.CreateLabel(5, 5, title, 100, 13, kStyleTitle, 0, 1, -1));
    QJControlContainer* body = AddImagePane("Container_Base", x, y + 20, bodyWidth, bodyHeight);
    creater.SetBackground(body->background);
    creater.SetOrigin(x, y + 20);
    return body;
}

// Takes over the control: one that was not created properly is deleted here, and null comes back,
// so a caller that goes on using the result must test it. With the default kind of -1 the control
// stays unbound, as labels and the step slider do.
CHfcControl* ProgStepSeqLayer::Put(CHfcControl* control, QJControlContainer* listIn, int kind,
                                   int paramId) {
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
    if (kind >= 0) {
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(kind);
        // Without a paramId the control's own id names the parameter. The velocity box needs the
        // separate argument: its id is 0x100005, but it starts out bound to 0x51A.
        BindControl(control, kind, paramId >= 0 ? paramId : control->GetId());
        UpdateBoundControl(control, true);
    }
    return control;
}

void ProgStepSeqLayer::Label(QJControlCreater& creater, int x, int y, int w, const char* text) {
    Put(creater.CreateLabel(x, y, text, w, 13, 0, 0, 1, -1));
}

void ProgStepSeqLayer::CreateBasicPanes() {
    const int kind = GetSectionKind();
    QJControlCreater creater;

    QJControlContainer* left = TitledPane(creater, "BASIC", 9, 5, 480, 84, 240);
    Put(creater.CreateSwitch(20, 9, "Switch_Mute", 2, 0x902, 0), left, kind);
    Label(creater, 20, 27, 90, "Program");
    Put(creater.CreateSoundSelector(80, 27, 11, 4, kDrumProgram, 0), left, kind);
    Label(creater, 20, 45, 90, "Volume");
    Put(creater.CreateValueBar96(80, 45, 0, 100, 0, 0x901, false), nullptr, kind);
    Label(creater, 20, 63, 90, "Detune");
    Put(creater.CreateHorizontalValueBar(80, 63, 88, 0, 100, 0, 0x903, false), nullptr, kind);

    // The right half of BASIC has no strip of its own, so background and origin are set by hand: x
    // is 9 + 240, the end of the left body, and y is 5 + 20, level with it.
    AddImagePane("Container_Base", 249, 25, 240, 84);
    creater.SetBackground(Image("Container_Base"));
    creater.SetOrigin(249, 25);
    Label(creater, 20, 27, 90, "Resolution");
    Put(creater.CreateSoundSelector(100, 27, 13, 2, 0x400, 0), nullptr, kind);
    Put(creater.CreateLabel(20, 45, "Length", 100, 13, 0, 0, 1, -1));
    Put(creater.CreateValueBar96(100, 45, 0, 100, 0, kLength, false), nullptr, kind);
    Label(creater, 20, 63, 90, "Steps per Beat");
    Put(creater.CreateDropdownList(100, 63, 7, 0x500), nullptr, kind);

    TitledPane(creater, "MOD", 491, 5, 316, 84);
    Put(creater.CreateLabel(80, 10, "MODULATION CONTROLS", 150, 13, kStyleBold, 0, 1, -1));
    const char* const names[3] = {"Velocity", "Swing", "Accent"};
    // Three columns of 105 fill 315 of the pane's 316. The knobs bind by their own ids, 0x301 to
    // 0x303.
    for (int i = 0; i < 3; ++i) {
        Put(creater.CreateLabel(105 * i, 30, names[i], 105, 10, 0, 1, 0, -1));
        Put(creater.CreateKnob(105 * i + 32, 46, 0, 127, 0, 2, 3, 0x301 + i, false), nullptr,
            kProgram);
    }
}

void ProgStepSeqLayer::CreateInstPanes() {
    const int kind = GetSectionKind();
    QJControlCreater creater;

    TitledPane(creater, "INST", 491, 112, 316, 262);
    Label(creater, 10, 9, 50, "TONE");
    Label(creater, 42, 9, 50, "GROUP/ALL");
    Label(creater, 116, 9, 180, "---------- INST SELECT ----------");
    // Row r shows tone 11 - r: tone 12 on top, as in the step cells.
    for (int r = 0; r < kTones; ++r) {
        // The top row, r = 0, gives t = 11: label "12", note parameter 0x502 + 22 = 0x518 and
        // group parameter 0x519, the last ones before the step parameters begin at 0x51A.
        const int t = kTones - 1 - r;
        const int y = 27 + 18 * r;
        char number[4];
        number[0] = static_cast<char>('0' + (t + 1) / 10);
        number[1] = static_cast<char>('0' + (t + 1) % 10);
        number[2] = '\0';
        Put(creater.CreateLabel(14, y, number, 42, 13, 0, 0, 1, -1));
        // Image names count tones from 0 with two digits while the label counts from 1: t = 9 uses
        // "Switch_Tone09" beside the label "10".
        const std::string image =
            std::string("Switch_Tone") + (t < 10 ? "0" : "") + std::to_string(t);
        Put(creater.CreateSwitch(39, y, image.c_str(), 2, kFirstGroup + 2 * t, 0), nullptr,
            kProgram);
        Put(creater.CreateEditTextBySize(114, y - 1, 40, 13, kFirstNote + 2 * t, false), nullptr,
            kProgram);
        Put(creater.CreateLabel(157, y, ":", 10, 13, 0, 0, 1, -1));
        // Selector and note box share one parameter but need different ids, so the selector
        // carries the kind in its upper bits: for kind 2 and tone 0 its id is 0x20502, outside the
        // range OnControlTextCommitted treats as note boxes. That is also why Put gets the
        // parameter separately.
        QJSoundSelector* instrument =
            creater.CreateSoundSelector(161, y, 12, 9, (kind << 16) + kFirstNote + 2 * t, 0);
        // The range is set before Put, whose first update may already bring in a value. The null
        // test is needed here because the selector is used before Put can check it.
        if (instrument) {
            instrument->SetMin(0);
            instrument->SetMax(889);
            instrument->SetValue(0, false);
        }
        Put(instrument, nullptr, kProgram, kFirstNote + 2 * t);
    }

    TitledPane(creater, "BUS", 9, 271, 480, 103);
    const char* const left[4] = {"Bus Select", "FX Control Bus", "MFX Send 1", "MFX Send 2"};
    for (int i = 0; i < 4; ++i)
        Put(creater.CreateLabel(20, 9 + 18 * i, left[i], 68, 13, 0, 0, 1, -1));
    for (int j = 0; j < 5; ++j) {
        const std::string label = "IFX Patch IFX" + std::to_string(j + 1);
        Put(creater.CreateLabel(260, 9 + 18 * j, label.c_str(), 68, 13, 0, 0, 1, -1));
    }
    Put(creater.CreateDropdownList(90, 9, 7, 0x904), nullptr, kind);
    Put(creater.CreateDropdownList(90, 27, 7, 0x905), nullptr, kind);
    Put(creater.CreateValueBar96(90, 45, 0, 100, 0, 0x906, false), nullptr, kind);
    Put(creater.CreateValueBar96(90, 63, 0, 100, 0, 0x907, false), nullptr, kind);
    for (int j = 0; j < 5; ++j)
        Put(creater.CreateDropdownList(340, 9 + 18 * j, 7, 0x908 + j), nullptr, kind);
}

void ProgStepSeqLayer::CreateEditPane() {
    const int kind = GetSectionKind();
    QJControlCreater creater;
    TitledPane(creater, "EDIT", 9, 112, 480, 136);

    // Made directly rather than by the factory, so it takes page coordinates: 33 is the body's x
    // of 9 plus the 24 where the first cell starts. Until Put takes it over, a failed Setup leaves
    // the deleting to this method.
    auto* length = new QJArpLengthBar();
    if (length->Setup(33, 141, (kind << 16) + kLength))
        Put(length, nullptr, kind, kLength);
    else
        delete length;
    // The length bar's corner, kept because DrawOverlay places the tone legend from it.
    m_gridX = 33;
    m_gridY = 141;

    // Three parameters belong to a step, in the order velocity, tone mask, accent, hence the
    // stride of 3. Step 63 has its mask at 0x51B + 189 = 0x5D8. The 64 columns of 7 make 448, the
    // slider's width, so the slider lines up with the grid.
    for (int s = 0; s < kSteps; ++s)
        Put(creater.CreateStepSeqCell(24 + 7 * s, 19, "Switch_StepSeq_SolidCircle", kTones,
                                      kFirstToneMask + 3 * s),
            nullptr, kind);
    for (int s = 0; s < kSteps; ++s)
        Put(creater.CreateSwitch(24 + 7 * s, 104, "Switch_StepSeq_Accent", 2, kFirstAccent + 3 * s,
                                 0),
            nullptr, kind);

    auto* slider = new QJSlider();
    slider->Setup(33, 241, 448, 10, Image("Container_Base"), 33, 241, kSliderId);
    slider->SetMin(0);
    slider->SetMax(kSteps - 1);
    Put(slider);

    Label(creater, 20, 117, 40, "STEP");
    if (CHfcControl* box = Put(creater.CreateEditTextBySize(80, 117, 70, 13, kStepBoxId, false))) {
        box->SetMin(0);
        box->SetMax(kSteps - 1);
    }
    Label(creater, 260, 117, 90, "Velocity");
    Put(creater.CreateEditTextBySize(340, 117, 70, 13, kVelocityBoxId, false), nullptr, kind,
        kFirstVelocity);
}

// ---- the selected step -------------------------------------------------------------------

long long ProgStepSeqLayer::LeadingNumber(const char* text) {
    return step_seq_text::LeadingNumber(text);
}

int ProgStepSeqLayer::TypedNote(const char* text) {
    return step_seq_text::TypedNote(text);
}

int ProgStepSeqLayer::GetSelectedStep() {
    CHfcControl* slider = FindControl(kSliderId, 0);
    return slider ? slider->GetValue() : -1;
}

void ProgStepSeqLayer::SelectStep(int step) {
    // Keeps the velocity binding inside the step parameters: 64 becomes 63, whose velocity is
    // 0x5D7, and -1 becomes 0.
    step = std::clamp(step, 0, kSteps - 1);
    if (auto* slider = dynamic_cast<QJSlider*>(FindControl(kSliderId, 0)))
        slider->SetValue(step, true);
    if (CHfcControl* box = FindControl(kStepBoxId, 0)) {
        // The box's value counts from 0 and its text from 1, so step 0 reads "1".
        box->SetValue(step);
        std::string text = std::to_string(step + 1);
        box->SetData(text.data(), true);
    }
    if (CHfcControl* velocity = FindControl(kVelocityBoxId, 0)) {
        // One box serves all 64 steps by being rebound: step 5 gives 0x51A + 15 = 0x529. The
        // update after it replaces the previous step's number.
        RebindControl(velocity, GetSectionKind(), kFirstVelocity + 3 * step);
        UpdateBoundControl(velocity, true);
    }
}

// ---- input and events --------------------------------------------------------------------

void ProgStepSeqLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // These two ids stand for the page's selection and not for a parameter, so the base class does
    // not get to see them.
    if (control && (control->GetId() == kSliderId || control->GetId() == kStepBoxId)) {
        SelectStep(value);
        return;
    }
    EditTabPageLayerBase::OnControlValueChanged(control, value);
}

void ProgStepSeqLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    const char* text = payload ? static_cast<const char*>(payload) : "";
    const int id = control ? control->GetId() : -1;
    if (id == kStepBoxId) {
        // "12" selects step 11; an empty or null text gives 0 - 1 and ends at step 0. The clamp is
        // done in long long, since a saturated number would not fit an int.
        const long long step = LeadingNumber(text) - 1;
        SelectStep(static_cast<int>(std::clamp<long long>(step, 0, kSteps - 1)));
        return;
    }
    // Even offsets from 0x502 are the note boxes; the odd ones between them are the group
    // switches. A control with a nonzero tag goes straight to the base class.
    if (id >= kFirstNote && id <= kFirstNote + 2 * (kTones - 1) && (id - kFirstNote) % 2 == 0 &&
        control->GetTag() == 0) {
        const int note = TypedNote(text);
        std::string name = GetNoteName(note);
        control->SetData(name.data(), true);
        control->SetValue(note);
    }
    EditTabPageLayerBase::OnControlTextCommitted(control, payload);
}

void ProgStepSeqLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    EditTabPageLayerBase::HandleParamValueChanged(section, id);
    // A step's tone mask or accent selects that step; its velocity does not.
    const int b = id & 0xFF;
    // The offset from 26 (0x1A) modulo 3 is 0 for a velocity, 1 for a tone mask and 2 for an
    // accent. Id 0x5D9 has b = 217, and 191 / 3 selects step 63. Length, notes and groups lie
    // below 26 and leave the selection alone.
    if ((id & 0xFF00) == 0x500 && b >= 26 && b <= 217 && (b - 26) % 3 != 0)
        SelectStep((b - 26) / 3);
    // Another drum program: the note boxes and instrument selectors show the
    // new program's instruments.
    if (id == kDrumProgram) {
        // The note ids reach neither branch of this method, so a notification that comes back here
        // does not start another round.
        if (auto* program = dynamic_cast<CProgPlaySectionImpl*>(section))
            for (int t = 0; t < kTones; ++t)
                program->NotifyParam(kFirstNote + 2 * t);
    }
}

// ---- drawing and menu --------------------------------------------------------------------

void ProgStepSeqLayer::DrawOverlay(CHfcDrawContext* context) {
    CHfcBmp* legend = Image("Image_StepSeq_Tone");
    if (!context || !legend)
        return;
    // With the grid at (33, 141) the legend lands at (21, 151), level with the top of the step
    // cells.
    context->DrawBmp(m_gridX - 12, m_gridY + 10, legend->Width(), legend->Height(), legend, 0, 0);
}

void ProgStepSeqLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    prog_menu::Append(GetSynth(), {1041}, items);
}
