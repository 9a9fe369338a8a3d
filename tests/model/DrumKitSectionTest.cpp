// The drum kit section: the generated table, kit and key selection sent once
// per change, the drum-kit messages, the sample-bank cascade and changes from
// the instrument.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeHostProxy.h"
#include "model/CDrumKitSectionImpl.h"
#include "model/ExpansionBankList.h"
#include "model/MemoryImage.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordingSink;
using Args = std::vector<std::int64_t>;

// Key 36 (C2), layer 1.
constexpr std::int32_t kKey = 36;
// A parameter id carries the key in its high byte and the row within the key in its low byte: 0x24
// is key 36. These ids therefore have to change together with kKey.
constexpr std::int32_t kSwitch = 0x2400 + 13;
constexpr std::int32_t kBank = 0x2400 + 14;
constexpr std::int32_t kSample = 0x2400 + 15;
constexpr std::int32_t kOffset = 0x2400 + 16;
constexpr std::int32_t kLevel = 0x2400 + 18;
constexpr std::int32_t kBottomVelocity = 0x2400 + 25;
constexpr std::int32_t kBus = 0x2400 + 11;

class DrumKitSection : public ::testing::Test {
protected:
    FakeHostProxy host{MemoryImageLayout::kSize};
    ExpansionBankList banks;
    CDrumKitSectionImpl kits;
    RecordingSink sink;

    std::uint8_t* Kit(int k) {
        // A kit takes 24 bytes of name and 128 keys of 68 bytes: 24 + 8704 = 8728.
        return host.image.data() + MemoryImageLayout::kDrumKitsOffset + 8728 * k;
    }
    std::uint8_t* Key(int k, int key) { return Kit(k) + 24 + 68 * key; }

    void SetUp() override {
        // All 48 kits get the default record before Init, so every test starts from the same kits
        // whichever one it selects.
        for (int k = 0; k < 48; ++k)
            std::memcpy(Kit(k), CDrumKitSectionImpl::DefaultRecord(), 8728);
        kits.Init(&host, Kit(0), nullptr, &banks);
        // Drops whatever Init sent, so the tests count only their own messages.
        host.link.Clear();
    }
};

TEST_F(DrumKitSection, GeneratedTable) {
    // One row stands before the keys and each of the 128 keys has 70 rows: 1 + 128 * 70 = 8961.
    // Index 2551 is 1 + 36 * 70 + 30, which is row 0x1E of key 36.
    EXPECT_EQ(kits.GetParamCount(), 8961);
    EXPECT_EQ(kits.GetParamId(2551), 0x241E);
    ParamInfo row{};
    ASSERT_TRUE(kits.GetParamInfoByIndex(2551, row));
    // Key 36 starts at byte 2472 of the kit, and this row lies 14 bytes into it.
    EXPECT_EQ(row.offset, 2486u);
    EXPECT_EQ(row.kind, kAccessorUBF16L);
    EXPECT_EQ(static_cast<std::uint32_t>(kits.GetParamId(0)), 0xFFFF0000u);
    EXPECT_EQ(kits.GetParamId(8960), 0x7F45); // key 127, layer 4 decay
    // The selector rows of every key address the section, not the kit.
    ASSERT_TRUE(kits.GetParamInfo(0x7F01, row));
    EXPECT_EQ(row.offset, 0u);
}

TEST_F(DrumKitSection, SelectSendsOncePerChange) {
    kits.AddSink(&sink);
    GlobalArraySelection out{};
    kits.Select(&out, 3, 36);
    EXPECT_EQ(out.index, 3);
    EXPECT_EQ(out.sub, 36);
    kits.Select(&out, 3, 36);
    auto sent = host.link.Calls("SendDrumKitParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    // The arguments are kit, key, row and value. Selecting a key is sent as a change of its row 1
    // with the key number as value.
    EXPECT_EQ(sent[0].args, (Args{3, 36, 1, 36}));
    // Two events of kind 1 for the two calls, although the repeated selection sent no second
    // message.
    EXPECT_EQ(sink.Count(1), 2u);
    // Numbers that are too high are limited to the last kit, 47, and the last key, 127.
    kits.Select(&out, 60, 200);
    EXPECT_EQ(out.index, 47);
    EXPECT_EQ(out.sub, 127);
    // Negative numbers leave the kit and the key as they are, so the message count below stays at
    // two.
    kits.Select(&out, -1, -1);
    EXPECT_EQ(out.index, 47);
    EXPECT_EQ(out.sub, 127);
    EXPECT_EQ(host.link.Calls("SendDrumKitParameterChange").size(), 2u);
    // Selecting by kit alone puts the key back to 0.
    EXPECT_EQ(kits.SelectIndex(5), 5);
    EXPECT_EQ(kits.GetSelection().sub, 0);
    kits.RemoveSink(&sink);
}

TEST_F(DrumKitSection, EditsAddressTheCurrentKit) {
    GlobalArraySelection out{};
    kits.Select(&out, 2, kKey);
    // The layer has to be on first, since the level of a layer that is off cannot be edited.
    kits.SetValue(kSwitch, 1);
    host.link.Clear();
    EXPECT_EQ(kits.SetValue(kLevel, -10), -10);
    EXPECT_EQ(static_cast<std::int8_t>(Key(2, kKey)[4]), -10);
    // The id names only key and row; the kit comes from the selection, so kit 0 must stay
    // untouched.
    EXPECT_EQ(static_cast<std::int8_t>(Key(0, kKey)[4]), 0);
    auto sent = host.link.Calls("SendDrumKitParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{2, kKey, 18, -10}));
    EXPECT_TRUE(host.link.Calls("SendParameterChange").empty());
}

TEST_F(DrumKitSection, SampleBankCascade) {
    GlobalArraySelection out{};
    kits.Select(&out, 0, kKey);
    kits.SetValue(kSwitch, 1);
    // Written straight into the image, so the setup itself sends nothing and starts no cascade.
    Key(0, kKey)[2] = 7; // sample number 7
    Key(0, kKey)[5] = 2; // start offset 2
    host.link.Clear();
    kits.SetValue(kBank, 1); // Mono to Stereo on the page
    auto sent = host.link.Calls("SendDrumKitParameterChange");
    // The bank goes out first and then the sample number it reset. The start offset is cleared
    // too, in the low four bits of byte 5, without a message of its own.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args, (Args{0, kKey, 14, 1}));
    EXPECT_EQ(sent[1].args, (Args{0, kKey, 15, 0}));
    EXPECT_EQ(Key(0, kKey)[2], 0);
    EXPECT_EQ(Key(0, kKey)[5] & 0x0F, 0);

    // The same change from the instrument clears the start offset only.
    Key(0, kKey)[2] = 7;
    Key(0, kKey)[5] = 2;
    host.link.Clear();
    kits.ApplyRemoteParamChange(kBank, 0, 0, kOriginRemote);
    EXPECT_EQ(Key(0, kKey)[1], 0);
    EXPECT_EQ(Key(0, kKey)[2], 7);
    EXPECT_EQ(Key(0, kKey)[5] & 0x0F, 0);
    EXPECT_TRUE(host.link.Calls().empty());
}

TEST_F(DrumKitSection, BusOffIsSentAsTwelve) {
    GlobalArraySelection out{};
    kits.Select(&out, 0, kKey);
    host.link.Clear();
    // The value stored for "Off" is 6, but the message carries 12.
    kits.SetValue(kBus, 6);
    EXPECT_EQ(kits.GetValueText(kBus).c_str(), std::string("Off"));
    auto sent = host.link.Calls("SendDrumKitParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{0, kKey, 11, 12}));
    // From the instrument the same code arrives as 12 and is stored as "Off".
    kits.SetValue(kBus, 0);
    kits.ApplyRemoteParamChange(kBus, 0, 12, kOriginRemote);
    EXPECT_EQ(kits.GetValue(kBus), 6);
}

TEST_F(DrumKitSection, LayerRowsFollowSwitchAndBanks) {
    ParamInfo row{};
    ASSERT_TRUE(kits.GetParamInfo(kBank, row));
    EXPECT_EQ(row.minimum, 0);
    EXPECT_EQ(row.maximum, 1);     // no expansion banks: Mono and Stereo only
    // Both low flag bits are set while the layer is off and clear once its row can be edited.
    EXPECT_EQ(row.flags & 3u, 3u); // layer off
    ASSERT_TRUE(kits.GetParamInfo(kBottomVelocity, row));
    EXPECT_EQ(row.flags & 3u, 0u); // velocity rows stay editable
    // The edit is refused and the call returns the value still stored, 0.
    EXPECT_EQ(kits.SetValue(kLevel, 5), 0);
    kits.SetValue(kSwitch, 1);
    ASSERT_TRUE(kits.GetParamInfo(kLevel, row));
    EXPECT_EQ(row.flags & 3u, 0u);
    ASSERT_TRUE(kits.GetParamInfo(kSample, row));
    EXPECT_EQ(row.type, kParamSelector);

    // The section reads the bank list when a row is asked for, so the new bank raises the maximum
    // without another Init.
    banks.AddBank(1, "EXB1", "Expansion", 10);
    ASSERT_TRUE(kits.GetParamInfo(kBank, row));
    EXPECT_EQ(row.maximum, 2);
}

TEST_F(DrumKitSection, RowFillNeverWritesTheKit) {
    GlobalArraySelection out{};
    kits.Select(&out, 0, kKey);
    Key(0, kKey)[0] = 1; // layer on
    Key(0, kKey)[1] = 2; // an expansion bank the instrument did not report
    Key(0, kKey)[5] = 5; // a stale start offset
    // A copy of the whole kit, to show that neither the row query nor the value query corrects the
    // stale bytes.
    std::vector<std::uint8_t> before(Kit(0), Kit(0) + 8728);
    ParamInfo row{};
    ASSERT_TRUE(kits.GetParamInfo(kOffset, row));
    EXPECT_EQ(row.flags & 3u, 3u);
    EXPECT_EQ(row.maximum, 0);
    // The offset reads as 0 because the unknown bank limits its range to 0, while the byte in the
    // kit still holds 5.
    EXPECT_EQ(kits.GetValue(kOffset), 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Kit(0)));
}

TEST_F(DrumKitSection, ChangeFromTheInstrumentForAnotherKit) {
    GlobalArraySelection out{};
    kits.Select(&out, 1, kKey);
    kits.AddSink(&sink);
    host.link.Clear();
    kits.ApplyRemoteParamChange(0x2407, 4, 3, kOriginRemote); // exclusive group of key 36, kit 4
    // A change for another kit makes that kit current and keeps the key. It is reported as one
    // selection event of kind 1, not as a value event of kind 3.
    EXPECT_EQ(kits.GetCurrentIndex(), 4);
    EXPECT_EQ(kits.GetSelection().sub, kKey);
    EXPECT_EQ(Key(4, kKey)[64], 3);
    EXPECT_EQ(sink.Count(1), 1u);
    EXPECT_EQ(sink.Count(3), 0u);
    sink.events.clear();
    // Kit 4 is current by now, so this change is reported as a value event.
    kits.ApplyRemoteParamChange(0x2407, 4, 4, kOriginRemote);
    EXPECT_EQ(sink.Count(3), 1u);
    kits.ApplyRemoteParamChange(0x2407, 48, 9, kOriginRemote); // no such kit
    EXPECT_EQ(kits.GetCurrentIndex(), 4);
    // Nothing is sent back for changes that came from the instrument.
    EXPECT_TRUE(host.link.Calls().empty());
    kits.RemoveSink(&sink);
}

TEST_F(DrumKitSection, BankOverTheUserKits) {
    ASSERT_EQ(kits.GetBank()->GetCount(), 48);
    EXPECT_EQ(kits.GetBank()->GetName(), "Drumkits");
    // Every kit here is a copy of the same default record, so kit 47 does not carry its own
    // number; "Drumkit047" would fail this comparison.
    EXPECT_EQ(kits.GetBank()->GetSound(47)->GetName().substr(0, 9), "Drumkit00");
}

} // namespace
