/*
 * Draws lines, rectangles, pies, bitmaps and strip text on one device context. Shapes go through
 * GDI+ with the single pen and brush held here, bitmaps through a GDI BitBlt, and text as glyph
 * cells sent down the bitmap path. Integer and rectangle overloads convert their arguments and end
 * in the floating-point code. Shape calls do nothing when the graphics object, pen or brush they
 * need does not exist, and GdiCall records failures instead of returning them.
 */
#include "hfc/CHfcDrawContext.h"

#include <algorithm>
#include <cstring>

#include "base/HfcMessageBox.h"
#include "base/HfcRuntime.h"
#include "hfc/CHfcBmp.h"
#include "hfc/HfcFont.h"

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kFullTurn = 6.2831855f;
constexpr int kTabStop = 40;

// A pie's bounding square and its angles in degrees for the drawing layer.
struct PieGeometry {
    // Angles follow GDI+: 0 points right and positive values turn clockwise. The side serves as
    // both width and height.
    float x, y, side, start, sweep;
};

// Five-argument forms: the square is centred on (cx, cy); the start, given
// counter-clockwise with y up, becomes 360 minus itself, brought into 0..360;
// the sweep is kept.
PieGeometry Pie5(float cx, float cy, float r, float start, float sweep) {
    // A start of pi/2, straight up, gives 360 - 90 = 270, which is up when counted clockwise. A
    // start of 0 gives 360 and is brought back to 0. Each pass of the loops takes or adds one
    // turn, so the start should lie within a few turns of zero.
    float s = 360.0f - start * kDegreesPerRadian;
    while (s >= 360.0f)
        s -= 360.0f;
    while (s < 0.0f)
        s += 360.0f;
    // For cx 50 and r 10 the square runs from 39.5 to 60.5.
    return {cx - r - 0.5f, cy - r - 0.5f, 2 * r + 1, s, sweep * kDegreesPerRadian};
}

// Six-argument forms: from start to end, clockwise on screen when the flag is
// set (the drawing layer sweeps clockwise for positive values).
PieGeometry Pie6(float cx, float cy, float r, float start, float end, bool clockwise) {
    // From 0 to pi/2 this is 90 degrees, passed on as -90 when the flag is clear. The difference
    // is not brought into a range, so an end below the start reverses the direction.
    const float sweep = (end - start) * kDegreesPerRadian;
    // Unlike Pie5, the start is not mirrored and the square is not moved by half a pixel: for cx
    // 50 and r 10 it runs from 40 to 61. Switching a caller between the two forms shifts its
    // shape.
    return {cx - r, cy - r, 2 * r + 1, start * kDegreesPerRadian, clockwise ? sweep : -sweep};
}

} // namespace

CHfcDrawContext::CHfcDrawContext() = default;

#ifdef DRUVE_HAVE_WIN32_GDI
CHfcDrawContext::CHfcDrawContext(HDC dc) : m_dc(dc) {
    if (!dc)
        return;
    if (GdipCreateFromHDC(dc, &m_graphics) != Gdiplus::Ok) {
        // The drawing methods test this pointer, so it must be null after a failure.
        m_graphics = nullptr;
        HfcMessageBox("Failed to create Graphics.", "HFC Error", 0, 0);
        return;
    }
    // Source copy makes a drawn colour replace the pixels below it, alpha included, instead of
    // blending with them.
    GdipSetCompositingMode(m_graphics, Gdiplus::CompositingModeSourceCopy);
    CreatePenAndBrush();
}
#endif

// Frees only what was created here; the device context stays with whoever passed it in.
CHfcDrawContext::~CHfcDrawContext() {
    if (m_brush)
        GdipDeleteBrush(reinterpret_cast<GpBrush*>(m_brush));
    if (m_pen)
        GdipDeletePen(m_pen);
    if (m_graphics)
        GdipDeleteGraphics(m_graphics);
}

bool CHfcDrawContext::CreatePenAndBrush() {
    // Starts from the remembered colours and width. When the pen fails, the brush is not
    // attempted, so fills are skipped as well as outlines.
    if (GdipCreatePen1(m_penColor, m_penWidth, Gdiplus::UnitWorld, &m_pen) != Gdiplus::Ok) {
        m_pen = nullptr;
        HfcMessageBox("Failed to create a Pen object.", "HFC Error", 0, 0);
        return false;
    }
    if (GdipCreateSolidFill(m_brushColor, &m_brush) != Gdiplus::Ok) {
        m_brush = nullptr;
        HfcMessageBox("Failed to create a SolidBrush object.", "HFC Error", 0, 0);
        return false;
    }
    return true;
}

void CHfcDrawContext::GdiCall(Gdiplus::Status status) {
    // Successes are not stored, so an earlier error survives later good calls; only a newer
    // failure replaces it.
    if (status != Gdiplus::Ok)
        m_graphicsStatus = status;
}

void CHfcDrawContext::MoveTo(int x, int y) {
    MoveTo(static_cast<float>(x), static_cast<float>(y));
}

void CHfcDrawContext::MoveTo(float x, float y) {
    m_x = x;
    m_y = y;
}

void CHfcDrawContext::LineTo(int x, int y) {
    LineTo(static_cast<float>(x), static_cast<float>(y));
}

void CHfcDrawContext::LineTo(float x, float y) {
    if (m_graphics && m_pen)
        GdiCall(GdipDrawLine(m_graphics, m_pen, m_x, m_y, x, y));
    // The point moves even when nothing could be drawn, so a chain of LineTo calls keeps its
    // positions.
    m_x = x;
    m_y = y;
}

void CHfcDrawContext::ClearRect(const HfcRect& r) {
    ClearRect(static_cast<float>(r.left), static_cast<float>(r.top),
              static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top));
}

void CHfcDrawContext::ClearRect(int x, int y, int w, int h) {
    ClearRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h));
}

void CHfcDrawContext::ClearRect(float x, float y, float w, float h) {
    // Clearing paints white whatever the brush colour is; use FillRect for the current colour.
    EraseRect(x, y, w, h);
}

void CHfcDrawContext::FillRect(const HfcRect& r) {
    FillRect(static_cast<float>(r.left), static_cast<float>(r.top),
             static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top));
}

void CHfcDrawContext::FillRect(int x, int y, int w, int h) {
    FillRectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(h));
}

void CHfcDrawContext::FillRect(float x, float y, float w, float h) {
    // GDI+ by default puts pixel centres on whole coordinates, so the half-pixel shift makes the
    // fill cover whole pixels: x 10 and w 5 span 9.5 to 14.5, which is pixels 10 to 14.
    if (m_graphics && m_brush)
        GdiCall(GdipFillRectangle(m_graphics, reinterpret_cast<GpBrush*>(m_brush), x - 0.5f,
                                  y - 0.5f, w, h));
}

void CHfcDrawContext::DrawRect(const HfcRect& r) {
    DrawRect(static_cast<float>(r.left), static_cast<float>(r.top),
             static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top));
}

void CHfcDrawContext::DrawRect(int x, int y, int w, int h) {
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
             static_cast<float>(h));
}

void CHfcDrawContext::DrawRect(float x, float y, float w, float h) {
    // GDI+ draws the far edges at x + w and y + h. One less keeps a one-pixel outline inside the
    // rectangle: x 10 and w 5 give edges at 10 and 14.
    if (m_graphics && m_pen)
        GdiCall(GdipDrawRectangle(m_graphics, m_pen, x, y, w - 1, h - 1));
}

void CHfcDrawContext::FillCircle(float cx, float cy, float r) {
    // Six arguments select the start-to-end form, so the circle is a sweep of -360 degrees in the
    // square made by Pie6.
    FillPie(cx, cy, r, 0.0f, kFullTurn, false);
}

void CHfcDrawContext::DrawCircle(float cx, float cy, float r) {
    DrawArc(cx, cy, r, 0.0f, kFullTurn, false);
}

void CHfcDrawContext::FillPie(float cx, float cy, float r, float start, float sweep) {
    if (!m_graphics || !m_brush)
        return;
    const PieGeometry p = Pie5(cx, cy, r, start, sweep);
    GdiCall(GdipFillPie(m_graphics, reinterpret_cast<GpBrush*>(m_brush), p.x, p.y, p.side, p.side,
                        p.start, p.sweep));
}

void CHfcDrawContext::FillPie(float cx, float cy, float r, float start, float end, bool clockwise) {
    if (!m_graphics || !m_brush)
        return;
    const PieGeometry p = Pie6(cx, cy, r, start, end, clockwise);
    GdiCall(GdipFillPie(m_graphics, reinterpret_cast<GpBrush*>(m_brush), p.x, p.y, p.side, p.side,
                        p.start, p.sweep));
}

void CHfcDrawContext::DrawArc(float cx, float cy, float r, float start, float sweep) {
    if (!m_graphics || !m_pen)
        return;
    const PieGeometry p = Pie5(cx, cy, r, start, sweep);
    GdiCall(GdipDrawArc(m_graphics, m_pen, p.x, p.y, p.side, p.side, p.start, p.sweep));
}

void CHfcDrawContext::DrawArc(float cx, float cy, float r, float start, float end, bool clockwise) {
    if (!m_graphics || !m_pen)
        return;
    const PieGeometry p = Pie6(cx, cy, r, start, end, clockwise);
    GdiCall(GdipDrawArc(m_graphics, m_pen, p.x, p.y, p.side, p.side, p.start, p.sweep));
}

namespace {

// Clears a pie by making it the clip region and clearing the whole surface through it, with all
// four colour channels 0 and not the white of EraseRect.
void ClearPieOn(GpGraphics* g, float x, float y, float side, float start, float sweep) {
    GpPath* path = nullptr;
    if (GdipCreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok)
        return;
    GdipAddPathPie(path, x, y, side, side, start, sweep);
    GdipSetClipPath(g, path, Gdiplus::CombineModeReplace);
    GdipGraphicsClear(g, 0);
    // Without this, later drawing would stay confined to the pie. It removes the clip altogether
    // and does not bring back one set earlier.
    GdipResetClip(g);
    GdipDeletePath(path);
}

} // namespace

void CHfcDrawContext::ClearPie(float cx, float cy, float r, float start, float sweep) {
    if (!m_graphics)
        return;
    // The mode is not put back, so shapes drawn later on this context are smoothed too. The
    // start-to-end form leaves the mode as it is.
    GdiCall(GdipSetSmoothingMode(m_graphics, Gdiplus::SmoothingModeHighQuality));
    const PieGeometry p = Pie5(cx, cy, r, start, sweep);
    ClearPieOn(m_graphics, p.x, p.y, p.side, p.start, p.sweep);
}

void CHfcDrawContext::ClearPie(float cx, float cy, float r, float start, float end,
                               bool clockwise) {
    if (!m_graphics)
        return;
    const PieGeometry p = Pie6(cx, cy, r, start, end, clockwise);
    ClearPieOn(m_graphics, p.x, p.y, p.side, p.start, p.sweep);
}

void CHfcDrawContext::DrawBmp(const HfcRect& d, CHfcBmp* bmp, int sx, int sy) {
    DrawBmp(d.left, d.top, d.right - d.left, d.bottom - d.top, bmp, sx, sy);
}

void CHfcDrawContext::DrawBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy) {
    Win32CopyBmp(x, y, w, h, bmp, sx, sy);
}

void CHfcDrawContext::DrawBmpAlpha(const HfcRect& d, CHfcBmp* bmp, float opacity, int sx, int sy) {
    DrawBmpAlpha(d.left, d.top, d.right - d.left, d.bottom - d.top, bmp, opacity, sx, sy);
}

void CHfcDrawContext::DrawBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp, float opacity, int sx,
                                   int sy) {
    Win32CopyBmpAlpha(x, y, w, h, bmp, opacity, sx, sy);
}

void CHfcDrawContext::DrawBmpLighten(int, int, int, int, CHfcBmp*, int, int) {}

void CHfcDrawContext::Unused27() {}

void CHfcDrawContext::EraseRect(float x, float y, float w, float h) {
    if (!m_graphics)
        return;
    // A brush of its own leaves m_brush and its colour untouched for the fills that follow.
    GpSolidFill* white = nullptr;
    if (GdipCreateSolidFill(0xFFFFFFFFu, &white) != Gdiplus::Ok)
        return;
    GdiCall(GdipFillRectangle(m_graphics, reinterpret_cast<GpBrush*>(white), x, y, w, h));
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(white));
}

void CHfcDrawContext::FillRectangle(float x, float y, float w, float h) {
    if (m_graphics && m_brush)
        GdiCall(GdipFillRectangle(m_graphics, reinterpret_cast<GpBrush*>(m_brush), x - 0.5f,
                                  y - 0.5f, w, h));
}

void CHfcDrawContext::Win32CopyBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy) {
#ifdef DRUVE_HAVE_WIN32_GDI
    if (w == 0 || h == 0 || !m_dc || !bmp)
        return;
    // The strings thrown below are caught in this same function, so a failed copy leaves only a
    // trace line and the caller carries on.
    try {
        // The source offset is applied here, which is why the blit below reads from 0, 0. Every
        // path after a successful call must reach ReleaseWin32Bitmap.
        HBITMAP dib = bmp->GetWin32Bitmap(sx, sy, w, h);
        if (!dib)
            throw "Failed to get a Win32 bitmap.";
        HDC memory = CreateCompatibleDC(nullptr);
        if (!memory) {
            bmp->ReleaseWin32Bitmap();
            throw "Failed to create a memory DC.";
        }
        HGDIOBJ previous = SelectObject(memory, dib);
        // Limits the copy to what the bitmap has left: with a width of 100, sx 80 and w 50, only
        // 20 columns are copied.
        BitBlt(m_dc, x, y, std::min(w, bmp->m_width - sx), std::min(h, bmp->m_height - sy), memory,
               0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before either is released, as GDI does not delete
        // a bitmap that is still selected.
        SelectObject(memory, previous);
        DeleteDC(memory);
        bmp->ReleaseWin32Bitmap();
    } catch (...) {
        HfcTrace("Throw at CHfcDrawContext::Win32CopyBmp()");
    }
#else
    // Without a window layer there is no device context to copy to.
    (void)x, (void)y, (void)w, (void)h, (void)bmp, (void)sx, (void)sy;
#endif
}

void CHfcDrawContext::Win32CopyBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp, float, int sx,
                                        int sy) {
    Win32CopyBmp(x, y, w, h, bmp, sx, sy);
}

void CHfcDrawContext::SetBrushColor(std::uint32_t argb) {
    // Remembered even without a brush, because CreatePenAndBrush starts from this value.
    m_brushColor = argb;
    if (m_brush)
        GdipSetSolidFillColor(m_brush, argb);
}

void CHfcDrawContext::SetPenColor(std::uint32_t argb) {
    m_penColor = argb;
    if (m_pen)
        GdipSetPenColor(m_pen, argb);
}

void CHfcDrawContext::SetPenWidth(float width) {
    m_penWidth = width;
    if (m_pen)
        GdipSetPenWidth(m_pen, width);
}

void CHfcDrawContext::DrawBitmapText(int x, int y, const char* text, int count, CHfcBmp* strip,
                                     int cellWidth, int cellHeight) {
    if (!text || !strip)
        return;
    if (cellWidth == 0)
        cellWidth = strip->m_width;
    // The strip holds 128 glyphs stacked from top to bottom, so one 1280 high has cells 10 high.
    if (cellHeight == 0)
        cellHeight = strip->m_height / 128;
    // Ends at the count or at the terminator, whichever comes first, so the count may exceed the
    // text's length.
    for (int i = 0; i < count && text[i]; ++i) {
        // Code 65 with cells 10 high is read from row 650.
        DrawBmp(x, y, cellWidth, cellHeight, strip, 0,
                static_cast<int>(HfcGlyphCode(text[i])) * cellHeight);
        x += cellWidth;
    }
}

void CHfcDrawContext::DrawText(int x, int y, const char* text, int width, const HfcFont* font,
                               std::uint32_t argb, bool tabStops) {
    if (!text || !font || !font->glyphStrip || font->cellHeight <= 0)
        return;
    CHfcBmp* strip = font->glyphStrip;
    CHfcBmp cell;
    // One scratch cell serves the whole text: each glyph is tinted into it and then drawn, so the
    // shared strip keeps its own colours.
    cell.Create(strip->m_width, font->cellHeight);
    for (const char* p = text; *p; ++p) {
        const unsigned code = HfcGlyphCode(*p);
        // Code 13 draws no glyph. With tab stops it jumps to the next column; without them it is
        // skipped and takes no room.
        if (code == 13) {
            if (tabStops) {
                // Columns are counted from x = 0 of the context, not from the start of the text.
                // From x 50 the step is 30, to 80; from x 40, already on a stop, it is a full 40.
                const int step = (x / kTabStop + 1) * kTabStop - x;
                x += step;
                width -= step;
            }
            continue;
        }
        cell.CopyTinted(argb, strip, 0, static_cast<int>(code) * font->cellHeight);
        // The last glyph is cut to the room left. Drawn width and advance come from separate
        // tables, so a glyph may be wider or narrower than its step.
        DrawBmp(x, y, std::min(font->glyphWidths[code], width), font->cellHeight, &cell, 0, 0);
        x += font->advanceWidths[code];
        width -= font->advanceWidths[code];
        if (width <= 0)
            break;
    }
    cell.Release();
}

int HfcTextWidth(const HfcFont* font, const char* text) {
    if (!font || !text)
        return 0;
    int width = 0;
    // Adds up the advances DrawText makes for ordinary characters. Tab stops are not considered,
    // so code 13 counts with its table entry here.
    for (const char* p = text; *p; ++p)
        width += font->advanceWidths[HfcGlyphCode(*p)];
    return width;
}
