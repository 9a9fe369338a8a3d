/*
 * Draws into an in-memory bitmap of four bytes per pixel in two ways: GDI+ calls on a graphics
 * bound to the bitmap, and direct work on its locked bits. The blending operations share one
 * routine that clips, locks and walks the rows, and differ in the row function they hand it;
 * erasing and scrolling clip and lock for themselves. The graphics depends on the bitmap, so it is
 * dropped before the bitmap is remade or deleted and bound again afterwards. The finished picture
 * leaves through CopyTo, which lets the target context draw the bitmap.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/HfcMessageBox.h"
#include "base/HfcRuntime.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"

CHfcOffscreenContext::CHfcOffscreenContext(int width, int height) {
    m_bitmap = new CHfcBmp;
    m_bitmap->Create(width, height);
    // Without a graphics (a bitmap of no size) the pen and brush are still
    // made, so that a later Resize gives a context that draws.
    if (!MakeGraphics())
        HfcMessageBox("Failed to create a Graphics object.", "HFC Error", 0, 0);
    CreatePenAndBrush();
}

CHfcOffscreenContext::~CHfcOffscreenContext() {
    // The graphics draws into the bitmap: it goes first.
    if (m_graphics) {
        GdipDeleteGraphics(m_graphics);
        m_graphics = nullptr;
    }
    if (m_bitmap) {
        m_bitmap->Release();
        delete m_bitmap;
    }
}

// Any earlier graphics is deleted first, so a repeated call leaks nothing. On failure m_graphics
// ends as null, the value that Resize and the destructor test before deleting.
bool CHfcOffscreenContext::MakeGraphics() {
    if (m_graphics) {
        GdipDeleteGraphics(m_graphics);
        m_graphics = nullptr;
    }
    GpBitmap* target = m_bitmap->GetGpBitmap();
    if (!target || GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(target), &m_graphics) !=
                       Gdiplus::Ok) {
        m_graphics = nullptr;
        return false;
    }
    // Smoothing belongs to the graphics object, so it has to be set again on each new one.
    GdipSetSmoothingMode(m_graphics, Gdiplus::SmoothingModeAntiAlias);
    return true;
}

bool CHfcOffscreenContext::Resize(int width, int height) {
    if (m_graphics) {
        GdipDeleteGraphics(m_graphics);
        m_graphics = nullptr;
    }
    const bool ok = m_bitmap->Recreate(width, height);
    if (!ok)
        HfcTrace("Failed to resize.");
    // Tried even when Recreate failed, so that a bitmap that is still there can be drawn on. The
    // result returned speaks of the bitmap alone, not of this graphics.
    MakeGraphics();
    return ok;
}

// Clips a bitmap operation to both bitmaps, locks them and calls
// row(destination, source, width) for every row of the region.
template <class Row>
void CHfcOffscreenContext::ForEachClipped(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy,
                                          Row row) {
    if (!bmp)
        return;
    // Columns left of the destination are cut from the width, and the source start moves by as
    // many to keep the picture aligned: x = -10, w = 50, sx = 0 become x = 0, w = 40, sx = 10.
    if (x < 0) {
        w += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        sy -= y;
        y = 0;
    }
    // The same cut for a source that starts before its bitmap: sx = -5, w = 40, x = 0 become sx =
    // 0, w = 35, x = 5. Here x can only grow, so it stays at 0 or above.
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    // Both starts are now at least 0, which leaves the far edges. A region that misses a bitmap
    // ends with a width or height of zero or less, which the test before the loop catches.
    w = std::min(w, m_bitmap->m_width - x);
    w = std::min(w, bmp->m_width - sx);
    h = std::min(h, m_bitmap->m_height - y);
    h = std::min(h, bmp->m_height - sy);

    auto* src = static_cast<const std::uint8_t*>(bmp->LockBits());
    if (!src)
        return;
    auto* dst = static_cast<std::uint8_t*>(m_bitmap->LockBits());
    if (dst && w > 0 && h > 0) {
        const int srcStride = bmp->GetStride(), dstStride = m_bitmap->GetStride();
        for (int line = 0; line < h; ++line) {
            row(dst + static_cast<std::size_t>(y + line) * dstStride + x * 4,
                src + static_cast<std::size_t>(sy + line) * srcStride + sx * 4, w);
        }
    }
    // An empty region still comes through here, so that each lock taken is given back.
    if (dst)
        m_bitmap->UnlockBits();
    bmp->UnlockBits();
}

void CHfcOffscreenContext::Win32CopyBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy) {
    ForEachClipped(x, y, w, h, bmp, sx, sy, [](std::uint8_t* d, const std::uint8_t* s, int count) {
        HfcBlendRow(d, s, count, nullptr);
    });
}

void CHfcOffscreenContext::Win32CopyBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp,
                                             float opacity, int sx, int sy) {
    // An opacity outside 0..1 (or not a number) would push the scaled alpha
    // out of the byte the blend expects: it is held to 0..255.
    const float o = opacity >= 0.0f ? opacity : 0.0f;
    // trunc(alpha x opacity) for every alpha, as the per-pixel product gives it.
    std::uint8_t alphaMap[256];
    // The table is filled once per call, whatever the size of the region. With opacity 0.5 an
    // alpha of 255 maps to 127; with opacity 2 an alpha of 200 gives 400 and is held at 255.
    for (int a = 0; a < 256; ++a)
        alphaMap[a] = static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(a) * o));
    ForEachClipped(x, y, w, h, bmp, sx, sy,
                   [&alphaMap](std::uint8_t* d, const std::uint8_t* s, int count) {
                       HfcBlendRow(d, s, count, alphaMap);
                   });
}

// Keeps the larger value of each byte, alpha included, so no byte of the destination ever drops.
// Source pixels with alpha 0 are passed over, so colour left in them does not show. Destination
// 10, 200, 30, 255 with source 50, 100, 30, 128 gives 50, 200, 30, 255.
void CHfcOffscreenContext::DrawBmpLighten(int x, int y, int w, int h, CHfcBmp* bmp, int sx,
                                          int sy) {
    ForEachClipped(x, y, w, h, bmp, sx, sy, [](std::uint8_t* d, const std::uint8_t* s, int count) {
        for (int px = 0; px < count; ++px, d += 4, s += 4) {
            if (s[3] == 0)
                continue;
            for (int i = 0; i < 4; ++i)
                d[i] = std::max(d[i], s[i]);
        }
    });
}

// Sets the pixels to zero, colour and alpha alike, which leaves them fully transparent instead of
// painted over. A rectangle with an infinite or NaN member erases nothing.
void CHfcOffscreenContext::EraseRect(float fx, float fy, float fw, float fh) {
    if (!std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(fw) || !std::isfinite(fh))
        return;
    // Converting a float beyond the integer's range is undefined, so the value is clamped first.
    // The cast drops the fraction towards zero: 10.7 becomes 10.
    auto clampInt = [](float v) { return static_cast<long long>(std::clamp(v, -1e9f, 1e9f)); };
    long long x = clampInt(fx), y = clampInt(fy), w = clampInt(fw), h = clampInt(fh);
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    w = std::min<long long>(w, m_bitmap->m_width - x);
    h = std::min<long long>(h, m_bitmap->m_height - y);
    if (w <= 0 || h <= 0)
        return;
    if (x == 0 && y == 0 && w == m_bitmap->m_width && h == m_bitmap->m_height)
        GdipBitmapPrepareWriteAll(m_bitmap->GetGpBitmap());
    auto* px = static_cast<std::uint8_t*>(m_bitmap->LockBits());
    if (!px)
        return;
    const int stride = m_bitmap->GetStride();
    for (long long row = y; row < y + h; ++row)
        std::memset(px + row * stride + x * 4, 0, static_cast<std::size_t>(w) * 4);
    m_bitmap->UnlockBits();
}

void CHfcOffscreenContext::FillRectangle(float x, float y, float w, float h) {
    CHfcDrawContext::FillRectangle(x, y, w, h);
}

// The rectangle limits the pixels that are read, not where they land, so they may move outside it.
// The strip they leave behind keeps its old pixels.
void CHfcOffscreenContext::ScrollRect(const HfcRect& rect, int dx, int dy) {
    const int width = m_bitmap->m_width, height = m_bitmap->m_height;
    const long long left = std::max(0, rect.left), top = std::max(0, rect.top);
    const long long right = std::min(width, rect.right), bottom = std::min(height, rect.bottom);
    if (right <= left || bottom <= top)
        return;
    // Source columns whose destination lies inside the bitmap.
    const long long x0 = std::max<long long>(left, -static_cast<long long>(dx));
    // With width 100, a rectangle from 0 to 100 and dx = 30, x0 is 0 and x1 is 70: columns 0..69
    // land on 30..99.
    const long long x1 = std::min<long long>(right, static_cast<long long>(width) - dx);
    if (x1 <= x0)
        return;
    auto* px = static_cast<std::uint8_t*>(m_bitmap->LockBits());
    if (!px)
        return;
    const int stride = m_bitmap->GetStride();
    auto moveRow = [&](long long y) {
        const long long ty = y + dy;
        if (ty < 0 || ty >= height)
            return;
        // memmove keeps a row's own overlap safe in either direction.
        std::memmove(px + ty * stride + (x0 + dx) * 4, px + y * stride + x0 * 4,
                     static_cast<std::size_t>(x1 - x0) * 4);
    };
    // Rows go in the order that never reads a row already overwritten.
    if (dy < 0) {
        for (long long y = top; y < bottom; ++y)
            moveRow(y);
    } else {
        // With dy = 2 row 5 lands on row 7, so row 7 must have moved before; going from the bottom
        // up ensures that.
        for (long long y = bottom - 1; y >= top; --y)
            moveRow(y);
    }
    m_bitmap->UnlockBits();
}

void CHfcOffscreenContext::CopyTo(CHfcDrawContext* target, int x, int y, int w, int h, int sx,
                                  int sy) {
    if (target)
        target->DrawBmp(x, y, w, h, m_bitmap, sx, sy);
}

void CHfcOffscreenContext::CopyAllTo(CHfcDrawContext* target) {
    CopyTo(target, 0, 0, m_bitmap->m_width, m_bitmap->m_height, 0, 0);
}
