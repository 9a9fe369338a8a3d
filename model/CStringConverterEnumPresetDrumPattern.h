// The built-in drum patterns as a list: "000:" and the pattern's name.
#pragma once

#include "model/CStringConverterEnumImplBaseT.h"

class CStringConverterEnumPresetDrumPattern
    : public CStringConverterEnumImplBaseT<CStringConverterEnumPresetDrumPattern> {
public:
    // An empty list until SetList.
    CStringConverterEnumPresetDrumPattern() = default;

    // The 701 built-in patterns.
    void SetList();

    int ItemCount() const { return m_count; }
    std::string ItemText(int position) const;

private:
    const char* const* m_names = nullptr;
    int m_count = 0;
};
