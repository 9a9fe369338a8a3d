// The compile-time tools that derive layouts from one another. Most checks are
// static_asserts: a layout that cannot be computed at compile time fails the
// build, which is the point of computing twins this way.
#include <gtest/gtest.h>

#include "hfc/layouts/LayoutCommon.h"

namespace {

using namespace layouts;

// A small source with a caption, a control, a global parameter and two
// composites whose ids a twin swaps.
constexpr ControlDescription kSource[] = {
    {"text", "Timbre", kTitle, 1024, -1, 16, 8, 43, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x101, 100, 29, 40, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x20), 100, 47, 40, 13, 0, nullptr},
    {"keytrk", "", "", 1025, 75010, 200, 40, 0, 0, 0, nullptr},
    {"keytrk", "", "", 1025, 75011, 300, 40, 0, 0, 0, nullptr},
};

constexpr auto kOffset = MapIds(kSource, Offset(0x1000));
static_assert(kOffset.size() == 5);
static_assert(kOffset[0].parameter == -1, "no parameter stays no parameter");
static_assert(kOffset[1].parameter == 0x1101);
static_assert(kOffset[3].parameter == 75010 + 0x1000);
static_assert(kOffset[1].x == 100 && kOffset[1].y == 29 && SameText(kOffset[1].kind, "knob"),
              "everything but the id is kept");

constexpr auto kSwapped = MapIds(kSource, Swap(75010, 75011));
static_assert(kSwapped[3].parameter == 75011 && kSwapped[4].parameter == 75010);
static_assert(kSwapped[1].parameter == 0x101, "ids not named are kept");

constexpr auto kRanged = MapIds(kSource, OffsetRange(0x100, 0x1FF, -256));
static_assert(kRanged[1].parameter == 0x001 && kRanged[3].parameter == 75010);
static_assert(kRanged[2].parameter == Global(0x20));

// A twin differing in a caption and its ids, as whole-description transforms
// make it.
constexpr auto kTwin = Transform(kSource, [](ControlDescription d) {
    if (SameText(d.caption, "Timbre"))
        d.caption = "Track";
    if (d.parameter >= 0 && d.parameter < 0x1000)
        d.parameter -= 256;
    return d;
});
static_assert(SameText(kTwin[0].caption, "Track") && kTwin[1].parameter == 0x001);
static_assert(kTwin[3].parameter == 75010);

// Rule-built rows: one control per column, 43 apart.
constexpr auto kColumns = Generate<16>([](std::size_t i) {
    const auto n = static_cast<std::int32_t>(i);
    return ControlDescription{"knob", "", "", 1030,   (n + 9) * 256 + 52, 100 + 43 * n, 29,
                              40,     13, 0,  nullptr};
});
static_assert(kColumns[0].parameter == 9 * 256 + 52 && kColumns[15].x == 100 + 43 * 15);

constexpr auto kJoined = Concat(kSource, kColumns, kOffset);
static_assert(kJoined.size() == 5 + 16 + 5);
static_assert(kJoined[4].parameter == 75011 && kJoined[5].parameter == kColumns[0].parameter &&
              kJoined[21].parameter == kOffset[0].parameter &&
              kJoined[25].parameter == 75011 + 0x1000);

static_assert(SameText("a", "a") && !SameText("a", "ab") && !SameText("ab", "a") &&
              SameText(nullptr, nullptr) && !SameText("", nullptr));

const PageLayoutRecord kRecords[] = {
    Layout(2001, kSource),
    Layout(2002, kJoined),
};

TEST(LayoutTools, DerivedLayoutsAreRecordsLikeWrittenOnes) {
    const PageLayoutRecord* joined = FindPageLayoutIn(kRecords, 2, 2002);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->itemCount, 26);
    EXPECT_EQ(joined->items, kJoined.data());
    EXPECT_EQ(joined->w, 559);
    EXPECT_EQ(joined->h, 230);
    // Font names stay the registry's own strings, so lookups by pointer or
    // by text agree.
    EXPECT_EQ(joined->items[0].name, g_hfcFontNames[7]);
    EXPECT_EQ(joined->items[0].GetTypeCode(), kDescText);
    EXPECT_EQ(joined->items[3].GetTypeCode(), kDescKeyTrk);
}

} // namespace
