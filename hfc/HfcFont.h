// A bitmap font: 128 glyph cells stacked vertically in one strip, with the
// drawn width and the advance of every glyph.
#pragma once

class CHfcBmp;

struct HfcFont {
    // The strip (owned by the image cache), or null when it could not be had.
    CHfcBmp* glyphStrip;
    // How much of each cell is drawn, and how far the pen moves after it.
    int glyphWidths[128];
    int advanceWidths[128];
    // The strip's height / 128.
    int cellHeight;
    // The height by which labels and boxes centre a text vertically.
    int textHeight;
};

// The width of a text: the sum of its glyphs' advances; 0 without a font or
// text. Bytes above 127 count as the replacement glyph.
int HfcTextWidth(const HfcFont* font, const char* text);

// Fonts hold codes 0 to 127; a byte above 127 is drawn and measured as this.
constexpr unsigned char kHfcReplacementGlyph = '?';
inline unsigned HfcGlyphCode(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 127 ? kHfcReplacementGlyph : code;
}
