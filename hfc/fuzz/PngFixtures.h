// Writes small PNG images in memory with libpng, for the decoder's tests and
// fuzz seeds. Test tooling only.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace PngFixtures {

struct Image {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> rows;      // packed rows as PNG stores them, height x row bytes
    std::vector<png_color> palette;      // palette images
    std::vector<std::uint8_t> trnsAlpha; // palette tRNS entries
    bool greyOrRgbTrns = false;          // a tRNS colour for grey or RGB images
    png_color_16 trnsColor{};
    std::string compressedText;          // a zTXt chunk holding this text, when not empty
};

namespace detail {

inline void Write(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
inline void Flush(png_structp) {}

// Only plain data lives in this frame, so libpng's error jump skips nothing.
inline bool Encode(const Image* img, std::vector<std::uint8_t>* out, png_bytep* rowPointers) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, out, Write, Flush);
    png_set_IHDR(png, info, img->width, img->height, img->bitDepth, img->colorType,
                 img->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!img->palette.empty())
        png_set_PLTE(png, info, img->palette.data(), static_cast<int>(img->palette.size()));
    if (!img->trnsAlpha.empty())
        png_set_tRNS(png, info, img->trnsAlpha.data(), static_cast<int>(img->trnsAlpha.size()),
                     nullptr);
    if (img->greyOrRgbTrns)
        png_set_tRNS(png, info, nullptr, 0, &img->trnsColor);
    png_text text{};
    if (!img->compressedText.empty()) {
        text.compression = PNG_TEXT_COMPRESSION_zTXt;
        text.key = const_cast<png_charp>("Comment");
        text.text = const_cast<png_charp>(img->compressedText.c_str());
        text.text_length = img->compressedText.size();
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace detail

// The PNG file bytes of the image; empty when libpng refuses it.
inline std::vector<std::uint8_t> Encode(const Image& img) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows(static_cast<std::size_t>(img.height));
    const std::size_t rowBytes = img.rows.size() / static_cast<std::size_t>(img.height);
    for (int y = 0; y < img.height; ++y)
        rows[y] = const_cast<png_bytep>(img.rows.data()) + y * rowBytes;
    if (!detail::Encode(&img, &out, rows.data()))
        out.clear();
    return out;
}

// An 8-bit RGBA image of the given B, G, R, A pixels (row-major).
inline std::vector<std::uint8_t> EncodeBgra(int width, int height,
                                            const std::vector<std::uint8_t>& bgra) {
    Image img;
    img.width = width;
    img.height = height;
    img.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    img.rows.resize(bgra.size());
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
        img.rows[i] = bgra[i + 2];
        img.rows[i + 1] = bgra[i + 1];
        img.rows[i + 2] = bgra[i];
        img.rows[i + 3] = bgra[i + 3];
    }
    return Encode(img);
}

} // namespace PngFixtures
