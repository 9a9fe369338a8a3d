// Ties a velocity zone graph to the parameters of its zones: four values per
// zone (the first list has four zones, the second to fourth three) and three
// values the graph keeps once. Each parameter has a hidden proxy on the page
// (sub ids 1610 + zone, 1620 + zone, 1630 + zone, 1640 + zone, 1650, 1660,
// 1670). The graph only displays. The layer owns its binders.
#pragma once

#include <vector>

class CHfcControl;
class CQWCtrlVeloZoneGraph;
class QJSynthLayer;

class VeloZoneGraphBinder {
public:
    static constexpr int kListCount = 7;
    static constexpr int kFirstSubId = 1610; // list n: 1610 + 10 n

    // The zone list (4 ids), second, third and fourth lists (3 ids each; null
    // arrays: none) and the fifth to seventh ids; -1 means no parameter.
    VeloZoneGraphBinder(QJSynthLayer* page, CQWCtrlVeloZoneGraph* graph, const int* zoneIds,
                        const int* secondIds, const int* thirdIds, const int* fourthIds,
                        int fifthId, int sixthId, int seventhId);
    virtual ~VeloZoneGraphBinder() = default;
    VeloZoneGraphBinder(const VeloZoneGraphBinder&) = delete;
    VeloZoneGraphBinder& operator=(const VeloZoneGraphBinder&) = delete;

    // A zone record (VeloZoneGraphZone) of this binder's graph: its first to
    // sixth values written where the zone has parameters (the seventh never);
    // true when something was written.
    virtual bool OnGraphChanged(CHfcControl* control, void* payload);
    // A refreshed proxy: the first list holding the id decides the field and
    // the zone (sub id - that list's base). On a drum kit page (section kind
    // 9) only the low 8 bits of the id are compared.
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId, int sectionKind);

private:
    QJSynthLayer* m_page;
    CQWCtrlVeloZoneGraph* m_graph;
    std::vector<int> m_lists[kListCount];
};
