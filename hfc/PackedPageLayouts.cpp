// The layout records the pages are built from, made on first use from the
// compact constant data layoutgen writes at build time from hfc/layouts/:
// the source layouts hold a text pointer or three per control, each of which
// the loader would relocate when the library is loaded, whether or not a page
// is ever opened.
#include <iterator>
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

const BuiltLayouts& Layouts() {
    // Built once, by the first caller, and kept for the life of the process:
    // pages of an editor that outlives static destruction still read them.
    static const BuiltLayouts* const layouts = [] {
        auto* built = new BuiltLayouts();
        auto text = [](std::uint32_t offset) {
            return offset == kNoText ? nullptr : kLayoutTextPool + offset;
        };
        built->items.reserve(std::size(kPackedItems));
        for (const PackedItem& d : kPackedItems)
            built->items.push_back(ControlDescription{text(d.kind), text(d.caption),
                                                      text(d.name), d.code, d.parameter, d.x,
                                                      d.y, d.w, d.h, 0, nullptr});
        built->records.reserve(std::size(kPackedRecords));
        for (const PackedRecord& r : kPackedRecords)
            built->records.push_back(PageLayoutRecord{
                text(r.kind), text(r.caption), text(r.name), r.key, r.parameter, r.x, r.y, r.w,
                r.h, r.itemCount, r.itemCount > 0 ? built->items.data() + r.firstItem : nullptr});
        return built;
    }();
    return *layouts;
}

} // namespace

PageLayoutFamily PageLayouts() {
    const BuiltLayouts& layouts = Layouts();
    return PageLayoutFamily{layouts.records.data(), static_cast<int>(layouts.records.size())};
}
