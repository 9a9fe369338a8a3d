// The toolkit over the compiled-in resources: every PNG resource decodes, the
// image cache finds images by the names the code uses, and the ten fonts come
// with strips of the sizes and the metrics their table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "resources/ResourceTable.h"

namespace {

TEST(BuiltInResources, EveryPngDecodes) {
    ASSERT_GT(DruveResources::kResourceCount, 0u);
    for (std::size_t i = 0; i < DruveResources::kResourceCount; ++i) {
        const DruveResources::ResourceEntry& e = DruveResources::kResources[i];
        if (std::string(e.type) != "PNG")
            continue;
        CHfcBmp bmp;
        EXPECT_TRUE(bmp.LoadPNG(e.name)) << e.name;
        EXPECT_GT(bmp.m_width, 0) << e.name;
        EXPECT_GT(bmp.m_height, 0) << e.name;
    }
}

// The size read from a PNG header (how the editor learns its size without
// decoding its background) is the decoded bitmap's, for every image, before
// and after the cache holds it; a missing or empty name has none.
TEST(BuiltInResources, HeaderSizeIsTheDecodedSize) {
    ASSERT_TRUE(AcquireImageCache());
    ImageCache* cache = GetImageCache();
    for (std::size_t i = 0; i < DruveResources::kResourceCount; ++i) {
        const DruveResources::ResourceEntry& e = DruveResources::kResources[i];
        if (std::string(e.type) != "PNG")
            continue;
        int w = -1, h = -1;
        EXPECT_TRUE(cache->GetImageSize(e.name, &w, &h)) << e.name;
        CHfcBmp* bmp = cache->GetImage(e.name);
        ASSERT_NE(bmp, nullptr) << e.name;
        EXPECT_EQ(w, bmp->Width()) << e.name;
        EXPECT_EQ(h, bmp->Height()) << e.name;
        cache->Remove(e.name);
    }
    // From the held bitmap once decoded.
    CHfcBmp* background = cache->GetImage("Background_Base");
    ASSERT_NE(background, nullptr);
    int w = 0, h = 0;
    EXPECT_TRUE(cache->GetImageSize("Background_Base", &w, &h));
    EXPECT_EQ(w, 822);
    EXPECT_EQ(h, 600);
    for (const char* missing : {"No_Such_Image", ""}) {
        w = h = -1;
        EXPECT_FALSE(cache->GetImageSize(missing, &w, &h)) << missing;
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
    ReleaseImageCache();
}

TEST(BuiltInResources, CacheFindsImagesInTheCodesSpelling) {
    ASSERT_TRUE(AcquireImageCache());
    ImageCache* cache = GetImageCache();
    CHfcBmp* knob = cache->GetImage("Knob_Meter");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(cache->GetImage("KNOB_METER") == knob, false);
    CHfcBmp* about = cache->GetImage("Image_About");
    ASSERT_NE(about, nullptr);
    cache->Remove("Image_About");
    EXPECT_NE(cache->GetImage("Image_About"), nullptr);
    ReleaseImageCache();
}

TEST(BuiltInResources, FontsHaveTheirStripsAndMetrics) {
    struct Font {
        const char* name;
        int stripWidth, stripHeight, cellHeight, textHeight;
    };
    const Font fonts[kHfcFontCount] = {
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
    ASSERT_TRUE(AcquireImageCache());
    ASSERT_TRUE(AcquireFontRegistry());
    FontRegistry* registry = GetFontRegistry();
    for (const Font& f : fonts) {
        const HfcFont* font = registry->FindFont(f.name);
        ASSERT_NE(font, nullptr) << f.name;
        ASSERT_NE(font->glyphStrip, nullptr) << f.name;
        EXPECT_EQ(font->glyphStrip->m_width, f.stripWidth) << f.name;
        EXPECT_EQ(font->glyphStrip->m_height, f.stripHeight) << f.name;
        EXPECT_EQ(font->cellHeight, f.cellHeight) << f.name;
        EXPECT_EQ(font->textHeight, f.textHeight) << f.name;
    }
    // Widths the font table fixes (drawn / advance).
    struct Width {
        const char* font;
        char code;
        int glyph, advance;
    };
    const Width widths[] = {
        {"TextW4H9", 'A', 5, 5},          {"TextW4H9", '.', 2, 2},
        {"FontGeneva9", ' ', 3, 3},       {"FontGeneva9", 'M', 8, 8},
        {"FontGeneva10", ' ', 4, 4},      {"FontHelvB11", 'A', 8, 8},
        {"FontHelvB11", 'M', 10, 10},     {"FontHelvB11_Shadow", 'M', 11, 8},
        {"FontArialB12", '0', 7, 7},      {"FontMiniMoji5", 'W', 6, 6},
        {"FontHelvB6_Shadow", 'A', 6, 4},
    };
    for (const Width& w : widths) {
        const HfcFont* font = registry->FindFont(w.font);
        const int code = static_cast<unsigned char>(w.code);
        EXPECT_EQ(font->glyphWidths[code], w.glyph) << w.font << " " << w.code;
        EXPECT_EQ(font->advanceWidths[code], w.advance) << w.font << " " << w.code;
    }
    // A label in a real font leaves ink inside its width and none beyond.
    const HfcFont* helv = registry->FindFont("FontHelvB11");
    CHfcOffscreenContext ctx(100, 12);
    const int width = HfcTextWidth(helv, "Cutoff");
    ctx.DrawText(0, 0, "Cutoff", 100, helv, 0xFF000000u, false);
    bool ink = false;
    auto* px = static_cast<const std::uint8_t*>(ctx.GetBitmap()->LockBits());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 100; ++x)
            if (px[y * ctx.GetBitmap()->GetStride() + x * 4 + 3] > 1) {
                EXPECT_LT(x, width + 3);
                ink = true;
            }
    ctx.GetBitmap()->UnlockBits();
    EXPECT_TRUE(ink);
    ReleaseFontRegistry();
    ReleaseImageCache();
}

// The note values of the tempo-synchronised lists (codes 0x19 to 0x1E: 1/32,
// 1/16, 1/8, 1/4, 1/2 and the whole note) are drawn as notes in the text
// fonts: read back from a text drawn with each, a stem stands over a head
// for all but the whole note, with one flag per halving below a quarter.
TEST(BuiltInResources, NoteValueCodesDrawNotes) {
    ASSERT_TRUE(AcquireImageCache());
    ASSERT_TRUE(AcquireFontRegistry());
    FontRegistry* registry = GetFontRegistry();
    for (const char* name : {"FontGeneva9", "FontGeneva9ForControls", "FontGeneva10",
                             "FontGeneva10ForLabel", "FontHelvB11", "FontArialB12"}) {
        const HfcFont* font = registry->FindFont(name);
        ASSERT_NE(font, nullptr) << name;
        const int h = font->cellHeight;
        std::vector<std::vector<bool>> shapes;
        for (int code = 0x19; code <= 0x1E; ++code) {
            SCOPED_TRACE(std::string(name) + " code " + std::to_string(code));
            const int w = font->glyphWidths[code];
            ASSERT_GE(w, 5);
            const char text[2] = {static_cast<char>(code), 0};
            CHfcOffscreenContext ctx(w, h);
            ctx.DrawText(0, 0, text, w, font, 0xFF000000u, false);
            auto* px = static_cast<const std::uint8_t*>(ctx.GetBitmap()->LockBits());
            const int stride = ctx.GetBitmap()->GetStride();
            auto ink = [&](int x, int y) {
                return x >= 0 && x < w && y >= 0 && y < h && px[y * stride + x * 4 + 3] > 128;
            };
            std::vector<bool> shape;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    shape.push_back(ink(x, y));
            // The stem: the column with the longest run of ink.
            int stemX = -1, stemRun = 0;
            for (int x = 0; x < w; ++x)
                for (int y = 0, run = 0; y < h; ++y) {
                    run = ink(x, y) ? run + 1 : 0;
                    if (run >= stemRun) {
                        stemRun = run;
                        stemX = x;
                    }
                }
            // Flags: separate runs of ink in the column right of the stem.
            int flags = 0;
            for (int y = 0; y < h; ++y)
                flags += ink(stemX + 1, y) && !ink(stemX + 1, y - 1);
            // The head: ink left of the stem in the glyph's lowest inked row.
            int bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (ink(x, y))
                        bottom = y;
            bool head = false;
            for (int x = 0; x < stemX; ++x)
                head = head || ink(x, bottom);
            ctx.GetBitmap()->UnlockBits();
            if (code == 0x1E) {
                EXPECT_LT(stemRun, 4) << "a whole note has no stem";
            } else {
                EXPECT_GE(stemRun, 5);
                EXPECT_TRUE(head);
                EXPECT_EQ(flags, std::max(0, 0x1C - code));
            }
            for (const std::vector<bool>& earlier : shapes)
                EXPECT_FALSE(earlier == shape) << "two note values look alike";
            shapes.push_back(shape);
        }
    }
    ReleaseFontRegistry();
    ReleaseImageCache();
}

} // namespace
