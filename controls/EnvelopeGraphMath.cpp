/*
 * Places the envelope's points in its graph, finds the point under the mouse and turns mouse moves
 * into value changes. Step() divides by points - 1, so there must be at least two points. The hit
 * test expects positions from ComputeEnvelopePositions for the same geometry.
 */
#include "controls/EnvelopeGraphMath.h"

#include <algorithm>

void ComputeEnvelopePositions(const EnvelopeGeometry& g, const GraphPoint* points,
                              GraphPosition* out) {
    const int32_t s = g.boxSize;
    const int32_t hs = g.height - s;
    const int32_t step = g.Step();
    const uint32_t maximum = static_cast<uint32_t>(g.maximum);
    for (int32_t i = 0; i < g.points; ++i) {
        // The divisions by the maximum are unsigned.
        const uint32_t level = maximum ? static_cast<uint32_t>(points[i].level * hs) / maximum : 0;
        // With boxSize 6, height 106 and maximum 99, level 99 gives y = 3 and level 0 gives 103.
        out[i].y = hs - static_cast<int32_t>(level) + s / 2;
        if (i == 0) {
            out[i].x = s / 2;
        } else {
            const uint32_t dx =
                maximum ? static_cast<uint32_t>(points[i].time * step) / maximum : 0;
            // Builds on the previous point, so points must be computed in rising order.
            out[i].x = out[i - 1].x + static_cast<int32_t>(dx);
        }
    }
}

int32_t EnvelopeHitTest(const EnvelopeGeometry& g, const GraphPosition* positions,
                        const uint8_t* grabFlags, int32_t mx, int32_t my) {
    const int32_t s = g.boxSize;
    int32_t hit = -2;
    for (int32_t i = 0; i < g.points; ++i) {
        if (!grabFlags || !grabFlags[i])
            continue;
        const int32_t left = positions[i].x - (s / 2 + 3);
        const int32_t top = positions[i].y - (s / 2 + 3);
        // The comparisons are strict: with boxSize 6 a hit lies at most 5 pixels from the point.
        // The loop runs on, so a later point wins.
        if (left < mx && mx < left + s + 6 && top < my && my < top + s + 6)
            hit = i;
    }
    return hit;
}

bool EnvelopeDragMove(const EnvelopeGeometry& g, GraphDrag& drag, int32_t mx, int32_t my,
                      bool shift, double elapsedFactor, GraphPoint& out) {
    const int32_t dx = mx - drag.lastX;
    const int32_t dy = my - drag.lastY;
    float f = static_cast<float>(elapsedFactor);
    float horizontal, vertical;
    if (shift) {
        // Fine mode: half a unit per pixel, one value step per 20 pixels with k = 10.
        f = 1.0f;
        horizontal = 0.5f * dx;
        vertical = 0.5f * dy;
    } else {
        const float range = static_cast<float>(g.maximum - g.minimum + 1);
        const int32_t step = g.Step();
        const int32_t hs = g.height - g.boxSize;
        // Moving one full step covers the whole range: with range 100, step 100 and k = 10, one
        // pixel adds 10 units, which is one value step.
        horizontal = step ? g.k * dx * range / step : 0.0f;
        vertical = hs ? g.k * dy * range / hs : 0.0f;
        if (f != 1.0f)
            f *= 0.5f;
    }
    drag.horizontal += f * horizontal;
    drag.vertical += f * vertical;
    return FinishGraphDragMove(drag, g.minimum, g.maximum, g.boxSize, g.k, mx, my, out);
}
