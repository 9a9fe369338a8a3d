// Control values over the whole signed 32-bit range and floating-point ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "ValueMappings.h"

namespace {

// Pins the mappings between signed 32-bit control values and float or double ranges at the points
// where they must be exact: both ends and the middle. Input beyond an end is clamped, while equal
// ends and NaN answer INT32_MIN. Round trips are checked with a tolerance, because a float cannot
// hold every control value.
TEST(ValueMappings, UnitEdges) {
    const struct {
        float unit;
        std::int32_t control;
    } cases[] = {
        {0.0f, INT32_MIN},  {1.0f, INT32_MAX}, {0.5f, 0},
        {-0.5f, INT32_MIN}, {7.0f, INT32_MAX}, {-std::numeric_limits<float>::infinity(), INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(LongFromUnit(c.unit), c.control);
    }
    EXPECT_EQ(UnitFromLong(INT32_MIN), 0.0f);
    EXPECT_EQ(UnitFromLong(INT32_MAX), 1.0f);
    EXPECT_EQ(UnitFromLong(0), 0.5f);
}

TEST(ValueMappings, RoundTripsKeepTheControlValueWithinTheFloatsResolution) {
    // The counter is 64 bits wide because the last step goes past INT32_MAX, which would overflow
    // a 32-bit one. The step changes high and low bits together and gives 256 samples.
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 0x01000001) {
        const auto control = static_cast<std::int32_t>(v);
        const std::int32_t back = LongFromUnit(UnitFromLong(control));
        // Just below 1.0 neighbouring floats lie 2^-24 apart; over a span of 2^32 control values
        // that is 256. The subtraction is widened so that it cannot overflow.
        EXPECT_LE(std::llabs(static_cast<long long>(back) - control), 256) << control;
    }
    for (float unit : {0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_EQ(UnitFromLong(LongFromUnit(unit)), unit);
}

TEST(ValueMappings, RangesAndTheirDoubleTwins) {
    EXPECT_EQ(LongFromFloatRange(-10.0f, -10.0f, 10.0f), INT32_MIN);
    EXPECT_EQ(LongFromFloatRange(10.0f, -10.0f, 10.0f), INT32_MAX);
    EXPECT_EQ(LongFromFloatRange(0.0f, -10.0f, 10.0f), 0);
    EXPECT_FLOAT_EQ(FloatFromLongRange(INT32_MAX, -10.0f, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(FloatFromLongRange(0, 20.0f, 40.0f), 30.0f);
    // A falling range: the value is clamped into it the other way round.
    EXPECT_EQ(LongFromFloatRange(1.0f, 1.0f, 0.0f), INT32_MIN);
    // -3.0 lies beyond the falling range's far end, so it is clamped to 0.0, which maps to the
    // maximum.
    EXPECT_EQ(LongFromFloatRange(-3.0f, 1.0f, 0.0f), INT32_MAX);

    EXPECT_EQ(LongFromRange(0.0, 0.0, 1.0), INT32_MIN);
    EXPECT_EQ(LongFromRange(1.0, 0.0, 1.0), INT32_MAX);
    EXPECT_EQ(LongFromRange(0.5, 0.0, 1.0), 0);
    EXPECT_DOUBLE_EQ(DoubleFromLongRange(INT32_MIN, 0.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(DoubleFromLongRange(INT32_MAX, 0.0, 1.0), 1.0);
    // Not rounded through a float: one step below the top is visible.
    EXPECT_LT(DoubleFromLongRange(INT32_MAX - 1, 0.0, 1.0), 1.0);
    // The exact result is about 1 - 2^-32, and the nearest float to that is 1.0.
    EXPECT_EQ(FloatFromLongRange(INT32_MAX - 1, 0.0f, 1.0f), 1.0f);
}

TEST(ValueMappings, EqualEndsAnswerTheMinimumInsteadOfDividingByZero) {
    EXPECT_EQ(LongFromFloatRange(0.3f, 0.5f, 0.5f), INT32_MIN);
    EXPECT_EQ(LongFromFloatRange(0.5f, 0.5f, 0.5f), INT32_MIN);
    EXPECT_EQ(LongFromRange(2.0, 1.0, 1.0), INT32_MIN);
}

TEST(ValueMappings, NotANumberAnswersTheMinimum) {
    EXPECT_EQ(LongFromUnit(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
    EXPECT_EQ(LongFromRange(std::nan(""), 0.0, 1.0), INT32_MIN);
}

} // namespace
