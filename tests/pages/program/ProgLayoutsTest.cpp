// The filter and AMS pages' layouts: each key with its number of
// descriptions, and the second oscillator's layouts as the first's twins.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/PageLayoutRecord.h"
#include "hfc/PageLayoutTable.h"

namespace {

class ProgLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AcquirePageLayoutTable()); }
    void TearDown() override { ReleasePageLayoutTable(); }
    const PageLayoutRecord* Find(int key) { return GetPageLayoutTable()->FindPageLayout(key); }
};

TEST_F(ProgLayoutsTest, EachKeyHasItsCount) {
    const int counts[][2] = {{1048, 50}, {1049, 66}, {1050, 51}, {1051, 77}, {1052, 50}, {1053, 66},
                             {1054, 51}, {1055, 77}, {1061, 94}, {1062, 94}, {1063, 42}};
    for (const auto& c : counts) {
        const PageLayoutRecord* r = Find(c[0]);
        ASSERT_NE(r, nullptr) << c[0];
        EXPECT_EQ(r->itemCount, c[1]) << c[0];
        EXPECT_EQ(r->w, 559);
        EXPECT_EQ(r->h, 230);
        for (int i = 0; i < r->itemCount; ++i)
            EXPECT_NE(r->items[i].GetTypeCode(), kDescUnknown) << c[0] << " item " << i;
    }
}

// Item for item the same, every id moved by 0x1000 (the filter key track
// graph to its twin 75011).
TEST_F(ProgLayoutsTest, SecondOscillatorLayoutsAreTwins) {
    const int pairs[][2] = {{1048, 1052}, {1049, 1053}, {1050, 1054}, {1051, 1055}, {1061, 1062}};
    for (const auto& p : pairs) {
        const PageLayoutRecord* a = Find(p[0]);
        const PageLayoutRecord* b = Find(p[1]);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->itemCount, b->itemCount);
        for (int i = 0; i < a->itemCount; ++i) {
            const ControlDescription& x = a->items[i];
            const ControlDescription& y = b->items[i];
            EXPECT_STREQ(x.kind, y.kind);
            EXPECT_EQ(x.x, y.x);
            EXPECT_EQ(x.y, y.y);
            const int want = x.parameter == -1      ? -1
                             : x.parameter == 75010 ? 75011
                                                    : x.parameter + 0x1000;
            EXPECT_EQ(y.parameter, want) << p[1] << " item " << i;
        }
    }
    // The mixer titles and gate titles of both oscillators.
    int titles = 0;
    for (const int key : {1061, 1062}) {
        const PageLayoutRecord* r = Find(key);
        for (int i = 0; i < r->itemCount; ++i)
            for (int id :
                 {0x13F00, 0x14000, 0x1013F00, 0x1014000, 0x14F00, 0x15000, 0x1014F00, 0x1015000})
                titles += r->items[i].parameter == id;
    }
    EXPECT_EQ(titles, 8);
}

} // namespace
