// The items of one expansion bank as a list: the item's own number (two,
// three or four digits, as many as the bank's largest number needs) and its
// name.
#pragma once

#include "model/CStringConverterEnumImplBaseT.h"

class ExpansionBank;

class CStringConverterEnumExBankSampleName
    : public CStringConverterEnumImplBaseT<CStringConverterEnumExBankSampleName> {
public:
    CStringConverterEnumExBankSampleName() = default;

    int ItemCount() const;
    std::string ItemText(int position) const;

    // Not owned; null counts as an empty bank.
    void AssignSource(const ExpansionBank* source) { m_source = source; }

private:
    const ExpansionBank* m_source = nullptr;
};
