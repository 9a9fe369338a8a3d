/*
 * Feeds the slot records of an effect routing graph from fifteen parameter lists, driven by one
 * rule table. The rules decide how much of a list is kept, the range and sub id of its proxies,
 * and the record field it belongs to. The constructor trims the lists and makes the proxies;
 * afterwards a list's position gives the slot, and both change handlers use the same field lookup.
 */
#include "pageframework/FxRoutingGraphBinder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "controls/CQWCtrlFxRoutingGraph.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

namespace {

constexpr int kProxyY = 1000;
// Bounds the slot index of a record coming from the graph; no rule reads more entries than this.
constexpr int kMaxEntries = 16;

// How a -1 ends a list. Given 12, -1, 14: Count keeps all three, AfterMinusOne keeps 12 and -1,
// and AtMinusOne keeps just 12.
enum class Ends { Count, AfterMinusOne, AtMinusOne };

// One row per list, in the order of the caller's lists. The source lists have a null field,
// because theirs is an array element that Field picks by list number.
struct ListRule {
    std::size_t entries; // most entries read
    Ends ends;
    int minimum, maximum;
    int subBase; // 100: one entry per slot; 990: one graph-wide value
    int kind;    // -1: the page's
    std::int32_t FxRoutingSlot::*field;
};

// Per-slot value n of a record is the nth field after the slot index (the
// five kit fields are values 10 to 14); graph-wide values 1 to 3 follow.
constexpr ListRule kRules[FxRoutingGraphBinder::kListCount] = {
    {5, Ends::Count, 0, 127, 100, -1, &FxRoutingSlot::effectType},             // value 2
    {5, Ends::Count, 0, 127, 100, -1, &FxRoutingSlot::extra1},                 // value 1
    {3, Ends::Count, 0, 127, 100, -1, &FxRoutingSlot::chainTo},                // value 4
    {4, Ends::Count, 0, 127, 100, -1, &FxRoutingSlot::chainOn},                // value 3
    {5, Ends::Count, 0, 127, 100, -1, &FxRoutingSlot::outputBus},              // value 5
    {2, Ends::Count, -100, 100, 100, -1, &FxRoutingSlot::sourceKind},          // value 8
    {16, Ends::AfterMinusOne, -100, 100, 100, -1, &FxRoutingSlot::busSelect},  // value 9
    {1, Ends::Count, -100, 100, 990, FxRoutingGraphBinder::kModeKind,
     &FxRoutingSlot::programMarker},                                           // wide 1
    {16, Ends::AtMinusOne, -100, 100, 100, -1, nullptr},                       // values 10-14
    {16, Ends::AtMinusOne, -100, 100, 100, -1, nullptr},
    {16, Ends::AtMinusOne, -100, 100, 100, -1, nullptr},
    {16, Ends::AtMinusOne, -100, 100, 100, -1, nullptr},
    {16, Ends::AtMinusOne, -100, 100, 100, -1, nullptr},
    {1, Ends::Count, -100, 100, 990, -1, &FxRoutingSlot::drumTrackBus},        // wide 2
    {1, Ends::Count, -100, 100, 990, -1, &FxRoutingSlot::stepSeqBus},          // wide 3
};

// These two must match the rows with a null field in the table; a null row outside this range
// would be dereferenced in Field.
constexpr int kFirstSource = 8; // index of the 9th list
constexpr int kSourceLists = 5;

bool IsSource(int list) { return list >= kFirstSource && list < kFirstSource + kSourceLists; }

// The field of a record that a list feeds.
std::int32_t* Field(FxRoutingSlot& slot, int list) {
    // The source test has to come first, as the member pointer of these lists is null. List index
    // 10, for example, gives kitIfx[2].
    if (IsSource(list))
        return &slot.kitIfx[list - kFirstSource];
    return &(slot.*kRules[list].field);
}

// Lists 1-7, 9-13, then 8, 14, 15.
constexpr int kSearchOrder[FxRoutingGraphBinder::kListCount] = {0, 1, 2,  3,  4,  5, 6, 8,
                                                                9, 10, 11, 12, 7, 13, 14};

} // namespace

FxRoutingGraphBinder::FxRoutingGraphBinder(QJSynthLayer* page, CQWCtrlFxRoutingGraph* graph,
                                           const Lists& lists)
    : m_page(page), m_graph(graph) {
    for (int l = 0; l < kListCount; ++l) {
        const ListRule& rule = kRules[l];
        const std::vector<int>& given = lists[l];
        // The smaller of the rule's limit and the given size applies, so a short list is accepted
        // and surplus entries are ignored.
        const std::size_t n = std::min(rule.entries, given.size());
        for (std::size_t i = 0; i < n; ++i) {
            const int id = given[i];
            if (id == -1 && rule.ends == Ends::AtMinusOne)
                break;
            // A -1 that does not end the list is stored as well, so that later ids keep the
            // position that names their slot.
            m_lists[l].push_back(id);
            if (id == -1 && rule.ends == Ends::AfterMinusOne)
                break;
        }
        for (std::size_t i = 0; i < m_lists[l].size(); ++i) {
            // Slot lists number their proxies 100, 101 and so on; a graph-wide list has one entry
            // and keeps 990 unchanged.
            const int sub = rule.subBase + (rule.subBase == kSlotSubId ? static_cast<int>(i) : 0);
            MakeGraphBinderProxy(page, m_lists[l][i], sub, 100 * (l + 1),
                                 kProxyY + static_cast<int>(i), rule.minimum, rule.maximum,
                                 rule.kind);
        }
    }
}

bool FxRoutingGraphBinder::OnParamChanged(CHfcControl* proxy, int paramId) {
    if (!m_graph || !proxy || paramId == -1)
        return false;
    int list = -1;
    // The first list holding the id wins. The graph-wide lists come last in this order, so an id
    // that is also in a slot list feeds the slot field.
    for (int l : kSearchOrder) {
        const std::vector<int>& ids = m_lists[l];
        if (std::find(ids.begin(), ids.end(), paramId) != ids.end()) {
            list = l;
            break;
        }
    }
    if (list == -1)
        return false;
    const int base = kRules[list].subBase;
    // A control showing the same parameter under a lower sub id is not a proxy of this list and is
    // turned away.
    if (proxy->GetTag() < base)
        return false;
    // Sub id 103 in a slot list means slot 3; 990 in a graph-wide list gives 0, the slot that
    // keeps those fields.
    const int index = proxy->GetTag() - base;
    FxRoutingSlot slot{};
    // The id does belong to this binder, so the answer is true even when the graph has no such
    // slot.
    if (!m_graph->GetSlot(&slot, index))
        return true;
    *Field(slot, list) = IsSource(list) && !proxy->IsEnabled() ? -1 : proxy->GetValue();
    m_graph->SetSlot(index, slot, true);
    return true;
}

bool FxRoutingGraphBinder::OnGraphChanged(CHfcControl* control, void* record) {
    if (!m_graph || control != m_graph || !record || !m_page)
        return false;
    // Works on a copy, because Field needs a record it may modify while the payload is const.
    FxRoutingSlot slot = *static_cast<const FxRoutingSlot*>(record);
    if (slot.index < 0 || slot.index >= kMaxEntries)
        return false;
    bool wrote = false;
    for (int l = 0; l < kListCount; ++l) {
        if (IsSource(l))
            continue;
        const std::vector<int>& ids = m_lists[l];
        const std::size_t at = static_cast<std::size_t>(slot.index);
        // Lists differ in length, so a slot may lie past the end of some. The graph-wide lists
        // hold one entry at most and are therefore written for slot 0 alone.
        if (at >= ids.size() || ids[at] == -1)
            continue;
        // A rule with its own kind overrides the page's, so the oscillator-mode list is written in
        // the same kind its proxy was made with.
        const int kind = kRules[l].kind == -1 ? m_page->GetSectionKind() : kRules[l].kind;
        wrote |= m_page->SetParamValue(kind, ids[at], *Field(slot, l));
    }
    return wrote;
}
