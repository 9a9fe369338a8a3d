/*
 * Turns velocities into pixel rows for a column graph, with y counted downwards from the control's
 * top. ComputeVeloZoneLayout stacks the zones from the global top down, using VeloZoneHeight for
 * each boundary. ComputeVeloZoneColumns then takes one resulting box and derives its eight ramp
 * columns.
 */
#include "controls/VeloZoneLayout.h"

#include <algorithm>

const uint32_t kVeloZoneColumnColours[8] = {0xFF102080, 0xFF0060C0, 0xFF3080D0, 0xFF70B0E0,
                                            0xFF3080D0, 0xFF0060C0, 0xFF102080, 0xFF000000};

int32_t VeloZoneHeight(const VeloZoneGeometry& g, int32_t velocity) {
    const int32_t r = g.Range();
    // Guards the division, and std::clamp too, which needs minimum <= maximum.
    if (r <= 0)
        return 1;
    const int32_t v = std::clamp(velocity, g.minimum, g.maximum);
    // With range 1 to 127 and an area of 100, velocity 64 gives 12801 / 254 = 50 pixels.
    return std::max(1, ((v - g.minimum + 1) * g.AreaHeight() * 2 + 1) / (2 * r));
}

VeloZoneLayout ComputeVeloZoneLayout(const VeloZoneGeometry& g,
                                     const std::vector<VeloZoneInput>& zones) {
    VeloZoneLayout layout;
    const int32_t b = g.Bottom();
    layout.yTop = b - VeloZoneHeight(g, g.globalTop);
    layout.yBottom = b + 1 - VeloZoneHeight(g, g.globalBottom);
    int32_t runningTop = layout.yTop;
    for (size_t i = 0; i < zones.size(); ++i) {
        const VeloZoneInput& z = zones[i];
        const int32_t value = g.mode == 2 ? 1 : z.bottom;
        const int32_t y = std::min(b + 1 - VeloZoneHeight(g, value), layout.yBottom);
        const bool hidden = z.follow == 1 && !z.marked;
        VeloZoneBox box{6 + static_cast<int32_t>(i) * g.columnWidth, b, b};
        // A hidden zone, or one ending above runningTop, keeps the empty box at b, so indices
        // still match the input and the next zone takes the space.
        if (y >= runningTop && !hidden) {
            box.top = runningTop;
            box.bottom = y;
            runningTop = y;
        }
        layout.zones.push_back(box);
    }
    return layout;
}

VeloZoneColumns ComputeVeloZoneColumns(const VeloZoneGeometry& g, const VeloZoneInput& zone,
                                       const VeloZoneBox& box) {
    VeloZoneColumns c{};
    const int32_t r = g.Range() > 0 ? g.Range() : 1;
    const int32_t ha = g.AreaHeight();
    const int32_t xf = g.mode == 2 ? 0 : zone.xfade;
    const int32_t yb = box.bottom - 7;
    const int32_t d = (ha * xf * 2 + 1) / (2 * r);
    if (zone.curve == 0 || zone.curve == 1) {
        for (int k = 0; k < 4; ++k) {
            // The spread falls to 0 at k = 3. For range 127, area 100 and xfade 20, straight gives
            // 15, 10, 5, 0 and curved 8, 3, 0, 0.
            const int32_t e = zone.curve == 0 ? ((6 - 2 * k) * ha * xf + 1) / (6 * r)
                                              : (2 * ha * (3 - k) * (3 - k) * xf + 1) / (32 * r);
            c.upper[k] = c.upper[7 - k] = yb - e;
            c.lower[k] = c.lower[7 - k] = yb + e - d + 1;
        }
    } else {
        for (int k = 0; k < 8; ++k) {
            c.upper[k] = yb;
            c.lower[k] = yb - d + 1;
        }
    }
    return c;
}
