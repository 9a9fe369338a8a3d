/*
 * Builds a program's insert effect page: a routing pane with a row per effect slot and a routing
 * graph, a bus and send pane, and a lower tab bar with a settings page and a page per slot. Place
 * puts each control on the page and binds it where a section kind is given. Parameter and sound
 * changes arrive in the observers, which rerun the bus rule or mark effect pages whose type may
 * have changed. The kept pointers are set while the page opens and cleared as it closes.
 */
#include "pages/program/ProgInsertFXLayer.h"

#include <string>

#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/FxRoutingGraphBinder.h"
#include "pages/combimulti/EffectEditLayer.h"

namespace {

// Slots and bus settings are read from kind 2, the oscillator mode and the sends from kind 3. The
// kind given to Place or GetParamValue has to match the id's section.
constexpr int kProgram = 2;
constexpr int kProgramEdit = 3;

// The type and switch ids run on by slot: slot 2 has its type at 0x0A02 and its switch at 0x0A07.
constexpr int kIfxType = 0x0A00;
constexpr int kIfxOn = 0x0A05;
constexpr int kBusSelect = 0x0103;
constexpr int kFxControlBus = 0x0104;
constexpr int kUseDrumKit = 0x0105;
constexpr int kOscMode = 0;
constexpr int kOscModeDouble = 1;
constexpr int kOscModeDrums = 2;
constexpr int kBusLR = 0;
constexpr int kBusOff = 6;
// OSC1 and OSC2 sends to MFX1 and MFX2, in the order the bus rule walks them.
constexpr int kOsc1Send1 = 3843;
constexpr int kOsc1Send2 = 3844;
constexpr int kOsc2Send1 = 7939;
constexpr int kOsc2Send2 = 7940;
constexpr int kIfxLabelBase = 0x13905;
constexpr int kSettingsLayout = 1069;

enum LabelStyle { kStylePlain = 0, kStyleTitle = 1, kStyleBold = 2 };

// The page menu's commands of the effect pages, with the root screen's labels.
struct MenuLabel {
    int id;
    const char* label;
};
constexpr MenuLabel kMenuLabels[] = {
    {1000, "Write Program..."},
    {1001, "Write/Initialize Program..."},
    {1008, "Load..."},
    {1009, "Save..."},
    {1010, "Import..."},
    {1011, "Export..."},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1014, "Receive All Prog..."},
    {1015, "Transmit All Prog..."},
    {1016, "Receive Current Prog..."},
    {1017, "Transmit Current Prog..."},
    {1018, "Receive Current Prog Bank..."},
    {1019, "Transmit Current Prog Bank..."},
    {1033, "Copy Insert Effect..."},
    {1034, "Swap Insert Effect..."},
    {1035, "Copy MFX..."},
    {1036, "Swap MFX..."},
};
constexpr int kUserBank = 4;

PageMenuItem MenuItem(int id) {
    PageMenuItem item;
    item.commandId = id;
    for (const MenuLabel& m : kMenuLabels)
        if (m.id == id)
            item.label = m.label;
    return item;
}

} // namespace

// With busControls false the bus selectors are not built and UpdateBusControls does nothing, so
// the bus rule never touches the sends.
ProgInsertFXLayer::ProgInsertFXLayer(W35807::IRemoteSynth* synth, bool busControls)
    : EditTabPageLayerBase(synth, ""), m_busControls(busControls) {
    SetSectionKind(kProgram);
}

EffectEditLayer* ProgInsertFXLayer::GetEffectPage(int k) const {
    return k >= 0 && k < kEffectCount ? m_effects[static_cast<std::size_t>(k)] : nullptr;
}

bool ProgInsertFXLayer::OnCreate() {
    BuildRoutingPane();
    BuildBusSendPane();
    CreateTabs();
    return EditTabPageLayerBase::OnCreate();
}

bool ProgInsertFXLayer::Show(bool now) {
    // The bus rule follows the base here and in HandleSectionChanged, so that its enabled states
    // are the last ones set.
    const bool shown = EditTabPageLayerBase::Show(now);
    UpdateBusControls();
    return shown;
}

void ProgInsertFXLayer::HandleSectionChanged(W35807::ISection* section) {
    EditTabPageLayerBase::HandleSectionChanged(section);
    UpdateBusControls();
}

// Answers the placed control, or null when it could not be created. The passed pointer may have
// been deleted by then, so callers must go on with the answer. A kind of -1 leaves the control
// unbound, as for labels; otherwise its id serves as the parameter id.
CHfcControl* ProgInsertFXLayer::Place(QJControlContainer* pane, CHfcControl* control, int kind) {
    if (!control)
        return nullptr;
    if (!control->IsCreated()) {
        delete control; // a missing skin or font: the page goes without it
        return nullptr;
    }
    AddControl(control, false);
    control->Show(true);
    control->SetListener(this);
    if (pane)
        pane->AddControl(control);
    if (kind != -1) {
        BindControl(control, kind, control->GetId());
        UpdateBoundControl(control, true);
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(kind);
    }
    return control;
}

void ProgInsertFXLayer::BuildRoutingPane() {
    QJControlContainer* title = AddImagePane("Container_Horizontal_1", 9, 5, 518, 0);
    QJControlCreater creater(title->background, 9, 5);
    Place(title, creater.CreateLabel(5, 5, "IFX Routing", 100, 13, kStyleTitle, 0, 1, -1), -1);

    QJControlContainer* base = AddImagePane("Container_Base", 9, 25, 518, 101);
    // Rows are 17 high and 18 apart, so slot 2 sits at y 63. The creater is shared: its background
    // and origin must be moved to a pane before controls are created for it.
    for (int k = 0; k < kEffectCount; ++k) {
        const int y = 27 + 18 * k;
        QJControlContainer* row = AddImagePane("Container_FxSel", 194, y, 200, 17);
        creater.SetBackground(row->background);
        creater.SetOrigin(194, y);
        const std::string name = "IFX" + std::to_string(k + 1);
        Place(row,
              creater.CreateLabel(6, 3, name.c_str(), 70, 13, kStyleBold, 0, 1, kIfxLabelBase + k),
              -1);
        Place(row, creater.CreateSwitch(36, 2, "Switch_CheckBox", 2, kIfxOn + k, 0), kProgram);
        Place(row, creater.CreateSoundSelector(51, 2, 2, 9, kIfxType + k, 0), kProgram);
    }

    creater.SetBackground(base->background);
    creater.SetOrigin(9, 25);
    CHfcControl* graph =
        Place(base, creater.CreateFxRoutingGraph(25, 2, 480, 0, kRoutingGraphId), kProgram);
    // A null from Place stays null through the cast; the page then keeps its rows and goes without
    // a binder.
    m_graph = dynamic_cast<CQWCtrlFxRoutingGraph*>(graph);
    if (!m_graph)
        return;
    // Lists 0 and 1 hold the same type and switch ids as the rows above, so graph and rows follow
    // the same parameters.
    FxRoutingGraphBinder::Lists lists;
    lists[0] = {0x0A00, 0x0A01, 0x0A02, 0x0A03, 0x0A04};
    lists[1] = {0x0A05, 0x0A06, 0x0A07, 0x0A08, 0x0A09};
    lists[2] = {0x0A2C, 0x0A2D, 0x0A2E};
    lists[3] = {0x0A28, 0x0A29, 0x0A2A, 0x0A2B};
    lists[4] = {0x0A0F, 0x0A10, 0x0A11, 0x0A12, 0x0A13};
    lists[5] = {kUseDrumKit, -1};
    lists[6] = {kBusSelect, -1};
    lists[7] = {kOscMode};
    // Fills lists 8 to 12: r = 2 gives list 10 the ids 0xFFFF0005, 0x080A, 0x090A and -1.
    for (int r = 0; r < 5; ++r)
        lists[static_cast<std::size_t>(8 + r)] = {static_cast<int>(0xFFFF0003u + r), 0x0808 + r,
                                                  0x0908 + r, -1};
    lists[13] = {0x0804};
    lists[14] = {0x0904};
    AddFxRoutingBinder(new FxRoutingGraphBinder(this, m_graph, lists));
}

void ProgInsertFXLayer::BuildBusSendPane() {
    QJControlContainer* title = AddImagePane("Container_Horizontal_1", 529, 5, 278, 0);
    QJControlCreater creater(title->background, 529, 5);
    Place(title, creater.CreateLabel(5, 5, "BUS / SEND", 100, 13, kStyleTitle, 0, 1, -1), -1);

    QJControlContainer* bus = AddImagePane("Container_Base", 529, 25, 278, 42);
    if (m_busControls) {
        creater.SetBackground(bus->background);
        creater.SetOrigin(529, 25);
        Place(bus,
              creater.CreateLabel(183, 7, "Use Drum Kit Setting", 95, 13, kStylePlain, 0, 1, -1),
              -1);
        Place(bus, creater.CreateCheckBoxForParam(165, 6, kUseDrumKit, 0), kProgram);
        Place(bus, creater.CreateLabel(10, 7, "Bus Select", 100, 13, kStylePlain, 0, 1, -1), -1);
        Place(bus, creater.CreateDropdownList(100, 6, 7, kBusSelect), kProgram);
        Place(bus, creater.CreateLabel(10, 25, "FX Control Bus", 100, 13, kStylePlain, 0, 1, -1),
              -1);
        Place(bus, creater.CreateDropdownList(100, 24, 7, kFxControlBus), kProgram);
    }

    QJControlContainer* sends = AddImagePane("Container_Base", 529, 68, 278, 58);
    creater.SetBackground(sends->background);
    creater.SetOrigin(529, 68);
    Place(sends, creater.CreateLabel(45, 7, "Send to MFX1", 80, 13, kStylePlain, 0, 1, -1), -1);
    Place(sends, creater.CreateLabel(165, 7, "Send to MFX2", 80, 13, kStylePlain, 0, 1, -1), -1);
    Place(sends, creater.CreateLabel(10, 23, "OSC1", 100, 13, kStylePlain, 0, 1, -1), -1);
    Place(sends, creater.CreateLabel(10, 41, "OSC2", 100, 13, kStylePlain, 0, 1, -1), -1);
    const int ids[4] = {kOsc1Send1, kOsc2Send1, kOsc1Send2, kOsc2Send2};
    // The ids run down the columns: n / 2 picks the MFX column, n % 2 the oscillator row. n = 1 is
    // OSC2 to MFX1 at x 45, y 38, kept in m_sends[2]; n = 2 is OSC1 to MFX2 at x 165, y 20, kept
    // in m_sends[1].
    for (int n = 0; n < 4; ++n) {
        CHfcControl* send = Place(sends,
                                  creater.CreateValueBar96(45 + 120 * (n / 2), 20 + 18 * (n % 2), 0,
                                                           127, 0, ids[n], false),
                                  kProgramEdit);
        // Rule order: OSC1 to MFX1, OSC1 to MFX2, OSC2 to MFX1, OSC2 to MFX2.
        m_sends[static_cast<std::size_t>(n % 2 * 2 + n / 2)] = send;
    }
}

bool ProgInsertFXLayer::OnDestroy() {
    // Cleared before the base closes the page, so that a notification during closing finds no send
    // or effect page to touch.
    m_sends.fill(nullptr);
    m_effects.fill(nullptr);
    m_graph = nullptr;
    m_settings = nullptr;
    return EditTabPageLayerBase::OnDestroy();
}

void ProgInsertFXLayer::CreateTabs() {
    if (!CreateTabBar("Tab_Low_InsertFX_Prog", 130, 76) || !GetOwnTabControl())
        return;
    auto* settings = new CTabPageLayer(GetSynth(), "");
    settings->SetSectionKind(kProgram);
    const PageLayoutTable* table = GetPageLayoutTable();
    // The tab control gets the settings page only when its layout could be built. Otherwise the
    // page is deleted here, and m_settings stays unset.
    if (table &&
        settings->CreateFromLayout(table->FindPageLayout(kSettingsLayout), GetWindow(), "")) {
        GetOwnTabControl()->AddPage(GetWindow(), settings);
        m_settings = settings;
    } else {
        delete settings;
    }
    // Each page is marked with its slot's current type before the tab control takes it, and
    // afterwards with -1, the value MarkEffectPage also passes for later changes.
    for (int k = 0; k < kEffectCount; ++k) {
        auto* page = new EffectEditLayer(GetSynth(), kProgram, k);
        page->BuildEffectPage();
        m_effects[static_cast<std::size_t>(k)] = page;
        page->MarkEffectTypeChanged(GetParamValue(kProgram, kIfxType + k));
        GetOwnTabControl()->AddPage(GetWindow(), page);
        page->MarkEffectTypeChanged(-1);
    }
}

void ProgInsertFXLayer::MarkEffectPage(int k) {
    if (EffectEditLayer* page = GetEffectPage(k))
        page->MarkEffectTypeChanged(-1);
}

// The sends need bus 0 or 6, and are all disabled when a Drums program uses the drum kit setting.
// Bus 0 in Single mode enables the OSC1 pair alone, bus 0 in Double mode all four, bus 3 none.
void ProgInsertFXLayer::UpdateBusControls() {
    if (!m_busControls)
        return;
    const int bus = GetParamValue(kProgram, kBusSelect);
    const int mode = GetParamValue(kProgramEdit, kOscMode);
    bool allowed = bus == kBusLR || bus == kBusOff;
    if (GetParamValue(kProgram, kUseDrumKit) != 0 && mode == kOscModeDrums)
        allowed = false;
    for (std::size_t n = 0; n < m_sends.size(); ++n) {
        CHfcControl* send = m_sends[n];
        if (!send)
            continue;
        // The fourth send has no test of its own: allowed, cleared here, carries over to n = 3.
        // The rule therefore relies on m_sends holding the OSC1 pair before the OSC2 pair.
        if (n == 2 && mode != kOscModeDouble) { // OSC2 to MFX1
            send->Disable(true);
            allowed = false; // the second oscillator's sends need two oscillators
            continue;
        }
        if (allowed)
            send->Enable(true);
        else
            send->Disable(true);
    }
}

void ProgInsertFXLayer::OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) {
    // Another program can bring another type for any slot, so all effect pages are marked.
    for (int k = 0; k < kEffectCount; ++k)
        MarkEffectPage(k);
    EditTabPageLayerBase::OnCurrentSoundChanged(synth, sound);
}

void ProgInsertFXLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // Runs for any id, since the rule depends on three parameters from two sections.
    UpdateBusControls();
    if (id >= kIfxType && id < kIfxType + kEffectCount) {
        // The next slot's page depends on this slot's size class.
        const int k = id - kIfxType;
        // Id 0x0A01 gives k = 1 and marks pages 1 and 2; the last slot has no successor and marks
        // its own page alone.
        MarkEffectPage(k);
        if (k < kEffectCount - 1)
            MarkEffectPage(k + 1);
        SetDirty(true);
    }
    EditTabPageLayerBase::OnParamValueChanged(section, id);
}

void ProgInsertFXLayer::AppendEffectPageMenu(W35807::IRemoteSynth* synth, int copyId, int swapId,
                                             std::vector<PageMenuItem>& items) {
    SoundRef current{kNoSoundField, kNoSoundField};
    if (synth)
        synth->GetCurrentSound(&current);
    // The first item follows the current sound's bank: 1001 for bank 4, otherwise 1000. The caller
    // chooses the copy and swap commands, and each -1 is a separator without an entry in the label
    // table.
    const int ids[] = {current.bank == kUserBank ? 1001 : 1000,
                       copyId,
                       swapId,
                       -1,
                       1008,
                       1009,
                       -1,
                       1010,
                       1011,
                       -1,
                       1012,
                       1013,
                       1014,
                       1015,
                       1018,
                       1019,
                       1016,
                       1017};
    for (int id : ids)
        items.push_back(MenuItem(id));
}

void ProgInsertFXLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendEffectPageMenu(GetSynth(), 1033, 1034, items);
}
