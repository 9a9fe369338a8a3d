/*
 * Draws a compact picture of a whole program and turns clicks on it into jumps to the matching
 * edit page. OnCreate builds the panes, whose ids later lead TargetAt to a destination. Controls
 * whose id is a parameter id are bound in Put and refreshed there; the graphs and the mode switch
 * have ids of their own, so UpdateOverview computes them from the model, along with the places of
 * the filter-type images. Show and the event handlers end in UpdateOverview, which skips controls
 * that could not be created. The mixer tab page registers itself separately with the section that
 * holds the mode.
 */
#include "pages/program/ProgPlayLayer.h"

#include <iterator>

#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlFilterGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CQWCtrlZE01FilterGraph.h"
#include "controls/CTabControl.h"
#include "controls/GraphPoint.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/IRootScreen.h"
#include "pages/combimulti/CAutomationTabPageLayer.h"
#include "pages/program/ProgPageMenu.h"

namespace {

// Three numberings share these small values and must not be mixed: section kinds (kProgram 2,
// kEdit 3), oscillator modes (kDouble 1, kDrums 2) and instrument modes (play 2, edit 3).
constexpr int kProgram = 2;
constexpr int kEdit = 3;
constexpr int kOsc2 = 0x1000;
constexpr int kDrums = 2;
constexpr int kDouble = 1;
constexpr int kProgramPlayMode = 2;
constexpr int kProgramEditMode = 3;
constexpr int kRouting = 0x700;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr const char* kFont = "FontGeneva9";

// Envelope slots the graph has but the program does not store.
constexpr int kNone = -1;
// The sustain segment's fixed length: the graphs draw it 198 wide.
constexpr int kFixed = -2;
constexpr int kFixedValue = 99;

// Entry i of a level table and entry i of its time table together make graph point i. The ids are
// those of the first oscillator; SetEnvelope adds kOsc2 for the second.
constexpr int kPitchLevels[6] = {0x100, 0x102, 0x104, kNone, kNone, 0x107};
constexpr int kPitchTimes[6] = {kNone, 0x101, 0x103, 0x105, kFixed, 0x106};
// 0xD06 stands at both 3 and 4, so the segment between those points is level. Its length is kFixed
// because no time parameter exists for it.
constexpr int kAmpLevels[6] = {0xD00, 0xD02, 0xD04, 0xD06, 0xD06, kNone};
constexpr int kAmpTimes[6] = {kNone, 0xD01, 0xD03, 0xD05, kFixed, 0xD07};
constexpr int kFilterLevels[6] = {0xA00, 0xA02, 0xA04, 0xA06, 0xA06, 0xA08};
constexpr int kFilterTimes[6] = {kNone, 0xA01, 0xA03, 0xA05, kFixed, 0xA07};

// Where the filter-type images sit in a filter pane, by routing: shown,
// dx, dy for filter A, then for filter B.
struct TypePlace {
    bool shown;
    int dx, dy;
};
// The row is the routing value, 0 to 3, and the column the filter. Filter B is hidden in rows 0
// and 3, the same routings for which UpdateFilterGraphs disables its graph.
constexpr TypePlace kTypePlaces[4][2] = {
    {{true, 18, 9}, {false, 18, 9}}, // single
    {{true, 9, 9}, {true, 28, 9}},   // serial: side by side
    {{true, 18, 5}, {true, 18, 13}}, // parallel: one above the other
    {{true, 18, 9}, {false, 18, 9}}, // 24 dB
};

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

// ---- the mixer tab ----------------------------------------------------------------------

CProgPlayMixerTabPageLayer::CProgPlayMixerTabPageLayer(W35807::IRemoteSynth* synth,
                                                       const char* name)
    : CTabPageLayer(synth, name) {}

// Looks the section up afresh on each call and gives null if the synth, the edit section or its
// part 0 is absent. OnDestroy relies on this to learn whether the observed section is still the
// current one.
W35807::ISection* CProgPlayMixerTabPageLayer::FindModeSection() {
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::ISoundSection* edit = synth ? synth->GetSoundSection(kEdit) : nullptr;
    return edit ? edit->FindSubSection(0, nullptr) : nullptr;
}

bool CProgPlayMixerTabPageLayer::OnCreate() {
    if (W35807::ISection* section = FindModeSection()) {
        // Remembered only when this call registered the sink, so that Close
        // never takes away a registration a binding holds.
        if (section->AddSink(static_cast<W35807::ISectionSink*>(this)))
            m_observed = section;
    }
    return CTabPageLayer::OnCreate();
}

bool CProgPlayMixerTabPageLayer::OnDestroy() {
    if (m_observed) {
        // The stored pointer is only compared here. It is used for RemoveSink only when the lookup
        // still yields the same section, since a section replaced in the meantime may no longer
        // exist.
        if (m_observed == FindModeSection())
            m_observed->RemoveSink(static_cast<W35807::ISectionSink*>(this));
        m_observed = nullptr;
    }
    return CTabPageLayer::OnDestroy();
}

// ---- the play page ----------------------------------------------------------------------

ProgPlayLayer::ProgPlayLayer(W35807::IRemoteSynth* synth) : EditTabPageLayerBase(synth, "") {
    // This is the page's own section. The overview's oscillator parameters live in kEdit, so they
    // are bound and read with that kind named explicitly.
    SetSectionKind(kProgram);
}

bool ProgPlayLayer::OnCreate() {
    CreateOverview();
    CreateArpPane();
    CreateFxPane();
    CreateTabs();
    // Has to follow CreateOverview, because it finds the graphs by id and reads m_filterPanes,
    // both set up there.
    UpdateOverview();
    return EditTabPageLayerBase::OnCreate();
}

bool ProgPlayLayer::Show(bool now) {
    const bool shown = EditTabPageLayerBase::Show(now);
    // Runs after the base's Show, so the filter-type image that the routing hides ends up hidden
    // whatever the base made visible.
    UpdateOverview();
    return shown;
}

// The blocks are adjacent, so index must stay within 0 to 4 for inserts and 0 to 1 for masters.
// Insert types take 2560 to 2564 and their switches 2565 to 2569; an insert type index of 5 would
// already name the first switch.
int ProgPlayLayer::GetParamId(int role, int index) {
    switch (role) {
    case 0:
        return 2560 + index;
    case 1:
        return 4096 + index;
    case 2:
        return 2565 + index;
    case 3:
        return 4098 + index;
    default:
        return -1;
    }
}

QJControlContainer* ProgPlayLayer::GetPane(int paneId) const {
    for (QJControlContainer* pane : m_panes)
        if (pane->type == paneId)
            return pane;
    return nullptr;
}

QJControlContainer* ProgPlayLayer::AddPane(int paneId, const char* image, int x, int y, int w,
                                           int h) {
    QJControlContainer* pane = AddImagePane(image, x, y, w, h);
    // The type field carries the pane id that GetPane and TargetAt read. The id need not match the
    // position in m_panes: the drum track pane, id 2, is built before the pitch pane, id 1.
    pane->type = paneId;
    m_panes.push_back(pane);
    return pane;
}

// Takes charge of a freshly made control and may delete it, so callers must test the result before
// touching the pointer they passed in. Calls here either list a control in its pane or give it a
// section kind, never both.
CHfcControl* ProgPlayLayer::Put(QJControlContainer* pane, CHfcControl* control, bool listed,
                                int kind) {
    if (!control)
        return nullptr;
    if (!control->IsCreated()) {
        delete control; // a missing skin or font: the overview goes without it
        return nullptr;
    }
    AddControl(control, false);
    control->SetListener(this);
    control->Show(true);
    if (listed && pane)
        pane->AddControl(control);
    if (kind >= 0) {
        // A selector needs its section kind before the binding and the forced update below, which
        // already work with that kind.
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(kind);
        // The control's id serves as the parameter id, so a bound control must be created with the
        // id of the parameter it shows.
        BindControl(control, kind, control->GetId());
        UpdateBoundControl(control, true);
    }
    return control;
}

void ProgPlayLayer::Text(QJControlContainer* pane, QJControlCreater& creater, int x, int y, int w,
                         const char* text) {
    Put(pane, creater.CreateTextWithFont(x, y, w, 13, text, kFont, kBlack, 0, 0, -1), true);
}

void ProgPlayLayer::CreateOverview() {
    const int mode = Edit(0);
    QJControlCreater creater;
    // One creater serves the panes in turn. This must be called after each AddPane and before
    // anything is created for it, or the new controls would be placed relative to the previous
    // pane.
    auto at = [&creater](QJControlContainer* pane) {
        creater.SetBackground(pane->background);
        creater.SetOrigin(pane->rect.left, pane->rect.top);
    };

    QJControlContainer* pane = AddPane(0, "Container_ProgPlay_Overview_Basic", 10, 5, 70, 29);
    at(pane);
    Text(pane, creater, 4, 1, 50, "OSC Mode");
    // Carries kModeSwitchId instead of parameter id 0 and is not bound; UpdateOverview sets its
    // value from the mode.
    Put(pane, creater.CreateSwitch(3, 14, "Switch_OscillatorMode_s", 4, kModeSwitchId, 0), true);

    pane = AddPane(2, "Container_ProgPlay_Overview_Basic", 10, 95, 70, 29);
    at(pane);
    Text(pane, creater, 4, 1, 60, "Drum Track");
    // The null test is needed here because SetTag runs before Put makes its own check. The tag
    // goes first since Put binds and refreshes the control at once.
    if (CHfcControl* box = creater.CreateEditTextBySize(3, 14, 64, 13, 513, false)) {
        box->SetTag(1);
        Put(pane, box, false, kProgram);
    }

    pane = AddPane(1, "Container_ProgPlay_Overview_FEG", 10, 36, 70, 58);
    at(pane);
    Text(pane, creater, 4, 1, 50, "Pitch EG");
    Put(pane, creater.CreateOverviewEnvelopeGraph(2, 15, 0, kPitchGraphId), true);

    // Multisample slots: the pane is the slot's check box, drawn on a plane.
    const int selectorKind = mode == kDrums ? 0 : 3;
    for (int k = 0; k < 8; ++k) {
        // For k = 6 this gives OSC2 (osc 1), slot s = 2 and offset 0x1000. The row sits at y = 96,
        // and its switch, bank and multisample ids are 4876, 4877 and 4878.
        const int osc = k / 4, s = k % 4, offset = osc * kOsc2;
        pane = AddPane(3 + k, "Container_Plane_170X31", 83, 6 + 15 * k, 13, 13);
        at(pane);
        Put(pane, creater.CreateSwitch(0, 0, "Switch_CheckBox", 2, 768 + 6 * s + offset, 1), false,
            kEdit);
        Put(pane, creater.CreateEditText(14, 0, 23, 13, 3, 769 + 6 * s + offset, false, 0, 1),
            false, kEdit);
        QJSoundSelector* selector =
            creater.CreateSoundSelector(38, 0, selectorKind, 17, 770 + 6 * s + offset, 1);
        Put(pane, selector, false, kEdit);
    }

    for (int osc = 0; osc < 2; ++osc) {
        const int offset = osc * kOsc2;
        pane = AddPane(11 + osc, "Container_ProgPlay_Overview_FLT", 203, osc == 0 ? 6 : 66, 90, 58);
        at(pane);
        Text(pane, creater, 4, 1, 50, osc == 0 ? "Filter1" : "Filter2");
        Put(pane, creater.CreateSwitch(46, 5, "Image_FilterRouting_mini", 4, kRouting + offset, 1),
            false, kEdit);
        for (int f = 0; f < 2; ++f) {
            // The four images get ids 0x800 and 0x900 for OSC1, 0x1800 and 0x1900 for OSC2.
            // PlaceFilterTypes finds them by the same formula, so both must change together.
            CHfcControl* type =
                creater.CreateSwitch(47, 6, "Image_FilterType", 4, 0x800 + 0x100 * f + offset, 0);
            // Put returns null after deleting a control that was not created, so type may only be
            // used when it returned one.
            if (Put(pane, type, false, kEdit))
                type->Hide(false); // placed by UpdateOverview
        }
        // The ids are 80193 and 80194 for OSC1 and 80208 and 80209 for OSC2. The envelope graphs
        // use the next two ids of each group, which is why the step between oscillators must stay
        // the same for all of them.
        Put(pane, creater.CreateOverviewFilterGraph(3, 28, kFilterGraphId + 15 * osc), true);
        Put(pane, creater.CreateOverviewFilterGraph(46, 28, kFilterGraphId + 15 * osc + 1), true);
        m_filterPanes[static_cast<std::size_t>(osc)] = pane;
    }

    for (int osc = 0; osc < 2; ++osc) {
        pane = AddPane(13 + osc, "Container_ProgPlay_Overview_FEG", 296, osc == 0 ? 6 : 66, 70, 58);
        at(pane);
        Text(pane, creater, 4, 1, 60, osc == 0 ? "Filter1 EG" : "Filter2 EG");
        Put(pane, creater.CreateOverviewEnvelopeGraph(1, 16, 1, kFilterEgGraphId + 15 * osc), true);
    }

    for (int osc = 0; osc < 2; ++osc) {
        pane = AddPane(15 + osc, "Container_ProgPlay_Overview_AEG", 369, osc == 0 ? 6 : 66, 70, 58);
        at(pane);
        Text(pane, creater, 4, 1, 50, osc == 0 ? "Amp1 EG" : "Amp2 EG");
        Put(pane, creater.CreateOverviewEnvelopeGraph(1, 17, 2, kAmpEgGraphId + 15 * osc), true);
    }

    for (int osc = 0; osc < 2; ++osc) {
        const int offset = osc * kOsc2;
        pane =
            AddPane(17 + osc, "Container_ProgPlay_Overview_LFO2", 443, osc == 0 ? 6 : 66, 104, 58);
        at(pane);
        Text(pane, creater, 4, 1, 50, osc == 0 ? "LFO (OSC1)" : "LFO (OSC2)");
        for (int n = 0; n < 2; ++n) {
            // The two LFOs sit 50 pixels apart, at x = 4 and x = 54. TargetAt splits the pane
            // between them at dx = 51, so moving a column means moving that limit too.
            const int x = 4 + 50 * n;
            Put(pane, creater.CreateSwitch(x, 17, "Image_LFO", 18, 0x400 + 0x100 * n + offset, 1),
                false, kEdit);
            Text(pane, creater, x, 44, 16, "Frq");
            Put(pane,
                creater.CreateHorizontalValueBar(x + 17, 44, 30, 0, 100, 0,
                                                 0x403 + 0x100 * n + offset, false),
                false, kEdit);
        }
    }

    CHfcBmp* lfo2 = Image("Container_ProgPlay_Overview_LFO2");
    // The LFO panes start at 443, so adding 446 to their image width leaves a gap of 3. With the
    // fallback width of 104 the common LFO pane starts at 550 and the AMS pane at 610.
    const int commonX = (lfo2 ? lfo2->Width() : 104) + 446;
    pane = AddPane(19, "Container_ProgPlay_Overview_LFO", commonX, 6, 57, 58);
    at(pane);
    Text(pane, creater, 4, 1, 40, "Common");
    Put(pane, creater.CreateSwitch(5, 17, "Image_LFO", 18, 0x200, 0), false, kEdit);
    Text(pane, creater, 5, 44, 16, "Frq");
    Put(pane, creater.CreateHorizontalValueBar(22, 44, 30, 0, 100, 0, 0x202, false), false, kEdit);

    pane = AddPane(20, "Container_ProgPlay_Overview_EQ", commonX + 57 + 3, 6, 60, 58);
    at(pane);
    Text(pane, creater, 4, 1, 50, "AMS Mixer");
    constexpr int kAms[4] = {0x1000, 0x2000, 0x1100, 0x2100};
    for (int i = 0; i < 4; ++i)
        Put(pane, creater.CreateSoundSelector(0, 13 + 11 * i, 13, 15, kAms[i], 1), false, kEdit);
}

// An id has meaning only together with its section kind. The pattern selector's 1792 is 0x700, the
// number that names the filter routing in the edit section; binding it with kProgram keeps the two
// apart.
void ProgPlayLayer::CreateArpPane() {
    QJControlContainer* pane = AddPane(21, "Container_ProgPlay_Overview_ARP", 550, 66, 124, 58);
    QJControlCreater creater(pane->background, 550, 66);
    Text(pane, creater, 4, 1, 40, "ARP");
    Text(pane, creater, 4, 18, 22, "Pat");
    Text(pane, creater, 4, 31, 22, "Res");
    Text(pane, creater, 4, 44, 22, "Oct");
    Put(pane, creater.CreateSoundSelector(26, 17, 8, 15, 1792, 0), false, kProgram);
    Put(pane, creater.CreateSoundSelector(26, 30, 13, 15, 1793, 0), false, kProgram);
    Put(pane, creater.CreateSoundSelector(26, 43, 13, 15, 1794, 0), false, kProgram);
}

void ProgPlayLayer::CreateFxPane() {
    QJControlContainer* pane = AddPane(22, "Container_CombiPlay_FX", 677, 6, 130, 118);
    QJControlCreater creater(pane->background, 677, 6);
    // A row is an on/off switch with a type selector beside it. The ids come from the virtual
    // GetParamId, so a derived page can show other parameters in the same layout.
    auto row = [&](int y, int onRole, int typeRole, int index) {
        Put(pane,
            creater.CreateSwitch(3, y + 1, "Switch_CheckBox_Medium", 2, GetParamId(onRole, index),
                                 0),
            false, kProgram);
        Put(pane, creater.CreateSoundSelector(14, y, 2, 16, GetParamId(typeRole, index), 0), false,
            kProgram);
    };
    // Inserts start at y = 2, 19, 36, 53 and 70, masters at 89 and 105. TargetAt divides by the
    // same steps of 17 and 16 to find the clicked row.
    for (int i = 0; i < 5; ++i)
        row(2 + 17 * i, 2, 0, i);
    for (int j = 0; j < 2; ++j)
        row(89 + 16 * j, 3, 1, j);
}

void ProgPlayLayer::CreateTabs() {
    if (!CreateTabBar("Tab_Low_Prog_Play", 130, 76) || !GetOwnTabControl())
        return;
    const PageLayoutTable* table = GetPageLayoutTable();
    for (int key : {1035, 1036}) {
        CTabPageLayer* page =
            key == 1035
                ? static_cast<CTabPageLayer*>(new CProgPlayMixerTabPageLayer(GetSynth(), ""))
                : new CAutomationTabPageLayer(GetSynth(), "");
        page->SetSectionKind(kProgram);
        const PageLayoutRecord* record = table ? table->FindPageLayout(key) : nullptr;
        // A page without a layout record, or one whose layout fails to build, is deleted here
        // because no tab control has received it. The loop then goes on with the other tab.
        if (!record || !page->CreateFromLayout(record, GetWindow(), "Background_SubTab")) {
            delete page;
            continue;
        }
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

// ---- the overview's unbound parts ---------------------------------------------------------

int ProgPlayLayer::Edit(int id) {
    if (id == kNone)
        return 0; // read as an id the section lacks
    if (id == kFixed)
        return kFixedValue;
    return GetParamValue(kEdit, id);
}

void ProgPlayLayer::SetEnvelope(int graphId, const int (&levels)[6], const int (&times)[6],
                                int levelScale, int levelOffset, int idOffset) {
    auto* graph = dynamic_cast<CQWCtrlEnvelopeGraph*>(FindControl(graphId, 0));
    if (!graph)
        return;
    // Only real ids are shifted. Adding 0x1000 to the marker -1 would give 0xFFF, and Edit would
    // read that as a parameter instead of returning its fixed answer.
    auto shifted = [idOffset](int id) { return id >= 0 ? id + idOffset : id; };
    for (int i = 0; i < 6; ++i) {
        // With scale 1 and offset 99 a pitch level of -20 is drawn at 79, and an absent one, read
        // as 0, at 99. With scale 2 and offset 0 an amp level of 50 is drawn at 100. Times are
        // doubled, so the fixed segment becomes 2 x 99 = 198.
        const GraphPoint point{i, levelScale * Edit(shifted(levels[i])) + levelOffset,
                               2 * Edit(shifted(times[i]))};
        graph->SetPoint(i, point, true);
    }
}

void ProgPlayLayer::UpdateFilterGraphs(int mode) {
    for (int osc = 0; osc < 2; ++osc) {
        const int routing = Edit(kRouting + osc * kOsc2);
        for (int f = 0; f < 2; ++f) {
            auto* graph =
                dynamic_cast<CQWCtrlFilterGraph*>(FindControl(kFilterGraphId + 15 * osc + f, 0));
            if (!graph)
                continue;
            // The first id of this filter's parameter block; the second filter of OSC2 gives
            // 0x1900. The type is at g, the two values for the graph point at g + 6 and g + 7.
            const int g = 0x800 + 0x100 * f + osc * kOsc2;
            // A nonzero value at g + 1 overrides the stored type and selects graph type 4.
            graph->SetFilterType(Edit(g + 1) != 0 ? 4 : Edit(g), true);
            graph->SetPoint(0, GraphPoint{0, Edit(g + 7) + 99, 2 * Edit(g + 6)}, true);
            if (f == 1) {
                // The second filter counts only with routing 1 or 2, and for OSC2 only in Double
                // mode. The first filter's graph is not switched here; for OSC2 the loop in
                // UpdateOverview has already done that.
                const bool off = routing == 0 || routing == 3 || (osc == 1 && mode != kDouble);
                if (off)
                    graph->Disable(true);
                else
                    graph->Enable(true);
            }
        }
    }
}

void ProgPlayLayer::PlaceFilterTypes() {
    for (int osc = 0; osc < 2; ++osc) {
        QJControlContainer* pane = m_filterPanes[static_cast<std::size_t>(osc)];
        if (!pane)
            continue;
        const int routing = Edit(kRouting + osc * kOsc2);
        // A routing outside the table places the images as a single filter.
        const TypePlace* places = kTypePlaces[routing >= 0 && routing < 4 ? routing : 0];
        for (int f = 0; f < 2; ++f) {
            CHfcControl* image = FindControl(0x800 + 0x100 * f + osc * kOsc2, 0);
            if (!image)
                continue;
            if (places[f].shown)
                image->Show(false);
            else
                image->Hide(false);
            // With serial routing the OSC1 images, in the pane at 203, 6, land at 252, 18 and 271,
            // 18. A hidden image is moved as well, which does no harm because it is placed again
            // whenever the routing is reread.
            image->Move(pane->rect.left + 40 + places[f].dx, pane->rect.top + 3 + places[f].dy,
                        true);
        }
    }
}

void ProgPlayLayer::UpdateOverview() {
    const int mode = Edit(0);
    if (auto* modeSwitch = dynamic_cast<CHfcCtrlSwitch*>(FindControl(kModeSwitchId, 0)))
        modeSwitch->SetValue(mode, true);
    // Reaches the OSC2 graphs, 80208 to 80211. The range starts just past the last OSC1 graph,
    // 80196, so OSC1 is left alone, and ids without a control are skipped.
    for (int id = 80197; id <= 80211; ++id) {
        if (CHfcControl* control = FindControl(id, 0)) {
            if (mode == kDouble)
                control->Enable(true);
            else
                control->Disable(true);
        }
    }
    SetEnvelope(kPitchGraphId, kPitchLevels, kPitchTimes, 1, 99, 0);
    for (int osc = 0; osc < 2; ++osc)
        SetEnvelope(kAmpEgGraphId + 15 * osc, kAmpLevels, kAmpTimes, 2, 0, osc * kOsc2);
    // Must come after the loop above: in Double mode the loop enables the second filter graph of
    // OSC2, and this call disables it again for routings 0 and 3.
    UpdateFilterGraphs(mode);
    for (int osc = 0; osc < 2; ++osc)
        SetEnvelope(kFilterEgGraphId + 15 * osc, kFilterLevels, kFilterTimes, 1, 99, osc * kOsc2);
    PlaceFilterTypes();
}

// ---- events -------------------------------------------------------------------------------

void ProgPlayLayer::HandleCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef*) {
    UpdateOverview();
}

void ProgPlayLayer::HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                           const std::uint8_t* data) {
    // The base handles the event first, then the whole overview is recomputed whatever the kind,
    // since the graphs combine many parameters and have no binding to refresh them.
    EditTabPageLayerBase::HandleSoundDataChanged(synth, kind, data);
    UpdateOverview();
}

void ProgPlayLayer::HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) {
    EditTabPageLayerBase::HandleBrowseStateChanged(synth, browsing);
    UpdateOverview();
}

void ProgPlayLayer::HandleSectionChanged(W35807::ISection* section) {
    EditTabPageLayerBase::HandleSectionChanged(section);
    UpdateOverview();
}

// ---- pane clicks --------------------------------------------------------------------------

ProgPlayLayer::Target ProgPlayLayer::TargetAt(int x, int y) const {
    for (const QJControlContainer* pane : m_panes) {
        const HfcRect& r = pane->rect;
        // The right and bottom edge lines belong to the pane.
        if (x < r.left || x > r.right || y < r.top || y > r.bottom)
            continue;
        const int dx = x - r.left, dy = y - r.top;
        const int id = pane->type;
        // The eight slot panes fold into two targets, ids 3 to 6 for OSC1 and 7 to 10 for OSC2.
        // Each covers just the check box area, 13 by 13, not the bank and multisample beside it.
        if (id >= 3 && id <= 6)
            return {2, 0};
        if (id >= 7 && id <= 10)
            return {2, 2};
        switch (id) {
        case 0:
            return {1, 0};
        case 1:
            return {2, 4};
        case 2:
            return {1, 3};
        case 11:
            return {3, 0};
        case 12:
            return {3, 4};
        case 13:
            return {3, 3};
        case 14:
            return {3, 7};
        case 15:
            return {4, 1};
        case 16:
            return {4, 3};
        case 17:
            return {5, dx <= 51 ? 0 : 1};
        case 18:
            return {5, dx <= 51 ? 2 : 3};
        case 19:
            return {5, 4};
        case 20:
            return {6, 0};
        case 21:
            return {1, 2};
        case 22:
            // Insert rows are 17 high and map to tabs 1 to 5: dy = 40 gives 40 / 17 + 1 = 3. At
            // the limit, 82 / 17 + 1 is still 5, so no sixth tab can result.
            if (dy <= 82)
                return {8, dy / 17 + 1};
            // The strip between inserts and masters, dy 83 to 86, opens tab 0 of the same page.
            if (dy <= 86)
                return {8, 0};
            // Master rows are 16 high: dy 87 to 102 gives tab 0 and 103 to 116 gives tab 1. Below
            // that the pane leads nowhere.
            if (dy <= 116)
                return {9, (dy - 87) / 16};
            return {};
        default:
            return {};
        }
    }
    return {};
}

bool ProgPlayLayer::OnLButtonDown(CHfcMouse*, int x, int y, int) {
    ReleaseKeyFocus(nullptr);
    W35807::IRemoteSynth* synth = GetSynth();
    // Clicks jump only from program play mode. In other modes, and between panes, the click just
    // releases the key focus and still counts as handled.
    if (synth && synth->GetSynthMode() == kProgramPlayMode) {
        const Target target = TargetAt(x, y);
        if (target.page >= 0) {
            if (IRootScreen* root = FindRootScreen())
                root->SelectModePage(kProgramEditMode, target.page, target.tab);
        }
    }
    ReleaseKeyFocus(nullptr);
    return true;
}

void ProgPlayLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    CTabControl* tabs = GetOwnTabControl();
    // Tab 0 is the mixer, added first in CreateTabs. It gets the extra command 1039, Copy
    // Arpeggiator; without a tab control the shorter list applies.
    if (tabs && tabs->GetCurrent() == 0)
        prog_menu::Append(GetSynth(), {1002, 1003, 1039}, items);
    else
        prog_menu::Append(GetSynth(), {1002, 1003}, items);
}
