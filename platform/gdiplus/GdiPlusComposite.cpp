#include "gdiplus/GdiPlusComposite.h"

namespace GdiplusComposite {

namespace {

inline void Put(std::uint8_t* bgra, std::uint32_t argb) {
    bgra[0] = static_cast<std::uint8_t>(argb);
    bgra[1] = static_cast<std::uint8_t>(argb >> 8);
    bgra[2] = static_cast<std::uint8_t>(argb >> 16);
    bgra[3] = static_cast<std::uint8_t>(argb >> 24);
}

// Mixes the colour at weight ws (0 to 255 x 255) with the pixel at weight wd,
// where each weight already carries its own alpha; the alpha is the weights'
// sum / 255.
inline void Mix(std::uint8_t* bgra, std::uint32_t argb, std::uint32_t ws, std::uint32_t wd) {
    const std::uint32_t sum = ws + wd;
    if (sum == 0) {
        bgra[0] = bgra[1] = bgra[2] = bgra[3] = 0;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t sc = (argb >> (8 * i)) & 0xFF;
        bgra[i] = static_cast<std::uint8_t>((sc * ws + bgra[i] * wd + sum / 2) / sum);
    }
    bgra[3] = static_cast<std::uint8_t>((sum + 127) / 255);
}

} // namespace

void BlendOver(std::uint8_t* bgra, std::uint32_t argb, unsigned coverage) {
    const std::uint32_t sa = argb >> 24;
    const std::uint32_t a = (sa * coverage + 127) / 255;
    if (a == 0)
        return;
    if (a == 255) {
        Put(bgra, argb | 0xFF000000u);
        return;
    }
    Mix(bgra, argb, a * 255, static_cast<std::uint32_t>(bgra[3]) * (255 - a));
}

void PutCopy(std::uint8_t* bgra, std::uint32_t argb, unsigned coverage) {
    if (coverage >= 255) {
        Put(bgra, argb);
        return;
    }
    if (coverage == 0)
        return;
    const std::uint32_t sa = argb >> 24;
    Mix(bgra, argb, sa * coverage, static_cast<std::uint32_t>(bgra[3]) * (255 - coverage));
}

} // namespace GdiplusComposite
