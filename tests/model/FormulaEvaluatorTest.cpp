/*
 * Runs short formulas in one variable, v, through the float and the double evaluator and checks
 * values, refusals and rounding. Both return whether the formula was accepted and write the result
 * through a pointer, which a refused formula must leave untouched. The tests therefore preset the
 * result with a marker value before most calls. Accepted formulas are compared exactly, without a
 * tolerance.
 */
#include "model/FormulaEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
    const char* text;
    float v;
    float expected;
};

// Operators have no precedence: 1+2*3 is (1+2)*3 = 9, and only parentheses change the order. A
// leading minus belongs to its operand, so -v*2+100 with v = 10 is -20 + 100 = 80. Comparisons and
// the logical operators give 1 or 0; v&2 with v = 3 is 1, where a bitwise "and" would give 2.
TEST(FormulaEvaluator, EvaluatesLeftToRight) {
    const Case cases[] = {
        {"v", 12.5f, 12.5f},
        {" v", 3, 3},
        {"\r\n\t v", 3, 3},
        {"100-v", 30, 70},
        {"(100+v)", -30, 70},
        {"-1*v", -3, 3},
        {"v*2+100", -10, 80},
        {"-v*2+100", 10, 80},
        {"100-v*2", 10, 180}, // (100 - v) x 2
        {"1+2*3", 0, 9},
        {"1+(2*3)", 0, 7},
        {"((v))", 4, 4},
        {"-(v)", 4, -4},
        {"v / 4", 2, 0.5f},
        {"1.5e1+v", 1, 16},
        {".5+v", 1, 1.5f},
        {"v>5", 6, 1},
        {"v>5", 5, 0},
        {"v>=5", 5, 1},
        {"v<5", 4, 1},
        {"v<=5", 6, 0},
        {"v=5", 5, 1},
        {"v!=5", 5, 0},
        {"v!=5", 4, 1},
        {"!v", 0, 1},
        {"!v", 7, 0},
        {"!(v>5)", 6, 0},
        {"v&0", 3, 0},
        {"v&2", 3, 1},
        {"v|0", 0, 0},
        {"0|v", 2, 1},
        {"v - -1", 1, 2},
        {"v*!0", 5, 5},
    };
    for (const Case& c : cases) {
        // No case expects -999, so a result that was never written fails the comparison.
        float result = -999;
        EXPECT_TRUE(EvaluateFormulaFloat(c.text, c.v, &result)) << c.text;
        EXPECT_EQ(c.expected, result) << c.text << " v=" << c.v;
        double d = -999;
        EXPECT_TRUE(EvaluateFormulaDouble(c.text, c.v, &d)) << c.text;
        EXPECT_EQ(static_cast<double>(c.expected), d) << c.text;
    }
}

TEST(FormulaEvaluator, RejectsMalformedFormulasAndKeepsTheResult) {
    // Blanks may stand before an operand or an operator, but not at the end or before a closing
    // parenthesis. An operand takes one prefix sign at most. The spellings inf, nan and 0x10,
    // which strtod would accept, must be refused here.
    const char* const bad[] = {
        "",     "v ",   "()",   "(v",   "v)",  "+v",   "V",    "2v",  "v**2", "v==5",
        "--v",  "!!v",  "v!v",  "v-",   "*v",  "(v )", "x",    "inf", "nan",  "0x10",
        "1e",   "v 2",  "   ",  "(v)(v)", "((v)", "v+()", "1..2",
    };
    for (const char* text : bad) {
        float f = 42;
        EXPECT_FALSE(EvaluateFormulaFloat(text, 1, &f)) << '"' << text << '"';
        EXPECT_EQ(42, f) << text;
        double d = 42;
        EXPECT_FALSE(EvaluateFormulaDouble(text, 1, &d)) << '"' << text << '"';
        EXPECT_EQ(42, d) << text;
    }
    float f = 42;
    EXPECT_FALSE(EvaluateFormulaFloat(nullptr, 1, &f));
    EXPECT_EQ(42, f);
}

TEST(FormulaEvaluator, DivisionByZeroAndNotANumber) {
    float f = 0;
    // Dividing by zero is not an error: the call succeeds and passes on the infinity or NaN.
    ASSERT_TRUE(EvaluateFormulaFloat("1/0", 0, &f));
    EXPECT_TRUE(std::isinf(f));
    ASSERT_TRUE(EvaluateFormulaFloat("0/0", 0, &f));
    EXPECT_TRUE(std::isnan(f));
    // NaN compares unequal to everything, and counts as non-zero for & | !.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"v=v", nan, 0}, {"v!=v", nan, 1}, {"v<1", nan, 0}, {"!v", nan, 0},
        {"v&1", nan, 1}, {"0|v", nan, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(EvaluateFormulaFloat(c.text, c.v, &f)) << c.text;
        EXPECT_EQ(c.expected, f) << c.text;
    }
}

TEST(FormulaEvaluator, SinglePrecisionRoundsLiteralsAndV) {
    // 16777217 is not a float: the float version rounds it before adding.
    float f = 0;
    // 16777217 is 2^24 + 1, and floats of that size are 2 apart above 2^24, so it rounds to
    // 16777216. A double holds it exactly.
    ASSERT_TRUE(EvaluateFormulaFloat("16777217+0", 0, &f));
    EXPECT_EQ(16777216.0f, f);
    double d = 0;
    ASSERT_TRUE(EvaluateFormulaDouble("16777217+0", 0, &d));
    EXPECT_EQ(16777217.0, d);
    ASSERT_TRUE(EvaluateFormulaFloat("v*3", 0.1f, &f));
    EXPECT_EQ(0.1f * 3.0f, f);
}

} // namespace
