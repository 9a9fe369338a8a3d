// The sample bank list of an oscillator or drum layer: "Mono", "Stereo", then
// one position for each expansion bank of the source list ("Opt.Mono",
// "Opt.Stereo").
#pragma once

#include "model/CStringConverterEnumImplBaseT.h"

class ExpansionBankList;

class CStringConverterEnumBankList
    : public CStringConverterEnumImplBaseT<CStringConverterEnumBankList> {
public:
    CStringConverterEnumBankList() = default;

    // 2 plus the number of banks in the source list.
    int ItemCount() const;
    // A position past the four known texts shows the empty text.
    std::string ItemText(int position) const;

    // Not owned; null counts as an empty list.
    void AssignSource(const ExpansionBankList* source) { m_source = source; }

private:
    const ExpansionBankList* m_source = nullptr;
};
