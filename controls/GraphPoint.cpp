/*
 * Turns mouse travel into whole value steps: the first function seeds two accumulators, and the
 * second divides them by k once the caller has moved them.
 */
#include "controls/GraphPoint.h"

#include <algorithm>

void BeginGraphDrag(GraphDrag& drag, const GraphPoint& point, int32_t maximum, int32_t boxSize,
                    float k, int32_t mx, int32_t my) {
    drag.index = point.index;
    drag.lastX = mx;
    drag.lastY = my;
    drag.lastTime = point.time;
    drag.lastLevel = point.level;
    drag.horizontal = (point.time + 0.5f) * k;
    // Level counts down from the top: maximum 99, boxSize 8 and level 99 give 4.5 k, which
    // truncates to 4 and reads back as 103 - 4 = 99.
    drag.vertical = (maximum + boxSize / 2 - point.level + 0.5f) * k;
}

bool FinishGraphDragMove(GraphDrag& drag, int32_t minimum, int32_t maximum, int32_t boxSize,
                         float k, int32_t mx, int32_t my, GraphPoint& out) {
    // Only the result is clamped; the accumulator keeps its overshoot.
    const int32_t time = std::clamp(static_cast<int32_t>(drag.horizontal / k), minimum, maximum);
    const int32_t level = std::clamp(
        maximum + boxSize / 2 - static_cast<int32_t>(drag.vertical / k), minimum, maximum);
    out = {drag.index, level, time};
    const bool changed = time != drag.lastTime || level != drag.lastLevel;
    drag.lastTime = time;
    drag.lastLevel = level;
    drag.lastX = mx;
    drag.lastY = my;
    return changed;
}
