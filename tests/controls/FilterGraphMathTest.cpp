#include <gtest/gtest.h>

#include <cmath>

#include "controls/FilterGraphMath.h"

namespace {

TEST(FilterGraphMath, CoefficientsOfTheModel) {
    // Reference values worked out separately in double precision.
    struct Case {
        int cutoff, resonance, type;
        double g, F, q, A, B, a1, a2;
    } cases[] = {
        {99, 0, 0, 1, 1, 1, 0.5, 1, 0, 0},
        {0, 0, 0, 0.00136263020833, 0.00232653575184, 1, 0.918047983331, 0.00427174291024,
         -1.99213842228, 0.992156670072},
        {50, 50, 0, 0.0451576700577, 0.0770369922105, 0.511717171718, 0.90322602672, 0.139163632769,
         -1.9148052533, 0.934171769984},
        {70, 99, 2, 0.183177839109, 0.30845776603, 0.033200000001, 0.91971445318, 0.567386131226,
         -1.67692260718, 0.998849629091},
        // Cutoffs outside 0..99 draw as 0 and 99.
        {-20, 0, 0, 0.00136263020833, 0.00232653575184, 1, 0.918047983331, 0.00427174291024,
         -1.99213842228, 0.992156670072},
        {150, 0, 0, 1, 1, 1, 0.5, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const FilterCoefficients k = ComputeFilterCoefficients(c.cutoff, c.resonance, c.type);
        EXPECT_NEAR(k.g, c.g, 1e-11) << c.cutoff;
        EXPECT_NEAR(k.F, c.F, 1e-11) << c.cutoff;
        EXPECT_NEAR(k.q, c.q, 1e-11) << c.cutoff;
        EXPECT_NEAR(k.A, c.A, 1e-11) << c.cutoff;
        EXPECT_NEAR(k.B, c.B, 1e-11) << c.cutoff;
        EXPECT_NEAR(k.a1, c.a1, 1e-10) << c.cutoff;
        EXPECT_NEAR(k.a2, c.a2, 1e-10) << c.cutoff;
    }
    const FilterCoefficients bp = ComputeFilterCoefficients(70, 99, 2);
    EXPECT_DOUBLE_EQ(bp.b0, bp.B);
    EXPECT_DOUBLE_EQ(bp.b1, -bp.B);
    EXPECT_DOUBLE_EQ(bp.b2, 0);
    const FilterCoefficients br = ComputeFilterCoefficients(70, 99, 3);
    EXPECT_DOUBLE_EQ(br.b1, br.B * br.B - 2);
    const FilterCoefficients none = ComputeFilterCoefficients(70, 99, 5);
    EXPECT_EQ(none.b0, 0);
    EXPECT_EQ(none.b1, 0);
    EXPECT_EQ(none.b2, 0);
}

TEST(FilterGraphMath, FlatLowPassAtFullCutoff) {
    const FilterResponse r = ComputeFilterResponse(62, 39, 99, 0, 0);
    ASSERT_EQ(r.levels.size(), 62u);
    for (double l : r.levels)
        EXPECT_NEAR(l, 0.0, 1e-9);
    ASSERT_FALSE(r.strokes.empty());
    for (const FilterStroke& s : r.strokes) {
        EXPECT_FLOAT_EQ(s.y, static_cast<float>(0.6 * 39));
        EXPECT_GT(s.x, 2);
        EXPECT_LT(s.x, 61);
    }
}

TEST(FilterGraphMath, ResponseLevelsAndBreaks) {
    const FilterResponse lp = ComputeFilterResponse(62, 39, 50, 50, 0);
    EXPECT_NEAR(lp.levels[0], 0.00871802775, 1e-7);
    EXPECT_NEAR(lp.levels[30], 8.78528208, 1e-6);
    EXPECT_NEAR(lp.levels[61], -105.840341, 1e-5);
    const FilterResponse bp = ComputeFilterResponse(62, 39, 70, 99, 2);
    EXPECT_NEAR(bp.levels[0], -103.925598, 1e-5);
    EXPECT_NEAR(bp.levels[30], -35.4340079, 1e-6);
    EXPECT_NEAR(bp.levels[61], -23.5066252, 1e-6);
    // The notch of a band reject falls below -90 at column 4 alone: nothing is drawn
    // there, and column 5 draws its curve line from its own position.
    const FilterResponse br = ComputeFilterResponse(62, 39, 2, 0, 3);
    EXPECT_LT(br.levels[4], -90);
    EXPECT_GE(br.levels[3], -90);
    EXPECT_GE(br.levels[5], -90);
    int restarts = 0;
    for (const FilterStroke& s : br.strokes) {
        if (s.fromX == s.x && s.fromY == s.y)
            ++restarts;
    }
    EXPECT_EQ(restarts, 1);
    // Any other type has a zero numerator and draws nothing.
    EXPECT_TRUE(ComputeFilterResponse(62, 39, 70, 99, 5).strokes.empty());
}

TEST(FilterGraphMath, HorizontalPositionFormulaBySize) {
    // W > 50 uses 20 (log10(W fn) + 1.6); smaller graphs 12 (log10(W fn) + 2.05).
    const FilterResponse big = ComputeFilterResponse(62, 39, 99, 0, 0);
    const FilterResponse small = ComputeFilterResponse(40, 25, 99, 0, 0);
    const double fn0 = static_cast<double>(0.0005f);
    const float bigX =
        static_cast<float>(20 * (std::log10(62 * fn0 * std::pow(1000.0, 10 / 61.0)) + 1.6));
    const float smallX =
        static_cast<float>(12 * (std::log10(40 * fn0 * std::pow(1000.0, 10 / 39.0)) + 2.05));
    bool foundBig = false, foundSmall = false;
    for (const FilterStroke& s : big.strokes)
        foundBig |= s.x == bigX;
    for (const FilterStroke& s : small.strokes)
        foundSmall |= s.x == smallX;
    EXPECT_TRUE(foundBig);
    EXPECT_TRUE(foundSmall);
}

TEST(FilterGraphMath, PointGeometryAndHorizontalDrag) {
    const FilterGeometry g{62, 39, 9, 0, 198, 10.0f};
    const GraphPosition p = FilterPointPosition(g, {0, 99, 100});
    EXPECT_EQ(p.x, 4 + 100 * 53 / 198);
    EXPECT_EQ(p.y, 4 + 30 - 99 * 30 / 198);
    EXPECT_TRUE(FilterHitTest(g, p, p.x - 8, p.y));
    EXPECT_FALSE(FilterHitTest(g, p, p.x - 9, p.y));
    EXPECT_TRUE(FilterHitTest(g, p, p.x + 8, p.y + 8));
    EXPECT_TRUE(FilterHitTest(g, p, p.x + 9, p.y));
    EXPECT_FALSE(FilterHitTest(g, p, p.x + 10, p.y)); // the box is open on both sides

    GraphDrag drag;
    BeginGraphDrag(drag, {0, 120, 100}, 198, 9, 10.0f, 20, 20);
    GraphPoint out{};
    // A horizontal move changes only the time; the level is reported unchanged.
    EXPECT_TRUE(FilterDragMove(g, drag, 21, 20, false, 1.0, out));
    EXPECT_EQ(out.level, 120);
    EXPECT_EQ(out.time, static_cast<int>((100.5f * 10 + 199 * 10.0f / 53) / 10));
    // The elapsed factor acts on the vertical direction only.
    GraphDrag slow;
    BeginGraphDrag(slow, {0, 120, 100}, 198, 9, 10.0f, 20, 20);
    FilterDragMove(g, slow, 21, 20, false, 0.03125, out);
    EXPECT_EQ(out.time, static_cast<int>((100.5f * 10 + 199 * 10.0f / 53) / 10));
}

// The plain four-pole model of graphs without a model of their own: unity
// well below the cutoff, 24 dB per octave well above it, a resonance peak
// near the cutoff, columns k / 10 for k in steps of 5.
TEST(FilterGraphMath, FourPoleLowPass) {
    EXPECT_NEAR(FourPoleCoefficients(0).fc, 20.0f, 0.01f);
    EXPECT_NEAR(FourPoleCoefficients(99).fc, 15000.0f, 1.0f);
    EXPECT_EQ(FourPoleCoefficients(-5).fc, FourPoleCoefficients(0).fc);
    EXPECT_EQ(FourPoleCoefficients(150).fc, FourPoleCoefficients(99).fc);

    const FilterResponse flat = ComputeFourPoleResponse(62, 39, 99, 0);
    ASSERT_FALSE(flat.levels.empty());
    EXPECT_NEAR(flat.levels.front(), 0.0, 0.01); // 440 x 2^(-290/60) = 15.7 Hz
    // 440 x 2^((k - 290) / 60) passes 15,625 Hz before k = 10 x 62.
    EXPECT_LT(flat.levels.size(), 124u);

    // Cutoff 40 lies at 20 x 750^(40/99) = 290 Hz; two octaves above, about -48 dB.
    const double fc = FourPoleCoefficients(40).fc;
    const FilterResponse low = ComputeFourPoleResponse(62, 39, 40, 0);
    const int k = static_cast<int>(std::round((60 * std::log2(4 * fc / 440) + 290) / 5)); // k/5
    ASSERT_LT(static_cast<size_t>(k), low.levels.size());
    EXPECT_LT(low.levels[k], -40.0);
    EXPECT_GT(low.levels[k], -56.0);

    // Resonance raises the level near the cutoff above the plain curve.
    const FilterResponse peak = ComputeFourPoleResponse(62, 39, 40, 99);
    const int kc = static_cast<int>(std::round((60 * std::log2(fc / 440) + 290) / 5));
    EXPECT_GT(peak.levels[kc], low.levels[kc] + 6.0);
    for (const FilterStroke& s : peak.strokes)
        EXPECT_NEAR(s.x * 2, std::round(s.x * 2), 1e-4); // columns in half pixels
}

} // namespace
