// Drawing contexts. CHfcDrawContext draws through the drawing layer onto a
// target and copies bitmaps unchanged; CHfcOffscreenContext (its derived
// class) draws into a bitmap it owns and alpha-blends bitmaps into it in
// software. Controls draw lines, rectangles, pies and arcs, skin images and
// bitmap-font text through them.
//
// Pixel centres lie on whole coordinates: FillRect (0, 0, 10, 10) and
// DrawRect (0, 0, 10, 10) both cover pixels 0 to 9 in each direction.
// A context has no lock; one thread draws through it at a time. Pen and brush
// colours and the pen width persist between calls: set them before each use.
#pragma once

#include <cstdint>

#include "gdiplus/GdiPlusFlat.h"
#include "hfc/HfcTypes.h"

class CHfcBmp;
struct HfcFont;

class CHfcDrawContext {
public:
#ifdef DRUVE_HAVE_WIN32_GDI
    // A context on a device context (not owned: whoever made the context
    // gets and releases the DC). Bitmaps are copied onto it unchanged. A
    // failure is shown in a box captioned "HFC Error" and leaves a context
    // that draws nothing.
    explicit CHfcDrawContext(HDC dc);
#endif
    virtual ~CHfcDrawContext();
    CHfcDrawContext(const CHfcDrawContext&) = delete;
    CHfcDrawContext& operator=(const CHfcDrawContext&) = delete;

    virtual void MoveTo(int x, int y);
    virtual void MoveTo(float x, float y);
    // A line with the pen from the current point; the point moves to its end.
    virtual void LineTo(int x, int y);
    virtual void LineTo(float x, float y);
    // Clearing goes through EraseRect: opaque white on a target, transparent
    // in an offscreen picture.
    virtual void ClearRect(const HfcRect& rect);
    virtual void ClearRect(int x, int y, int w, int h);
    virtual void ClearRect(float x, float y, float w, float h);
    // Fills pixels x to x + w - 1 and y to y + h - 1 with the brush.
    virtual void FillRect(const HfcRect& rect);
    virtual void FillRect(int x, int y, int w, int h);
    virtual void FillRect(float x, float y, float w, float h);
    // Outlines pixels x to x + w - 1 and y to y + h - 1 with the pen.
    virtual void DrawRect(const HfcRect& rect);
    virtual void DrawRect(int x, int y, int w, int h);
    virtual void DrawRect(float x, float y, float w, float h);
    virtual void FillCircle(float cx, float cy, float r);
    virtual void DrawCircle(float cx, float cy, float r);
    // Pies and arcs take radians. The five-argument forms measure the start
    // counter-clockwise from the x axis with y up and sweep clockwise on
    // screen; the six-argument forms go from start to end, clockwise on
    // screen when the flag is set and counter-clockwise when it is not.
    virtual void FillPie(float cx, float cy, float r, float start, float sweep);
    virtual void FillPie(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void DrawArc(float cx, float cy, float r, float start, float sweep);
    virtual void DrawArc(float cx, float cy, float r, float start, float end, bool clockwise);
    // Clears the whole pixels of a pie to transparent black; the five-argument
    // form switches the graphics to high-quality smoothing and leaves it so.
    virtual void ClearPie(float cx, float cy, float r, float start, float sweep);
    virtual void ClearPie(float cx, float cy, float r, float start, float end, bool clockwise);
    // Puts a bitmap's region down: copied onto a target, blended offscreen.
    virtual void DrawBmp(const HfcRect& dest, CHfcBmp* bmp, int sx, int sy);
    virtual void DrawBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy);
    virtual void DrawBmpAlpha(const HfcRect& dest, CHfcBmp* bmp, float opacity, int sx, int sy);
    virtual void DrawBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp, float opacity, int sx,
                              int sy);
    // Only offscreen: raises each channel to the source's where the source
    // alpha is not 0.
    virtual void DrawBmpLighten(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy);
    virtual void Unused27();
    virtual void EraseRect(float x, float y, float w, float h);
    virtual void FillRectangle(float x, float y, float w, float h);
    virtual void Win32CopyBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy);
    virtual void Win32CopyBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp, float opacity, int sx,
                                   int sy);

    void SetBrushColor(std::uint32_t argb);
    void SetPenColor(std::uint32_t argb);
    void SetPenWidth(float width);

    // Draws up to `count` characters (stopping at the terminator) as cells of
    // a glyph strip: a cell width of 0 is the strip's width, a cell height of
    // 0 the strip's height / 128; x advances by the cell width.
    void DrawBitmapText(int x, int y, const char* text, int count, CHfcBmp* strip, int cellWidth,
                        int cellHeight);
    // Draws a text in a bitmap font tinted by an ARGB colour into at most
    // `width` pixels; the last glyph is cut at the width. With tab stops on,
    // a carriage return moves x to the next multiple of 40.
    void DrawText(int x, int y, const char* text, int width, const HfcFont* font,
                  std::uint32_t argb, bool tabStops);

    GpGraphics* GetGraphics() const {
        return m_graphics;
    }
    // False when construction failed (the user has been told); such a context
    // draws nothing.
    bool IsUsable() const {
        return m_graphics && m_pen && m_brush;
    }

protected:
    // A context with no target; the offscreen context makes its own graphics.
    CHfcDrawContext();
    // Makes the pen and the brush; shows the failure and answers false.
    bool CreatePenAndBrush();
    void GdiCall(Gdiplus::Status status);

#ifdef DRUVE_HAVE_WIN32_GDI
    HDC m_dc = nullptr;
#endif
    GpGraphics* m_graphics = nullptr;
    Gdiplus::Status m_graphicsStatus = Gdiplus::Ok;
    GpPen* m_pen = nullptr;
    GpSolidFill* m_brush = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    std::uint32_t m_brushColor = 0xFF000000u;
    std::uint32_t m_penColor = 0xFF000000u;
    float m_penWidth = 1.0f;
};

// The fixed-point blend of the offscreen context: one source pixel over one
// destination pixel (bytes B, G, R, A), with the source alpha (0 to 255)
// already scaled by an opacity where one applies. A source alpha of 255 puts
// the source colour down exactly; the destination alpha only grows, by the
// source alpha + 1 up to 255.
void HfcBlendPixel(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t sourceAlpha);
// The same over a row of `count` pixels; the source alpha of each pixel goes
// through `alphaMap` (256 entries) when one is given.
void HfcBlendRow(std::uint8_t* dst, const std::uint8_t* src, int count,
                 const std::uint8_t* alphaMap);

class CHfcOffscreenContext : public CHfcDrawContext {
public:
    // Owns a bitmap of the size, all transparent, drawn with smoothing.
    CHfcOffscreenContext(int width, int height);
    ~CHfcOffscreenContext() override;

    void DrawBmpLighten(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy) override;
    // Clears to transparent black.
    void EraseRect(float x, float y, float w, float h) override;
    void FillRectangle(float x, float y, float w, float h) override;
    // Blends the region over the picture.
    void Win32CopyBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy) override;
    // The same with the source alpha scaled by the opacity (0.0 to 1.0).
    void Win32CopyBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp, float opacity, int sx,
                           int sy) override;
    // Moves the pixels of the rectangle (clipped to the picture) by (dx, dy);
    // what the block leaves behind keeps its old pixels. Overlap-safe.
    virtual void ScrollRect(const HfcRect& rect, int dx, int dy);
    // Puts a region of this picture down in the target context.
    virtual void CopyTo(CHfcDrawContext* target, int x, int y, int w, int h, int sx, int sy);
    virtual void CopyAllTo(CHfcDrawContext* target);

    // A new picture of the size (contents lost); drawing goes to it after.
    bool Resize(int width, int height);
    CHfcBmp* GetBitmap() const { return m_bitmap; }

private:
    bool MakeGraphics();
    template <class Row>
    void ForEachClipped(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy, Row row);

    CHfcBmp* m_bitmap = nullptr;
};
