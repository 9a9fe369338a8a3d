// Pixel access for the toolkit's tests.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "hfc/CHfcBmp.h"

using Px = std::array<std::uint8_t, 4>; // B, G, R, A

// All four bytes stay 0 when the bits cannot be locked, the same as a transparent black pixel. The
// caller keeps x and y inside the bitmap.
inline Px PixelAt(CHfcBmp& bmp, int x, int y) {
    Px p{};
    auto* base = static_cast<const std::uint8_t*>(bmp.LockBits());
    if (!base)
        return p;
    std::memcpy(p.data(), base + static_cast<std::size_t>(y) * bmp.GetStride() + x * 4, 4);
    bmp.UnlockBits();
    return p;
}

inline void SetPixel(CHfcBmp& bmp, int x, int y, Px p) {
    auto* base = static_cast<std::uint8_t*>(bmp.LockBits());
    if (!base)
        return;
    std::memcpy(base + static_cast<std::size_t>(y) * bmp.GetStride() + x * 4, p.data(), 4);
    bmp.UnlockBits();
}

// Locks and unlocks once per pixel through SetPixel; a zero width or height writes nothing.
inline void FillBitmap(CHfcBmp& bmp, Px p) {
    for (int y = 0; y < bmp.m_height; ++y)
        for (int x = 0; x < bmp.m_width; ++x)
            SetPixel(bmp, x, y, p);
}
