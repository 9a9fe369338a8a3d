// The layout records the pages are built from, made on first use from the
// compact constant data layoutgen writes at build time from hfc/layouts/:
// the source layouts hold a text pointer or three per control, each of which
// the loader would relocate when the library is loaded, whether or not a page
// is ever opened.
#include <atomic>
#include <iterator>
#include <mutex>
#include <vector>

#include "hfc/PageLayoutTable.h"

namespace {

constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

struct PackedRecord {
    std::uint32_t kind, caption, name;
    std::int32_t key, parameter, x, y, w, h, itemCount;
    std::uint32_t firstItem;
};

struct PackedItem {
    std::uint32_t kind, caption, name;
    std::int32_t code, parameter, x, y, w, h;
};

#include "PageLayoutsPacked.inc"

struct BuiltLayouts {
    std::vector<ControlDescription> items;
    std::vector<PageLayoutRecord> records;
};

BuiltLayouts* Build() {
    auto* built = new BuiltLayouts();
    auto text = [](std::uint32_t offset) {
        return offset == kNoText ? nullptr : kLayoutTextPool + offset;
    };
    built->items.reserve(std::size(kPackedItems));
    for (const PackedItem& d : kPackedItems)
        built->items.push_back(ControlDescription{text(d.kind), text(d.caption), text(d.name),
                                                  d.code, d.parameter, d.x, d.y, d.w, d.h, 0,
                                                  nullptr});
    built->records.reserve(std::size(kPackedRecords));
    for (const PackedRecord& r : kPackedRecords)
        built->records.push_back(PageLayoutRecord{
            text(r.kind), text(r.caption), text(r.name), r.key, r.parameter, r.x, r.y, r.w, r.h,
            r.itemCount, r.itemCount > 0 ? built->items.data() + r.firstItem : nullptr});
    return built;
}

// Built once, by the first caller. Not a static object: pages of an editor
// that outlives static destruction (a host that exits with it open) still
// read them then. They go only with ReleasePageLayouts.
std::mutex gBuildLock;
std::atomic<const BuiltLayouts*> gLayouts{nullptr};

const BuiltLayouts& Layouts() {
    if (const BuiltLayouts* layouts = gLayouts.load(std::memory_order_acquire))
        return *layouts;
    std::lock_guard<std::mutex> lock(gBuildLock);
    if (!gLayouts.load(std::memory_order_relaxed))
        gLayouts.store(Build(), std::memory_order_release);
    return *gLayouts.load(std::memory_order_relaxed);
}

} // namespace

PageLayoutFamily PageLayouts() {
    const BuiltLayouts& layouts = Layouts();
    return PageLayoutFamily{layouts.records.data(), static_cast<int>(layouts.records.size())};
}

void ReleasePageLayouts() {
    std::lock_guard<std::mutex> lock(gBuildLock);
    delete gLayouts.exchange(nullptr, std::memory_order_acq_rel);
}
