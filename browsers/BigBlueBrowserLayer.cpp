/*
 * Runs a sound browser page with category switches, a multi-column list, info texts, OK and
 * Cancel. The filters and the selection live in BlueBrowserData, which several views can share, so
 * a filter change writes there first and then refreshes each view. A refresh only requests a new
 * list; Idle refills it and marks the old entry again. Choosing an entry previews the sound
 * through the data's pacer inside a browse on the synth. OK commits that preview, while Cancel, or
 * closing with the browse still open, ends it with false.
 */
#include "browsers/BigBlueBrowserLayer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "base/HfcMessageBox.h"
#include "browsers/BlueBrowserData.h"
#include "controls/CZOVCtrlList.h"
#include "controls/CZOVCtrlScrollBar.h"
#include "controls/QJControlCreater.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcListItem.h"
#include "hfc/CHfcWindow.h"
#include "model/CategoryNames.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/IModalHost.h"

namespace {
constexpr std::uint32_t kBlue = 0xFF6178C2;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr int kSwitchFrameHeight = 17;
constexpr int kProgramMode = 2, kCombiMode = 0, kSeqMode = 4;
// The program value is a bank number and is compared after ProgramBankIndexToNumber, while the
// combi value is compared with the list index directly.
constexpr int kProgramUserBankNumber = 4, kCombiUserBank = 2;
constexpr int kEscape = 27;
constexpr std::uint32_t kSongProtect = 0x80000209u;
constexpr RemoteResult kWriteProtected = 0xC0000002u;
constexpr int kNewSongCommand = 25;

// One OK at a time for the whole process: a second press during the
// message boxes of the first is ignored.
std::atomic<bool> gOkRunning{false};

struct OkGuard {
    bool owned;
    // The exchange returns the earlier state, so only the first caller gets owned. A refused
    // caller must not clear the flag on its way out, or it would unlock the OK still running.
    OkGuard() : owned(!gOkRunning.exchange(true)) {}
    ~OkGuard() {
        if (owned)
            gOkRunning.store(false);
    }
};

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A null control is accepted, so callers can pass entries of m_texts without testing them. The
// cast is there because SetData takes a non-const pointer.
void SetText(CHfcControl* control, const std::string& text) {
    if (control)
        control->SetData(const_cast<char*>(text.c_str()), true);
}
} // namespace

BigBlueBrowserLayer::BigBlueBrowserLayer(W35807::IRemoteSynth* synth, BlueBrowserData* data,
                                         const char* title)
    : BlueBrowserBase(synth, title), m_data(data) {}

BigBlueBrowserLayer::~BigBlueBrowserLayer() = default;

// Packs bank index and number into the value that list entries carry in itemData: bank 2, number 5
// gives 517, and 517 / 256 and 517 % 256 give 2 and 5 back. An unset field gives -1, which
// SelectItemWithId ignores.
int BigBlueBrowserLayer::ItemIdOf(const SoundRef& sound) {
    if (sound.bank == kNoSoundField || sound.number == kNoSoundField)
        return -1;
    return sound.bank * 256 + sound.number;
}

CHfcCtrlTextSwitch* BigBlueBrowserLayer::GetCategorySwitch(int tag) const {
    return tag >= 0 && tag < kCategorySwitches ? m_categorySwitches[tag] : nullptr;
}

CHfcCtrlTextSwitch* BigBlueBrowserLayer::GetSubCategorySwitch(int tag) const {
    return tag >= 0 && tag < kSubCategorySwitches ? m_subCategorySwitches[tag] : nullptr;
}

// The text ids must stay consecutive from kNameTextId, because the offset from it is the index
// into m_texts.
QJStaticText* BigBlueBrowserLayer::GetInfoText(int id) const {
    return id >= kNameTextId && id <= kSubCategoryTextId ? m_texts[id - kNameTextId] : nullptr;
}

// ---- opening ----------------------------------------------------------------------------------

bool BigBlueBrowserLayer::OnCreate() {
    W35807::IRemoteSynth* synth = GetSynth();
    // The order below matters. The controls must exist before SetupInitialState writes their
    // texts, the filters must be set before FillSoundList reads them, and the list must be filled
    // before UpdateSelectionInfo can mark an entry.
    m_refillRequested = false;
    m_categoriesAvailable = !synth || synth->GetSynthMode() != kSeqMode;
    BuildControls();
    SetupInitialState();
    FillSoundList();
    UpdateSelectionInfo();
    // The result of AddSink is kept so that OnDestroy removes the sink only if it was added, and a
    // second call does not add it again.
    if (synth && !m_registered)
        m_registered = synth->AddSink(this);
    TakeKeyboard();
    return true;
}

void BigBlueBrowserLayer::BuildControls() {
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    // Controls that could not be created are skipped. Plain labels pass false for listen because
    // they have no events to handle here.
    auto add = [this](CHfcControl* c, bool listen) {
        if (!c)
            return;
        AddControl(c, false);
        if (listen)
            c->SetListener(this);
        c->Show(false);
    };
    add(creater.CreateTextWithFont(13, 19, 100, 13, "CATEGORY", "FontGeneva10", kBlue, 0, 0, -1),
        false);
    add(creater.CreateTextWithFont(123, 19, 100, 13, "SUB CATEGORY", "FontGeneva10", kBlue, 0, 0,
                                   -1),
        false);
    for (int i = 0; i < kCategorySwitches; ++i) {
        // The rows are 16 pixels apart although a frame is 17 high, so neighbours share one border
        // line: the first is at 30, the second at 46. All of them have the same id, and the tag
        // tells OnControlClicked which one was pressed.
        CHfcCtrlTextSwitch* s = creater.CreateBoldTextSwitch(
            10, 30 + i * (kSwitchFrameHeight - 1), "Switch_Blue_106X17", 2, kBlack, kCategoryId, 0);
        if (!s)
            continue;
        s->SetTag(i);
        add(s, true);
        if (i == 0)
            s->SetValue(1, false);
        m_categorySwitches[i] = s;
    }
    for (int j = 0; j < kSubCategorySwitches; ++j) {
        CHfcCtrlTextSwitch* s =
            creater.CreateBoldTextSwitch(120, 30 + j * (kSwitchFrameHeight - 1),
                                         "Switch_Blue_106X17", 2, kBlack, kSubCategoryId, 0);
        if (!s)
            continue;
        s->SetTag(j);
        add(s, true);
        if (j == 0)
            s->SetValue(1, false);
        m_subCategorySwitches[j] = s;
    }
    m_list = creater.CreateList(235, 20, 561, 353, 0, m_columnCount, m_rowCount, true, kListId);
    add(m_list, true);
    m_scrollBar = creater.CreateScrollBar(236, 387, 561, 0, 0, kScrollBarId);
    if (m_scrollBar) {
        add(m_scrollBar, true);
        m_scrollBar->Enable(false);
        // The scroll unit is a column of the list, not an entry, so a page is the number of
        // visible columns.
        m_scrollBar->SetPageSize(m_columnCount, false);
    }
    struct TextSpec {
        int x, y, w;
        const char* font;
        int id;
    };
    const TextSpec texts[] = {{17, 314, 200, "FontHelvB11", kNameTextId},
                              {17, 327, 200, "FontGeneva9ForControls", kBankTextId}};
    for (const TextSpec& t : texts) {
        QJStaticText* text = creater.CreateTextWithFont(t.x, t.y, t.w, 0, "", t.font, kBlue, 0, 0, t.id);
        add(text, true);
        m_texts[t.id - kNameTextId] = text;
    }
    add(creater.CreateTextWithFont(17, 344, 80, 0, "Category", "FontGeneva9ForControls", kBlue, 0, 0,
                                   -1),
        false);
    m_texts[2] = creater.CreateTextWithFont(82, 344, 130, 0, "", "FontGeneva9ForControls", kBlue, 0,
                                            0, kCategoryTextId);
    add(m_texts[2], true);
    add(creater.CreateTextWithFont(17, 356, 80, 0, "Sub Category", "FontGeneva9ForControls", kBlue,
                                   0, 0, -1),
        false);
    m_texts[3] = creater.CreateTextWithFont(82, 356, 130, 0, "", "FontGeneva9ForControls", kBlue, 0,
                                            0, kSubCategoryTextId);
    add(m_texts[3], true);

    m_ok = creater.CreateSwitch(140, 385, "Switch_Blue_OK", 2, kOkId, 0);
    // OK starts dark and disabled because nothing is selected yet, while Cancel starts lit and
    // enabled. SyncSelection later keeps the lit state and the enabled state of both in step.
    if (m_ok) {
        add(m_ok, true);
        m_ok->SetValue(0, false);
        m_ok->Disable(false);
    }
    m_cancel = creater.CreateSwitch(49, 385, "Switch_Blue_Cancel", 2, kCancelId, 0);
    if (m_cancel) {
        add(m_cancel, true);
        m_cancel->SetValue(1, false);
        m_cancel->Enable(false);
    }
}

// Chooses the starting filters and selection. Without a requested category, without a synth or in
// the sequencer everything starts unfiltered and unselected. Otherwise the page opens on the
// requested category and marks the current sound only if it belongs there: with category 5
// requested and the current sound in 3, the list shows 5 with nothing marked.
void BigBlueBrowserLayer::SetupInitialState() {
    W35807::IRemoteSynth* synth = GetSynth();
    BlueBrowserData* d = m_data;
    if (!d)
        return;
    const int mode = synth ? synth->GetMode() : kProgramMode;
    // The sequencer has no categories: a requested category means nothing there.
    if (d->requestedCategory < 0 || mode == kSeqMode || !synth) {
        d->selection = kNoSoundRef;
        d->bankFilter = -1;
        d->categoryFilter = -1;
        d->subCategoryFilter = -1;
        UpdateCategorySwitchTexts(true);
        UpdateSubCategorySwitchTexts(true);
        return;
    }
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    const int currentCategory = GetCurrentSoundCategory(synth, mode);
    d->bankFilter = -1;
    d->categoryFilter = d->requestedCategory == -1 ? currentCategory : d->requestedCategory;
    d->RememberCategory(d->categoryFilter);
    d->subCategoryFilter = -1;
    // The current sound is not in the shown category: nothing is marked.
    if (d->requestedCategory != currentCategory)
        current = kNoSoundRef;
    // A sound that is already the shared selection is not sent again. The browse has to begin
    // before the first paced selection, and an open browse is kept.
    if (current != kNoSoundRef && current != d->selection) {
        if (!synth->IsBrowsing())
            synth->BeginBrowse(1);
        d->Pacer().Select(current);
    }
    d->selection = current;
    UpdateCategorySwitchTexts(false);
    UpdateSubCategorySwitchTexts(false);
    OnFiltersRefreshed(false);
}

void BigBlueBrowserLayer::TakeKeyboard() {
    SetKeyFocus(this);
    // Focus is taken within the layer first, and then from the key object if there is one and the
    // window has a handle. Escape reaches this layer through OnControlKeyDown or OnChar.
    ReleaseKeyFocus(nullptr);
    CHfcWindow* window = GetWindow();
    if (CHfcKey* key = HfcGetKey(); key && window && window->GetHwnd())
        key->SetFocus(this, window->GetHwnd());
}

// ---- the list --------------------------------------------------------------------------------

void BigBlueBrowserLayer::FillSoundList() {
    W35807::IRemoteSynth* synth = GetSynth();
    // These early returns leave the existing list as it is; entries are removed only once the bank
    // list is known to be available.
    if (!synth || !m_list || !m_data)
        return;
    const int mode = synth->GetMode();
    W35807::IBankList* banks = synth->GetBankList(mode);
    if (!banks)
        return;
    m_list->RemoveAllItems();
    // The pointer referred to an entry of the list just emptied, so it must not outlive the
    // removal.
    m_selectedItem = nullptr;
    const int F = m_data->categoryFilter, S = m_data->subCategoryFilter, B = m_data->bankFilter;

    // Banks are visited in display order, but the values stay list indexes. Programs show 0 to 3,
    // then 5 to 15, and index 4 last; combis show the first three banks; other modes show each
    // bank in turn.
    std::vector<int> order;
    if (mode == kProgramMode) {
        order = {0, 1, 2, 3};
        for (int i = 5; i <= 15; ++i)
            order.push_back(i);
        order.push_back(4);
    } else if (mode == kCombiMode) {
        order = {0, 1, 2};
    } else {
        for (int i = 0; i < banks->GetCount(); ++i)
            order.push_back(i);
    }
    // Decides how entries are numbered. Bank and number are used for songs, for unfiltered lists
    // and for the user category, and for programs also when one bank is chosen. Other lists use
    // the index within the category.
    const bool numberByBank = mode == kSeqMode ||
                              (mode == kProgramMode && (F == -1 || F == kUserCategory || B != -1)) ||
                              (mode == kCombiMode && (F == -1 || F == kUserCategory));
    const std::uint32_t categoryOffset =
        mode == kProgramMode ? kProgramCategoryOffset : kCombiCategoryOffset;

    for (int index : order) {
        W35807::IBank* bank = banks->GetBank(index);
        if (!bank)
            continue;
        // Two numberings are in use here: index addresses the bank list, the filter and itemData,
        // while bankNumber goes to the validity test and the label functions. For programs they
        // can differ; for other modes they are the same.
        const int bankNumber = mode == kProgramMode ? ProgramBankIndexToNumber(index) : index;
        const bool valid = mode != kProgramMode || synth->IsValidBank(kProgramMode, bankNumber);
        // Sounds in the user bank pass the user category filter whatever category their own data
        // holds.
        const bool userBank = (mode == kProgramMode && bankNumber == kProgramUserBankNumber) ||
                              (mode == kCombiMode && index == kCombiUserBank);
        if (B != -1 && B != index)
            continue;
        for (int j = 0; j < bank->GetCount(); ++j) {
            W35807::ISound* sound = bank->GetSound(j);
            // Both stay -1 when there is no sound, no category in this mode or a failed read. Such
            // an entry can still pass a filter of -1, which accepts everything.
            int category = -1, subCategory = -1;
            if ((mode == kProgramMode || mode == kCombiMode) && sound) {
                std::uint8_t byte = 0;
                if (sound->Read(&byte, categoryOffset, 1) == 1) {
                    // One byte holds both values: the low five bits are the category, limited to
                    // kUserCategory, and the top three the sub category. For 0x45 the low bits
                    // give 5 and the top bits give 2.
                    category = std::min<int>(byte & 0x1F, kUserCategory);
                    subCategory = byte >> 5;
                }
            }
            const bool subPasses = S == -1 || S == subCategory;
            const bool categoryPasses =
                F == -1 || F == category || (F == kUserCategory && userBank);
            if (!subPasses || !categoryPasses)
                continue;
            // Placeholder programs in bank indexes 6 to 15 are left out. The number j still counts
            // them, so the entries after them keep their true program numbers.
            if (mode == kProgramMode && index >= 6 && index <= 15 &&
                IsGMPlaceholderProgram(SoundRef{static_cast<std::uint8_t>(index),
                                                static_cast<std::uint8_t>(j)}))
                continue;
            CHfcListItem* item = m_list->AddItem();
            // This ends the current bank only; the outer loop goes on with the next one.
            if (!item)
                break;
            std::string text = numberByBank ? FormatBankAndNumber(synth, mode, bankNumber, j)
                                            : GetCategoryIndexText(synth, mode, bankNumber, j);
            // Entries of an invalid bank are listed with their number but no name, and are
            // disabled below.
            if (valid)
                text += " " + (sound ? sound->GetName() : std::string());
            item->SetText(text.c_str());
            // The same packing as in ItemIdOf, with the list index rather than the bank number.
            // PreviewSound and UpdateSelectionInfo depend on it, and j must stay below 256 for the
            // division to recover the bank.
            item->itemData = index * 256 + j;
            item->SetEnabled(valid);
            item->SetVisible(true);
        }
    }
    ResetScrollRange();
}

void BigBlueBrowserLayer::ResetScrollRange() {
    if (!m_list)
        return;
    const int count = m_list->GetCount();
    // Counts the columns needed, rounded up, less those visible. With 100 entries, 22 rows and 3
    // columns, 5 columns are needed and the maximum is 2. A list that fits, or an empty one, gives
    // 0.
    const int maximum = std::max((count + m_rowCount - 1) / m_rowCount - m_columnCount, 0);
    if (m_scrollBar) {
        m_scrollBar->SetMax(maximum, true);
        m_scrollBar->SetValue(0, true);
    }
    m_list->ScrollToLine(0);
}

void BigBlueBrowserLayer::FollowFirstColumn() {
    if (m_scrollBar && m_list)
        m_scrollBar->SetValue(m_list->GetFirstLine(), true);
}

// If no entry has this id, the list is left without a new mark. Callers find that out by asking
// the list for its selected item afterwards.
void BigBlueBrowserLayer::SelectItemWithId(int id) {
    if (!m_list || id == -1)
        return;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        CHfcListItem* item = m_list->GetItem(i);
        if (item->itemData != id)
            continue;
        item->SetSelected(true);
        m_list->EnsureVisible(i, 0);
        // EnsureVisible may have scrolled the list, so the bar is set to the column now shown
        // first.
        FollowFirstColumn();
        return;
    }
}

void BigBlueBrowserLayer::SyncSelection() {
    if (!m_list)
        return;
    // The old mark goes first, so that a selection that is missing from the list does not leave
    // the previous entry marked.
    if (CHfcListItem* selected = m_list->GetSelectedItem())
        selected->SetSelected(false);
    const SoundRef selection = m_data ? m_data->selection : kNoSoundRef;
    if (selection == kNoSoundRef) {
        if (m_ok) {
            m_ok->SetValue(0, true);
            m_ok->Disable(true);
        }
    } else {
        SelectItemWithId(ItemIdOf(selection));
        if (m_ok) {
            // OK follows the shared selection here, not the entry found in the list. Idle disables
            // it again if a refill no longer lists the sound.
            m_ok->Enable(true);
            m_ok->SetValue(1, true);
        }
    }
    if (m_cancel) {
        m_cancel->Enable(true);
        m_cancel->SetValue(1, true);
    }
    m_list->SetDirty(true);
}

void BigBlueBrowserLayer::UpdateSelectionInfo() {
    // The marks must be brought up to date first, because the texts below describe whichever entry
    // the list then reports as selected.
    SyncSelection();
    m_selectedItem = m_list ? m_list->GetSelectedItem() : nullptr;
    W35807::IRemoteSynth* synth = GetSynth();
    const int mode = synth ? synth->GetMode() : kProgramMode;
    int bankNumber = -1, number = -1;
    if (!m_selectedItem) {
        SetText(m_texts[0], "UNSELECTED");
        SetText(m_texts[1], "");
    } else {
        // Unpacks itemData: 778 is bank index 3, number 10. For programs the index is then turned
        // into the bank number that the label functions take.
        const int index = m_selectedItem->itemData / 256;
        number = m_selectedItem->itemData % 256;
        bankNumber = mode == kProgramMode ? ProgramBankIndexToNumber(index) : index;
        if (mode == kProgramMode || mode == kCombiMode) {
            SetText(m_texts[0], GetCategoryIndexText(synth, mode, bankNumber, number) + " " +
                                    FormatSoundLabel(synth, mode, bankNumber, number, false, false));
            SetText(m_texts[1], "(" + FormatBankAndNumber(synth, mode, bankNumber, number) + ")");
        } else {
            SetText(m_texts[0], FormatBankAndNumber(synth, mode, bankNumber, number) + " " +
                                    FormatSoundLabel(synth, mode, bankNumber, number, false, false));
            SetText(m_texts[1], "");
        }
    }
    // In the sequencer the two category texts are left alone, since songs have no category.
    if (!m_categoriesAvailable)
        return;
    int category = -1, subCategory = -1;
    if (m_selectedItem)
        category = GetSoundCategoryByBank(synth, mode, bankNumber, number, &subCategory);
    // Without a valid category the sub category has no meaning, so any value written by the lookup
    // is discarded.
    if (category < 0)
        subCategory = -1;
    SetText(m_texts[2], GetCategoryName(synth, mode, category));
    SetText(m_texts[3], TrimRight(GetSubCategoryName(synth, mode, category, subCategory)));
}

// Makes a sound the shared selection and lets the synth play it. Choosing the same sound again
// sends nothing more but still updates the views.
void BigBlueBrowserLayer::PreviewSound(const SoundRef& sound) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!m_data)
        return;
    if (sound != kNoSoundRef && sound != m_data->selection && synth) {
        // Only the first selection starts the browse, so Cancel goes back
        // to the sound from before it.
        if (!synth->IsBrowsing())
            synth->BeginBrowse(1);
        // Spaced from the previous selection instead of blocking the thread.
        m_data->Pacer().Select(sound);
    }
    // Stored only after the comparison above. Set earlier, each sound would look unchanged and
    // nothing would be sent.
    m_data->selection = sound;
    m_data->UpdateViews();
}

// ---- filters ---------------------------------------------------------------------------------

void BigBlueBrowserLayer::RefreshEveryView() {
    // This is a copy, so adding this page below does not register it in the shared data.
    std::vector<BigBlueBrowserLayer*> views = m_data->GetViews();
    // A page shown before the root screen added it still follows its filters.
    if (std::find(views.begin(), views.end(), this) == views.end())
        views.push_back(this);
    for (BigBlueBrowserLayer* view : views) {
        view->RefreshFilters(false);
        view->UpdateSelectionInfo();
    }
}

// Takes a category number, or -1 for all. The sub category goes back to all because its numbers
// only have meaning within one category, so a value kept from the old one would filter by the
// wrong group.
void BigBlueBrowserLayer::SetCategory(int category) {
    if (!m_data)
        return;
    m_data->categoryFilter = category;
    m_data->RememberCategory(category);
    m_data->subCategoryFilter = -1;
    RefreshEveryView();
}

void BigBlueBrowserLayer::SetSubCategory(int subCategory) {
    if (!m_data)
        return;
    m_data->subCategoryFilter = subCategory;
    RefreshEveryView();
}

// The value is a list index, as compared in FillSoundList, and -1 means all banks. The category
// filters stay in force, so both must match.
void BigBlueBrowserLayer::SetBankFilter(int bankIndex) {
    if (!m_data)
        return;
    m_data->bankFilter = bankIndex;
    RefreshEveryView();
}

void BigBlueBrowserLayer::RefreshFilters(bool reset) {
    // The reset writes -1 to the shared category filter, so it has to come before F and S are read
    // below.
    if (reset) {
        UpdateCategorySwitchTexts(true);
        OnFiltersRefreshed(true);
    }
    UpdateSubCategorySwitchTexts(false);
    const int F = m_data ? m_data->categoryFilter : -1;
    const int S = m_data ? m_data->subCategoryFilter : -1;
    for (int i = 0; i < kAllCategoriesTag; ++i)
        if (m_categorySwitches[i])
            m_categorySwitches[i]->SetValue(i == F ? 1 : 0, true);
    // Switch 0 means all, which shifts the others by one: S of -1 lights switch 0 and S of 2
    // lights switch 3.
    for (int j = 0; j < kSubCategorySwitches; ++j)
        if (m_subCategorySwitches[j])
            m_subCategorySwitches[j]->SetValue(j == S + 1 ? 1 : 0, true);
    // The refill waits for Idle, so several filter changes before the next idle call cost only one
    // pass over the banks.
    m_refillRequested = true;
}

// Each switch ends in one of three states: blank and disabled when categories are unavailable or
// the category has no name, "ALL", or a named category. With reset set, the shared filter is
// changed too, not just the display.
void BigBlueBrowserLayer::UpdateCategorySwitchTexts(bool reset) {
    if (!m_data)
        return;
    if (reset)
        m_data->categoryFilter = -1;
    const int F = m_data->categoryFilter;
    W35807::IRemoteSynth* synth = GetSynth();
    for (int i = 0; i < kCategorySwitches; ++i) {
        CHfcCtrlTextSwitch* s = m_categorySwitches[i];
        if (!s)
            continue;
        if (!m_categoriesAvailable) {
            SetText(s, " ");
            s->Disable(true);
            continue;
        }
        if (i == kAllCategoriesTag) {
            SetText(s, "ALL");
            s->Enable(true);
            s->SetValue(F == -1 ? 1 : 0, true);
            continue;
        }
        const char* name = GetCategoryNameText(i);
        if (!name) {
            s->SetValue(0, true);
            SetText(s, "");
            s->Disable(true);
            continue;
        }
        SetText(s, GetCategoryName(synth, synth ? synth->GetMode() : kProgramMode, i));
        s->Enable(true);
        s->SetValue(i == F ? 1 : 0, true);
    }
}

void BigBlueBrowserLayer::UpdateSubCategorySwitchTexts(bool reset) {
    if (!m_data)
        return;
    if (reset)
        m_data->subCategoryFilter = -1;
    const int F = m_data->categoryFilter, S = m_data->subCategoryFilter;
    W35807::IRemoteSynth* synth = GetSynth();
    const int mode = synth ? synth->GetMode() : kProgramMode;
    // Switch j stands for sub category j - 1. While no category is chosen, only "ALL" can be used
    // and the others are emptied, because sub category names depend on the category.
    for (int j = 0; j < kSubCategorySwitches; ++j) {
        CHfcCtrlTextSwitch* s = m_subCategorySwitches[j];
        if (!s)
            continue;
        if (!m_categoriesAvailable) {
            SetText(s, " ");
            s->Disable(true);
            continue;
        }
        if (j == 0) {
            SetText(s, "ALL");
            s->Enable(true);
            s->SetValue(S == -1 ? 1 : 0, true);
            continue;
        }
        if (F == -1) {
            s->SetValue(0, true);
            SetText(s, "");
            s->Disable(true);
            continue;
        }
        SetText(s, TrimRight(GetSubCategoryName(synth, mode, F, j - 1)));
        s->Enable(true);
        s->SetValue(j - 1 == S ? 1 : 0, true);
    }
}

// ---- idle ------------------------------------------------------------------------------------

void BigBlueBrowserLayer::Idle(int elapsedMs) {
    if (m_refillRequested && m_list) {
        CHfcListItem* selected = m_list->GetSelectedItem();
        // The id is saved because the entry itself is removed by the refill. With nothing selected
        // it is -1, and SelectItemWithId then does nothing.
        const int id = selected ? selected->itemData : -1;
        FillSoundList();
        // Must follow FillSoundList, which scrolls back to the first column; this brings the
        // marked entry into view again.
        SelectItemWithId(id);
        m_selectedItem = m_list->GetSelectedItem();
        if (!m_selectedItem) {
            // The previewed sound is no longer listed: the earlier one returns.
            if (m_ok) {
                m_ok->SetValue(0, true);
                m_ok->Disable(true);
            }
            W35807::IRemoteSynth* synth = GetSynth();
            if (synth && synth->IsBrowsing()) {
                if (m_data)
                    m_data->Pacer().Drop();
                synth->EndBrowse(false);
            }
            if (m_cancel) {
                m_cancel->Enable(true);
                m_cancel->SetValue(1, true);
            }
        }
        m_refillRequested = false;
        SetDirty(true);
    }
    CTabPageLayer::Idle(elapsedMs);
}

// ---- OK and Cancel ---------------------------------------------------------------------------

void BigBlueBrowserLayer::DisableForCommit() {
    if (m_list) {
        m_list->Disable(true);
        m_list->SetListener(nullptr);
    }
    // The casts give the three pointers one common type, which the braced list needs.
    for (CHfcControl* c : {static_cast<CHfcControl*>(m_scrollBar), static_cast<CHfcControl*>(m_ok),
                           static_cast<CHfcControl*>(m_cancel)})
        if (c)
            c->Disable(true);
}

// Commits the selection and closes. In the sequencer a chosen slot without a valid song first
// leads to the question whether to create one; a valid song goes straight to the commit. The guard
// stays held until this method returns, so it also covers CommitPreview and EndModal.
void BigBlueBrowserLayer::OnOK() {
    OkGuard guard;
    if (!guard.owned)
        return;
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth || !m_data)
        return;
    const SoundRef selection = m_data->selection;
    HWND owner = GetWindow() ? GetWindow()->GetHwnd() : nullptr;
    if (synth->GetSynthMode() == kSeqMode) {
        // Nothing chosen (an Enter with no entry selected) creates no song.
        if (selection != kNoSoundRef &&
            !synth->IsValidSoundRef(kSeqMode, selection.bank, selection.number)) {
            char caption[8];
            // Slot 7 gives "S007". The caption of each message box below names the slot in this
            // way.
            std::snprintf(caption, sizeof caption, "S%03d", selection.number);
            W35807::ISection* global = synth->GetGlobalSection();
            // Protection is tested before asking, so the user does not confirm something that must
            // fail. Without a global section the songs count as unprotected here, and the
            // command's own result still reports protection below.
            const bool protectedSongs =
                global && global->GetValue(static_cast<std::int32_t>(kSongProtect)) != 0;
            if (protectedSongs) {
                HfcMessageBoxOwned("Create New Song Error\nWrite Protected.", caption, owner, 0, 4);
            } else if (HfcMessageBoxOwned("Create New Song?", caption, owner, 1, 2) == 1) {
                DisableForCommit();
                RemoteResult result = 0;
                // The same command runs twice, with 1 and then 0 as its fourth argument, and the
                // name is set in between. The song is marked as used and selected only after the
                // first call has succeeded.
                if (synth->ExecuteCommand(kNewSongCommand, kSeqMode, selection.number, 1, 255,
                                          &result)) {
                    synth->SetSeqName(selection.number, "NEW SONG");
                    synth->ExecuteCommand(kNewSongCommand, kSeqMode, selection.number, 0, 255,
                                          nullptr);
                    synth->MarkSeqUsed(selection.number);
                    m_data->Pacer().Select(selection);
                } else {
                    HfcMessageBoxOwned(result == kWriteProtected
                                           ? "Create New Song Error\nWrite Protected."
                                           : "Create New Song Error",
                                       caption, owner, 0, 4);
                }
            }
        }
    } else {
        DisableForCommit();
    }
    m_data->CommitPreview();
    EndModal();
}

void BigBlueBrowserLayer::OnCancel() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (synth && synth->IsBrowsing()) {
        if (m_data) {
            m_data->Pacer().Drop();
            // Cleared before UpdateViews, so that the views show no selection once the browse has
            // ended. Without an open browse there is nothing to undo and the page just closes.
            m_data->selection = kNoSoundRef;
        }
        synth->EndBrowse(false);
        if (m_data)
            m_data->UpdateViews();
    }
    EndModal();
}

// ---- input -----------------------------------------------------------------------------------

bool BigBlueBrowserLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    if (!control)
        return false;
    const int id = control->GetId();
    if (id == kCategoryId) {
        // The switches act as one group: the pressed one is lit and the others go dark at once,
        // before the filter change refreshes the views.
        for (int i = 0; i < kCategorySwitches; ++i)
            if (m_categorySwitches[i])
                m_categorySwitches[i]->SetValue(m_categorySwitches[i] == control ? 1 : 0, true);
        const int tag = control->GetTag();
        // The last step from tag to filter: the "ALL" tag becomes -1, and other tags are the
        // category number itself. For sub categories below, tag 0 becomes -1 and tag 3 becomes 2.
        SetCategory(tag == kAllCategoriesTag ? -1 : tag);
        return true;
    }
    if (id == kSubCategoryId) {
        for (int j = 0; j < kSubCategorySwitches; ++j)
            if (m_subCategorySwitches[j])
                m_subCategorySwitches[j]->SetValue(m_subCategorySwitches[j] == control ? 1 : 0,
                                                   true);
        SetSubCategory(control->GetTag() - 1);
        return true;
    }
    if (control == m_ok)
        OnOK();
    else if (control == m_cancel)
        OnCancel();
    return CTabPageLayer::OnControlClicked(control, x, y, modifiers);
}

void BigBlueBrowserLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control || control != m_scrollBar)
        return;
    // The bar's value is a column number, the same unit that ScrollToLine and GetFirstLine use.
    if (m_list)
        m_list->ScrollToLine(value);
    m_scrollBar->SetValue(value, true);
}

bool BigBlueBrowserLayer::OnControlListEvent(CHfcControl* list, int code, int value, void* item) {
    if (!list || list != m_list || list->GetId() != kListId)
        return true;
    switch (code) {
    case kHfcListSelectRequest: {
        auto* entry = static_cast<CHfcListItem*>(item);
        // Only a request to select, with a real entry, starts a preview. Requests to deselect
        // return false.
        if (value != 1 || !entry)
            return false;
        PreviewSound(SoundRef{static_cast<std::uint8_t>(entry->itemData / 256),
                              static_cast<std::uint8_t>(entry->itemData % 256)});
        return true;
    }
    case kHfcListActivate:
        // Activation does not read the entry; OnOK works with the selection that an earlier select
        // request stored in the shared data.
        OnOK();
        return true;
    case kHfcListScrollRequest:
        m_list->EnsureVisible(value, 0);
        FollowFirstColumn();
        return true;
    default:
        return false;
    }
}

bool BigBlueBrowserLayer::OnControlKeyDown(CHfcControl*, int key, int, int) {
    if (key != kEscape)
        return false;
    OnCancel();
    return true;
}

bool BigBlueBrowserLayer::OnChar(CHfcKey*, int character, int) {
    if (character != kEscape)
        return false;
    OnCancel();
    return true;
}

bool BigBlueBrowserLayer::DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) {
    if (m_host && m_host->GetCloseFlag())
        return false;
    // The plain child hit test: a press inside the browser never ends its
    // own preview. While the press runs (a question it asks included), the
    // root screen leaves the browser open even when its close was asked for.
    const bool wasBusy = IsDispatchBusy();
    SetDispatchBusy(true);
    const bool handled = CHfcWindowLayer::DispatchLButtonDown(m, x, y, mod);
    SetDispatchBusy(wasBusy);
    return handled;
}

// ---- closing ---------------------------------------------------------------------------------

bool BigBlueBrowserLayer::OnDestroy() {
    const bool result = CTabPageLayer::OnDestroy();
    W35807::IRemoteSynth* synth = GetSynth();
    // A browse still open at this point ends with false, as with Cancel, so closing the page by
    // another route does not keep the preview.
    if (synth && synth->IsBrowsing()) {
        if (m_data)
            m_data->Pacer().Drop();
        synth->EndBrowse(false);
    }
    if (synth && m_registered) {
        synth->RemoveSink(this);
        m_registered = false;
    }
    // Taken out of the shared list so that a later RefreshEveryView from another page does not
    // call this one.
    if (m_data)
        m_data->RemoveView(this);
    // Only the pointers are cleared; nothing is deleted here. Methods called after this find null
    // and return early or skip the control.
    for (auto& s : m_categorySwitches)
        s = nullptr;
    for (auto& s : m_subCategorySwitches)
        s = nullptr;
    for (auto& t : m_texts)
        t = nullptr;
    m_list = nullptr;
    m_scrollBar = nullptr;
    m_ok = nullptr;
    m_cancel = nullptr;
    m_selectedItem = nullptr;
    return result;
}
