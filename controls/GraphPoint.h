#pragma once
// The point record that the envelope and filter graphs take, return and
// report to their listener.
#include <cstdint>

struct GraphPoint {
    int32_t index;
    int32_t level; // vertical value
    int32_t time;  // horizontal value
};

// A point's drawn position relative to the graph origin.
struct GraphPosition {
    int32_t x;
    int32_t y;
};

// The state of a point drag shared by the graphs: the reference position, the
// last reported pair and the two accumulators, in units of k per value step.
struct GraphDrag {
    int32_t index = -2; // -2: no point dragged
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t lastTime = 0;
    int32_t lastLevel = 0;
    float horizontal = 0;
    float vertical = 0;
};

// Starts a drag of `point` at the mouse position: the accumulators start half
// a step into the point's time and level so that a drag changes the value after
// half a step's movement either way.
void BeginGraphDrag(GraphDrag& drag, const GraphPoint& point, int32_t maximum, int32_t boxSize,
                    float k, int32_t mx, int32_t my);

// Ends one move of a drag: the wanted time and level from the accumulators,
// each clamped to minimum..maximum, into `out`; the drag remembers them and
// the mouse position. True when the wanted point changed.
bool FinishGraphDragMove(GraphDrag& drag, int32_t minimum, int32_t maximum, int32_t boxSize,
                         float k, int32_t mx, int32_t my, GraphPoint& out);
