#pragma once
// Drawing helpers of the resource generator: a cairo image surface with text
// rendered by FreeType from a fixed font file (never through fontconfig, so
// the output does not depend on which fonts a machine has), and a PNG writer
// whose output depends only on the pixels.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

struct Rgba {
    double r, g, b, a;
};

// 0xRRGGBB, opaque unless alpha is given.
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);

// The faces the generator draws with; opened once from the DejaVu files.
// The condensed faces set the bitmap fonts: the screens give their fields
// the widths of narrow small fonts.
enum class Face { Sans, SansBold, Mono, SansCondensed, SansCondensedBold };
constexpr int kFaceCount = 5;

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    FT_Face Get(Face face, int pixelSize);
    bool ok() const { return ok_; }

private:
    FT_Library lib_ = nullptr;
    FT_Face faces_[kFaceCount] = {};
    bool ok_ = false;
};

Fonts& SharedFonts();

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void SetColour(Rgba c);
    void FillRect(double x, double y, double w, double h, Rgba c);
    void StrokeRect(double x, double y, double w, double h, Rgba c, double lineWidth = 1.0);
    void RoundRect(double x, double y, double w, double h, double r);
    void FillRoundRect(double x, double y, double w, double h, double r, Rgba c);
    void Line(double x0, double y0, double x1, double y1, Rgba c, double lineWidth = 1.0);
    void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);

    // Text with its baseline at y, starting at x; returns the advance.
    int Text(double x, double y, const std::string& text, Face face, int pixelSize, Rgba c);
    int TextWidth(const std::string& text, Face face, int pixelSize);
    // Text centred in the box (x, y, w, h), using the face's cap height.
    void TextCentred(double x, double y, double w, double h, const std::string& text, Face face,
                     int pixelSize, Rgba c);

    // Rows outside [top, bottom) are left alone by Text (cairo's clip does not
    // reach the text, which is composited by hand).
    void SetTextClip(int top, int bottom) {
        clipTop_ = top;
        clipBottom_ = bottom;
    }

    // Straight-alpha RGBA bytes of the surface, row by row.
    std::vector<uint8_t> StraightRgba();

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int clipTop_ = 0, clipBottom_ = 1 << 30;
};

// Writes the RGBA pixels as a PNG: RGB when every pixel is opaque, else RGBA;
// fixed zlib level and filter, no time or text chunks. False on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace resgen
