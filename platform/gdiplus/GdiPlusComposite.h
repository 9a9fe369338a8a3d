// The per-pixel compositing of the drawing layer, in straight alpha on bytes
// B, G, R, A. Shared by the shape drawing and its tests.
#pragma once

#include <cstdint>

namespace GdiplusComposite {

// Blends the colour (ARGB), scaled by a coverage of 0 to 255, over the pixel:
// out alpha = a + da (255 - a) / 255 and out colour the alpha-weighted mean of
// the two colours, with a = colour alpha x coverage / 255, each rounded to the
// nearest integer. An effective alpha of 0 leaves the pixel exactly as it was,
// and one of 255 puts the colour down exactly.
void BlendOver(std::uint8_t* bgra, std::uint32_t argb, unsigned coverage);

// Puts the colour down where the coverage is 255; at a partial coverage c the
// pixel becomes the mix c / 255 of the colour and (255 - c) / 255 of the pixel
// (weighted by alpha, in straight alpha).
void PutCopy(std::uint8_t* bgra, std::uint32_t argb, unsigned coverage);

} // namespace GdiplusComposite
