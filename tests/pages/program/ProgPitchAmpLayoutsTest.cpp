// The pitch and amp pages' layouts: each key's description count, and the
// second oscillator's layouts as the first's twins.
#include <gtest/gtest.h>

#include "controls/PageLayoutRecord.h"
#include "hfc/PageLayoutTable.h"

namespace {

// Checks the pitch and amp layout records read from the shared page layout table, which SetUp
// acquires and TearDown releases, so records returned by Find are used only inside a test body.
// The single test first compares item counts and type codes key by key, then walks four pairs of
// records in step, comparing text, position and parameter. Key 1047 is counted but belongs to no
// pair.
class ProgPitchAmpLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AcquirePageLayoutTable()); }
    void TearDown() override { ReleasePageLayoutTable(); }
    const PageLayoutRecord* Find(int key) { return GetPageLayoutTable()->FindPageLayout(key); }
};

TEST_F(ProgPitchAmpLayoutsTest, CountsAndTwins) {
    const int counts[][2] = {{1043, 55}, {1044, 55}, {1045, 57}, {1046, 57}, {1047, 66},
                             {1064, 47}, {1065, 75}, {1066, 47}, {1067, 75}};
    int total = 0;
    for (const auto& c : counts) {
        const PageLayoutRecord* r = Find(c[0]);
        ASSERT_NE(r, nullptr) << c[0];
        EXPECT_EQ(r->itemCount, c[1]) << c[0];
        total += r->itemCount;
        for (int i = 0; i < r->itemCount; ++i)
            EXPECT_NE(r->items[i].GetTypeCode(), kDescUnknown) << c[0] << " item " << i;
    }
    EXPECT_EQ(total, 534);

    // Item for item the same, every id + 0x1000, each graph to its twin.
    struct Pair {
        int first, second, graph, twinGraph;
    };
    const Pair pairs[] = {
        {1043, 1044, 75264, 75265},
        {1045, 1046, -2, -2},
        {1064, 1066, 75012, 75013},
        {1065, 1067, -2, -2},
    };
    for (const Pair& p : pairs) {
        const PageLayoutRecord* a = Find(p.first);
        const PageLayoutRecord* b = Find(p.second);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->itemCount, b->itemCount);
        for (int i = 0; i < a->itemCount; ++i) {
            const ControlDescription& x = a->items[i];
            const ControlDescription& y = b->items[i];
            EXPECT_STREQ(x.kind, y.kind);
            EXPECT_STREQ(x.caption, y.caption);
            EXPECT_EQ(x.x, y.x);
            EXPECT_EQ(x.y, y.y);
            // A parameter of -1 stays -1, and the pair's graph id maps to its twin's; other ids
            // gain 0x1000. In the pairs given -2 for both graphs, the middle case lets -2 pass
            // unchanged, where the last one would turn it into 4094.
            const int want = x.parameter == -1        ? -1
                             : x.parameter == p.graph ? p.twinGraph
                                                      : x.parameter + 0x1000;
            EXPECT_EQ(y.parameter, want) << p.second << " item " << i;
        }
    }
}

} // namespace
