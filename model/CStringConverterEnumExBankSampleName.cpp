/*
 * Asks the source bank for its count, items and value at each call, so the texts follow its
 * current state; a position without an item shows number 0 and "----".
 */
#include "model/CStringConverterEnumExBankSampleName.h"

#include <cstdio>

#include "model/ExpansionBank.h"

int CStringConverterEnumExBankSampleName::ItemCount() const {
    return m_source != nullptr ? m_source->GetItemCount() : 0;
}

std::string CStringConverterEnumExBankSampleName::ItemText(int position) const {
    const ExpansionItem* item = m_source != nullptr ? m_source->GetItem(position) : nullptr;
    // The bank's value is its item count: the numbers run up to value - 1.
    const long largest = m_source != nullptr ? static_cast<long>(m_source->GetValue()) - 1 : 0;
    // The width follows the bank, not this item: a value of 100 gives largest 99 and two digits,
    // 101 gives three.
    const char* format = largest <= 99 ? "%02u:" : largest <= 999 ? "%03u:" : "%04u:";
    const unsigned number = item != nullptr ? static_cast<std::uint16_t>(item->GetId()) : 0u;
    char text[48];
    std::snprintf(text, sizeof text, format, number);
    std::string result = text;
    result += item != nullptr ? item->GetName() : "----";
    return MakeDisplayString(result.c_str(), nullptr);
}
