/*
 * Copies a descriptor's rows, binds the copies and builds a sorted id map that FindIndex searches
 * by halving. Sorting and dropping duplicates both end inside the constructor, before a lookup can
 * run.
 */
#include "model/ParamTable.h"

#include <algorithm>

ParamTable::ParamTable(const ParamTableDesc& descriptor, std::uint8_t variant) {
    const std::uint32_t count = static_cast<std::uint32_t>(descriptor.count);
    rows.assign(descriptor.rows, descriptor.rows + count);
    idMap.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ParamInfo& row = rows[i];
        row.Bind(variant);
        if (row.id != -1 && row.type != kParamNone && row.kind != kAccessorNone)
            idMap.emplace_back(row.id, static_cast<std::int32_t>(i));
    }
    // Rows of one id keep their table order, and the last of them is the one
    // kept.
    std::stable_sort(idMap.begin(), idMap.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Compacts in place: (5,1), (5,4), (7,2) becomes (5,4), (7,2), since an entry is dropped when
    // its successor has the same id.
    auto kept = idMap.begin();
    for (auto it = idMap.begin(); it != idMap.end(); ++it) {
        const auto next = it + 1;
        if (next != idMap.end() && next->first == it->first)
            continue;
        *kept++ = *it;
    }
    idMap.erase(kept, idMap.end());
    idMap.shrink_to_fit();
}

ParamTable::~ParamTable() = default;

std::int32_t ParamTable::FindIndex(std::int32_t id) const {
    const auto it =
        std::lower_bound(idMap.begin(), idMap.end(), id,
                         [](const auto& entry, std::int32_t v) { return entry.first < v; });
    // lower_bound may stop at a larger id, so equality is tested too.
    return it == idMap.end() || it->first != id ? -1 : it->second;
}
