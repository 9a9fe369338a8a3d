/*
 * Both kinds of stereo sample share one record type, so SetList only swaps table and count and no
 * other method needs to know the kind.
 */
#include "model/CStringConverterEnumMSDSROMStereo.h"

#include <cstdio>

void CStringConverterEnumMSDSROMStereo::SetList(bool drumKit) {
    m_table = drumKit ? kRomStereoDrumSamples : kRomStereoMultisamples;
    m_count = drumKit ? kRomStereoDrumSampleCount : kRomStereoMultisampleCount;
}

int CStringConverterEnumMSDSROMStereo::GetItemValue(int position) const {
    if (m_table == nullptr || position < 0 || position >= m_count)
        return 0;
    return m_table[position].value;
}

std::uint8_t CStringConverterEnumMSDSROMStereo::GetItemFlag(int position) const {
    if (m_table == nullptr || position < 0 || position >= m_count)
        return 1;
    return m_table[position].flag;
}

std::string CStringConverterEnumMSDSROMStereo::ItemText(int position) const {
    char number[16];
    std::snprintf(number, sizeof number, "%04u:", static_cast<unsigned>(position));
    // The table is read unchecked: ToString and FromString pass only positions below m_count,
    // which is 0 until SetList.
    const std::string text = number + named_list_detail::ItemNameToString(m_table[position].name);
    return MakeDisplayString(text.c_str(), nullptr);
}
