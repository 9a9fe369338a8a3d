// The objects behind the drawing layer's handles, shared by its sources.
// Private to platform/gdiplus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdiplus/GdiPlusFlat.h"

// Zeroed pixel memory of `bytes` bytes, null when there is none. A large block
// is mapped from the system: its pages are zero without being written and
// take memory only once something is drawn on them, so a picture that is
// never drawn (a page never shown) costs neither time nor memory.
std::uint8_t* GdipAllocPixels(std::size_t bytes);
void GdipFreePixels(std::uint8_t* pixels, std::size_t bytes);

struct Gdiplus::GpImage {
    int width = 0;
    int height = 0;
    std::uint8_t* pixels = nullptr; // width x height x 4 bytes, rows top to bottom
    bool locked = false;
    bool populated = false; // GdipBitmapPrepareWriteAll has brought the pixels in
    ~GpImage() { GdipFreePixels(pixels, static_cast<std::size_t>(width) * height * 4); }
};
struct Gdiplus::GpBitmap : GpImage {};

// The pixels a graphics draws on: B, G, R, A rows `stride` bytes apart. No
// pixels: a graphics that draws nothing.
struct GdipSurface {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

struct Gdiplus::GpGraphics {
    GdipSurface target;
    SmoothingMode smoothing = SmoothingModeDefault;
    CompositingMode compositing = CompositingModeSourceOver;
    std::vector<std::uint8_t> clip; // one byte per target pixel, 255 inside; empty: no clip
};
