/*
 * Carries values both ways between one velocity zone graph and the model. The constructor asks for
 * a page proxy for each list slot. A graph edit enters at OnGraphChanged and leaves through the
 * page's SetParamValue; a refreshed proxy enters at OnParamChanged and ends up in the graph's zone
 * record. Both directions share one table from list number to record field, so list order, table
 * order and sub id bases must stay in step.
 */
#include "pageframework/VeloZoneGraphBinder.h"

#include "controls/CQWCtrlVeloZoneGraph.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

namespace {

constexpr int kProxyY = 1000;
constexpr int kDrumKitKind = 9;

// The record's values by list: four of the zone, then three the graph keeps
// once (read from zone 0).
int VeloZoneGraphZone::*const kFields[VeloZoneGraphBinder::kListCount] = {
    &VeloZoneGraphZone::on,    &VeloZoneGraphZone::bottom,    &VeloZoneGraphZone::xfade,
    &VeloZoneGraphZone::curve, &VeloZoneGraphZone::globalTop, &VeloZoneGraphZone::globalBottom,
    &VeloZoneGraphZone::mode,
};

} // namespace

VeloZoneGraphBinder::VeloZoneGraphBinder(QJSynthLayer* page, CQWCtrlVeloZoneGraph* graph,
                                         const int* zoneIds, const int* secondIds,
                                         const int* thirdIds, const int* fourthIds, int fifthId,
                                         int sixthId, int seventhId)
    : m_page(page), m_graph(graph) {
    const int* arrays[4] = {zoneIds, secondIds, thirdIds, fourthIds};
    // A null array still fills its slots with -1, so a position in a list is always the zone
    // number.
    for (int l = 0; l < 4; ++l)
        for (int i = 0; i < (l == 0 ? 4 : 3); ++i)
            m_lists[l].push_back(arrays[l] ? arrays[l][i] : -1);
    m_lists[4].push_back(fifthId);
    m_lists[5].push_back(sixthId);
    m_lists[6].push_back(seventhId);
    for (int l = 0; l < kListCount; ++l) {
        const int minimum = l == 0 ? 0 : -100;
        const int maximum = l == 0 ? 127 : 100;
        // List 2, zone 1 gets sub id 1610 + 20 + 1 = 1631; OnParamChanged subtracts 1630 to find
        // the zone again.
        for (int i = 0; i < static_cast<int>(m_lists[l].size()); ++i)
            MakeGraphBinderProxy(page, m_lists[l][i], kFirstSubId + 10 * l + i, 80 * l, kProxyY + i,
                                 minimum, maximum);
    }
}

bool VeloZoneGraphBinder::OnGraphChanged(CHfcControl* control, void* payload) {
    if (!m_graph || control != m_graph || !payload || !m_page)
        return false;
    const VeloZoneGraphZone& zone = *static_cast<const VeloZoneGraphZone*>(payload);
    const int kind = m_page->GetSectionKind();
    bool wrote = false;
    for (int l = 0; l < kListCount - 1; ++l) {
        const std::vector<int>& ids = m_lists[l];
        // Index 3 passes this test for the first list only, and the two single-value lists are
        // reached by index 0 alone.
        if (zone.index < 0 || zone.index >= static_cast<int>(ids.size()) || ids[zone.index] == -1)
            continue;
        wrote |= m_page->SetParamValue(kind, ids[zone.index], zone.*kFields[l]);
    }
    return wrote;
}

bool VeloZoneGraphBinder::OnParamChanged(CHfcControl* proxy, int paramId, int sectionKind) {
    if (!m_graph || !proxy || paramId == -1)
        return false;
    const bool drumKit = sectionKind == kDrumKitKind;
    // On a drum kit 0x0305 is looked up as 0x05.
    const int wanted = drumKit ? (paramId & 0xFF) : paramId;
    for (int l = 0; l < kListCount; ++l) {
        bool held = false;
        for (int id : m_lists[l])
            held |= id != -1 && id == wanted;
        if (!held)
            continue;
        const int base = kFirstSubId + 10 * l;
        // A control bound to the same parameter without being its proxy stops here.
        if (proxy->GetTag() < base)
            return false;
        const int index = proxy->GetTag() - base;
        VeloZoneGraphZone zone{};
        // Reading the record first keeps its other fields when one is replaced.
        if (m_graph->GetZone(&zone, index)) {
            zone.*kFields[l] = proxy->GetValue();
            m_graph->SetZone(index, zone, true);
        }
        return true;
    }
    return false;
}
