#pragma once
// The ten bitmap fonts: 128 glyph cells stacked vertically, white glyphs on
// transparent (text drawing tints them), with the drawn and advance width of
// every code.
#include <string>
#include <vector>

#include "Canvas.h"

namespace resgen {

struct FontStrip {
    std::string name;
    int cellWidth = 0, cellHeight = 0, textHeight = 0;
    int glyphWidths[128] = {};
    int advanceWidths[128] = {};
    std::vector<uint8_t> rgba; // cellWidth x (128 x cellHeight), straight alpha
};

// Renders every font in registry order. False with a message when a font
// file cannot be read.
bool RenderFontStrips(std::vector<FontStrip>& out);

} // namespace resgen
