/*
 * Keeps a source selection consistent and turns it into a bank and number for the copy dialogs.
 * The origin, the source list and the editor's mode give the sound kind; kind and category give
 * the highest number; kind, category and number give the name shown. A subclass makes the controls
 * it needs, InitialUpdate settles range, name and enable states, and its handlers pass reports to
 * HandleSourceValue and HandleSourceText. ResolveSource reads the controls at the end, so it must
 * run before OnDestroy drops them.
 */
#include "browsers/CopySourceDialog.h"

#include <cstdio>
#include <string>

#include "controls/QJDropdownList.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kCategoryCount = 12;
// The order must match KindOfSourceValue and SourceValueOfMode: 0 program, 1 combination, 2 song.
constexpr const char* kSourceNames[] = {"Program", "Combination", "Song"};

// The category-list kind of an editor mode; -1 where sounds have no categories.
int KindOfMode(int mode) {
    if (mode == 0 || mode == 1)
        return CopySourceDialog::kCombiKind;
    if (mode == 2 || mode == 3)
        return CopySourceDialog::kProgramKind;
    // Mode 4 ends here too, although SourceValueOfMode gives it the song source.
    return CopySourceDialog::kNoKind;
}
} // namespace

int CopySourceDialog::KindOfSourceValue(int value) {
    switch (value) {
    case 0:
        return kProgramKind;
    case 1:
        return kCombiKind;
    case 2:
        return kSongKind;
    default:
        return kNoKind;
    }
}

int CopySourceDialog::SourceValueOfMode(int mode) {
    if (mode == 0 || mode == 1)
        return 1;
    if (mode == 4)
        return 2;
    // Modes 2 and 3, and unknown ones, start on a program.
    return 0;
}

CopySourceDialog::CopySourceDialog(W35807::IRemoteSynth* synth, const char* title, Origin origin)
    : ActionDialogBase(synth, title), m_origin(origin) {
    if (!synth)
        return;
    const int mode = synth->GetMode();
    const int modeKind = KindOfMode(mode);
    // Two kinds are searched: searchKind finds the category to open on, while modeKind finds the
    // current sound's position for the number field. They differ, for example, when a combination
    // dialog is opened in a program mode.
    int searchKind = modeKind;
    if (origin == Origin::Combinations)
        searchKind = kCombiKind;
    else if (origin == Origin::Programs)
        searchKind = modeKind == kProgramKind ? kProgramKind : kNoKind;

    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    if (searchKind != kNoKind) {
        std::int32_t category = -1;
        FindSoundInCategory(synth, searchKind, current, &category);
        // A category that was not found, or lies outside 0..11, becomes 0.
        m_category = category >= 0 && category < kCategoryCount ? category : 0;
    }
    if (modeKind != kNoKind) {
        std::int32_t found = -1;
        const std::int32_t position = FindSoundInCategory(synth, modeKind, current, &found);
        // InitialUpdate resets this number to 0 through UpdateNumberRange, except in the user
        // category of a dialog whose KeepsNumberInUserCategory returns true.
        m_initialNumber = position > 0 ? position : 0;
    }
    // The limit for the remembered category, as the range rule gives it.
    const int kind = origin == Origin::SourceList ? KindOfSourceValue(SourceValueOfMode(mode))
                                                  : SourceKind();
    m_numberLimit = (kind == kSongKind || m_category == kUserCategory)
                        ? kSongLimit
                        : CategoryCount(kind, m_category) - 1;
}

int CopySourceDialog::SourceKind() {
    switch (m_origin) {
    case Origin::SourceList:
        // The kind is worked out anew on each call, so it follows the list. Before the list exists
        // the mode decides, by the same rule that CreateSourceList uses for its first value.
        if (m_sourceList)
            return KindOfSourceValue(m_sourceList->GetValue());
        return GetSynth() ? KindOfSourceValue(SourceValueOfMode(GetSynth()->GetMode())) : kNoKind;
    case Origin::ModePrograms:
        return GetSynth() && KindOfMode(GetSynth()->GetMode()) == kProgramKind ? kProgramKind
                                                                               : kNoKind;
    case Origin::Programs:
        return kProgramKind;
    case Origin::Combinations:
        return kCombiKind;
    }
    return kNoKind;
}

int CopySourceDialog::CategoryCount(int kind, int category) {
    W35807::IRemoteSynth* synth = GetSynth();
    // Songs have no category list to count. A missing synth, list collection or list also counts
    // as empty.
    if (!synth || kind == kNoKind || kind == kSongKind)
        return 0;
    W35807::IBankList* lists = synth->GetCategoryList(kind);
    W35807::IBank* list = lists ? lists->GetBank(category) : nullptr;
    return list ? list->GetCount() : 0;
}

// Callers must have checked that m_categoryList exists.
void CopySourceDialog::FillCategoryNames(int kind) {
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::IBankList* lists = synth && kind != kNoKind ? synth->GetCategoryList(kind) : nullptr;
    if (!lists)
        return;
    const int count = lists->GetCount();
    for (int i = 0; i < count; ++i) {
        W35807::IBank* list = lists->GetBank(i);
        // A missing list still adds an empty name; skipping it would shift later items away from
        // their category numbers.
        m_categoryList->AddItem(list ? list->GetName().c_str() : "", false);
    }
}

// ---- building ---------------------------------------------------------------------------

QJDropdownList* CopySourceDialog::CreateSourceList(QJControlCreater& creater, int x, int y,
                                                   int style, int id) {
    m_sourceList = AddDropdown(creater, x, y, style, id);
    if (!m_sourceList)
        return nullptr;
    for (const char* name : kSourceNames)
        m_sourceList->AddItem(name, false);
    m_sourceList->SetMin(0);
    // Without a synth the list opens on "Program".
    const int mode = GetSynth() ? GetSynth()->GetMode() : 2;
    m_sourceList->SetValue(SourceValueOfMode(mode), true);
    return m_sourceList;
}

QJDropdownList* CopySourceDialog::CreateCategoryList(QJControlCreater& creater, int x, int y,
                                                     int style, int id) {
    m_categoryList = AddDropdown(creater, x, y, style, id);
    if (!m_categoryList)
        return nullptr;
    const int kind = SourceKind();
    if (kind == kProgramKind || kind == kCombiKind) {
        FillCategoryNames(kind);
        m_categoryList->SetValue(m_category, true);
    } else if (kind == kSongKind) {
        // Songs have no categories.
        m_categoryList->Disable(true);
    }
    return m_categoryList;
}

CHfcCtrlCharEditText* CopySourceDialog::CreateNumberField(QJControlCreater& creater, int x, int y,
                                                          int id) {
    m_numberField = AddNumberField(creater, x, y, id);
    if (!m_numberField)
        return nullptr;
    // Only the lower bound is set here; the upper one follows when InitialUpdate calls
    // UpdateNumberRange.
    m_numberField->SetMin(0);
    m_numberField->SetValue(m_initialNumber);
    return m_numberField;
}

void CopySourceDialog::InitialUpdate() {
    // The range comes first because it can reset the number, which the name is then built from.
    UpdateNumberRange(m_categoryList ? m_categoryList->GetValue() : m_category);
    UpdateSourceName();
    UpdateEnableStates();
}

// ---- following ------------------------------------------------------------------------------

void CopySourceDialog::RefillCategoryList() {
    if (!m_categoryList)
        return;
    // SourceKind reads the source list, so that list must already hold its new value when this
    // runs.
    const int kind = SourceKind();
    m_categoryList->ClearItems();
    if (kind == kProgramKind || kind == kCombiKind) {
        m_categoryList->Enable(true);
        FillCategoryNames(kind);
    } else {
        // The blank item leaves something at position 0 for the SetValue below.
        m_categoryList->AddItem(" ", false);
        m_categoryList->Disable(true);
    }
    m_categoryList->SetValue(0, true);
}

// The category is passed in, not taken from m_category, because after a source change the list
// stands at 0 while m_category still holds the last one picked.
void CopySourceDialog::UpdateNumberRange(int category) {
    const int kind = SourceKind();
    // The limit is the last position, not the count: 25 sounds give 24, and an empty category
    // gives -1. Songs and the user category have the fixed limit whatever the count.
    m_numberLimit = (kind == kSongKind || category == kUserCategory)
                        ? kSongLimit
                        : CategoryCount(kind, category) - 1;
    if (!m_numberField)
        return;
    m_numberField->SetMin(0);
    m_numberField->SetMax(m_numberLimit);
    // The old number would point to an unrelated sound in the new list, so the field goes back to
    // 0 unless the dialog keeps it for the user category.
    if (!(category == kUserCategory && KeepsNumberInUserCategory()))
        m_numberField->SetValue(0);
}

void CopySourceDialog::UpdateSourceName() {
    // All the controls the name depends on must exist; reports during building could otherwise
    // reach a null one.
    if (!m_categoryList || !m_numberField || (m_origin == Origin::SourceList && !m_sourceList))
        return;
    W35807::IRemoteSynth* synth = GetSynth();
    const int kind = SourceKind();
    const int number = m_numberField->GetValue();
    std::string name;
    if (kind == kSongKind)
        name = FormatSoundLabel(synth, kSongKind, 0, number, false, false);
    else if (kind == kNoKind)
        name = kNoSoundName;
    else
        name = GetCategorySoundName(synth, kind, m_categoryList->GetValue(), number);
    char digits[16];
    // Number 7 is shown as "007 " and the name.
    std::snprintf(digits, sizeof digits, "%03d ", number);
    const std::string text = digits + name;
    m_numberField->SetData(const_cast<char*>(text.c_str()), true);
}

bool CopySourceDialog::HandleSourceValue(CHfcControl* control, int value) {
    // A null control must not be taken for one of the pointers that were never created, which are
    // null as well.
    if (!control)
        return false;
    if (control == m_sourceList) {
        // Each step uses the one before: the refill needs the new source value, the range needs
        // the refilled category list, and the name needs the reset number.
        m_sourceList->SetValue(value, true);
        RefillCategoryList();
        UpdateEnableStates();
        UpdateNumberRange(m_categoryList ? m_categoryList->GetValue() : 0);
        UpdateSourceName();
        return true;
    }
    if (control == m_categoryList) {
        m_categoryList->SetValue(value, true);
        m_category = value;
        UpdateNumberRange(value);
        UpdateSourceName();
        return true;
    }
    if (control == m_numberField) {
        m_numberField->SetValue(value);
        UpdateSourceName();
        return true;
    }
    return false;
}

bool CopySourceDialog::HandleSourceText(CHfcControl* control, const char* text) {
    if (!control || control != m_numberField)
        return false;
    // The typed number is parsed against the limit last set for the current kind and category.
    m_numberField->SetValue(ParseTypedNumber(text, m_numberLimit));
    UpdateSourceName();
    return true;
}

// ---- resolving ------------------------------------------------------------------------------

CopySourceDialog::Source CopySourceDialog::ResolveSource() {
    const int kind = SourceKind();
    const int number = m_numberField ? m_numberField->GetValue() : 0;
    // A song is addressed by its number alone, so its bank is 0.
    if (kind == kSongKind)
        return {true, 0, number};
    if (kind == kNoKind || !m_categoryList)
        return {false, -1, 255};
    const int category = m_categoryList->GetValue();
    // The field shows dashes past the end of the list (possible in the user
    // category, whose limit is 127) and for an empty list; the command must
    // then not copy some other sound.
    if (number < 0 || number >= CategoryCount(kind, category))
        return {false, -1, 255};
    // Preset to the empty reference, so that a lookup which fills in nothing is caught by the next
    // test.
    SoundRef ref = kNoSoundRef;
    GetSoundRefInCategory(&ref, GetSynth(), kind, category, number);
    if (ref == kNoSoundRef)
        return {false, -1, 255};
    // The number in the field is a position within the category, while the command needs the
    // sound's own bank and number. Program banks are converted from index to bank number and a
    // negative result is refused; combination banks go out as they are. Position 7 holding
    // combination 40 of bank 2 resolves to 2 and 40.
    const int bank = kind == kProgramKind ? ProgramBankIndexToNumber(ref.bank) : ref.bank;
    if (bank < 0)
        return {false, -1, 255};
    return {true, bank, ref.number};
}

bool CopySourceDialog::OnDestroy() {
    // With the pointers cleared, later reports match no control, and UpdateSourceName and
    // RefillCategoryList return early.
    m_sourceList = nullptr;
    m_categoryList = nullptr;
    m_numberField = nullptr;
    return ActionDialogBase::OnDestroy();
}
