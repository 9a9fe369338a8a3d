// The image cache, the font registry and the page layout table, over the
// tests' own resource table.
#include <gtest/gtest.h>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "tests/hfc/HfcTestSupport.h"
#include "tests/hfc/TestResources.h"

namespace {

// Holds one acquisition of the shared image cache during a test. The null check after the release
// fails if a test leaves an acquisition of its own behind.
class Cache : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AcquireImageCache()); }
    void TearDown() override {
        ReleaseImageCache();
        EXPECT_EQ(GetImageCache(), nullptr);
    }
};

TEST_F(Cache, SameNameSameBitmapOtherCaseAnotherCopy) {
    ImageCache* cache = GetImageCache();
    ASSERT_NE(cache, nullptr);
    CHfcBmp* a = cache->GetImage("Knob_Meter");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->GetImage("Knob_Meter"), a);
    // The resource table holds this image once, as KNOB_METER. Both spellings find it, but the
    // cache keys on the exact spelling, so the second one is decoded into a bitmap of its own with
    // equal pixels.
    CHfcBmp* b = cache->GetImage("KNOB_METER");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(PixelAt(*a, 1, 1), PixelAt(*b, 1, 1));
    EXPECT_EQ(cache->GetImage(""), nullptr);
    EXPECT_EQ(cache->GetImage(nullptr), nullptr);
}

TEST_F(Cache, MissesEnterNothingAndRemoveDecodesAgain) {
    ImageCache* cache = GetImageCache();
    EXPECT_EQ(cache->GetImage("NoSuchImage"), nullptr);
    // This entry exists, but its bytes are not a PNG: the lookup succeeds and the decoding fails.
    EXPECT_EQ(cache->GetImage("Not_A_Png"), nullptr);
    CHfcBmp* first = cache->GetImage("Knob_Meter");
    ASSERT_NE(first, nullptr);
    SetPixel(*first, 0, 0, {1, 1, 1, 1}); // mark the decoded copy
    cache->Remove("Knob_Meter");
    cache->Remove("Knob_Meter"); // not held any more: nothing
    cache->Remove("NoSuchImage");
    CHfcBmp* again = cache->GetImage("Knob_Meter");
    ASSERT_NE(again, nullptr);
    // Pixel (0, 0) of the source is B 0, G 0, R 200, A 255, so the mark is gone. Comparing the two
    // pointers would prove nothing, since a new bitmap may get the address of a deleted one.
    EXPECT_EQ(PixelAt(*again, 0, 0), (Px{0, 0, 200, 255}));
}

// Uses no fixture, because the count has to start at zero here. Two acquisitions share one cache,
// and it takes the second release to drop it.
TEST(CacheLifetime, AcquisitionsAreCounted) {
    EXPECT_EQ(GetImageCache(), nullptr);
    ReleaseImageCache(); // nothing acquired: nothing happens
    ASSERT_TRUE(AcquireImageCache());
    ImageCache* cache = GetImageCache();
    ASSERT_TRUE(AcquireImageCache());
    EXPECT_EQ(GetImageCache(), cache);
    ReleaseImageCache();
    EXPECT_EQ(GetImageCache(), cache);
    ReleaseImageCache();
    EXPECT_EQ(GetImageCache(), nullptr);
}

TEST(Fonts, RegistryFindsTheTenFontsByExactName) {
    // The cache is acquired first and released last, because the registry's fonts take their
    // strips from it.
    ASSERT_TRUE(AcquireImageCache());
    ASSERT_TRUE(AcquireFontRegistry());
    FontRegistry* registry = GetFontRegistry();
    ASSERT_NE(registry, nullptr);
    for (const char* name : g_hfcFontNames)
        EXPECT_NE(registry->FindFont(name), nullptr) << name;
    EXPECT_EQ(registry->FindFont("fonthelvb11"), nullptr);
    EXPECT_EQ(registry->FindFont("NoFont"), nullptr);
    EXPECT_EQ(registry->FindFont(nullptr), nullptr);

    // A font with a strip in the resources takes the strip from the image
    // cache and its widths from the metrics.
    const HfcFont* helv = registry->FindFont("FontHelvB11");
    ASSERT_NE(helv->glyphStrip, nullptr);
    EXPECT_EQ(helv->glyphStrip, GetImageCache()->GetImage("FontHelvB11"));
    EXPECT_EQ(helv->cellHeight, 12);
    EXPECT_EQ(helv->textHeight, 9);
    // 'M' is 77, so its advance is 77 % 7 + 3 = 3 and its glyph is 4 wide. 'A' is 65 and advances
    // 5, so "MA" measures 8: the sum of the advances, not of the glyph widths.
    EXPECT_EQ(helv->advanceWidths[int{'M'}], TestResources::HelvAdvance('M'));
    EXPECT_EQ(helv->glyphWidths[int{'M'}], TestResources::HelvAdvance('M') + 1);
    EXPECT_EQ(HfcTextWidth(helv, "MA"),
              TestResources::HelvAdvance('M') + TestResources::HelvAdvance('A'));
    // One without a strip is registered anyway, with the heights of its table.
    const HfcFont* mini = registry->FindFont("FontMiniMoji5");
    EXPECT_EQ(mini->glyphStrip, nullptr);
    EXPECT_EQ(mini->cellHeight, 6);
    EXPECT_EQ(mini->textHeight, 6);

    // Text in a registered font draws from its strip: cell 'A' of the strip
    // has B = 'A', tinted opaque white: 'A' x 255 >> 8.
    CHfcOffscreenContext ctx(20, 12);
    ctx.DrawText(0, 0, "A", 20, helv, 0xFFFFFFFFu, false);
    Px expected{0, 0, 0, 0};
    // The bytes are B 64 (65 * 255 = 16575, >> 8), G 254, R 127 and A 254. Blending them over a
    // transparent pixel with the library's own function keeps the blend formula out of the test.
    const Px tinted{static_cast<std::uint8_t>(('A' * 255) >> 8), 254, 127, 254};
    HfcBlendPixel(expected.data(), tinted.data(), tinted[3]);
    EXPECT_EQ(PixelAt(*ctx.GetBitmap(), 0, 5), expected);

    ReleaseFontRegistry();
    EXPECT_EQ(GetFontRegistry(), nullptr);
    ReleaseFontRegistry();
    ReleaseImageCache();
}

TEST(PageLayouts, KindMustBeExactlyLayer) {
    static const ControlDescription items[] = {
        {"text", "Gain", "FontGeneva10", 1025, -1, 20, 82, 100, 13, 0, nullptr},
    };
    static const PageLayoutRecord table[] = {
        {"layer", "", "", 1040, -1, 0, 0, 559, 230, 1, items},
        {"Layer ", "", "", 1040, -1, 0, 0, 559, 230, 1, items},
        {"Layer", "", "", 1037, -1, 0, 0, 559, 230, 1, items},
        {"Layer", "", "", 1037, -1, 0, 0, 559, 230, 0, nullptr},
        {nullptr, "", "", 1041, -1, 0, 0, 559, 230, 0, nullptr},
    };
    // The two rows with 1040 differ from "Layer" in case or by a trailing space, so neither
    // counts.
    EXPECT_EQ(FindPageLayoutIn(table, 5, 1040), nullptr);
    // Rows 2 and 3 both match; the first one wins.
    EXPECT_EQ(FindPageLayoutIn(table, 5, 1037), &table[2]);
    // A row with a null kind is passed over, not compared.
    EXPECT_EQ(FindPageLayoutIn(table, 5, 1041), nullptr);
    EXPECT_EQ(FindPageLayoutIn(table, 2, 1037), nullptr); // beyond the count
    EXPECT_EQ(FindPageLayoutIn(nullptr, 5, 1037), nullptr);

    ASSERT_TRUE(AcquirePageLayoutTable());
    PageLayoutTable* layouts = GetPageLayoutTable();
    ASSERT_NE(layouts, nullptr);
    const PageLayoutRecord* toneAdjust = layouts->FindPageLayout(1037);
    ASSERT_NE(toneAdjust, nullptr);
    // The shared table is searched here, not the local one, whose first 1037 row has one item.
    EXPECT_EQ(toneAdjust->itemCount, 3);
    EXPECT_EQ(layouts->FindPageLayout(1040), nullptr);
    ReleasePageLayoutTable();
    EXPECT_EQ(GetPageLayoutTable(), nullptr);
}

} // namespace
