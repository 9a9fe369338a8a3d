// A resource table of the tests' own, linked in place of the compiled-in one
// (the test executable defines the table's symbols, so the library's empty
// table is never linked): a few PNG images, one object that is not a PNG, and
// glyph strips with metrics for two fonts.
#pragma once

#include <cstdint>
#include <vector>

namespace TestResources {

// "KNOB_METER": 3 x 4, pixel (x, y) = B x*10, G y*10, R 200, A 255 - x - y.
constexpr int kKnobWidth = 3;
constexpr int kKnobHeight = 4;
// "FontHelvB11" strip: 11 x 1536 (cells 11 x 12); in the cell of code k every
// pixel is (B k, G 255, R 128, A 255). Advances: code k -> k % 7 + 3; glyph
// widths: the advance + 1.
// "TextW4H9" strip: 5 x 1280, every pixel white opaque; widths 5, "." 2.
int HelvAdvance(int code);

} // namespace TestResources
