// Ties an effect routing graph to the parameters behind its slot records:
// fifteen parameter lists, each feeding one field of the slot records (the
// source lists one field per slot, the last three lists the graph-wide
// fields kept in slot 0). Each parameter has a hidden proxy on the page; the
// page offers every refreshed proxy to the binder, which copies its value
// into the field. The graph only displays. The layer owns its binders.
#pragma once

#include <array>
#include <vector>

class CHfcControl;
class CQWCtrlFxRoutingGraph;
class QJSynthLayer;

class FxRoutingGraphBinder {
public:
    static constexpr int kListCount = 15;
    static constexpr int kSlotSubId = 100;
    static constexpr int kWideSubId = 990;
    // The section kind the oscillator-mode list (the 8th) is always bound in.
    static constexpr int kModeKind = 3;
    using Lists = std::array<std::vector<int>, kListCount>;

    // lists[i] is the (i + 1)th list; only as many entries are read as its
    // rule allows and the caller gave. Makes the proxies on the page.
    FxRoutingGraphBinder(QJSynthLayer* page, CQWCtrlFxRoutingGraph* graph,
                         const Lists& lists);
    virtual ~FxRoutingGraphBinder() = default;
    FxRoutingGraphBinder(const FxRoutingGraphBinder&) = delete;
    FxRoutingGraphBinder& operator=(const FxRoutingGraphBinder&) = delete;

    // A slot record (FxRoutingSlot) of this binder's graph: its routed fields
    // written to the parameters the lists hold for that slot (the source
    // fields never); true when something was written.
    virtual bool OnGraphChanged(CHfcControl* control, void* record);
    // A refreshed proxy of one of this binder's ids sets the field its list
    // feeds, in the slot its sub id names; a disabled source proxy sets -1.
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId);

    const std::vector<int>& List(int index) const { return m_lists[index]; }

private:
    QJSynthLayer* m_page;
    CQWCtrlFxRoutingGraph* m_graph;
    std::array<std::vector<int>, kListCount> m_lists;
};
