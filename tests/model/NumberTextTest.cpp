/*
 * Checks a printf-like formatter for doubles and the readers that turn text back into numbers.
 * Most cases sit in tables of input and expected result that a loop runs through, and a failing
 * row prints its input and lets the rest run. The expected texts pin down the rounding, the length
 * limit and the spelling of infinities, so they do not depend on the C library of the platform.
 * The readers are checked for how much text they consume as well as for the value.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The formatter takes an array and a count, so the single value is passed by address as an array
// of one.
std::string Format(const char* format, double a) { return FormatFloatText(format, &a, 1); }

TEST(FormatFloatText, PrintsFloatingConversions) {
    // The width counts the sign: "%+03.0f" turns 5 into "+05", three characters in all. Zero
    // filling applies to numbers only, so nan under "%05.1f" is filled with spaces.
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } const cases[] = {
        {"%.0f", 10, "10"},
        {"%f", 1.5, "1.500000"},
        {"%+.1f", 3.5, "+3.5"},
        {"%+.1f", 0, "+0.0"},
        {"%+.1f", -15, "-15.0"},
        {"%+03.0f", -5, "-05"},
        {"%+03.0f", 5, "+05"},
        {"%03.0f", 7, "007"},
        {"L%03.0f", 63, "L063"},
        {"%2.0f", 5, " 5"},
        {"%-4.0f|", 5, "5   |"},
        {"% .1f", 2, " 2.0"},
        {"%#.0f", 2, "2."},
        {"%.02f", 120, "120.00"},
        {"%+.f", 3, "+3"},
        {"%5.2f", -1.25, "-1.25"},
        {"%08.3f", -1.5, "-001.500"},
        {"%.0f", -0.0, "-0"},
        {"%.0f", -0.4, "-0"},
        {"%.3f", 1e-10, "0.000"},
        {"%.0f", 1e20, "100000000000000000000"},
        {"%.1f", std::numeric_limits<double>::infinity(), "inf"},
        {"%+5.1f", -std::numeric_limits<double>::infinity(), " -inf"},
        {"%F", std::numeric_limits<double>::infinity(), "INF"},
        {"%05.1f", std::nan(""), "  nan"},
        {"%lf", 2, "2.000000"},
        {"%+04.0f%", 50, "+050"},  // a lone '%' at the end prints nothing
        {"%.0f%%", 50, "50%"},
        {"%d", 50, "%d"},          // other directives are copied as they stand
        {"no conversion", 1, "no conversion"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Format(c.format, c.value)) << c.format << " " << c.value;
}

// Exact halves are where rounding to even would differ: it would give 0 for 0.5 and 2 for 2.5,
// where 1 and 3 are expected. A decimal such as 0.005 has no exact binary form and is rounded by
// its stored value.
TEST(FormatFloatText, RoundsExactHalvesAwayFromZero) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } const cases[] = {
        {"%.0f", 0.5, "1"},    {"%.0f", 1.5, "2"},    {"%.0f", 2.5, "3"},
        {"%.0f", -2.5, "-3"},  {"%.1f", 0.25, "0.3"}, {"%.2f", 0.125, "0.13"},
        {"%.1f", 9.95, "9.9"}, // 9.95 is stored just below the half
        {"%.1f", 9.96, "10.0"}, {"%.0f", 99.5, "100"}, {"%.2f", -0.005, "-0.01"},
        // 0.1f as a double is 0.100000001490116...; the exact value decides.
        {"%.9f", static_cast<double>(0.1f), "0.100000001"},
        {"%.20f", 0.1, "0.10000000000000000555"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Format(c.format, c.value)) << c.format << " " << c.value;
}

TEST(FormatFloatText, SeveralArgumentsAndLimits) {
    const double two[] = {30, 70};
    EXPECT_EQ("30:70", FormatFloatText("%2.0f:%2.0f", two, 2));
    // The array has two values but the count says one, so the second must not be read.
    EXPECT_EQ("30:0", FormatFloatText("%.0f:%.0f", two, 1)); // a missing argument prints 0
    const double big = 1e300;
    // 1e300 has 301 digits before the point; the result is cut to 127 characters, whether the
    // length comes from the digits or from a field width.
    EXPECT_EQ(127u, FormatFloatText("%.0f", &big, 1).size());
    EXPECT_EQ(127u, FormatFloatText("%200.0f", &big, 1).size());
    EXPECT_EQ("", FormatFloatText(nullptr, nullptr, 0));
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ("0.0000", FormatFloatText("%.4f", &tiny, 1));
}

TEST(ReadDecimal, ReadsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        // The length counts all consumed characters, leading spaces and sign included: "  -3.5x"
        // gives 2 + 4 = 6. An exponent without digits is left unread, so "1e" gives 1.
        std::size_t length;
        double value;
    } const cases[] = {
        {"12", 2, 12},       {"  -3.5x", 6, -3.5}, {"+7", 2, 7},     {".5", 2, 0.5},
        {"5.", 2, 5},        {"1e3", 3, 1000},     {"1e", 1, 1},     {"2E-1z", 4, 0.2},
        {"30:70", 2, 30},    {"inf", 0, 0},        {"nan", 0, 0},    {"0x10", 1, 0},
        {"", 0, 0},          {"-", 0, 0},          {".", 0, 0},      {"1e999", 5, HUGE_VAL},
        {"-1e999", 6, -HUGE_VAL}, {"1e-999", 6, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(c.length, ReadDecimalDouble(c.text, &value)) << c.text;
        // Length 0 means that no number was found, and the value is then left unchecked.
        if (c.length != 0) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
    float f = 0;
    EXPECT_EQ(3u, ReadDecimalFloat("0.1", &f));
    // The comparison is exact: the float read must be the very one the compiler makes of 0.1f.
    EXPECT_EQ(0.1f, f);
}

TEST(ReadInt32Base0, ReadsLikeStrtolWithA32BitLong) {
    EXPECT_EQ(42, ReadInt32Base0("42"));
    EXPECT_EQ(-30, ReadInt32Base0(" -30~30"));
    EXPECT_EQ(16, ReadInt32Base0("0x10"));
    EXPECT_EQ(8, ReadInt32Base0("010"));
    EXPECT_EQ(0, ReadInt32Base0("abc"));
    EXPECT_EQ(0, ReadInt32Base0(nullptr));
    // Values beyond 32 bits stop at the nearest limit instead of wrapping.
    EXPECT_EQ(2147483647, ReadInt32Base0("99999999999"));
    // The lowest value is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_EQ(-2147483647 - 1, ReadInt32Base0("-99999999999"));
    const char* text = "12~34";
    const char* end = nullptr;
    EXPECT_EQ(12, ReadInt32Base0(text, &end));
    // The end pointer is left on the first unread character, here the '~', so a caller can go on
    // from there to the second number of a range.
    EXPECT_EQ(text + 2, end);
}

} // namespace
