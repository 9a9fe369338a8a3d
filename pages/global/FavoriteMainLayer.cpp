/*
 * Shows the favorites in a list next to a pane of controls for the current one. ReadEntry copies
 * entry bytes from the favorite section's memory, and FormatEntryText turns them into list texts.
 * A selection in the list calls SelectSound; when the current sound changes, the highlight and the
 * category image are set from the section's index. A change to one favorite rewrites its item,
 * while bank-wide changes to combinations or programs are counted in pendingListRefresh and
 * settled by one full rewrite in Idle. Items carry their favorite index in itemData.
 */
#include "pages/global/FavoriteMainLayer.h"

#include <cstdio>
#include <cstring>

#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlList.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcListItem.h"
#include "hfc/ImageCache.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::kHeadingStyle;
using global_panes::PaneBuilder;

// Entry bytes the list texts read.
constexpr int kModeByte = 0;
constexpr int kVoiceModeByte = 1;
constexpr int kBankByte = 2;
constexpr int kNumberByte = 3;
constexpr int kProgByte = 5;
constexpr int kBankSelectByte = 6;
constexpr int kMsbByte = 7;
constexpr int kLsbByte = 8;
// One more than kLsbByte, the highest offset read. Reading a later byte means raising this, since
// ReadEntry copies this many bytes and its callers size their buffers by it.
constexpr int kTextBytes = 9;
constexpr std::uint32_t kEntrySize = 16;

// Parameter ids of the current entry.
constexpr int kModeId = 1;
// The ids that have a byte constant above equal that byte's offset plus one: the voice mode is
// byte 1 and id 2, the LSB is byte 8 and id 9.
constexpr int kVoiceModeId = 2;
constexpr int kNumberId = 4;
constexpr int kMidiChannelId = 5;
constexpr int kProgId = 6;
constexpr int kBankSelectId = 7;
constexpr int kMsbId = 8;
constexpr int kLsbId = 9;
constexpr int kAudioSongId = 10;

constexpr int kDropdown80 = 5;
constexpr int kDropdown65 = 6;
constexpr int kDropdown40 = 7;
constexpr int kSelector118 = 7; // "SoundSelector_LCD_118X13"
constexpr int kSelector79 = 2;  // "SoundSelector_LCD_79X13"
constexpr int kSoundSelectorKind = 7;
constexpr int kAudioSongSelectorKind = 13;
constexpr int kCategoryFrames = 19;
constexpr int kListStyle = 0;
constexpr std::uint32_t kListTextColour = 0xFF000000u;
constexpr int kPaneX = 595;
constexpr int kPaneWidth = 212;

// Sound kinds of the bank lists: combinations and programs.
constexpr int kCombinationKind = 0;
constexpr int kProgramKind = 2;

struct MenuLabel {
    int id;
    const char* label;
};
constexpr MenuLabel kMenu[] = {
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1042, "Receive All Favorites..."},
    {1043, "Transmit All Favorites..."},
};

// The mask keeps the number within 0 to 255, so the text has exactly three digits: 7 gives "007".
std::string ThreeDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n & 0xFF);
    return text;
}

int SoundKind(const std::uint8_t* entry) {
    return entry[kVoiceModeByte] ? kProgramKind : kCombinationKind;
}

} // namespace

FavoriteMainLayer::FavoriteMainLayer(W35807::IRemoteSynth* synth, int unused)
    : EditTabPageLayerBase(synth, ""), m_unused(unused) {
    SetSectionKind(kSectionKind);
}

bool FavoriteMainLayer::OnCreate() {
    CreateEditPane();
    CreateListPane();
    return EditTabPageLayerBase::OnCreate();
}

// The bodies are stacked one pixel apart: 30 + 53 = 83 is followed by 84, 84 + 89 = 173 by 174,
// and 174 + 125 = 299 by 300. The last one ends at 390, level with the list pane. Changing one
// height means moving the bodies below it.
void FavoriteMainLayer::CreateEditPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(kPaneX, 10, kPaneWidth, 20, "EDIT FAVORITE", 200);

    QJControlContainer* mode = panes.Body(kPaneX, 30, kPaneWidth, 53);
    QJControlCreater c = panes.CreaterFor(mode);
    panes.Label(c, 10, 9, 60, "Mode");
    panes.Bind(c.CreateDropdownList(70, 9, kDropdown80, kModeId), kind, kModeId);

    QJControlContainer* internal = panes.Body(kPaneX, 84, kPaneWidth, 89);
    // The creater is replaced for each body, so the coordinates that follow count from that body's
    // corner.
    c = panes.CreaterFor(internal);
    panes.Label(c, 10, 9, 100, "Internal", kHeadingStyle);
    panes.Label(c, 10, 27, 60, "Voice Mode ");
    panes.Bind(c.CreateDropdownList(70, 27, kDropdown65, kVoiceModeId), kind, kVoiceModeId);
    panes.Label(c, 10, 45, 60, "Sound");
    // The category image only shows; it takes no clicks.
    if (CHfcControl* image =
            c.CreateSwitch(50, 45, "Image_Category", kCategoryFrames, kCategoryImageId, 0)) {
        // Added without a binding or a listener: its frame is set by UpdateCategoryImage.
        AddControl(image, false);
        image->Show(false);
    }
    panes.Bind(c.CreateSoundSelector(70, 45, kSoundSelectorKind, kSelector118, kSoundSelectorId, 0),
               kind, kSoundSelectorId);

    QJControlContainer* external = panes.Body(kPaneX, 174, kPaneWidth, 125);
    c = panes.CreaterFor(external);
    panes.Label(c, 10, 9, 100, "External MIDI", kHeadingStyle);
    panes.Label(c, 10, 27, 60, "MIDI Ch");
    panes.Bind(c.CreateDropdownList(70, 27, kDropdown40, kMidiChannelId), kind, kMidiChannelId);
    panes.Label(c, 10, 45, 60, "Prog");
    panes.Bind(c.CreateEditTextBySize(70, 45, 53, 13, kProgId, false), kind, kProgId);
    panes.Bind(c.CreateCheckBoxForParam(10, 63, kBankSelectId, 0), kind, kBankSelectId);
    panes.Label(c, 28, 63, 100, "Send Bank Select");
    panes.Label(c, 10, 81, 60, "MSB");
    panes.Bind(c.CreateEditTextBySize(40, 81, 53, 13, kMsbId, false), kind, kMsbId);
    panes.Label(c, 110, 81, 100, "LSB");
    panes.Bind(c.CreateEditTextBySize(140, 81, 53, 13, kLsbId, false), kind, kLsbId);

    QJControlContainer* song = panes.Body(kPaneX, 300, kPaneWidth, 90);
    c = panes.CreaterFor(song);
    panes.Label(c, 10, 9, 60, "Audio Song");
    panes.Bind(c.CreateSoundSelector(70, 9, kAudioSongSelectorKind, kSelector79, kAudioSongId, 0),
               kind, kAudioSongId);
}

void FavoriteMainLayer::CreateListPane() {
    const PaneBuilder panes(this);
    ImageCache* cache = GetImageCache();
    CHfcBmp* base = cache ? cache->GetImage("Container_Favorite_List_Base") : nullptr;
    QJControlContainer* pane = panes.Container(base, 10, 10, 580, 380);
    QJControlCreater c = panes.CreaterFor(pane);
    const char* const banks[] = {"Bank A", "Bank B", "Bank C", "Bank D"};
    const char* const ranges[] = {"A01-A16", "B01-B16", "C01-C16", "D01-D16"};
    // The headings stand 140 apart, a quarter of the list's width of 560, to line up with four
    // equal columns.
    for (int b = 0; b < 4; ++b) {
        const int x = 42 + 140 * b;
        panes.Label(c, x, 10, 100, banks[b], global_panes::kTitleStyle);
        panes.Label(c, x, 28, 100, ranges[b]);
    }
    favoriteList =
        c.CreateList(12, 55, 560, 320, kListStyle, listColumnCount, listRowCount, true, kListId);
    if (!favoriteList)
        return;
    // The list base is light: dark text.
    favoriteList->SetTextColour(kListTextColour);
    AddControl(favoriteList, false);
    favoriteList->SetListener(this);
    favoriteList->Show(false);
    RefreshList();
    auto* section = dynamic_cast<W35807::IGlobalArraySection*>(FavoriteSection());
    // Falls back to the first favorite when there is no section or its index is out of range, so
    // that one item still starts out selected.
    int current = section ? section->GetCurrentIndex() : 0;
    if (current < 0 || current >= kFavoriteCount)
        current = 0;
    for (int i = 0; i < favoriteList->GetCount(); ++i)
        if (CHfcListItem* item = favoriteList->GetItem(i))
            item->SetSelected(item->itemData == current);
    favoriteList->Enable(false);
}

// Appends items without clearing the list, so it is meant for a list that is still empty; later
// text changes go through RewriteItem and RewriteAllItems.
void FavoriteMainLayer::RefreshList() {
    if (!favoriteList)
        return;
    for (int i = 0; i < kFavoriteCount; ++i) {
        CHfcListItem* item = favoriteList->AddItem();
        if (!item)
            continue;
        item->SetText(FormatEntryText(i).c_str());
        item->SetVisible(true);
        item->itemData = i;
    }
    favoriteList->ScrollToLine(0);
}

W35807::ISection* FavoriteMainLayer::FavoriteSection() {
    W35807::IRemoteSynth* synth = GetSynth();
    return synth ? synth->GetFavoriteSection() : nullptr;
}

// Copies the first kTextBytes of an entry into bytes, which must have room for them; on false the
// buffer is untouched. The address is worked out from the current entry: with favorite 5 current,
// entry 2 lies at the current address - 5 * 16 + 2 * 16, which is 48 bytes before it.
bool FavoriteMainLayer::ReadEntry(int index, std::uint8_t* bytes) {
    auto* section = dynamic_cast<W35807::IGlobalArraySection*>(FavoriteSection());
    if (!section || index < 0 || index >= kFavoriteCount)
        return false;
    // The section addresses the current entry; the 64 entries lie one after
    // another before and after it.
    MemoryImageGuard lock(MemoryImageLock());
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int current = section->GetCurrentIndex();
        const std::uint8_t* entry = section->GetCurrentEntry();
        if (!entry || current < 0 || current >= kFavoriteCount)
            return false;
        // The index is read again after the pointer, because an index that does not belong to the
        // pointer would shift the computed start by 16 bytes for each place of difference. After
        // three tries the read fails.
        if (section->GetCurrentIndex() != current)
            continue; // another favorite became current meanwhile
        const std::uint8_t* first = entry - kEntrySize * static_cast<std::uint32_t>(current);
        std::memcpy(bytes, first + kEntrySize * static_cast<std::uint32_t>(index), kTextBytes);
        return true;
    }
    return false;
}

// An entry that cannot be read gives the slot name alone. An internal entry adds the sound's name
// if its bank and sound are found. An external one adds its numbers as stored: MSB 0, LSB 3 and
// program 12 give "000:003/012", or "---:---/012" with bank select off.
std::string FavoriteMainLayer::FormatEntryText(int index) {
    std::string text = FormatSlotName(index);
    std::uint8_t entry[kTextBytes] = {};
    if (!ReadEntry(index, entry))
        return text;
    if (entry[kModeByte] == 0) {
        W35807::IRemoteSynth* synth = GetSynth();
        W35807::IBankList* list = synth ? synth->GetBankList(SoundKind(entry)) : nullptr;
        W35807::IBank* bank = list ? list->GetBank(entry[kBankByte]) : nullptr;
        W35807::ISound* sound = bank ? bank->GetSound(entry[kNumberByte]) : nullptr;
        if (sound)
            text += " " + sound->GetName();
        return text;
    }
    text += " ";
    if (entry[kBankSelectByte])
        text += ThreeDigits(entry[kMsbByte]) + ":" + ThreeDigits(entry[kLsbByte]) + "/";
    else
        text += "---:---/";
    text += ThreeDigits(entry[kProgByte]);
    return text;
}

// The index serves both as list position and as favorite number; the itemData test makes sure the
// two agree before the text is replaced.
void FavoriteMainLayer::RewriteItem(int index) {
    CHfcListItem* item = favoriteList ? favoriteList->GetItem(index) : nullptr;
    if (!item || item->itemData != index)
        return;
    item->SetText(FormatEntryText(index).c_str());
    favoriteList->Refresh(); // redraws the changed item
}

// Texts are replaced in place, and the list is notified once after the loop rather than for each
// item.
void FavoriteMainLayer::RewriteAllItems() {
    if (!favoriteList)
        return;
    ++m_fullRebuilds;
    for (int i = 0; i < kFavoriteCount && i < favoriteList->GetCount(); ++i)
        if (CHfcListItem* item = favoriteList->GetItem(i))
            item->SetText(FormatEntryText(i).c_str());
    favoriteList->NotifyChanged();
    favoriteList->SetDirty(true);
}

// The previous picture stays when the entry, its bank or a category cannot be found.
void FavoriteMainLayer::UpdateCategoryImage(int index) {
    CHfcControl* image = FindControl(kCategoryImageId, 0);
    std::uint8_t entry[kTextBytes] = {};
    if (!image || !ReadEntry(index, entry))
        return;
    W35807::IRemoteSynth* synth = GetSynth();
    const int kind = SoundKind(entry);
    W35807::IBankList* list = synth ? synth->GetBankList(kind) : nullptr;
    if (!list || !list->GetBank(entry[kBankByte]))
        return;
    const int category =
        GetSoundCategory(synth, kind, SoundRef{entry[kBankByte], entry[kNumberByte]}, nullptr);
    if (category < 0)
        return;
    image->SetValue(category);
    image->Refresh();
}

void FavoriteMainLayer::SelectEntry(CHfcListItem* item) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!item || !synth || item->itemData < 0 || item->itemData >= kFavoriteCount)
        return;
    SoundRef out{};
    // A favorite is addressed as bank 0 with its index as the number. The highlight is not moved
    // here; HandleCurrentSoundChanged sets it from the section.
    const SoundRef favorite{0, static_cast<std::uint8_t>(item->itemData)};
    synth->SelectSound(&out, &favorite);
}

bool FavoriteMainLayer::DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) {
    // Calls CHfcWindowLayer directly, so an override in a class between the two does not run.
    return CHfcWindowLayer::DispatchLButtonDown(m, x, y, mod);
}

void FavoriteMainLayer::Idle(int elapsedMs) {
    // One rebuild for any number of bank-wide changes since the last step.
    if (pendingListRefresh > 0) {
        pendingListRefresh = 0;
        const SoundRef everything{0, kAllItems};
        // Goes through OnDataChanged as a change of the whole favorite bank, so the work runs
        // under the UI lock and the base class handles it too.
        OnDataChanged(GetSynth(), kSectionKind, &everything);
    }
    EditTabPageLayerBase::Idle(elapsedMs);
}

void FavoriteMainLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}

bool FavoriteMainLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    return EditTabPageLayerBase::OnControlClicked(control, x, y, modifiers);
}

bool FavoriteMainLayer::OnControlListEvent(CHfcControl* list, int code, int value, void* item) {
    if (!list || list->GetId() != kListId || code != 0 || !item)
        return false;
    auto* entry = static_cast<CHfcListItem*>(item);
    // The mark is stored for both states, but an item that loses its selection sends nothing to
    // the synth.
    entry->SetSelected(value != 0);
    if (value != 0)
        SelectEntry(entry);
    return false;
}

void FavoriteMainLayer::OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                      const SoundRef* item) {
    CHfcUiLock ui;
    EditTabPageLayerBase::OnDataChanged(synth, kind, item);
    const int index = item ? item->number : kAllItems;
    // A bank-wide change can alter the sound names in many list texts, so it is counted and left
    // to Idle. A change to a single combination or program does not touch the list here.
    if ((kind == kCombinationKind || kind == kProgramKind) && index == kAllItems) {
        ++pendingListRefresh;
    } else if (kind == kSectionKind) {
        // Numbers of 128 and above stand for the whole bank, those below kFavoriteCount for one
        // favorite, and those between are ignored. The full rewrite also covers bank-wide changes
        // still waiting, so their count is dropped.
        if (index >= 128) {
            pendingListRefresh = 0;
            RewriteAllItems();
        } else if (index < kFavoriteCount) {
            RewriteItem(index);
        }
    }
}

void FavoriteMainLayer::HandleCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                  const SoundRef* sound) {
    EditTabPageLayerBase::HandleCurrentSoundChanged(synth, sound);
    auto* section = dynamic_cast<W35807::IGlobalArraySection*>(FavoriteSection());
    if (!section || !favoriteList)
        return;
    const int current = section->GetCurrentIndex();
    // The highlight is worked out from the section's index, so it comes out the same whether the
    // change began in this list or elsewhere.
    for (int i = 0; i < favoriteList->GetCount(); ++i) {
        CHfcListItem* item = favoriteList->GetItem(i);
        if (!item)
            continue;
        if (item->itemData == current)
            item->SetSelected(true);
        else if (item->selected)
            item->SetSelected(false);
    }
    favoriteList->NotifyChanged();
    CHfcListItem* item = favoriteList->GetItem(current);
    if (item && item->itemData == current)
        UpdateCategoryImage(current);
    SetDirty(true);
}

void FavoriteMainLayer::HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                               const std::uint8_t*) {
    RefreshAllControls(nullptr, true);
}

void FavoriteMainLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    EditTabPageLayerBase::HandleParamValueChanged(section, id);
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth || synth->GetMode() != kFavoriteMode || !section || section != FavoriteSection())
        return;
    auto* favorites = dynamic_cast<W35807::IGlobalArraySection*>(section);
    // An index of -1 makes ReadEntry fail, so a section of another type ends the method below.
    const int current = favorites ? favorites->GetCurrentIndex() : -1;
    std::uint8_t entry[kTextBytes] = {};
    if (!favoriteList || !ReadEntry(current, entry))
        return;
    CHfcListItem* item = favoriteList->GetItem(current);
    if (item && item->itemData != current)
        return;
    const bool external = entry[kModeByte] != 0;
    // Decides whether the changed parameter shows in the list text. Mode, voice mode and number
    // count for both kinds of entry, program and bank select for an external one. MSB and LSB
    // count just while bank select is on, since the text shows dashes otherwise: with it off, a
    // change of id 8 rewrites nothing.
    bool affects = id == kModeId || id == kVoiceModeId || id == kNumberId;
    if (external && (id == kProgId || id == kBankSelectId))
        affects = true;
    if (external && entry[kBankSelectByte] && (id == kMsbId || id == kLsbId))
        affects = true;
    if (!affects)
        return;
    if (!external)
        UpdateCategoryImage(current);
    RewriteItem(current);
}
