/*
 * Gives the program pages their shared behaviour: it listens to the synth, refreshes the bound
 * controls and then has the page reapply its enable rules through UpdateEnableStates. That order
 * matters, since a forced refresh sets enabled states from the model and would undo rules applied
 * earlier. It also builds the page menu, creates tab pages from layout records and attaches them
 * to the window, and keeps keyboard-track break keys in order.
 */
#include "pages/program/ProgEditLayer.h"

#include <algorithm>
#include <iterator>

#include "controls/CTabControl.h"
#include "hfc/CHfcWindow.h"
#include "hfc/PageLayoutTable.h"

#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// A current sound in this bank turns the first menu entry into the write and initialize command.
constexpr int kUserBank = 4;

struct MenuLabel {
    int id;
    const char* label;
};

// The labels of the page-menu commands the program pages offer.
constexpr MenuLabel kMenuLabels[] = {
    {1000, "Write Program..."},
    {1001, "Write/Initialize Program..."},
    {1002, "Copy Oscillator..."},
    {1003, "Swap Oscillator..."},
    {1004, "Copy EG..."},
    {1005, "Copy LFO..."},
    {1006, "Swap LFO 1&2 of OSC1..."},
    {1007, "Swap LFO 1&2 of OSC2..."},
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
    {1039, "Copy Arpeggiator..."},
    {1040, "Copy Drum Track..."},
};

// An id without an entry in the table, such as the -1 used in page menus, still yields an item;
// its label just keeps the default.
PageMenuItem MenuItem(int id) {
    PageMenuItem item;
    item.commandId = id;
    for (const MenuLabel& l : kMenuLabels)
        if (l.id == id)
            item.label = l.label;
    return item;
}

} // namespace

ProgEditLayer::ProgEditLayer(W35807::IRemoteSynth* synth) : EditTabPageLayerBase(synth, "") {
    SetSectionKind(kProgramEditKind);
}

// Removes the registration if the page was never closed; OnDestroy clears the flag, so a closed
// page does nothing here.
ProgEditLayer::~ProgEditLayer() {
    if (m_ownRegistration && GetSynth())
        GetSynth()->RemoveSink(static_cast<W35807::IRemoteSynthSink*>(this));
}

bool ProgEditLayer::OnCreate() {
    if (W35807::IRemoteSynth* synth = GetSynth())
        m_ownRegistration = synth->AddSink(static_cast<W35807::IRemoteSynthSink*>(this));
    return EditTabPageLayerBase::OnCreate();
}

bool ProgEditLayer::OnDestroy() {
    if (W35807::IRemoteSynth* synth = GetSynth())
        synth->RemoveSink(static_cast<W35807::IRemoteSynthSink*>(this));
    m_ownRegistration = false;
    return EditTabPageLayerBase::OnDestroy();
}

bool ProgEditLayer::Show(bool now) {
    // Layers must belong to the window before the base shows the page. Repeating this on each
    // showing also picks up tab pages added since the last one.
    AdoptTabPages();
    const bool result = EditTabPageLayerBase::Show(now);
    UpdateEnableStates();
    return result;
}

int ProgEditLayer::GetOscillatorMode() {
    return GetParamValue(GetSectionKind(), kOscillatorModeId);
}

void ProgEditLayer::HandleCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef*) {
    // The section-changed and data-changed events that come with a new
    // program do the refresh.
    UpdateEnableStates();
}

void ProgEditLayer::HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                           const std::uint8_t*) {
    // Any parameter may differ after new sound data, so every control is refreshed by force, not
    // just the changed ones.
    RefreshAllControls(nullptr, true);
    UpdateEnableStates();
}

void ProgEditLayer::HandleBrowseStateChanged(W35807::IRemoteSynth*, bool) {
    RefreshAllControls(nullptr, true);
    UpdateEnableStates();
}

void ProgEditLayer::HandleSectionChanged(W35807::ISection* section) {
    EditTabPageLayerBase::HandleSectionChanged(section);
    UpdateEnableStates();
}

// The base handles the change first, so the rules run after its refresh. Only the oscillator mode
// triggers them here; pages with rules on other parameters extend this method.
void ProgEditLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    EditTabPageLayerBase::HandleParamValueChanged(section, id);
    if (id == kOscillatorModeId)
        UpdateEnableStates();
}

// The write command comes first, then the given ids in their order. Without a synth or a current
// sound the plain write command 1000 is used, and null ids leave it as the sole entry.
void ProgEditLayer::AppendProgramMenu(std::vector<PageMenuItem>& items, const int* ids, int count) {
    SoundRef current{};
    W35807::IRemoteSynth* synth = GetSynth();
    const bool user = synth && synth->GetCurrentSound(&current) && current.bank == kUserBank;
    items.push_back(MenuItem(user ? 1001 : 1000));
    for (int i = 0; i < count && ids; ++i)
        items.push_back(MenuItem(ids[i]));
}

void ProgEditLayer::AdoptTabPages() {
    CHfcWindow* window = GetWindow();
    if (!window || !m_ownTab)
        return;
    for (int i = 0; i < m_ownTab->GetPageCount(); ++i) {
        ITabPage* page = m_ownTab->GetPage(i);
        CHfcWindowLayer* layer = page ? page->GetTabPageLayer() : nullptr;
        // A layer that already has a window is skipped, so repeated calls do not add it twice.
        if (layer && !layer->GetWindow())
            window->AddLayer(layer, false);
    }
}

// Owns the page from the call on: the tab control receives it on success, and on failure it is
// deleted. After false the caller's pointer is no longer valid.
bool ProgEditLayer::AddLayoutTabPage(int key, CTabPageLayer* page) {
    const PageLayoutTable* table = GetPageLayoutTable();
    const PageLayoutRecord* record = table ? table->FindPageLayout(key) : nullptr;
    page->SetSectionKind(GetSectionKind());
    if (!m_ownTab || !record || !page->CreateFromLayout(record, GetWindow(), "")) {
        delete page;
        return false;
    }
    m_ownTab->AddPage(GetWindow(), page);
    return true;
}

// Limits one key by its neighbours and never looks at that key's own stored value. With 36, 60 and
// 84 stored, a low of 70 becomes 60, a center of 30 becomes 36 and a high of 50 becomes 60. If low
// and high were themselves crossed, the center would follow high, as min is applied last.
int ProgEditLayer::OrderedBreakKey(int which, int value, int low, int center, int high) {
    switch (which) {
    case 0:
        return std::min(value, center);
    case 1:
        return std::min(std::max(value, low), high);
    case 2:
        return std::max(value, center);
    default:
        return value;
    }
}

// Relies on low, center and high having consecutive ids starting at lowId; other ids are ignored,
// so callers may pass every change through.
void ProgEditLayer::OrderBreakKeyTrack(int lowId, int id, int value) {
    const int which = id - lowId;
    if (which < 0 || which > 2)
        return;
    const int kind = GetSectionKind();
    const int low = GetParamValue(kind, lowId);
    const int center = GetParamValue(kind, lowId + 1);
    const int high = GetParamValue(kind, lowId + 2);
    if (low < 0 || center < 0 || high < 0 || value < 0)
        return; // no section holds the track
    const int wanted = OrderedBreakKey(which, value, low, center, high);
    // Writing only a corrected value ends the recursion: the write's own notification arrives with
    // a value already in order and stops here.
    if (wanted != value)
        SetParamValue(kind, id, wanted);
}
