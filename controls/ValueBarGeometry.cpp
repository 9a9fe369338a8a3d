#include "controls/ValueBarGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {
// Products of a pixel count and a value span can pass 32 bits for wide ranges.
using Wide = std::int64_t;
} // namespace

int ValueBarOriginOffset(int minimum, int maximum, int origin, int barWidth) {
    if (maximum == minimum)
        return 0;
    return static_cast<int>(static_cast<Wide>(origin - minimum) * barWidth /
                            (static_cast<Wide>(maximum) - minimum));
}

ValueBarFill ValueBarFillFor(int value, int minimum, int maximum, int origin, int barWidth) {
    ValueBarFill fill;
    if (maximum < minimum)
        return fill;
    // A value the page has not set yet may lie outside the range; past the
    // origin's side of the range it would divide by zero below.
    const Wide v = std::clamp(value, minimum, maximum);
    const Wide o = origin, min = minimum, max = maximum, w = barWidth;
    const Wide offset = ValueBarOriginOffset(minimum, maximum, origin, barWidth);
    const bool atLeft = ValueBarOriginAtLeft(minimum, origin);
    fill.start = static_cast<int>(offset);
    if (v == o) {
        fill.width = atLeft ? 0 : 1;
    } else if (v > o) {
        if (atLeft)
            fill.width = static_cast<int>(((w - offset) * (v - o) + (max - o) - 1) / (max - o));
        else
            fill.width =
                static_cast<int>(((w - offset - 1) * (v - o) + (max - o) - 1) / (max - o) + 1);
    } else {
        const Wide q = ((v - o) * offset + (min - o) + 1) / (min - o);
        fill.start = static_cast<int>(offset - q);
        fill.width = static_cast<int>(q + 1);
    }
    return fill;
}

int ValueBarValueAt(int x, int minimum, int maximum, int barWidth) {
    if (barWidth <= 0)
        return minimum;
    return static_cast<int>(minimum + (static_cast<Wide>(maximum) - minimum + 1) * x / barWidth);
}
