/*
 * Builds in memory the images and font widths the tests load, and defines the resource tables
 * through which the library finds them. Each image is computed by formula, so a test can work out
 * the colour it expects at a position. The PNGs live in function-local statics, made on the first
 * call and kept until the program ends, because the table holds plain pointers into them.
 */
#include "tests/hfc/TestResources.h"

#include "hfc/fuzz/PngFixtures.h"
#include "resources/ResourceTable.h"

// Gives 3 to 9 for codes from 0 up, so neighbouring letters differ in width.
int TestResources::HelvAdvance(int code) {
    return code % 7 + 3;
}

namespace {

const std::vector<std::uint8_t>& Knob() {
    static const std::vector<std::uint8_t> png = [] {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < TestResources::kKnobHeight; ++y) {
            for (int x = 0; x < TestResources::kKnobWidth; ++x) {
                px.insert(px.end(),
                          {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10),
                           200, static_cast<std::uint8_t>(255 - x - y)});
            }
        }
        return PngFixtures::EncodeBgra(TestResources::kKnobWidth, TestResources::kKnobHeight, px);
    }();
    return png;
}

const std::vector<std::uint8_t>& HelvStrip() {
    static const std::vector<std::uint8_t> png = [] {
        std::vector<std::uint8_t> px;
        // 1536 rows are 128 cells of 12, so y / 12 is the character code: rows 780 to 791 carry
        // 65, 'A'.
        for (int y = 0; y < 1536; ++y) {
            for (int x = 0; x < 11; ++x)
                px.insert(px.end(), {static_cast<std::uint8_t>(y / 12), 255, 128, 255});
        }
        return PngFixtures::EncodeBgra(11, 1536, px);
    }();
    return png;
}

const std::vector<std::uint8_t>& WhiteStrip() {
    static const std::vector<std::uint8_t> png =
        PngFixtures::EncodeBgra(5, 1280, std::vector<std::uint8_t>(5 * 1280 * 4, 255));
    return png;
}

// Starts with the signature of another image format, so PNG decoding has to fail.
const unsigned char kNotPng[] = "GIF89a and then something else entirely";

DruveResources::FontMetrics Metrics(const char* name, int cellWidth, int cellHeight, int textHeight,
                                    int (*advance)(int), int extra) {
    DruveResources::FontMetrics m{};
    m.name = name;
    m.cellWidth = cellWidth;
    m.cellHeight = cellHeight;
    m.textHeight = textHeight;
    // A non-zero extra keeps glyph widths apart from advances, so that a mix-up of the two shows.
    for (int k = 0; k < 128; ++k) {
        m.advanceWidths[k] = advance(k);
        m.glyphWidths[k] = advance(k) + extra;
    }
    return m;
}

int TextAdvance(int code) {
    return code == '.' ? 2 : 5;
}

} // namespace

namespace DruveResources {

// Filled at start-up by calling the builders, so static initialisers elsewhere must not rely on
// it.
const ResourceEntry kResources[] = {
    {"PNG", "KNOB_METER", Knob().data(), Knob().size()},
    {"PNG", "NOT_A_PNG", kNotPng, sizeof kNotPng},
    {"PNG", "FONTHELVB11", HelvStrip().data(), HelvStrip().size()},
    {"PNG", "TEXTW4H9", WhiteStrip().data(), WhiteStrip().size()},
};
const std::size_t kResourceCount = sizeof kResources / sizeof kResources[0];
const FontMetrics kFontMetrics[] = {
    Metrics("FontHelvB11", 11, 12, 9, TestResources::HelvAdvance, 1),
    Metrics("TextW4H9", 5, 10, 10, TextAdvance, 0),
};
const std::size_t kFontMetricsCount = sizeof kFontMetrics / sizeof kFontMetrics[0];

} // namespace DruveResources
