// Mappings between the host's control values, which use the whole signed
// 32-bit range (-2147483648 to 2147483647, 4294967295 steps), and
// floating-point ranges such as a VST parameter's 0 to 1.
#pragma once

#include <cstdint>

// min + (max - min) * r, where r = (value + 2^31) / 4294967295 rounded to a float.
float FloatFromLongRange(std::int32_t value, float min, float max);
// The value clamped into the range, mapped onto the control range and rounded
// to the nearest step. A range whose ends are equal answers its minimum's
// control value, -2147483648.
std::int32_t LongFromFloatRange(float value, float min, float max);
// The same in double precision, without rounding r to a float.
double DoubleFromLongRange(std::int32_t value, double min, double max);
std::int32_t LongFromRange(double value, double min, double max);

// A VST parameter value from a control value, and back.
float UnitFromLong(std::int32_t value);
std::int32_t LongFromUnit(float value);
