/*
 * Carries values both ways between a graph and the page's parameters. The constructor stores the
 * ids and asks for one proxy per id that is not -1. An edit record then goes through
 * OnGraphChanged into SetParamValue, while a refreshed proxy goes through OnParamChanged into a
 * single field of one graph point. Both paths rely on the id lists, where an entry's position is
 * its point index.
 */
#include "pageframework/KeyTrkGraphBinder.h"

#include <algorithm>

#include "controls/CQWCtrlKeyTrkGraph.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

namespace {

constexpr int kProxyY = 1000;

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

KeyTrkGraphBinder::KeyTrkGraphBinder(QJSynthLayer* page, CQWCtrlKeyTrkGraph* graph,
                                     const int* keyIds, const int* intensityIds, int extraId)
    : m_page(page), m_graph(graph) {
    for (int i = 0; i < kKeyCount; ++i)
        m_keys.push_back(keyIds ? keyIds[i] : -1);
    for (int i = 0; i < kIntensityCount; ++i)
        m_intensities.push_back(intensityIds ? intensityIds[i] : -1);
    m_extra.push_back(extraId);
    for (int i = 0; i < kKeyCount; ++i)
        MakeGraphBinderProxy(page, m_keys[i], kProxySubId + i, 200, kProxyY + i, 0, 127);
    for (int i = 0; i < kIntensityCount; ++i)
        MakeGraphBinderProxy(page, m_intensities[i], kProxySubId + i, 300, kProxyY + i, -100, 100);
    MakeGraphBinderProxy(page, extraId, kProxySubId, 400, kProxyY, -100, 100);
}

bool KeyTrkGraphBinder::OnGraphChanged(CHfcControl* control, void* payload) {
    if (!m_graph || control != m_graph || !payload || !m_page)
        return false;
    const KeyTrkGraphPoint& point = *static_cast<const KeyTrkGraphPoint*>(payload);
    const int kind = m_page->GetSectionKind();
    bool wrote = false;
    // Point 3 has an intensity but no key, so it skips this write and takes only the next one.
    if (point.index >= 0 && point.index < kKeyCount && m_keys[point.index] != -1)
        wrote |= m_page->SetParamValue(kind, m_keys[point.index], point.key);
    if (point.index >= 0 && point.index < kIntensityCount && m_intensities[point.index] != -1)
        wrote |= m_page->SetParamValue(kind, m_intensities[point.index], point.slope);
    return wrote;
}

bool KeyTrkGraphBinder::OnParamChanged(CHfcControl* proxy, int paramId) {
    // The lists hold -1 where there is no parameter, so -1 is turned away before the lookups, or
    // it would match such an entry.
    if (!m_graph || !proxy || paramId == -1)
        return false;
    int KeyTrkGraphPoint::*field = nullptr;
    if (Holds(m_keys, paramId))
        field = &KeyTrkGraphPoint::key;
    else if (Holds(m_intensities, paramId))
        field = &KeyTrkGraphPoint::slope;
    else if (Holds(m_extra, paramId))
        field = &KeyTrkGraphPoint::switchValue;
    else
        return false;
    // An ordinary control bound to the same parameter is not a proxy.
    if (proxy->GetTag() < kProxySubId)
        return false;
    const int index = proxy->GetTag() - kProxySubId;
    KeyTrkGraphPoint point{};
    // A key proxy with sub id 102 names point 2. The point is read first so that its other fields
    // survive the write.
    if (m_graph->GetPoint(&point, index)) {
        point.*field = proxy->GetValue();
        m_graph->SetPoint(index, point, true);
    }
    return true;
}
