// Bitmaps, graphics, pens, brushes, paths and the shape calls of the drawing
// layer. Every shape is rasterized by cairo into an 8-bit coverage mask of the
// pixels it may touch, then composited into the bitmap by GdiPlusComposite.
#include "cairo/LazyCairo.h"
#include <dlfcn.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "gdiplus/GdiPlusComposite.h"
#include "gdiplus/GdiPlusFlat.h"
#include "gdiplus/GdiPlusObjects.h"

using namespace Gdiplus;

// Render gets the width twice, as the stroke's width and as the growth of the box, which is more
// than the half width a straight edge reaches to either side.
struct Gdiplus::GpPen {
    ARGB color = 0xFF000000u;
    REAL width = 1.0f;
};
struct Gdiplus::GpBrush {
    ARGB color = 0xFF000000u;
};
// Adds nothing to its base. Fill calls read the colour through GpBrush, while creation and
// deletion use this type, because the base has no virtual destructor.
struct Gdiplus::GpSolidFill : GpBrush {};

// One pie of a path: bounding rectangle, start and sweep in degrees.
struct GdipPieShape {
    REAL x, y, w, h, start, sweep;
};
using Pie = GdipPieShape;

// A path holds nothing but pies, and its one consumer is GdipSetClipPath, where fillMode decides
// what happens in overlaps.
struct Gdiplus::GpPath {
    FillMode fillMode = FillModeAlternate;
    std::vector<Pie> pies;
};

namespace {

// pixman (under cairo) allocates its tables once per load and never frees
// them. It stays loaded once this library has used it, so that a host that
// loads and unloads the plug-in again and again does not lose them each time.
[[maybe_unused]] const bool gPixmanKept =
    dlopen("libpixman-1.so.0", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;

} // namespace

namespace {

constexpr double kPi = 3.14159265358979323846;
// The largest bitmap offered: enough for any window, far below what would
// exhaust memory.
constexpr long long kMaxPixels = 1LL << 26;
// Applies together with kMaxPixels: 8192 x 8192 is exactly 1 << 26 and passes, while 32767 x 32767
// keeps to this limit but fails the other. Cairo's image surfaces allow the same side length.
constexpr int kMaxSide = 32767;

// Starts at 1 so that the first token is not zero; being atomic, it gives concurrent start-ups
// different tokens.
std::atomic<std::uintptr_t> g_nextToken{1};

// Shape calls test their coordinates with this before Render, because a NaN would pass through
// std::clamp there and converting it to int is undefined.
bool Finite(std::initializer_list<REAL> values) {
    for (REAL v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// The shape's bounding box in drawing coordinates.
struct Box {
    double x0, y0, x1, y1;
};

void PieArc(cairo_t* cr, const Pie& p) {
    // Draws the arc as part of a unit circle that is moved and scaled onto the ellipse. A
    // rectangle at (10, 20) of 40 by 20 gives centre (30, 30) and radii 20 and 10. Both radii must
    // be above zero, since a zero scale puts the cairo context into an error state; callers drop
    // such sizes first.
    const double rx = p.w / 2.0, ry = p.h / 2.0;
    const double cx = p.x + rx, cy = p.y + ry;
    // More than a full turn adds nothing, so 400 degrees is drawn as 360.
    const double sweep = std::clamp(static_cast<double>(p.sweep), -360.0, 360.0);
    const double a0 = p.start * kPi / 180.0, a1 = (p.start + sweep) * kPi / 180.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // The direction needs its own call: cairo_arc raises an end angle that lies below the start by
    // full turns, so a sweep of -90 from 0 would come out as the other 270 degrees.
    if (sweep >= 0)
        cairo_arc(cr, 0, 0, 1, a0, a1);
    else
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    // Points already in the path keep their place, but the pen is shaped by the matrix in force at
    // the stroke. Without this restore an arc on a flat ellipse would get a line of uneven
    // thickness.
    cairo_restore(cr);
}

void PiePath(cairo_t* cr, const Pie& p) {
    // Starting at the centre makes cairo add a line from there to the beginning of the arc;
    // closing the path draws the other straight edge back.
    cairo_move_to(cr, p.x + p.w / 2.0, p.y + p.h / 2.0);
    PieArc(cr, p);
    cairo_close_path(cr);
}

// The remaining smoothing modes are accepted by GdipSetSmoothingMode but draw without
// antialiasing.
bool Smooth(const GpGraphics* g) {
    return g->smoothing == SmoothingModeAntiAlias || g->smoothing == SmoothingModeHighQuality;
}

// Rasterizes the path that `build` makes (filled, or stroked with the given
// width) over the pixels of the box grown by `pad`, and composites the colour
// into the graphics' bitmap by the resulting coverage.
template <class Build>
Status Render(GpGraphics* g, Box box, double pad, double strokeWidth, ARGB color, Build build) {
    if (!g->target.pixels)
        return NotImplemented;
    const GdipSurface* t = &g->target;
    // Pixel i spans i - 0.5 to i + 0.5.
    const double fx0 = std::floor(box.x0 - pad + 0.5) - 1, fy0 = std::floor(box.y0 - pad + 0.5) - 1;
    const double fx1 = std::ceil(box.x1 + pad + 0.5) + 1, fy1 = std::ceil(box.y1 + pad + 0.5) + 1;
    // Clamped while still double, because far-off coordinates would not fit an int. A span from 10
    // to 20 without padding gives 9 and 22, so pixels 9 to 21 are examined: one spare on each side
    // for partly covered edges.
    const int x0 = static_cast<int>(std::clamp(fx0, 0.0, static_cast<double>(t->width)));
    const int y0 = static_cast<int>(std::clamp(fy0, 0.0, static_cast<double>(t->height)));
    const int x1 = static_cast<int>(std::clamp(fx1, 0.0, static_cast<double>(t->width)));
    const int y1 = static_cast<int>(std::clamp(fy1, 0.0, static_cast<double>(t->height)));
    // A shape wholly outside the bitmap counts as drawn.
    if (x1 <= x0 || y1 <= y0)
        return Ok;

    // The mask is as large as the clamped box and not the bitmap, so a small shape on a large
    // bitmap stays cheap.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    // Cairo reports failure through the surface's status rather than a null pointer, and the
    // failed surface is still released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return OutOfMemory;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, Smooth(g) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Brings drawing coordinates into the mask and puts whole numbers on pixel centres: with x0 =
    // 9, x = 10 lands at 1.5, the middle of mask column 1.
    cairo_translate(cr, 0.5 - x0, 0.5 - y0);
    // An A8 surface stores alpha alone, so opaque black leaves plain coverage from 0 to 255; the
    // real colour comes in when compositing.
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    build(cr);
    // The fill calls pass 0 here. For a stroke, the pen is applied after build has run, so build
    // has to leave the matrix as it found it.
    if (strokeWidth > 0) {
        cairo_set_line_width(cr, strokeWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, 10.0);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    // Read while the context still exists.
    const Status status = cairo_status(cr) == CAIRO_STATUS_SUCCESS ? Ok : GenericError;
    cairo_destroy(cr);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);

    const unsigned char* mask = cairo_image_surface_get_data(surface);
    // Mask rows are padded: an A8 row 5 pixels wide takes 8 bytes. The rows must be stepped by
    // this value and not by the width.
    const int maskStride = cairo_image_surface_get_stride(surface);
    const bool copy = g->compositing == CompositingModeSourceCopy;
    // An empty clip vector means no clipping. A clip that shuts out everything is a full-sized
    // vector of zeros.
    const bool clipped = !g->clip.empty();
    for (int y = y0; y < y1; ++y) {
        const unsigned char* m = mask + (y - y0) * maskStride;
        std::uint8_t* px = t->pixels + static_cast<std::size_t>(y) * t->stride + x0 * 4;
        const std::uint8_t* c =
            clipped ? &g->clip[static_cast<std::size_t>(y) * t->width + x0] : nullptr;
        for (int x = x0; x < x1; ++x, ++m, px += 4) {
            unsigned cov = *m;
            // Clip bytes are 0 or 255, so coverage either drops to 0 or stays as it is: (128 * 255
            // + 127) / 255 is 128. The clip pointer has to advance here, before the skip below, or
            // it would fall behind the mask.
            if (c)
                cov = (cov * *c++ + 127) / 255;
            if (cov == 0)
                continue;
            // Uncovered pixels have been skipped by now, so source-copy too leaves the
            // surroundings of a shape untouched.
            if (copy)
                GdiplusComposite::PutCopy(px, color, cov);
            else
                GdiplusComposite::BlendOver(px, color, cov);
        }
    }
    cairo_surface_destroy(surface);
    return status;
}

// Puts the corners in order for negative sizes: x = 10 with w = -4 spans 6 to 10. Pies and arcs
// get the box of their whole ellipse, however small the sweep.
Box PieBox(REAL x, REAL y, REAL w, REAL h) {
    return {std::min<double>(x, x + w), std::min<double>(y, y + h), std::max<double>(x, x + w),
            std::max<double>(y, y + h)};
}

} // namespace

// ---- start-up --------------------------------------------------------------

Status Gdiplus::GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                               GdiplusStartupOutput*) {
    // The input has to be present, but its contents are not read, and the output structure is
    // ignored.
    if (!token || !input)
        return InvalidParameter;
    *token = g_nextToken.fetch_add(1);
    return Ok;
}

// Start-up does no more than hand out a number, so there is nothing to take down.
void Gdiplus::GdiplusShutdown(std::uintptr_t) {}

// ---- bitmaps ---------------------------------------------------------------

namespace {
// Below this a block comes from the heap, zeroed there: small pictures
// (glyph cells, control faces) are made and freed often.
constexpr std::size_t kMappedPixels = 256 * 1024;
} // namespace

// The threshold compares bytes: 256 x 256 pixels at 4 bytes are 262144 and get mapped, while 255 x
// 256 come from the heap. Both kinds of memory start zeroed. Asking for at least one byte keeps a
// null result to mean failure.
std::uint8_t* GdipAllocPixels(std::size_t bytes) {
    if (bytes < kMappedPixels)
        return static_cast<std::uint8_t*>(std::calloc(bytes ? bytes : 1, 1));
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
}

// The size must be the one given to GdipAllocPixels: it picks between free and munmap, and munmap
// needs it as the length.
void GdipFreePixels(std::uint8_t* pixels, std::size_t bytes) {
    if (!pixels)
        return;
    if (bytes < kMappedPixels)
        std::free(pixels);
    else
        munmap(pixels, bytes);
}

GpStatus GdipBitmapPrepareWriteAll(GpBitmap* bitmap) {
    if (!bitmap)
        return InvalidParameter;
    // Has to match the size computed when the bitmap was created, as it decides again whether the
    // block was mapped.
    const std::size_t bytes = static_cast<std::size_t>(bitmap->width) * bitmap->height * 4;
    // Only a mapped block's pages come in on their first write; a heap block
    // is small.
    if (bitmap->pixels && bytes >= kMappedPixels && !bitmap->populated) {
        // Set whatever madvise answers, so a bitmap is tried once. Populating brings the pages in
        // with a single call instead of a fault on the first write to each.
        bitmap->populated = true;
#ifdef MADV_POPULATE_WRITE
        madvise(bitmap->pixels, bytes, MADV_POPULATE_WRITE); // older systems refuse: no matter
#endif
    }
    return Ok;
}

GpStatus GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format,
                                   std::uint8_t* scan0, GpBitmap** bitmap) {
    if (!bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    // Pixels are allocated here, so a caller's own buffer is refused. A positive stride is
    // accepted without effect: rows are always width * 4 bytes. The output was nulled beforehand
    // and stays null on the failures below.
    if (width <= 0 || height <= 0 || format != PixelFormat32bppARGB || scan0 || stride < 0)
        return InvalidParameter;
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return OutOfMemory;
    auto* b = new (std::nothrow) GpBitmap;
    if (!b)
        return OutOfMemory;
    b->pixels = GdipAllocPixels(static_cast<std::size_t>(width) * height * 4);
    if (!b->pixels) {
        delete b;
        return OutOfMemory;
    }
    b->width = width;
    b->height = height;
    *bitmap = b;
    return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
    if (!image)
        return InvalidParameter;
    // Bitmaps are created as GpBitmap, so they are deleted as that type.
    delete static_cast<GpBitmap*>(image);
    return Ok;
}

GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, std::uint32_t flags,
                            PixelFormat format, BitmapData* locked) {
    if (!bitmap || !locked || format != PixelFormat32bppARGB ||
        (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0)
        return InvalidParameter;
    GpRect r = rect ? *rect : GpRect{0, 0, bitmap->width, bitmap->height};
    // Written as a subtraction so that a large X plus Width cannot overflow: in a bitmap 100 wide,
    // X = 90 with Width = 20 is refused because 90 > 80.
    if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X > bitmap->width - r.Width ||
        r.Y > bitmap->height - r.Height)
        return InvalidParameter;
    // One lock at a time, even for rectangles that do not overlap.
    if (bitmap->locked)
        return WrongState;
    bitmap->locked = true;
    locked->Width = static_cast<std::uint32_t>(r.Width);
    locked->Height = static_cast<std::uint32_t>(r.Height);
    // The caller gets the bitmap's own memory, not a copy, so the stride is that of the whole
    // bitmap even for a part. In a bitmap 100 wide, a rectangle at (3, 2) starts at byte (200 + 3)
    // * 4 = 812.
    locked->Stride = bitmap->width * 4;
    locked->PixelFormat = PixelFormat32bppARGB;
    locked->Scan0 = bitmap->pixels + (static_cast<std::size_t>(r.Y) * bitmap->width + r.X) * 4;
    locked->Reserved = 0;
    return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* locked) {
    if (!bitmap || !locked)
        return InvalidParameter;
    if (!bitmap->locked)
        return WrongState;
    // Nothing is copied back, as writes through Scan0 went directly into the bitmap.
    bitmap->locked = false;
    return Ok;
}

// ---- graphics --------------------------------------------------------------

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    // The graphics takes the pixel pointer and size, not the image, so it may be used only as long
    // as the bitmap's pixels exist.
    if (!image || !graphics)
        return InvalidParameter;
    *graphics = new (std::nothrow) GpGraphics;
    if (!*graphics)
        return OutOfMemory;
    (*graphics)->target = {image->pixels, image->width, image->height, image->width * 4};
    return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
    if (!graphics)
        return InvalidParameter;
    delete graphics;
    return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
    if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return InvalidParameter;
    graphics->smoothing = mode;
    return Ok;
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
    if (!graphics || (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy))
        return InvalidParameter;
    graphics->compositing = mode;
    return Ok;
}

// ---- pens and brushes ------------------------------------------------------

GpStatus GdipCreatePen1(ARGB color, REAL width, Unit unit, GpPen** pen) {
    // Both units come to the same here, since Render applies no scale to the width.
    if (!pen || (unit != UnitWorld && unit != UnitPixel) || !Finite({width}))
        return InvalidParameter;
    *pen = new (std::nothrow) GpPen{color, width};
    return *pen ? Ok : OutOfMemory;
}

GpStatus GdipDeletePen(GpPen* pen) {
    if (!pen)
        return InvalidParameter;
    delete pen;
    return Ok;
}

GpStatus GdipSetPenColor(GpPen* pen, ARGB color) {
    if (!pen)
        return InvalidParameter;
    pen->color = color;
    return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
    if (!pen || !Finite({width}))
        return InvalidParameter;
    pen->width = width;
    return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    if (!brush)
        return InvalidParameter;
    *brush = new (std::nothrow) GpSolidFill;
    if (!*brush)
        return OutOfMemory;
    (*brush)->color = color;
    return Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
    if (!brush)
        return InvalidParameter;
    brush->color = color;
    return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
    if (!brush)
        return InvalidParameter;
    // Brushes are made by GdipCreateSolidFill, and without a virtual destructor the delete has to
    // name that type.
    delete static_cast<GpSolidFill*>(brush);
    return Ok;
}

// ---- shapes ----------------------------------------------------------------

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    if (!graphics || !pen || !Finite({x1, y1, x2, y2}))
        return InvalidParameter;
    // Endpoints may come in either order. A horizontal line gives a box of no height, and the
    // padding makes room for the stroke: at y = 5 with width 1 it covers 4.5 to 5.5, exactly pixel
    // row 5.
    const Box box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return Render(graphics, box, pen->width, pen->width, pen->color, [&](cairo_t* cr) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    });
}

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                           REAL height) {
    if (!graphics || !brush || !Finite({x, y, width, height}))
        return InvalidParameter;
    if (width <= 0 || height <= 0)
        return Ok;
    // Edges at whole numbers run through pixel centres. With smoothing on, x = 0 and width 10
    // cover columns 1 to 9 fully and columns 0 and 10 by half.
    return Render(graphics, {x, y, x + width, y + height}, 0, 0, brush->color,
                  [&](cairo_t* cr) { cairo_rectangle(cr, x, y, width, height); });
}

GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                           REAL height) {
    if (!graphics || !pen || !Finite({x, y, width, height}))
        return InvalidParameter;
    // Unlike the fill, negative sizes are drawn, which is why the box comes from PieBox.
    return Render(graphics, PieBox(x, y, width, height), pen->width, pen->width, pen->color,
                  [&](cairo_t* cr) { cairo_rectangle(cr, x, y, width, height); });
}

GpStatus GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height,
                     REAL startAngle, REAL sweepAngle) {
    if (!graphics || !brush || !Finite({x, y, width, height, startAngle, sweepAngle}))
        return InvalidParameter;
    // Also keeps a zero radius away from the scaling in PieArc.
    if (width <= 0 || height <= 0)
        return Ok;
    const Pie pie{x, y, width, height, startAngle, sweepAngle};
    return Render(graphics, PieBox(x, y, width, height), 0, 0, brush->color,
                  [&](cairo_t* cr) { PiePath(cr, pie); });
}

GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                     REAL startAngle, REAL sweepAngle) {
    if (!graphics || !pen || !Finite({x, y, width, height, startAngle, sweepAngle}))
        return InvalidParameter;
    if (width <= 0 || height <= 0)
        return Ok;
    const Pie pie{x, y, width, height, startAngle, sweepAngle};
    return Render(graphics, PieBox(x, y, width, height), pen->width, pen->width, pen->color,
                  [&](cairo_t* cr) {
                      // With no current point the arc begins on the ellipse itself; a point left
                      // over would be joined to it by a line, as PiePath does on purpose.
                      cairo_new_path(cr);
                      PieArc(cr, pie);
                  });
}

// ---- paths and clipping ----------------------------------------------------

GpStatus GdipCreatePath(FillMode fillMode, GpPath** path) {
    if (!path)
        return InvalidParameter;
    *path = new (std::nothrow) GpPath;
    if (!*path)
        return OutOfMemory;
    (*path)->fillMode = fillMode;
    return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
    if (!path)
        return InvalidParameter;
    delete path;
    return Ok;
}

GpStatus GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                        REAL sweepAngle) {
    if (!path || !Finite({x, y, width, height, startAngle, sweepAngle}))
        return InvalidParameter;
    // Stored as given, even with a size of zero or less; GdipSetClipPath leaves those out.
    path->pies.push_back({x, y, width, height, startAngle, sweepAngle});
    return Ok;
}

GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode mode) {
    if (!graphics || !path)
        return InvalidParameter;
    // Other combine modes are turned down before anything changes, so the clip in force stays.
    if (mode != CombineModeReplace)
        return NotImplemented;
    if (!graphics->target.pixels)
        return NotImplemented;
    const GdipSurface* t = &graphics->target;
    // Covers the whole bitmap, unlike the masks in Render, because drawing calls look the clip up
    // by bitmap position.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, t->width, t->height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return OutOfMemory;
    }
    cairo_t* cr = cairo_create(surface);
    // A clip holds whole pixels: those whose centres lie inside the path.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, 0.5, 0.5);
    for (const Pie& p : path->pies) {
        if (p.w > 0 && p.h > 0)
            PiePath(cr, p);
    }
    // Where two pies with the same sweep direction overlap, alternate mode leaves the overlap out
    // of the clip and winding mode keeps it in.
    cairo_set_fill_rule(cr, path->fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                              : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are packed at the bitmap's width, without cairo's padding, to match the y * width + x
    // lookups. A path with no usable pies gives all zeros, which blocks drawing, and not an empty
    // vector, which would lift the clip.
    std::vector<std::uint8_t> clip(static_cast<std::size_t>(t->width) * t->height);
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x)
            clip[static_cast<std::size_t>(y) * t->width + x] = data[y * stride + x] ? 255 : 0;
    }
    cairo_surface_destroy(surface);
    // Replaced as the last step, so the failures above leave the previous clip as it was.
    graphics->clip.swap(clip);
    return Ok;
}

GpStatus GdipResetClip(GpGraphics* graphics) {
    if (!graphics)
        return InvalidParameter;
    // Emptying the vector is what switches clipping off in Render and GdipGraphicsClear.
    graphics->clip.clear();
    return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    if (!graphics)
        return InvalidParameter;
    if (!graphics->target.pixels)
        return NotImplemented;
    const GdipSurface* t = &graphics->target;
    const bool clipped = !graphics->clip.empty();
    for (int y = 0; y < t->height; ++y) {
        std::uint8_t* row = t->pixels + static_cast<std::size_t>(y) * t->stride;
        const std::uint8_t* c =
            clipped ? &graphics->clip[static_cast<std::size_t>(y) * t->width] : nullptr;
        for (int x = 0; x < t->width; ++x) {
            if (c && !c[x])
                continue;
            // Written as a copy at full coverage whatever the compositing mode, so the old pixel
            // is not blended in; the clip still applies.
            GdiplusComposite::PutCopy(row + x * 4, color, 255);
        }
    }
    return Ok;
}
