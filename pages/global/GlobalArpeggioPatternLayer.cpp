/*
 * Builds and runs the page that edits an arpeggio pattern: setup and mode controls, a grid of
 * two-state switches with one column per step and one row per tone, four fields for the selected
 * step, and a fixed note per tone. Controls are bound to section parameters, and most edits pass
 * to the base classes; the pattern selector, step selection, grid clicks and typed notes get their
 * own handling first. Changes reported by a section come back through the handlers at the end,
 * which redraw grid shapes or move the selected step. The panes must be built before a step is
 * selected or the page refreshed, since both look controls up by id.
 */
#include "pages/global/GlobalArpeggioPatternLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSliders.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/NoteNames.h"
#include "model/ParamInfo.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/ParamBinding.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::kTitleStyle;
using global_panes::PaneBuilder;

constexpr int kGlobal = 6;
constexpr int kPatternParam = 0x6200;
constexpr int kResolutionParam = 0x6201;
constexpr int kOctaveParam = 0x6202;
// Ids of parameters that exist once per pattern. They are compared as whole ids, so 3 is the
// length while 259 (256 * 1 + 3) is not.
constexpr int kLengthParam = 3;
constexpr int kToneModeParam = 4;
// Per-step parameters have the id 256 * step + offset. Offsets 7 to 10 are the four step fields
// and 11 to 22 the tone switches, so the gate of step 5 is 1288.
constexpr int kGateOffset = 8;
// The gate value that gets its own pair of grid shapes in ShapeImageName.
constexpr int kLegato = 101;
constexpr int kParamSelectorKind = 13;
constexpr int kSelector79 = 2;   // "SoundSelector_LCD_79X13"
constexpr int kSelector180 = 12; // "SoundSelector_LCD_180X13"
constexpr int kDropdown80 = 5;   // "DropdownList_80X13"
constexpr int kDropdown40 = 7;   // "DropdownList_40X13"
constexpr const char* kCheckBox = "Switch_CheckBox";
// Distance in pixels, on both axes, by which ApplyAbRule shifts the AB switch away from its place.
constexpr int kOutOfView = 1000;

struct MenuLabel {
    int id;
    const char* label;
};
// Entries with id -1 and an empty label divide the commands into groups.
constexpr MenuLabel kMenu[] = {
    {1048, "Write Arpeggio Patterns..."},
    {1049, "Rename Arpeggio Pattern..."},
    {1054, "Copy Arpeggio Pattern..."},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1055, "Initialize Steps..."},
    {1056, "Copy Step..."},
    {1057, "Delete Step..."},
    {1058, "Insert Step..."},
    {1059, "Rotate Step..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1050, "Receive Arpeggio Pattern..."},
    {1051, "Transmit Arpeggio Pattern..."},
    {1052, "Receive Current Arpeggio Pattern..."},
    {1053, "Transmit Current Arpeggio Pattern..."},
};

// Returns null without an image cache, so callers must cope with a null strip or legend.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// Serves as both control id and parameter id. Rows count down from the top while tones count up:
// for step 2, row 0 gives 534 (offset 22, tone 11) and row 11 gives 523 (offset 11, tone 0).
int ToneSwitchId(int step, int row) {
    return 256 * step + 22 - row;
}

} // namespace

// A null strip leaves the current one in place, so a shape image that cannot be found does not
// blank the switch.
void ArpToneSwitch::SetStrip(CHfcBmp* strip) {
    if (!strip || strip == m_strip)
        return;
    m_strip = strip;
    SetDirty(true);
}

GlobalArpeggioPatternLayer::GlobalArpeggioPatternLayer(W35807::IRemoteSynth* synth)
    : GlobalPageLayerBase(synth, "") {
    // Must be set before OnCreate, because the pane builders and the refresh functions read the
    // kind back for every pattern parameter.
    SetSectionKind(kArpPatternKind);
    hasDumpSwitch = false;
    dumpSwitchId = -1;
}

GlobalArpeggioPatternLayer::~GlobalArpeggioPatternLayer() = default;

// The order matters: SelectStep and RefreshPage find their controls by id and skip those not yet
// created, so running them earlier would leave the step fields and grid unset.
bool GlobalArpeggioPatternLayer::OnCreate() {
    CreateSetupPane();
    CreateFixedNotePane();
    CreateEditPane();
    SelectStep(0);
    RefreshPage();
    // Patterns with an index below kPresetCount are presets, for which the step cursor and step
    // field are disabled. Without a selector the page counts as not preset.
    const bool preset = FindControl(kPatternSelectorId, 0) &&
                        FindControl(kPatternSelectorId, 0)->GetValue() < kPresetCount;
    for (int id : {kStepCursorId, kStepFieldId})
        if (CHfcControl* c = FindControl(id, 0))
            preset ? c->Disable(true) : c->Enable(true);
    return GlobalPageLayerBase::OnCreate();
}

void GlobalArpeggioPatternLayer::CreateSetupPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    // The pane widths derive from the title image. With 798, the SETUP title runs from 9 to 603
    // and the MODE title starts at 605 and ends at 807, which is also the right edge of the FIXED
    // NOTE pane.
    const int w = panes.TitleImage() ? panes.TitleImage()->Width() : 798;
    panes.TitleBar(9, 5, 3 * w / 4 - 4, 20, "SETUP", 100);
    QJControlContainer* arp = panes.Body(9, 25, w / 2 - 3, 90);
    QJControlContainer* switches = panes.Body(w / 2 + 7, 25, w / 4 - 2, 90);
    const int modeX = w / 2 + w / 4 + 7;
    panes.TitleBar(modeX, 5, w / 4 + 3, 20, "MODE", 100);
    QJControlContainer* mode = panes.Body(modeX, 25, w / 4 + 3, 90);

    QJControlCreater c = panes.CreaterFor(arp);
    abCaption =
        panes.Label(c, 10, 9, 100, "Arpeggiator", global_panes::kCaptionStyle, kAbCaptionId);
    abSwitch =
        panes.Bind(c.CreateHorizontalSlideSwitch(80, 9, "Switch_AB", 2, kAbParam), kind, kAbParam);
    if (abSwitch) {
        abSwitch->Enable(false);
        // Remembered because ApplyAbRule moves the switch away and later needs its original place
        // to bring it back.
        abSwitchPosition = {abSwitch->GetRect().left, abSwitch->GetRect().top};
    }
    panes.Label(c, 10, 27, 70, "Pattern");
    // Pattern, octave, resolution and the four check boxes bind to section kind 6, the other
    // controls to the pattern's own kind. The same number under the other kind would address a
    // different parameter.
    panes.Bind(
        c.CreateSoundSelector(80, 27, kParamSelectorKind, kSelector180, kPatternSelectorId, 0),
        kGlobal, kPatternParam);
    panes.Label(c, 10, 45, 70, "Length");
    panes.Bind(c.CreateValueBar96(80, 45, 1, 64, 1, kLengthParam, false), kind, kLengthParam);
    panes.Label(c, 10, 63, 70, "Octave");
    panes.Bind(c.CreateDropdownList(80, 63, kDropdown80, kOctaveParam), kGlobal, kOctaveParam);
    panes.Label(c, 220, 63, 90, "Resolution");
    panes.Bind(c.CreateSoundSelector(290, 63, kParamSelectorKind, kSelector79, kResolutionParam, 0),
               kGlobal, kResolutionParam);

    c = panes.CreaterFor(switches);
    const struct {
        const char* caption;
        int id;
    } checks[] = {{"Sort", 0x6206}, {"Key Sync", 0x6208}, {"Keyboard", 0x6209}, {"Latch", 0x6207}};
    for (int i = 0; i < 4; ++i) {
        const int y = 9 + 18 * i;
        // The control id is shifted by kSwitchIdOffset while the binding keeps the plain parameter
        // id, so looking this switch up by its parameter id would not find it.
        panes.Bind(c.CreateSwitch(10, y, kCheckBox, 2, checks[i].id + kSwitchIdOffset, 0), kGlobal,
                   checks[i].id);
        panes.Label(c, 28, y, 100, checks[i].caption);
    }

    c = panes.CreaterFor(mode);
    const struct {
        const char* caption;
        int id, dropdown;
    } modes[] = {{"Arpeggio Type", 1, kDropdown80},
                 {"Octave Motion", 2, kDropdown80},
                 {"Steps per Beat", 0, kDropdown40},
                 {"Tone Mode", kToneModeParam, kDropdown80}};
    for (int i = 0; i < 4; ++i) {
        const int y = 9 + 18 * i;
        panes.Label(c, 10, y, 90, modes[i].caption);
        panes.Bind(c.CreateDropdownList(100, y, modes[i].dropdown, modes[i].id), kind, modes[i].id);
    }
}

void GlobalArpeggioPatternLayer::CreateEditPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(9, 118, 480, 20, "EDIT", 100);
    QJControlContainer* body = panes.Body(9, 138, 480, 256);
    const int bx = body->rect.left, by = body->rect.top;

    // A second control on the length parameter, next to the value bar in the setup pane; it needs
    // an id of its own so that FindControl can tell the two apart.
    auto* length = new QJArpLengthBar();
    if (length->Setup(lengthBarPosition.x, lengthBarPosition.y, kLengthBarId)) {
        panes.Bind(length, kind, kLengthParam);
    } else {
        delete length;
    }

    // The grid: the top row is tone 11, the bottom row tone 0.
    CHfcBmp* strip = Image(kShapeImages[0]);
    // Without the first shape image there is no cell size to work from, so no grid is built at
    // all.
    for (int s = 0; s < kStepCount && strip; ++s) {
        for (int t = 0; t < kToneCount; ++t) {
            HfcCtrlSwitchParam param;
            param.x = bx + 22 + 7 * s;
            param.y = by + 19 + 7 * t;
            param.strip = strip;
            param.states = 2;
            param.width = 0;
            // The strip holds the two states one above the other, so one cell is half its height.
            param.height = strip->Height() / 2;
            param.oneFramePerState = true;
            param.background = body->background;
            // Position inside the body rather than on the page, so that the switch takes the
            // matching piece of the body's background.
            param.bgX = 22 + 7 * s;
            param.bgY = 19 + 7 * t;
            auto* toneSwitch = new ArpToneSwitch();
            // A switch that fails to set up is deleted here and its cell stays empty;
            // RefreshStepShapes skips such cells.
            if (!toneSwitch->Setup(&param, ToneSwitchId(s, t), 0)) {
                delete toneSwitch;
                continue;
            }
            toneSwitch->SetMin(0);
            toneSwitch->SetMax(1);
            panes.Bind(toneSwitch, kind, ToneSwitchId(s, t));
        }
    }

    auto* cursor = new QJSlider();
    // Lined up with the grid: 31 is the body's left edge 9 plus the grid offset 22, and 448 pixels
    // are 64 columns of 7.
    cursor->Setup(31, 240, 448, 10, body->background, 31 - bx, 240 - by, kStepCursorId);
    cursor->SetMax(kStepCount - 1);
    panes.Adopt(cursor);

    QJControlCreater c = panes.CreaterFor(body);
    panes.Label(c, 10, 119, 40, "STEP");
    if (CHfcControl* field =
            panes.Adopt(c.CreateEditText(100, 119, 70, 13, 14, kStepFieldId, false, 0, 0))) {
        // The field's value is the zero-based step, while its text, written by SelectStep, counts
        // from 1.
        field->SetMin(0);
        field->SetMax(kStepCount - 1);
    }
    panes.Label(c, 10, 155, 90, "Pitch Offset");
    // The four step fields start out bound to step 0, whose parameter ids are the bare offsets 7
    // to 10. Their control ids stay fixed while SelectStep points the bindings at other steps.
    panes.Bind(c.CreateValueBar96(100, 155, -48, 48, 0, kStepControlBase + 7, false), kind, 7);
    panes.Label(c, 10, 173, 90, "Gate");
    panes.Bind(c.CreateEditText(100, 173, 70, 13, 14, kStepControlBase + 8, false, 0, 0), kind, 8);
    panes.Label(c, 10, 191, 90, "Velocity");
    panes.Bind(c.CreateEditText(100, 191, 70, 13, 14, kStepControlBase + 9, false, 0, 0), kind, 9);
    panes.Label(c, 10, 209, 90, "Flam");
    panes.Bind(c.CreateValueBar96(100, 209, -99, 99, 0, kStepControlBase + 10, false), kind, 10);
}

void GlobalArpeggioPatternLayer::CreateFixedNotePane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(491, 118, 316, 20, "FIXED NOTE", 100);
    QJControlContainer* body = panes.Body(491, 138, 316, 256);
    QJControlCreater c = panes.CreaterFor(body);
    panes.Label(c, 10, 9, 90, "Fixed Note Mode");
    panes.Bind(c.CreateDropdownList(100, 9, kDropdown80, 5), kind, 5);
    panes.Label(c, 10, 27, 90, "Tone");
    for (int r = 0; r < kToneCount; ++r) {
        // Highest tone at the top, the same order as the rows of the grid.
        const int k = kToneCount - 1 - r;
        const int y = 27 + 18 * r;
        char tone[4];
        std::snprintf(tone, sizeof tone, "%02d", k);
        panes.Label(c, 40, y, 42, tone);
        // The id 256 * tone + 6 is what OnControlTextCommitted recognises as a note field; tone 11
        // has 2822.
        panes.Bind(c.CreateEditText(100, y, 40, 13, 6, 256 * k + 6, false, 0, 0), kind,
                   256 * k + 6);
    }
}

void GlobalArpeggioPatternLayer::DrawOverlay(CHfcDrawContext* context) {
    CHfcBmp* legend = Image("Image_Arp_Tone");
    if (!context || !legend)
        return;
    context->DrawBmp(lengthBarPosition.x - 9, lengthBarPosition.y + 10, legend->Width(),
                     legend->Height(), legend, 0, 0);
}

void GlobalArpeggioPatternLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}

// Tone mode 1 adds 1 to the index and a legato gate adds 2, so mode 1 with gate 101 picks entry 3.
// Any other tone mode counts as 0. Steps beyond the length use the "_D" variant of the same shape.
std::string GlobalArpeggioPatternLayer::ShapeImageName(int toneMode, int gate, bool pastLength) {
    std::string name = kShapeImages[(toneMode == 1 ? 1 : 0) + (gate == kLegato ? 2 : 0)];
    if (pastLength)
        name += "_D";
    return name;
}

// Takes one step, or -1 for the whole grid. Only the look of the switches changes here, not their
// on or off values.
void GlobalArpeggioPatternLayer::RefreshStepShapes(int step) {
    const int kind = GetSectionKind();
    const int toneMode = GetParamValue(kind, kToneModeParam);
    const int length = GetParamValue(kind, kLengthParam);
    for (int s = 0; s < kStepCount; ++s) {
        if (step != -1 && s != step)
            continue;
        const int gate = GetParamValue(kind, 256 * s + kGateOffset);
        // Length is a count and steps start at 0: with length 16, steps 0 to 15 get the normal
        // shape and step 16 is the first past the end.
        CHfcBmp* strip = Image(ShapeImageName(toneMode, gate, s >= length).c_str());
        for (int t = 0; t < kToneCount; ++t) {
            auto* toneSwitch = dynamic_cast<ArpToneSwitch*>(FindControl(ToneSwitchId(s, t), 0));
            if (!toneSwitch)
                continue;
            toneSwitch->SetStrip(strip);
            // SetStrip marks the switch dirty only when the strip differs, so this covers the
            // unchanged case.
            toneSwitch->SetDirty(true);
        }
    }
    SetDirty(true);
}

// Brings the cursor, the step field, the four step controls and the instrument to the same step.
// Out-of-range steps are clamped, so callers may pass -1 or a raw parsed number.
void GlobalArpeggioPatternLayer::SelectStep(int step) {
    step = std::clamp(step, 0, kStepCount - 1);
    if (auto* cursor = dynamic_cast<QJSlider*>(FindControl(kStepCursorId, 0))) {
        cursor->SetValue(step);
        cursor->Redraw();
    }
    if (CHfcControl* field = FindControl(kStepFieldId, 0)) {
        field->SetValue(step);
        std::string text = std::to_string(step + 1);
        field->SetData(text.data(), true);
    }
    for (int i = 0; i < 4; ++i) {
        CHfcControl* control = FindControl(kStepControlBase + 7 + i, 0);
        if (!control)
            continue;
        // Rebinding has to come before the update, which would otherwise show the previous step's
        // value. Step 5 binds the four controls to 1287 through 1290.
        RebindControl(control, GetSectionKind(), 256 * step + 7 + i);
        UpdateBoundControl(control, true);
    }
    if (W35807::IRemoteSynth* synth = GetSynth())
        synth->SetArpPatternStep(step);
}

void GlobalArpeggioPatternLayer::RefreshPage() {
    CHfcControl* selector = FindControl(kPatternSelectorId, 0);
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::IGlobalArraySection* patterns = synth ? synth->GetArpPatternSection() : nullptr;
    // The selector must show the section's current pattern before the preset test below, which
    // reads the selector's value.
    if (selector && patterns) {
        selector->SetValue(patterns->GetSelection().index);
        selector->Redraw();
    }
    RefreshStepShapes(-1);
    RefreshAllControls(nullptr, true);
    const bool preset = selector && selector->GetValue() < kPresetCount;
    for (int id : {kStepCursorId, kStepFieldId}) {
        CHfcControl* c = FindControl(id, 0);
        if (!c)
            continue;
        if (preset)
            c->Disable(true);
        else
            c->Enable(true);
    }
    SetDirty(true);
}

// Shows the AB switch only when its parameter has more than one possible value in the current
// pattern section. If the parameter info cannot be read, the switch stays as it is.
void GlobalArpeggioPatternLayer::ApplyAbRule() {
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::IGlobalArraySection* patterns = synth ? synth->GetArpPatternSection() : nullptr;
    ParamInfo info{};
    if (!patterns || !abSwitch || !patterns->GetParamInfo(kAbParam, info))
        return;
    if (info.minimum == info.maximum) {
        if (abCaption)
            abCaption->Hide(true);
        // Computed from the remembered position, not the present one, so repeated calls do not
        // push the switch further out.
        abSwitch->Move(abSwitchPosition.x + kOutOfView, abSwitchPosition.y + kOutOfView, true);
        abSwitch->Disable(true);
    } else {
        if (abCaption)
            abCaption->Show(true);
        abSwitch->Enable(true);
        abSwitch->Move(abSwitchPosition.x, abSwitchPosition.y, true);
    }
}

// Accepts a number or a note name and returns a note from 0 to 127. A nonzero leading number wins
// and is clamped, so "200" gives 127 and "-5" gives 0; other text is looked up as a name, and an
// unknown name or null gives 0.
int GlobalArpeggioPatternLayer::ParseTypedNote(const char* text) {
    if (!text)
        return 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end != text && number != 0)
        return static_cast<int>(std::clamp<long>(number, 0, 127));
    const int note = FindNoteByName(text);
    return note >= 0 && note <= 127 ? note : 0;
}

void GlobalArpeggioPatternLayer::OnControlValueChanged(CHfcControl* control, int value) {
    const int id = control ? control->GetId() : -1;
    if (id == kPatternSelectorId) {
        W35807::IRemoteSynth* synth = GetSynth();
        if (W35807::IGlobalArraySection* patterns =
                synth ? synth->GetArpPatternSection() : nullptr) {
            // Select needs somewhere to put its result, which is not used here.
            GlobalArraySelection out{};
            patterns->Select(&out, value, 0);
        }
        return;
    }
    if (id == kStepCursorId || id == kStepFieldId) {
        SelectStep(value);
        return;
    }
    if (auto* toneSwitch = dynamic_cast<ArpToneSwitch*>(control)) {
        // A tone switch toggles like a plain image switch: the press writes
        // the other value and shows it, the release writes nothing new.
        const ParamBinding binding = FindBindingOfControl(control);
        // An unbound switch has no parameter to read or write, so the click ends here.
        if (!binding.section)
            return;
        if (value < 0) {
            // A press arrives with the sign bit set and the old value in the remaining bits:
            // 0x80000000 becomes 1, 0x80000001 becomes 0.
            value = (static_cast<std::uint32_t>(value) & 0x7FFFFFFFu) == 0 ? 1 : 0;
            toneSwitch->SetValue(value, true);
        } else if (binding.section->GetValue(binding.paramId) == value) {
            return;
        }
        binding.section->SetValue(binding.paramId, value);
        return;
    }
    GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalArpeggioPatternLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    const int id = control ? control->GetId() : -1;
    const char* text = static_cast<const char*>(payload);
    if (id == kStepFieldId) {
        // The user types steps counted from 1, so "5" selects step 4. Empty or non-numeric text
        // gives -1, which SelectStep clamps to the first step.
        SelectStep((text ? std::atoi(text) : 0) - 1);
        return;
    }
    // Matches the fixed-note fields alone: the low byte must be 6 and the tone part must lie
    // within the tone count.
    if (id >= 6 && id <= 256 * (kToneCount - 1) + 6 && (id & 0xFF) == 6) {
        const int note = ParseTypedNote(text);
        std::string name = GetNoteName(note);
        control->SetData(name.data(), true);
        control->SetValue(note);
        control->Redraw();
        // The parameter reads note names only: a typed number goes on as the
        // name of its note, so "61" stores note 61 rather than nothing.
        QJSynthLayer::OnControlTextCommitted(control, name.data());
        return;
    }
    QJSynthLayer::OnControlTextCommitted(control, payload);
}

// Every notice is treated alike, whatever its kind or item: the bound controls are refreshed and
// the current pattern is selected again under its own index.
void GlobalArpeggioPatternLayer::OnDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                               const SoundRef*) {
    // Arrives on the notification dispatch while the idle thread may paint.
    CHfcUiLock ui;
    RefreshAllControls(nullptr, true);
    W35807::IRemoteSynth* synth = GetSynth();
    if (W35807::IGlobalArraySection* patterns = synth ? synth->GetArpPatternSection() : nullptr) {
        const GlobalArraySelection current = patterns->GetSelection();
        GlobalArraySelection out{};
        patterns->Select(&out, current.index, 0);
    }
}

// The base class goes first; then the AB switch is fitted to the section's parameter range, and
// the whole page is reloaded, including the preset lock on step selection.
void GlobalArpeggioPatternLayer::HandleSectionChanged(W35807::ISection* section) {
    GlobalPageLayerBase::HandleSectionChanged(section);
    ApplyAbRule();
    RefreshPage();
}

void GlobalArpeggioPatternLayer::HandleParamValueChanged(W35807::ISection* section,
                                                         std::int32_t id) {
    GlobalPageLayerBase::HandleParamValueChanged(section, id);
    // Length and tone mode affect the shape of every column, so the whole grid is redone; a gate
    // change touches one column only.
    if (id == kLengthParam || id == kToneModeParam) {
        RefreshStepShapes(-1);
        return;
    }
    const int low = id & 0xFF;
    if (low == kGateOffset) {
        RefreshStepShapes(id >> 8);
        return;
    }
    // Offsets 11 to 22 are tone switches. A changed tone selects its step, so the step fields
    // follow the column being edited: id 534 selects step 2.
    if (low >= 11 && low <= 22)
        SelectStep((id >> 8) & 0xFF);
}
