/*
 * Builds the filter page and keeps what depends on its parameters in step with the program edit
 * section: enabled states, graph types and points, routing pictures and break key order.
 * BuildPanes stores the control pointers, and the rules reach controls through RuledControl, which
 * reads them. Notifications enter the immediate observers, pass through UpdateDependentControls to
 * the narrower update methods and go on to the base. A graph edit travels the other way, from
 * OnControlTextCommitted into the section.
 */
#include "pages/program/ProgFilterLayer.h"

#include <algorithm>
#include <iterator>

#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlZE01FilterGraph.h"
#include "controls/GraphPoint.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "pageframework/EnvelopeGraphBinder.h"

namespace {

constexpr int kOsc2RoutingId = ProgFilterLayer::kRoutingId + ProgEditLayer::kOsc2Offset;
// The three tables share the index n = 2 x oscillator + filter: n = 3 is the second oscillator's
// filter B, with type 0x1900, frequency 0x1906 and resonance 0x1907. The id after a type id is
// that filter's bypass, read as typeId + 1.
constexpr int kTypeIds[4] = {0x0800, 0x0900, 0x1800, 0x1900};
constexpr int kFrequencyIds[4] = {0x0806, 0x0906, 0x1806, 0x1906};
constexpr int kResonanceIds[4] = {0x0807, 0x0907, 0x1807, 0x1907};
// Indexed by filter, not by n, so both oscillators' A graphs share a colour.
constexpr std::uint32_t kFilterColours[2] = {0xFF0000FFu, 0xFF307F20u};
constexpr int kBreakKeyTracks[2] = {0x0B00, 0x1B00};
constexpr int kMenuTail[] = {1002, 1003, 1004, -1,   1008, 1009, -1,   1010, 1011,
                             -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// Filter B works in the Serial (1) and Parallel (2) routings only.
bool UsesFilterB(int routing) {
    return routing == 1 || routing == 2;
}

} // namespace

ProgFilterLayer::ProgFilterLayer(W35807::IRemoteSynth* synth) : ProgEditLayer(synth) {}

ProgFilterLayer::~ProgFilterLayer() = default;

CQWCtrlZE01FilterGraph* ProgFilterLayer::GetFilterGraph(int n) const {
    return n >= 0 && n < 4 ? m_graphs[n] : nullptr;
}

// ---- building -------------------------------------------------------------------------------

bool ProgFilterLayer::OnDestroy() {
    // The base closes first, then the pointers go. From then on RuledControl answers null, and a
    // late rule run finds no control to touch.
    const bool result = ProgEditLayer::OnDestroy();
    for (auto* list : {m_routings, m_envelopeGraphs})
        list[0] = list[1] = nullptr;
    for (int n = 0; n < 4; ++n) {
        m_types[n] = nullptr;
        m_graphs[n] = nullptr;
    }
    m_lastEnvelopeOscillator = -1;
    return result;
}

bool ProgFilterLayer::OnCreate() {
    // The panes come first because the later steps use the pointers BuildPanes stores.
    // UpdateDependentControls follows the forced refresh, which sets enabled states from the
    // model's flags and would otherwise overrule filter B's rule.
    BuildPanes();
    CreateTabs();
    RefreshAllControls(nullptr, true);
    UpdateDependentControls(-1);
    return ProgEditLayer::OnCreate();
}

// Lays out two halves of W / 2, the second shifted one more pixel by d. With W = 798 the left
// columns cover x 9 to 169 and 409 to 569, the filter panes 170 to 406 and 570 to 807, which is 9
// + 798. A head height of 20 puts the routing panes at y 25 and the envelope panes at 47.
void ProgFilterLayer::BuildPanes() {
    CHfcBmp* head = Image("Container_Horizontal_1");
    CHfcBmp* base = Image("Container_Base");
    const int W = head ? head->Width() : 798;
    const int Hh = head ? head->Height() : 20;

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
    // Every control is the page's and shown; labels and dropdowns also
    // belong to their pane's list; dropdowns are bound and refreshed.
    auto adopt = [this](CHfcControl* control, QJControlContainer* pane, bool listed) {
        if (!control)
            return;
        AddControl(control, false);
        control->Show(false);
        control->SetListener(this);
        if (listed && pane)
            pane->AddControl(control);
    };
    auto bindDropdown = [this](CHfcControl* control) {
        if (!control)
            return;
        // The control's own id doubles as the parameter id, so a dropdown must be created with the
        // id of the parameter it edits.
        BindControl(control, GetSectionKind(), control->GetId());
        UpdateBoundControl(control, true);
    };

    for (int i = 0; i < 2; ++i) { // title
        const int d = i;
        QJControlContainer* pane = makePane(head, 9 + i * (W / 2) + d, 5, 160, Hh);
        QJControlCreater creater(head, pane->rect.left, pane->rect.top);
        const char* title = i == 0 ? "Filter1" : "Filter2";
        adopt(creater.CreateLabel(5, 5, title, 100, 13, 1, 0, 1, -1), pane, true);
    }
    for (int i = 0; i < 2; ++i) { // routing
        const int d = i;
        QJControlContainer* pane = makePane(base, 9 + i * (W / 2) + d, Hh + 5, 160, 21);
        QJControlCreater creater(base, pane->rect.left, pane->rect.top);
        adopt(creater.CreateLabel(10, 4, "Routing", 40, 13, 0, 0, 1, -1), pane, true);
        QJDropdownList* routing =
            creater.CreateDropdownList(54, 4, 4, kRoutingId + i * kOsc2Offset);
        adopt(routing, pane, true);
        // Stored before bindDropdown refreshes the control, so that a rule running during the
        // refresh can already find it.
        m_routings[i] = routing;
        bindDropdown(routing);
    }
    for (int i = 0; i < 2; ++i) { // filter envelope
        const int d = i;
        QJControlContainer* pane = makePane(base, 9 + i * (W / 2) + d, Hh + 27, 160, 79);
        QJControlCreater creater(base, pane->rect.left, pane->rect.top);
        BuildFilterEGGraph(i, 12, 7, creater);
    }
    for (int i = 0; i < 2; ++i) { // filters A and B
        const int d = i;
        const int e = i == 0 ? 2 : 1;
        QJControlContainer* pane = makePane(base, 170 + i * (W / 2) + d, 5, W / 2 - 161 - e, 121);
        QJControlCreater creater(base, pane->rect.left, pane->rect.top);
        for (int k = 0; k < 2; ++k) {
            const int n = 2 * i + k;
            CQWCtrlZE01FilterGraph* graph =
                creater.CreateFilterGraph(118, 11 + 58 * k, kFilterColours[k], kFilterGraphId + n);
            adopt(graph, pane, false);
            m_graphs[n] = graph;
            adopt(creater.CreateLabel(10, 11 + 58 * k, k == 0 ? "Filter A" : "Filter B", 40, 13, 0,
                                      0, 1, -1),
                  pane, true);
            QJDropdownList* type = creater.CreateDropdownList(52, 11 + 58 * k, 7, kTypeIds[n]);
            adopt(type, pane, true);
            m_types[n] = type;
            bindDropdown(type);
        }
    }
}

void ProgFilterLayer::BuildFilterEGGraph(int oscillator, int x, int y, QJControlCreater& creater) {
    // Records how far the build has come, even if no graph can be created. The second oscillator's
    // rules in UpdateEnableStates and UpdateCustomControl wait until the value is 1.
    m_lastEnvelopeOscillator = oscillator;
    CQWCtrlEnvelopeGraph* graph =
        creater.CreateEnvelopeGraph(x, y, 1, kEnvelopeGraphId + oscillator);
    if (!graph)
        return;
    AddControl(graph, false);
    graph->Show(false);
    graph->SetListener(this);
    if (oscillator == 0 || oscillator == 1)
        m_envelopeGraphs[oscillator] = graph;
    const int offset = oscillator * kOsc2Offset;
    // Level and time parameters by slot, -1 where there is none: slot 0 has no time, slot 4 has
    // neither. The offset moves the real ids and not the -1 entries; for the second oscillator,
    // slot 1 has level 0x1A02 and time 0x1A01.
    const int levels[6] = {0x0A00 + offset, 0x0A02 + offset, 0x0A04 + offset, 0x0A06 + offset, -1,
                           0x0A08 + offset};
    const int times[6] = {-1, 0x0A01 + offset, 0x0A03 + offset, 0x0A05 + offset,
                          -1, 0x0A07 + offset};
    AddEnvelopeBinder(new EnvelopeGraphBinder(this, graph, levels, times));
}

void ProgFilterLayer::CreateTabs() {
    // Without a tab bar the page still opens, with its panes alone.
    if (!CreateTabBar("Tab_Low_Prog_Filter", 130, 76))
        return;
    for (int key : kTabKeys)
        AddLayoutTabPage(key, new CTabPageLayer(GetSynth(), ""));
}

void ProgFilterLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendProgramMenu(items, kMenuTail, static_cast<int>(std::size(kMenuTail)));
}

// ---- dependent controls ---------------------------------------------------------------------

CHfcControl* ProgFilterLayer::RuledControl(int id) const {
    // The graph id ranges adjoin without overlapping: 103680 and 103681 are envelope graphs,
    // 103682 to 103685 filter graphs, so 103685 gives m_graphs[3].
    if (id == kRoutingId || id == kOsc2RoutingId)
        return m_routings[id == kOsc2RoutingId ? 1 : 0];
    if (id == kEnvelopeGraphId || id == kEnvelopeGraphId + 1)
        return m_envelopeGraphs[id - kEnvelopeGraphId];
    if (id >= kFilterGraphId && id < kFilterGraphId + 4)
        return m_graphs[id - kFilterGraphId];
    for (int n = 0; n < 4; ++n)
        if (id == kTypeIds[n])
            return m_types[n];
    return nullptr;
}

void ProgFilterLayer::SetEnabled(int id, bool enabled) {
    // An id without a control is ignored, which lets the rules run on a half-built or closed page.
    CHfcControl* control = RuledControl(id);
    if (!control)
        return;
    if (enabled)
        control->Enable(true);
    else
        control->Disable(true);
}

// With id 0x1700, Double mode and routing 2, type 0x1900 and graph 103685 are enabled; routing 3
// disables both. The picture is redrawn in either case, because the routing can change without
// changing filter B's state.
void ProgFilterLayer::UpdateFilterBControls(int routingId) {
    const bool second = routingId == kOsc2RoutingId;
    if (!second && routingId != kRoutingId)
        return;
    const bool condition = !second || GetOscillatorMode() == kModeDouble;
    const int routing = GetParamValue(GetSectionKind(), routingId);
    const bool enabled = condition && UsesFilterB(routing);
    SetEnabled(second ? 0x1900 : 0x0900, enabled);
    SetEnabled(kFilterGraphId + (second ? 3 : 1), enabled);
    RedrawRoutingImage(second ? 1 : 0);
}

// The type id's position in kTypeIds is also the graph's index. A bypass above 0 shows type 4
// whatever the type is; a negative type leaves the graph as it was.
void ProgFilterLayer::UpdateGraphType(int typeId) {
    const int* at = std::find(std::begin(kTypeIds), std::end(kTypeIds), typeId);
    if (at == std::end(kTypeIds))
        return;
    CQWCtrlZE01FilterGraph* graph = m_graphs[at - kTypeIds];
    const int type = GetParamValue(GetSectionKind(), typeId);
    const int bypass = GetParamValue(GetSectionKind(), typeId + 1);
    if (!graph || type < 0)
        return;
    graph->SetFilterType(bypass > 0 ? kBypassType : type, true);
}

// Frequency 50 and resonance 20 become x 100 and y 119. OnControlTextCommitted does the reverse,
// so the factor 2 and the origin 99 must stay the same in both. A negative value leaves the point
// where it is.
void ProgFilterLayer::UpdateGraphPoint(int n) {
    CQWCtrlZE01FilterGraph* graph = GetFilterGraph(n);
    if (!graph)
        return;
    const int frequency = GetParamValue(GetSectionKind(), kFrequencyIds[n]);
    const int resonance = GetParamValue(GetSectionKind(), kResonanceIds[n]);
    if (frequency < 0 || resonance < 0)
        return;
    graph->SetPoint(0, GraphPoint{0, resonance + kResonanceOrigin, 2 * frequency}, true);
}

// Sends one changed id to what depends on it: 0x0901, filter B's bypass, refreshes the type of
// graph 1. Ids with no dependant have no effect.
void ProgFilterLayer::UpdateDependentControls(int id) {
    if (id == -1) {
        UpdateFilterBControls(kRoutingId);
        UpdateFilterBControls(kOsc2RoutingId);
        for (int typeId : kTypeIds)
            UpdateGraphType(typeId);
        for (int n = 0; n < 4; ++n)
            UpdateGraphPoint(n);
        return;
    }
    if (id == kRoutingId || id == kOsc2RoutingId) {
        UpdateFilterBControls(id);
        return;
    }
    for (int n = 0; n < 4; ++n) {
        if (id == kTypeIds[n] || id == kTypeIds[n] + 1)
            UpdateGraphType(kTypeIds[n]);
        else if (id == kFrequencyIds[n] || id == kResonanceIds[n])
            UpdateGraphPoint(n);
    }
}

void ProgFilterLayer::UpdateEnableStates() {
    UpdateFilterBControls(kRoutingId);
    if (m_lastEnvelopeOscillator != 1)
        return; // the second oscillator's panes do not exist yet
    const bool doubleMode = GetOscillatorMode() == kModeDouble;
    // The loop enables filter B along with the rest in Double mode, so UpdateFilterBControls must
    // follow: with routing 0 it disables 0x1900 and graph 103685 again. It also redraws the
    // picture, whose opacity depends on the selector state set in this loop.
    for (int id : {kEnvelopeGraphId + 1, kOsc2RoutingId, 0x1800, 0x1900, kFilterGraphId + 2,
                   kFilterGraphId + 3})
        SetEnabled(id, doubleMode);
    UpdateFilterBControls(kOsc2RoutingId);
}

// In the second group SetEnabled applies the Double mode condition and UpdateFilterBControls then
// narrows filter B, so 0x1900 ends up disabled in Double mode with routing 3. The reverse order
// would leave it enabled.
void ProgFilterLayer::UpdateCustomControl(CHfcControl*, W35807::ISection*, int paramId) {
    switch (paramId) {
    case 0x0900:
        UpdateFilterBControls(kRoutingId);
        break;
    case kOsc2RoutingId:
    case 0x1800:
    case 0x1900:
        if (m_lastEnvelopeOscillator == 1) {
            SetEnabled(paramId, GetOscillatorMode() == kModeDouble);
            UpdateFilterBControls(kOsc2RoutingId);
        }
        break;
    default:
        break;
    }
}

// ---- the routing pictures -------------------------------------------------------------------

int ProgFilterLayer::RoutingFrame(int value) const {
    // Before the model holds data the value can lie outside the four frames:
    // nothing is drawn then.
    return value >= 0 && value <= 3 ? value : -1;
}

// Reads the selector's enabled state, not the oscillator mode, so the selector must be updated
// before the picture is drawn. A missing selector counts as enabled.
float ProgFilterLayer::RoutingOpacity(int oscillator) {
    if (oscillator == 0)
        return 1.0f;
    CHfcControl* routing = m_routings[1];
    return routing && !routing->IsEnabled() ? kDisabledRoutingOpacity : 1.0f;
}

// The image holds four frames stacked top to bottom: at a height of 400, value 2 starts at row
// 200. The opacity affects the second oscillator's picture only.
void ProgFilterLayer::DrawRouting(CHfcDrawContext* context, int oscillator, int value,
                                  float opacity) {
    CHfcBmp* image = Image(kRoutingImage);
    const int frame = RoutingFrame(value);
    if (!context || !image || frame < 0)
        return;
    const int w = image->Width();
    const int h = image->Height() / 4;
    if (oscillator == 0)
        context->DrawBmp(kRoutingX[0], kRoutingY, w, h, image, 0, frame * h);
    else
        context->DrawBmpAlpha(kRoutingX[1], kRoutingY, w, h, image, opacity, 0, frame * h);
}

// The second picture takes the value its dropdown holds and is left out without one;
// RedrawRoutingImage reads the section for both.
void ProgFilterLayer::DrawOverlay(CHfcDrawContext* context) {
    DrawRouting(context, 0, GetParamValue(GetSectionKind(), kRoutingId), 1.0f);
    if (CHfcControl* routing = m_routings[1])
        DrawRouting(context, 1, routing->GetValue(), RoutingOpacity(1));
}

void ProgFilterLayer::RedrawRoutingImage(int oscillator) {
    CHfcDrawContext* context = GetOffscreen();
    CHfcBmp* image = Image(kRoutingImage);
    if (!context || !image || oscillator < 0 || oscillator > 1 || !IsCreated())
        return;
    HfcRect area;
    area.Set(kRoutingX[oscillator], kRoutingY, kRoutingX[oscillator] + image->Width(),
             kRoutingY + image->Height() / 4);
    // What lies under the picture first, so that a translucent frame never
    // lands on the previous one: the page background and the panes' images.
    if (CHfcBmp* background = GetBackgroundImage())
        context->DrawBmp(area.left, area.top, area.Width(), area.Height(), background, area.left,
                         area.top);
    for (QJControlContainer* pane : GetOwnedChildren()) {
        if (!pane || !pane->visible || !pane->background)
            continue;
        // The overlap of pane and picture selects the matching part of the pane's image. For the
        // first picture, at x 166, the title pane at 9 gives source x 157, while the filter pane
        // at 170 gives l = 170 and source x 0.
        const int l = std::max(area.left, pane->rect.left);
        const int t = std::max(area.top, pane->rect.top);
        const int r = std::min(area.right, pane->rect.right);
        const int b = std::min(area.bottom, pane->rect.bottom);
        if (l < r && t < b)
            context->DrawBmp(l, t, r - l, b - t, pane->background, l - pane->rect.left,
                             t - pane->rect.top);
    }
    DrawRouting(context, oscillator,
                GetParamValue(GetSectionKind(), kRoutingId + oscillator * kOsc2Offset),
                RoutingOpacity(oscillator));
    // The controls stand over the picture.
    for (int i = 0; i < GetChildCount(); ++i) {
        CHfcControl* control = GetChild(i);
        if (!control)
            continue;
        const HfcRect& r = control->GetRect();
        if (r.left < area.right && area.left < r.right && r.top < area.bottom &&
            area.top < r.bottom)
            control->Update(true, false);
    }
    InvalidateRect(area, false);
}

// ---- edits and notifications ----------------------------------------------------------------

void ProgFilterLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // The base goes first because UpdateFilterBControls reads the routing from the section, not
    // from value.
    ProgEditLayer::OnControlValueChanged(control, value);
    if (control && (control->GetId() == kRoutingId || control->GetId() == kOsc2RoutingId))
        UpdateFilterBControls(control->GetId());
}

void ProgFilterLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    // Both id and pointer must match a filter graph; any other commit, a null control's included,
    // goes to the base.
    const int n = control ? control->GetId() - kFilterGraphId : -1;
    if (n < 0 || n > 3 || control != m_graphs[n]) {
        ProgEditLayer::OnControlTextCommitted(control, payload);
        return;
    }
    if (!payload)
        return;
    auto* point = static_cast<GraphPoint*>(payload);
    // A point left of the graph would be no frequency at all: it is 0.
    const int frequency = std::max(point->time, 0) / 2;
    // A point at x 101, y 80 gives frequency 50 and resonance 0, and the caller's point is changed
    // in place to level 99.
    const int y = std::max(point->level, kResonanceOrigin);
    SetParamValue(GetSectionKind(), kFrequencyIds[n], frequency);
    SetParamValue(GetSectionKind(), kResonanceIds[n], y - kResonanceOrigin);
    point->level = y;
    m_graphs[n]->SetPoint(point->index, *point, true);
}

void ProgFilterLayer::OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                    const SoundRef* item) {
    // Data of another section kind leaves the dependent controls alone but still reaches the base.
    if (kind == GetSectionKind())
        UpdateDependentControls(-1);
    ProgEditLayer::OnDataChanged(synth, kind, item);
}

void ProgFilterLayer::OnSectionChanged(W35807::ISection* section) {
    UpdateDependentControls(-1);
    ProgEditLayer::OnSectionChanged(section);
}

void ProgFilterLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    UpdateDependentControls(id);
    ProgEditLayer::OnParamValueChanged(section, id);
    // Comes after the base call because a correction writes a parameter and so enters this method
    // again; the original change has been passed on by then.
    for (int low : kBreakKeyTracks)
        if (id >= low && id <= low + 2)
            OrderBreakKeys(id, GetParamValue(GetSectionKind(), id));
}

// The two tracks' id ranges do not meet, so at most one is ordered. With the center at 60, a low
// key moved to 72 is written back as 60.
void ProgFilterLayer::OrderBreakKeys(int id, int value) {
    for (int low : kBreakKeyTracks)
        if (id >= low && id <= low + 2)
            OrderBreakKeyTrack(low, id, value);
}
