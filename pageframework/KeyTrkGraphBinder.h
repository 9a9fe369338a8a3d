// Ties a key tracking graph to its break keys (three), intensities (four)
// and the extra value that the graph keeps once. Each parameter has a hidden
// proxy on the page (sub id 100 + index; the extra one 100). The graph only
// displays: the binder follows the model and writes what an edit record
// asks. The layer owns its binders.
#pragma once

#include <vector>

class CHfcControl;
class CQWCtrlKeyTrkGraph;
class QJSynthLayer;

class KeyTrkGraphBinder {
public:
    static constexpr int kKeyCount = 3;
    static constexpr int kIntensityCount = 4;
    static constexpr int kProxySubId = 100;

    // Three key ids, four intensity ids (null arrays: none) and one extra id;
    // -1 means no parameter. Makes the proxies on the page.
    KeyTrkGraphBinder(QJSynthLayer* page, CQWCtrlKeyTrkGraph* graph, const int* keyIds,
                      const int* intensityIds, int extraId);
    virtual ~KeyTrkGraphBinder() = default;
    KeyTrkGraphBinder(const KeyTrkGraphBinder&) = delete;
    KeyTrkGraphBinder& operator=(const KeyTrkGraphBinder&) = delete;

    // A point record (KeyTrkGraphPoint) of this binder's graph: its key and
    // intensity written where the point has parameters (never the extra);
    // true when something was written.
    virtual bool OnGraphChanged(CHfcControl* control, void* payload);
    // A refreshed proxy of one of this binder's ids moves that field of the
    // point its sub id names; false for other ids and for sub ids below 100.
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId);

private:
    QJSynthLayer* m_page;
    CQWCtrlKeyTrkGraph* m_graph;
    std::vector<int> m_keys;
    std::vector<int> m_intensities;
    std::vector<int> m_extra;
};
