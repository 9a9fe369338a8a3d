/*
 * Converts pointer positions into edge values. ZoneSlopePress picks an edge and seeds the drag
 * record, which ZoneSlopeMove needs. Each move adds its distance to the accumulator, held in units
 * of 1/k of a value, so fractions carry over between moves.
 */
#include "controls/ZoneSlopeBarMath.h"

#include <algorithm>
#include <cstdlib>

void ZoneSlopePress(const ZoneSlopeState& s, int32_t mx, ZoneSlopeDrag& drag, int32_t& value) {
    const int32_t range = s.maximum - s.minimum + 1;
    value = s.barWidth > 0 ? s.minimum + (mx - s.barX) * range / s.barWidth : s.minimum;
    value = std::clamp(value, s.minimum, s.maximum);
    const int32_t dx = mx - s.barX;
    const struct {
        int32_t code;
        int32_t edge;
    } order[] = {{kZoneTop, s.zoneTop},
                 {kZoneBottom, s.zoneBottom},
                 {kTopSlopeStart, s.topSlopeStart},
                 {kBottomSlopeEnd, s.bottomSlopeEnd}};
    drag.code = -1;
    for (const auto& o : order) {
        if (std::abs(s.BarX(o.edge) - dx) < 4) {
            drag.code = o.code;
            break;
        }
    }
    // With no edge close enough, the zone's midpoint decides between bottom and top.
    if (drag.code < 0)
        drag.code = value < (s.zoneBottom + s.zoneTop) / 2 ? kZoneBottom : kZoneTop;
    drag.lastX = mx;
    drag.lastValue = value;
    // Starts mid-value so that small moves either way behave alike: k 4 and value 10 give 42, and
    // with shift 2 pixels right reach 11, 3 left reach 9.
    drag.accumulator = value * s.k + 0.5f * s.k;
}

bool ZoneSlopeMove(const ZoneSlopeState& s, ZoneSlopeDrag& drag, int32_t mx, bool shift,
                   double elapsedFactor, int32_t& value) {
    value = drag.lastValue;
    if (drag.code < 0 || mx == drag.lastX)
        return false;
    const int32_t dx = mx - drag.lastX;
    if (shift) {
        drag.accumulator += static_cast<float>(dx);
    } else if (s.barWidth > 0) {
        drag.accumulator +=
            static_cast<float>(elapsedFactor) * dx * s.k * (s.maximum - s.minimum + 1) / s.barWidth;
    }
    value = static_cast<int32_t>(drag.accumulator / s.k);
    const bool changed = value != drag.lastValue;
    drag.lastValue = value;
    drag.lastX = mx;
    return changed;
}
