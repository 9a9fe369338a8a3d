/*
 * Builds the page of LFO preview graphs and keeps it in step with the program section. A slot
 * number ties the tables together: the same index picks a graph's place, its parameter ids, its
 * pointer and its refresh record. The queued handlers put parameter ids, not values, into a slot's
 * record; Idle takes the record, clears it and lets RefreshGraph read the values the section holds
 * by then. Open must create the graphs before the enable rule runs, and Close deletes them before
 * the base page closes.
 */
#include "pages/program/ProgLfoLayer.h"

#include <iterator>

#include "controls/CHfcCtrlLFOGraph.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr int kMenuTail[] = {1005, 1006, 1007, -1,   1008, 1009, -1,   1010, 1011,
                             -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};
constexpr int kTitleHeight = 20;
constexpr int kBodyHeight = 101;

struct Pane {
    int x, width;
    const char* title;
};
// The panes sit 3 apart: OSC1 covers 9 to 326, OSC2 starts at 329 and ends at 646, Common starts
// at 649.
constexpr Pane kPanes[3] = {{9, 317, "OSC1"}, {329, 317, "OSC2"}, {649, 158, "Common"}};
// Pane and position in its body of each graph slot.
struct GraphPlace {
    int pane, x, y;
};
// Indexed by slot, so the order must match the id tables in the class. Slot 3, for instance, lands
// in the OSC2 body at 329 + 169 = 498 across.
constexpr GraphPlace kPlaces[ProgLFOsLayer::kSlotCount] = {
    {0, 9, 10}, {0, 169, 10}, {1, 9, 10}, {1, 169, 10}, {2, 9, 10}};

// Null when there is no image cache; callers must cope with a null image, as the title height does
// with its fallback.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

ProgLFOsLayer::ProgLFOsLayer(W35807::IRemoteSynth* synth) : ProgEditLayer(synth) {}

ProgLFOsLayer::~ProgLFOsLayer() = default;

// Null for a slot out of range, for a graph that could not be created, and again after Close.
CHfcCtrlLFOGraph* ProgLFOsLayer::GetGraph(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_graphs[slot] : nullptr;
}

// The enable rule returns early while the graphs are missing, so it has to follow CreateLFOPanes.
bool ProgLFOsLayer::OnCreate() {
    CreateLFOPanes();
    CreateTabs();
    UpdateEnableStates();
    return ProgEditLayer::OnCreate();
}

bool ProgLFOsLayer::OnDestroy() {
    for (CHfcCtrlLFOGraph*& graph : m_graphs) {
        delete graph; // leaves the page's controls on its way out
        // Cleared so that GetGraph and the null checks in Idle and UpdateEnableStates don't meet a
        // deleted graph.
        graph = nullptr;
    }
    return ProgEditLayer::OnDestroy();
}

void ProgLFOsLayer::CreateLFOPanes() {
    CHfcBmp* head = Image("Container_Horizontal_1");
    CHfcBmp* base = Image("Container_Base");
    // The bodies hang directly under the title strips, so this height also sets their top: with
    // the fallback of 20 they start at 25 and end at 126.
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
    QJControlContainer* bodies[3] = {};
    for (int p = 0; p < 3; ++p) {
        QJControlContainer* strip = makePane(head, kPanes[p].x, 5, kPanes[p].width, titleHeight);
        QJControlCreater title(head, strip->rect.left, strip->rect.top);
        if (CHfcControl* label = title.CreateLabel(5, 5, kPanes[p].title, 80, 13, 1, 0, 1, -1)) {
            AddControl(label, false);
            label->Show(false);
            label->SetListener(this);
        }
        bodies[p] = makePane(base, kPanes[p].x, 5 + titleHeight, kPanes[p].width, kBodyHeight);
    }
    // Bodies are looked up by pane rather than by slot, since two slots share each oscillator's
    // body. A graph that fails to appear leaves its slot null, and the other slots are still
    // built.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        QJControlContainer* body = bodies[kPlaces[slot].pane];
        QJControlCreater creater(base, body->rect.left, body->rect.top);
        // Off the page, never seen: binding it makes the page hear the
        // section that holds this LFO's parameters.
        if (QJSoundSelector* selector = creater.CreateSoundSelector(1000, 1000, kWaveformSelector,
                                                                    9, kWaveformIds[slot], 0)) {
            AddControl(selector, false);
            selector->SetListener(this);
            selector->Show(false);
            BindControl(selector, GetSectionKind(), kWaveformIds[slot]);
            UpdateBoundControl(selector, true);
        }
        CHfcCtrlLFOGraph* graph = creater.CreateLfoGraph(kPlaces[slot].x, kPlaces[slot].y, 0);
        if (!graph)
            continue;
        AddControl(graph, false);
        graph->SetListener(this);
        graph->Enable(true);
        graph->Show(false);
        m_graphs[slot] = graph;
    }
}

void ProgLFOsLayer::CreateTabs() {
    if (!CreateTabBar("Tab_Low_Prog_LFOs", 130, 76))
        return;
    // Pages are added in slot order, LFO1 of the first oscillator first. Without a tab bar none
    // are made, and the graphs above work regardless.
    for (int key : kTabKeys)
        AddLayoutTabPage(key, new CTabPageLayer(GetSynth(), ""));
}

void ProgLFOsLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendProgramMenu(items, kMenuTail, static_cast<int>(std::size(kMenuTail)));
}

void ProgLFOsLayer::UpdateEnableStates() {
    // Slots 2 and 3 belong to the second oscillator. If either graph is missing, neither is
    // touched.
    if (!m_graphs[2] || !m_graphs[3])
        return;
    const int mode = GetOscillatorMode();
    const bool enabled = mode != 0 && mode != kModeDrums; // -1 (no section) leaves them usable
    for (CHfcCtrlLFOGraph* graph : {m_graphs[2], m_graphs[3]}) {
        if (enabled)
            graph->Enable(true);
        else
            graph->Disable(true);
    }
}

// ---- the graphs' records ----------------------------------------------------------------

void ProgLFOsLayer::MarkAllPending() {
    // Overwrites whatever was collected before; nothing is lost, because the full set of three ids
    // covers any earlier partial record.
    for (int slot = 0; slot < kSlotCount; ++slot)
        m_records[slot] = {kWaveformIds[slot], kShapeIds[slot], kPhaseIds[slot], true};
}

void ProgLFOsLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    ProgEditLayer::HandleParamValueChanged(section, id);
    // Ids are unique across the slots, so the first match ends the search. Changes add up in the
    // record: 0x1405 and then 0x1404 leave slot 2 with a shape and a phase id, handled by one
    // redraw. Repeats of the same id just store it again.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        LfoGraphRefresh& record = m_records[slot];
        if (id == kWaveformIds[slot])
            record.waveformId = id;
        else if (id == kShapeIds[slot])
            record.shapeId = id;
        else if (id == kPhaseIds[slot])
            record.phaseId = id;
        else
            continue;
        record.pending = true;
        return;
    }
}

void ProgLFOsLayer::HandleSectionChanged(W35807::ISection* section) {
    ProgEditLayer::HandleSectionChanged(section);
    // Any of the values may differ after a section change, so every graph re-reads its three
    // parameters.
    MarkAllPending();
}

void ProgLFOsLayer::HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) {
    ProgEditLayer::HandleBrowseStateChanged(synth, browsing);
    // Marks are set when browsing ends, and just for a visible page.
    if (!browsing && IsVisible())
        MarkAllPending();
}

void ProgLFOsLayer::Idle(int elapsedMs) {
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::ISection* section = synth ? synth->GetSoundSection(GetSectionKind()) : nullptr;
    // Without a section the records stay pending and are tried again on a later step.
    if (section) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!m_records[slot].pending)
                continue;
            const LfoGraphRefresh record = m_records[slot];
            // Cleared before the graph is refreshed, working from the copy, so a mark set during
            // the refresh stays for the next step. The record of a missing graph is dropped here
            // too.
            m_records[slot] = LfoGraphRefresh{};
            // A graph that could not be made has nothing to draw.
            if (m_graphs[slot])
                RefreshGraph(slot, record, section);
        }
    }
    ProgEditLayer::Idle(elapsedMs);
}

void ProgLFOsLayer::RefreshGraph(int slot, const LfoGraphRefresh& record,
                                 W35807::ISection* section) {
    CHfcCtrlLFOGraph* graph = m_graphs[slot];
    bool changed = false;
    // An id of -1 skips its setter, and the graph keeps the value it was given earlier.
    if (record.waveformId != -1) {
        graph->SetWaveform(section->GetValue(record.waveformId));
        changed = true;
    }
    if (record.shapeId != -1) {
        graph->SetShape(section->GetValue(record.shapeId));
        changed = true;
    }
    if (record.phaseId != -1) {
        // The offset is the phase x 700 / 360, truncated: -36 -> -70, 37 -> 71.
        graph->SetPhase(section->GetValue(record.phaseId));
        // The curve is rebuilt once per refresh, after the last setter: here when the phase
        // changed, else below for a waveform or shape change alone.
        graph->UpdateCurve(true);
    } else if (changed) {
        graph->UpdateCurve(true);
    }
}
