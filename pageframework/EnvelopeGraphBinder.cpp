/*
 * Translates between the units of an envelope graph and those of its level and time parameters. A
 * dragged point is scaled down and written to the page; a refreshed proxy is scaled up and put
 * into the graph. The two id lists are indexed by point, and a proxy's sub id carries that same
 * index back.
 */
#include "pageframework/EnvelopeGraphBinder.h"

#include <algorithm>

#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/GraphPoint.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

namespace {

constexpr int kProxyY = 1000;

// Halves and rounds towards minus infinity, where plain division would round towards zero: 7 gives
// 3, -3 gives -2 and -1 gives -1.
int HalfDown(int v) {
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

} // namespace

EnvelopeGraphBinder::EnvelopeGraphBinder(QJSynthLayer* page, CQWCtrlEnvelopeGraph* graph,
                                         const int* levelIds, const int* timeIds)
    : m_page(page), m_graph(graph) {
    // Both lists get six entries even for a null array, so they can be indexed by any valid point
    // without a size check.
    for (int i = 0; i < kPointCount; ++i) {
        m_levels.push_back(levelIds ? levelIds[i] : -1);
        m_times.push_back(timeIds ? timeIds[i] : -1);
    }
    for (int i = 0; i < kPointCount; ++i)
        MakeGraphBinderProxy(page, m_levels[i], kLevelSubId + i, 0, kProxyY + i, -99, 99);
    for (int i = 0; i < kPointCount; ++i)
        MakeGraphBinderProxy(page, m_times[i], kTimeSubId + i, 100, kProxyY + i, -99, 99);
}

// Selects the level scale for both directions: an offset of 99 when centred, a factor of 2
// otherwise.
bool EnvelopeGraphBinder::Centred() const {
    return m_graph && m_graph->GetParam().levelMode == 1;
}

bool EnvelopeGraphBinder::OnGraphChanged(CHfcControl* control, void* payload) {
    if (!m_graph || control != m_graph || !payload || !m_page)
        return false;
    const GraphPoint& point = *static_cast<const GraphPoint*>(payload);
    if (point.index < 0 || point.index >= kPointCount)
        return false;
    const int kind = m_page->GetSectionKind();
    bool wrote = false;
    if (const int id = m_levels[point.index]; id != -1) {
        // A centred level of 0 to 198 becomes -99 to 99, so 120 gives 21. Otherwise 75 gives 37,
        // which comes back from a refresh as 74.
        const int value = Centred() ? point.level - 99 : HalfDown(point.level);
        wrote |= m_page->SetParamValue(kind, id, value);
    }
    if (const int id = m_times[point.index]; id != -1)
        wrote |= m_page->SetParamValue(kind, id, HalfDown(point.time));
    return wrote;
}

bool EnvelopeGraphBinder::OnParamChanged(CHfcControl* proxy, int paramId) {
    if (!m_graph || !proxy || paramId == -1)
        return false;
    const int v = proxy->GetValue();
    // Levels are searched before times, so an id in both lists counts as a level.
    if (std::find(m_levels.begin(), m_levels.end(), paramId) != m_levels.end()) {
        // The point comes from the sub id and not from the id's place in the list, so when two
        // points share a parameter, each proxy moves its own point.
        const int index = proxy->GetTag() - kLevelSubId;
        const int level = Centred() ? v + 99 : 2 * v;
        GraphPoint point{};
        if (m_graph->GetPoint(&point, index)) {
            point.level = level;
            m_graph->SetPoint(index, point, true);
        }
        // Point 4 keeps the level of point 3 unless the graph says otherwise.
        if (index == 3 && m_graph->GetParam().mirrorFlag == 0 && m_graph->GetPoint(&point, 4)) {
            point.level = level;
            m_graph->SetPoint(4, point, true);
        }
        return true;
    }
    if (std::find(m_times.begin(), m_times.end(), paramId) != m_times.end()) {
        const int index = proxy->GetTag() - kTimeSubId;
        GraphPoint point{};
        if (m_graph->GetPoint(&point, index)) {
            point.time = 2 * v;
            m_graph->SetPoint(index, point, true);
        }
        return true;
    }
    return false;
}
