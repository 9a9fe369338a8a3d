#include "FontStrips.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace resgen {

namespace {

// Widths that the fonts must have whatever the rendered glyphs measure.
struct Width {
    int code;
    int drawn;   // 0: the same as the advance
    int advance; // 0: the glyph's own
};

struct FontSpec {
    const char* name;
    int cellWidth, cellHeight, textHeight;
    Face face;
    int pixelSize;
    int baseline;           // row of the baseline inside a cell
    bool shadow;            // a black copy one pixel right and down under the glyph
    int allDrawn;           // every glyph drawn this wide (0: by glyph)
    int extraDrawn;         // drawn = advance + this, within the cell
    const char* advancesOf; // the font whose advances this one shares, or null
    int letters;            // every letter advances this far (0: by glyph)
    std::vector<Width> widths;
};

// Codes 0 to 31 and 127 are symbols of their own. Codes 0x19 to 0x1E are the
// note values of the tempo-synchronised lists (1/32 down to a whole note);
// no font face draws those legibly at these sizes, so they are drawn here.
const unsigned kSymbols[32] = {0,      0x2502, 0x25B2, 0x25BC, 0x25B6, 0x25C0, 0x25A0, 0x25A1,
                               0x25CF, 0x25CB, 0x266A, 0x266B, 0x2190, 0x2192, 0x2191, 0x2193,
                               0x2605, 0x2606, 0x266D, 0x266F, 0x221E, 0x00B1, 0x00D7, 0x00F7,
                               0x00B0, 0,      0,      0,      0,      0,      0,      0x2014};
const unsigned kSymbol127 = 0x25A1;

std::vector<Width> Digits(int drawn, int advance) {
    std::vector<Width> w;
    for (int c = '0'; c <= '9'; ++c)
        w.push_back({c, drawn, advance});
    return w;
}

std::vector<Width> Join(std::vector<Width> a, const std::vector<Width>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<FontSpec> Specs() {
    std::vector<Width> geneva9 =
        Join({{' ', 0, 3}, {'A', 0, 6}, {'a', 0, 5}, {'M', 0, 8}}, Digits(0, 6));
    // Control codes of the small proportional font: 0 and 1 one pixel, 2 to 22
    // ten, 23 to 31 seven, 24 five.
    geneva9.push_back({0, 0, 1});
    geneva9.push_back({1, 0, 1});
    for (int c = 2; c <= 22; ++c)
        geneva9.push_back({c, 0, 10});
    for (int c = 23; c <= 31; ++c)
        geneva9.push_back({c, 0, c == 24 ? 5 : 7});
    std::vector<Width> geneva10 =
        Join({{' ', 0, 4}, {'A', 0, 6}, {'a', 0, 5}, {'M', 0, 8}}, Digits(0, 6));
    std::vector<Width> helvB11 =
        Join({{' ', 0, 3}, {'A', 0, 8}, {'a', 0, 6}, {'M', 0, 10}}, Digits(0, 6));
    std::vector<Width> arialB12 =
        Join({{' ', 0, 3}, {'A', 0, 8}, {'a', 0, 7}, {'M', 0, 10}}, Digits(0, 7));
    std::vector<Width> mini = Join({{' ', 0, 2},
                                    {'M', 0, 6},
                                    {'W', 0, 6},
                                    {'m', 0, 6},
                                    {'w', 0, 6},
                                    {'I', 0, 2},
                                    {'i', 0, 2},
                                    {'l', 0, 2}},
                                   Digits(0, 4));
    std::vector<Width> helvB6 =
        Join({{' ', 2, 2}, {'A', 6, 4}, {'a', 5, 4}, {'M', 7, 6}}, Digits(6, 4));
    std::vector<Width> textW4 = {{'.', 2, 2}};
    return {
        {"TextW4H9", 5, 10, 10, Face::Mono, 8, 8, false, 5, 0, nullptr, 0, textW4},
        {"FontGeneva9", 9, 10, 8, Face::SansCondensed, 9, 8, false, 0, 0, nullptr, 0, geneva9},
        {"FontGeneva9ForControls", 9, 10, 10, Face::SansCondensed, 9, 8, false, 0, 0, nullptr, 0, geneva9},
        {"FontGeneva10", 10, 11, 9, Face::SansCondensed, 9, 9, false, 0, 0, nullptr, 0, geneva10},
        {"FontGeneva10ForLabel", 10, 11, 9, Face::SansCondensed, 9, 9, false, 0, 0, nullptr, 0, geneva10},
        {"FontHelvB11", 11, 12, 9, Face::SansBold, 10, 9, false, 0, 0, nullptr, 0, helvB11},
        {"FontHelvB11_Shadow",
         11,
         12,
         12,
         Face::SansBold,
         10,
         9,
         true,
         11,
         0,
         "FontHelvB11",
         0,
         {{'M', 11, 8}, {'N', 11, 7}, {'r', 11, 4}}},
        {"FontArialB12", 13, 12, 10, Face::SansBold, 11, 10, false, 0, 0, nullptr, 0, arialB12},
        {"FontMiniMoji5", 6, 6, 6, Face::Sans, 6, 5, false, 0, 0, nullptr, 4, mini},
        {"FontHelvB6_Shadow", 9, 9, 9, Face::SansBold, 7, 7, true, 0, 2, nullptr, 0, helvB6},
    };
}

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// Blends one FreeType coverage bitmap into a straight-alpha cell, in the given
// grey level (255 glyph, 0 shadow), clipped to [0, clipWidth) x the cell.
void BlendGlyph(FontStrip& s, int cellTop, const FT_Bitmap& bm, int ox, int oy, int clipWidth,
                uint8_t level) {
    for (unsigned row = 0; row < bm.rows; ++row) {
        int y = oy + static_cast<int>(row);
        if (y < 0 || y >= s.cellHeight)
            continue;
        for (unsigned col = 0; col < bm.width; ++col) {
            int x = ox + static_cast<int>(col);
            if (x < 0 || x >= clipWidth || x >= s.cellWidth)
                continue;
            double a = bm.buffer[row * bm.pitch + col] / 255.0;
            if (a <= 0)
                continue;
            uint8_t* p = &s.rgba[(static_cast<size_t>(cellTop + y) * s.cellWidth + x) * 4];
            double da = p[3] / 255.0;
            double na = a + da * (1 - a);
            double v = (level / 255.0 * a + p[0] / 255.0 * da * (1 - a)) / na;
            uint8_t grey = static_cast<uint8_t>(v * 255.0 + 0.5);
            p[0] = p[1] = p[2] = grey;
            p[3] = static_cast<uint8_t>(na * 255.0 + 0.5);
        }
    }
}

constexpr int kFirstNote = 0x19, kLastNote = 0x1E;

// A note value drawn into a cell as coverage, pixel by pixel (at these sizes
// smoothing would blur it): a slanted head of three rows sitting on the
// baseline, a stem up its right side (not for the whole note) and one flag
// for each halving below a quarter, two rows apart down the stem. 0x19 is
// 1/32, 0x1A 1/16, 0x1B 1/8, 0x1C 1/4, 0x1D 1/2 and 0x1E the whole note;
// the last two have open heads.
std::vector<uint8_t> DrawNote(int code, int room, int cellHeight, int baseline) {
    const int w = std::max(room, 1);
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * cellHeight, 0);
    auto set = [&](int x, int y) {
        if (x >= 0 && x < w && y >= 0 && y < cellHeight)
            coverage[static_cast<size_t>(y) * w + x] = 255;
    };
    const bool whole = code == kLastNote;
    const bool open = code >= 0x1D;
    const int flags = std::max(0, 0x1C - code);
    // Width of the drawing: the head, the stem on its last column, then two
    // columns of flags; every note of a font is centred on the same width so
    // that their heads line up.
    const int headW = whole ? 5 : 4;
    const int left = std::max(0, (w - (whole ? 5 : 6)) / 2);
    const int rows[3] = {baseline - 3, baseline - 2, baseline - 1};
    for (int x = 0; x < headW; ++x) {
        const bool edge = x == 0 || x == headW - 1;
        if (whole) {
            if (!edge) {
                set(left + x, rows[0]);
                set(left + x, rows[2]);
            } else {
                set(left + x, rows[1]);
            }
            continue;
        }
        // .### / #### (#..# open) / ###.
        if (x > 0)
            set(left + x, rows[0]);
        if (!open || edge)
            set(left + x, rows[1]);
        if (x < headW - 1)
            set(left + x, rows[2]);
    }
    if (whole)
        return coverage;
    const int stemX = left + headW - 1;
    const int top = baseline - std::min(baseline, 8);
    for (int y = top; y < rows[0]; ++y)
        set(stemX, y);
    for (int i = 0; i < flags; ++i) {
        set(stemX + 1, top + 2 * i);
        set(stemX + 2, top + 2 * i + 1);
    }
    return coverage;
}

} // namespace

bool RenderFontStrips(std::vector<FontStrip>& out) {
    Fonts& fonts = SharedFonts();
    if (!fonts.ok())
        return false;
    std::map<std::string, const FontStrip*> done;
    std::vector<FontSpec> specs = Specs();
    out.reserve(specs.size());
    for (const FontSpec& spec : specs) {
        FontStrip s;
        s.name = spec.name;
        s.cellWidth = spec.cellWidth;
        s.cellHeight = spec.cellHeight;
        s.textHeight = spec.textHeight;
        s.rgba.assign(static_cast<size_t>(s.cellWidth) * s.cellHeight * 128 * 4, 0);
        FT_Face face = fonts.Get(spec.face, spec.pixelSize);
        std::map<int, Width> given;
        for (const Width& w : spec.widths)
            given[w.code] = w;
        const FontStrip* base = spec.advancesOf ? done.at(spec.advancesOf) : nullptr;

        for (int code = 0; code < 128; ++code) {
            unsigned ch = code < 32 ? kSymbols[code] : code == 127 ? kSymbol127 : code;
            bool symbol = code < 32 || code == 127;
            int natural = spec.cellWidth;
            bool loaded = ch != 0 && FT_Load_Char(face, ch, FT_LOAD_RENDER) == 0;
            if (loaded && !symbol)
                natural = static_cast<int>((face->glyph->advance.x + 32) >> 6);

            int advance = natural;
            if (spec.letters > 0 && std::isalpha(code))
                advance = spec.letters;
            if (base)
                advance = base->advanceWidths[code];
            if (spec.allDrawn > 0 && !base && spec.face == Face::Mono)
                advance = spec.allDrawn;
            if (symbol && spec.extraDrawn > 0)
                advance = spec.cellWidth - spec.extraDrawn;
            auto g = given.find(code);
            if (g != given.end() && g->second.advance > 0)
                advance = g->second.advance;
            else
                advance = Clamp(advance, 1, spec.cellWidth);

            int drawn = spec.allDrawn > 0 ? spec.allDrawn : Clamp(advance + spec.extraDrawn, 1, 16);
            if (spec.extraDrawn > 0 && drawn > spec.cellWidth)
                drawn = spec.cellWidth;
            if (g != given.end() && g->second.drawn > 0)
                drawn = g->second.drawn;
            s.glyphWidths[code] = drawn;
            s.advanceWidths[code] = advance;

            int top = code * spec.cellHeight;
            if (code >= kFirstNote && code <= kLastNote) {
                const int room = std::min(drawn, spec.cellWidth) - (spec.shadow ? 1 : 0);
                std::vector<uint8_t> ink = DrawNote(code, room, spec.cellHeight, spec.baseline);
                FT_Bitmap note{};
                note.rows = static_cast<unsigned>(spec.cellHeight);
                note.width = static_cast<unsigned>(std::max(room, 1));
                note.pitch = static_cast<int>(note.width);
                note.buffer = ink.data();
                if (spec.shadow)
                    BlendGlyph(s, top, note, 1, 1, std::min(drawn, s.cellWidth), 0);
                BlendGlyph(s, top, note, 0, 0, std::min(drawn, s.cellWidth), 255);
                continue;
            }
            if (!loaded)
                continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            int inkWidth = static_cast<int>(bm.width);
            int room = std::min(drawn, spec.cellWidth) - (spec.shadow ? 1 : 0);
            int ox;
            if (symbol) {
                ox = (room - inkWidth) / 2; // centred in what is drawn
            } else {
                // Keep the glyph's own side bearing, shifted by half of what the
                // advance gained or lost, and pulled back inside the cell.
                ox = face->glyph->bitmap_left + (advance - natural) / 2;
                if (ox + inkWidth > room)
                    ox = room - inkWidth;
                if (ox < 0)
                    ox = 0;
            }
            int oy = spec.baseline - face->glyph->bitmap_top;
            if (symbol && oy < 0)
                oy = 0;
            if (spec.shadow)
                BlendGlyph(s, top, bm, ox + 1, oy + 1, std::min(drawn, s.cellWidth), 0);
            BlendGlyph(s, top, bm, ox, oy, std::min(drawn, s.cellWidth), 255);
        }
        out.push_back(std::move(s));
        done[spec.name] = &out.back();
    }
    return true;
}

} // namespace resgen
