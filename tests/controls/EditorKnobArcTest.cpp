// The knobs' meter arithmetic: value angles, the page knob's lit arc and its
// two masking pies, the editor knob's value and reference arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "controls/EditorKnobArc.h"

namespace {

// The page knob as the factory makes it: 228.5 degrees down to -47 degrees,
// markers 0.1 radians wide.
constexpr float kStart = 3.9880764f;
constexpr float kEnd = -0.8203046f;
constexpr float kHalf = 0.05f;

KnobMeterGeometry Meter(int minimum, int maximum) {
    KnobMeterGeometry g;
    g.minimum = minimum;
    g.maximum = maximum;
    g.start = kStart;
    g.end = kEnd;
    g.markerHalfWidth = kHalf;
    return g;
}

float F(const KnobMeterGeometry& g, std::int64_t u) {
    return g.start + static_cast<float>(u - g.minimum) * (g.end - g.start) /
                         static_cast<float>(g.maximum - g.minimum);
}

TEST(KnobArc, AnglesRunFromTheStartDownToTheEnd) {
    const KnobMeterGeometry g = Meter(0, 127);
    EXPECT_FLOAT_EQ(KnobMeterAngle(g, 0), kStart);
    EXPECT_FLOAT_EQ(KnobMeterAngle(g, 127), kEnd);
    EXPECT_LT(KnobMeterAngle(g, 64), KnobMeterAngle(g, 63));
    const KnobMeterGeometry bipolar = Meter(-64, 63);
    EXPECT_FLOAT_EQ(KnobMeterAngle(bipolar, -64), kStart);
    EXPECT_FLOAT_EQ(KnobMeterAngle(bipolar, 63), kEnd);
    // An empty range divides by nothing: every value sits at the start.
    const KnobMeterGeometry empty = Meter(5, 5);
    for (int v : {5, 0, 100})
        EXPECT_FLOAT_EQ(KnobMeterAngle(empty, v), kStart) << v;
    // Extreme ranges do not overflow.
    const KnobMeterGeometry wide =
        Meter(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    EXPECT_NEAR(KnobMeterAngle(wide, std::numeric_limits<std::int32_t>::max()), kEnd, 1e-5);
}

// The lit arc of the page knob and the pies that mask the rest, for the
// unipolar and bipolar ranges.
TEST(KnobArc, PageKnobLitArcEndpoints) {
    struct Case {
        const char* what;
        int minimum, maximum, origin, value;
        float from, to; // before widening, NAN for "see below"
    };
    const KnobMeterGeometry uni = Meter(0, 127), bi = Meter(-64, 63);
    const Case cases[] = {
        {"0..127 at its maximum: the whole meter", 0, 127, 0, 127, F(uni, 0), F(uni, 128)},
        {"0..127 in the middle", 0, 127, 0, 64, F(uni, 0), F(uni, 65)},
        {"-64..63 below the origin", -64, 63, 0, -10, F(bi, -10), F(bi, 0)},
        {"-64..63 above the origin", -64, 63, 0, 10, F(bi, 0), F(bi, 11)},
        {"-64..63 at its minimum", -64, 63, 0, -64, F(bi, -64), F(bi, 0)},
    };
    for (const Case& c : cases) {
        const KnobMeterGeometry g = Meter(c.minimum, c.maximum);
        KnobArc arc;
        ASSERT_TRUE(PageKnobLitArc(g, c.origin, c.value, &arc)) << c.what;
        EXPECT_FLOAT_EQ(arc.from, c.from) << c.what;
        EXPECT_FLOAT_EQ(arc.to, c.to) << c.what;
        KnobPie pies[2];
        KnobMaskPies(g, arc, pies);
        EXPECT_FLOAT_EQ(pies[0].start, kStart) << c.what;
        EXPECT_FLOAT_EQ(pies[0].sweep, kStart - c.from) << c.what;
        EXPECT_FLOAT_EQ(pies[1].start, c.to) << c.what;
        EXPECT_FLOAT_EQ(pies[1].sweep, c.to - kEnd) << c.what;
    }
    // At the maximum the first pie is empty and the second lies past the
    // meter's end (a negative sweep): nothing of the meter is cut.
    KnobArc full;
    ASSERT_TRUE(PageKnobLitArc(uni, 0, 127, &full));
    KnobPie pies[2];
    KnobMaskPies(uni, full, pies);
    EXPECT_FLOAT_EQ(pies[0].sweep, 0.0f);
    EXPECT_LT(pies[1].sweep, 0.0f);
}

TEST(KnobArc, ThinArcsWidenToTheMarker) {
    // 0..127 at 0: one step is 0.037 radians, narrower than the 0.1 marker.
    const KnobMeterGeometry g = Meter(0, 127);
    KnobArc arc;
    ASSERT_TRUE(PageKnobLitArc(g, 0, 0, &arc));
    const float middle = (F(g, 0) + F(g, 1)) / 2.0f;
    EXPECT_FLOAT_EQ(arc.from, middle + kHalf);
    EXPECT_FLOAT_EQ(arc.to, middle - kHalf);
    EXPECT_NEAR(arc.from - arc.to, 0.1f, 1e-6);
    // Three steps (0.11 radians) are wide enough already.
    ASSERT_TRUE(PageKnobLitArc(g, 0, 2, &arc));
    EXPECT_FLOAT_EQ(arc.from, F(g, 0));
    EXPECT_FLOAT_EQ(arc.to, F(g, 3));
}

TEST(KnobArc, EmptyRangeLeavesTheWholeMeterLit) {
    KnobArc arc{1.0f, 2.0f};
    EXPECT_FALSE(PageKnobLitArc(Meter(7, 7), 0, 7, &arc));
    EXPECT_FALSE(EditorKnobValueArc(Meter(7, 7), 0, 7, &arc));
    KnobPie p, m;
    EXPECT_FALSE(EditorKnobReferenceArc(Meter(7, 7), 0, 0, 7, &p, &m));
}

TEST(KnobArc, EditorKnobValueArcStopsAtTheValue) {
    const KnobMeterGeometry g = Meter(-64, 63);
    KnobArc arc;
    ASSERT_TRUE(EditorKnobValueArc(g, 0, 10, &arc));
    EXPECT_FLOAT_EQ(arc.from, F(g, 0));
    EXPECT_FLOAT_EQ(arc.to, F(g, 10));
    ASSERT_TRUE(EditorKnobValueArc(g, 0, -10, &arc));
    EXPECT_FLOAT_EQ(arc.from, F(g, -10));
    EXPECT_FLOAT_EQ(arc.to, F(g, 0));
    // At the origin only the marker is left.
    ASSERT_TRUE(EditorKnobValueArc(g, 0, 0, &arc));
    EXPECT_FLOAT_EQ(arc.from, F(g, 0) + kHalf);
    EXPECT_FLOAT_EQ(arc.to, F(g, 0) - kHalf);
}

TEST(KnobArc, EditorKnobReferenceArcByTheFourCases) {
    const KnobMeterGeometry g = Meter(0, 127);
    struct Case {
        const char* what;
        int origin, reference, value;
        float p, q;
    };
    const Case cases[] = {
        {"reference and origin below", 0, 20, 40, F(g, 20) + kHalf, F(g, 41) - kHalf},
        {"reference below, origin above", 100, 20, 40, F(g, 20) + kHalf, F(g, 40) + kHalf},
        {"reference above, origin below", 0, 60, 40, F(g, 40) - kHalf, F(g, 61) - kHalf},
        {"reference and origin above", 100, 60, 40, F(g, 40) + kHalf, F(g, 61) - kHalf},
    };
    for (const Case& c : cases) {
        KnobPie arc, mark;
        ASSERT_TRUE(EditorKnobReferenceArc(g, c.origin, c.reference, c.value, &arc, &mark))
            << c.what;
        EXPECT_FLOAT_EQ(arc.start, c.p) << c.what;
        EXPECT_NEAR(arc.sweep, c.p - c.q, 1e-6) << c.what;
        EXPECT_FLOAT_EQ(mark.start, F(g, c.reference) + kHalf) << c.what;
        EXPECT_NEAR(mark.sweep, (F(g, c.reference) + kHalf) - (F(g, c.reference + 1) - kHalf), 1e-6)
            << c.what;
    }
    KnobPie arc, mark;
    EXPECT_FALSE(EditorKnobReferenceArc(g, 0, 40, 40, &arc, &mark)) << "value at the reference";
    // A reference one step away still draws an arc two markers wide.
    ASSERT_TRUE(EditorKnobReferenceArc(g, 100, 40, 41, &arc, &mark));
    EXPECT_NEAR(arc.sweep, 2 * kHalf, 1e-6);
}

} // namespace
