/*
 * Lays out the same amp controls for two oscillators side by side and keeps the second set greyed
 * outside Double mode. CreateAmpPanes makes both halves in one loop; the second half uses the
 * first one's ids plus kOsc2, except for the envelope graph, whose id is one higher. Sliders and
 * selectors are bound by their own id, while each graph is tied to its levels and times by an
 * EnvelopeGraphBinder. The enable rule is applied to all its controls by UpdateEnableStates and to
 * a single refreshed one by UpdateCustomControl, both through ApplyRule.
 */
#include "pages/program/ProgAmpLayer.h"

#include <iterator>
#include <string>

#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "pageframework/EnvelopeGraphBinder.h"

namespace {

constexpr int kMenuTail[] = {1002, 1003, 1004, -1,   1008, 1009, -1,   1010, 1011,
                             -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};
constexpr int kStripWidth = 798; // "Container_Horizontal_1" when it is missing
constexpr int kTitleHeight = 20;
constexpr int kBodyHeight = 101;
constexpr int kEnvelopeWidth = 180;
constexpr int kOsc2 = ProgEditLayer::kOsc2Offset;
// The controls the enable rule governs: the second oscillator's envelope
// graph, level and pan.
constexpr int kRuleIds[3] = {ProgAmpLayer::kEnvelopeGraphId + 1, ProgAmpLayer::kLevelId + kOsc2,
                             ProgAmpLayer::kPanId + kOsc2};

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

ProgAmpLayer::ProgAmpLayer(W35807::IRemoteSynth* synth) : ProgEditLayer(synth) {}

ProgAmpLayer::~ProgAmpLayer() = default;

// The rules and the refresh work on controls that already exist, so both creation steps come
// first.
bool ProgAmpLayer::OnCreate() {
    CreateAmpPanes();
    CreateTabs();
    UpdateEnableStates();
    RefreshAllControls(nullptr, true);
    return ProgEditLayer::OnCreate();
}

// With a strip 798 wide the first half covers 9 to 406 and the second 409 to 807. In each half a
// title strip lies above a controls pane and an envelope pane.
void ProgAmpLayer::CreateAmpPanes() {
    CHfcBmp* head = Image("Container_Horizontal_1");
    CHfcBmp* base = Image("Container_Base");
    const int W = head ? head->Width() : kStripWidth;
    const int titleHeight = head ? head->Height() : kTitleHeight;

    auto makePane = [this](CHfcBmp* image, int x, int y, int w, int h) {
        auto* pane = new QJControlContainer();
        pane->owner = this;
        pane->background = image;
        pane->rect.Set(x, y, x + w, y + h);
        pane->visible = true;
        pane->selected = false;
        pane->framed = false;
        AddOwnedChild(pane);
        return pane;
    };
    // For controls that only need showing, such as labels. Those that edit a parameter go through
    // bind, which adds the listener and the binding.
    auto adopt = [this](CHfcControl* control) {
        if (!control)
            return;
        AddControl(control, false);
        control->Show(false);
    };
    // The control's id doubles as its parameter id, so a control must be created with the id of
    // the parameter it edits. The value is fetched after binding, when the control knows its
    // parameter.
    auto bind = [this, &adopt](CHfcControl* control) {
        if (!control)
            return;
        adopt(control);
        control->SetListener(this);
        BindControl(control, GetSectionKind(), control->GetId());
        UpdateBoundControl(control, true);
    };
    // Labels take the height of the control beside them, or 13 when that control could not be
    // made.
    auto heightOf = [](CHfcControl* control) { return control ? control->GetRect().Height() : 13; };

    for (int osc = 0; osc < 2; ++osc) {
        // Half the strip image less 2 (first) or 1 (second) each.
        const int x = osc == 0 ? 9 : 409;
        const int stripWidth = W / 2 - (osc == 0 ? 2 : 1);
        // 181 is the envelope pane's 180 plus a gap of one pixel: the first controls pane is 216
        // wide and ends at 225, and the envelope starts at 226.
        const int controlsWidth = stripWidth - 181;
        const int offset = osc * kOsc2;

        QJControlContainer* strip = makePane(head, x, 5, stripWidth, titleHeight);
        QJControlCreater title(head, strip->rect.left, strip->rect.top);
        const std::string text = "Amp" + std::to_string(osc + 1);
        adopt(title.CreateLabel(5, 5, text.c_str(), 60, 13, 1, 0, 1, -1));

        const int bodyY = 5 + titleHeight;
        QJControlContainer* body = makePane(base, x, bodyY, controlsWidth, kBodyHeight);
        QJControlCreater creater(base, body->rect.left, body->rect.top);
        struct Row {
            const char* caption;
            int id;
        };
        const Row rows[4] = {{"Level", kLevelId},
                             {"Pan", kPanId},
                             {"PanAMS Src", kPanAmsSourceId},
                             {"PanAMS Int", kPanAmsIntensityId}};
        CHfcControl* last = nullptr;
        for (int r = 0; r < 4; ++r) {
            // Rows start at 8, 26, 44 and 62, which leaves 80 free for the drum kit check box.
            const int y = 8 + 18 * r;
            const int id = rows[r].id + offset;
            // The comparisons use the id without the offset, so that both oscillators get the same
            // kind of control in each row.
            CHfcControl* control =
                rows[r].id == kPanAmsSourceId
                    ? static_cast<CHfcControl*>(
                          creater.CreateSoundSelector(80, y, kAmsSourceSelector, 3, id, 0))
                    : static_cast<CHfcControl*>(
                          creater.CreateValueBar96(80, y, 0, 100, 0, id, rows[r].id == kPanId));
            adopt(creater.CreateLabel(10, y, rows[r].caption, 70, heightOf(control), 0, 0, 1, -1));
            bind(control);
            last = control;
        }
        // The drum kit setting exists once, so only the first half shows it. Its label borrows the
        // height of the last row's control.
        if (osc == 0) {
            bind(creater.CreateCheckBox(10, 80, kUseDrumKitId, 0));
            adopt(creater.CreateLabel(30, 80, "Use Drum Kit Setting", 95, heightOf(last), 0, 0, 1,
                                      -1));
        }

        const int envelopeX = osc == 0 ? 226 : 627;
        QJControlContainer* envelope =
            makePane(base, envelopeX, bodyY, kEnvelopeWidth, kBodyHeight);
        QJControlCreater graphs(base, envelope->rect.left, envelope->rect.top);
        if (osc == 0)
            CreateOSC1AmpEGGraph(21, 15, graphs);
        else
            CreateOSC2AmpEGGraph(21, 15, graphs);
    }
}

void ProgAmpLayer::CreateOSC1AmpEGGraph(int x, int y, QJControlCreater& creater) {
    CreateAmpEGGraph(0, x, y, creater);
}

void ProgAmpLayer::CreateOSC2AmpEGGraph(int x, int y, QJControlCreater& creater) {
    CreateAmpEGGraph(1, x, y, creater);
}

// Makes one oscillator's graph. It is not bound by its own id, which is no parameter; the binder
// connects it to the envelope's parameters instead.
void ProgAmpLayer::CreateAmpEGGraph(int oscillator, int x, int y, QJControlCreater& creater) {
    CQWCtrlEnvelopeGraph* graph =
        creater.CreateEnvelopeGraph(x, y, 2, kEnvelopeGraphId + oscillator);
    if (!graph)
        return;
    AddControl(graph, false);
    graph->Show(false);
    graph->SetListener(this);
    const int o = oscillator * kOsc2;
    // Levels and times alternate in the parameter ids: 0xD00, 0xD02, 0xD04 and 0xD06 are levels,
    // 0xD01, 0xD03, 0xD05 and 0xD07 times. A -1 marks a slot without a parameter, so both tables
    // must keep their six positions.
    const int levels[6] = {0xD00 + o, 0xD02 + o, 0xD04 + o, 0xD06 + o, -1, -1};
    const int times[6] = {-1, 0xD01 + o, 0xD03 + o, 0xD05 + o, -1, 0xD07 + o};
    AddEnvelopeBinder(new EnvelopeGraphBinder(this, graph, levels, times));
}

void ProgAmpLayer::CreateTabs() {
    // Without the tab bar no pages are added, and the panes above remain.
    if (!CreateTabBar("Tab_Low_Prog_Amp", 130, 76))
        return;
    for (int key : kTabKeys)
        AddLayoutTabPage(key, new CTabPageLayer(GetSynth(), ""));
}

void ProgAmpLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendProgramMenu(items, kMenuTail, static_cast<int>(std::size(kMenuTail)));
}

// ---- rules ----------------------------------------------------------------------------------

bool ProgAmpLayer::IsRuleControl(int id) const {
    for (int rule : kRuleIds)
        if (rule == id)
            return true;
    return false;
}

// Takes an id rather than a pointer, so a control that was never made is simply skipped.
void ProgAmpLayer::ApplyRule(int id, bool doubleMode) {
    CHfcControl* control = FindControl(id, 0);
    if (!control)
        return;
    if (doubleMode)
        control->Enable(true);
    else
        control->Disable(true);
}

void ProgAmpLayer::UpdateEnableStates() {
    const bool doubleMode = GetOscillatorMode() == kModeDouble;
    for (int id : kRuleIds)
        ApplyRule(id, doubleMode);
}

// Puts the rule back on a governed control when it is refreshed by itself, so that its enabled
// state keeps following the oscillator mode. Other controls pass through untouched.
void ProgAmpLayer::UpdateCustomControl(CHfcControl* control, W35807::ISection*, int paramId) {
    if (control && control->GetTag() == 0 && control->GetId() == paramId && IsRuleControl(paramId))
        ApplyRule(paramId, GetOscillatorMode() == kModeDouble);
}

void ProgAmpLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    ProgEditLayer::OnParamValueChanged(section, id);
    // Each oscillator has three consecutive break-key ids, the second set kOsc2 higher. The base
    // has already handled the change when the order is checked.
    if ((id >= kBreakKeyLowId && id <= kBreakKeyLowId + 2) ||
        (id >= kBreakKeyLowId + kOsc2 && id <= kBreakKeyLowId + kOsc2 + 2))
        EnforceKeyOrder(id, GetParamValue(GetSectionKind(), id));
}

// Expects an id that OnParamValueChanged has already matched to a track. The choice of track
// relies on the first oscillator's break-key ids lying below kOsc2.
void ProgAmpLayer::EnforceKeyOrder(int id, int value) {
    const int low = id >= kOsc2 ? kBreakKeyLowId + kOsc2 : kBreakKeyLowId;
    OrderBreakKeyTrack(low, id, value);
}
