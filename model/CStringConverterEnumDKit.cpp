/*
 * Joins user and GM kits under one running number and reads only the first 24 bytes of a record
 * for its name. SetList keeps the user pointer without copying, so those records must outlive the
 * list's use. ItemText relies on ToString and FromString for the range check.
 */
#include "model/CStringConverterEnumDKit.h"

#include <cstdio>
#include <cstring>

#include "model/GMDrumKits.h"
#include "model/MemoryImageLock.h"

namespace {
constexpr int kLastInternalKit = 31;

std::string KitName(const std::uint8_t* kit) {
    if (kit == nullptr)
        return std::string();
    char name[24];
    {
        MemoryImageGuard guard(MemoryImageLock());
        std::memcpy(name, kit, sizeof name);
    }
    return named_list_detail::ItemNameToString(name);
}
} // namespace

void CStringConverterEnumDKit::SetList(const std::uint8_t* userKits, int userCount) {
    m_userKits = userKits;
    m_userCount = userCount > 0 ? userCount : 0;
    m_gmKits = GetGMDrumKits();
    m_gmCount = kGMDrumKitCount;
}

std::string CStringConverterEnumDKit::ItemText(int position) const {
    char number[24];
    const unsigned p = static_cast<unsigned>(position);
    const std::uint8_t* kit = nullptr;
    if (position < m_userCount) {
        std::snprintf(number, sizeof number,
                      position <= kLastInternalKit ? "%03u:(INT)" : "%03u:(USER)", p);
        if (m_userKits != nullptr)
            kit = m_userKits + static_cast<std::size_t>(position) * kGMDrumKitSize;
    } else {
        std::snprintf(number, sizeof number, "%03u:(GM) ", p);
        // With 48 user kits, position 50 reads GM record 2 but is still numbered "050", the list
        // position.
        kit = m_gmKits + static_cast<std::size_t>(position - m_userCount) * kGMDrumKitSize;
    }
    const std::string text = number + KitName(kit);
    return MakeDisplayString(text.c_str(), nullptr);
}
