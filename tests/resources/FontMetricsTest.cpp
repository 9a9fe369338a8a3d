// The bitmap fonts: the ten strips at their cell sizes, the widths the text
// layout of the screens relies on, and widths that match what is drawn.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "PngDecode.h"
#include "resources/Resources.h"

using druve_test::DecodePng;
using DruveResources::FindFontMetrics;
using DruveResources::FontMetrics;

namespace {

// Pins the bitmap font table to fixed numbers and to the pixels of the PNG strips it describes.
// Metrics are fetched by name or by index, and the same name loads the strip from the resources,
// so table and image are tied together by that string. A strip stacks 128 cells vertically, one
// per character code, which makes the code both the index into the width arrays and the cell's
// row. Two width arrays are checked: how wide a glyph is drawn and how far it advances. The tests
// only read, so they can run in any order.
TEST(FontMetrics, TenFontsInRegistryOrderWithTheirStrips) {
    struct Case {
        const char* name;
        int stripWidth, stripHeight, cellHeight, textHeight;
    } cases[] = {
        {"TextW4H9", 5, 1280, 10, 10},
        {"FontGeneva9", 9, 1280, 10, 8},
        {"FontGeneva9ForControls", 9, 1280, 10, 10},
        {"FontGeneva10", 10, 1408, 11, 9},
        {"FontGeneva10ForLabel", 10, 1408, 11, 9},
        {"FontHelvB11", 11, 1536, 12, 9},
        {"FontHelvB11_Shadow", 11, 1536, 12, 12},
        {"FontArialB12", 13, 1536, 12, 10},
        {"FontMiniMoji5", 6, 768, 6, 6},
        {"FontHelvB6_Shadow", 9, 1152, 9, 9},
    };
    ASSERT_EQ(DruveResources::FontMetricsCount(), 10);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FontMetrics* m = FindFontMetrics(c.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m, DruveResources::FontMetricsAt(index++));
        EXPECT_EQ(m->cellWidth, c.stripWidth);
        EXPECT_EQ(m->cellHeight, c.cellHeight);
        EXPECT_EQ(m->textHeight, c.textHeight);
        auto blob = DruveResources::FindResource("PNG", c.name);
        auto png = DecodePng(blob.data, blob.size);
        ASSERT_TRUE(png.ok) << png.error;
        EXPECT_EQ(png.width, c.stripWidth);
        EXPECT_EQ(png.height, c.stripHeight);
        EXPECT_EQ(png.height, 128 * m->cellHeight);
    }
    // The valid indexes are 0 to 9, so both probes sit just outside the range and must give null
    // rather than an entry.
    EXPECT_EQ(DruveResources::FontMetricsAt(10), nullptr);
    EXPECT_EQ(DruveResources::FontMetricsAt(-1), nullptr);
}

// Lookup is case-sensitive and compares the whole name: "FontHelvB1" is a prefix of a real font
// and must still miss. Empty and null names give null.
TEST(FontMetrics, NamesAreExact) {
    EXPECT_NE(FindFontMetrics("FontHelvB11"), nullptr);
    EXPECT_EQ(FindFontMetrics("fonthelvb11"), nullptr);
    EXPECT_EQ(FindFontMetrics("FONTHELVB11"), nullptr);
    EXPECT_EQ(FindFontMetrics("FontHelvB1"), nullptr);
    EXPECT_EQ(FindFontMetrics(""), nullptr);
    EXPECT_EQ(FindFontMetrics(nullptr), nullptr);
}

// Widths the screens' text layout depends on: {code, drawn, advance}.
struct Given {
    int code, drawn, advance;
};

// The character code indexes both width arrays directly, so codes passed here must lie in 0 to
// 127.
void ExpectWidths(const char* font, std::initializer_list<Given> given) {
    const FontMetrics* m = FindFontMetrics(font);
    // A fatal assertion leaves only this helper, before the pointer is used; the calling test
    // carries on with its next font.
    ASSERT_NE(m, nullptr) << font;
    for (const Given& g : given) {
        EXPECT_EQ(m->glyphWidths[g.code], g.drawn) << font << " code " << g.code;
        EXPECT_EQ(m->advanceWidths[g.code], g.advance) << font << " code " << g.code;
    }
}

// Requires the ten digits to share one width pair, so numbers with the same digit count take the
// same room.
void ExpectDigits(const char* font, int drawn, int advance) {
    for (int c = '0'; c <= '9'; ++c)
        ExpectWidths(font, {{c, drawn, advance}});
}

TEST(FontMetrics, GivenWidthsOfTheProportionalFonts) {
    ExpectWidths("FontGeneva9", {{' ', 3, 3}, {'A', 6, 6}, {'a', 5, 5}, {'M', 8, 8}});
    ExpectDigits("FontGeneva9", 6, 6);
    ExpectWidths("FontGeneva10", {{' ', 4, 4}, {'A', 6, 6}, {'a', 5, 5}, {'M', 8, 8}});
    ExpectDigits("FontGeneva10", 6, 6);
    ExpectWidths("FontHelvB11", {{' ', 3, 3}, {'A', 8, 8}, {'a', 6, 6}, {'M', 10, 10}});
    ExpectDigits("FontHelvB11", 6, 6);
    ExpectWidths("FontArialB12", {{' ', 3, 3}, {'A', 8, 8}, {'a', 7, 7}, {'M', 10, 10}});
    ExpectDigits("FontArialB12", 7, 7);
    ExpectWidths("FontMiniMoji5", {{' ', 2, 2},
                                   {'M', 6, 6},
                                   {'W', 6, 6},
                                   {'m', 6, 6},
                                   {'w', 6, 6},
                                   {'I', 2, 2},
                                   {'i', 2, 2},
                                   {'l', 2, 2}});
    ExpectDigits("FontMiniMoji5", 4, 4);
    const FontMetrics* mini = FindFontMetrics("FontMiniMoji5");
    for (int c = 0; c < 128; ++c) {
        // Only letters are held to the 4 pixel advance. The seven skipped here were given above
        // with 6 for the wide ones and 2 for the narrow ones.
        if (!std::isalpha(c) ||
            std::string("MWmwIil").find(static_cast<char>(c)) != std::string::npos)
            continue;
        EXPECT_EQ(mini->advanceWidths[c], 4) << "letter " << static_cast<char>(c);
    }
    // In the proportional fonts a glyph is drawn as wide as it advances.
    for (const char* font :
         {"FontGeneva9", "FontGeneva10", "FontHelvB11", "FontArialB12", "FontMiniMoji5"}) {
        const FontMetrics* m = FindFontMetrics(font);
        for (int c = 0; c < 128; ++c)
            EXPECT_EQ(m->glyphWidths[c], m->advanceWidths[c]) << font << " code " << c;
    }
}

TEST(FontMetrics, ControlCodesOfTheSmallFont) {
    const FontMetrics* m = FindFontMetrics("FontGeneva9");
    ASSERT_NE(m, nullptr);
    for (int c = 0; c < 32; ++c) {
        // Codes 0 and 1 give 1, codes 2 to 22 give 10, 24 gives 5, and 23 and 25 to 31 give 7. The
        // 10 exceeds this font's 9 pixel cell.
        int expected = c <= 1 ? 1 : c <= 22 ? 10 : c == 24 ? 5 : 7;
        EXPECT_EQ(m->glyphWidths[c], expected) << "code " << c;
        EXPECT_EQ(m->advanceWidths[c], expected) << "code " << c;
    }
}

// Cell size and both width arrays must agree within a pair. Text height is left out because it may
// differ: the first test expects 10 for FontGeneva9ForControls but 8 for FontGeneva9.
TEST(FontMetrics, TwinFontsShareTheirMetrics) {
    struct Pair {
        const char* font;
        const char* twin;
    } pairs[] = {{"FontGeneva9ForControls", "FontGeneva9"},
                 {"FontGeneva10ForLabel", "FontGeneva10"}};
    for (const auto& p : pairs) {
        const FontMetrics* a = FindFontMetrics(p.font);
        const FontMetrics* b = FindFontMetrics(p.twin);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->cellWidth, b->cellWidth);
        EXPECT_EQ(a->cellHeight, b->cellHeight);
        for (int c = 0; c < 128; ++c) {
            EXPECT_EQ(a->glyphWidths[c], b->glyphWidths[c]) << p.font << " code " << c;
            EXPECT_EQ(a->advanceWidths[c], b->advanceWidths[c]) << p.font << " code " << c;
        }
    }
}

TEST(FontMetrics, FixedAndShadowedFonts) {
    const FontMetrics* text = FindFontMetrics("TextW4H9");
    ASSERT_NE(text, nullptr);
    for (int c = 0; c < 128; ++c) {
        // Everything but the full stop takes the full 5 pixel cell, control codes included.
        int expected = c == '.' ? 2 : 5;
        EXPECT_EQ(text->glyphWidths[c], expected) << "code " << c;
        EXPECT_EQ(text->advanceWidths[c], expected) << "code " << c;
    }

    const FontMetrics* helv = FindFontMetrics("FontHelvB11");
    const FontMetrics* shadow = FindFontMetrics("FontHelvB11_Shadow");
    ASSERT_TRUE(helv && shadow);
    for (int c = 0; c < 128; ++c) {
        EXPECT_EQ(shadow->glyphWidths[c], 11) << "code " << c;
        // The shadowed font draws the whole 11 pixel cell but advances like the plain one, except
        // for three letters. 'M', for instance, advances 8 here against 10 in FontHelvB11.
        int expected = c == 'M' ? 8 : c == 'N' ? 7 : c == 'r' ? 4 : helv->advanceWidths[c];
        EXPECT_EQ(shadow->advanceWidths[c], expected) << "code " << c;
    }

    ExpectWidths("FontHelvB6_Shadow", {{' ', 2, 2}, {'A', 6, 4}, {'a', 5, 4}, {'M', 7, 6}});
    ExpectDigits("FontHelvB6_Shadow", 6, 4);
    const FontMetrics* small = FindFontMetrics("FontHelvB6_Shadow");
    // Codes 33 to 126 are drawn wider than they advance, so neighbours overlap: 'A' draws 6 and
    // advances 4, leaving 2 pixels under the next glyph. The space is outside the loop because its
    // two widths are equal.
    for (int c = 33; c < 127; ++c)
        EXPECT_GT(small->glyphWidths[c], small->advanceWidths[c]) << "code " << c;
}

// Nothing of a glyph lies right of its drawn width (which would be cut off),
// unless the drawn width is wider than the cell.
TEST(FontMetrics, GlyphInkLiesWithinTheDrawnWidth) {
    for (int i = 0; i < DruveResources::FontMetricsCount(); ++i) {
        const FontMetrics* m = DruveResources::FontMetricsAt(i);
        SCOPED_TRACE(m->name);
        auto blob = DruveResources::FindResource("PNG", m->name);
        auto png = DecodePng(blob.data, blob.size);
        ASSERT_TRUE(png.ok);
        // Counts codes with at least one visible pixel. The printable codes 33 to 126 make 94, and
        // the check is a lower bound because control codes may have ink too.
        int inked = 0;
        for (int c = 0; c < 128; ++c) {
            bool any = false;
            // Rows of one code's cell: with a cell height of 10, 'A' (65) covers rows 650 to 659.
            for (int y = c * m->cellHeight; y < (c + 1) * m->cellHeight; ++y) {
                for (int x = 0; x < m->cellWidth; ++x) {
                    // Four bytes per pixel with alpha last, hence the 3. At width 6, row 6 and
                    // column 2 give (36 + 2) * 4 + 3 = 155.
                    uint8_t a = png.rgba[(static_cast<size_t>(y) * png.width + x) * 4 + 3];
                    if (a == 0)
                        continue;
                    any = true;
                    // Columns count from 0, so a drawn width of 6 allows ink in columns 0 to 5.
                    EXPECT_LT(x, m->glyphWidths[c]) << "code " << c << " row " << y;
                }
            }
            if (any)
                ++inked;
        }
        // Every printable character but the space has a glyph.
        EXPECT_GE(inked, 94);
    }
}

} // namespace
