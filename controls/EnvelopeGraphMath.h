#pragma once
// The geometry and drag arithmetic of the envelope graph, kept apart from its
// drawing and event handling.
#include <cstdint>

#include "controls/GraphPoint.h"

struct EnvelopeGeometry {
    int32_t width;   // W
    int32_t height;  // H
    int32_t boxSize; // s
    int32_t points;  // n (> 1)
    int32_t minimum;
    int32_t maximum;
    float k; // accumulator units per value step

    int32_t Step() const { return (width - boxSize) / (points - 1); }
};

// The drawn positions of all points: level maximum at the top line s/2, level
// 0 at H - s/2; point 0 at x = s/2, each next point its time's share of one
// step further right (the time of point 0 is not drawn).
void ComputeEnvelopePositions(const EnvelopeGeometry& g, const GraphPoint* points,
                              GraphPosition* out);

// The grabbable point whose box (open, s + 6 wide around the point) holds the
// mouse, the last one when boxes overlap; -2 when none. The mouse is relative
// to the control rectangle's corner and is compared without conversion.
int32_t EnvelopeHitTest(const EnvelopeGeometry& g, const GraphPosition* positions,
                        const uint8_t* grabFlags, int32_t mx, int32_t my);

// One mouse move of an envelope drag. `elapsedFactor` is the control's
// elapsed-time factor. Returns true when the wanted point changed; `out` holds
// it either way.
bool EnvelopeDragMove(const EnvelopeGeometry& g, GraphDrag& drag, int32_t mx, int32_t my,
                      bool shift, double elapsedFactor, GraphPoint& out);
