/*
 * Converts in two stages: a value becomes a fraction of its range, and the fraction becomes a
 * control value, or the reverse. The functions that produce control values share one clamping
 * routine in double precision; the unit versions just fix the range at 0 to 1.
 */
#include "ValueMappings.h"

#include <cmath>

namespace {

constexpr double kSteps = 4294967295.0;
constexpr double kOffset = 2147483648.0;

// Adding 0.5 before floor rounds to the nearest step: 0.5 gives 2147483647.5 - 2147483648 + 0.5 =
// 0.
std::int32_t ControlFromFraction(double fraction) {
    const double v = std::floor(fraction * kSteps - kOffset + 0.5);
    // Guards only against what the floating-point arithmetic could round past the ends.
    if (v <= -kOffset)
        return INT32_MIN;
    if (v >= kOffset - 1.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(v);
}

std::int32_t LongFromDoubleRange(double value, double min, double max) {
    // Equal ends would divide by zero; such a range has only its minimum.
    if (!(min != max))
        return INT32_MIN;
    // The ends may come reversed: with min 1 and max 0, the value 0.25 gives (0.25 - 1) / (0 - 1)
    // = 0.75. Not-a-number counts as min.
    const double low = min < max ? min : max;
    const double high = min < max ? max : min;
    double clamped = value;
    if (std::isnan(clamped))
        clamped = min;
    if (clamped < low)
        clamped = low;
    if (clamped > high)
        clamped = high;
    return ControlFromFraction((clamped - min) / (max - min));
}

} // namespace

float FloatFromLongRange(std::int32_t value, float min, float max) {
    const float r = static_cast<float>((static_cast<double>(value) + kOffset) / kSteps);
    return min + (max - min) * r;
}

std::int32_t LongFromFloatRange(float value, float min, float max) {
    return LongFromDoubleRange(value, min, max);
}

double DoubleFromLongRange(std::int32_t value, double min, double max) {
    const double r = (static_cast<double>(value) + kOffset) / kSteps;
    return min + (max - min) * r;
}

std::int32_t LongFromRange(double value, double min, double max) {
    return LongFromDoubleRange(value, min, max);
}

float UnitFromLong(std::int32_t value) {
    return FloatFromLongRange(value, 0.0f, 1.0f);
}

std::int32_t LongFromUnit(float value) {
    return LongFromFloatRange(value, 0.0f, 1.0f);
}
