// The drawing context on a device context: bitmaps copied unchanged through a
// DIB section and BitBlt, and the DIB copy of a bitmap's region.
#include <gtest/gtest.h>

#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "tests/hfc/HfcTestSupport.h"

namespace {

// A memory device context with a top-down 32-bit DIB section selected.
struct MemoryDC {
    MemoryDC(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = SelectObject(dc, dib);
    }
    ~MemoryDC() {
        SelectObject(dc, previous);
        DeleteObject(dib);
        DeleteDC(dc);
    }
    Px At(int x, int y) const {
        DibSurface s{};
        EXPECT_TRUE(GetDCSurface(dc, &s));
        const std::uint8_t* p = s.bits + y * s.stride + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    HDC dc;
    HBITMAP dib;
    HGDIOBJ previous;
};

TEST(Win32Bitmap, RegionCopyIntoADibSection) {
    CHfcBmp bmp;
    bmp.Create(10, 1);
    for (int x = 0; x < 10; ++x)
        SetPixel(bmp, x, 0, {static_cast<std::uint8_t>(x + 1), 2, 3, 4});
    EXPECT_FALSE(bmp.ReleaseWin32Bitmap());
    HBITMAP dib = bmp.GetWin32Bitmap(-3, 0, 10, 1);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(bmp.GetWin32Bitmap(0, 0, 10, 1), nullptr); // one at a time

    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, dib);
    DibSurface s{};
    ASSERT_TRUE(GetDCSurface(memory, &s));
    for (int x = 0; x < 10; ++x) {
        const std::uint8_t* p = s.bits + x * 4;
        const Px got{p[0], p[1], p[2], p[3]};
        EXPECT_EQ(got, (x < 3 ? Px{0, 0, 0, 0} : Px{static_cast<std::uint8_t>(x - 2), 2, 3, 4}))
            << x;
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    EXPECT_TRUE(bmp.ReleaseWin32Bitmap());
    EXPECT_FALSE(bmp.ReleaseWin32Bitmap());
    EXPECT_NE(bmp.GetWin32Bitmap(0, 0, 2, 2), nullptr);
    bmp.Release(); // releases the held DIB section too
    EXPECT_FALSE(bmp.ReleaseWin32Bitmap());
}

TEST(WindowContext, BitmapsAreCopiedUnchanged) {
    MemoryDC target(20, 10);
    CHfcDrawContext ctx(target.dc);
    ASSERT_TRUE(ctx.IsUsable());
    CHfcBmp bmp;
    bmp.Create(6, 4);
    FillBitmap(bmp, {10, 20, 30, 40}); // translucent: no blending onto a DC
    ctx.DrawBmp(2, 3, 6, 4, &bmp, 0, 0);
    EXPECT_EQ(target.At(2, 3), (Px{10, 20, 30, 40}));
    EXPECT_EQ(target.At(7, 6), (Px{10, 20, 30, 40}));
    EXPECT_EQ(target.At(8, 6), (Px{0, 0, 0, 0}));
    // The copy stops at the bitmap's edges; its DIB section is released.
    ctx.DrawBmp(12, 0, 8, 8, &bmp, 3, 1);
    EXPECT_EQ(target.At(14, 2), (Px{10, 20, 30, 40}));
    EXPECT_EQ(target.At(15, 2), (Px{0, 0, 0, 0}));
    EXPECT_EQ(target.At(14, 3), (Px{0, 0, 0, 0}));
    EXPECT_FALSE(bmp.ReleaseWin32Bitmap());
    ctx.DrawBmpAlpha(0, 0, 1, 1, &bmp, 0.1f, 0, 0); // the opacity is ignored
    EXPECT_EQ(target.At(0, 0), (Px{10, 20, 30, 40}));
    ctx.DrawBmp(0, 5, 0, 4, &bmp, 0, 0); // no width: nothing
    EXPECT_EQ(target.At(0, 5), (Px{0, 0, 0, 0}));
}

TEST(WindowContext, VectorsPutTheColourDownAndEraseIsWhite) {
    MemoryDC target(20, 10);
    CHfcDrawContext ctx(target.dc);
    ctx.SetBrushColor(0x80102030u);
    ctx.FillRect(0, 0, 4, 4);
    EXPECT_EQ(target.At(3, 3), (Px{0x30, 0x20, 0x10, 0x80}));
    EXPECT_EQ(target.At(4, 3), (Px{0, 0, 0, 0}));
    ctx.EraseRect(10.0f, 0.0f, 3.0f, 3.0f);
    EXPECT_EQ(target.At(11, 1), (Px{255, 255, 255, 255}));

    CHfcDrawContext none(nullptr);
    EXPECT_FALSE(none.IsUsable());
    none.FillRect(0, 0, 4, 4);
    none.DrawBmp(0, 0, 1, 1, nullptr, 0, 0);
}

} // namespace
