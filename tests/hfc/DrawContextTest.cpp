// Drawing contexts: the offscreen blends exactly, clipping of the bitmap
// operations, scrolling, erasing, the vector calls' pixel placement and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/HfcBlendRow.h"
#include "hfc/HfcFont.h"
#include "tests/hfc/HfcTestSupport.h"

namespace {

// Draws small pictures whose pixels are known in advance and compares the resulting bytes, in the
// order blue, green, red, alpha. The checks build on one another: HfcBlendPixel is held to
// hand-worked numbers and to a separately written formula, and then serves as the reference for
// whole rows, for scaled opacity and for tinted glyphs. The plain row kernel is in turn the
// reference for the wide ones. Tests share no state: they make their own contexts, or get a fresh
// one or a fresh font from the Vector and Text fixtures.
constexpr float kPi = 3.14159265f;

TEST(OffscreenBlend, FixedPointTable) {
    struct Case {
        const char* what;
        Px src, dst, expected;
    };
    // Worked for the first row: As = 128 gives a = 33023 and n = 32512. Blue is (65535 x 32512 +
    // 255 x 33023) >> 24 = 127 and red is (255 x 32512 + 65535 x 33023) >> 24 = 129. The low byte
    // of 255 in each widened value is why a fully transparent blend still lifts alpha from 0 to 1:
    // (255 + 255) >> 8 = 1.
    const Case cases[] = {
        {"half red over opaque blue", {0, 0, 255, 128}, {255, 0, 0, 255}, {127, 0, 129, 255}},
        {"transparent over transparent keeps colour, alpha 1",
         {0, 0, 0, 0},
         {254, 200, 10, 0},
         {254, 200, 10, 1}},
        {"opaque is put down exactly", {1, 128, 254, 255}, {200, 100, 50, 60}, {1, 128, 254, 255}},
        {"opaque black over white", {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}},
        {"alpha only grows, clamped", {0, 0, 0, 200}, {0, 0, 0, 100}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Px d = c.dst;
        // The source alpha is passed apart from the pixel, so that callers can blend with a mapped
        // or scaled alpha without changing the source bytes.
        HfcBlendPixel(d.data(), c.src.data(), c.src[3]);
        EXPECT_EQ(d, c.expected) << c.what;
    }
}

// The blend as the widened fixed-point formula states it: every value v
// becomes v x 256 + 255, a = As x 256 + 255, n = 65535 - a.
Px WidenedBlend(Px d, Px s, std::uint32_t sourceAlpha) {
    // Because a + n is 65535, the weighted sum below is at most 65535 x 65535 = 4294836225, which
    // still fits in 32 unsigned bits. Weights with a larger sum could wrap around.
    const std::uint32_t a = sourceAlpha * 256 + 255, n = 65535 - a;
    Px out;
    for (int i = 0; i < 3; ++i)
        out[i] =
            static_cast<std::uint8_t>(((d[i] * 256u + 255) * n + (s[i] * 256u + 255) * a) >> 24);
    // Alpha is added, not weighted, so it can pass 255 and needs the clamp: 200 over 100 gives
    // (25855 + 51455) >> 8 = 301, stored as 255.
    out[3] = static_cast<std::uint8_t>(std::min(255u, ((d[3] * 256u + 255) + a) >> 8));
    return out;
}

TEST(OffscreenBlend, MatchesTheWidenedFormulaForEveryValue) {
    // Counted instead of asserted per pixel: the loops make 256 x 256 x 256, about 16.7 million,
    // comparisons, and a systematic error would otherwise flood the log.
    long mismatches = 0;
    for (std::uint32_t A = 0; A < 256; ++A) {
        for (std::uint32_t dv = 0; dv < 256; ++dv) {
            for (std::uint32_t sv = 0; sv < 256; ++sv) {
                // sv does double duty as source colour and destination alpha. Channel 0 thereby
                // meets every combination of A, dv and sv, and the alpha channel every pair of A
                // and sv, without a fourth loop.
                const Px d{static_cast<std::uint8_t>(dv), 0, 0, static_cast<std::uint8_t>(sv)};
                const Px s{static_cast<std::uint8_t>(sv), 0, 0, static_cast<std::uint8_t>(A)};
                Px got = d;
                HfcBlendPixel(got.data(), s.data(), A);
                if (got != WidenedBlend(d, s, A))
                    ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(OffscreenBlend, RowsMatchSinglePixels) {
    // The fixed seed makes the bytes the same on every run, so a failure can be repeated. The
    // generator returns bits 16 to 23 because the low bits of such a sequence repeat after short
    // periods.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    std::uint8_t halve[256];
    for (int a = 0; a < 256; ++a)
        halve[a] = static_cast<std::uint8_t>(a / 2);
    for (int count : {0, 1, 2, 7, 64}) {
        // A null map means the source alpha is used as it is; otherwise it is looked up first, so
        // 255 blends as 127 here.
        for (const std::uint8_t* map :
             {static_cast<const std::uint8_t*>(nullptr), static_cast<const std::uint8_t*>(halve)}) {
            std::vector<std::uint8_t> d(count * 4), s(count * 4);
            for (auto& v : d)
                v = next();
            // Byte 3 of every 8 is the alpha of an even pixel, so opaque pixels alternate with
            // random ones and a row function cannot pass by treating the whole row alike.
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = (i % 8 == 3) ? 255 : next();
            std::vector<std::uint8_t> expected = d;
            for (int x = 0; x < count; ++x)
                HfcBlendPixel(&expected[x * 4], &s[x * 4], map ? map[s[x * 4 + 3]] : s[x * 4 + 3]);
            HfcBlendRow(d.data(), s.data(), count, map);
            EXPECT_EQ(d, expected) << count << (map ? " mapped" : "");
        }
    }
}

// Every wide-lane kernel this processor runs gives the plain kernel's bytes:
// random rows of every length up to 65 pixels (whole groups and every tail),
// with sources whose alphas are random, all 0, all 255 or mixed runs of 0
// and 255, with and without an alpha map, at every offset a row can start.
TEST(OffscreenBlend, WideKernelsMatchThePlainOne) {
    HfcBlend::RowFunction rows[4];
    const char* names[4];
    // Row 0 has to be the plain kernel, since the loop below starts at 1 and measures the others
    // against it. With only the plain kernel available the loop does nothing and compared stays 0.
    const int n = HfcBlend::AvailableRows(rows, names, 4);
    ASSERT_GE(n, 1);
    ASSERT_STREQ(names[0], "plain");
    std::uint32_t seed = 987654321u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(seed >> 24);
    };
    std::uint8_t scaled[256];
    for (int a = 0; a < 256; ++a)
        scaled[a] = static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(a) * 0.75f));
    enum Alphas { kRandom, kZero, kOpaque, kRuns };
    long compared = 0;
    for (int k = 1; k < n; ++k) {
        for (int count = 0; count <= 65; ++count) {
            for (Alphas alphas : {kRandom, kZero, kOpaque, kRuns}) {
                for (const std::uint8_t* map : {static_cast<const std::uint8_t*>(nullptr),
                                                static_cast<const std::uint8_t*>(scaled)}) {
                    // Counted in pixels, so rows start 0, 4 or 8 bytes into the buffer. The
                    // buffers hold three pixels more than the row, which leaves at least one spare
                    // pixel behind it even at offset 2.
                    const int offset = count % 3; // unaligned starts
                    std::vector<std::uint8_t> s((count + 3) * 4), d((count + 3) * 4);
                    for (auto& v : d)
                        v = next();
                    for (std::size_t i = 0; i < s.size(); ++i) {
                        s[i] = next();
                        if (i % 4 == 3) {
                            // The random byte is drawn before it is replaced, so the generator
                            // advances equally in every alpha mode. In kRuns, with pixel p = i /
                            // 4, pixels 0 to 4 stay random, 5 to 9 are opaque, 10 to 13 are clear
                            // and 14 is random again, so the changes fall at different places
                            // within a kernel's group.
                            if (alphas == kZero)
                                s[i] = 0;
                            else if (alphas == kOpaque)
                                s[i] = 255;
                            else if (alphas == kRuns)
                                s[i] = (i / 4 / 5) % 2 ? 255 : (i / 4 / 7) % 2 ? 0 : s[i];
                        }
                    }
                    std::vector<std::uint8_t> plain = d, wide = d;
                    rows[0](plain.data() + offset * 4, s.data() + offset * 4, count, map);
                    rows[k](wide.data() + offset * 4, s.data() + offset * 4, count, map);
                    // Whole buffers are compared, not just the row, so a wide kernel that writes
                    // into the pixels before or after its row fails too.
                    EXPECT_EQ(wide, plain) << names[k] << " count " << count << " alphas " << alphas
                                           << (map ? " mapped" : "");
                    ++compared;
                }
            }
        }
    }
    // On x86 the SSE2 kernel is always there to compare.
#if defined(__x86_64__)
    EXPECT_GT(compared, 0);
#endif
}

TEST(OffscreenBlend, DrawBmpBlendsAndDrawBmpAlphaScales) {
    CHfcOffscreenContext ctx(4, 1);
    CHfcBmp src;
    src.Create(4, 1);
    FillBitmap(*ctx.GetBitmap(), {255, 0, 0, 255});
    FillBitmap(src, {0, 0, 255, 128});
    ctx.DrawBmp(0, 0, 1, 1, &src, 0, 0);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 0, 0), (Px{127, 0, 129, 255}));
    // Opacity 0.5 of alpha 128: 64. a = 64 x 256 + 255.
    ctx.DrawBmpAlpha(1, 0, 1, 1, &src, 0.5f, 0, 0);
    Px expected{255, 0, 0, 255};
    // The expected pixel comes from HfcBlendPixel, which the tests above pin down, with the scaled
    // alpha of 64 passed in.
    HfcBlendPixel(expected.data(), Px{0, 0, 255, 64}.data(), 64);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 1, 0), expected);
    // Opacities outside 0..1 stay within the byte: 3.0 acts as full, -1 as none.
    ctx.DrawBmpAlpha(2, 0, 1, 1, &src, 3.0f, 0, 0);
    FillBitmap(src, {0, 0, 255, 255});
    ctx.DrawBmpAlpha(3, 0, 1, 1, &src, -1.0f, 0, 0);
    // 128 x 3.0 is 384, clamped to 255, so red is put down whole. Clamping the opacity to 1 before
    // the multiplication would leave alpha 128 and a red of 129.
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 2, 0)[2], 255);
    // Alpha 0 is not a no-op in this formula: a is still 255, so blue drops from 255 to 254 and
    // red rises from 0 to 1.
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 3, 0), (Px{254, 0, 1, 255}));
}

TEST(OffscreenBlend, ClippingFollowsTheOrderOfItsSteps) {
    // Source columns carry their own index; the destination starts clear.
    CHfcBmp src;
    src.Create(30, 2);
    // Column 0 is black but opaque, so a copied column 0 can still be told from an untouched
    // pixel, which is all zeros.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 2; ++y)
            SetPixel(src, x, y, {static_cast<std::uint8_t>(x), 0, 0, 255});
    struct Case {
        const char* what;
        int x, y, w, h, sx, sy;
        int firstDest, firstSource, count;
    };
    // Cutting on the left or at a negative source column moves both starts and shortens the width
    // together. For x = -5, w = 20, sx = 2 the copy becomes x = 0, w = 15, sx = 7; for x = 4, w =
    // 10, sx = -3 it becomes x = 7, w = 7, sx = 0. In the last case 8 - 10 leaves -2 columns, so
    // nothing is drawn.
    const Case cases[] = {
        {"x = -5, w = 20", -5, 0, 20, 1, 2, 0, 0, 7, 15},
        {"sx = -3", 4, 0, 10, 1, -3, 0, 7, 0, 7},
        {"cut at the destination's width", 15, 0, 10, 1, 0, 0, 15, 0, 5},
        {"cut at the source's width", 0, 0, 40, 1, 25, 0, 0, 25, 5},
        {"nothing when w <= 0", -10, 0, 8, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CHfcOffscreenContext ctx(20, 2);
        ctx.Win32CopyBmp(c.x, c.y, c.w, c.h, &src, c.sx, c.sy);
        for (int x = 0; x < 20; ++x) {
            const Px p = PixelAt(*ctx.GetBitmap(), x, 0);
            if (x >= c.firstDest && x < c.firstDest + c.count)
                EXPECT_EQ(
                    p, (Px{static_cast<std::uint8_t>(c.firstSource + x - c.firstDest), 0, 0, 255}))
                    << c.what << " column " << x;
            else
                EXPECT_EQ(p, (Px{0, 0, 0, 0})) << c.what << " column " << x;
        }
        // The height is 1 in every case, so row 1 has to stay clear.
        EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 0, 1), (Px{0, 0, 0, 0})) << c.what;
        // Locks must be balanced on every path, including the one where clipping leaves nothing to
        // copy.
        EXPECT_EQ(src.GetLockCount(), 0);
        EXPECT_EQ(ctx.GetBitmap()->GetLockCount(), 0);
    }
}

TEST(OffscreenBlend, LightenRaisesChannelsWhereTheSourceShows) {
    CHfcOffscreenContext ctx(2, 1);
    CHfcBmp src;
    src.Create(2, 1);
    FillBitmap(*ctx.GetBitmap(), {100, 100, 100, 100});
    SetPixel(src, 0, 0, {50, 150, 100, 1});
    SetPixel(src, 1, 0, {255, 255, 255, 0});
    ctx.DrawBmpLighten(0, 0, 2, 1, &src, 0, 0);
    // Each colour is the larger of the two, so 100 against 50 stays 100 and 100 against 150
    // becomes 150. A source alpha of 1 is enough to count as showing, and the destination's alpha
    // is kept. The white pixel with alpha 0 changes nothing.
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 0, 0), (Px{100, 150, 100, 100}));
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 1, 0), (Px{100, 100, 100, 100}));
}

TEST(OffscreenContext, EraseRectClipsAndClearsToTransparent) {
    CHfcOffscreenContext ctx(6, 4);
    FillBitmap(*ctx.GetBitmap(), {9, 9, 9, 9});
    // The fraction is cut towards zero. Rounding -2.7 down to -3 would clear only columns 0 and 1.
    ctx.EraseRect(-2.7f, 1.0f, 5.0f, 10.0f); // x -2 w 5: columns 0 to 2, rows 1 to 3
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool cleared = x < 3 && y >= 1;
            EXPECT_EQ(PixelAt(*ctx.GetBitmap(), x, y), (cleared ? Px{0, 0, 0, 0} : Px{9, 9, 9, 9}))
                << x << "," << y;
        }
    ctx.ClearRect(HfcRect{4, 0, 6, 1});
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 5, 0), (Px{0, 0, 0, 0}));
    // 1e30 does not fit in an int, and converting such a float directly is undefined in C++. No
    // expectation follows: the call only has to return.
    ctx.EraseRect(1e30f, 0, 1, 1); // far outside: nothing
}

TEST(OffscreenContext, ScrollRectMovesWithoutSmearing) {
    struct Case {
        int dx, dy;
    };
    // Both signs of each direction are tried because source and destination overlap. Copying left
    // to right in place with dx = 1 would spread the first column over the whole row.
    for (const Case c : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}, Case{3, -2}}) {
        CHfcOffscreenContext ctx(100, 6);
        CHfcBmp& bmp = *ctx.GetBitmap();
        // Each pixel stores its own coordinates as its colour, so a wrong pixel shows where it was
        // copied from.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 100; ++x)
                SetPixel(bmp, x, y,
                         {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1, 255});
        const HfcRect strip{0, 1, 100, 5};
        ctx.ScrollRect(strip, c.dx, c.dy);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 100; ++x) {
                const int sx = x - c.dx, sy = y - c.dy;
                // A pixel changes only if the one it would come from lies in the strip. For dx =
                // 3, dy = -2, pixel (10, 1) takes (7, 3). The uncovered pixels keep their old
                // contents instead of being cleared, and rows outside the strip can be
                // overwritten.
                const bool moved = strip.Contains(sx, sy);
                const Px want =
                    moved ? Px{static_cast<std::uint8_t>(sx), static_cast<std::uint8_t>(sy), 1, 255}
                          : Px{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1, 255};
                ASSERT_EQ(PixelAt(bmp, x, y), want)
                    << "dx " << c.dx << " dy " << c.dy << " at " << x << "," << y;
            }
        }
    }
}

// Vector calls through the offscreen context's graphics (smoothing on).
class Vector : public ::testing::Test {
protected:
    Vector() : ctx(40, 40) {}
    // The default fill is opaque black on a transparent picture, so alpha is what tells drawn
    // pixels from untouched ones.
    int Alpha(int x, int y) { return PixelAt(*ctx.GetBitmap(), x, y)[3]; }
    CHfcOffscreenContext ctx;
};

TEST_F(Vector, RectanglesCoverPixelsZeroToNine) {
    ctx.FillRect(0, 0, 10, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Alpha(i, i), 255);
        EXPECT_EQ(Alpha(i, 9), 255);
    }
    EXPECT_EQ(Alpha(10, 0), 0);
    EXPECT_EQ(Alpha(0, 10), 0);
    // Without this clear, the pixels of the integer call would satisfy the checks on the float
    // form.
    ctx.ClearRect(0, 0, 40, 40);
    ctx.FillRect(0.0f, 0.0f, 10.0f, 10.0f); // float form: the same -0.5 shift
    EXPECT_EQ(Alpha(0, 0), 255);
    EXPECT_EQ(Alpha(10, 9), 0);
    ctx.ClearRect(0, 0, 40, 40);
    // The outline of a 10 by 10 rectangle runs through pixels 0 and 9, so it stays within the area
    // that FillRect covers for the same size.
    ctx.DrawRect(HfcRect{0, 0, 10, 10});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Alpha(i, 0), 255);
        EXPECT_EQ(Alpha(9, i), 255);
    }
    EXPECT_EQ(Alpha(5, 5), 0);
    EXPECT_EQ(Alpha(10, 0), 0);
}

TEST_F(Vector, LinesRunFromTheCurrentPoint) {
    ctx.SetPenColor(0xFFFF0000u);
    ctx.MoveTo(2, 5);
    ctx.LineTo(30, 5);
    // LineTo leaves the current point at its end, so this line starts at (30, 5) without another
    // MoveTo.
    ctx.LineTo(30, 20);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 15, 5), (Px{0, 0, 255, 255}));
    // The neighbouring row must be wholly empty: a line off the pixel centres would be smoothed
    // across two rows.
    EXPECT_EQ(Alpha(15, 4), 0);
    EXPECT_EQ(Alpha(30, 12), 255);
    EXPECT_EQ(Alpha(31, 12), 0);
}

TEST_F(Vector, FillCircleIsWhole) {
    ctx.FillCircle(20, 20, 10);
    for (auto [x, y] : {std::pair{20, 20}, {12, 20}, {28, 20}, {20, 12}, {20, 28}})
        EXPECT_EQ(Alpha(x, y), 255) << x << "," << y;
    EXPECT_EQ(Alpha(20, 33), 0);
    // (12, 12) is about 11.3 from the centre, outside the radius of 10 but inside the circle's
    // bounding square.
    EXPECT_EQ(Alpha(12, 12), 0);
}

TEST_F(Vector, FiveArgumentPieStartsCounterClockwiseAndSweepsClockwise) {
    // Start 0, sweep pi/2: from the +x axis down to +y (lower right).
    ctx.FillPie(20.0f, 20.0f, 10.0f, 0.0f, kPi / 2);
    // Samples 5 pixels off on both axes are about 7.1 from the centre, well inside the radius and
    // away from the straight edges, so smoothing does not affect them.
    EXPECT_EQ(Alpha(25, 25), 255);
    EXPECT_EQ(Alpha(25, 15), 0);
    EXPECT_EQ(Alpha(15, 25), 0);
    ctx.ClearRect(0, 0, 40, 40);
    // Start pi/2 lands at 270 (up): the sweep runs from up to +x (upper right).
    ctx.FillPie(20.0f, 20.0f, 10.0f, kPi / 2, kPi / 2);
    EXPECT_EQ(Alpha(25, 15), 255);
    EXPECT_EQ(Alpha(25, 25), 0);
    EXPECT_EQ(Alpha(15, 15), 0);
}

TEST_F(Vector, SixArgumentPieFollowsTheFlag) {
    // Clockwise from 0 to pi/2: lower right; counter-clockwise: upper right.
    ctx.FillPie(20.0f, 20.0f, 10.0f, 0.0f, kPi / 2, true);
    EXPECT_EQ(Alpha(26, 26), 255);
    EXPECT_EQ(Alpha(26, 14), 0);
    ctx.ClearRect(0, 0, 40, 40);
    ctx.FillPie(20.0f, 20.0f, 10.0f, 0.0f, kPi / 2, false);
    EXPECT_EQ(Alpha(26, 14), 255);
    EXPECT_EQ(Alpha(26, 26), 0);
}

TEST_F(Vector, ArcsAndClearPie) {
    ctx.SetPenWidth(2.0f);
    ctx.DrawCircle(20, 20, 10);
    EXPECT_EQ(Alpha(20, 20), 0);
    // Only a lower bound, because smoothing may share the 2-pixel pen between neighbouring rows.
    EXPECT_GT(Alpha(20, 10), 100);
    // Fills the circle's empty inside as well, so that ClearPie has something to erase at the
    // centre.
    ctx.FillRect(0, 0, 40, 40);
    ctx.ClearPie(20.0f, 20.0f, 10.0f, 0.0f, 2 * kPi);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 20, 20), (Px{0, 0, 0, 0}));
    EXPECT_EQ(Alpha(2, 2), 255);
    ctx.ClearPie(20.0f, 20.0f, 5.0f, 0.0f, kPi / 2, true);
    EXPECT_EQ(Alpha(2, 2), 255);
}

TEST(OffscreenContext, ResizeDrawsIntoTheNewPicture) {
    CHfcOffscreenContext ctx(4, 4);
    ASSERT_TRUE(ctx.IsUsable());
    EXPECT_TRUE(ctx.Resize(20, 10));
    EXPECT_EQ(ctx.GetBitmap()->m_width, 20);
    // The rectangle lies wholly outside the old 4 by 4 picture, so it shows only if drawing goes
    // to the new bitmap.
    ctx.FillRect(15, 5, 2, 2);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 16, 6)[3], 255);
}

TEST(OffscreenContext, ASizeOfZeroDrawsAfterAResize) {
    CHfcOffscreenContext ctx(0, 0); // the user is told it failed
    EXPECT_FALSE(ctx.IsUsable());
    // Drawing on an unusable context has to do nothing, even with its own bitmap as the source,
    // and must leave it able to recover through Resize.
    ctx.FillRect(0, 0, 4, 4);
    ctx.DrawBmp(0, 0, 4, 4, ctx.GetBitmap(), 0, 0);
    ASSERT_TRUE(ctx.Resize(4, 4));
    EXPECT_TRUE(ctx.IsUsable());
    ctx.FillRect(0, 0, 4, 4);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 3, 3), (Px{0, 0, 0, 255}));
}

TEST(OffscreenContext, CopyToBlendsIntoAnotherContext) {
    CHfcOffscreenContext from(3, 3), to(5, 5);
    FillBitmap(*from.GetBitmap(), {1, 2, 3, 255});
    from.CopyTo(&to, 2, 2, 2, 2, 0, 0);
    // The copy covers columns and rows 2 and 3, so (3, 3) is its last pixel and (4, 4) lies just
    // outside. The opaque source makes the blend exact.
    EXPECT_EQ(PixelAt(*to.GetBitmap(), 3, 3), (Px{1, 2, 3, 255}));
    EXPECT_EQ(PixelAt(*to.GetBitmap(), 4, 4), (Px{0, 0, 0, 0}));
    from.CopyAllTo(&to);
    EXPECT_EQ(PixelAt(*to.GetBitmap(), 0, 0), (Px{1, 2, 3, 255}));
}

// A font whose strip has a distinct grey per cell; glyph k is k % 5 + 2 wide
// and advances by k % 5 + 3.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        strip.Create(8, 128 * 4);
        // Glyph k occupies rows k x 4 to k x 4 + 3 of the strip. Its blue is k x 2, at most 254
        // for k = 127, so it fits a byte and identifies the glyph.
        for (int k = 0; k < 128; ++k)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x)
                    SetPixel(strip, x, k * 4 + y,
                             {static_cast<std::uint8_t>(k * 2), 255, 255, 255});
        // The font keeps only a pointer to the strip, so the strip has to live as long as the font
        // is used; here both are members of the fixture.
        font.glyphStrip = &strip;
        font.cellHeight = 4;
        font.textHeight = 4;
        for (int k = 0; k < 128; ++k) {
            font.glyphWidths[k] = k % 5 + 2;
            font.advanceWidths[k] = k % 5 + 3;
        }
    }
    static bool Drawn(CHfcOffscreenContext& ctx, int x) {
        return PixelAt(*ctx.GetBitmap(), x, 1)[3] != 0;
    }
    // The loops run over the size of a, so b has to be at least as large.
    static bool SamePixels(CHfcOffscreenContext& a, CHfcOffscreenContext& b) {
        for (int y = 0; y < a.GetBitmap()->m_height; ++y)
            for (int x = 0; x < a.GetBitmap()->m_width; ++x)
                if (PixelAt(*a.GetBitmap(), x, y) != PixelAt(*b.GetBitmap(), x, y))
                    return false;
        return true;
    }
    CHfcBmp strip;
    HfcFont font{};
};

TEST_F(Text, GlyphsAreTintedAndAdvanced) {
    CHfcOffscreenContext ctx(60, 4);
    ctx.DrawText(0, 0, "AB", 100, &font, 0xFFFFFFFFu, false);
    const int a = 'A', b = 'B';
    // 'A' is 65, so it is 2 wide and advances by 3; 'B' is 66 and 3 wide. Columns 0 and 1 hold A,
    // column 2 is the gap, 3 to 5 hold B and 6 is empty.
    const int wa = a % 5 + 2, adva = a % 5 + 3, wb = b % 5 + 2;
    // The tint of 255 turns 255 into 254 and the cell grey 2k into 2k x 255 >> 8;
    // the tinted cell is then blended over the transparent picture.
    Px expected{0, 0, 0, 0};
    const Px tinted{static_cast<std::uint8_t>((a * 2 * 255) >> 8), 254, 254, 254};
    HfcBlendPixel(expected.data(), tinted.data(), tinted[3]);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 0, 1), expected);
    EXPECT_NE(PixelAt(*ctx.GetBitmap(), wa - 1, 1)[3], 0);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), wa, 1)[3], 0); // glyph narrower than its advance
    EXPECT_NE(PixelAt(*ctx.GetBitmap(), adva, 1)[3], 0);
    EXPECT_NE(PixelAt(*ctx.GetBitmap(), adva + wb - 1, 1)[3], 0);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), adva + wb, 1)[3], 0);
    EXPECT_EQ(HfcTextWidth(&font, "AB"), adva + b % 5 + 3);
    EXPECT_EQ(HfcTextWidth(nullptr, "AB"), 0);
    EXPECT_EQ(HfcTextWidth(&font, nullptr), 0);
}

TEST_F(Text, WidthCutsTheFirstGlyphAndStops) {
    CHfcOffscreenContext ctx(60, 4);
    const int w = 'D' % 5 + 2; // 'D' = 68: glyph 5 wide
    ASSERT_GT(w, 2);
    ctx.DrawText(10, 0, "DDD", 2, &font, 0xFFFFFFFFu, false);
    EXPECT_NE(PixelAt(*ctx.GetBitmap(), 10, 1)[3], 0);
    EXPECT_NE(PixelAt(*ctx.GetBitmap(), 11, 1)[3], 0);
    // Covers both the cut-off columns of the first glyph, 12 to 14, and the second 'D', which
    // would start at 16.
    for (int x = 12; x < 60; ++x)
        EXPECT_EQ(PixelAt(*ctx.GetBitmap(), x, 1)[3], 0) << x;
}

TEST_F(Text, CarriageReturnMovesToTheNextTabStop) {
    struct Case {
        int x;
        bool tabs;
        int expectedX;
    };
    // Tab stops are multiples of 40 counted from the picture's left edge, not from the start of
    // the text, and a position already on a stop moves to the following one. With tabs off the
    // carriage return takes no room.
    for (const Case c :
         {Case{40, true, 80}, Case{0, true, 40}, Case{39, true, 40}, Case{40, false, 40}}) {
        CHfcOffscreenContext ctx(120, 4);
        ctx.DrawText(c.x, 0, "\rA", 200, &font, 0xFFFFFFFFu, c.tabs);
        EXPECT_TRUE(Drawn(ctx, c.expectedX)) << c.x;
        EXPECT_FALSE(Drawn(ctx, c.expectedX - 1)) << c.x;
    }
    // The step counts against the width: from 40 with width 40 nothing is left.
    CHfcOffscreenContext ctx(120, 4);
    ctx.DrawText(40, 0, "\rA", 40, &font, 0xFFFFFFFFu, true);
    for (int x = 0; x < 120; ++x)
        EXPECT_FALSE(Drawn(ctx, x)) << x;
}

TEST_F(Text, BytesAboveOneTwentySevenDrawTheReplacementGlyph) {
    CHfcOffscreenContext ctx(60, 4), replaced(60, 4);
    // Where char is signed these bytes are negative, so used directly as an index they would reach
    // in front of the 128-entry width tables.
    const char text[] = {static_cast<char>(0xE9), static_cast<char>(0x80), 0};
    ctx.DrawText(0, 0, text, 100, &font, 0xFFFFFFFFu, false);
    replaced.DrawText(0, 0, "??", 100, &font, 0xFFFFFFFFu, false);
    // Needed beside the comparison, since two empty pictures would also be equal.
    EXPECT_TRUE(Drawn(ctx, 0));
    EXPECT_TRUE(SamePixels(ctx, replaced));
    const int code = kHfcReplacementGlyph;
    EXPECT_EQ(HfcTextWidth(&font, text), 2 * (code % 5 + 3));
}

TEST_F(Text, BitmapTextDrawsWholeCells) {
    CHfcOffscreenContext ctx(60, 4);
    const char text[] = {'a', 'b', static_cast<char>(0xFF), 'c', 0};
    ctx.DrawBitmapText(0, 0, text, 3, &strip, 0, 0); // cells 8 wide, 4 high
    // The strip's blue arrives unscaled, 97 x 2 = 194 for 'a', as no tint is applied here. Each
    // character takes a full 8-pixel cell whatever the font's widths say, and the byte above 127
    // takes one too.
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 0, 1)[0], 'a' * 2);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 8, 1)[0], 'b' * 2);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 16, 1)[0], kHfcReplacementGlyph * 2);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 24, 1)[3], 0); // count 3 stops before 'c'
}

} // namespace
