// The LFO and basic pages' layouts: each key's description count, and the
// other oscillator LFOs' layouts as OSC1 LFO1's twins.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/PageLayoutRecord.h"
#include "hfc/PageLayoutTable.h"

namespace {

// Each test takes the layout table in SetUp and gives it back in TearDown, so the records that
// Find returns are read only while the table is held.
class ProgLfoBasicLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AcquirePageLayoutTable()); }
    void TearDown() override { ReleasePageLayoutTable(); }
    const PageLayoutRecord* Find(int key) { return GetPageLayoutTable()->FindPageLayout(key); }
};

TEST_F(ProgLfoBasicLayoutsTest, CountsAndLfoTwins) {
    const int counts[][2] = {{1056, 52}, {1057, 52}, {1058, 52}, {1059, 52}, {1060, 43},
                             {1041, 25}, {1042, 27}, {1038, 35}, {1039, 58}};
    int total = 0;
    for (const auto& c : counts) {
        const PageLayoutRecord* r = Find(c[0]);
        ASSERT_NE(r, nullptr) << c[0];
        EXPECT_EQ(r->itemCount, c[1]) << c[0];
        total += r->itemCount;
    }
    // Guards the table as a whole: 4 x 52 + 43 + 25 + 27 + 35 + 58 = 396, so a changed count in
    // one row must be carried into this sum too.
    EXPECT_EQ(total, 396);

    struct Twin {
        int key, delta;
        const char* title;
    };
    // The deltas add up: 0x100 moves to the second LFO, 0x1000 to the second oscillator, and
    // 0x1100 does both.
    const Twin twins[] = {
        {1057, 0x100, "OSC1 LFO2"}, {1058, 0x1000, "OSC2 LFO1"}, {1059, 0x1100, "OSC2 LFO2"}};
    const PageLayoutRecord* a = Find(1056);
    for (const Twin& t : twins) {
        const PageLayoutRecord* b = Find(t.key);
        ASSERT_TRUE(a && b);
        // Must stop the test on a mismatch, because the loop indexes both item arrays with the
        // first record's count.
        ASSERT_EQ(a->itemCount, b->itemCount);
        for (int i = 0; i < a->itemCount; ++i) {
            const ControlDescription& x = a->items[i];
            const ControlDescription& y = b->items[i];
            EXPECT_STREQ(x.kind, y.kind);
            EXPECT_EQ(x.x, y.x);
            EXPECT_EQ(x.y, y.y);
            // An item without a parameter keeps -1 in every twin; otherwise 0x404 would be
            // expected as 0x504 in layout 1057 and as 0x1504 in 1059.
            EXPECT_EQ(y.parameter, x.parameter == -1 ? -1 : x.parameter + t.delta)
                << t.key << " item " << i;
            if (std::strcmp(x.caption, "OSC1 LFO1") == 0) {
                EXPECT_STREQ(y.caption, t.title);
            } else if (std::strcmp(x.caption, "Frequency Modulation") == 0) {
                // The one caption whose width is checked: 170 in the OSC1 LFO1 layout but 150 in
                // its twins.
                EXPECT_EQ(x.w, 170);
                EXPECT_EQ(y.w, 150);
            } else {
                EXPECT_STREQ(x.caption, y.caption);
            }
        }
    }
}

} // namespace
