// The on-screen keyboard's geometry against its picture.
#include <gtest/gtest.h>

#include "PngDecode.h"
#include "resources/KeyboardLayout.h"
#include "resources/Resources.h"

using DruveResources::KeyboardKey;
using DruveResources::OnScreenKeyboardLayout;

namespace {

// Finds the key covering a pixel by testing every key without stopping at the first hit, so that a
// second hit is reported as an overlap. Returns -1 where no key covers the point. Right edges are
// exclusive, so neighbours can share an edge value without both claiming that column.
int KeyAt(const DruveResources::KeyboardLayout& l, int x, int y) {
    int found = -1;
    for (int i = 0; i < l.keyCount; ++i) {
        const KeyboardKey& k = l.keys[i];
        bool in = y < l.upperRows ? (x >= k.upperLeft && x < k.upperRight)
                                  : (x >= k.lowerLeft && x < k.lowerRight);
        if (!in)
            continue;
        EXPECT_EQ(found, -1) << "keys overlap at " << x << ", " << y;
        found = i;
    }
    return found;
}

TEST(KeyboardLayout, EightyEightKeysOnFiftyTwoSegments) {
    const auto& l = OnScreenKeyboardLayout();
    EXPECT_STREQ(l.image, "ControllerKeyboard");
    EXPECT_EQ(l.width, 676);
    EXPECT_EQ(l.height, 70);
    EXPECT_EQ(l.upperRows, 47);
    EXPECT_EQ(l.firstNote, 21);
    ASSERT_EQ(l.keyCount, 88);
    ASSERT_EQ(l.segmentCount, 52);
    // The segments tile the width.
    EXPECT_EQ(l.segments[0].left, 0);
    for (int s = 1; s < l.segmentCount; ++s)
        EXPECT_EQ(l.segments[s].left, l.segments[s - 1].right);
    EXPECT_EQ(l.segments[l.segmentCount - 1].right, 676);
    // Notes run without gaps from 21 to 108, so a key's index is its note minus firstNote. The
    // lookup by note in NotesLightTheirSegments depends on it.
    for (int i = 0; i < l.keyCount; ++i)
        EXPECT_EQ(l.keys[i].note, 21 + i);
}

// The segments start 8, 14, 10, 14, 16 pixels wide from A0 and repeat that
// octave's pattern (from the C|D segment on) up to the last key.
TEST(KeyboardLayout, SegmentWidthsFollowTheOctavePattern) {
    const auto& l = OnScreenKeyboardLayout();
    ASSERT_EQ(l.segmentCount, 52);
    auto width = [&](int s) { return l.segments[s].right - l.segments[s].left; };
    const int first[] = {8, 14, 10, 14, 16};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(width(s), first[s]) << "segment " << s;
    // Segments 1 and 2 (A|B, B|C) are the pattern's last two.
    EXPECT_EQ(width(1), width(8));
    EXPECT_EQ(width(2), width(9));
    // The last segment stays out of the comparison because the keyboard ends inside the pattern.
    // By the widths checked here, the first three segments take 32 pixels, six octaves 546 and
    // segments 45 to 50 another 81. That leaves 17 for segment 51, where the pattern would give
    // 10.
    for (int s = 3; s + 7 < l.segmentCount - 1; ++s)
        EXPECT_EQ(width(s + 7), width(s)) << "segment " << s + 7;
    int octave = 0;
    for (int s = 3; s < 10; ++s)
        octave += width(s);
    EXPECT_EQ(octave, 7 * 13) << "an octave spans its seven white keys";
    EXPECT_EQ(l.segments[l.segmentCount - 1].right, 676);
}

TEST(KeyboardLayout, NotesLightTheirSegments) {
    const auto& l = OnScreenKeyboardLayout();
    // segmentB is -1 for a key that lights one segment only. Notes 21, 22 and 23 meet in segment 1
    // with the bits 2, 4 and 1, so the sum of the lit keys' bits picks one of eight states.
    struct Case {
        int note, segmentA, segmentB;
        unsigned bit;
    } cases[] = {{21, 0, 1, 2}, {22, 1, -1, 4}, {23, 1, 2, 1}, {24, 2, 3, 2}, {108, 51, -1, 1}};
    for (const auto& c : cases) {
        const KeyboardKey& k = l.keys[c.note - l.firstNote];
        EXPECT_EQ(k.segmentA, c.segmentA) << c.note;
        EXPECT_EQ(k.segmentB, c.segmentB) << c.note;
        EXPECT_EQ(k.bit, c.bit) << c.note;
    }
    // Every key lies inside the segments it lights, and the keys sharing a
    // segment have different bits, so a segment's state says which are lit.
    for (int i = 0; i < l.keyCount; ++i) {
        const KeyboardKey& k = l.keys[i];
        int left = l.segments[k.segmentA].left;
        // A key on two segments spans from the left edge of segmentA to the right edge of
        // segmentB, so segmentB has to be the right-hand one.
        int right = l.segments[k.segmentB >= 0 ? k.segmentB : k.segmentA].right;
        EXPECT_GE(k.upperLeft, left) << k.note;
        EXPECT_LE(k.upperRight, right) << k.note;
        if (!k.black) {
            EXPECT_GE(k.lowerLeft, left) << k.note;
            EXPECT_LE(k.lowerRight, right) << k.note;
            EXPECT_EQ(k.lowerRight - k.lowerLeft, 13) << k.note;
        } else {
            // The empty lower range keeps black keys out of KeyAt's result from row upperRows
            // down.
            EXPECT_EQ(k.lowerLeft, k.lowerRight) << k.note;
        }
    }
    for (int s = 0; s < l.segmentCount; ++s) {
        unsigned bits = 0;
        for (int i = 0; i < l.keyCount; ++i) {
            const KeyboardKey& k = l.keys[i];
            if (k.segmentA != s && k.segmentB != s)
                continue;
            EXPECT_EQ(bits & k.bit, 0u) << "segment " << s;
            bits |= k.bit;
        }
    }
}

TEST(KeyboardLayout, EveryPixelBelongsToOneKeyAndLightsWithIt) {
    const auto& l = OnScreenKeyboardLayout();
    auto blob = DruveResources::FindResource("PNG", l.image);
    auto png = druve_test::DecodePng(blob.data, blob.size);
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, l.width);
    ASSERT_EQ(png.height, l.height * 8);
    auto pixel = [&](int x, int y, int state) {
        // The image stacks eight states of l.height rows each: state 2, row 5 is image row 2 * 70
        // + 5 = 145. Alpha is left out of the result, so only colour is compared.
        const uint8_t* p =
            &png.rgba[(static_cast<size_t>(state * l.height + y) * png.width + x) * 4];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    for (int y = 0; y < l.height; ++y) {
        for (int x = 0; x < l.width; ++x) {
            int i = KeyAt(l, x, y);
            ASSERT_GE(i, 0) << "no key at " << x << ", " << y;
            const KeyboardKey& k = l.keys[i];
            // The key's segment is lit in the states that hold the key's bit.
            int seg = k.segmentA;
            if (k.segmentB >= 0 && x >= l.segments[k.segmentB].left)
                seg = k.segmentB;
            EXPECT_GE(x, l.segments[seg].left);
            EXPECT_LT(x, l.segments[seg].right);
            for (int state = 1; state < 8; ++state) {
                // State 5 holds the bits 1 and 4, so a pixel of a key with bit 2 must look there
                // as it does in state 0.
                bool lit = (state & static_cast<int>(k.bit)) != 0;
                if (lit)
                    continue;
                EXPECT_EQ(pixel(x, y, state), pixel(x, y, 0))
                    << "key " << k.note << " changes in state " << state << " at " << x << ", "
                    << y;
            }
        }
    }
    // In the middle of each key the lit state differs from the dark one.
    for (int i = 0; i < l.keyCount; ++i) {
        const KeyboardKey& k = l.keys[i];
        // Black keys are sampled at row 23, in the upper part. White keys are sampled at row 58,
        // in the lower part, where black keys have no width.
        int x = (k.upperLeft + k.upperRight) / 2, y = l.upperRows / 2;
        if (!k.black) {
            x = (k.lowerLeft + k.lowerRight) / 2;
            y = (l.upperRows + l.height) / 2;
        }
        EXPECT_NE(pixel(x, y, static_cast<int>(k.bit)), pixel(x, y, 0)) << "key " << k.note;
    }
}

} // namespace
