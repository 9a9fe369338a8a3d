/*
 * Lists stored programs or combinations as entries whose ids are the values written into the
 * browsed parameter, narrowed by a category and a sub-category. The constructor takes the starting
 * category from the sound the parameter holds; OnCreate builds the dropdowns and then lets the
 * base class open the list. A filter change stores the new choice and raises requests, which Idle
 * serves by rebuilding first the list and then the sub-category choices. The filter members must
 * therefore be settled before the base OnCreate or the next idle step. The drum variant shares the
 * bank order and the byte reading but has no filters.
 */
#include "browsers/LoadProgramBrowser.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/CZOVCtrlList.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "model/CategoryNames.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISound.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr std::uint32_t kProgramKindByte = 1288; // bits 0-2; 2 = drum program
constexpr int kDrumProgramKind = 2;
constexpr int kProgramUserBankNumber = 4;
constexpr int kCombiUserBankIndex = 2;
constexpr int kFirstGMVariationIndex = 6; // g(1) ... g(d): GM placeholders are skipped
constexpr int kLastProgramIndex = 15;
constexpr int kGMDrumBankNumber = 16;
constexpr int kGMDrumNumbers[] = {0, 8, 16, 24, 25, 32, 40, 48, 56};
constexpr int kSubCategoryCount = 8;

constexpr const char* kLabelFont = "FontGeneva10";
constexpr std::uint32_t kLabelColour = 0xFFBF5941;
constexpr int kDropdownStyle = 13;

// Program banks A, B, C, D, GM, g(1) ... g(d), then U last.
std::vector<int> ProgramBankOrder(int count) {
    std::vector<int> order;
    for (int a : {0, 1, 2, 3})
        order.push_back(a);
    for (int a = 5; a <= kLastProgramIndex; ++a)
        order.push_back(a);
    order.push_back(kProgramUserBankNumber);
    // Indexes beyond the bank list are cut here, so callers may pass what is left to GetBank. A
    // count of 16 gives 0-3, 5-15, 4; a count of 5 gives 0, 1, 2, 3, 4; a count of 0 gives an
    // empty order.
    order.erase(std::remove_if(order.begin(), order.end(), [count](int a) { return a >= count; }),
                order.end());
    return order;
}

// A missing sound or a failed read yields 0, which callers cannot tell from a stored 0: such a
// sound counts as category 0, sub-category 0, and never as a drum program.
std::uint8_t ReadByte(const W35807::ISound* sound, std::uint32_t offset) {
    std::uint8_t b = 0;
    return sound && sound->Read(&b, offset, 1) == 1 ? b : 0;
}

// Pads with zeros but does not cut: 7 gives "007" and 1000 gives "1000". Sixteen characters hold
// any 32-bit int with its sign and terminator.
std::string ThreeDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

} // namespace

// ---- construction and the filter row ---------------------------------------------------------

LoadProgramBrowser::LoadProgramBrowser(W35807::IRemoteSynth* synth, int sectionKind, int listKind,
                                       int paramId, const char* title, bool categoryFilter,
                                       bool subCategoryFilter, bool drumProgram)
    : RedBrowserBase(synth, sectionKind, paramId, title, categoryFilter, subCategoryFilter),
      m_listKind(listKind), m_drumProgram(drumProgram) {
    const int v = GetInitialValue();
    // A negative value names no sound, so both category members keep -1 and the filter starts at
    // "ALL". A failed category lookup ends the same way.
    if (v >= 0) {
        SoundRef ref{};
        IndexToSoundRef(&ref, v);
        const int category = GetSoundCategory(synth, listKind, ref, nullptr);
        // Category bits above 11 count as USER, as in the filter.
        m_initialCategory = category < 0 ? -1 : std::min(category, kUserCategory);
    }
    m_category = m_initialCategory;
}

// The filter row and m_category must be complete before the base class runs, because its OnCreate
// fills the list and the fill reads the filters. A dropdown that cannot be created is skipped; its
// filter member still applies.
bool LoadProgramBrowser::OnCreate() {
    const bool categoryOffered = IsFilterFlag1();
    const bool subOffered = IsFilterFlag2();
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    auto addLabel = [&](int x, const char* text, bool enabled) {
        QJStaticText* label =
            creater.CreateTextWithFont(x, 8, 100, 0, text, kLabelFont, kLabelColour, 0, 0, -1);
        if (!label)
            return;
        AddControl(label, false);
        label->Show(false);
        if (!enabled)
            label->Disable(false);
    };
    if (HasFilterRow())
        addLabel(13, "CATEGORY", categoryOffered);
    if (subOffered)
        addLabel(123, "SUB CATEGORY", true);

    // Either flag brings up the category dropdown. With the sub-category filter alone it is shown
    // disabled, and the list stays held to the category of the initial sound.
    if (HasFilterRow()) {
        m_categoryDropdown =
            creater.CreateDropdownList(10, 19, kDropdownStyle, kCategoryDropdownId);
        if (m_categoryDropdown) {
            AddControl(m_categoryDropdown, false);
            m_categoryDropdown->SetListener(this);
            m_categoryDropdown->Show(false);
            m_categoryDropdown->AddItem("ALL", false);
            for (int c = 0; c < kCategoryCount; ++c)
                m_categoryDropdown->AddItem(GetCategoryName(GetSynth(), m_listKind, c).c_str(),
                                            false);
            // "ALL" was added first and stands for -1, the value PassesFilter takes as no
            // restriction; category c is therefore item c + 1, counting from 0. The order of the
            // AddItem calls and this minimum must stay in step.
            m_categoryDropdown->SetMin(-1);
            m_categoryDropdown->SetMax(kCategoryCount - 1);
            m_categoryDropdown->SetValue(m_initialCategory, true);
            if (!categoryOffered)
                m_categoryDropdown->Disable(false);
        }
    }
    // This overrides the category derived from the current sound, even when there is no filter
    // row. It has to come before the sub-category names are added below, since they are looked up
    // for m_category.
    if (m_drumProgram) {
        m_category = kDrumCategory;
        if (m_categoryDropdown) {
            m_categoryDropdown->SetValue(kDrumCategory, true);
            m_categoryDropdown->Disable(true);
        }
    }
    if (subOffered) {
        m_subCategoryDropdown =
            creater.CreateDropdownList(120, 19, kDropdownStyle, kSubCategoryDropdownId);
        if (m_subCategoryDropdown) {
            AddControl(m_subCategoryDropdown, false);
            m_subCategoryDropdown->SetListener(this);
            m_subCategoryDropdown->Show(false);
            // At opening the eight entries are offered even for "ALL" (where
            // they read "-----"): a sub-category then filters every category.
            m_subCategoryDropdown->AddItem("ALL", false);
            AddSubCategoryNames(m_category);
            m_subCategoryDropdown->SetMin(-1);
            m_subCategoryDropdown->SetMax(kSubCategoryCount - 1);
            m_subCategoryDropdown->SetValue(-1, true);
        }
    }
    return RedBrowserBase::OnCreate();
}

// Appends the eight names in the order of the 3-bit sub-category value, 0 to 7. The caller adds
// "ALL" first and makes sure that the dropdown exists.
void LoadProgramBrowser::AddSubCategoryNames(int category) {
    const int mode = m_listKind == kProgramList ? kProgramList : kCombinationList;
    for (int s = 0; s < kSubCategoryCount; ++s)
        m_subCategoryDropdown->AddItem(GetSubCategoryName(GetSynth(), mode, category, s).c_str(),
                                       false);
}

// Unlike at opening, a category of "ALL" leaves the single choice "ALL" here, with minimum and
// maximum both -1. Resetting the value to -1 matches the m_subCategory reset made when the
// category changed.
void LoadProgramBrowser::FillSubCategoryList() {
    if (!IsFilterFlag2() || !m_subCategoryDropdown)
        return;
    QJDropdownList* d = m_subCategoryDropdown;
    d->ClearItems();
    d->AddItem("ALL", true);
    const bool single = m_categoryDropdown && m_categoryDropdown->GetValue() != -1;
    if (single)
        AddSubCategoryNames(m_category);
    d->SetMin(-1);
    d->SetMax(single ? kSubCategoryCount - 1 : -1);
    d->SetValue(-1, true);
}

// ---- filter events ----------------------------------------------------------------------------

void LoadProgramBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    // The null test matters because a dropdown that was never built is null too, and a null
    // control would otherwise match it.
    if (control && control == m_categoryDropdown) {
        m_categoryDropdown->SetValue(value, true);
        // Choosing the same category again keeps the sub-category. A different one drops it, since
        // the old number would mean another name there; the dropdown itself is brought up to date
        // in Idle.
        if (value != m_category) {
            m_category = value;
            m_subCategory = -1;
            m_subCategoryStale = true;
        }
        RequestRefill();
    } else if (control && control == m_subCategoryDropdown) {
        m_subCategoryDropdown->SetValue(value, true);
        m_subCategory = value;
        RequestRefill();
    }
    RedBrowserBase::OnControlValueChanged(control, value);
}

void LoadProgramBrowser::Idle(int elapsedMs) {
    // The base step comes first because it serves the refill request: the list is rebuilt with the
    // new filters before the sub-category dropdown is changed.
    RedBrowserBase::Idle(elapsedMs);
    // The sub-category choices follow the list, one idle step later.
    if (IsFilterFlag2() && m_subCategoryStale) {
        m_subCategoryStale = false;
        FillSubCategoryList();
    }
}

// ---- lists ------------------------------------------------------------------------------------

bool LoadProgramBrowser::PassesFilter(int categoryByte, bool userBank, int category,
                                      int subCategory) {
    // The low five bits hold the category and the top three the sub-category. 0x6A gives 0x0A = 10
    // and 3, so it passes category 10 or "ALL" combined with sub-category 3 or "ALL". A stored
    // category of 14 is treated as 11.
    const int soundCategory = std::min(categoryByte & 0x1F, kUserCategory);
    const int soundSub = (categoryByte >> 5) & 0x07;
    if (subCategory != -1 && subCategory != soundSub)
        return false;
    // A user bank sound passes under USER whatever its stored category, and also under that stored
    // category. The sub-category test above applies to it as well.
    return category == -1 || category == soundCategory || (category == kUserCategory && userBank);
}

// Without a synthesizer, a bank list or a list control it returns before anything is removed, so
// the entries already shown stay. Filters are read from the members, so a refill needs no
// arguments beyond the list kind.
void LoadProgramBrowser::FillSounds(int listKind) {
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::IBankList* banks = synth ? synth->GetBankList(listKind) : nullptr;
    if (!banks || !GetList())
        return;
    GetList()->RemoveAllItems();
    const bool programs = listKind == kProgramList;
    const std::vector<int> order = programs ? ProgramBankOrder(banks->GetCount())
                                            : std::vector<int>{0, 1, kCombiUserBankIndex};
    const std::uint32_t categoryOffset = programs ? kProgramCategoryOffset : kCombiCategoryOffset;
    // Positions within one category, or bank and number when all (or USER)
    // are listed.
    const bool byCategory = m_category != -1 && m_category != kUserCategory;
    for (int a : order) {
        // The program order is already trimmed to the bank count, but the fixed combination order
        // is not, so the index is checked before GetBank.
        W35807::IBank* bank = a < banks->GetCount() ? banks->GetBank(a) : nullptr;
        if (!bank)
            continue;
        // Two numberings are in play: a is the position in the bank list and goes into the entry
        // id, while bankNumber is what the validity test and the text functions take. They must
        // not be swapped.
        const int bankNumber = programs ? ProgramBankIndexToNumber(a) : a;
        const bool valid = synth->IsValidBank(listKind, bankNumber);
        const bool userBank =
            programs ? bankNumber == kProgramUserBankNumber : a == kCombiUserBankIndex;
        for (int j = 0; j < bank->GetCount(); ++j) {
            W35807::ISound* sound = bank->GetSound(j);
            if (!sound)
                continue;
            if (!PassesFilter(ReadByte(sound, categoryOffset), userBank, m_category, m_subCategory))
                continue;
            if (programs && a >= kFirstGMVariationIndex &&
                IsGMPlaceholderProgram(
                    SoundRef{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(j)}))
                continue;
            // The USER list can mix in user bank sounds of other categories, so a position within
            // one category would not identify its rows; it shows bank and number instead.
            std::string text = byCategory ? GetCategoryIndexText(synth, listKind, bankNumber, j)
                                          : FormatBankAndNumber(synth, listKind, bankNumber, j);
            if (valid)
                text += " " + sound->GetName();
            // Bank index 5 and number 10 give 5 * 128 + 10 = 650. Bank index 4 is listed last, so
            // ids do not rise with the rows and cannot serve as row numbers. Entries of an invalid
            // bank are added disabled and without a name.
            AddEntry(text, a * 128 + j, valid);
        }
    }
    ResetScrollRange();
}

// The list walked is fixed by the class and not taken from m_listKind, which steers the category
// names; the listKind given to the constructor has to agree with the class.
void LoadProgramBrowser::FillList() {
    FillSounds(kProgramList);
}

void LoadCombinationBrowser::FillList() {
    FillSounds(kCombinationList);
}

// ---- drum programs ----------------------------------------------------------------------------

LoadDrumKitProgramBrowser::LoadDrumKitProgramBrowser(W35807::IRemoteSynth* synth, int sectionKind,
                                                     int paramId, const char* title)
    : LoadProgramBrowser(synth, sectionKind, kProgramList, paramId, title, false, false, false) {}

// Going straight to RedBrowserBase leaves both dropdown pointers null and, with both filter flags
// clear, makes the inherited filter handling do nothing.
bool LoadDrumKitProgramBrowser::OnCreate() {
    // No filter row.
    return RedBrowserBase::OnCreate();
}

void LoadDrumKitProgramBrowser::FillList() {
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::IBankList* banks = synth ? synth->GetBankList(kProgramList) : nullptr;
    if (!banks || !GetList())
        return;
    GetList()->RemoveAllItems();
    // Counts listed drum programs across all banks, including disabled ones. If the first two are
    // numbers 16 and 40 of a bank they read "000" and "001", while their ids still carry 16 and
    // 40.
    int counter = 0;
    for (int a : ProgramBankOrder(banks->GetCount())) {
        W35807::IBank* bank = banks->GetBank(a);
        if (!bank)
            continue;
        const int bankNumber = ProgramBankIndexToNumber(a);
        const bool valid = synth->IsValidBank(kProgramList, bankNumber);
        for (int j = 0; j < bank->GetCount(); ++j) {
            W35807::ISound* sound = bank->GetSound(j);
            if (!sound || (ReadByte(sound, kProgramKindByte) & 0x07) != kDrumProgramKind)
                continue;
            // The GM drum bank's kits sit at nine fixed numbers.
            if (bankNumber == kGMDrumBankNumber &&
                std::find(std::begin(kGMDrumNumbers), std::end(kGMDrumNumbers), j) ==
                    std::end(kGMDrumNumbers))
                continue;
            std::string text = ThreeDigits(counter++);
            if (valid)
                text += " " + sound->GetName();
            AddEntry(text, a * 128 + j, valid);
        }
    }
    ResetScrollRange();
}
