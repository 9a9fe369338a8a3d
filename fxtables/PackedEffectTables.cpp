#include "fxtables/PackedEffectTables.h"

#include <atomic>
#include <iterator>
#include <mutex>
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

BuiltTables* Build() {
    auto* built = new BuiltTables();
    auto text = [](std::uint32_t offset) {
        return offset == kNoText ? nullptr : kFxTextPool + offset;
    };
    built->rows.reserve(std::size(kFxPackedRows));
    for (const FxPackedRow& r : kFxPackedRows)
        built->rows.push_back(ParamInfo{text(r.label), text(r.unit), r.id, r.type, r.kind, r.offset,
                                        r.lsb, r.msb, r.defaultValue, r.minimum, r.maximum,
                                        r.currentDefault, r.flags, text(r.spec), nullptr, nullptr,
                                        nullptr});
    for (int type = 0; type < kEffectTypeCount; ++type)
        built->descs[type] = ParamTableDesc{built->rows.data() + kFxPackedTypes[type].first,
                                            kFxPackedTypes[type].count};
    return built;
}

// Built once, by the first caller. Not a static object: sections of objects
// that outlive static destruction (a host that exits with an instance open)
// may still read the tables then. They go only with ReleaseEffectTables.
std::mutex gBuildLock;
std::atomic<const BuiltTables*> gTables{nullptr};

const BuiltTables& Tables() {
    if (const BuiltTables* tables = gTables.load(std::memory_order_acquire))
        return *tables;
    std::lock_guard<std::mutex> lock(gBuildLock);
    if (!gTables.load(std::memory_order_relaxed))
        gTables.store(Build(), std::memory_order_release);
    return *gTables.load(std::memory_order_relaxed);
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

void ReleaseEffectTables() {
    std::lock_guard<std::mutex> lock(gBuildLock);
    delete gTables.exchange(nullptr, std::memory_order_acq_rel);
}
