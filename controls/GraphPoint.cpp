#include "controls/GraphPoint.h"

void BeginGraphDrag(GraphDrag& drag, const GraphPoint& point, int32_t maximum, int32_t boxSize,
                    float k, int32_t mx, int32_t my) {
    drag.index = point.index;
    drag.lastX = mx;
    drag.lastY = my;
    drag.lastTime = point.time;
    drag.lastLevel = point.level;
    drag.horizontal = (point.time + 0.5f) * k;
    drag.vertical = (maximum + boxSize / 2 - point.level + 0.5f) * k;
}
