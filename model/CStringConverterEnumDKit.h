// The drum kits as a list: the user kits of the memory image ("000:(INT)" for
// 0-31, "032:(USER)" from 32), then the built-in GM kits ("048:(GM) "), each
// number followed by the kit's name.
#pragma once

#include <cstdint>

#include "model/CStringConverterEnumImplBaseT.h"

class CStringConverterEnumDKit : public CStringConverterEnumImplBaseT<CStringConverterEnumDKit> {
public:
    // An empty list until SetList.
    CStringConverterEnumDKit() = default;

    // The user kits (8728-byte records, name first) followed by the nine GM kits.
    void SetList(const std::uint8_t* userKits, int userCount);

    int ItemCount() const { return m_userCount + m_gmCount; }
    std::string ItemText(int position) const;

private:
    const std::uint8_t* m_gmKits = nullptr;
    int m_gmCount = 0;
    const std::uint8_t* m_userKits = nullptr;
    int m_userCount = 0;
};
