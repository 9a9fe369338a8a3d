// The drawing layer: the straight-alpha compositing exactly, the coverage of
// the shapes loosely (inside, outside, on the edge), clips and bitmap locks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "gdiplus/GdiPlusComposite.h"
#include "gdiplus/GdiPlusFlat.h"

using namespace Gdiplus;

namespace {

using Px = std::array<std::uint8_t, 4>; // B, G, R, A

// Both functions edit four bytes in place, stored as B, G, R, A, while the colour comes as
// 0xAARRGGBB. That is why 0xFF102030 is expected back as {0x30, 0x20, 0x10, 255}. Colours are
// straight, not multiplied by alpha. The comparison allows no tolerance, so a change in rounding
// fails here.
TEST(GdiPlusComposite, BlendOverAndPutCopyTable) {
    struct Case {
        const char* what;
        bool copy;
        Px dst;
        std::uint32_t argb;
        // Runs from 0, untouched, to 255, fully covered. For a blend it scales the colour's alpha:
        // opaque red at 128 over an empty pixel gives alpha 128 with red still 255.
        unsigned coverage;
        Px expected;
    };
    // In "half over half" the source alpha is 128 and the blue below keeps 128 * 127 / 255 =
    // 63.75, so the result's alpha is 191.75, rounded to 192. Dividing by that alpha gives red 255
    // * 128 / 191.75 = 170 and blue 255 * 63.75 / 191.75 = 85. A copy at full coverage ignores the
    // old pixel, and at partial coverage it mixes old and new: blue 127, red 128.
    const Case cases[] = {
        {"alpha 0 leaves the pixel", false, {1, 2, 3, 4}, 0x00FFFFFF, 255, {1, 2, 3, 4}},
        {"coverage 0 leaves the pixel", false, {1, 2, 3, 4}, 0xFFFFFFFF, 0, {1, 2, 3, 4}},
        {"opaque is exact", false, {9, 9, 9, 9}, 0xFF102030, 255, {0x30, 0x20, 0x10, 255}},
        {"half red over opaque blue", false, {255, 0, 0, 255}, 0x80FF0000, 255, {127, 0, 128, 255}},
        {"over transparent keeps the colour",
         false,
         {7, 7, 7, 0},
         0x80C86432,
         255,
         {0x32, 0x64, 0xC8, 0x80}},
        {"half coverage over transparent", false, {0, 0, 0, 0}, 0xFFFF0000, 128, {0, 0, 255, 128}},
        {"half over half", false, {255, 0, 0, 128}, 0x80FF0000, 255, {85, 0, 170, 192}},
        {"copy puts alpha 0 down", true, {5, 6, 7, 255}, 0x00000000, 255, {0, 0, 0, 0}},
        {"copy puts translucent down", true, {5, 6, 7, 255}, 0x40010203, 255, {3, 2, 1, 0x40}},
        {"copy mixes at an edge", true, {255, 0, 0, 255}, 0xFFFF0000, 128, {127, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        Px px = c.dst;
        if (c.copy)
            GdiplusComposite::PutCopy(px.data(), c.argb, c.coverage);
        else
            GdiplusComposite::BlendOver(px.data(), c.argb, c.coverage);
        EXPECT_EQ(px, c.expected) << c.what;
    }
}

// A bitmap with a graphics, a pen and a brush, and pixel access.
class Canvas : public ::testing::Test {
protected:
    static constexpr int W = 40, H = 40;
    void SetUp() override {
        ASSERT_EQ(GdipCreateBitmapFromScan0(W, H, 0, PixelFormat32bppARGB, nullptr, &bmp), Ok);
        ASSERT_EQ(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bmp), &g), Ok);
        // The tests that expect partly covered edges depend on this mode; the one for hard edges
        // switches it off itself.
        ASSERT_EQ(GdipSetSmoothingMode(g, SmoothingModeAntiAlias), Ok);
        ASSERT_EQ(GdipCreatePen1(0xFF000000, 1.0f, UnitWorld, &pen), Ok);
        // Pen and brush are opaque black and the new bitmap is all zero, so a pixel's alpha after
        // one draw is the coverage it got.
        ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
    }
    void TearDown() override {
        GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
        GdipDeletePen(pen);
        // The graphics goes before the bitmap it draws on.
        GdipDeleteGraphics(g);
        GdipDisposeImage(reinterpret_cast<GpImage*>(bmp));
    }
    // Locks the whole bitmap for one pixel and unlocks it before returning, since a bitmap that is
    // still locked refuses the next lock. x and y must lie inside W by H; nothing here checks
    // them.
    Px At(int x, int y) {
        BitmapData d{};
        GpRect r{0, 0, W, H};
        EXPECT_EQ(GdipBitmapLockBits(bmp, &r, ImageLockModeRead, PixelFormat32bppARGB, &d), Ok);
        Px p;
        // Rows are Stride bytes apart and a pixel takes 4 bytes.
        std::memcpy(p.data(), static_cast<std::uint8_t*>(d.Scan0) + y * d.Stride + x * 4, 4);
        GdipBitmapUnlockBits(bmp, &d);
        return p;
    }
    int Alpha(int x, int y) { return At(x, y)[3]; }
    GpBrush* Brush() { return reinterpret_cast<GpBrush*>(brush); }

    GpBitmap* bmp = nullptr;
    GpGraphics* g = nullptr;
    GpPen* pen = nullptr;
    GpSolidFill* brush = nullptr;
};

TEST_F(Canvas, RectangleFillFromMinusHalfCoversWholePixels) {
    // Pixel centres lie on whole coordinates, so pixel i spans i - 0.5 to i + 0.5. This rectangle
    // runs from -0.5 to 9.5 and fills pixels 0 to 9 with no soft edge.
    ASSERT_EQ(GdipFillRectangle(g, Brush(), -0.5f, -0.5f, 10, 10), Ok);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Alpha(i, 0), 255);
        EXPECT_EQ(Alpha(0, i), 255);
        EXPECT_EQ(Alpha(9, i), 255);
    }
    EXPECT_EQ(Alpha(10, 5), 0);
    EXPECT_EQ(Alpha(5, 10), 0);
}

TEST_F(Canvas, RectangleFillOnPixelCentresHalfCoversItsEdges) {
    ASSERT_EQ(GdipFillRectangle(g, Brush(), 10, 10, 10, 10), Ok);
    EXPECT_EQ(Alpha(15, 15), 255);
    // The left edge at 10 cuts pixel 10, which spans 9.5 to 10.5, in half; the right edge at 20
    // does the same to pixel 20. Half of 255 is about 128, with some room for the rasterizer.
    EXPECT_NEAR(Alpha(10, 15), 128, 8);
    EXPECT_NEAR(Alpha(20, 15), 128, 8);
    EXPECT_EQ(Alpha(21, 15), 0);
    EXPECT_EQ(Alpha(9, 15), 0);
}

TEST_F(Canvas, RectangleOutlineCoversItsBorderPixels) {
    // A pen of width 1 reaches half a pixel to either side of the line, so the sides at 0 and 9
    // fill exactly the pixels 0 and 9 and leave 1 to 8 empty.
    ASSERT_EQ(GdipDrawRectangle(g, pen, 0, 0, 9, 9), Ok);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Alpha(i, 0), 255) << i;
        EXPECT_EQ(Alpha(i, 9), 255) << i;
        EXPECT_EQ(Alpha(0, i), 255) << i;
        EXPECT_EQ(Alpha(9, i), 255) << i;
    }
    EXPECT_EQ(Alpha(1, 1), 0);
    EXPECT_EQ(Alpha(5, 5), 0);
    EXPECT_EQ(Alpha(10, 5), 0);
}

// The line lies at y = 3 and its stroke spreads half the width up and down. Width 4 spans 1 to 5:
// rows 2 to 4 are full, while rows 1 and 5 are half covered. Width 0.5 spans 2.75 to 3.25, half of
// row 3. Column 15 is far from both ends, so caps play no part.
TEST_F(Canvas, LineWidthsCoverTheirRows) {
    struct Case {
        float width;
        int row;
        int lo, hi;
    };
    const Case cases[] = {
        {1.0f, 3, 255, 255}, {1.0f, 2, 0, 0},     {1.0f, 4, 0, 0},     {0.5f, 3, 100, 160},
        {0.5f, 2, 0, 0},     {4.0f, 3, 255, 255}, {4.0f, 2, 255, 255}, {4.0f, 1, 100, 160},
        {4.0f, 5, 100, 160}, {4.0f, 0, 0, 0},     {2.0f, 3, 255, 255}, {2.0f, 2, 100, 160},
    };
    for (const Case& c : cases) {
        // Without this, strokes of earlier cases would add to the row being measured.
        GdipGraphicsClear(g, 0);
        GdipSetPenWidth(pen, c.width);
        ASSERT_EQ(GdipDrawLine(g, pen, 2, 3, 30, 3), Ok);
        const int a = Alpha(15, c.row);
        EXPECT_GE(a, c.lo) << "width " << c.width << " row " << c.row;
        EXPECT_LE(a, c.hi) << "width " << c.width << " row " << c.row;
    }
}

TEST_F(Canvas, PiesFollowTheirAnglesClockwiseWithYDown) {
    // Start 0, sweep 90: from the +x axis down to the +y axis.
    ASSERT_EQ(GdipFillPie(g, Brush(), 10, 10, 20, 20, 0, 90), Ok);
    // The box gives centre (20, 20) and radius 10. The four probes lie 5 pixels off the centre on
    // both axes, about 7.1 away, one well inside each quadrant.
    EXPECT_EQ(Alpha(25, 25), 255);
    EXPECT_EQ(Alpha(15, 15), 0);
    EXPECT_EQ(Alpha(25, 15), 0);
    EXPECT_EQ(Alpha(15, 25), 0);
    GdipGraphicsClear(g, 0);
    // A negative sweep turns the other way: up from the +x axis.
    ASSERT_EQ(GdipFillPie(g, Brush(), 10, 10, 20, 20, 0, -90), Ok);
    EXPECT_EQ(Alpha(25, 15), 255);
    EXPECT_EQ(Alpha(25, 25), 0);
}

TEST_F(Canvas, FullPieIsADiscWithSoftEdges) {
    ASSERT_EQ(GdipFillPie(g, Brush(), 10, 10, 20, 20, 0, -360), Ok);
    EXPECT_EQ(Alpha(20, 20), 255);
    EXPECT_EQ(Alpha(20, 12), 255);
    EXPECT_EQ(Alpha(35, 20), 0);
    EXPECT_EQ(Alpha(11, 11), 0);
    // The rim crosses the middle of this pixel, so it is about half covered; the bounds only rule
    // out empty and full.
    const int edge = Alpha(30, 20);
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
}

TEST_F(Canvas, ArcStrokesOnlyTheRim) {
    GdipSetPenWidth(pen, 2.0f);
    ASSERT_EQ(GdipDrawArc(g, pen, 10, 10, 20, 20, 0, 360), Ok);
    EXPECT_EQ(Alpha(20, 20), 0);
    // The stroke covers radii 9 to 11, and this pixel spans about 9.5 to 10.5, so it is nearly
    // full.
    EXPECT_GT(Alpha(30, 20), 200);
    EXPECT_GT(Alpha(10, 20), 200);
    EXPECT_GT(Alpha(20, 30), 200);
    EXPECT_EQ(Alpha(33, 20), 0);
}

TEST_F(Canvas, ClipPathClearHoldsWholePixels) {
    GdipGraphicsClear(g, 0xFFFFFFFF);
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    ASSERT_EQ(GdipAddPathPie(path, 10, 10, 20, 20, 0, 360), Ok);
    ASSERT_EQ(GdipSetClipPath(g, path, CombineModeReplace), Ok);
    // Clears only inside the clip, so the white outside it survives.
    ASSERT_EQ(GdipGraphicsClear(g, 0), Ok);
    // Drawing stays inside the clip too.
    ASSERT_EQ(GdipFillRectangle(g, Brush(), 19.5f, -0.5f, 1, 40), Ok);
    ASSERT_EQ(GdipResetClip(g), Ok);
    GdipDeletePath(path);
    EXPECT_EQ(At(15, 20), (Px{0, 0, 0, 0}));
    EXPECT_EQ(At(20, 20), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(20, 5), (Px{255, 255, 255, 255}));
    EXPECT_EQ(At(2, 2), (Px{255, 255, 255, 255}));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Px p = At(x, y);
            // A soft clip edge would leave alphas between 0 and 255 on the rim, even though
            // smoothing is on.
            EXPECT_TRUE(p == (Px{0, 0, 0, 0}) || p[3] == 255) << x << "," << y;
        }
    }
}

TEST_F(Canvas, WithoutSmoothingEdgesAreWholePixels) {
    GdipSetSmoothingMode(g, SmoothingModeNone);
    GdipFillPie(g, Brush(), 5, 5, 25, 25, 10, 200);
    GdipDrawLine(g, pen, 0, 0, 39, 17);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int a = Alpha(x, y);
            EXPECT_TRUE(a == 0 || a == 255) << x << "," << y;
        }
    }
}

TEST_F(Canvas, SourceCopyReplacesAndSourceOverBlends) {
    GdipGraphicsClear(g, 0xFF0000FF);
    GdipSetSolidFillColor(brush, 0x80FF0000);
    GdipFillRectangle(g, Brush(), -0.5f, -0.5f, 5, 5);
    EXPECT_EQ(At(2, 2), (Px{127, 0, 128, 255}));
    GdipSetCompositingMode(g, CompositingModeSourceCopy);
    GdipFillRectangle(g, Brush(), -0.5f, -0.5f, 5, 5);
    // Copying drops the blue below and stores the brush's own alpha, where the blend had kept the
    // pixel opaque.
    EXPECT_EQ(At(2, 2), (Px{0, 0, 255, 0x80}));
}

TEST_F(Canvas, ShapesOutsideOrNotFiniteTouchNothing) {
    EXPECT_EQ(GdipFillRectangle(g, Brush(), 1e30f, 1e30f, 10, 10), Ok);
    // Huge but finite, from -1e30 to 1e30, so it covers the whole bitmap and must still be drawn.
    EXPECT_EQ(GdipFillRectangle(g, Brush(), -1e30f, -1e30f, 2e30f, 2e30f), Ok);
    EXPECT_EQ(Alpha(0, 0), 255);
    GdipGraphicsClear(g, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(GdipDrawLine(g, pen, nan, 0, 10, 10), InvalidParameter);
    EXPECT_EQ(GdipFillPie(g, Brush(), -100, -100, 50, 50, 0, 360), Ok);
    EXPECT_EQ(Alpha(0, 0), 0);
}

TEST(GdiPlusBitmap, CreateAndLockRules) {
    GpBitmap* b = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(0, 10, 0, PixelFormat32bppARGB, nullptr, &b),
              InvalidParameter);
    EXPECT_EQ(b, nullptr);
    // At 4 bytes a pixel this asks for 40,000,000,000 bytes, more than 32 bits can count, so the
    // size must not wrap to a small one.
    EXPECT_EQ(GdipCreateBitmapFromScan0(100000, 100000, 0, PixelFormat32bppARGB, nullptr, &b),
              OutOfMemory);
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &b), Ok);
    BitmapData d{}, d2{};
    // The second rectangle starts at 1 and is 3 wide, ending at 4 in a bitmap 3 wide; it is
    // refused, not cut.
    GpRect all{0, 0, 3, 2}, outside{1, 0, 3, 2};
    EXPECT_EQ(GdipBitmapLockBits(b, &outside, ImageLockModeWrite, PixelFormat32bppARGB, &d),
              InvalidParameter);
    ASSERT_EQ(GdipBitmapLockBits(b, &all, ImageLockModeWrite, PixelFormat32bppARGB, &d), Ok);
    EXPECT_EQ(d.Stride, 12);
    EXPECT_EQ(d.Width, 3u);
    EXPECT_EQ(d.Height, 2u);
    const auto* p = static_cast<const std::uint8_t*>(d.Scan0);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(p[i], 0);
    // A second lock fails while the first is held. It gets its own BitmapData, so d stays as the
    // first lock filled it for the unlock.
    EXPECT_EQ(GdipBitmapLockBits(b, &all, ImageLockModeWrite, PixelFormat32bppARGB, &d2),
              WrongState);
    EXPECT_EQ(GdipBitmapUnlockBits(b, &d), Ok);
    EXPECT_EQ(GdipBitmapUnlockBits(b, &d), WrongState);
    EXPECT_EQ(GdipDisposeImage(reinterpret_cast<GpImage*>(b)), Ok);
}

} // namespace
