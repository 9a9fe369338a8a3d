/*
 * Numbers the built-in pattern names by list position; until SetList the count is 0, so the base
 * class does not reach ItemText with a null name table.
 */
#include "model/CStringConverterEnumPresetDrumPattern.h"

#include <cstdio>

#include "model/PresetDrumPatternNames.h"

void CStringConverterEnumPresetDrumPattern::SetList() {
    m_names = kPresetDrumPatternNames;
    m_count = kPresetDrumPatternCount;
}

std::string CStringConverterEnumPresetDrumPattern::ItemText(int position) const {
    char number[16];
    std::snprintf(number, sizeof number, "%03u:", static_cast<unsigned>(position));
    const std::string text = number + named_list_detail::ItemNameToString(m_names[position]);
    return MakeDisplayString(text.c_str(), nullptr);
}
