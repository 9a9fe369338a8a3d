#include "fxtables/PackedEffectTables.h"

#include <iterator>
#include <vector>

#include "fxtables/EffectParamTables.h"

namespace {

// A row of the packed data: texts as offsets into the pool (kNoText: none).
struct FxPackedRow {
    std::uint32_t label, unit, spec;
    std::int32_t id, type, kind;
    std::uint32_t offset;
    std::uint16_t lsb, msb;
    std::int32_t defaultValue, minimum, maximum, currentDefault;
    std::uint32_t flags;
};

struct FxPackedType {
    std::uint32_t first, count;
};

constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

#include "FxPackedTables.inc"

struct BuiltTables {
    std::vector<ParamInfo> rows;
    ParamTableDesc descs[kEffectTypeCount];
};

const BuiltTables& Tables() {
    // Built once, by the first caller; never destroyed, since sections of
    // objects that outlive static destruction may still read them.
    static const BuiltTables* const tables = [] {
        auto* built = new BuiltTables();
        auto text = [](std::uint32_t offset) {
            return offset == kNoText ? nullptr : kFxTextPool + offset;
        };
        built->rows.reserve(std::size(kFxPackedRows));
        for (const FxPackedRow& r : kFxPackedRows)
            built->rows.push_back(ParamInfo{text(r.label), text(r.unit), r.id, r.type, r.kind,
                                            r.offset, r.lsb, r.msb, r.defaultValue, r.minimum,
                                            r.maximum, r.currentDefault, r.flags, text(r.spec),
                                            nullptr, nullptr, nullptr});
        for (int type = 0; type < kEffectTypeCount; ++type)
            built->descs[type] = ParamTableDesc{built->rows.data() + kFxPackedTypes[type].first,
                                                kFxPackedTypes[type].count};
        return built;
    }();
    return *tables;
}

} // namespace

const ParamTableDesc* EffectParamTable(std::int32_t type) {
    if (type < 0 || type >= kEffectTypeCount)
        return nullptr;
    return &Tables().descs[type];
}

const std::uint8_t* EffectDefaultBlock(std::int32_t type) {
    if (type < 0 || type >= kEffectTypeCount)
        return nullptr;
    return kFxPackedDefaults[type];
}
