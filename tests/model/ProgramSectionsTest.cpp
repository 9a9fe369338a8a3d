// The program play, program edit and oscillator sections over the current
// program of a memory image: the transcribed tables, effect type changes,
// wire codes both ways, the local area, the drum kit numbers, the drum
// re-fit of the tone rows and the enable and hide rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeHostProxy.h"
#include "fxtables/EffectParamTables.h"
#include "model/CBankListImpl.h"
#include "model/CProgEditSectionImpl.h"
#include "model/CProgPlaySectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/CStringConverterEnumDKit.h"
#include "model/ExpansionBankList.h"
#include "model/MemoryImage.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordedCall;
using druve_test::RecordingSink;

constexpr std::uint32_t kRecord = MemoryImageLayout::kCurrentProgramOffset;
constexpr std::uint32_t kOsc = kRecord + 1288;
constexpr std::uint32_t kGMKitPointer = 0x2DFA00;

// A host with the user program banks of the memory image as its program
// bank list and built-in GM drum kits.
class ProgramHost : public FakeHostProxy {
public:
    ProgramHost()
        : FakeHostProxy(MemoryImageLayout::kSize), gm(kGMKitPointer + sizeof(void*)),
          gmKits(9 * 8728) {
        const std::uint8_t* kits = gmKits.data();
        std::memcpy(gm.data() + kGMKitPointer, &kits, sizeof kits);
        programList.AddBanks(5, 128, "A\0B\0C\0D\0U\0",
                             image.data() + MemoryImageLayout::kProgramBanksOffset,
                             MemoryImageLayout::kProgramBanksSize);
        programBanks = &programList;
    }
    CBankListImpl programList;
    std::vector<std::uint8_t> gm;
    std::vector<std::uint8_t> gmKits;

    std::uint8_t* GetGMProgramData() override { return gm.data(); }

    // The stored bytes of a user program (banks 0 to 4).
    std::uint8_t* Program(int bank, int number) {
        return image.data() + MemoryImageLayout::kProgramBanksOffset +
               MemoryImageLayout::kProgramBankSize * bank +
               MemoryImageLayout::kProgramSize * number;
    }
    // A stored drum program playing the kit whose number is stored as field.
    void AddDrumProgram(int bank, int number, int field) {
        std::uint8_t* program = Program(bank, number);
        program[1288] = 2;
        program[1382] = static_cast<std::uint8_t>(field & 0xFF);
        program[1383] = static_cast<std::uint8_t>(field >> 8);
    }
    std::uint8_t* UserKit(int kit) { return image.data() + 6012 + 8728 * kit; }
    // Assigns a key of a kit to an instrument group and an effect bus.
    static void SetKey(std::uint8_t* kit, int key, int group, int bus = 0) {
        std::uint8_t* block = kit + 24 + 68 * key;
        block[65] |= 1;
        block[66] = static_cast<std::uint8_t>(group);
        block[61] = static_cast<std::uint8_t>(bus);
    }
};

class ProgramSections : public ::testing::Test {
protected:
    ProgramHost host;
    CRTCSectionImpl rtc;
    CProgPlaySectionImpl play;
    CProgEditSectionImpl edit;
    ExpansionBankList banks;
    CStringConverterEnumDKit kitNames;
    RecordingSink playSink;
    RecordingSink oscSink;

    void SetUp() override {
        kitNames.SetList(host.UserKit(0), 48);
        host.drumKitNames = &kitNames;
        host.progPlaySection = &play;
        rtc.Init(&host, &play, &edit, nullptr, nullptr, nullptr);
        play.Init(&host, &rtc, &edit, host.image.data());
        edit.Init(&host, &rtc, &play, host.image.data(), &banks);
        play.AddSink(&playSink);
        edit.Oscillator().AddSink(&oscSink);
    }
    void TearDown() override {
        play.RemoveSink(&playSink);
        edit.Oscillator().RemoveSink(&oscSink);
    }
    std::uint8_t& Rec(std::uint32_t offset) { return host.image[kRecord + offset]; }
    std::vector<RecordedCall> Sent() { return host.link.Calls("SendParameterChange"); }
    ParamInfo Row(W35807::ISection& section, std::int32_t id) {
        ParamInfo row{};
        EXPECT_TRUE(section.GetParamInfo(id, row)) << std::hex << id;
        return row;
    }
    static bool Disabled(const ParamInfo& row) { return (row.flags & 3) != 0; }
    static bool Hidden(const ParamInfo& row) { return (row.flags & 4) != 0; }
    std::vector<std::int32_t> InfoIds(const RecordingSink& sink) {
        std::vector<std::int32_t> ids;
        for (const auto& e : sink.events)
            if (e.code == 2)
                ids.push_back(e.id);
        return ids;
    }
};

// Spot checks of the transcribed tables: every valued row has its accessor
// and converter, and rows of each repeated block land on their bytes.
TEST_F(ProgramSections, TablesHaveTheirRowsAndPlaces) {
    EXPECT_EQ(play.GetParamCount(), 390);
    EXPECT_EQ(edit.Oscillator().GetParamCount(), 680);
    EXPECT_EQ(edit.GetParamCount(), 1);
    W35807::ISection* const sections[] = {&play, &edit.Oscillator()};
    for (W35807::ISection* section : sections) {
        for (std::int32_t i = 0; i < section->GetParamCount(); ++i) {
            ParamInfo row{};
            ASSERT_TRUE(section->GetParamInfoByIndex(i, row));
            if (row.type == kParamNone)
                continue;
            EXPECT_NE(row.accessor, nullptr) << i;
            EXPECT_NE(row.converter, nullptr) << i;
        }
    }
    struct Case {
        bool osc;
        std::int32_t id;
        std::uint32_t offset;
        std::uint16_t lsb, msb;
    };
    const Case cases[] = {
        {false, 0x0A04, 392, 0, 7},  {false, 0x0A1D, 399, 0, 7},  {false, 0x0301, 670, 0, 7},
        {false, 0x05D9, 1234, 0, 1}, {false, 0x0906, 1285, 0, 7}, {false, 0x1300, 620, 0, 7},
        {false, 0x0802, 1265, 1, 1}, {true, 0x0302, 94, 0, 13},   {true, 0x1302, 474, 0, 13},
        {true, 0x0408, 145, 0, 7},   {true, 0x0205, 52, 0, 7},    {true, 0x1300, 472, 0, 1},
        {true, 0x2114, 831, 0, 7},   {true, 0x1B06, 730, 0, 7},   {true, 0x0A16, 334, 0, 7},
    };
    for (const Case& c : cases) {
        const ParamInfo row =
            Row(c.osc ? static_cast<W35807::ISection&>(edit.Oscillator()) : play, c.id);
        EXPECT_EQ(row.offset, c.offset) << std::hex << c.id;
        EXPECT_EQ(row.lsb, c.lsb) << std::hex << c.id;
        EXPECT_EQ(row.msb, c.msb) << std::hex << c.id;
    }
    // Display texts come through, the glyph escapes included.
    Rec(1246) = 3 << 2;
    EXPECT_STREQ(play.GetValueText(0x0701).c_str(), "\x1a  \x0d (1/16)");
    EXPECT_STREQ(play.GetValueText(0x0A00).c_str(), "000:No Effect");
}

TEST_F(ProgramSections, InsertEffectTypeChangeCopiesTheBlockAndNotifiesInOrder) {
    const std::int32_t type = 64;
    std::memset(&Rec(24), 0xAA, 64);
    RecordingSink slotSink;
    play.Slot(0).AddSink(&slotSink);
    play.SetValue(0x0A00, type);
    play.Slot(0).RemoveSink(&slotSink);

    EXPECT_EQ(std::memcmp(&Rec(24), EffectDefaultBlocks[type], 64), 0);
    EXPECT_EQ(play.Slot(0).GetEffectType(), type);
    EXPECT_EQ(slotSink.Count(1), 1u);
    const std::vector<std::int32_t> expected = {0x0A01, 0x0A06, 0x0A2D, 0x0A29, 0x0A0B,
                                                0x0A10, 0x0A15, 0x0A1A, 0x0A1F};
    EXPECT_EQ(InfoIds(playSink), expected);
    ASSERT_EQ(playSink.events.front().code, 3);
    EXPECT_EQ(playSink.events.front().id, 0x0A00);
    // Only the type travels; the block is reset by the instrument itself.
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<std::int64_t>{2, 0x0A00, type}));
}

TEST_F(ProgramSections, DoubleSizeEffectTakesTheNextSlot) {
    play.SetValue(0x0A01, 125);
    EXPECT_EQ(play.Slot(1).GetEffectType(), 125);
    EXPECT_EQ(Row(play, 0x0A02).flags & 6, 6u); // IFX3 type
    EXPECT_EQ(Row(play, 0x0A07).flags & 6, 6u); // IFX3 switch
    for (std::int32_t id : {0x0A0C, 0x0A11, 0x0A16, 0x0A1B, 0x0A20, 0x0A2A, 0x0A2E})
        EXPECT_EQ(Row(play, id).flags & 7, 7u) << std::hex << id;
    EXPECT_EQ(Row(play, 0x0A00).maximum, 120);
    EXPECT_EQ(Row(play, 0x0A04).maximum, 120);
    // The greyed switch still takes what the instrument reports.
    play.ApplyRemoteParamChange(0x0A07, 1, kOriginRemote);
    EXPECT_EQ(play.GetValue(0x0A07), 1);
    EXPECT_TRUE(Sent().size() == 1u);
}

// The chain destinations and the bus rows have their own codes on the wire.
TEST_F(ProgramSections, WireCodesBothWays) {
    struct Case {
        std::int32_t id;
        std::int32_t shown; // list position or value as the pages set it
        std::int32_t sent;
    };
    const Case cases[] = {
        {0x0A2C, 2, 0},  {0x0A2D, 5, 2},  {0x0A2E, 4, 0},  {0x0A0F, 1, 7},
        {0x1303, 6, 12}, {0x0808, 6, 12}, {0x0804, 7, 13}, {0x0904, 3, 3},
    };
    for (const Case& c : cases) {
        host.link.Clear();
        play.SetValue(c.id, c.shown);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << std::hex << c.id;
        EXPECT_EQ(sent[0].args[2], c.sent) << std::hex << c.id;
        play.SetValue(c.id, 0 == c.shown ? 1 : 0);
        host.link.Clear();
        play.ApplyRemoteParamChange(c.id, c.sent, kOriginRemote);
        EXPECT_EQ(play.GetValue(c.id), c.shown) << std::hex << c.id;
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_STREQ(play.GetValueText(0x0A0F).c_str(), "Off");
    EXPECT_STREQ(play.GetValueText(0x1303).c_str(), "Off");
    EXPECT_STREQ(play.GetValueText(0x0804).c_str(), "Off");
}

TEST_F(ProgramSections, IdsFindTheirSectionsAndSlotsTakeRemoteChanges) {
    play.SetValue(0x0A00, 64);
    ParamInfo row{};
    std::int32_t id = -1;
    for (std::int32_t i = 0; i < play.Slot(0).GetParamCount() && id < 0; ++i) {
        ASSERT_TRUE(play.Slot(0).GetParamInfoByIndex(i, row));
        if (row.type == kParamNumber && !(row.flags & 3))
            id = row.id;
    }
    ASSERT_GE(id, 0x0B00);
    W35807::ISection* owner = nullptr;
    EXPECT_EQ(play.FindSubSection(id, &owner), &play.Slot(0));
    EXPECT_EQ(owner, &play.Slot(0));
    EXPECT_EQ(play.FindSubSection(0x8003, &owner), &rtc);
    EXPECT_EQ(play.FindSubSection(0x0A00, &owner), &play);
    EXPECT_EQ(play.FindSubSection(CProgPlaySectionImpl::kFirstDrumBusId, &owner), &play);
    EXPECT_EQ(edit.FindSubSection(0x0A00, &owner), &edit.Oscillator());
    rtc.Init(&host, &play, &edit, nullptr, nullptr, &edit); // edit stands in for the global section
    EXPECT_EQ(play.FindSubSection(static_cast<std::int32_t>(0x80000100u), &owner), &edit);
    host.link.Clear();
    play.ApplyRemoteParamChange(id, row.maximum, kOriginRemote);
    EXPECT_EQ(play.Slot(0).GetValue(id), row.maximum);
    EXPECT_TRUE(Sent().empty());
}

// Local rows live outside the record and follow their own reset rules.
TEST_F(ProgramSections, LocalAreaRows) {
    const std::vector<std::uint8_t> before(host.image.begin() + kRecord,
                                           host.image.begin() + kRecord + 2140);
    play.SetValue(0x0112, 1);
    play.SetValue(0x1505, -7);
    host.Pump();
    EXPECT_EQ(std::vector<std::uint8_t>(host.image.begin() + kRecord,
                                        host.image.begin() + kRecord + 2140),
              before);
    EXPECT_EQ(play.GetValue(0x0112), 1);
    EXPECT_EQ(play.GetValue(0x1505), -7);
    EXPECT_EQ(play.GetValueUnclamped(0x1505), -7);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].args, (std::vector<std::int64_t>{2, 0x1505, -7}));

    const ModeChange keep{2, 3, 1};
    play.Refresh(&keep);
    EXPECT_EQ(play.GetValue(0x1505), -7);
    play.Refresh(nullptr);
    EXPECT_EQ(play.GetValue(0x1505), 0);
    EXPECT_EQ(play.GetValue(0x0112), 1);
    play.ClearFlags();
    EXPECT_EQ(play.GetValue(0x0112), 0);
}

TEST_F(ProgramSections, EnteringProgramModeWithoutDrumTrackClearsItsSwitch) {
    Rec(655) = 1 << 4; // 0x020A on, 0x0202 off
    const ModeChange fromCombi{0, 2, 0};
    play.Refresh(&fromCombi);
    EXPECT_EQ(play.GetValue(0x020A), 0);
    EXPECT_TRUE(Sent().empty());
    Rec(655) = 1 << 4;
    const ModeChange fromEdit{3, 2, 0};
    play.Refresh(&fromEdit);
    EXPECT_EQ(play.GetValue(0x020A), 1);
}

// Kit numbers: the instrument numbers the GM kits from 144 on.
TEST_F(ProgramSections, DrumKitNumbersOnTheWire) {
    CProgEditOSCSectionImpl& osc = edit.Oscillator();
    host.image[kOsc] = 2;      // drums
    host.image[kOsc + 92] = 1; // zone 1 on
    osc.SetValue(0x0302, 48);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].args, (std::vector<std::int64_t>{3, 0x0302, 144}));
    EXPECT_EQ(Sent()[0].bytes,
              druve_test::RecordingRemoteMIDI::ParameterChangeMessage(0, 3, 0x0302, 144));
    EXPECT_EQ(host.image[kOsc + 94], 144);
    EXPECT_EQ(osc.GetValue(0x0302), 48);
    // In drums the row lists the synthesizer's kits: 48 user kits, then GM.
    const ParamInfo kitRow = Row(osc, 0x0302);
    EXPECT_EQ(kitRow.type, kParamSelector);
    EXPECT_EQ(kitRow.maximum, 56);
    EXPECT_EQ(osc.GetValueText(0x0302).rfind("048:(GM) ", 0), 0u);
    // The program edit section speaks the same numbers.
    host.link.Clear();
    edit.SetValue(0x0302, 50);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].args[2], 146);

    struct Case {
        std::int32_t received;
        std::int32_t kit;
    };
    for (const Case& c : {Case{150, 54}, Case{60, 44}, Case{47, 47}, Case{144, 48}}) {
        edit.ApplyRemoteParamChange(0x0302, c.received, kOriginRemote);
        EXPECT_EQ(osc.GetValue(0x0302), c.kit) << c.received;
        EXPECT_EQ(CProgEditSectionImpl::DecodeDrumKitNumber(&host.image[kRecord]), c.kit)
            << c.received;
    }
    // Outside drums the field is a multisample number, sent as it is.
    host.image[kOsc] = 0;
    host.link.Clear();
    osc.SetValue(0x0302, 60);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].args[2], 60);
    EXPECT_EQ(CProgEditSectionImpl::DecodeDrumKitNumber(&host.image[kRecord]), -1);
}

TEST_F(ProgramSections, SwitchingToDrumsLocallyResetsTheKitAndSendsIt) {
    CProgEditOSCSectionImpl& osc = edit.Oscillator();
    host.image[kOsc + 92] = 1;
    host.image[kOsc + 94] = 25;
    osc.SetValue(0, 2);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args, (std::vector<std::int64_t>{3, 0, 2}));
    EXPECT_EQ(sent[1].args, (std::vector<std::int64_t>{3, 0x0302, 0}));
    EXPECT_EQ(host.image[kOsc + 94], 0);

    // From the instrument: nothing goes back, the kit stays, the zones are announced again.
    host.link.Clear();
    host.image[kOsc + 94] = 25;
    oscSink.events.clear();
    edit.ApplyRemoteParamChange(0, 0, kOriginRemote);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.image[kOsc + 94], 25);
    const auto ids = InfoIds(oscSink);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0x1D20), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0x0324), ids.end());
}

// A row fill computes from the stored bytes and never writes the record.
TEST_F(ProgramSections, RowFillsWriteNothing) {
    ASSERT_TRUE(banks.AddBank(7, "EXP1", "Expansion", 100));
    ASSERT_TRUE(banks.GetBank(0)->AddItem(1, 0, 1, "No offsets"));
    std::uint8_t* osc = &host.image[kOsc];
    osc[0] = 1;   // double: both oscillators in use
    osc[92] = 1;  // zone 1 on
    osc[93] = 2;  // expansion bank 1
    osc[97] = 5;  // start offset 5
    osc[472] = 1; // second oscillator zone 1 on
    osc[473] = 2;
    osc[477] = 3;
    Rec(1298) = 0xFF;
    for (std::uint32_t i = 1299; i < 1320; ++i)
        Rec(i) = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> before = host.image;
    W35807::ISection* const sections[] = {&play, &edit, &edit.Oscillator()};
    for (W35807::ISection* section : sections) {
        for (std::int32_t i = 0; i < section->GetParamCount(); ++i) {
            ParamInfo row{};
            section->GetParamInfoByIndex(i, row);
            if (row.id != -1)
                section->GetParamInfo(row.id, row);
        }
    }
    EXPECT_TRUE(host.image == before);
    // The offset reads 0 through its range, disabled, while its byte stays.
    const ParamInfo offset = Row(edit.Oscillator(), 0x0304);
    EXPECT_TRUE(Disabled(offset));
    EXPECT_EQ(offset.maximum, 0);
    EXPECT_EQ(edit.Oscillator().GetValue(0x0304), 0);
    EXPECT_EQ(osc[97], 5);
    EXPECT_TRUE(Disabled(Row(edit.Oscillator(), 0x0305))); // item flag set
}

TEST_F(ProgramSections, ProgramNameByIdNeverLandsOnOscillatorBytes) {
    const std::vector<std::uint8_t> osc(host.image.begin() + kOsc, host.image.begin() + kOsc + 24);
    edit.SetValueText(CProgEditSectionImpl::kNameId, "Grand Piano");
    EXPECT_EQ(std::vector<std::uint8_t>(host.image.begin() + kOsc, host.image.begin() + kOsc + 24),
              osc);
    EXPECT_EQ(play.GetValueText(CProgPlaySectionImpl::kNameId).substr(0, 11), "Grand Piano");
    EXPECT_EQ(edit.GetValueText(CProgEditSectionImpl::kNameId),
              play.GetValueText(CProgPlaySectionImpl::kNameId));
    // The oscillator table's text row over those bytes refuses text.
    edit.Oscillator().SetValueText(CProgEditSectionImpl::kNameId, "XXXXXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(std::vector<std::uint8_t>(host.image.begin() + kOsc, host.image.begin() + kOsc + 24),
              osc);
    EXPECT_TRUE(Sent().empty());
}

// Tone rows of the drum track are limited to the keys of their instrument
// group in the kit of the referenced drum program, and follow a new program.
TEST_F(ProgramSections, ToneKeysFollowTheDrumTrackKit) {
    host.AddDrumProgram(0, 1, 3);   // A001 plays user kit 3
    host.AddDrumProgram(0, 2, 150); // A002 plays GM kit 6
    ProgramHost::SetKey(host.UserKit(3), 35, 0);
    ProgramHost::SetKey(host.UserKit(3), 36, 0);
    ProgramHost::SetKey(host.gmKits.data() + 6 * 8728, 36, 0);
    ProgramHost::SetKey(host.gmKits.data() + 6 * 8728, 38, 1);
    Rec(1282) = 1;        // 0x0900 = A001
    Rec(712) = 0x80 | 35; // Kick on at 35
    Rec(713) = 0x80 | 40; // Snare 1 on at 40
    Rec(714) = 60;        // Snare 2 off

    ParamInfo kick = Row(play, 0x0502);
    EXPECT_EQ(kick.minimum, 35);
    EXPECT_EQ(kick.maximum, 36);
    EXPECT_TRUE(Disabled(Row(play, 0x0504))); // no Snare in kit 3
    const ParamInfo free = Row(play, 0x0506);
    EXPECT_EQ(free.minimum, 0);
    EXPECT_EQ(free.maximum, 127);

    playSink.events.clear();
    play.SetValue(0x0900, 2); // A002
    EXPECT_EQ(play.GetValue(0x0502), 36);
    EXPECT_EQ(play.GetValue(0x0504), 38);
    EXPECT_EQ(play.GetValueUnclamped(0x0506), 60);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u); // the re-fit is shown, not sent
    EXPECT_EQ(sent[0].args[1], 0x0900);
    const auto ids = InfoIds(playSink);
    ASSERT_GE(ids.size(), 12u);
    EXPECT_EQ(ids.back(), 0x0518);

    // A program that is no drum program leaves the keys alone.
    host.Program(0, 4)[1288] = 0;
    play.SetValue(0x0900, 4);
    EXPECT_EQ(play.GetValue(0x0502), 36);
}

TEST_F(ProgramSections, DrumBusSwitchesFollowTheKitsBuses) {
    ProgramHost::SetKey(host.UserKit(5), 40, 0, 2);
    host.image[kOsc] = 2;
    host.image[kOsc + 94] = 5; // kit 5
    const std::int32_t bus1 = CProgPlaySectionImpl::kFirstDrumBusId;
    EXPECT_TRUE(Disabled(Row(play, bus1 + 1))); // 0x0105 off
    Rec(1295) = 0x80;                           // 0x0105 on
    EXPECT_TRUE(Disabled(Row(play, bus1)));
    EXPECT_FALSE(Disabled(Row(play, bus1 + 1)));
    play.SetValue(bus1 + 1, 1);
    EXPECT_EQ(play.GetValue(bus1 + 1), 1);
    EXPECT_TRUE(Sent().empty()); // local only
    // GM kit numbers reach the built-in kits.
    host.image[kOsc + 94] = 150; // GM kit 6
    ProgramHost::SetKey(host.gmKits.data() + 6 * 8728, 10, 0, 5);
    EXPECT_FALSE(Disabled(Row(play, bus1 + 4)));
    EXPECT_TRUE(Disabled(Row(play, bus1 + 1)));
}

TEST_F(ProgramSections, ProgramPlayRules) {
    struct Case {
        std::uint32_t offset;
        std::uint8_t byte;
        std::int32_t id;
        bool disabled;
    };
    const Case cases[] = {
        {619, 1, 0x1300, true},     {619, 0, 0x1300, false}, {619, 0, 0x1301, false},
        {624, 3, 0x1301, true},     {624, 6, 0x1302, false}, {1263, 0, 0x0805, true},
        {1263, 0, 0x0808, false},   {1263, 1, 0x0808, true}, {1263, 3, 0x0806, true},
        {1263, 1, 0x0806, false},   {655, 0, 0x0203, true},  {655, 1, 0x0203, false},
        {1302, 0x40, 0x0108, true}, {1288, 0, 0x0105, true}, {1288, 1, 0x010D, false},
    };
    for (const Case& c : cases) {
        const std::uint8_t saved = Rec(c.offset);
        Rec(c.offset) = c.byte;
        EXPECT_EQ(Disabled(Row(play, c.id)), c.disabled)
            << std::hex << c.id << " byte " << int(c.byte);
        Rec(c.offset) = saved;
    }
    Rec(1251) = 90;
    Rec(1252) = 20;
    EXPECT_EQ(Row(play, 0x070B).minimum, 20);
    EXPECT_EQ(Row(play, 0x070C).maximum, 90);
    Rec(1244) = 5;
    EXPECT_EQ(Row(play, 0x0703).maximum, 101);
    EXPECT_EQ(Row(play, 0x0700).type, kParamSelector);
    EXPECT_EQ(Row(play, 0x0201).maximum, 700);
    // A switch assignment change clears the Toggle/Momentary switch behind it.
    Rec(1302) = 0x80;
    play.SetValue(0x0106, 2);
    EXPECT_EQ(play.GetValue(0x0108), 0);
}

TEST_F(ProgramSections, OscillatorRules) {
    CProgEditOSCSectionImpl& osc = edit.Oscillator();
    std::uint8_t* b = &host.image[kOsc];
    // Single: every second-oscillator row is disabled.
    for (std::int32_t i = 381; i < 680; ++i) {
        ParamInfo row{};
        ASSERT_TRUE(osc.GetParamInfoByIndex(i, row));
        EXPECT_TRUE(Disabled(row)) << i;
    }
    b[0] = 1;
    EXPECT_FALSE(Disabled(Row(osc, 0x1B00)));
    EXPECT_FALSE(Disabled(Row(osc, 0x0014)));

    // Mixer type 6 hides the plain rows and shows the gate rows.
    struct Case {
        std::uint8_t type;
        std::int32_t id;
        bool hidden;
    };
    const Case mixer[] = {{0, 0x1001, false}, {6, 0x1001, true},  {2, 0x1002, true},
                          {1, 0x1002, false}, {2, 0x1005, false}, {3, 0x1005, true},
                          {5, 0x100B, false}, {6, 0x100C, false}, {0, 0x1013, true},
                          {6, 0x1013, false}};
    for (const Case& c : mixer) {
        b[424] = c.type;
        EXPECT_EQ(Hidden(Row(osc, c.id)), c.hidden) << std::hex << c.id << " type " << int(c.type);
    }
    b[424] = 6;
    b[440] = 0;
    EXPECT_TRUE(Disabled(Row(osc, 0x1013)));
    b[440] = 2; // 0x100F = 1
    EXPECT_FALSE(Disabled(Row(osc, 0x1013)));
    EXPECT_TRUE(Disabled(Row(osc, 0x1010)));

    b[0] = 0x01; // poly
    EXPECT_TRUE(Disabled(Row(osc, 0x0007)));
    b[0] = 0x81; // mono
    b[1] = 0;
    EXPECT_TRUE(Disabled(Row(osc, 0x0007)));
    b[1] = 0x10;
    EXPECT_FALSE(Disabled(Row(osc, 0x0007)));
    EXPECT_TRUE(Disabled(Row(osc, 0x0003)));

    b[137] = 10;
    b[138] = 90;
    EXPECT_EQ(Row(osc, 0x0323).maximum, 90);
    EXPECT_EQ(Row(osc, 0x0324).minimum, 10);
}

TEST_F(ProgramSections, ZoneBankChangeResetsOffsetAndMultisample) {
    CProgEditOSCSectionImpl& osc = edit.Oscillator();
    ASSERT_TRUE(banks.AddBank(1, "EXP1", "Expansion", 100));
    ASSERT_TRUE(banks.GetBank(0)->AddItem(1, 8, 0, "Eight offsets"));
    std::uint8_t* b = &host.image[kOsc];
    b[92] = 1;
    b[94] = 30;
    b[97] = 2;
    osc.SetValue(0x0301, 2);
    EXPECT_EQ(b[93], 2);
    EXPECT_EQ(b[94], 0);
    EXPECT_EQ(b[97] & 0x0F, 0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u); // the offset is reset without a message
    EXPECT_EQ(sent[0].args[1], 0x0301);
    EXPECT_EQ(sent[1].args, (std::vector<std::int64_t>{3, 0x0302, 0}));

    // From the instrument the multisample stays.
    host.link.Clear();
    b[93] = 0;
    b[94] = 3;
    b[97] = 2;
    edit.ApplyRemoteParamChange(0x0301, 2, kOriginRemote);
    EXPECT_EQ(b[93], 2);
    EXPECT_EQ(b[94], 3);
    EXPECT_EQ(b[97] & 0x0F, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ProgramSections, WriteRebindsSlotsAndNotifies) {
    std::vector<std::uint8_t> record(2140, 0);
    record[88] = 121; // IFX1 a double-size effect
    record[468] = 20; // MFX1
    record[1288] = 1;
    play.Write(record.data(), 0, 2140);
    EXPECT_EQ(play.Slot(0).GetEffectType(), 121);
    EXPECT_EQ(play.Slot(5).GetEffectType(), 20);
    EXPECT_EQ(play.GetProgramKind(), 1);
    EXPECT_EQ(edit.GetProgramKind(), 1);
    EXPECT_EQ(playSink.Count(1), 1u);
    oscSink.events.clear();
    edit.Write(record.data(), 0, 2140);
    EXPECT_EQ(oscSink.Count(1), 1u);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
