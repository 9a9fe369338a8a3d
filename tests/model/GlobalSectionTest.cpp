// The global section: table layout, the arpeggiator proxies by play mode,
// dynamic flags, category names and the hand-overs of Refresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ArpSoundFixture.h"

namespace {

using arp_fixture::ArpSoundFixture;
using Args = std::vector<std::int64_t>;

class GlobalSection : public ArpSoundFixture {
protected:
    // Ids with the top bit set exceed the positive range of a signed 32-bit id, so they are
    // written unsigned and converted here.
    static std::int32_t Id(std::uint32_t id) { return static_cast<std::int32_t>(id); }
};

// Rows with id -1 are spacers. From row 62 to row 257 one comes every 13 rows, each followed by 12
// notes. Row 76 is thus the first note of the second group, number 12, and lies at byte 26.
TEST_F(GlobalSection, TableShape) {
    EXPECT_EQ(global.GetParamCount(), 632);
    for (int spacer :
         {0, 61, 62, 75, 88, 101, 114, 127, 140, 153, 166, 179, 192, 205, 218, 231, 244, 257, 619})
        EXPECT_EQ(global.GetParamId(spacer), -1) << spacer;
    ParamInfo row{};
    ASSERT_TRUE(global.GetParamInfoByIndex(76, row));
    EXPECT_EQ(static_cast<std::uint32_t>(row.id), 0x8100000Cu);
    EXPECT_EQ(row.offset, 26u);
    const struct {
        int index;
        std::uint32_t id;
    } kRows[] = {{1, 0x80000100u},   {60, 0x8000053Eu},  {269, 0x810000BFu}, {270, 0x81000100u},
                 {401, 0x81000183u}, {402, 0x88000000u}, {403, 0x90000000u}, {415, 0x90000020u},
                 {511, 0x90000100u}, {618, 0x9000017Fu}, {620, 0x6200u},     {631, 0x6211u}};
    for (const auto& c : kRows)
        EXPECT_EQ(static_cast<std::uint32_t>(global.GetParamId(c.index)), c.id) << c.index;
}

TEST_F(GlobalSection, PatternProxyFollowsPlayModeAndArpeggiator) {
    // Each source gets a different value, so the number read through the proxy tells which section
    // and which arpeggiator it came from.
    prog.SetValueEx(0x700, 11, 0, 0);
    combi.SetValueEx(0x300, 21, 0, 0);
    combi.SetValueEx(0x400, 22, 0, 0);
    multi.SetValueEx(0x200, 31, 0, 0);
    multi.SetValueEx(0x300, 32, 0, 0);
    const struct {
        int playMode;
        int arpB;
        int expected;
    } kCases[] = {{2, 0, 11}, {3, 1, 11}, {0, 0, 21}, {0, 1, 22},
                  {1, 1, 22}, {4, 0, 31}, {4, 1, 32}};
    for (const auto& c : kCases) {
        host.playMode = static_cast<std::uint8_t>(c.playMode);
        host.mode = 0;
        arp.SetValueEx(0x17, c.arpB, 0, 0);
        EXPECT_EQ(global.GetValue(0x6200), c.expected) << c.playMode << "/" << c.arpB;
    }
    // Play mode 5 has no section behind the proxy, so the row is missing and the value reads 0.
    host.playMode = 5;
    ParamInfo row{};
    EXPECT_FALSE(global.GetParamInfo(0x6200, row));
    EXPECT_EQ(global.GetValue(0x6200), 0);
    host.playMode = 2;
    EXPECT_FALSE(global.GetParamInfo(0x6203, row)); // no proxy entry
    ASSERT_TRUE(global.GetParamInfo(0x6200, row));
    EXPECT_EQ(row.type, kParamSelector);
    EXPECT_EQ(row.maximum, 1032);
    // The row describes the program's parameter but carries the proxy's id, so callers can go on
    // using the id they asked for.
    EXPECT_EQ(row.id, 0x6200);
    EXPECT_EQ(global.GetValue(0x6213), 0); // program's 0x602
    prog.SetValueEx(0x602, -5, 0, 0);
    EXPECT_EQ(global.GetValue(0x6213), -5);
}

TEST_F(GlobalSection, WritingThePatternProxy) {
    host.playMode = 2;
    global.AddSink(&sink);
    // The value is stored in the program, yet the message and the event carry the proxy's id.
    // There must be exactly one of each, or the edit would be reported twice. The arpeggiator's
    // current pattern follows as well.
    EXPECT_EQ(global.SetValue(0x6200, 9), 9);
    EXPECT_EQ(prog.GetValue(0x700), 9);
    auto sent = host.link.Calls("SendParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{6, 0x6200, 9}));
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].code, 3);
    EXPECT_EQ(sink.events[0].id, 0x6200);
    EXPECT_EQ(arp.GetCurrentIndex(), 9);
    global.RemoveSink(&sink);
}

TEST_F(GlobalSection, GlobalSettingsAreNeverSentOnTheirOwn) {
    EXPECT_EQ(global.SetValue(Id(0x80000100u), 12), 12);
    EXPECT_EQ(static_cast<std::int8_t>(Image()[0]), 12);
    EXPECT_TRUE(host.link.Calls().empty());
}

TEST_F(GlobalSection, DynamicFlags) {
    ParamInfo row{};
    // Fetches the row anew on each call, because its low three flag bits depend on the current
    // host state and settings.
    auto flags = [&](std::uint32_t id) {
        EXPECT_TRUE(global.GetParamInfo(Id(id), row));
        return row.flags & 7u;
    };
    EXPECT_EQ(flags(0x80000104u), 1u);
    EXPECT_EQ(flags(0x8000040Bu), 1u);
    EXPECT_EQ(flags(0x80000410u), 1u);
    EXPECT_EQ(flags(0x80000402u), 0u);
    host.standalone = true;
    EXPECT_EQ(flags(0x80000402u), 1u);

    // External real-time commands: disabled exactly while the clock is internal.
    global.SetValueEx(Id(0x80000403u), 0, 0, 0);
    EXPECT_EQ(flags(0x80000404u), 2u);
    global.AddSink(&sink);
    global.SetValue(Id(0x80000403u), 1);
    EXPECT_EQ(flags(0x80000404u), 0u);
    ASSERT_GE(sink.events.size(), 2u);
    // The second event names the dependent row, whose flags have just changed although its own
    // value has not.
    EXPECT_EQ(sink.events[1].code, 2);
    EXPECT_EQ(static_cast<std::uint32_t>(sink.events[1].id), 0x80000404u);
    ASSERT_FALSE(host.statusBytes.empty());
    EXPECT_EQ(host.statusBytes.back(), 1);
    global.RemoveSink(&sink);

    // Line sends: disabled while the bus selects an insert effect.
    for (int bus = 0; bus <= 6; ++bus) {
        global.SetValueEx(Id(0x80000535u), bus, 0, 0);
        const std::uint32_t expected = (bus >= 1 && bus <= 5) ? 3u : 0u;
        EXPECT_EQ(flags(0x80000533u), expected) << bus;
        EXPECT_EQ(flags(0x80000534u), expected) << bus;
        global.SetValueEx(Id(0x8000053Bu), bus, 0, 0);
        EXPECT_EQ(flags(0x8000053Au), expected) << bus;
    }
}

TEST_F(GlobalSection, OverlayRowsNeverWriteTheNameBeneath) {
    ParamInfo row{};
    ASSERT_TRUE(global.GetParamInfo(Id(0x81000181u), row));
    EXPECT_NE(row.flags & kParamHidden, 0u);
    std::uint8_t before[4];
    std::memcpy(before, Image() + 334, 4);
    // Even with the flag that lets read-only rows be written, the write is refused. The bytes from
    // 334 on belong to a name, and storing a value there would damage it.
    EXPECT_EQ(global.SetValueEx(Id(0x81000181u), 50, kWriteAll | kWriteReadOnly, 0), 0);
    EXPECT_EQ(global.SetValueTextEx(Id(0x81000182u), "7", kWriteAll | kWriteReadOnly, 0), "");
    EXPECT_EQ(std::memcmp(before, Image() + 334, 4), 0);
    for (std::uint32_t id = 0x81000180u; id <= 0x81000183u; ++id) {
        EXPECT_EQ(global.GetValue(Id(id)), 0) << std::hex << id;
        EXPECT_EQ(global.GetValueUnclamped(Id(id)), 0) << std::hex << id;
    }
    // The row before them is an ordinary scale note.
    EXPECT_EQ(global.SetValue(Id(0x8100017Fu), -20), -20);
    EXPECT_EQ(static_cast<std::int8_t>(Image()[333]), -20);
}

TEST_F(GlobalSection, CategoryNames) {
    EXPECT_EQ(global.GetValueText(Id(0x9000000Au)).substr(0, 8), "DRUM/SFX");
    EXPECT_EQ(global.GetValueText(Id(0x9000010Bu)).substr(0, 4), "USER");
    // Keeps a copy of the block to show that the first name edit reads back without changing a
    // byte of it.
    std::vector<std::uint8_t> block(Image(), Image() + CGlobalSectionImpl::kBlockSize);
    global.SetValueText(Id(0x90000003u), "MY CATEGORY");
    EXPECT_EQ(global.GetValueText(Id(0x90000003u)).substr(0, 11), "MY CATEGORY");
    EXPECT_TRUE(std::equal(block.begin(), block.end(), Image()));
    global.SetValueText(Id(0x90000023u), "Grand");
    // This name is stored in the block, padded with blanks to 24 characters. It fills bytes 406 to
    // 429, so bytes 405 and 430 must keep their values.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Image()) + 406, 24),
              "Grand" + std::string(19, ' '));
    EXPECT_EQ(Image()[405], block[405]);
    EXPECT_EQ(Image()[430], block[430]);
    // The selector lives in the section object.
    global.SetValue(Id(0x88000000u), 1);
    EXPECT_EQ(global.GetValue(Id(0x88000000u)), 1);
    EXPECT_TRUE(host.link.Calls().empty());
}

TEST_F(GlobalSection, RefreshHandsSettingsOver) {
    std::uint8_t block[CGlobalSectionImpl::kBlockSize];
    // Starting from the current image makes the fields set below the only differences.
    std::memcpy(block, Image(), sizeof block);
    block[5968] = 5;                   // global channel 6
    // The clock source starts at bit 1 and the bank map at bit 4, so the byte is 4 + 16 = 20; the
    // host must receive them unpacked as 2 and 1.
    block[5970] = (2 << 1) | (1 << 4); // clock External USB, bank map GM(2)
    block[4944 + 2] = 1;               // favorite 0: bank B ...
    block[4944 + 3] = 7;               // ... number 7
    global.AddSink(&sink);
    EXPECT_EQ(global.Write(block, 0, sizeof block), sizeof block);
    // A whole-block write is announced by one refresh event, not by one for each parameter.
    EXPECT_EQ(sink.Count(1), 1u);
    EXPECT_EQ(host.statusBytes.back(), 2);
    EXPECT_EQ(host.gmBankMaps.back(), 1);
    // The channel is kept from zero, so 5 means channel 6. Both the converters and the link must
    // receive it, or they would work on different channels.
    EXPECT_EQ(host.converterChannels.back(), 5);
    EXPECT_EQ(host.link.globalChannel, 5);
    // Bank 1 and number 7 give 1 x 128 + 7 = 135, which shows that the favorite section reads the
    // newly written entry.
    EXPECT_EQ(favorite.GetValue(static_cast<std::int32_t>(0xFFFF0000u)), 135);
    global.RemoveSink(&sink);
}

} // namespace
