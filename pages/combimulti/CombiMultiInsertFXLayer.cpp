/*
 * Shows the five insert effects of a combination or SEQ: a routing graph with one row per effect
 * at the top, and below it tabs for the timbre routing, a second page built from a layout and each
 * single effect. Both modes share the code and differ in their id table, section kind and menu.
 * When a sound or an effect type changes, the effect pages concerned are marked before the event
 * goes on to the base class. The timbre routing tab works separately: it keeps one flag per
 * timbre, which its dropdown lists read in place, and refreshes the flags on its own events.
 */
#include "pages/combimulti/CombiMultiInsertFXLayer.h"

#include <string>

#include "controls/CQWCtrlFxRoutingGraph.h"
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
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/FxRoutingGraphBinder.h"
#include "pages/combimulti/EffectEditLayer.h"

namespace {

constexpr int kCombination = 0;
constexpr int kMulti = 4;
constexpr int kInitializableCombiBank = 2;
constexpr int kDrumProgramKind = 2;
constexpr int kProgramBankMode = 2;
constexpr int kCombiFirstType = 6400;
constexpr int kMultiFirstType = 6144;
enum LabelStyle { kStylePlain = 0, kStyleTitle = 1, kStyleBold = 2 };

constexpr CombiMultiInsertFXLayerBase::Ids kCombiIds = {6400,  6405,  6440, 6444, 6415,
                                                        83973, 84017, 9,    1084, 1085};
// The first six values are each 256 below the combination's, for example 6144 against 6400. The 8
// here and the 9 above are the first timbre's block numbers and have to agree with BlockOf.
constexpr CombiMultiInsertFXLayerBase::Ids kMultiIds = {6144,  6149,  6184, 6188, 6159,
                                                        83717, 84018, 8,    1101, 1102};

PageMenuItem Item(int id, const char* label) {
    PageMenuItem item;
    item.commandId = id;
    item.label = label;
    return item;
}

} // namespace

// ---- the timbre routing tab ---------------------------------------------------------------

CCombiTrackRoutingPageLayer::CCombiTrackRoutingPageLayer(W35807::IRemoteSynth* synth,
                                                         const char* name)
    : CTabPageLayer(synth, name) {
    // Until a program has been read, the flagged item stays available in each list.
    m_drum.fill(1);
}

bool CCombiTrackRoutingPageLayer::GetDrumFlag(int t) const {
    return t >= 0 && t < kTimbres && m_drum[static_cast<std::size_t>(t)] != 0;
}

// Tells whether a timbre's list has been given the address of its flag, not whether the flag is
// set.
bool CCombiTrackRoutingPageLayer::IsFlagAttached(int t) const {
    return t >= 0 && t < kTimbres && m_attached[static_cast<std::size_t>(t)];
}

// The id of a timbre's first parameter, with 256 ids to a block. Timbre 0 starts at 2304 in a
// combination and at 2048 in SEQ mode, timbre 15 at 6144 and 5888. Another section kind gives -1,
// which callers must test before they add an offset.
int CCombiTrackRoutingPageLayer::BlockOf(int t) {
    switch (GetSectionKind()) {
    case kCombination:
        return (t + 9) * 256;
    case kMulti:
        return (t + 8) * 256;
    default:
        return -1;
    }
}

// Works the flags out from scratch, so it can follow any event. Because they are all set to 1
// first, a missing synth, section or timbre leaves the item available.
void CCombiTrackRoutingPageLayer::UpdateDrumFlags() {
    m_drum.fill(1);
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::ISoundSection* sound = synth ? synth->GetSoundSection(GetSectionKind()) : nullptr;
    if (!sound)
        return;
    for (int t = 0; t < kTimbres; ++t) {
        const int block = BlockOf(t);
        if (block < 0)
            continue;
        W35807::ISection* timbre = nullptr;
        sound->FindSubSection(block, &timbre);
        if (!timbre)
            continue; // no program to read: the item stays available
        // The block's own id holds the timbre's program as a single index, which is split into
        // bank and number below. For timbre 0 of a combination that is parameter 2304.
        std::int32_t bank = 0, number = 0;
        // A program number that names no bank counts as not a drum program.
        const bool known =
            IndexToBankAndNumber(timbre->GetValue(block), &bank, &number, kProgramBankMode);
        // The test of known comes first, so GetProgramKind is not asked about a bank and number
        // that were never found. A drum program gives 1, and any other program gives 0 and takes
        // the item away.
        m_drum[static_cast<std::size_t>(t)] =
            known && synth->GetProgramKind(bank, number) == kDrumProgramKind ? 1 : 0;
    }
}

// Gives each list the address of its flag once. A list that is not found stays unmarked in
// m_attached and is looked for again at the next paint. The lists go on reading from m_drum, so
// new flags must be written into the same array and never into a replacement.
void CCombiTrackRoutingPageLayer::AttachDrumFlags() {
    for (int t = 0; t < kTimbres; ++t) {
        if (m_attached[static_cast<std::size_t>(t)] || BlockOf(t) < 0)
            continue;
        // Offset 43 is the same timbre parameter that the routing graph receives in lists[6]; for
        // timbre 0 of a combination it is 2347.
        if (auto* list = dynamic_cast<QJDropdownList*>(FindControl(BlockOf(t) + 43, 0))) {
            // Item 0 is "DKit": the list reads the flag each time it opens.
            list->SetItemEnableFlags(&m_drum[static_cast<std::size_t>(t)], 0);
            m_attached[static_cast<std::size_t>(t)] = true;
        }
    }
}

// Painting is the one place that attaches the flags, so a list gets its flag at the first paint
// that finds it.
void CCombiTrackRoutingPageLayer::Paint() {
    CTabPageLayer::Paint();
    AttachDrumFlags();
    UpdateDrumFlags();
}

// This handler and the next refresh the flags and nothing else; the four after them let
// CTabPageLayer act first.
void CCombiTrackRoutingPageLayer::HandleCurrentSoundChanged(W35807::IRemoteSynth*,
                                                            const SoundRef*) {
    UpdateDrumFlags();
}

void CCombiTrackRoutingPageLayer::HandleEvent8(W35807::IRemoteSynth*, std::int32_t) {
    UpdateDrumFlags();
}

void CCombiTrackRoutingPageLayer::HandleSoundDataChanged(W35807::IRemoteSynth* synth,
                                                         std::int32_t kind,
                                                         const std::uint8_t* data) {
    CTabPageLayer::HandleSoundDataChanged(synth, kind, data);
    UpdateDrumFlags();
}

void CCombiTrackRoutingPageLayer::HandleBrowseStateChanged(W35807::IRemoteSynth* synth,
                                                           bool browsing) {
    CTabPageLayer::HandleBrowseStateChanged(synth, browsing);
    UpdateDrumFlags();
}

void CCombiTrackRoutingPageLayer::HandleSectionChanged(W35807::ISection* section) {
    CTabPageLayer::HandleSectionChanged(section);
    UpdateDrumFlags();
}

// The id is not compared with the program ids: any change reads the programs of all timbres again.
void CCombiTrackRoutingPageLayer::HandleParamValueChanged(W35807::ISection* section,
                                                          std::int32_t id) {
    CTabPageLayer::HandleParamValueChanged(section, id);
    UpdateDrumFlags();
}

// ---- the insert effect page ---------------------------------------------------------------

CombiMultiInsertFXLayerBase::CombiMultiInsertFXLayerBase(W35807::IRemoteSynth* synth,
                                                         int sectionKind, bool groups,
                                                         const Ids& ids)
    : CombiMultiLayerBase(synth, sectionKind, groups), m_ids(ids) {}

// Null for an index out of range, before the tabs are built and after OnDestroy. MarkEffectPage
// relies on this.
EffectEditLayer* CombiMultiInsertFXLayerBase::GetEffectPage(int i) const {
    return i >= 0 && i < kEffectCount ? m_effects[static_cast<std::size_t>(i)] : nullptr;
}

bool CombiMultiInsertFXLayerBase::OnCreate() {
    CreateRoutingPane();
    CreateTabs();
    return CombiMultiLayerBase::OnCreate();
}

// The pointers are cleared before the base class closes the page, so an event that arrives during
// the close finds no effect page to mark. Nothing is deleted here.
bool CombiMultiInsertFXLayerBase::OnDestroy() {
    m_effects.fill(nullptr);
    m_routing = nullptr;
    return CombiMultiLayerBase::OnDestroy();
}

// Either places the control or deletes it, so only the returned pointer may be used afterwards.
// With bind set, the control's own id serves as the parameter id, and the factory call must
// therefore have been given that id.
CHfcControl* CombiMultiInsertFXLayerBase::Place(QJControlContainer* pane, CHfcControl* control,
                                                bool bind) {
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
    if (bind) {
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(GetSectionKind());
        BindControl(control, GetSectionKind(), control->GetId());
        UpdateBoundControl(control, true);
    }
    return control;
}

void CombiMultiInsertFXLayerBase::CreateRoutingPane() {
    QJControlContainer* title = AddImagePane("Container_Horizontal_1", 9, 5, 0, 0);
    // Positions passed to the factory count from its origin, here the pane's corner, so the label
    // at 5, 5 stands at 14, 10 on the page.
    QJControlCreater creater(title->background, 9, 5);
    Place(title, creater.CreateLabel(5, 5, "IFX Routing", 100, 13, kStyleTitle, 0, 1, -1), false);

    QJControlContainer* base = AddImagePane("Container_Base", 9, 25, 0, 101);
    // Rows lie 18 pixels apart, from y 27 to 99. The factory gets each row's image and corner
    // before it makes the row's controls. Effect i uses the ids type + i and on + i, so in a
    // combination the last selector edits 6404.
    for (int i = 0; i < kEffectCount; ++i) {
        const int y = 27 + 18 * i;
        QJControlContainer* row = AddImagePane("Container_FxSel", 434, y, 200, 17);
        creater.SetBackground(row->background);
        creater.SetOrigin(434, y);
        const std::string name = "IFX" + std::to_string(i + 1);
        Place(row,
              creater.CreateLabel(6, 3, name.c_str(), 70, 13, kStyleBold, 0, 1, m_ids.caption + i),
              false);
        Place(row, creater.CreateSwitch(36, 2, "Switch_CheckBox", 2, m_ids.on + i, 0), true);
        Place(row, creater.CreateSoundSelector(51, 2, 2, 9, m_ids.type + i, 0), true);
    }

    // The loop left the factory on the last row, so it has to return to the base pane before the
    // graph is made.
    creater.SetBackground(base->background);
    creater.SetOrigin(9, 25);
    // Place returns null for a graph that could not be made, and the cast passes that on. The five
    // rows then work without a graph or a binder.
    auto* graph = dynamic_cast<CQWCtrlFxRoutingGraph*>(
        Place(base, creater.CreateFxRoutingGraph(50, 2, 695, 1, m_ids.graph), true));
    if (!graph)
        return;
    auto range = [](int first, int count) {
        std::vector<int> ids;
        for (int k = 0; k < count; ++k)
            ids.push_back(first + k);
        return ids;
    };
    // One id per timbre, at the same offset in each block. Offset 43 in a combination gives 2347,
    // 2603 and so on up to (15 + 9) * 256 + 43 = 6187.
    auto timbres = [this](int offset) {
        std::vector<int> ids;
        for (int t = 0; t < 16; ++t)
            ids.push_back((t + m_ids.firstBlock) * 256 + offset);
        return ids;
    };
    // The lists are told apart by position alone, so both the index of a list and the order inside
    // it must be kept. A -1 fills a place for which this page supplies no parameter, as in the
    // seventeenth entry of lists[6].
    FxRoutingGraphBinder::Lists lists;
    lists[0] = range(m_ids.type, 5);
    lists[1] = range(m_ids.on, 5);
    lists[2] = range(m_ids.chainTo, 3);
    lists[3] = range(m_ids.chain, 4);
    lists[4] = range(m_ids.bus, 5);
    lists[5] = {-1, -1};
    lists[6] = timbres(43);
    lists[6].push_back(-1);
    lists[7] = {-1};
    // Lists 8 to 12 take the timbre offsets 47 to 51, one offset to a list.
    for (int r = 0; r < 5; ++r)
        lists[static_cast<std::size_t>(8 + r)] = timbres(47 + r);
    lists[13] = {-1};
    lists[14] = {-1};
    AddFxRoutingBinder(new FxRoutingGraphBinder(this, graph, lists));
}

// Without a tab bar no page is made, and m_routing and m_effects stay null.
void CombiMultiInsertFXLayerBase::CreateTabs() {
    if (!CreateTabBar("Tab_Low_InsertFX", 130, 76) || !GetOwnTabControl())
        return;
    const PageLayoutTable* table = GetPageLayoutTable();
    // Adds a page only when its layout is found and can be built, and deletes it otherwise. The
    // section kind is set before that, because ids depend on it: BlockOf, for one, knows no block
    // without a valid kind.
    auto build = [this, table](CTabPageLayer* page, int key) {
        page->SetSectionKind(GetSectionKind());
        const PageLayoutRecord* record = table ? table->FindPageLayout(key) : nullptr;
        if (!record || !page->CreateFromLayout(record, GetWindow(), "")) {
            delete page;
            return false;
        }
        GetOwnTabControl()->AddPage(GetWindow(), page);
        return true;
    };
    // The pointer is kept only after build succeeds, since a failed build has already deleted the
    // page.
    auto* routing = new CCombiTrackRoutingPageLayer(GetSynth(), "");
    if (build(routing, m_ids.routingLayout))
        m_routing = routing;
    build(new CTabPageLayer(GetSynth(), ""), m_ids.effectsLayout);
    for (int i = 0; i < kEffectCount; ++i) {
        // Effect pages get their section kind in the constructor and use no layout record, so they
        // do not pass through build. Each starts out marked, just as after a change of effect
        // type.
        auto* page = new EffectEditLayer(GetSynth(), GetSectionKind(), i);
        page->BuildEffectPage();
        m_effects[static_cast<std::size_t>(i)] = page;
        page->MarkEffectTypeChanged(-1);
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

void CombiMultiInsertFXLayerBase::MarkEffectPage(int i) {
    if (EffectEditLayer* page = GetEffectPage(i))
        page->MarkEffectTypeChanged(-1);
}

// Another sound can bring a new type for each of the five effects, so every effect page is marked.
// The marks are set first and are in place when the base class handles the event.
void CombiMultiInsertFXLayerBase::OnCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                        const SoundRef* sound) {
    for (int i = 0; i < kEffectCount; ++i)
        MarkEffectPage(i);
    CombiMultiLayerBase::OnCurrentSoundChanged(synth, sound);
}

void CombiMultiInsertFXLayerBase::OnSectionChanged(W35807::ISection* section) {
    SetDirty(true);
    CombiMultiLayerBase::OnSectionChanged(section);
}

void CombiMultiInsertFXLayerBase::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // Either mode's type ids: a needless rebuild at worst.
    int n = -1;
    // The ranges do not overlap, but one id can mean different things in the two modes. 6144 is
    // the first SEQ effect type and also the program of timbre 15 in a combination, (15 + 9) *
    // 256, so changing that program marks pages 0 and 1 without need.
    if (id >= kCombiFirstType && id < kCombiFirstType + kEffectCount)
        n = id - kCombiFirstType;
    else if (id >= kMultiFirstType && id < kMultiFirstType + kEffectCount)
        n = id - kMultiFirstType;
    if (n >= 0) {
        // A chained effect's page shows what its predecessor's type allows.
        MarkEffectPage(n);
        // For 6402, n is 2 and pages 2 and 3 are marked. For 6404, n is 4, and the last effect has
        // no successor to mark.
        if (n < kEffectCount - 1)
            MarkEffectPage(n + 1);
        SetDirty(true);
    }
    CombiMultiLayerBase::OnParamValueChanged(section, id);
}

// The caller picks the write command, which comes first; the copy, swap and file commands are
// common to both modes. As id -1 divides the groups, the mode's own transfer commands join the
// group opened before "Receive All...".
void CombiMultiInsertFXLayerBase::AppendMenu(std::vector<PageMenuItem>& items,
                                             const PageMenuItem& write, bool combination) {
    items.push_back(write);
    items.push_back(Item(1033, "Copy Insert Effect..."));
    items.push_back(Item(1034, "Swap Insert Effect..."));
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

CombiInsertFXLayer::CombiInsertFXLayer(W35807::IRemoteSynth* synth)
    : CombiMultiInsertFXLayerBase(synth, kCombination, false, kCombiIds) {}

void CombiInsertFXLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    SoundRef current = kNoSoundRef;
    if (GetSynth())
        GetSynth()->GetCurrentSound(&current);
    // The first item depends on the bank of the current sound: bank 2 gets command 1032, which
    // also offers to initialize, and other banks get 1031.
    AppendMenu(items,
               current.bank == kInitializableCombiBank
                   ? Item(1032, "Write/Initialize Combination...")
                   : Item(1031, "Write Combination..."),
               true);
}

MultiInsertFXLayer::MultiInsertFXLayer(W35807::IRemoteSynth* synth)
    : CombiMultiInsertFXLayerBase(synth, kMulti, true, kMultiIds) {}

// The write command is the same for every SEQ, so the current sound is not asked for.
void MultiInsertFXLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendMenu(items, Item(1038, "Write SEQ..."), false);
}
