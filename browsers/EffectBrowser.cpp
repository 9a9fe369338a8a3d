/*
 * Puts a category dropdown above the inherited list and fills that list with the effect types of
 * the chosen category. The dropdown's value links the two methods: -1 stands for ALL, and any
 * other value is an index into EffectCategories. OnCreate makes the dropdown before it hands over
 * to the base OnCreate, so a fill made from there already finds its filter.
 */
#include "browsers/EffectBrowser.h"

#include <algorithm>

#include "browsers/BrowserCategoryTables.h"
#include "controls/CZOVCtrlList.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "model/EffectTypeMasks.h"

namespace {
constexpr int kLongDropdownStyle = 17;
// Slots whose type range ends below this cannot take double-size effects.
constexpr int kFirstDoubleSizeLimit = 120;
constexpr int kLastEffectType = 134;
} // namespace

bool EffectBrowser::OnCreate() {
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    if (QJStaticText* label = creater.CreateTextWithFont(13, 8, 100, 0, "CATEGORY", "FontGeneva10",
                                                         0xFFBF5941, 0, 0, -1)) {
        AddControl(label, false);
        label->Show(false);
    }
    m_dropdown = creater.CreateDropdownList(10, 19, kLongDropdownStyle, kFilterId);
    if (m_dropdown) {
        AddControl(m_dropdown, false);
        m_dropdown->SetListener(this);
        m_dropdown->Show(false);
        m_dropdown->AddItem("ALL", false);
        for (const BrowserCategory& c : EffectCategories)
            m_dropdown->AddItem(c.name, false);
        ParamInfo info{};
        // If the parameter's range can't be read, narrow stays false and the double-size category
        // remains on offer.
        const bool narrow = GetParamInfo(info, GetSectionKind(), GetParamId()) &&
                            info.maximum < kFirstDoubleSizeLimit;
        // The range starts at -1 for ALL, so that value 0 is the first entry of EffectCategories,
        // as FillList expects.
        m_dropdown->SetMin(-1);
        m_dropdown->SetMax(narrow ? kDoubleSizeEffectCategory - 1 : kDoubleSizeEffectCategory);
        m_dropdown->SetValue(-1, true);
    }
    return RedBrowserBase::OnCreate();
}

void EffectBrowser::FillList() {
    if (!GetList())
        return;
    const int k = m_dropdown ? m_dropdown->GetValue() : -1;
    GetList()->RemoveAllItems();
    ParamInfo info{};
    if (!GetParamInfo(info, GetSectionKind(), GetParamId()))
        return;
    int first = info.minimum, end = info.maximum + 1;
    // The category is cut to the slot's range. With a maximum of 119, a category of 20 types
    // starting at 110 lists 110 to 119, and one starting at 125 gets end equal to first and lists
    // nothing.
    if (k >= 0 && k < kEffectCategoryCount) {
        const int start = CategoryStart(EffectCategories.data(), kEffectCategoryCount, 0, k);
        first = start;
        end = info.maximum < start
                  ? start
                  : std::min(info.maximum + 1, start + EffectCategories[k].counts[0]);
    }
    const std::uint8_t* mask = FindParamBlockMask(GetSectionKind(), GetParamId());
    for (int v = first; v < end; ++v) {
        // The bounds test must come before mask[v], because a slot's range may reach outside the
        // table. Without a mask every value in the range is listed.
        if (mask && (v < 0 || v > kLastEffectType || mask[v] != 1))
            continue;
        AddEntry(ValueText(info, v), v);
    }
    ResetScrollRange();
}
