/*
 * Builds the upper panes of the page in code and its lower tabs from layout records, and keeps the
 * zone bars and the model in step. An edit to a zone, whether a bar edge or a typed value, passes
 * through EnforceZoneOrder, which writes the parameter. In the other direction, refreshes of
 * mirror controls reach UpdateCustomControl, which moves the bar edges. The drum track tab page
 * owns an array of item flags that its bus list reads in place, so later changes need no new
 * handover, just a recomputation on synth and section events.
 */
#include "pages/program/ProgBasicLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/ParamInfo.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Stands in for the height of the title image when that image cannot be loaded.
constexpr int kTitleHeight = 20;
constexpr int kBodyHeight = 101;
constexpr int kDrumProgram = 2; // the program kind of a drum program
constexpr int kProgramMode = 2; // program mode, for bank and number
constexpr int kDrumTrackTab = 3;
constexpr int kArpeggiatorTab = 2;
// Menu commands that follow the page's own copy and swap entries, whatever tab is shown. The -1
// entries match no label in the menu table, so they become items with an id and no label text set.
constexpr int kMenuTail[] = {-1,   1008, 1009, -1,   1010, 1011, -1,  1012,
                             1013, 1014, 1015, 1018, 1019, 1016, 1017};

// Null both without an image cache and when the cache returns null, so callers test the result
// before reading its size.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

// ---- the drum track tab page --------------------------------------------------------------

CProgBasicDrumTrackTabPageLayer::CProgBasicDrumTrackTabPageLayer(W35807::IRemoteSynth* synth,
                                                                 const char* name)
    : CTabPageLayer(synth, name) {}

// Covers a page deleted without being closed. OnDestroy nulls the entries, so after a normal close
// this loop removes nothing a second time.
CProgBasicDrumTrackTabPageLayer::~CProgBasicDrumTrackTabPageLayer() {
    for (W35807::ISection* section : m_observed)
        if (section)
            section->RemoveSink(static_cast<W35807::ISectionSink*>(this));
}

// Both outputs are cleared before the first early return, so the caller can test them even without
// a synth. The two lookups are independent: one may fail and leave the other usable.
void CProgBasicDrumTrackTabPageLayer::ObservedSections(W35807::ISection* out[2]) {
    out[0] = out[1] = nullptr;
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return;
    W35807::ISection* found = nullptr;
    if (W35807::ISoundSection* edit = synth->GetSoundSection(ProgEditLayer::kProgramEditKind))
        out[0] = edit->FindSubSection(ProgEditLayer::kOscillatorModeId, &found);
    found = nullptr;
    if (W35807::ISoundSection* program = synth->GetSoundSection(ProgBasicLayer::kProgramKind))
        out[1] = program->FindSubSection(kDrumTrackProgramId, &found);
}

bool CProgBasicDrumTrackTabPageLayer::OnCreate() {
    W35807::ISection* sections[2];
    ObservedSections(sections);
    for (int i = 0; i < 2; ++i) {
        // The framework may observe the same section for the page's bound
        // controls; only a registration of our own is removed again.
        if (sections[i] && sections[i]->AddSink(static_cast<W35807::ISectionSink*>(this)))
            m_observed[i] = sections[i];
    }
    return CTabPageLayer::OnCreate();
}

bool CProgBasicDrumTrackTabPageLayer::OnDestroy() {
    for (W35807::ISection*& section : m_observed) {
        if (section)
            section->RemoveSink(static_cast<W35807::ISectionSink*>(this));
        // The cleared entry tells the destructor that this registration is already gone.
        section = nullptr;
    }
    // Forgetting the list makes the first paint after a reopening hand the flags over again, even
    // if the new list happens to get the old one's address.
    m_flagsGivenTo = nullptr;
    return CTabPageLayer::OnDestroy();
}

// Painting is where the bus list gets its flags, so no separate step is needed once the list
// exists. Repeated paints repeat the recomputation but not the handover.
void CProgBasicDrumTrackTabPageLayer::Paint() {
    CTabPageLayer::Paint();
    UpdateBusSelectItems();
}

void CProgBasicDrumTrackTabPageLayer::UpdateBusSelectItems() {
    CHfcControl* control = FindControl(kBusSelectId, 0);
    // Compares addresses, so a replaced list at another address gets the array too. A missing
    // control, or one of another type, skips the handover while the flags are still recomputed.
    if (auto* list = dynamic_cast<QJDropdownList*>(control); list && m_flagsGivenTo != list) {
        // The list keeps the array and reads it whenever it opens; its
        // second argument is the last index, not the count.
        list->SetItemEnableFlags(m_flags, kFlagCount - 1);
        m_flagsGivenTo = list;
    }
    RecomputeFlags();
}

// Writes into the array the list already holds, so the result counts the next time the list opens.
// Without a synth or section the drum test stays false and the first entry is greyed.
void CProgBasicDrumTrackTabPageLayer::RecomputeFlags() {
    // Starts from all entries enabled; otherwise entry 0 would stay greyed after a change from a
    // normal program to a drum program.
    std::fill(std::begin(m_flags), std::end(m_flags), std::uint8_t{1});
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::ISection* section = synth ? synth->GetSoundSection(GetSectionKind()) : nullptr;
    bool drum = false;
    if (section) {
        std::int32_t bank = -1, number = -1;
        // A program that cannot be placed in a bank is no drum program.
        if (IndexToBankAndNumber(section->GetValue(kDrumTrackProgramId), &bank, &number,
                                 kProgramMode))
            drum = synth->GetProgramKind(bank, number) == kDrumProgram;
    }
    if (!drum)
        m_flags[0] = 0;
}

// The flag depends on the kind of the program found at a bank and number, not just on the
// parameter that selects it. Synth-wide events therefore recompute it even when the parameter
// keeps its value.
void CProgBasicDrumTrackTabPageLayer::HandleEvent8(W35807::IRemoteSynth*, std::int32_t) {
    RecomputeFlags();
}

void CProgBasicDrumTrackTabPageLayer::HandleCurrentSoundChanged(W35807::IRemoteSynth*,
                                                                const SoundRef*) {
    RecomputeFlags();
}

void CProgBasicDrumTrackTabPageLayer::HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                                             const std::uint8_t*) {
    OnRefreshEvent();
    RecomputeFlags();
}

void CProgBasicDrumTrackTabPageLayer::HandleBrowseStateChanged(W35807::IRemoteSynth*, bool) {
    OnRefreshEvent();
    RecomputeFlags();
}

void CProgBasicDrumTrackTabPageLayer::HandleSectionChanged(W35807::ISection* section) {
    CTabPageLayer::HandleSectionChanged(section);
    RecomputeFlags();
}

// Recomputes for every id rather than filtering on the drum track program; the work is one lookup
// and the result depends only on current values.
void CProgBasicDrumTrackTabPageLayer::HandleParamValueChanged(W35807::ISection* section,
                                                              std::int32_t id) {
    CTabPageLayer::HandleParamValueChanged(section, id);
    RecomputeFlags();
}

// ---- the basic page -----------------------------------------------------------------------

ProgBasicLayer::ProgBasicLayer(W35807::IRemoteSynth* synth) : ProgEditLayer(synth) {}

ProgBasicLayer::~ProgBasicLayer() = default;

// Takes the -1 that ZoneSlot gives for other parameters, so callers can pass its result on and
// test just the pointer. A bar that could not be created is null as well.
W62ZoneSlopeBar* ProgBasicLayer::GetZoneBar(int slot) const {
    return slot >= 0 && slot < kZoneCount ? m_zoneBars[slot] : nullptr;
}

// Sets top only on a match, so callers initialise it themselves. For example, 1803 gives slot 3
// with top true and 1804 gives slot 3 with top false: in this pair the top has the smaller id, so
// the edge cannot be told from the order of the ids.
int ProgBasicLayer::ZoneSlot(int id, bool* top) {
    for (int slot = 0; slot < kZoneCount; ++slot) {
        if (id == kBottomIds[slot] || id == kTopIds[slot]) {
            if (top)
                *top = id == kTopIds[slot];
            return slot;
        }
    }
    return -1;
}

// The enable rules look the bars up by id, so the zone pane has to exist before they run.
bool ProgBasicLayer::OnCreate() {
    CreateModeScalePanes();
    CreateZonePane();
    CreateTabs();
    UpdateEnableStates();
    return ProgEditLayer::OnCreate();
}

bool ProgBasicLayer::OnDestroy() {
    return ProgEditLayer::OnDestroy();
}

namespace {

// A pane of the upper part: its title strip with the label, and its body.
struct PaneBuilder {
    QJSynthLayer* page;
    CHfcBmp* head;
    CHfcBmp* base;
    int titleHeight;

    // The rectangle takes right and bottom edges, not a size, hence the additions. The page
    // receives the pane through AddOwnedChild, and nothing here deletes it.
    QJControlContainer* Make(CHfcBmp* image, int x, int y, int w, int h) const {
        auto* pane = new QJControlContainer();
        pane->owner = page;
        pane->background = image;
        pane->rect.Set(x, y, x + w, y + h);
        pane->visible = true;
        pane->selected = false;
        pane->framed = false;
        page->AddOwnedChild(pane);
        return pane;
    }
    // Returns the body, not the title strip, since callers place their controls in the body. With
    // the fallback title height of 20, the strip spans y 5 to 25 and the body y 25 to 126.
    QJControlContainer* Build(int x, int w, const char* title, int titleWidth) const {
        QJControlContainer* strip = Make(head, x, 5, w, titleHeight);
        QJControlCreater creater(head, strip->rect.left, strip->rect.top);
        Adopt(creater.CreateLabel(5, 5, title, titleWidth, 13, 1, 0, 1, -1));
        return Make(base, x, 5 + titleHeight, w, kBodyHeight);
    }
    // Accepts null, so the result of a creation call can be passed straight in and a control that
    // could not be made is left out.
    void Adopt(CHfcControl* control) const {
        if (!control)
            return;
        page->AddControl(control, false);
        control->Show(false);
        control->SetListener(page);
    }
    // Adds the control to the page before binding it, then forces a refresh so that it starts with
    // the model's value instead of waiting for the next change.
    void Bind(CHfcControl* control, int kind, int id) const {
        if (!control)
            return;
        Adopt(control);
        page->BindControl(control, kind, id);
        page->UpdateBoundControl(control, true);
    }
};

// The title height follows the image, and Build places the body directly beneath it, so a
// different image moves the bodies without further edits.
PaneBuilder Builder(QJSynthLayer* page) {
    CHfcBmp* head = Image("Container_Horizontal_1");
    return {page, head, Image("Container_Base"), head ? head->Height() : kTitleHeight};
}

} // namespace

void ProgBasicLayer::CreateModeScalePanes() {
    const PaneBuilder panes = Builder(this);
    const int kind = GetSectionKind();

    QJControlContainer* mode = panes.Build(9, 94, "OSC Mode", 89);
    QJControlCreater modeCreater(panes.base, mode->rect.left, mode->rect.top);
    panes.Bind(modeCreater.CreateSlideSwitch(11, 6, "Switch_OscillatorMode", 3, kOscillatorModeId),
               kind, kOscillatorModeId);

    QJControlContainer* scale = panes.Build(105, 130, "Scale", 125);
    QJControlCreater creater(panes.base, scale->rect.left, scale->rect.top);
    struct Row {
        const char* caption;
        int captionY, x, y, widthClass, id;
    };
    const Row rows[3] = {
        {"Type", 4, 10, 20, 2, 15}, {"Key", 40, 58, 40, 6, 16}, {"Random", 58, 58, 58, 6, 17}};
    // The list is created before its caption because the caption copies the list's height; without
    // a list the caption is still made, 13 high.
    for (const Row& r : rows) {
        QJDropdownList* list = creater.CreateDropdownList(r.x, r.y, r.widthClass, r.id);
        const int h = list ? list->GetRect().Height() : 13;
        panes.Adopt(creater.CreateLabel(10, r.captionY, r.caption, 48, h, 0, 0, 1, -1));
        panes.Bind(list, kind, r.id);
    }
}

void ProgBasicLayer::CreateZonePane() {
    const PaneBuilder panes = Builder(this);
    QJControlContainer* body = panes.Build(237, 570, "Key Zone / Scan Zone / Trigger Zone", 565);
    QJControlCreater creater(panes.base, body->rect.left, body->rect.top);
    static const char* const kCaptions[kZoneCount] = {"OSC1", "OSC2", "Hold", "ARP", "DrTrk"};
    for (int slot = 0; slot < kZoneCount; ++slot) {
        // Rows are 13 apart, so slot 0 sits at 5 and slot 4 at 5 + 52 = 57.
        const int y = 5 + 13 * slot;
        panes.Adopt(creater.CreateLabel(7, y, kCaptions[slot], 40, 13, 0, 0, 1, -1));
        W62ZoneSlopeBar* bar = creater.CreateZoneSlopeBar(37, y + 3, kZoneBarId + slot, 525);
        if (!bar)
            continue;
        // The bar is added but not bound: it shows two parameters, while a binding names one. The
        // mirrors below stand in for the binding.
        panes.Adopt(bar);
        bar->SetMin(0);
        bar->SetMax(127);
        bar->SetDirty(true);
        // Stored before the mirrors are bound, because their first refresh finds the bar through
        // this array and would be dropped while the entry is null.
        m_zoneBars[slot] = bar;
    }
    // Off-page mirrors of the zone parameters: their refreshes move the bars,
    // and binding them makes the page hear the sections that hold the zones.
    static constexpr int kMirrors[10] = {18, 19, 20, 21, 13, 14, 1804, 1803, 517, 518};
    for (int id : kMirrors) {
        // Used as an index without a check, which holds because each id in the list also appears
        // in the bottom or top table. An id added to the list needs an entry there too.
        const int slot = ZoneSlot(id, nullptr);
        panes.Bind(creater.CreateEditTextBySize(1000, 1000, 40, 13, id, false), kZoneKinds[slot],
                   id);
    }
    RefreshAllControls(nullptr, true);
}

// Takes over the page: it goes to the tab control on success and is deleted otherwise, so callers
// must not keep the pointer. Unlike AddLayoutTabPage, the section kind is an argument, since two
// of the tabs edit the program section rather than the page's own.
void ProgBasicLayer::AddTabPage(int key, int kind, CTabPageLayer* page) {
    const PageLayoutTable* table = GetPageLayoutTable();
    const PageLayoutRecord* record = table ? table->FindPageLayout(key) : nullptr;
    page->SetSectionKind(kind);
    if (!m_ownTab || !record || !page->CreateFromLayout(record, GetWindow(), "")) {
        delete page;
        return;
    }
    m_ownTab->AddPage(GetWindow(), page);
}

// The order of these calls gives the tab positions that AppendPageMenuItems compares with: the
// third page is index 2, the arpeggiator, and the fourth is index 3, the drum track.
void ProgBasicLayer::CreateTabs() {
    if (!CreateTabBar("Tab_Low_Prog_Basic", 130, 76))
        return;
    AddTabPage(1041, kProgramEditKind, new CTabPageLayer(GetSynth(), ""));
    AddTabPage(1042, kProgramEditKind, new CTabPageLayer(GetSynth(), ""));
    AddTabPage(1038, kProgramKind, new CTabPageLayer(GetSynth(), ""));
    AddTabPage(1039, kProgramKind, new CProgBasicDrumTrackTabPageLayer(GetSynth(), ""));
}

void ProgBasicLayer::DrawOverlay(CHfcDrawContext* context) {
    CHfcBmp* keyboard = Image("Image_Keyboard");
    if (!context || !keyboard)
        return;
    context->DrawBmp(kKeyboardX, kKeyboardY, keyboard->Width(), keyboard->Height(), keyboard, 0, 0);
}

// Goes by the parameter id and ignores the control that was refreshed, which is an off-page
// mirror. Id 21, for example, gives slot 1 and top, so the upper edge of the OSC2 bar moves. Ids
// outside the zones end at the null bar.
void ProgBasicLayer::UpdateCustomControl(CHfcControl*, W35807::ISection*, int paramId) {
    bool top = false;
    const int slot = ZoneSlot(paramId, &top);
    W62ZoneSlopeBar* bar = GetZoneBar(slot);
    if (!bar)
        return;
    // The zones have no slopes: each slope end lies on its edge.
    const int v = GetParamValue(kZoneKinds[slot], paramId);
    if (top) {
        bar->SetTopSlopeStart(v, true);
        bar->SetZoneTop(v, true);
    } else {
        bar->SetBottomSlopeEnd(v, true);
        bar->SetZoneBottom(v, true);
    }
}

// Only the edited edge gives way; the other one is read and left alone. With bottom 60 and top 72,
// a bottom of 80 becomes min(80, 72) = 72 and a top of 50 becomes max(50, 60) = 60. Equal edges
// are allowed and leave a zone one step wide.
void ProgBasicLayer::EnforceZoneOrder(int id, int value) {
    bool top = false;
    const int slot = ZoneSlot(id, &top);
    if (slot < 0)
        return;
    const int kind = kZoneKinds[slot];
    const int allowed = top ? std::max(value, GetParamValue(kind, kBottomIds[slot]))
                            : std::min(value, GetParamValue(kind, kTopIds[slot]));
    SetParamValue(kind, id, allowed);
}

void ProgBasicLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control)
        return;
    const int id = control->GetId();
    // Zone ids stop here, so the base handler is not given the uncorrected value.
    if (ZoneSlot(id, nullptr) >= 0) {
        EnforceZoneOrder(id, value);
        return;
    }
    ProgEditLayer::OnControlValueChanged(control, value);
    if (id == kOscillatorModeId)
        SetDirty(true);
}

// The type behind payload depends on the sender: a ZoneSlopeReport from a zone bar, a C string
// from a text edit. The sender must therefore be identified before the cast.
void ProgBasicLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    if (!control)
        return;
    const int id = control->GetId();
    // The mask accepts 0x40000 to 0x4000F, sixteen ids for five bars, so the slot is checked
    // against kZoneCount before it indexes the tables.
    if ((id & ~0xF) == kZoneBarId) {
        const int slot = id - kZoneBarId;
        const auto* report = static_cast<const ZoneSlopeReport*>(payload);
        if (!report || slot >= kZoneCount)
            return;
        if (report->code == kZoneBottom)
            EnforceZoneOrder(kBottomIds[slot], report->value);
        else if (report->code == kZoneTop)
            EnforceZoneOrder(kTopIds[slot], report->value);
        // Reports with other codes end here too, so a bar's payload is not mistaken for text
        // further down.
        return;
    }
    if (dynamic_cast<CHfcCtrlCharEditText*>(control)) {
        const char* text = payload ? static_cast<const char*>(payload) : "";
        // strtol sets errno on overflow but does not clear it on success, so an old error would
        // make a good number look bad.
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(text, &end, 10);
        // True when the entire text is one number in range: "60" passes, while "", "60x" and "C-1"
        // do not.
        const bool whole = end != text && *end == '\0' && errno == 0;
        // Clamped while still a long, since a large value might not fit an int. The limits -1 and
        // 128 lie just outside the accepted range, so "500" becomes 128 and still fails the test
        // below.
        int value = whole ? static_cast<int>(std::clamp<long>(number, -1, 128)) : 0;
        if (!whole || value < 1 || value > 127) {
            // Not a plain note number: a note name ("C-1", "G9") through the
            // parameter's converter.
            const int slot = ZoneSlot(id, nullptr);
            ParamInfo info{};
            if (slot >= 0 && GetParamInfo(info, kZoneKinds[slot], id) && info.converter)
                value = info.converter->FromString(text);
        }
        if (ZoneSlot(id, nullptr) >= 0)
            EnforceZoneOrder(id, value);
        return;
    }
    ProgEditLayer::OnControlTextCommitted(control, payload);
}

// Slot 4 is the drum track. Trigger mode 0 starts at once without waiting for a key, so its zone
// has no use then.
void ProgBasicLayer::UpdateDrumTrackZoneState() {
    CHfcControl* bar = FindControl(kZoneBarId + 4, 0);
    if (!bar)
        return;
    if (GetParamValue(kProgramKind, kTriggerModeId) != 0)
        bar->Enable(true);
    else
        bar->Disable(true);
}

// Runs on opening, on showing and after several model events, so it sets both states explicitly
// rather than toggling. Bars that are not found are skipped.
void ProgBasicLayer::UpdateEnableStates() {
    if (CHfcControl* bar = FindControl(kZoneBarId + 1, 0)) {
        if (GetOscillatorMode() == kModeDouble)
            bar->Enable(true);
        else
            bar->Disable(true);
    }
    UpdateDrumTrackZoneState();
}

void ProgBasicLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    ProgEditLayer::HandleParamValueChanged(section, id);
    // The base reapplies the rules just for the oscillator mode, so a change of trigger mode has
    // to be picked up here.
    if (section && id == kTriggerModeId)
        UpdateDrumTrackZoneState();
}

void ProgBasicLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    // Without a tab bar the index is -1, which matches neither tab, and no copy command is added.
    // On the drum track tab the ids run 1002, 1003, 1040 and then the common tail;
    // AppendProgramMenu puts the write command ahead of them.
    const int tab = m_ownTab ? m_ownTab->GetCurrent() : -1;
    std::vector<int> ids = {1002, 1003};
    if (tab == kDrumTrackTab)
        ids.push_back(1040);
    else if (tab == kArpeggiatorTab)
        ids.push_back(1039);
    ids.insert(ids.end(), std::begin(kMenuTail), std::end(kMenuTail));
    AppendProgramMenu(items, ids.data(), static_cast<int>(ids.size()));
}
