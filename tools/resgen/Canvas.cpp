/*
 * Draws shapes and text into an ARGB32 cairo surface and turns the result into a PNG. Shapes go
 * through the cairo context, while text is rendered glyph by glyph with FreeType and blended
 * straight into the surface memory, so the text code flushes cairo before touching pixels and
 * marks the surface dirty afterwards. The faces live in one process-wide set that the canvases
 * share. For output, StraightRgba undoes cairo's premultiplied alpha and WritePng takes those
 * bytes, dropping the alpha channel if it carries nothing.
 */
#include "Canvas.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace resgen {

namespace {

// Indexed by the numeric value of Face, so the order here must match the enum.
const char* const kFontFiles[kFaceCount] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
};

// Clamps to 0..1 before scaling, so blending results slightly out of range cannot wrap; 0.5 gives
// 127.5, which lround takes to 128.
uint8_t ToByte(double v) {
    if (v <= 0.0)
        return 0;
    if (v >= 1.0)
        return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0));
}

} // namespace

Rgba Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Interpolates each channel, alpha included, on straight colours: t = 0 gives a and t = 1 gives b.
// t is not clamped, so values outside 0..1 extrapolate.
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Fonts::Fonts() {
    if (FT_Init_FreeType(&lib_) != 0)
        return;
    ok_ = true;
    // A face that fails to open is left null and clears ok_, but the loop goes on, so the
    // remaining faces stay usable and each missing file is reported.
    for (int i = 0; i < kFaceCount; ++i) {
        if (FT_New_Face(lib_, kFontFiles[i], 0, &faces_[i]) != 0) {
            std::fprintf(stderr, "resgen: cannot open %s\n", kFontFiles[i]);
            faces_[i] = nullptr;
            ok_ = false;
        }
    }
}

Fonts::~Fonts() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open and
    // their handles would then dangle.
    for (FT_Face f : faces_)
        if (f)
            FT_Done_Face(f);
    if (lib_)
        FT_Done_FreeType(lib_);
}

// The size is set on the shared face itself, so a later call for the same face changes what an
// earlier returned handle renders. Null if the face did not open; callers must check.
FT_Face Fonts::Get(Face face, int pixelSize) {
    FT_Face f = faces_[static_cast<int>(face)];
    if (f)
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
    return f;
}

Fonts& SharedFonts() {
    static Fonts fonts;
    return fonts;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::SetColour(Rgba c) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Canvas::FillRect(double x, double y, double w, double h, Rgba c) {
    SetColour(c);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
}

void Canvas::StrokeRect(double x, double y, double w, double h, Rgba c, double lineWidth) {
    SetColour(c);
    cairo_set_line_width(cr_, lineWidth);
    // A stroke straddles its path, so the path is inset by half the line width to keep the border
    // inside the box. With x = 10, w = 20 and width 1 it runs from 10.5 to 29.5 and covers 10 to
    // 30.
    double o = lineWidth / 2.0;
    cairo_rectangle(cr_, x + o, y + o, w - lineWidth, h - lineWidth);
    cairo_stroke(cr_);
}

// Only builds the path; the caller fills or strokes it. The radius is limited to half of each
// side, so the corner arcs never overlap.
void Canvas::RoundRect(double x, double y, double w, double h, double r) {
    if (r > w / 2)
        r = w / 2;
    if (r > h / 2)
        r = h / 2;
    // Without a new sub-path, cairo_arc would join any current point to the start of the first arc
    // with a line.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::FillRoundRect(double x, double y, double w, double h, double r, Rgba c) {
    SetColour(c);
    RoundRect(x, y, w, h, r);
    cairo_fill(cr_);
}

// Coordinates are used as given, without StrokeRect's inset: a horizontal line of width 1 at y = 5
// spreads over two pixel rows, while y = 5.5 fills row 5 alone.
void Canvas::Line(double x0, double y0, double x1, double y1, Rgba c, double lineWidth) {
    SetColour(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
}

void Canvas::Triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
    SetColour(c);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_close_path(cr_);
    cairo_fill(cr_);
}

int Canvas::TextWidth(const std::string& text, Face face, int pixelSize) {
    FT_Face f = SharedFonts().Get(face, pixelSize);
    if (!f)
        return 0;
    int w = 0;
    // Each byte is looked up as one character code from 0 to 255, so UTF-8 sequences are not
    // decoded. The unsigned type keeps bytes above 127 from turning negative.
    for (unsigned char ch : text) {
        if (FT_Load_Char(f, ch, FT_LOAD_DEFAULT) != 0)
            continue;
        // Advances are in 1/64 pixel and are rounded per glyph, exactly as in Text, so that
        // measured and drawn widths agree: 480 (7.5 pixels) becomes (480 + 32) >> 6 = 8.
        w += static_cast<int>((f->glyph->advance.x + 32) >> 6);
    }
    return w;
}

int Canvas::Text(double x, double y, const std::string& text, Face face, int pixelSize, Rgba c) {
    FT_Face f = SharedFonts().Get(face, pixelSize);
    if (!f)
        return 0;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    int pen = static_cast<int>(std::lround(x));
    int base = static_cast<int>(std::lround(y));
    for (unsigned char ch : text) {
        if (FT_Load_Char(f, ch, FT_LOAD_RENDER) != 0)
            continue;
        const FT_Bitmap& bm = f->glyph->bitmap;
        int ox = pen + f->glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline, whereas surface rows count downwards.
        int oy = base - f->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            int py = oy + static_cast<int>(row);
            if (py < 0 || py >= height_ || py < clipTop_ || py >= clipBottom_)
                continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = ox + static_cast<int>(col);
                if (px < 0 || px >= width_)
                    continue;
                double cov = bm.buffer[row * bm.pitch + col] / 255.0;
                if (cov <= 0.0)
                    continue;
                double sa = c.a * cov;
                uint32_t* p = reinterpret_cast<uint32_t*>(data + py * stride) + px;
                double da = ((*p >> 24) & 0xFF) / 255.0, dr = ((*p >> 16) & 0xFF) / 255.0,
                       dg = ((*p >> 8) & 0xFF) / 255.0, db = (*p & 0xFF) / 255.0;
                // Source-over blending on premultiplied pixels: the glyph's coverage scales the
                // colour's alpha, and the old pixel keeps the remainder. White at coverage 128
                // over opaque black gives alpha 255 and channels of 128.
                double na = sa + da * (1 - sa);
                double nr = c.r * sa + dr * (1 - sa);
                double ng = c.g * sa + dg * (1 - sa);
                double nb = c.b * sa + db * (1 - sa);
                *p = (uint32_t(ToByte(na)) << 24) | (uint32_t(ToByte(nr)) << 16) |
                     (uint32_t(ToByte(ng)) << 8) | ToByte(nb);
            }
        }
        pen += static_cast<int>((f->glyph->advance.x + 32) >> 6);
    }
    cairo_surface_mark_dirty(surface_);
    return pen - static_cast<int>(std::lround(x));
}

void Canvas::TextCentred(double x, double y, double w, double h, const std::string& text, Face face,
                         int pixelSize, Rgba c) {
    int tw = TextWidth(text, face, pixelSize);
    // Cap height of DejaVu is about 0.73 of the pixel size.
    double cap = pixelSize * 0.73;
    double tx = std::floor(x + (w - tw) / 2.0);
    // The baseline lies half a cap height below the middle of the box, and floor keeps it on a
    // whole pixel. For y = 0, h = 20 and size 10, (20 + 7.3) / 2 = 13.65 becomes 13.
    double ty = std::floor(y + (h + cap) / 2.0);
    Text(tx, ty, text, face, pixelSize, c);
}

std::vector<uint8_t> Canvas::StraightRgba() {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            // Fully transparent pixels carry no colour, and dividing by their alpha would be a
            // division by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Divides by alpha with rounding: a stored 64 at alpha 128 becomes (16320 + 64) / 128
            // = 128. A premultiplied channel does not exceed its alpha, so the result fits a byte.
            o[0] = static_cast<uint8_t>((r * 255 + a / 2) / a);
            o[1] = static_cast<uint8_t>((g * 255 + a / 2) / a);
            o[2] = static_cast<uint8_t>((b * 255 + a / 2) / a);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

namespace {

// The libpng part alone, so that nothing it touches changes after setjmp.
bool WritePngRows(FILE* file, int width, int height, int colourType,
                  const std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here. The pixel rows and the file belong to the
    // caller, so only the png structures need releasing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// rgba must hold width * height * 4 bytes of straight alpha, as StraightRgba returns them.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    bool opaque = true;
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) {
            opaque = false;
            break;
        }
    const size_t channels = opaque ? 3 : 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
        for (size_t k = 0; k < channels; ++k)
            pixels[i * channels + k] = rgba[i * 4 + k];
    // The row pointers point into pixels, which must stay alive and unresized until the write is
    // done.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = &pixels[static_cast<size_t>(y) * width * channels];
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    return WritePngRows(file.get(), width, height,
                        opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, rows);
}

} // namespace resgen
