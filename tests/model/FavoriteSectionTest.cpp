// The favorite section: selection by program change, the sound selector and
// the voice-mode rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeHostProxy.h"
#include "model/CFavoriteSectionImpl.h"

namespace {

using druve_test::FakeHostProxy;
using Args = std::vector<std::int64_t>;
// The id does not fit a signed 32-bit literal, so the cast keeps its bits and gives a negative id.
constexpr std::int32_t kSelector = static_cast<std::int32_t>(0xFFFF0000u);

// Holds 64 favorites of 16 bytes each, all starting from the default entry. The section works
// directly on this array, so the tests can check stored bytes in it. What Init sent is cleared,
// leaving only each test's own messages in the link.
class FavoriteSection : public ::testing::Test {
protected:
    FakeHostProxy host;
    std::uint8_t entries[64 * 16];
    W35807::CFavoriteSectionImpl favorites;

    void SetUp() override {
        for (int f = 0; f < 64; ++f)
            std::memcpy(entries + 16 * f, W35807::CFavoriteSectionImpl::DefaultEntry(), 16);
        favorites.Init(&host, entries);
        host.link.Clear();
    }
};

TEST_F(FavoriteSection, SelectSendsAProgramChangeUnlessSubIsTwo) {
    GlobalArraySelection out{};
    // The index is limited as an unsigned number: 70 becomes 63, and -3 wraps to a huge value and
    // becomes 63 as well.
    favorites.Select(&out, 70, 0);
    EXPECT_EQ(out.index, 0);
    EXPECT_EQ(out.sub, 63);
    favorites.Select(&out, -3, 0);
    EXPECT_EQ(out.sub, 63);
    favorites.Select(&out, 5, 2);
    EXPECT_EQ(favorites.GetCurrentIndex(), 5);
    // Favorite 5 starts at byte 5 x 16 = 80.
    EXPECT_EQ(favorites.GetCurrentEntry(), entries + 80);
    auto sent = host.link.Calls("SendProgramChange");
    // Only the first two calls sent something; the one with sub 2 just moved the selection.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args, (Args{0, 63}));
    // Writing the favorite selector selects too.
    host.link.Clear();
    favorites.SetValue(0, 12);
    EXPECT_EQ(favorites.GetCurrentIndex(), 12);
    EXPECT_EQ(host.link.Calls("SendProgramChange").size(), 1u);
}

TEST_F(FavoriteSection, SoundSelectorStoresBankAndNumber) {
    favorites.SelectIndex(1);
    favorites.SetValue(2, 1); // program
    host.link.Clear();
    const int before = host.currentSoundNotifications;
    // The selector joins bank and number as bank x 128 + number: 650 = 5 x 128 + 10. Writing it
    // stores two bytes and sends two parameter changes, bank before number.
    favorites.SetValue(kSelector, 650);
    EXPECT_EQ(entries[16 + 2], 5);
    EXPECT_EQ(entries[16 + 3], 10);
    auto sent = host.link.Calls("SendParameterChange");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args, (Args{8, 3, 5}));
    EXPECT_EQ(sent[1].args, (Args{8, 4, 10}));
    EXPECT_GT(host.currentSoundNotifications, before);
    EXPECT_EQ(favorites.GetValue(kSelector), 650);
}

TEST_F(FavoriteSection, SelectorRangeFollowsTheVoiceMode) {
    ParamInfo row{};
    ASSERT_TRUE(favorites.GetParamInfo(kSelector, row));
    // The default entry is in combination mode with banks 0 to 2, so the selector ends at 3 x 128
    // - 1 = 383. Program mode has 16 banks and ends at 16 x 128 - 1 = 2047.
    EXPECT_EQ(row.maximum, 383);
    ASSERT_TRUE(favorites.GetParamInfo(3, row));
    EXPECT_EQ(row.maximum, 2);
    favorites.SetValue(2, 1);
    ASSERT_TRUE(favorites.GetParamInfo(kSelector, row));
    EXPECT_EQ(row.maximum, 2047);
    ASSERT_TRUE(favorites.GetParamInfo(3, row));
    EXPECT_EQ(row.maximum, 15);
}

TEST_F(FavoriteSection, ProgramBankFallsBackWhenSwitchedToCombination) {
    favorites.SetValue(2, 1);
    favorites.SetValue(3, 4);
    favorites.SetValue(4, 9);
    // Bank 4 does not exist for combinations, so the switch lowers it to the last one, 2. The
    // number 9 stays.
    favorites.SetValue(2, 0);
    EXPECT_EQ(entries[2], 2);
    EXPECT_EQ(entries[3], 9);
    EXPECT_EQ(favorites.GetValue(kSelector), 256 + 9);
}

TEST_F(FavoriteSection, AudioSongList) {
    // List positions: 0 "Keep Current" (stored as 200), then songs 0 to 199.
    EXPECT_EQ(favorites.GetValueText(0xA).c_str(), std::string("Keep Current"));
    EXPECT_EQ(favorites.GetValue(0xA), 0);
    // A song's position is its number plus one, so position 1 stores 0 and position 200 stores
    // 199.
    favorites.SetValue(0xA, 1);
    EXPECT_EQ(entries[9], 0);
    EXPECT_EQ(favorites.GetValueText(0xA).c_str(), std::string("000"));
    favorites.SetValue(0xA, 200);
    EXPECT_EQ(entries[9], 199);
    favorites.SetValue(0xA, 0);
    EXPECT_EQ(entries[9], 200);
}

} // namespace
