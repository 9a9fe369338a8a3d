// The effect slot: binding by effect type, the type change, what is sent, and
// the type-specific rows (graphic EQ bands, Auto Reverse range, the delay
// indicators).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "FakeHostProxy.h"
#include "fxtables/EffectParamTables.h"
#include "model/CFXSectionImpl.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordingSink;

constexpr std::int32_t kBase = 0x1A00;  // a combination's IFX1
constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kGuardByte = 0xA5;

class FXSection : public ::testing::Test {
protected:
    FakeHostProxy host;
    // The slot's 64 bytes with guard bytes on both sides, as inside a record.
    std::array<std::uint8_t, kGuard + 64 + kGuard> record{};
    CFXSectionImpl fx;
    RecordingSink sink;

    void SetUp() override {
        record.fill(kGuardByte);
        fx.Init(&host, 0, 0, kBase, Block());
        fx.AddSink(&sink);
    }
    void TearDown() override { fx.RemoveSink(&sink); }

    std::uint8_t* Block() { return record.data() + kGuard; }

    bool GuardsIntact() const {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (record[i] != kGuardByte || record[kGuard + 64 + i] != kGuardByte) return false;
        return true;
    }

    // Switches the type and forgets what that posted and sent.
    void Take(std::int32_t type) {
        fx.ChangeEffectType(type);
        sink.events.clear();
        host.link.Clear();
    }

    // Writes a parameter the way the instrument's change arrives: stored and
    // notified, not sent back.
    void Put(std::int32_t p, std::int32_t value) { fx.SetValueEx(kBase + p, value, kWriteNotify, kOriginRemote); }

    std::string Label(std::int32_t p) {
        ParamInfo row{};
        return fx.GetParamInfo(kBase + p, row) ? row.label : "(none)";
    }

    std::vector<std::pair<int, std::int32_t>> Events() const {
        std::vector<std::pair<int, std::int32_t>> out;
        for (const auto& e : sink.events) out.emplace_back(e.code, e.id);
        return out;
    }
};

TEST(FXSectionFree, SizeClassByType) {
    const struct {
        std::int32_t type;
        int sizeClass;
    } cases[] = {{-1, 0}, {0, 1}, {61, 1}, {120, 1}, {121, 2}, {134, 2}, {135, 0}, {0x7FFFFFFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(GetEffectSizeClass(c.type), c.sizeClass) << c.type;
}

TEST_F(FXSection, TypeIsClampedAsUnsigned) {
    const struct {
        std::int32_t asked;
        std::int32_t bound;
    } cases[] = {{0, 0}, {8, 8}, {134, 134}, {135, 134}, {200, 134}, {-1, 134}, {INT32_MIN, 134}};
    for (const auto& c : cases) {
        fx.SetEffectType(c.asked);
        EXPECT_EQ(fx.GetEffectType(), c.bound) << c.asked;
        EXPECT_EQ(static_cast<std::size_t>(fx.GetParamCount()), EffectParamTables[c.bound].count) << c.asked;
    }
    CFXSectionImpl other;
    other.Init(&host, -5, 0, kBase, Block());
    EXPECT_EQ(other.GetEffectType(), 134);
}

TEST_F(FXSection, InitBindsNoEffectAndTheWholeBlock) {
    EXPECT_EQ(fx.GetEffectType(), 0);
    EXPECT_EQ(fx.GetSize(), 64u);
    ASSERT_EQ(fx.GetParamCount(), 2);
    ParamInfo title{};
    ASSERT_TRUE(fx.GetParamInfoByIndex(1, title));
    EXPECT_STREQ(title.label, "No Effect");
    EXPECT_EQ(fx.GetParamId(1), -1);
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(FXSection, TypeChangeCopiesDefaultsRebindsAndSendsNothing) {
    fx.ChangeEffectType(6);
    EXPECT_EQ(0, std::memcmp(Block(), EffectDefaultBlocks[6], 64));
    EXPECT_TRUE(GuardsIntact());
    EXPECT_EQ(fx.GetEffectType(), 6);
    EXPECT_EQ(static_cast<std::size_t>(fx.GetParamCount()), EffectParamTables[6].count);
    EXPECT_EQ(Label(10), "Envelope Source");
    EXPECT_EQ(fx.GetParamIndex(kBase + 10), 3);
    // The rows' current defaults come from the new type's block.
    ParamInfo row{};
    ASSERT_TRUE(fx.GetParamInfo(kBase + 0, row));
    EXPECT_EQ(row.id, kBase + 0);
    EXPECT_EQ(row.buffer, Block());
    EXPECT_EQ(row.currentDefault, fx.GetValue(kBase + 0));
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{1, 0}}));
    EXPECT_TRUE(host.link.Calls().empty());

    // Back to the same type after an edit: the edit is gone.
    fx.SetValueEx(kBase + 3, 77, kWriteNotify, kOriginLocal);
    ASSERT_NE(0, std::memcmp(Block(), EffectDefaultBlocks[6], 64));
    fx.ChangeEffectType(6);
    EXPECT_EQ(0, std::memcmp(Block(), EffectDefaultBlocks[6], 64));

    // A record that arrived whole keeps its bytes: only the binding follows.
    std::array<std::uint8_t, 64> received{};
    received.fill(0x3C);
    std::memcpy(Block(), received.data(), 64);
    sink.events.clear();
    fx.SetEffectType(1);
    EXPECT_EQ(fx.GetEffectType(), 1);
    EXPECT_EQ(Label(0), "Envelope Select");
    EXPECT_EQ(0, std::memcmp(Block(), received.data(), 64));
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(host.link.Calls().empty());
}

TEST_F(FXSection, EditSendsFieldValueWithOwnersModeAndIdBase) {
    Take(6);
    // List position 0 of "Envelope Source" is the field value -1.
    EXPECT_EQ(fx.SetValue(kBase + 10, 0), 0);
    auto calls = host.link.Calls("SendParameterChange");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::uint8_t> expected = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x41, 0x00, 0x00,
                                                0x1A, 0x00, 0x0A, 0x0F, 0x7F, 0x7F, 0x7F, 0x7F, 0xF7};
    EXPECT_EQ(calls[0].bytes, expected);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase + 10}}));

    // Another owner's mode code and id base; the value goes out clamped.
    CFXSectionImpl programMfx;
    std::array<std::uint8_t, 64> block{};
    programMfx.Init(&host, 0, 2, 0x1100, block.data());
    programMfx.ChangeEffectType(6);
    host.link.Clear();
    programMfx.SetValue(0x1100 + 3, 500);  // Threshold 0..100
    calls = host.link.Calls("SendParameterChange");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].bytes, (std::vector<std::uint8_t>{0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x41, 0x02, 0x00, 0x11,
                                                         0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x64, 0xF7}));
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(FXSection, GraphicEQBandsFollowTheEQType) {
    Take(8);
    Put(0, 6);
    EXPECT_EQ(Label(5), "250Hz");  // Band4
    EXPECT_EQ(Label(2), "80Hz");
    EXPECT_EQ(Label(8), "630Hz");
    // The EQ type's change re-reads the whole page.
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase}, {1, 0}}));
    Put(0, 11);
    EXPECT_EQ(Label(2), "1kHz");
    EXPECT_EQ(Label(8), "16kHz");
    EXPECT_EQ(Label(1), "Trim");  // not a band
    // Every EQ type labels the seven bands in order.
    for (int t = 0; t < 12; ++t) {
        Put(0, t);
        for (int b = 0; b < 7; ++b) EXPECT_EQ(Label(2 + b), GraphicEQBandLabels[t][b]) << t << "/" << b;
    }
    // Another type keeps its own labels.
    Take(7);
    EXPECT_NE(Label(2), GraphicEQBandLabels[11][0]);
}

TEST_F(FXSection, AutoReverseTimeRangeFollowsRecMode) {
    Take(97);
    auto maximum = [&] {
        ParamInfo row{};
        EXPECT_TRUE(fx.GetParamInfo(kBase + 8, row));
        return row.maximum;
    };
    Put(0, 0);
    EXPECT_EQ(maximum(), 139);
    sink.events.clear();
    fx.SetValue(kBase + 0, 1);
    EXPECT_EQ(maximum(), 114);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase}, {2, kBase + 8}}));
    // Reverse Time reads and writes within the narrower range.
    EXPECT_EQ(fx.SetValue(kBase + 8, 139), 114);
    EXPECT_EQ(fx.GetValue(kBase + 8), 114);
    Put(0, 0);
    EXPECT_EQ(fx.SetValue(kBase + 8, 139), 139);
    // Other parameters announce no range change.
    sink.events.clear();
    Put(3, 10);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase + 3}}));
}

// One delay setting and the indicators it must give. The tempo is the mode's
// (the BPM rows stay at "MIDI") so that delays beyond the lines' length are
// reachable with the short note lists of these types.
struct DelayCase {
    const char* name;
    std::int32_t type;
    std::int32_t hostTempo;
    std::vector<std::pair<std::int32_t, std::int32_t>> writes;     // parameter, value
    std::vector<std::pair<std::int32_t, std::int32_t>> expected;   // indicator, value
};

TEST_F(FXSection, DelayIndicators) {
    const DelayCase cases[] = {
        // 16 x 24000000 / (2000 x 32) = 6000 ms = 288000 samples > 262143.
        {"99 left over", 99, 2000, {{2, 0}, {3, 16}}, {{11, 1}}},
        {"99 centre over", 99, 2000, {{3, 1}, {9, 1}, {5, 0}, {6, 16}}, {{11, 1}}},
        {"99 none over", 99, 2000, {{3, 1}, {6, 1}, {9, 1}}, {{11, 0}}},
        // 8 x 24000000 / (2930 x 24) = 2730 ms = 131040 samples; +/- 3276 by the adjust.
        {"100 adjust up", 100, 2930, {{2, 1}, {3, 8}, {4, 250}, {7, 1}}, {{5, 1}, {9, 0}}},
        {"100 adjust down", 100, 2930, {{2, 1}, {3, 8}, {4, -250}, {7, 1}}, {{5, 0}, {9, 0}}},
        {"100 right", 100, 2930, {{3, 1}, {6, 1}, {7, 8}, {8, 250}}, {{5, 0}, {9, 1}}},
        // 8 x 1000000 / 2928 = 2732 ms = 131136 > 131071; at 2931: 2729 ms, 130992.
        {"101 tap2 over", 101, 2928, {{18, 1}, {20, 1}, {19, 1}, {21, 8}}, {{0, 0}, {1, 1}}},
        {"101 tap1 under", 101, 2931, {{18, 1}, {20, 8}}, {{0, 0}, {1, 0}}},
        // 122431 samples: 2551 ms is over (122448), 2550 is not (122400).
        {"102 left over", 102, 3136, {{27, 1}, {29, 8}}, {{12, 1}, {13, 0}}},
        {"102 left under", 102, 3137, {{27, 1}, {29, 8}}, {{12, 0}, {13, 0}}},
        {"103 right over", 103, 2928, {{25, 1}, {27, 8}}, {{0, 0}, {1, 1}}},
        // 261663 samples: 16 x 1000000 / 2935 = 5451 ms = 261648 is not over,
        // 16 x 1000000 / 2934 = 5453 ms = 261744 is.
        {"104 just under", 104, 2935, {{2, 1}, {3, 16}}, {{30, 0}}},
        {"104 just over", 104, 2934, {{2, 1}, {3, 16}}, {{30, 1}}},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Take(c.type);
        host.tempo = c.hostTempo;
        for (const auto& w : c.writes) fx.SetValue(kBase + w.first, w.second);
        for (const auto& e : c.expected) EXPECT_EQ(fx.GetValue(kBase + e.first), e.second) << "indicator " << e.first;
        // Only the edits went to the instrument, never an indicator.
        const auto sent = host.link.Calls("SendParameterChange");
        ASSERT_EQ(sent.size(), c.writes.size());
        for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].args[1], kBase + c.writes[i].first);
        EXPECT_TRUE(GuardsIntact());
    }
}

TEST_F(FXSection, DelayIndicatorWriteIsNotifiedNotSent) {
    Take(99);
    host.tempo = 12000;
    // The mode's tempo is used only while BPM reads "MIDI".
    EXPECT_EQ(fx.GetValue(kBase + 0), 3999);
    host.tempo = 2000;
    Put(3, 16);
    EXPECT_EQ(fx.GetValue(kBase + 11), 1);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase + 3}, {3, kBase + 11}}));
    EXPECT_TRUE(host.link.Calls().empty());
    // A set BPM wins over the mode's tempo: 16 x 24000000 / (4000 x 32) = 3000 ms.
    Put(0, 4000);
    EXPECT_EQ(fx.GetValue(kBase + 11), 0);
}

TEST_F(FXSection, IndicatorsAreReadOnly) {
    const struct {
        std::int32_t type;
        std::vector<std::int32_t> indicators;
    } cases[] = {{99, {11}}, {100, {5, 9}}, {101, {0, 1}}, {102, {12, 13}}, {103, {0, 1}}, {104, {30}}};
    for (const auto& c : cases) {
        Take(c.type);
        for (std::int32_t p : c.indicators) {
            SCOPED_TRACE(c.type * 100 + p);
            ParamInfo row{};
            ASSERT_TRUE(fx.GetParamInfo(kBase + p, row));
            EXPECT_EQ(row.flags & kParamReadOnly, kParamReadOnly);
            const std::array<std::uint8_t, 64> before = [&] {
                std::array<std::uint8_t, 64> b{};
                std::memcpy(b.data(), Block(), 64);
                return b;
            }();
            EXPECT_EQ(fx.SetValueEx(kBase + p, 1, 0xFF, kOriginLocal), 0);
            EXPECT_EQ(0, std::memcmp(before.data(), Block(), 64));
        }
        EXPECT_TRUE(host.link.Calls().empty());
        EXPECT_TRUE(sink.events.empty());
    }
    // The same parameter numbers are ordinary rows in other types.
    Take(1);
    ParamInfo row{};
    ASSERT_TRUE(fx.GetParamInfo(kBase + 0, row));
    EXPECT_EQ(row.flags & kParamReadOnly, 0u);
}

TEST_F(FXSection, OnlyTheDelayParametersRecompute) {
    Take(101);
    host.tempo = 2928;
    Put(19, 1);
    Put(21, 8);
    ASSERT_EQ(fx.GetValue(kBase + 1), 1);
    // Tap1's base note recomputes both indicators.
    sink.events.clear();
    Put(18, 1);
    EXPECT_EQ((Events()),
              (std::vector<std::pair<int, std::int32_t>>{{3, kBase + 18}, {3, kBase + 0}, {3, kBase + 1}}));
    // Parameter 26 is no row of this type: refused, nothing happens.
    sink.events.clear();
    EXPECT_EQ(fx.SetValue(kBase + 26, 1), 0);
    EXPECT_TRUE(sink.events.empty());
    // A parameter the delays do not read leaves the indicators alone.
    host.tempo = 12000;
    Put(8, 50);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase + 8}}));
    EXPECT_EQ(fx.GetValue(kBase + 1), 1);
}

TEST_F(FXSection, BulkWriteRefreshesAndRechecksTypes99And100) {
    std::array<std::uint8_t, 64> bytes{};

    Take(99);
    host.tempo = 2000;
    std::memcpy(bytes.data(), Block(), 64);
    // L delay 1/32 x 16 in the block itself: times at byte 6 bits 0-5.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0xC0) | 16);
    bytes[5] = static_cast<std::uint8_t>(bytes[5] & 0x0F);  // base note 0
    EXPECT_EQ(fx.Write(bytes.data(), 0, 64), 64u);
    EXPECT_EQ(fx.GetValue(kBase + 11), 1);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{1, 0}, {3, kBase + 11}}));
    EXPECT_TRUE(host.link.Calls().empty());

    // Type 101 re-reads on a refresh but keeps the indicators it has.
    Take(101);
    host.tempo = 2000;
    std::memcpy(bytes.data(), Block(), 64);
    EXPECT_EQ(fx.Write(bytes.data(), 0, 64), 64u);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{1, 0}}));

    // A write past the block's end is cut at 64 bytes.
    EXPECT_EQ(fx.Write(bytes.data(), 60, 64), 4u);
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(FXSection, NoTempoGivesNoIndicatorChange) {
    Take(104);
    host.tempo = 0;
    Put(3, 16);
    EXPECT_EQ(fx.GetValue(kBase + 30), 0);
    EXPECT_EQ((Events()), (std::vector<std::pair<int, std::int32_t>>{{3, kBase + 3}}));
}

// Every type binds, lays out and takes writes of every parameter at both ends
// of its range without a byte outside its block changing.
TEST_F(FXSection, EveryTypeStaysInsideItsBlock) {
    host.tempo = 12000;
    for (std::int32_t type = 0; type <= 136; ++type) {
        SCOPED_TRACE(type);
        Take(type);
        const std::int32_t bound = type > 134 ? 134 : type;
        EXPECT_EQ(0, std::memcmp(Block(), EffectDefaultBlocks[bound], 64));
        ParamInfo frame{};
        ASSERT_TRUE(fx.GetParamInfoByIndex(0, frame));
        EXPECT_EQ(frame.type, kParamFrame);
        ParamInfo title{};
        ASSERT_TRUE(fx.GetParamInfoByIndex(1, title));
        EXPECT_STREQ(title.label, EffectTypeNames[bound]);
        const std::int32_t count = fx.GetParamCount();
        ParamInfo past{};
        EXPECT_FALSE(fx.GetParamInfoByIndex(count, past));
        for (std::int32_t i = 0; i < count; ++i) {
            ParamInfo row{};
            ASSERT_TRUE(fx.GetParamInfoByIndex(i, row));
            if (row.id == -1) continue;
            EXPECT_EQ(fx.GetParamId(i), row.id);
            (void)fx.GetValueText(row.id);
            fx.SetValueEx(row.id, row.minimum, kWriteNotify | kWriteReadOnly, kOriginLocal);
            fx.SetValueEx(row.id, row.maximum, kWriteNotify | kWriteReadOnly, kOriginLocal);
        }
        EXPECT_TRUE(GuardsIntact());
        EXPECT_TRUE(host.link.Calls().empty());
    }
}

}  // namespace
