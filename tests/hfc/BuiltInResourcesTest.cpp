// The toolkit over the compiled-in resources: every PNG resource decodes, the
// image cache finds images by the names the code uses, and the ten fonts come
// with strips of the sizes and the metrics their table gives.
#include <gtest/gtest.h>

#include <string>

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

} // namespace
