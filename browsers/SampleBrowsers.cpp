/*
 * Fills browser lists with the values of one sound parameter and narrows them with a dropdown. The
 * two category browsers look each value up in a table for the sample bank, while the drum
 * instrument browser asks GetDrumKitKeyWaveName for each key's group. Each OnCreate builds its
 * label and dropdown before running the base class, and FillList rereads the dropdown on each run,
 * so the dropdown must hold its new value before a refill. The instrument browser also changes a
 * second parameter, the group switch, which Cancel has to undo.
 */
#include "browsers/SampleBrowsers.h"

#include <cstdio>

#include "browsers/BrowserCategoryTables.h"
#include "controls/CZOVCtrlList.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "model/DrumInstrumentGroups.h"
#include "model/ISection.h"
#include "model/NoteNames.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kShortDropdownStyle = 13;
constexpr int kLongDropdownStyle = 17;
constexpr const char* kLabelFont = "FontGeneva10";
constexpr std::uint32_t kLabelColour = 0xFFBF5941;

// The label is added hidden, like the dropdowns here. When it cannot be created nothing is added
// and null comes back.
QJStaticText* AddLabel(QJLayerBase* layer, QJControlCreater& creater, const char* text) {
    QJStaticText* label =
        creater.CreateTextWithFont(13, 8, 100, 0, text, kLabelFont, kLabelColour, 0, 0, -1);
    if (label) {
        layer->AddControl(label, false);
        label->Show(false);
    }
    return label;
}
} // namespace

// ---- samples with categories ------------------------------------------------------------------

CategorySampleBrowser::CategorySampleBrowser(W35807::IRemoteSynth* synth, int sectionKind,
                                             int paramId, const char* title,
                                             const BrowserCategory* table, int categoryCount)
    : RedBrowserBase(synth, sectionKind, paramId, title, true, false), m_table(table),
      m_categoryCount(categoryCount) {
    // Read once, so the flags below and FillList judge values by the bank that was set when the
    // browser was made.
    m_bank = GetParamValue(sectionKind, paramId - 1);
    // Slot 0 is "ALL" and category i sits at i + 1, so the 17 slots hold at most 16 categories.
    // Only banks 0 and 1 index counts; for another bank each category stays enabled without a
    // table read.
    m_enable[0] = 1;
    for (int i = 0; i < categoryCount; ++i)
        m_enable[i + 1] = (m_bank != 0 && m_bank != 1) || table[i].counts[m_bank] > 0 ? 1 : 0;
}

void CategorySampleBrowser::BuildFilterRow(bool offered, int style) {
    // Without a dropdown the row stays empty: the list keeps its place.
    if (!offered)
        return;
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    AddLabel(this, creater, "CATEGORY");
    m_dropdown = creater.CreateDropdownList(10, 19, style, kFilterId);
    if (!m_dropdown)
        return;
    AddControl(m_dropdown, false);
    m_dropdown->SetListener(this);
    m_dropdown->Show(false);
    m_dropdown->AddItem("ALL", false);
    for (int i = 0; i < m_categoryCount; ++i)
        m_dropdown->AddItem(m_table[i].name, false);
    // Dropdown values run one below the item positions: "ALL" is -1 and category 0 is the second
    // item. Ten categories would give the range -1 to 9.
    m_dropdown->SetMin(-1);
    m_dropdown->SetMax(m_categoryCount - 1);
    m_dropdown->SetValue(-1, true);
    // The number passed is the index of the last flag, since the flags fill m_categoryCount + 1
    // slots.
    m_dropdown->SetItemEnableFlags(m_enable, m_categoryCount);
}

void CategorySampleBrowser::FillList() {
    if (!GetList())
        return;
    // Emptied before the parameter is looked up, so a failed lookup leaves an empty list and not
    // stale entries.
    GetList()->RemoveAllItems();
    ParamInfo info{};
    if (!GetParamInfo(info, GetSectionKind(), GetParamId()))
        return;
    const int k = m_dropdown ? m_dropdown->GetValue() : -1;
    for (int v = info.minimum; v <= info.maximum; ++v) {
        if (k != -1 && CategoryOfValue(m_table, m_categoryCount, m_bank, v) != k)
            continue;
        AddEntry(ColonAsBlanks(ValueText(info, v)), v);
    }
    ResetScrollRange();
}

MultisampleBrowser::MultisampleBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                                       const char* title, bool drumKit)
    : CategorySampleBrowser(synth, sectionKind, paramId, title, MultisampleCategories.data(),
                            kMultisampleCategoryCount),
      m_drumKit(drumKit) {}

bool MultisampleBrowser::OnCreate() {
    const int bank = GetSampleBank();
    // In drum-kit use, or with a bank other than 0 and 1, m_dropdown stays null and FillList then
    // lists the whole range.
    BuildFilterRow(!m_drumKit && (bank == 0 || bank == 1), kLongDropdownStyle);
    return RedBrowserBase::OnCreate();
}

DrumSampleBrowser::DrumSampleBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                                     const char* title)
    : CategorySampleBrowser(synth, sectionKind, paramId, title, DrumSampleCategories.data(),
                            kDrumSampleCategoryCount) {}

bool DrumSampleBrowser::OnCreate() {
    const int bank = GetSampleBank();
    BuildFilterRow(bank == 0 || bank == 1, kShortDropdownStyle);
    return RedBrowserBase::OnCreate();
}

// ---- drum-track instruments -------------------------------------------------------------------

namespace {
// The section whose current value of the group switch is read at opening.
int GroupSoundKind(int sectionKind) {
    // The pairs match those of InstrumentIndex: kinds 0 and 1 read sound 0, kinds 2 and 3 read
    // sound 2, and the rest read sound 4.
    return sectionKind <= 1 ? 0 : sectionKind <= 3 ? 2 : 4;
}
} // namespace

int DrumInstSampleBrowser::InstrumentIndex(int sectionKind, int paramId) {
    int base;
    switch (sectionKind) {
    case 0:
    case 1:
        base = 2050;
        break;
    case 2:
    case 3:
        base = 1282;
        break;
    case 4:
        base = 1794;
        break;
    default:
        return 0;
    }
    // Each instrument takes two ids, key then group switch: kind 1 with id 2056 gives (2056 -
    // 2050) / 2 = 3, and its switch is id 2057.
    return (paramId - base) / 2;
}

DrumInstSampleBrowser::DrumInstSampleBrowser(W35807::IRemoteSynth* synth, int sectionKind,
                                             int paramId, const char* title)
    : RedBrowserBase(synth, sectionKind, paramId, title, true, false),
      m_instrument(InstrumentIndex(sectionKind, paramId)) {
    W35807::ISoundSection* sound =
        synth ? synth->GetSoundSection(GroupSoundKind(sectionKind)) : nullptr;
    W35807::ISection* section = nullptr;
    if (sound)
        sound->FindSubSection(paramId + 1, &section);
    // Kept for OnCancel. It is 0, the "ALL" value, when there is no synth or no section was found
    // for the switch.
    m_openingGroup = section ? section->GetValue(paramId + 1) : 0;
    if (const DrumInstrumentCategory* c = GetDrumInstrumentCategory(m_instrument)) {
        m_group = c->group;
        m_name = c->name;
    }
}

bool DrumInstSampleBrowser::OnCreate() {
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    AddLabel(this, creater, "Group/ALL");
    const int groupId = GetParamId() + 1;
    m_dropdown = creater.CreateDropdownList(10, 19, kShortDropdownStyle, groupId);
    if (m_dropdown) {
        AddControl(m_dropdown, false);
        m_dropdown->SetListener(this);
        m_dropdown->Show(false);
        m_dropdown->AddItem("ALL", false);
        m_dropdown->AddItem(m_name.c_str(), false);
        m_dropdown->SetValue(m_openingGroup, true);
        // The binding replaces the items by the group switch's own texts.
        BindControl(m_dropdown, GetSectionKind(), groupId);
        UpdateBoundControl(m_dropdown, true);
        // Set again because the bound update may have moved the value; the list must open on the
        // group read in the constructor.
        m_dropdown->SetValue(m_openingGroup, true);
    }
    return RedBrowserBase::OnCreate();
}

void DrumInstSampleBrowser::FillList() {
    if (!GetList())
        return;
    const int g = m_dropdown ? m_dropdown->GetValue() : 0;
    GetList()->RemoveAllItems();
    ParamInfo info{};
    if (!GetParamInfo(info, GetSectionKind(), GetParamId()))
        return;
    for (int v = info.minimum; v <= info.maximum; ++v) {
        // The flag starts at 0, so a key the lookup leaves untouched fails the filter even when
        // m_group is still -1.
        std::int32_t keyGroup = -1, keyFlag = 0;
        const std::string wave = GetDrumKitKeyWaveName(GetSynth(), v, &keyGroup, &keyFlag);
        if (g != 0 && !(keyGroup == m_group && keyFlag != 0))
            continue;
        char number[8];
        std::snprintf(number, sizeof number, "%03d", v);
        AddEntry(std::string(number) + " (" + GetNoteName(v) + ") " + wave, v);
    }
    ResetScrollRange();
}

void DrumInstSampleBrowser::OnControlValueChanged(CHfcControl* control, int value) {
    if (control && control == m_dropdown) {
        // The group switch goes to the instrument at once and the keys follow
        // at once; the selection is not kept.
        m_dropdown->SetValue(value, true);
        SetParamValue(GetSectionKind(), GetParamId() + 1, value);
        FillList();
    }
    RedBrowserBase::OnControlValueChanged(control, value);
}

void DrumInstSampleBrowser::OnCancel() {
    if (W35807::IRemoteSynth* synth = GetSynth(); synth && synth->IsBrowsing()) {
        synth->EndBrowse(false);
        OnCancelled();
    }
    // The group is set back after the preview was undone, which restored the
    // sound it belongs to.
    if (m_dropdown && m_dropdown->GetValue() != m_openingGroup)
        SetParamValue(GetSectionKind(), GetParamId() + 1, m_openingGroup);
    EndModal();
}
