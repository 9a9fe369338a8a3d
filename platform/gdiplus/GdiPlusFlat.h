// The drawing calls of the flat graphics interface that the toolkit's drawing
// contexts and bitmaps use: start-up, 32-bit ARGB bitmaps with locked pixels,
// graphics on a bitmap, pens, solid brushes, lines, rectangles, pies, arcs,
// pie paths as clip, and clearing. Shapes are rasterized by cairo into coverage
// masks and composited here into the bitmap's straight-alpha pixels (bytes B,
// G, R, A), so a bitmap never holds premultiplied colour.
//
// Coordinates place pixel centres on whole numbers: pixel (x, y) covers the
// square from x - 0.5 to x + 0.5 and y - 0.5 to y + 0.5. So a 1-wide line along
// y = 3 covers row 3 exactly, and a rectangle filled from (-0.5, -0.5) with size
// 10 x 10 covers pixels 0 to 9.
//
// Objects are not thread-safe; one thread draws through one graphics at a time.
#pragma once

#include <cstdint>

using REAL = float;
using ARGB = std::uint32_t;
using PixelFormat = std::int32_t;

namespace Gdiplus {

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    NotImplemented = 6,
    WrongState = 8,
    GdiplusNotInitialized = 18,
};

enum SmoothingMode {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

enum CompositingMode {
    CompositingModeSourceOver = 0,
    CompositingModeSourceCopy = 1,
};

enum Unit { UnitWorld = 0, UnitPixel = 2 };
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum CombineMode { CombineModeReplace = 0 };
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2 };

// 32 bits per pixel, bytes B, G, R, A, straight alpha: the one pixel format.
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    int SuppressBackgroundThread = 0;
    int SuppressExternalCodecs = 0;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// What a lock hands out: the size, the bytes per row, the format and the first
// row of the locked pixels.
struct BitmapData {
    std::uint32_t Width;
    std::uint32_t Height;
    std::int32_t Stride;
    ::PixelFormat PixelFormat;
    void* Scan0;
    std::uintptr_t Reserved;
};

struct GpRect {
    std::int32_t X, Y, Width, Height;
};

struct GpImage;
struct GpBitmap;
struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpSolidFill;
struct GpPath;

using GpStatus = Status;

// Counts start-ups; the token names one start-up for its shutdown.
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);
void GdiplusShutdown(std::uintptr_t token);

} // namespace Gdiplus

using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpPath;
using Gdiplus::GpPen;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStatus;

// ---- bitmaps ---------------------------------------------------------------
// A bitmap of the given size in PixelFormat32bppARGB, all pixels 0 (transparent
// black). Only that format and no caller memory (scan0 null) are offered; a
// size of 0 or below is InvalidParameter, an implausibly large one OutOfMemory.
GpStatus GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format,
                                   std::uint8_t* scan0, GpBitmap** bitmap);
GpStatus GdipDisposeImage(GpImage* image);
// Locks a rectangle of the bitmap for direct access in PixelFormat32bppARGB.
// A bitmap that is locked already answers WrongState; a rectangle outside the
// bitmap InvalidParameter.
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const Gdiplus::GpRect* rect, std::uint32_t flags,
                            PixelFormat format, Gdiplus::BitmapData* locked);
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, Gdiplus::BitmapData* locked);
// Not a GDI+ call: the caller is about to write every pixel of the bitmap. A
// large bitmap's memory otherwise comes in page by page as it is first
// written, with a fault for each; this brings it in at once, for much less.
// Nothing changes where the system cannot do it; Ok for any bitmap.
GpStatus GdipBitmapPrepareWriteAll(GpBitmap* bitmap);

// ---- graphics --------------------------------------------------------------
// A graphics that draws into the bitmap: no smoothing, source-over
// compositing, no clip. The bitmap must outlive it.
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// HighQuality and AntiAlias smooth edges; the other modes draw whole pixels,
// those whose centres the shape covers.
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode mode);
// Source-over blends the shape's colour over the pixels; source-copy puts it
// down where the shape covers a pixel wholly, and mixes at smoothed edges.
GpStatus GdipSetCompositingMode(GpGraphics* graphics, Gdiplus::CompositingMode mode);

// ---- pens and brushes ------------------------------------------------------
GpStatus GdipCreatePen1(ARGB color, REAL width, Gdiplus::Unit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenColor(GpPen* pen, ARGB color);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus GdipDeleteBrush(GpBrush* brush);

// ---- shapes ----------------------------------------------------------------
// Lines and outlines have flat ends and mitred corners, centred on the path.
// Angles are degrees, clockwise from the x axis (y points down); a sweep is
// cut to -360..360. Pies and arcs lie on the ellipse inscribed in the
// rectangle x, y, width, height.
GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                           REAL height);
GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                           REAL height);
GpStatus GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height,
                     REAL startAngle, REAL sweepAngle);
GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                     REAL startAngle, REAL sweepAngle);

// ---- paths and clipping ----------------------------------------------------
GpStatus GdipCreatePath(Gdiplus::FillMode fillMode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                        REAL sweepAngle);
// The clip is the set of whole pixels whose centres lie inside the path; only
// CombineModeReplace is offered. Every later drawing call stays inside it.
GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, Gdiplus::CombineMode mode);
GpStatus GdipResetClip(GpGraphics* graphics);
// Sets every pixel inside the clip (the whole bitmap without one) to the
// colour exactly, with no blending.
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);

#ifdef DRUVE_HAVE_WIN32_GDI
#include "win32/Win32Gdi.h"
// A graphics on a device context. On a memory context it draws into the DIB
// section selected into it at this moment; a window's context draws nothing
// (its drawing calls answer NotImplemented): pictures reach windows as bitmap
// copies.
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
#endif
