/*
 * Edits drum kits one key at a time. A parameter id holds the key from bit 8 up and the parameter
 * in its low byte, so choosing a key means rewriting the ids the controls are bound to, on the
 * page and on its tab pages. Keys from the key field, MIDI notes and instrument notices enter one
 * locked queue, and Idle selects the last of them; kit changes reach Idle through a pending flag.
 * Show either stores the program's kit or rewrites the Assign value, and Hide follows up on the
 * latter.
 */
#include "pages/global/GlobalDrumKitLayer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSliders.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindow.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/NoteNames.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::PaneBuilder;

constexpr int kProgramMode = 2;
constexpr int kGlobalMode = 6;
constexpr int kOtherGlobalMode = 9;
constexpr int kProgramKind = 3;
constexpr int kOscillatorMode = 0;
constexpr int kProgramDrumKitParam = 0x302;
constexpr int kDrumOscillatorMode = 2;
constexpr int kDrumProgramBank = 16; // "g(d)": its programs play the GM kits
constexpr int kKitSelectorKind = 0;
constexpr int kSampleSelectorKind = 1;
constexpr int kSelector154 = 11; // "SoundSelector_LCD_154X13"
constexpr int kSelector180 = 12; // "SoundSelector_LCD_180X13"
constexpr int kDropdown65 = 6;   // "DropdownList_65X13"
constexpr const char* kCheckBox = "Switch_CheckBox";
constexpr int kPaneX = 9;
constexpr int kPaneWidth = 798;
constexpr int kKeyDisplayX = 161;
constexpr int kKeyDisplayY = 49;

// Each sample owns 15 consecutive ids from 13 on: sample 3 with k 2 gives 13 + 30 + 2 = 45. The
// ids of all four samples fit in the low byte, which leaves the bits above it to the key.
constexpr int SampleParam(int sample, int k) {
    return 13 + 15 * (sample - 1) + k;
}

struct MenuLabel {
    int id;
    const char* label;
};
constexpr MenuLabel kMenu[] = {
    {1065, "Write Drum Kits..."},
    {1066, "Rename Drum Kit..."},
    {1067, "Copy Drum Kit..."},
    {1068, "Copy Key Setup..."},
    {1069, "Swap Key Setup..."},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1046, "Receive Drum Kit..."},
    {1047, "Transmit Drum Kit..."},
};

// Gives null when there is no image cache; the pane code has fallback sizes for that case.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// Takes a long so that a huge typed number is limited before it is narrowed to int.
int ClampKey(long value) {
    return static_cast<int>(std::clamp<long>(value, 0, GetNoteNameCount() - 1));
}

} // namespace

// ---- tab page ------------------------------------------------------------------------------

CGlobalDrumkitTabPageLayer::~CGlobalDrumkitTabPageLayer() = default;

// Shares the page's own rebinding code; without an owner there is no section to select in, and
// just the bindings change.
void CGlobalDrumkitTabPageLayer::RebindToKey(int key) {
    GlobalDrumKitLayer::RebindLayerToKey(this, m_owner ? m_owner->DrumKitSection() : nullptr, key);
}

// ---- page ----------------------------------------------------------------------------------

GlobalDrumKitLayer::GlobalDrumKitLayer(W35807::IRemoteSynth* synth)
    : GlobalPageLayerBase(synth, "") {
    SetSectionKind(kGlobalKind);
    hasDumpSwitch = false;
    dumpSwitchId = -1;
    // The pane and the tab pages take this kind for their bindings, so it has to be in place
    // before OnCreate.
    SetSectionKind(kDrumKitKind);
}

GlobalDrumKitLayer::~GlobalDrumKitLayer() {
    {
        CHfcScopedLock lock(&keyQueueLock);
        keyQueue.clear();
    }
    // Pages held by the tab control are not deleted here. This covers the ones that never got
    // there, for example because their layout failed; deleting a null entry does nothing.
    for (int i = 0; i < 3; ++i)
        if (!tabPageAdded[i])
            delete tabPages[i];
}

// Asked for at each use instead of being stored. The result is null without a synth, so it has to
// be tested before use.
W35807::IGlobalArraySection* GlobalDrumKitLayer::DrumKitSection() const {
    W35807::IRemoteSynth* synth = GetSynth();
    return synth ? synth->GetDrumKitSection() : nullptr;
}

bool GlobalDrumKitLayer::OnCreate() {
    // Drops a kit change and keys left from an earlier opening, which the first Idle would
    // otherwise apply.
    kitChangePending = false;
    {
        CHfcScopedLock lock(&keyQueueLock);
        keyQueue.clear();
    }
    CreateDrumKitPane();
    // Looks up its controls by id, so the pane has to exist by now.
    SelectKey(0);
    CreateTabs();
    // Joined last, when there are controls for an incoming note to act on.
    if (W35807::IRemoteSynth* synth = GetSynth())
        synth->AddMIDISink(this);
    return GlobalPageLayerBase::OnCreate();
}

bool GlobalDrumKitLayer::OnDestroy() {
    // Leaves the MIDI stream before the base class takes the page down.
    if (W35807::IRemoteSynth* synth = GetSynth())
        synth->RemoveMIDISink(this);
    const bool closed = GlobalPageLayerBase::OnDestroy();
    // The tab control deleted the pages it held.
    for (int i = 0; i < 3; ++i)
        if (tabPageAdded[i]) {
            // Pointer and flag have to be cleared together: with just the flag cleared, the
            // destructor would delete a page that is already gone.
            tabPages[i] = nullptr;
            tabPageAdded[i] = false;
        }
    return closed;
}

void GlobalDrumKitLayer::CreateDrumKitPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(kPaneX, 5, kPaneWidth, 20, "Drum Kit", 80);

    QJControlContainer* kitRow = panes.Body(kPaneX, 25, kPaneWidth, 20);
    QJControlContainer* keyRow = panes.Body(kPaneX, 46, kPaneWidth, 39);
    QJControlContainer* sampleRows = panes.Body(kPaneX, 86, kPaneWidth, 40);

    // The key display only shows the current key; the page sets its value.
    auto* display = new QJKeySelector();
    display->keyboard = Image("Image_Keyboard");
    display->marker = Image("Image_RedArrow_Down");
    display->background = keyRow->background;
    // The display is placed in page coordinates, while this offset counts from the corner of the
    // row's background: 161 - 9 = 152 across and 49 - 46 = 3 down.
    display->bgX = kKeyDisplayX - keyRow->rect.left;
    display->bgY = kKeyDisplayY - keyRow->rect.top;
    // Without the images the sizes fall back to 526 x 25 and 4, which makes the display 530 wide
    // and 25 + 4 + 1 = 30 high.
    const int kbW = display->keyboard ? display->keyboard->Width() : 526;
    const int kbH = display->keyboard ? display->keyboard->Height() : 25;
    const int mkH = display->marker ? display->marker->Height() : 4;
    display->Create(kKeyDisplayX, kKeyDisplayY, kbW + 4, kbH + mkH + 1, kKeyDisplayId);
    display->SetMin(0);
    display->SetMax(GetNoteNameCount() - 1);
    display->SetValue(0, false);
    display->Enable(false);
    panes.Adopt(display);

    QJControlCreater c = panes.CreaterFor(keyRow);
    panes.Label(c, 10, 5, 30, "Key");
    if (CHfcControl* field =
            panes.Adopt(c.CreateEditText(60, 5, 40, 13, 6, kKeyFieldId, false, 0, 0))) {
        // The same range as the key display, so that SelectKey can give both the same value.
        field->SetMin(0);
        field->SetMax(GetNoteNameCount() - 1);
    }
    panes.Bind(c.CreateSwitch(60, 23, kCheckBox, 2, kAssignParam, 0), kind, kAssignParam);
    panes.Label(c, 78, 23, 35, "Assign");
    if (CHfcControl* chase = panes.Adopt(c.CreateSwitch(710, 13, kCheckBox, 2, kKeyChaseId, 0)))
        chase->SetValue(0);
    // Kept in step with the switch, which also starts off: the MIDI handlers read this flag, not
    // the control.
    m_keyChase = false;
    panes.Label(c, 728, 13, 50, "Key Chase");

    c = panes.CreaterFor(kitRow);
    panes.Label(c, 10, 4, 50, "Drum Kit");
    panes.Bind(c.CreateSoundSelector(60, 4, kKitSelectorKind, kSelector154, kKitParam, 0), kind,
               kKitParam);

    // Samples run down the left column and then the right, so 3 is at the top right. With a 798
    // wide body half is 399 and the right column starts at 436.
    const int half = (panes.BodyImage() ? panes.BodyImage()->Width() : kPaneWidth) / 2;
    const int rows[4][2] = {{37, 1}, {37, 19}, {half + 37, 1}, {half + 37, 19}};
    const char* captions[4] = {"1", "2", "3", "4"};
    // Sample 4, for example, gets ids 58, 59 and 60 for its switch, its mode list and its sample
    // selector.
    for (int s = 1; s <= 4; ++s)
        CreateSampleRow(rows[s - 1][0], rows[s - 1][1], captions[s - 1], SampleParam(s, 0),
                        SampleParam(s, 1), SampleParam(s, 2));
    (void)sampleRows;

    // Open always starts at kit 0, key 0.
    if (W35807::IGlobalArraySection* section = DrumKitSection()) {
        GlobalArraySelection selection{};
        section->Select(&selection, 0, 0);
    }
}

void GlobalDrumKitLayer::CreateSampleRow(int x, int y, const char* caption, int onId, int modeId,
                                         int sampleId) {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    // The sample rows' container is the last pane made.
    const QJControlContainer* rows = GetOwnedChildren().back();
    // This creater just lends its background. The second one has its origin moved to the row's
    // corner, so the offsets below are the same for each row.
    QJControlCreater base = panes.CreaterFor(rows);
    QJControlCreater c(base.GetBackground(), rows->rect.left + x, rows->rect.top + y);
    panes.Label(c, 10, 4, 50, caption);
    panes.Bind(c.CreateSwitch(23, 4, kCheckBox, 2, onId, 0), kind, onId);
    panes.Bind(c.CreateDropdownList(43, 4, kDropdown65, modeId), kind, modeId);
    panes.Bind(c.CreateSoundSelector(116, 4, kSampleSelectorKind, kSelector180, sampleId, 0), kind,
               sampleId);
}

void GlobalDrumKitLayer::CreateTabs() {
    ImageCache* cache = GetImageCache();
    int w = 0, h = 0;
    // The size itself goes unused; the call tests that the image can be had. If not, the page
    // opens without tabs.
    if (!cache || !m_lowerTabImage || !cache->GetImageSize(m_lowerTabImage, &w, &h))
        return;
    if (!CreateTabBar(m_lowerTabImage, kLowerTabY, kLowerTabWidth) || !GetOwnTabControl())
        return;
    const PageLayoutTable* table = GetPageLayoutTable();
    for (int i = 0; i < 3; ++i) {
        auto* page = new CGlobalDrumkitTabPageLayer(GetSynth(), "", this);
        // Stored before anything can fail, so that the destructor can free a page that never
        // reaches the tab control.
        tabPages[i] = page;
        page->SetSectionKind(GetSectionKind());
        const PageLayoutRecord* record = table ? table->FindPageLayout(kTabLayouts[i]) : nullptr;
        // A missing record or a failed layout costs this tab alone; the loop goes on with the next
        // one.
        if (!record || !page->CreateFromLayout(record, GetWindow(), ""))
            continue;
        GetOwnTabControl()->AddPage(GetWindow(), page);
        // Marks that the tab control now owns the page, which both OnDestroy and the destructor
        // rely on.
        tabPageAdded[i] = true;
    }
}

void GlobalDrumKitLayer::AdoptTabPages() {
    // Tab pages made before the page had a window join it when it shows.
    CHfcWindow* window = GetWindow();
    CTabControl* tabs = GetOwnTabControl();
    if (!window || !tabs)
        return;
    for (int i = 0; i < tabs->GetPageCount(); ++i) {
        ITabPage* page = tabs->GetPage(i);
        CHfcWindowLayer* layer = page ? page->GetTabPageLayer() : nullptr;
        // Pages that already have a window are passed over, so showing the page again does not add
        // them twice.
        if (layer && !layer->GetWindow())
            window->AddLayer(layer, false);
    }
}

// Moves a layer to another key without making new controls. The kit stays, because the section's
// current index is selected again with just the key replaced. With a null section the selection is
// skipped, but the controls are still rebound.
void GlobalDrumKitLayer::RebindLayerToKey(QJSynthLayer* layer, W35807::IGlobalArraySection* section,
                                          int key) {
    if (section) {
        const GlobalArraySelection current = section->GetSelection();
        GlobalArraySelection out{};
        section->Select(&out, current.index, key);
    }
    for (int i = 0; i < layer->GetChildCount(); ++i) {
        CHfcControl* control = layer->GetChild(i);
        if (!control)
            continue;
        const ParamBinding binding = layer->FindBindingOfControl(control);
        // Controls without a binding, such as the key field, have no id to move.
        if (!binding.section)
            continue;
        // Keeps the low byte and drops the old key: parameter 13 moved from key 35 to key 36 goes
        // from 0x230D to 0x240D. The forced update then replaces what the control showed for the
        // old key.
        layer->RebindControl(control, kDrumKitKind, (binding.paramId & 0xFF) | key << 8);
        layer->UpdateBoundControl(control, true);
    }
}

// The key field is where the other methods read the current key from; 0 stands in when the field
// is missing.
int GlobalDrumKitLayer::KeyFieldValue() {
    CHfcControl* field = FindControl(kKeyFieldId, 0);
    return field ? field->GetValue() : 0;
}

// Puts the key into the field and the display, then rebinds the page's own controls. The tab pages
// are left to the caller; Idle rebinds them right afterwards.
void GlobalDrumKitLayer::SelectKey(int key) {
    if (CHfcControl* field = FindControl(kKeyFieldId, 0)) {
        field->SetValue(key);
        // The field holds the key number as its value and the note name as its text.
        std::string name = GetNoteName(key);
        field->SetData(name.data(), true);
    }
    if (auto* display = dynamic_cast<QJKeySelector*>(FindControl(kKeyDisplayId, 0)))
        display->SetValue(key, true);
    RebindLayerToKey(this, DrumKitSection(), key);
}

// Holds the lock just for the push. Nothing is selected yet when this returns; that happens in the
// next idle step.
void GlobalDrumKitLayer::QueueKey(int key) {
    CHfcScopedLock lock(&keyQueueLock);
    keyQueue.push_back(key);
}

std::size_t GlobalDrumKitLayer::QueuedKeyCount() {
    CHfcScopedLock lock(&keyQueueLock);
    return keyQueue.size();
}

// A leading number other than 0 wins and is clamped, so 36 gives 36 and 3x gives 3. Other text is
// looked up as a note name, and text that matches none gives 0. A typed 0 takes this second way
// too and ends at 0 unless a note bears that name.
int GlobalDrumKitLayer::ParseTypedKey(const char* text) {
    if (!text)
        return 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end != text && number != 0)
        return ClampKey(number);
    const int note = FindNoteByName(text);
    return note >= 0 && note < GetNoteNameCount() ? note : 0;
}

void GlobalDrumKitLayer::Idle(int elapsedMs) {
    if (kitChangePending) {
        // Cleared before the work, so that a change arriving meanwhile raises it again and is
        // handled by the next step.
        kitChangePending = false;
        const int kit = std::clamp<int>(pendingKit, 0, kKitCount - 1);
        if (W35807::IGlobalArraySection* section = DrumKitSection()) {
            GlobalArraySelection out{};
            // Selects the new kit with the key on show. This has to come before the queued key,
            // whose selection keeps whichever kit is current by then.
            section->Select(&out, kit, KeyFieldValue());
        }
        RefreshAllControls(nullptr, true);
    }
    // Only the last key of a burst counts. It is taken under the lock and
    // selected outside it: selecting talks to the instrument, and no producer
    // may wait on that.
    bool haveKey = false;
    int key = 0;
    {
        CHfcScopedLock lock(&keyQueueLock);
        if (!keyQueue.empty()) {
            // If notes 36, 38 and 42 arrive between two steps, just 42 is selected.
            key = keyQueue.back();
            keyQueue.clear();
            haveKey = true;
        }
    }
    if (haveKey) {
        SelectKey(key);
        // An entry is null when the tabs could not be made.
        for (CGlobalDrumkitTabPageLayer* page : tabPages)
            if (page)
                page->RebindToKey(key);
    }
    GlobalPageLayerBase::Idle(elapsedMs);
}

bool GlobalDrumKitLayer::Show(bool now) {
    AdoptTabPages();
    const bool shown = GlobalPageLayerBase::Show(now);
    // A copy for the MIDI handlers, which follow notes just while the page is visible.
    m_shown = IsVisible();
    CHfcControl* field = FindControl(kKeyFieldId, 0);
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::IGlobalArraySection* section = DrumKitSection();
    if (!field || !synth || !section)
        return shown;
    const int key = field->GetValue();
    const int mode = synth->GetMode();
    // False leads to storing the program's kit below, true to rewriting the Assign value. Modes
    // other than program mode take the second way at once.
    bool otherModes = mode != kProgramMode;
    if (mode == kProgramMode) {
        const int drum = GetParamValue(kProgramKind, kOscillatorMode);
        // A drum program outside bank 16 supplies its own kit number. For other programs a kit
        // remembered from an earlier showing leads to the Assign way; with none remembered, kit 0
        // is stored.
        SoundRef current{};
        synth->GetCurrentSound(&current);
        if (drum == kDrumOscillatorMode && current.bank != kDrumProgramBank)
            programDrumKit = GetParamValue(kProgramKind, kProgramDrumKitParam);
        else if (programDrumKit >= 0)
            otherModes = true;
        if (!otherModes) {
            if (programDrumKit < 0)
                programDrumKit = 0;
            // Stored only: the instrument already plays that kit.
            section->SetValueEx(key << 8 | kKitParam, programDrumKit, kWriteNotify, kOriginLocal);
        }
    }
    if (otherModes) {
        // Writing the Assign value back sends it, which makes the instrument
        // sound the key's setup.
        const int id = key << 8 | kAssignParam;
        section->SetValue(id, section->GetValue(id));
        assignRewritten = true;
    }
    return shown;
}

bool GlobalDrumKitLayer::Hide(bool now) {
    const bool hidden = GlobalPageLayerBase::Hide(now);
    m_shown = IsVisible();
    // Acts just after a Show that rewrote the Assign value. The flag drops even when the
    // instrument has left global mode, so one showing leads to one EnterGlobalMode at most.
    if (assignRewritten) {
        W35807::IRemoteSynth* synth = GetSynth();
        if (synth && synth->GetSynthMode() == kGlobalMode)
            synth->EnterGlobalMode();
        assignRewritten = false;
    }
    return hidden;
}

void GlobalDrumKitLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}

void GlobalDrumKitLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (control && control->GetId() == kKeyFieldId) {
        // Running through many values queues them all, but Idle selects just the newest. The early
        // return keeps the key field, which has no bound parameter, away from the base handler.
        QueueKey(value);
        return;
    }
    GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalDrumKitLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    if (control && control->GetId() == kKeyFieldId) {
        // The typed text is replaced by the key's note name once Idle selects it.
        QueueKey(ParseTypedKey(static_cast<const char*>(payload)));
        return;
    }
    QJSynthLayer::OnControlTextCommitted(control, payload);
}

bool GlobalDrumKitLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    if (control && control->GetId() == kKeyChaseId) {
        // The switch has no parameter behind it, so the click is turned into a toggle here and
        // reported as handled.
        control->SetValue(control->GetValue() ? 0 : 1);
        control->Redraw();
        m_keyChase = control->GetValue() != 0;
        return true;
    }
    return GlobalPageLayerBase::OnControlClicked(control, x, y, modifiers);
}

// Queues the key on show once more when the instrument enters mode 6 or 9, so that Idle repeats
// the selection and the rebinding. A hidden page ignores the notice.
void GlobalDrumKitLayer::HandleModeChanged(W35807::IRemoteSynth*, std::int32_t mode) {
    if (!IsVisible() || (mode != kGlobalMode && mode != kOtherGlobalMode))
        return;
    QueueKey(KeyFieldValue());
}

void GlobalDrumKitLayer::HandleSectionChanged(W35807::ISection* section) {
    RefreshAllControls(section, true);
    GlobalPageLayerBase::HandleSectionChanged(section);
}

void GlobalDrumKitLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    GlobalPageLayerBase::HandleParamValueChanged(section, id);
    // The low byte alone tells the parameter, whatever key the id carries. For the key parameter
    // the new key is taken from bits 8 to 14 of the id, not from a value: 0x24 there means key 36.
    if ((id & 0xFF) == kKeyParam) {
        QueueKey((id >> 8) & 0x7F);
    } else if ((id & 0xFF) == kKitParam) {
        W35807::IGlobalArraySection* kits = DrumKitSection();
        if (kits) {
            // The kit number is stored before the flag goes up, so the flag comes with a kit to
            // select. Selecting and refreshing are left to Idle.
            pendingKit = kits->GetValue(kKitParam);
            kitChangePending = true;
        }
    }
}

void GlobalDrumKitLayer::OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t) {
    // The low four bits are the channel and are ignored: 0x99, a note on channel 10, passes as
    // well as 0x90.
    if ((status & 0xF0) != 0x90)
        return;
    if (m_shown && m_keyChase)
        QueueKey(data1);
}

void GlobalDrumKitLayer::OnSynthMIDI(W35807::IRemoteSynth*, const std::uint8_t* message,
                                     std::int32_t length) {
    // Two bytes are enough, as just the status and the note number are read.
    if (!message || length < 2 || (message[0] & 0xF0) != 0x90)
        return;
    if (m_shown && m_keyChase)
        QueueKey(message[1]);
}
