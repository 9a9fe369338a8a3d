#include "model/ParamTable.h"

ParamTable::ParamTable(const ParamTableDesc& descriptor, std::uint8_t variant) {
    const std::uint32_t count = static_cast<std::uint32_t>(descriptor.count);
    rows.assign(count, ParamInfo{});
    for (std::uint32_t i = 0; i < count; ++i)
        rows[i] = descriptor.rows[i];
    for (std::uint32_t i = 0; i < count; ++i) {
        ParamInfo& row = rows[i];
        row.Bind(variant);
        if (row.id != -1 && row.type != kParamNone && row.kind != kAccessorNone)
            idMap[row.id] = static_cast<std::int32_t>(i);
    }
}

ParamTable::~ParamTable() = default;

std::int32_t ParamTable::FindIndex(std::int32_t id) const {
    auto it = idMap.find(id);
    return it == idMap.end() ? -1 : it->second;
}
