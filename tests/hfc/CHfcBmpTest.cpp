// Bitmaps: PNG decoding of every colour type and depth, clean failures on bad
// data, files, lock nesting, the region copy and the tinted copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/fuzz/PngFixtures.h"
#include "tests/hfc/HfcTestSupport.h"
#include "tests/hfc/TestResources.h"

namespace {

using PngFixtures::Image;

// Builds a picture one row high, so rows holds a single packed scanline. Width counts pixels, not
// bytes: four 2-bit pixels need one byte, one 16-bit RGBA pixel needs eight. Palette and
// transparency are left for the caller to add.
Image Make(int colorType, int bitDepth, int width, std::vector<std::uint8_t> rows) {
    Image img;
    img.width = width;
    img.height = 1;
    img.colorType = colorType;
    img.bitDepth = bitDepth;
    img.rows = std::move(rows);
    return img;
}

TEST(CHfcBmpPng, EveryColourTypeComesOutAsStraightBgra) {
    // The expected pixels are in blue, green, red, alpha order, while the rows of the image are in
    // PNG order, red first.
    struct Case {
        const char* what;
        Image image;
        std::vector<Px> expected;
    };
    Image palette = Make(PNG_COLOR_TYPE_PALETTE, 8, 3, {0, 1, 2});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {1, 2, 3}};
    Image paletteTrns = palette;
    // Shorter than the palette on purpose: the third colour has no alpha entry and must come out
    // opaque.
    paletteTrns.trnsAlpha = {0, 128};
    Image palette2 = Make(PNG_COLOR_TYPE_PALETTE, 2, 4, {0x1B}); // indices 0, 1, 2, 3
    palette2.palette = {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}, {30, 30, 30}};
    Image rgbTrns = Make(PNG_COLOR_TYPE_RGB, 8, 2, {1, 2, 3, 4, 5, 6});
    // Names one colour as transparent. The second pixel, 4, 5, 6, matches in all three channels,
    // so its alpha becomes 0 while its colour is kept; the first stays at 255.
    rgbTrns.greyOrRgbTrns = true;
    rgbTrns.trnsColor.red = 4;
    rgbTrns.trnsColor.green = 5;
    rgbTrns.trnsColor.blue = 6;
    Image greyTrns = Make(PNG_COLOR_TYPE_GRAY, 8, 2, {50, 60});
    greyTrns.greyOrRgbTrns = true;
    greyTrns.trnsColor.gray = 50;
    // In PNG's interlacing these three pixels arrive in passes 1, 6 and 4, so a decoder that took
    // a single pass for the whole row would leave some of them unset.
    Image interlaced = Make(PNG_COLOR_TYPE_RGB, 8, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    interlaced.interlaced = true;

    // Low depths are stretched to the full range: 4-bit 5 becomes 5 * 17 = 0x55 and 15 becomes
    // 255. Of 16-bit samples the high byte is expected, so 0x1234 gives 0x12. Colour is not
    // multiplied by alpha: 10, 20, 30 with alpha 40 keeps its values.
    const Case cases[] = {
        {"rgb 8", Make(PNG_COLOR_TYPE_RGB, 8, 1, {10, 20, 30}), {{30, 20, 10, 255}}},
        {"rgba 8", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8, 1, {10, 20, 30, 40}), {{30, 20, 10, 40}}},
        {"rgba 16 keeps high bytes",
         Make(PNG_COLOR_TYPE_RGB_ALPHA, 16, 1, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}),
         {{0x9A, 0x56, 0x12, 0xDE}}},
        {"rgb 16",
         Make(PNG_COLOR_TYPE_RGB, 16, 1, {0xAA, 0xFF, 0xBB, 0x00, 0xCC, 0x80}),
         {{0xCC, 0xBB, 0xAA, 255}}},
        {"grey 8", Make(PNG_COLOR_TYPE_GRAY, 8, 1, {77}), {{77, 77, 77, 255}}},
        {"grey 1", Make(PNG_COLOR_TYPE_GRAY, 1, 2, {0x80}), {{255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"grey 4",
         Make(PNG_COLOR_TYPE_GRAY, 4, 2, {0x5F}),
         {{0x55, 0x55, 0x55, 255}, {255, 255, 255, 255}}},
        {"grey 16", Make(PNG_COLOR_TYPE_GRAY, 16, 1, {0xAB, 0xCD}), {{0xAB, 0xAB, 0xAB, 255}}},
        {"grey alpha 8", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, {90, 33}), {{90, 90, 90, 33}}},
        {"grey alpha 16",
         Make(PNG_COLOR_TYPE_GRAY_ALPHA, 16, 1, {90, 1, 33, 2}),
         {{90, 90, 90, 33}}},
        {"palette without tRNS is opaque",
         palette,
         {{0, 0, 255, 255}, {0, 255, 0, 255}, {3, 2, 1, 255}}},
        {"palette alpha from tRNS",
         paletteTrns,
         {{0, 0, 255, 0}, {0, 255, 0, 128}, {3, 2, 1, 255}}},
        {"palette 2-bit",
         palette2,
         {{0, 0, 0, 255}, {10, 10, 10, 255}, {20, 20, 20, 255}, {30, 30, 30, 255}}},
        {"rgb tRNS colour", rgbTrns, {{3, 2, 1, 255}, {6, 5, 4, 0}}},
        {"grey tRNS", greyTrns, {{50, 50, 50, 0}, {60, 60, 60, 255}}},
        {"interlaced", interlaced, {{3, 2, 1, 255}, {6, 5, 4, 255}, {9, 8, 7, 255}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> png = PngFixtures::Encode(c.image);
        ASSERT_FALSE(png.empty()) << c.what;
        CHfcBmp bmp;
        ASSERT_TRUE(bmp.LoadPNGFromMemory(png.data(), png.size())) << c.what;
        EXPECT_EQ(bmp.m_width, c.image.width) << c.what;
        EXPECT_EQ(bmp.m_height, 1) << c.what;
        // Loading has to give back any lock it took; a count left over would keep the bitmap
        // locked for its next user.
        EXPECT_EQ(bmp.GetLockCount(), 0) << c.what;
        for (std::size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(PixelAt(bmp, static_cast<int>(x), 0), c.expected[x]) << c.what << " x " << x;
    }
}

// Decoding needs the picture chunks alone, so the cost of a load must not depend on what else the
// stream carries.
TEST(CHfcBmpPng, AncillaryChunksAreSkippedUnread) {
    // A text chunk that would inflate to 12 MB: the decoder never inflates
    // it, so the picture loads and no buffer of that size is asked for.
    Image img = Make(PNG_COLOR_TYPE_RGB, 8, 1, {10, 20, 30});
    img.compressedText.assign(12 * 1024 * 1024, 'a');
    const std::vector<std::uint8_t> png = PngFixtures::Encode(img);
    // Guards the test itself: the repeated letter must really have been compressed, or the chunk
    // would not be a small input with a huge output.
    ASSERT_LT(png.size(), 64u * 1024);
    CHfcBmp bmp;
    ASSERT_TRUE(bmp.LoadPNGFromMemory(png.data(), png.size()));
    EXPECT_EQ(bmp.m_width, 1);
    EXPECT_EQ(bmp.m_height, 1);
}

TEST(CHfcBmpPng, BadDataFailsCleanly) {
    const std::vector<std::uint8_t> good =
        PngFixtures::EncodeBgra(2, 2, std::vector<std::uint8_t>(16, 7));
    CHfcBmp bmp;
    // A good load comes first, so the failures that follow hit a bitmap that already holds a
    // picture, and the last load shows it can take another.
    ASSERT_TRUE(bmp.LoadPNGFromMemory(good.data(), good.size()));

    EXPECT_FALSE(bmp.LoadPNGFromMemory(nullptr, 100));
    const char gif[] = "GIF89a.........";
    // The array is longer than the 8-byte PNG signature, so it is the content that gets refused
    // and not the length.
    EXPECT_FALSE(bmp.LoadPNGFromMemory(gif, sizeof gif));
    // Every cut of the stream before the end of the picture data fails, and
    // none reads past its length (ASan checks the copy, which is exactly as
    // long as the length given). Only the closing 12-byte IEND chunk, read
    // after the picture, may be missing.
    for (std::size_t cut = 0; cut < good.size() - 12; ++cut) {
        // A fresh vector for each length, starting with an empty one, whose data pointer may be
        // null.
        std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(bmp.LoadPNGFromMemory(part.data(), part.size())) << cut;
        EXPECT_EQ(bmp.GetLockCount(), 0);
    }
    // A damaged byte in the middle: a checksum or inflate error.
    std::vector<std::uint8_t> damaged = good;
    // The mask is not zero, so the byte is sure to change whatever it was.
    damaged[damaged.size() / 2] ^= 0x5A;
    EXPECT_FALSE(bmp.LoadPNGFromMemory(damaged.data(), damaged.size()));
    // The bitmap is still usable for the next load.
    EXPECT_TRUE(bmp.LoadPNGFromMemory(good.data(), good.size()));
    // The last pixel of the picture, with colour 7 at alpha 7: the values come back straight, as
    // they were encoded.
    EXPECT_EQ(PixelAt(bmp, 1, 1), (Px{7, 7, 7, 7}));
}

TEST(CHfcBmpPng, ImplausiblyLargePicturesAreRefused) {
    // Too wide for any window, and too many pixels (25 million) in all.
    Image wide = Make(PNG_COLOR_TYPE_GRAY, 1, 70000, std::vector<std::uint8_t>(8750, 0));
    Image big;
    big.width = big.height = 5000;
    big.colorType = PNG_COLOR_TYPE_GRAY;
    big.bitDepth = 1;
    big.rows.assign(625u * 5000u, 0);
    // A tall strip of many frames is fine.
    Image strip;
    strip.width = 16;
    strip.height = 9000;
    strip.colorType = PNG_COLOR_TYPE_GRAY;
    strip.bitDepth = 8;
    strip.rows.assign(16u * 9000u, 0x40);
    for (const Image* img : {&wide, &big, &strip}) {
        const std::vector<std::uint8_t> png = PngFixtures::Encode(*img);
        ASSERT_FALSE(png.empty());
        CHfcBmp bmp;
        // The pointer comparison is the expected result: true for the strip, false for the other
        // two.
        EXPECT_EQ(bmp.LoadPNGFromMemory(png.data(), png.size()), img == &strip) << img->width;
    }
}

// A name that cannot be loaded as a picture, and a null name, must give false rather than a crash.
TEST(CHfcBmpPng, ResourcesAreFoundWithoutRegardToCase) {
    CHfcBmp bmp;
    ASSERT_TRUE(bmp.LoadPNG("Knob_Meter"));
    EXPECT_EQ(bmp.m_width, TestResources::kKnobWidth);
    EXPECT_EQ(bmp.m_height, TestResources::kKnobHeight);
    EXPECT_EQ(PixelAt(bmp, 2, 3), (Px{20, 30, 200, 250}));
    EXPECT_FALSE(bmp.LoadPNG("Not_A_Png"));
    EXPECT_FALSE(bmp.LoadPNG("NoSuchImage"));
    EXPECT_FALSE(bmp.LoadPNG(nullptr));
}

// A deferred resource knows its size at once and shows the same pixels as a
// decoded one from its first use on, whichever use comes first; a bitmap made
// anew before that use holds nothing of the image.
TEST(CHfcBmpPng, DeferredResourcesDecodeAtFirstUse) {
    CHfcBmp decoded;
    ASSERT_TRUE(decoded.LoadPNG("Knob_Meter"));
    // The reference pixels are stored row by row, so pixel x, y is at y * width + x. The copy case
    // relies on this when it takes the element at index width as the first pixel of row 1.
    std::vector<Px> expected;
    for (int y = 0; y < TestResources::kKnobHeight; ++y)
        for (int x = 0; x < TestResources::kKnobWidth; ++x)
            expected.push_back(PixelAt(decoded, x, y));

    enum class FirstUse { Lock, Graphics, Copy, Tint };
    for (FirstUse use : {FirstUse::Lock, FirstUse::Graphics, FirstUse::Copy, FirstUse::Tint}) {
        SCOPED_TRACE(static_cast<int>(use));
        // A new bitmap for each kind of use, since a bitmap has just one first use.
        CHfcBmp bmp;
        ASSERT_TRUE(bmp.LoadPNGDeferred("KNOB_METER"));
        EXPECT_EQ(bmp.m_width, TestResources::kKnobWidth);
        EXPECT_EQ(bmp.m_height, TestResources::kKnobHeight);
        switch (use) {
        // Nothing to do here: the pixel reads after the switch are then the first use.
        case FirstUse::Lock:
            break;
        case FirstUse::Graphics:
            EXPECT_NE(bmp.GetGpBitmap(), nullptr);
            break;
        case FirstUse::Copy: {
            std::vector<std::uint8_t> out(TestResources::kKnobWidth * 4, 0);
            // Copies row 1 alone, so the decode has to happen before any row is taken. One pixel
            // is compared here; the loop after the switch checks the whole picture.
            ASSERT_TRUE(bmp.CopyRegion(0, 1, TestResources::kKnobWidth, 1, out.data(),
                                       TestResources::kKnobWidth * 4));
            EXPECT_EQ(0, std::memcmp(out.data(), expected[TestResources::kKnobWidth].data(), 4));
            break;
        }
        case FirstUse::Tint: {
            CHfcBmp tinted;
            tinted.Create(1, 1);
            // The deferred bitmap is the source here, so the tint must trigger its decoding. Full
            // white still lowers a channel slightly, since the product is shifted by eight: 200
            // becomes 200 * 255 >> 8 = 199.
            tinted.CopyTinted(0xFFFFFFFFu, &bmp, 0, 0);
            EXPECT_EQ(PixelAt(tinted, 0, 0)[2], (expected[0][2] * 255) >> 8);
            break;
        }
        }
        for (int y = 0; y < TestResources::kKnobHeight; ++y)
            for (int x = 0; x < TestResources::kKnobWidth; ++x)
                EXPECT_EQ(PixelAt(bmp, x, y),
                          expected[static_cast<std::size_t>(y * TestResources::kKnobWidth + x)]);
    }

    CHfcBmp remade;
    ASSERT_TRUE(remade.LoadPNGDeferred("Knob_Meter"));
    // Create before the first use must also drop the pending image. Otherwise the later pixel read
    // would decode it over the new 2 by 2 bitmap, which has to be all zero.
    remade.Create(2, 2);
    EXPECT_EQ(PixelAt(remade, 1, 1), (Px{0, 0, 0, 0}));

    CHfcBmp missing;
    EXPECT_FALSE(missing.LoadPNGDeferred("Not_A_Png"));
    EXPECT_FALSE(missing.LoadPNGDeferred("NoSuchImage"));
    EXPECT_FALSE(missing.LoadPNGDeferred(nullptr));
    // After failed deferred loads nothing is pending, so the first lock finds no pixels and gives
    // null.
    EXPECT_EQ(missing.LockBits(), nullptr);
}

// Gives a test its own directory for files. The framework builds a new fixture for each test,
// running SetUp before it and TearDown after it.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests using this fixture do not share files.
        dir = std::filesystem::temp_directory_path() /
              ("hfc_bmp_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // Removes the directory with everything written into it, so tests need not delete their files.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes the bytes unchanged in binary mode and returns the full path. An empty vector skips
    // the write, as its data pointer may be null, but still leaves a file of length zero. The file
    // is closed before the return, so the caller can read all of it.
    std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(TempDir, LoadFromFileWithAndWithoutACallerBuffer) {
    const std::vector<std::uint8_t> png = PngFixtures::EncodeBgra(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::string path = Write("image.png", png);
    std::uint64_t size = 0;
    ASSERT_TRUE(HfcGetFileSize(path.c_str(), &size));
    EXPECT_EQ(size, png.size());

    CHfcBmp bmp;
    EXPECT_TRUE(bmp.LoadPNGFromFile(path.c_str()));
    EXPECT_EQ(PixelAt(bmp, 1, 0), (Px{5, 6, 7, 8}));
    // The caller's buffer is a help and not a condition: one that is a byte too small still loads,
    // and one with room to spare must not make its extra bytes part of the picture.
    std::vector<std::uint8_t> small(png.size() - 1), large(png.size() + 100);
    EXPECT_TRUE(bmp.LoadPNGFromFile(path.c_str(), small.data(), small.size()));
    EXPECT_TRUE(bmp.LoadPNGFromFile(path.c_str(), large.data(), large.size()));
    EXPECT_EQ(PixelAt(bmp, 0, 0), (Px{1, 2, 3, 4}));

    // A directory exists but is no file, so both the load and the size query have to refuse it.
    EXPECT_FALSE(bmp.LoadPNGFromFile(dir.string().c_str()));
    EXPECT_FALSE(HfcGetFileSize(dir.string().c_str(), &size));
    EXPECT_FALSE(bmp.LoadPNGFromFile((dir / "missing.png").string().c_str()));
    EXPECT_FALSE(bmp.LoadPNGFromFile(Write("empty.png", {}).c_str()));
    // Takes off the 12-byte IEND chunk and eight bytes more. IEND alone may be missing, as
    // BadDataFailsCleanly shows, so the cut has to reach further back to make the load fail.
    EXPECT_FALSE(bmp.LoadPNGFromFile(
        Write("cut.png", std::vector<std::uint8_t>(png.begin(), png.end() - 20)).c_str()));
}

// A lock on a bitmap without pixels gives null and is not counted, so it needs no unlock; an
// unlock too many leaves the count at 0 instead of taking it below.
TEST(CHfcBmp, LocksNestByCount) {
    CHfcBmp empty;
    EXPECT_EQ(empty.LockBits(), nullptr);
    EXPECT_EQ(empty.GetLockCount(), 0);
    empty.UnlockBits();
    EXPECT_EQ(empty.GetLockCount(), 0);

    CHfcBmp zero;
    // A size of zero is accepted by Create, yet there is nothing to lock. Success of Create
    // therefore does not promise a pointer from LockBits.
    EXPECT_TRUE(zero.Create(0, 0));
    EXPECT_EQ(zero.LockBits(), nullptr);

    CHfcBmp bmp;
    ASSERT_TRUE(bmp.Create(4, 2));
    void* first = bmp.LockBits();
    ASSERT_NE(first, nullptr);
    // A nested lock returns the same pointer and raises the count. The stride, 4 pixels * 4 bytes
    // = 16, stays valid until the last unlock and reads 0 after it, so it has to be fetched while
    // locked.
    EXPECT_EQ(bmp.LockBits(), first);
    EXPECT_EQ(bmp.GetStride(), 16);
    bmp.UnlockBits();
    EXPECT_EQ(bmp.GetLockCount(), 1);
    EXPECT_EQ(bmp.GetStride(), 16);
    bmp.UnlockBits();
    EXPECT_EQ(bmp.GetLockCount(), 0);
    EXPECT_EQ(bmp.GetStride(), 0);
    bmp.UnlockBits();
    EXPECT_EQ(bmp.GetLockCount(), 0);
    // Release while locked leaves a clean, empty bitmap.
    bmp.LockBits();
    // Release clears the lock count along with the pixels, so the unlock still owed is no longer
    // due, and Recreate can build a new bitmap at once.
    bmp.Release();
    EXPECT_EQ(bmp.GetLockCount(), 0);
    EXPECT_EQ(bmp.m_width, 0);
    EXPECT_TRUE(bmp.Recreate(1, 1));
    EXPECT_NE(bmp.LockBits(), nullptr);
    bmp.UnlockBits();
}

TEST(CHfcBmp, RegionCopyPadsWithZeroOutsideTheBitmap) {
    CHfcBmp bmp;
    bmp.Create(10, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            SetPixel(bmp, x, y,
                     {static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y), 9, 255});
    // Filled with 0xEE, so a byte the copy failed to write cannot pass for a padded zero.
    std::vector<std::uint8_t> dib(10 * 3 * 4, 0xEE);
    // The region starts three columns left of the bitmap and runs one row below it. Destination
    // column 3 therefore shows source column 0, whose blue is 1, while columns 0 to 2 and row 2
    // are padding.
    ASSERT_TRUE(bmp.CopyRegion(-3, 0, 10, 3, dib.data(), 40));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p = &dib[static_cast<std::size_t>(y) * 40 + x * 4];
            const Px got{p[0], p[1], p[2], p[3]};
            if (x < 3 || y >= 2)
                EXPECT_EQ(got, (Px{0, 0, 0, 0})) << x << "," << y;
            else
                EXPECT_EQ(got, (Px{static_cast<std::uint8_t>(x - 3 + 1),
                                   static_cast<std::uint8_t>(y), 9, 255}))
                    << x << "," << y;
        }
    }
    EXPECT_EQ(bmp.GetLockCount(), 0);
    // Entirely outside: all zero.
    ASSERT_TRUE(bmp.CopyRegion(50, -40, 2, 2, dib.data(), 8));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dib[i], 0);
    // Entirely inside: every byte of the region is the bitmap's, whatever
    // the destination held; rows of a wider destination keep their tails.
    std::fill(dib.begin(), dib.end(), 0xEE);
    // Eight pixels per row go into rows of ten. Source column 2 lands in column 0 with blue 3, and
    // columns 8 and 9 must keep their 0xEE.
    ASSERT_TRUE(bmp.CopyRegion(2, 0, 8, 2, dib.data(), 40));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p = &dib[static_cast<std::size_t>(y) * 40 + x * 4];
            const Px got{p[0], p[1], p[2], p[3]};
            if (x < 8)
                EXPECT_EQ(got, (Px{static_cast<std::uint8_t>(x + 2 + 1),
                                   static_cast<std::uint8_t>(y), 9, 255}))
                    << x << "," << y;
            else
                EXPECT_EQ(got, (Px{0xEE, 0xEE, 0xEE, 0xEE})) << x << "," << y;
        }
    }
    // A bitmap that cannot be locked leaves zeros and answers false.
    CHfcBmp empty;
    // Filled again so that the zeros below can come from this call alone: the destination is
    // cleared even when the copy fails.
    std::fill(dib.begin(), dib.end(), 0xEE);
    EXPECT_FALSE(empty.CopyRegion(0, 0, 2, 2, dib.data(), 8));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dib[i], 0);
}

TEST(CHfcBmp, CopyTintedShiftsByEight) {
    CHfcBmp src, dst;
    src.Create(3, 2);
    dst.Create(2, 1);
    SetPixel(src, 1, 1, {255, 0, 128, 255});
    SetPixel(src, 2, 1, {255, 255, 255, 255});
    // Each channel, alpha included, is multiplied by the tint's and shifted right by eight. Full
    // white is thus not neutral: 255 * 255 >> 8 = 254 and 128 * 255 >> 8 = 127.
    dst.CopyTinted(0xFFFFFFFFu, &src, 1, 1);
    EXPECT_EQ(PixelAt(dst, 0, 0), (Px{254, 0, 127, 254}));
    EXPECT_EQ(PixelAt(dst, 1, 0), (Px{254, 254, 254, 254}));
    dst.CopyTinted(0x80402010u, &src, 1, 1); // A 0x80, R 0x40, G 0x20, B 0x10
    // The tint's bytes in memory order are blue 0x10, green 0x20, red 0x40 and alpha 0x80. On a
    // white pixel 255 * 0x10 >> 8 gives 0x0F, and the others likewise end one below the tint.
    EXPECT_EQ(PixelAt(dst, 1, 0), (Px{0x0F, 0x1F, 0x3F, 0x7F}));
    // A region reaching outside the source copies nothing.
    dst.CopyTinted(0xFFFFFFFFu, &src, 2, 1);
    // Two pixels from column 2 would need column 3 of a source three wide. The whole copy is
    // dropped, not clipped, so even the pixel that does exist is not written; CopyRegion pads in
    // such a case.
    EXPECT_EQ(PixelAt(dst, 1, 0), (Px{0x0F, 0x1F, 0x3F, 0x7F}));
    EXPECT_EQ(src.GetLockCount(), 0);
    EXPECT_EQ(dst.GetLockCount(), 0);

    // Every pixel of an odd-width copy, against the per-channel product.
    CHfcBmp wide, tinted;
    // Five columns from column 2 and two rows from row 1 end exactly at the source's last column
    // and row, the largest region that still fits. The values set below reach 255 at most, so none
    // wraps in its byte.
    wide.Create(7, 3);
    tinted.Create(5, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            SetPixel(wide, x, y,
                     {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 90),
                      static_cast<std::uint8_t>(255 - x), static_cast<std::uint8_t>(x * y * 20)});
    const std::uint32_t colour = 0xC0FF7F33u;
    tinted.CopyTinted(colour, &wide, 2, 1);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            const Px s = PixelAt(wide, x + 2, y + 1);
            Px expected;
            // Channel i of a pixel pairs with byte i of the colour, blue lowest. For source pixel
            // 2, 1 the blue is 80, and 80 * 0x33 >> 8 gives 15.
            for (int i = 0; i < 4; ++i)
                expected[i] = static_cast<std::uint8_t>((s[i] * ((colour >> (8 * i)) & 0xFF)) >> 8);
            EXPECT_EQ(PixelAt(tinted, x, y), expected) << x << "," << y;
        }
    }
}

} // namespace
