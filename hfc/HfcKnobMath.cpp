/*
 * Pure arithmetic for knobs, wheels and value drags, with no state between calls. Pointer
 * positions become either a fraction of an arc or a signed turn, which other functions scale to a
 * value change or a position. The frame functions go the other way, from a value to a picture of
 * the strip.
 */
#include "hfc/HfcKnobMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// A turn of this many radians (300 degrees) covers a knob's whole range.
constexpr double kFullRangeTurn = 5.235988;

double Wrap(double a) {
    // fmod keeps the sign of its argument, so a negative remainder gets one turn added: -90
    // degrees becomes 270.
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

} // namespace

HfcKnobArc HfcKnobArc::FromRadians(double start, double sweep) {
    HfcKnobArc arc;
    arc.start = start;
    arc.sweep = sweep;
    arc.gapHalf = (kTwoPi - std::fabs(sweep)) / 2.0;
    // An arc of no length has no scale: every point of it is its start.
    arc.scale = sweep != 0.0 ? 1.0 / sweep : 0.0;
    return arc;
}

HfcKnobArc HfcKnobArc::FromDegrees(double start, double sweep) {
    return FromRadians(start * kPi / 180.0, sweep * kPi / 180.0);
}

HfcKnobArc HfcContinuousKnobArc() {
    return HfcKnobArc::FromDegrees(246.0, -312.0);
}

double HfcKnobAbsoluteFraction(const HfcKnobArc& arc, int x, int y, int w, int h) {
    const int dx = x - w / 2;
    const int dy = y - h / 2;
    const double theta = Wrap(std::atan2(static_cast<double>(-dy), static_cast<double>(dx)));
    if (arc.sweep < 0.0) {
        const double s = -arc.sweep;
        // A clockwise arc is measured counter-clockwise from its end, hence the 1.0 in the result.
        // For the continuous arc (start 246, sweep -312) a pointer at the top is at 90 degrees: b
        // = 90 - 246 + 312 = 156, and 1 - 156 / 312 = 0.5.
        double b = theta - arc.start + s;
        const double wrapped = Wrap(b);
        if (wrapped > s + arc.gapHalf)
            return 1.0;
        if (wrapped > s)
            return 0.0;
        // The gap is dealt with above, so b is on the arc but may be a full turn off. On the
        // continuous arc 300 degrees gives b = 366, which becomes 6 and a fraction of about 0.98.
        if (b > s + arc.gapHalf)
            b -= kTwoPi;
        else if (b < -arc.gapHalf)
            b += kTwoPi;
        return 1.0 + b * arc.scale;
    }
    double a = theta - arc.start;
    const double wrapped = Wrap(a);
    if (wrapped > arc.sweep + arc.gapHalf)
        return 0.0;
    if (wrapped > arc.sweep)
        return 1.0;
    if (a > arc.sweep + arc.gapHalf)
        a -= kTwoPi;
    else if (a < -arc.gapHalf)
        a += kTwoPi;
    return a * arc.scale;
}

double HfcKnobRelativeTurn(int x0, int y0, int x1, int y1, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    // Clockwise from the top.
    const double a0 = std::atan2(x0 - cx, cy - y0);
    double a1 = std::atan2(x1 - cx, cy - y1);
    // The cross product of the two pointer directions, positive for a clockwise move. The angles
    // jump between 180 and -180 degrees straight below the centre, so going clockwise from 170 to
    // -170 turns the latter into 190 and answers 20 degrees, not -340.
    const double sense = (y0 - cy) * (cx - x1) - (y1 - cy) * (cx - x0);
    if (sense > 0.0 && a0 > a1)
        a1 += kTwoPi;
    else if (sense < 0.0 && a1 > a0)
        a1 -= kTwoPi;
    return a1 - a0;
}

int HfcKnobTurnDelta(int minimum, int maximum, double turn) {
    // The cast drops the fraction: over a range of 0 to 127, a turn of 150 degrees gives 63, and
    // one under about 2.4 degrees gives 0.
    return static_cast<int>(static_cast<double>(maximum - minimum) * turn / kFullRangeTurn);
}

double HfcSelectKnobTurnFraction(const HfcKnobArc& arc, double turn) {
    double change = turn * 0.5;
    if (arc.sweep < -kPi / 2.0)
        change *= 0.333;
    return change;
}

int HfcSelectKnobPosition(double fraction, int positions) {
    if (positions < 1)
        return 0;
    const double p = positions;
    // The small offset moves each threshold up slightly: with 4 positions, fraction 0.5 gives
    // 1.875 and so position 1, and position 2 starts at 0.53125.
    const double raw = p * fraction - 1.0 / (2.0 * p);
    if (!(raw > 0.0)) // also a fraction that is not a number
        return 0;
    if (raw >= p - 1.0)
        return positions - 1;
    return static_cast<int>(raw);
}

int HfcKnobFrame(int value, int minimum, int maximum, int frames, int mapping) {
    int frame = 0;
    if (mapping == 0) {
        // The subtracted term keeps the maximum inside the strip: 127 of 127 with 128 frames gives
        // just under 128, so frame 127. The minimum plays no part in this mapping.
        if (maximum != 0 && frames > 1)
            frame = static_cast<int>(static_cast<float>(value) / static_cast<float>(maximum) *
                                         static_cast<float>(frames) -
                                     1.0f / static_cast<float>(frames - 1));
    } else {
        // Both ends belong to the range, hence the + 1: 127 in 0 to 127 with 64 frames gives 127 *
        // 64 / 128 = 63. The 64-bit type keeps the product from overflowing. Only the low end is
        // limited afterwards.
        const long long range = static_cast<long long>(maximum) - minimum + 1;
        if (range != 0)
            frame = static_cast<int>((static_cast<long long>(value) - minimum) * frames / range);
    }
    return std::max(frame, 0);
}

int HfcNonLinearKnobFrame(int value, int minimum, int maximum, int middle, int frames) {
    // The middle value lands exactly on this frame, whatever the lengths of the two sides.
    const long long half = frames / 2;
    long long frame = 0;
    if (value < middle) {
        const long long range = static_cast<long long>(middle) - minimum + 1;
        if (range != 0)
            frame = (static_cast<long long>(value) - minimum) * half / range;
    } else {
        const long long range = static_cast<long long>(maximum) - middle + 1;
        if (range != 0)
            frame = half + (static_cast<long long>(value) - middle) * half / range;
    }
    return static_cast<int>(std::max<long long>(frame, 0));
}

int HfcWheelFrame(int value, int minimum, int maximum, int frames) {
    return HfcKnobFrame(value, minimum, maximum, frames, 1);
}

int HfcLinearDragAccumulate(int accumulator, int lastY, int y, int step, bool fine) {
    if (fine)
        step = 1;
    else if (step > 0 && accumulator % step != 0) {
        // Down to the grid point below (towards minus infinity, so that
        // negative accumulators align the same way), and one step up when
        // the pointer moves down: the step below then lands on the grid
        // point under the old value, a step up on the one above it.
        int floored = accumulator / step * step;
        // Division truncates towards zero, so a negative value needs one more step down. With step
        // 4, -10 floors to -12 and 10 to 8; from 10, one pixel up then gives 12 and one pixel down
        // gives 8.
        if (accumulator < 0)
            floored -= step;
        accumulator = floored;
        if (y > lastY)
            accumulator += step;
    }
    return accumulator + (lastY - y) * step;
}
