#pragma once
// The filter graph of the instrument's filter model: every filter graph of
// the editor is one of these.
#include "controls/CQWCtrlFilterGraph.h"

class CQWCtrlZE01FilterGraph : public CQWCtrlFilterGraph {
public:
    // Draws the model's response over the graph's width: a fill line under
    // each visible column and the curve through them, columns below -90
    // breaking the curve.
    void ComputeResponse(CHfcDrawContext* context, int cutoff, int resonance, int type) override;
    // The value is the cutoff as it stands.
    int MapCutoff(int value) override { return value; }
};
