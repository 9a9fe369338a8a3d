// Ties an envelope graph to the level and time parameters of its six points.
// Each parameter has a hidden proxy on the page (sub ids 610 + point for
// levels, 620 + point for times); a refreshed proxy moves its point, and a
// dragged point is written to its parameters. The layer owns its binders,
// keeps them in a list per kind and passes them the edits of their graph's
// class.
#pragma once

#include <vector>

class CHfcControl;
class CQWCtrlEnvelopeGraph;
class QJSynthLayer;

class EnvelopeGraphBinder {
public:
    static constexpr int kPointCount = 6;
    static constexpr int kLevelSubId = 610;
    static constexpr int kTimeSubId = 620;

    // Six entries from each array (a null array: none); -1 means that the
    // point has no parameter for that field. Makes the proxies on the page.
    EnvelopeGraphBinder(QJSynthLayer* page, CQWCtrlEnvelopeGraph* graph, const int* levelIds,
                        const int* timeIds);
    virtual ~EnvelopeGraphBinder() = default;
    EnvelopeGraphBinder(const EnvelopeGraphBinder&) = delete;
    EnvelopeGraphBinder& operator=(const EnvelopeGraphBinder&) = delete;

    // A point reported by the graph (payload: GraphPoint): its level (level
    // - 99 on a centred graph, level / 2 otherwise) and time (time / 2)
    // written; true when something was written.
    virtual bool OnGraphChanged(CHfcControl* control, void* payload);
    // A refreshed control: true when the id is one of this binder's, after
    // the point of the proxy's sub id took its value (point 4 follows a
    // level of point 3).
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId);

    const std::vector<int>& GetLevelIds() const { return m_levels; }
    const std::vector<int>& GetTimeIds() const { return m_times; }

private:
    bool Centred() const;

    QJSynthLayer* m_page;
    CQWCtrlEnvelopeGraph* m_graph;
    std::vector<int> m_levels;
    std::vector<int> m_times;
};
