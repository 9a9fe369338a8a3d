/*
 * Has the filter model's response computed for the graph's size and draws it through the base
 * class.
 */
#include "controls/CQWCtrlZE01FilterGraph.h"

#include "hfc/CHfcDrawContext.h"

void CQWCtrlZE01FilterGraph::ComputeResponse(CHfcDrawContext* context, int cutoff, int resonance,
                                             int type) {
    DrawResponse(context,
                 ComputeFilterResponse(m_param.width, m_param.height, cutoff, resonance, type));
}
