// The edit commands through the command executor over a recording link: what
// each family sends to the instrument, in which order, and what the memory
// image holds afterwards; arguments out of range touch nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "RemoteSynthFixture.h"
#include "model/GMDrumKits.h"
#include "model/SoundReferences.h"

using namespace remotetest;
using druve_test::RecordedCall;

namespace {

constexpr RemoteResult kUntouched = 0x12345678u;
constexpr RemoteResult kPresetData = 0xC0000041u;

class EditCommandsTest : public RemoteSynthTest {
protected:
    void SetUp() override {
        RemoteSynthTest::SetUp();
        link->Clear();
    }
    // The link calls that move data, in order (queries and the global
    // section's hand-overs of its settings to the link left out).
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const RecordedCall& c : link->Calls())
            if (c.name != "GetVersion" && c.name != "ResetChannelBanks" &&
                c.name != "SetGlobalChannel" && c.name != "SetGM2BankMap")
                out.push_back(c.name);
        return out;
    }
    std::size_t Count(const std::string& name) { return link->Calls(name).size(); }
    void ExpectScopeBalanced() { EXPECT_EQ(Count("BeginTransfer"), Count("EndTransfer")); }
    void Mode(std::int32_t mode) {
        synth->OnModeChange(link, mode);
        Pump();
        link->Clear();
    }
    std::uint8_t* CurrentProgram() { return Image() + MemoryImageLayout::kCurrentProgramOffset; }
    std::uint8_t* CurrentCombi() { return Image() + MemoryImageLayout::kCurrentCombiOffset; }
    std::uint8_t* CurrentMulti() { return Image() + MemoryImageLayout::kCurrentMultiOffset; }
    std::uint8_t* Global() { return Image() + MemoryImageLayout::kGlobalOffset; }
    std::uint8_t* Kit(int kit) { return Image() + MemoryImageLayout::kDrumKitsOffset + kit * 8728; }
    std::uint8_t* Pattern(int index) {
        return Image() + MemoryImageLayout::kArpPatternsOffset + (index - 5) * 552;
    }
    std::uint8_t* Step(int index, int step) { return Pattern(index) + 40 + 8 * step; }
    static void Fill(std::uint8_t* at, std::size_t size, std::uint8_t salt) {
        for (std::size_t i = 0; i < size; ++i)
            at[i] = static_cast<std::uint8_t>(i * 7 + salt);
    }
    static void SetTempo(std::uint8_t* record, int tempo) {
        record[1236] = static_cast<std::uint8_t>(tempo & 0xFF);
        record[1237] = static_cast<std::uint8_t>(tempo >> 8);
    }
    // The last value sent for a parameter of a mode; -1 when none went.
    std::int64_t LastParameter(std::int64_t id) {
        std::int64_t value = -1;
        for (const RecordedCall& c : link->Calls("SendParameterChange"))
            if (c.args[1] == id)
                value = c.args[2];
        return value;
    }
};

// ---- parts of a source sound into the current sound ------------------------------------------

TEST_F(EditCommandsTest, ADrumTrackCopiedFromTheCurrentSoundItselfSendsNothing) {
    // Program mode: the current program reference names the source.
    State()[0] = 0;
    State()[1] = 12;
    const Bytes before(CurrentProgram(), CurrentProgram() + 2140);
    EXPECT_TRUE(synth->ExecuteCommand(14, 0, 0, 12, 1, nullptr));
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), CurrentProgram()));

    // Combination mode: the current combination.
    Mode(0);
    State()[8] = 1;
    State()[9] = 3;
    EXPECT_TRUE(synth->ExecuteCommand(14, 1, 1, 3, 0, nullptr));
    EXPECT_TRUE(Names().empty());
    // The same numbers as a program source are another sound: copied and sent.
    EXPECT_TRUE(synth->ExecuteCommand(14, 0, 1, 3, 0, nullptr));
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendCurrentCombi", "Pause"}));
}

TEST_F(EditCommandsTest, ArpeggiatorCopiesByEditorMode) {
    // Program mode, from stored program B020: tempo, common and arpeggiator.
    std::uint8_t* source = Program(1, 20);
    SetTempo(source, 14000);
    Fill(source + 1240, 16, 0x30);
    CurrentProgram()[1238] = 0xAB;
    ASSERT_TRUE(synth->ExecuteCommand(13, 0, 1, 20, 0, nullptr));
    EXPECT_EQ(std::memcmp(CurrentProgram() + 1236, source + 1236, 2), 0);
    EXPECT_EQ(CurrentProgram()[1238], 0xAB);
    EXPECT_EQ(std::memcmp(CurrentProgram() + 1240, source + 1240, 16), 0);
    const auto sent = link->Calls("SendCurrentProgram");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::equal(sent[0].bytes.begin(), sent[0].bytes.end(), CurrentProgram()));
    EXPECT_EQ(Names().back(), "Pause");

    // A program without tempo has no arpeggiator to give.
    link->Clear();
    SetTempo(source, 0);
    EXPECT_FALSE(synth->ExecuteCommand(13, 0, 1, 20, 0, nullptr));
    EXPECT_TRUE(Names().empty());

    // Combination mode: arpeggiator B of combination A005 into arpeggiator A.
    Mode(0);
    std::uint8_t* combi = Combi(0, 5);
    SetTempo(combi, 12000);
    Fill(combi + 1256, 12, 0x50);
    const Bytes common(CurrentCombi() + 1236, CurrentCombi() + 1244);
    ASSERT_TRUE(synth->ExecuteCommand(13, 1, 0, 5, (1 << 8) | 0, nullptr));
    EXPECT_EQ(std::memcmp(CurrentCombi() + 1244, combi + 1256, 12), 0);
    EXPECT_TRUE(std::equal(common.begin(), common.end(), CurrentCombi() + 1236));
    EXPECT_EQ(Count("SendCurrentCombi"), 1u);
    // Selector 2: the whole arpeggiator, tempo and common included.
    ASSERT_TRUE(synth->ExecuteCommand(13, 1, 0, 5, (2 << 8) | 3, nullptr));
    EXPECT_EQ(std::memcmp(CurrentCombi() + 1236, combi + 1236, 32), 0);
    // An empty song is no source; a target beyond 4 is refused.
    link->Clear();
    synth->ClearSeq(9);
    EXPECT_FALSE(synth->ExecuteCommand(13, 2, 0, 9, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(13, 1, 0, 5, 5, nullptr));
    EXPECT_TRUE(Names().empty());
}

TEST_F(EditCommandsTest, DrumTrackWithProgramSettingsRepairsANonDrumProgram) {
    // Programs A000 to A002 are no drum programs; A003 is the first one.
    for (int n = 0; n < 8; ++n)
        Program(0, n)[1298] = static_cast<std::uint8_t>((Program(0, n)[1298] & 0xE0) | 2);
    Program(0, 3)[1298] = static_cast<std::uint8_t>((Program(0, 3)[1298] & 0xE0) | 10);
    SoundRef firstDrum{};
    FindFirstDrumCategoryProgram(&firstDrum, synth.get());
    ASSERT_EQ(firstDrum.bank, 0);
    ASSERT_EQ(firstDrum.number, 3);

    // The source's drum track settings name A007, which is not a drum program.
    std::uint8_t* source = Program(1, 40);
    Fill(source + 652, 12, 0x11);
    Fill(source + 1256, 16, 0x21);
    source[1267] = 0;
    source[1266] = 7;
    ASSERT_TRUE(synth->ExecuteCommand(14, 0, 1, 40, 1, nullptr));
    EXPECT_EQ(std::memcmp(CurrentProgram() + 652, source + 652, 12), 0);
    EXPECT_EQ(std::memcmp(CurrentProgram() + 1256, source + 1256, 10), 0);
    EXPECT_EQ(CurrentProgram()[1267], 0);
    EXPECT_EQ(CurrentProgram()[1266], 3);
    EXPECT_EQ(link->Calls("SendCurrentProgram")[0].bytes[1266], 3);

    // A drum program stays as named.
    link->Clear();
    Program(0, 5)[1298] = static_cast<std::uint8_t>((Program(0, 5)[1298] & 0xE0) | 10);
    source[1266] = 5;
    ASSERT_TRUE(synth->ExecuteCommand(14, 0, 1, 40, 1, nullptr));
    EXPECT_EQ(CurrentProgram()[1266], 5);

    // Program settings from a combination: the drum track stays copied in the
    // model, nothing is sent and the command fails.
    link->Clear();
    Fill(Combi(0, 9) + 652, 12, 0x77);
    EXPECT_FALSE(synth->ExecuteCommand(14, 1, 0, 9, 1, nullptr));
    EXPECT_EQ(std::memcmp(CurrentProgram() + 652, Combi(0, 9) + 652, 12), 0);
    EXPECT_TRUE(Names().empty());
}

TEST_F(EditCommandsTest, StepSequencerCopiesConvertBetweenProgramAndTimbreSettings) {
    // A program's block and settings into the current combination.
    Mode(0);
    std::uint8_t* program = Program(0, 30);
    Fill(program + 664, 572, 0x05);
    Fill(program + 1272, 16, 0x40);
    program[1272 + 9] = 2;
    CurrentCombi()[1270] = 0xFF;
    RemoteResult out = kUntouched;
    ASSERT_TRUE(synth->ExecuteCommand(22, 0, 0, 30, 0, &out));
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(std::memcmp(CurrentCombi() + 664, program + 664, 572), 0);
    EXPECT_EQ(CurrentCombi()[1270], 0xDF);
    EXPECT_EQ(CurrentCombi()[1936 + 8], program[1272 + 0]);
    EXPECT_EQ(CurrentCombi()[1936 + 0], program[1272 + 10]);
    EXPECT_EQ(CurrentCombi()[1936 + 27], 0x80);
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendCurrentCombi", "Pause"}));

    // Back into a program from a stored copy of that combination: the timbre
    // settings become program settings again.
    std::memcpy(Combi(0, 1), CurrentCombi(), 1980);
    State()[8] = 2;
    const Bytes settings(CurrentCombi() + 1936, CurrentCombi() + 1980);
    Mode(2);
    ASSERT_TRUE(synth->ExecuteCommand(22, 1, 0, 1, 0, &out));
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(CurrentProgram()[1272 + 0], settings[8]);
    EXPECT_EQ(CurrentProgram()[1272 + 9], 2);
    EXPECT_EQ(CurrentProgram()[1272 + 10], settings[0]);

    // A combination whose step sequencer plays no timbre of its own: the
    // block is copied and out says the timbre is missing.
    Combi(0, 2)[1270] |= 0x20;
    Fill(Combi(0, 2) + 664, 572, 0x66);
    ASSERT_TRUE(synth->ExecuteCommand(22, 1, 0, 2, 0, &out));
    EXPECT_EQ(out, 2u);
    EXPECT_EQ(std::memcmp(CurrentProgram() + 664, Combi(0, 2) + 664, 572), 0);

    // A mode without a current sound.
    link->Clear();
    Mode(8);
    EXPECT_FALSE(synth->ExecuteCommand(22, 0, 0, 30, 0, &out));
    EXPECT_EQ(out, 1u);
    EXPECT_TRUE(Names().empty());
}

// ---- whole sounds into the current combination or song -----------------------------------------

TEST_F(EditCommandsTest, CombinationIntoTheCurrentSong) {
    Mode(4);
    State()[17] = 6;
    synth->MarkSeqUsed(6);
    std::memcpy(CurrentMulti(), "My Song                 ", 24);
    CurrentMulti()[24] = 0x99; // IFX1 of the song
    std::uint8_t* combi = Combi(2, 44);
    std::memcpy(combi, "Some Combi              ", 24);
    combi[24] = 0x31;
    combi[1276 + 2] = 3; // timbre 0 on channel 3
    SetTempo(combi, 9000);
    const Bytes storedEntry(SeqEntry(6), SeqEntry(6) + 1980);

    ASSERT_TRUE(synth->ExecuteCommand(20, 2, 44, 0, 0, nullptr));
    EXPECT_EQ(Name(CurrentMulti()), "My Song                 ");
    EXPECT_EQ(CurrentMulti()[24], 0x99);
    EXPECT_EQ(CurrentMulti()[1276 + 2], 3);
    EXPECT_EQ(CurrentMulti()[1236] | CurrentMulti()[1237] << 8, 9000);
    // The stored entry goes first, then the song is selected and the new
    // multi follows.
    std::vector<std::string> names = Names();
    names.erase(std::remove(names.begin(), names.end(), "SendParameterChange"), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SendMultiDump", "SendSongSelect", "Pause",
                                               "SendCurrentMulti", "Pause"}));
    const auto dump = link->Calls("SendMultiDump");
    EXPECT_EQ(dump[0].args, (std::vector<std::int64_t>{6, 1980}));
    EXPECT_TRUE(std::equal(storedEntry.begin(), storedEntry.end(), dump[0].bytes.begin()));
    EXPECT_EQ(link->Calls("SendSongSelect")[0].args[0], 6);
    EXPECT_EQ(synth->GetSeqTempo(), 9000);

    // With the effects switch the combination's IFX come along.
    ASSERT_TRUE(synth->ExecuteCommand(20, 2, 44, 1, 0, nullptr));
    EXPECT_EQ(CurrentMulti()[24], 0x31);

    // A failing song select ends it before the current multi.
    link->Clear();
    link->results["SendSongSelect"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(20, 2, 44, 1, 0, nullptr));
    EXPECT_EQ(Count("SendCurrentMulti"), 0u);
}

TEST_F(EditCommandsTest, ProgramIntoATimbreOrTrack) {
    std::uint8_t* program = Program(0, 77);
    SetTempo(program, 15000);
    Fill(program + 1244, 12, 0x70);
    Fill(program + 652, 12, 0x10);

    // Combination: program A077 into timbre 3, its arpeggiator into B.
    Mode(0);
    ASSERT_TRUE(synth->ExecuteCommand(24, (0 << 8) | 77, 0, 3, (1 << 8) | 1, nullptr));
    std::uint8_t* timbre = CurrentCombi() + 1276 + 44 * 3;
    EXPECT_EQ(timbre[0], 77);
    EXPECT_EQ(timbre[1], 0);
    EXPECT_EQ(timbre[28] & 0x60, 0x40);
    EXPECT_EQ(std::memcmp(CurrentCombi() + 1256, program + 1244, 12), 0);
    EXPECT_EQ(CurrentCombi()[1236] | CurrentCombi()[1237] << 8, 15000);
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendCurrentCombi", "Pause"}));

    // Song: the drum track into track 2 (drum track on track 5).
    Mode(4);
    State()[17] = 2;
    ASSERT_TRUE(synth->ExecuteCommand(24, 77, 4, (5 << 8) | 2, 0, nullptr));
    EXPECT_EQ(std::memcmp(CurrentMulti() + 652, program + 652, 9), 0);
    EXPECT_EQ(CurrentMulti()[662], 16);
    EXPECT_EQ(CurrentMulti()[1276 + 44 * 2], 77);
    std::vector<std::string> names = Names();
    names.erase(std::remove(names.begin(), names.end(), "SendParameterChange"), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SendMultiDump", "SendSongSelect", "Pause",
                                               "SendCurrentMulti", "Pause"}));
    EXPECT_EQ(synth->GetSeqTempo(), 15000);
    EXPECT_EQ(SeqEntry(2)[1981] & 0x0F, 2);

    // Only the effects: no entry dump and no tempo.
    link->Clear();
    ASSERT_TRUE(synth->ExecuteCommand(24, 77, 1, 4, 0, nullptr));
    EXPECT_EQ(Count("SendMultiDump"), 0u);
    EXPECT_EQ(Count("SendSongSelect"), 1u);

    // Bank 5 holds no programs; in program mode there is no timbre.
    link->Clear();
    EXPECT_FALSE(synth->ExecuteCommand(24, (5 << 8) | 1, 1, 0, 0, nullptr));
    Mode(2);
    EXPECT_FALSE(synth->ExecuteCommand(24, 77, 1, 0, 0, nullptr));
    EXPECT_TRUE(Names().empty());
}

TEST_F(EditCommandsTest, SongIntoTheCurrentSong) {
    Mode(4);
    State()[17] = 1;
    synth->MarkSeqUsed(1);
    synth->SetSeqName(8, "SOURCE SONG");
    synth->MarkSeqUsed(8);
    SetTempo(SeqEntry(8), 13300);
    SeqEntry(8)[1981] = 0x07;

    // The current entry and an empty one are no sources.
    EXPECT_FALSE(synth->ExecuteCommand(28, 1, 0, 0, 0, nullptr));
    synth->ClearSeq(9);
    EXPECT_FALSE(synth->ExecuteCommand(28, 9, 0, 0, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(28, 128, 0, 0, 0, nullptr));
    EXPECT_TRUE(Names().empty());

    ASSERT_TRUE(synth->ExecuteCommand(28, 8, 0, 0, 0, nullptr));
    EXPECT_EQ(std::memcmp(SeqEntry(1), SeqEntry(8), 1984), 0);
    EXPECT_EQ(std::memcmp(CurrentMulti(), SeqEntry(8), 1980), 0);
    EXPECT_EQ(link->Calls("SendMultiDump")[0].args[0], 1);
    EXPECT_EQ(Name(link->Calls("SendMultiDump")[0].bytes.data()), Padded("SOURCE SONG"));
    EXPECT_EQ(synth->GetSeqTempo(), 13300);
    EXPECT_EQ(SeqEntry(1)[1981] & 0x0F, 7);
}

// ---- global block -----------------------------------------------------------------------------

TEST_F(EditCommandsTest, ScaleCopiesChangeOnlyTheGlobalScalesAndSendNothing) {
    const Bytes before(Image(), Image() + MemoryImageLayout::kSize);
    // User scale 4 from preset type 3, then user scale 4 (type 14) into the
    // all-notes scale, repeated over the 128 notes.
    ASSERT_TRUE(synth->ExecuteCommand(32, 3, 0, 4, 0, nullptr));
    const Bytes scale(Global() + 14 + 48, Global() + 14 + 60);
    ASSERT_TRUE(synth->ExecuteCommand(32, 14, 0, 16, 0, nullptr));
    for (int note = 0; note < 128; ++note)
        ASSERT_EQ(Global()[206 + note], scale[note % 12]) << note;
    // The stretch tuning only goes into the all-notes scale.
    const Bytes user0(Global() + 14, Global() + 26);
    ASSERT_TRUE(synth->ExecuteCommand(32, 9, 0, 0, 0, nullptr));
    EXPECT_TRUE(std::equal(user0.begin(), user0.end(), Global() + 14));
    // Nothing beyond the scales changed and nothing went out.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 14, Image()));
    EXPECT_TRUE(std::equal(before.begin() + 334, before.end(), Image() + 334));
    EXPECT_TRUE(Names().empty());
    for (auto args : {std::vector<int>{26, 0, 0}, {-1, 0, 0}, {0, 12, 0}, {0, 0, 17}, {0, 0, -1}})
        EXPECT_FALSE(synth->ExecuteCommand(32, args[0], args[1], args[2], 0, nullptr));
}

TEST_F(EditCommandsTest, ControllerResetSetsTheFourAssignmentsAndLeavesByte9) {
    Global()[9] = 0x5A;
    ASSERT_TRUE(synth->ExecuteCommand(33, 1, 0, 0, 0, nullptr));
    EXPECT_EQ(Global()[8], 14);
    EXPECT_EQ(Global()[10], 22);
    EXPECT_EQ(Global()[11], 23);
    EXPECT_EQ(Global()[12], 24);
    EXPECT_EQ(Global()[9], 0x5A);

    ASSERT_TRUE(synth->ExecuteCommand(33, 0, 0, 0, 0, nullptr));
    for (int at : {8, 10, 11, 12})
        EXPECT_EQ(static_cast<std::int8_t>(Global()[at]), -1) << at;
    EXPECT_EQ(Global()[9], 0x5A);
}

// ---- drum kits ----------------------------------------------------------------------------------

TEST_F(EditCommandsTest, DrumKitTransfers) {
    struct Case {
        std::int32_t command, p1, p2;
        std::vector<std::string> names;
        std::vector<std::int64_t> args; // of the dump or request
        bool reports;
    } cases[] = {
        {34, -1, 0, {"SendDrumKitDump", "WriteRequest04"}, {-1, -1, 418944, 0}, false},
        {34, 5, 0, {"SendDrumKitDump", "WriteRequest04"}, {-1, 5, 8728, 0}, false},
        {35, -1, 255, {"SendDrumKitDump"}, {-1, -1, 418944, 1}, true},
        {35, 47, 0, {"SendDrumKitDump"}, {-1, 47, 8728, 0}, true},
        {36, -1, 0, {"BeginTransfer", "RequestDrumKitDump", "EndTransfer"}, {-1, -1}, true},
        {36, 7, 0, {"RequestDrumKitDump"}, {-1, 7}, true},
    };
    Fill(Kit(5), 8728, 3);
    for (const Case& c : cases) {
        link->Clear();
        RemoteResult out = kUntouched;
        ASSERT_TRUE(synth->ExecuteCommand(c.command, c.p1, c.p2, 0, 0, &out)) << c.command;
        EXPECT_EQ(Names(), c.names) << c.command << " " << c.p1;
        const std::string what = c.command == 36 ? "RequestDrumKitDump" : "SendDrumKitDump";
        EXPECT_EQ(link->Calls(what)[0].args, c.args) << c.command << " " << c.p1;
        EXPECT_EQ(out, c.reports ? kRemoteOk : kUntouched) << c.command;
    }
    link->Clear();
    ASSERT_TRUE(synth->ExecuteCommand(35, 5, 0, 0, 0, nullptr));
    const auto dump = link->Calls("SendDrumKitDump")[0];
    EXPECT_TRUE(std::equal(dump.bytes.begin(), dump.bytes.end(), Kit(5)));
    // A failing dump is not followed by the write request.
    link->Clear();
    link->results["SendDrumKitDump"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(34, 5, 0, 0, 0, nullptr));
    EXPECT_EQ(Count("WriteRequest04"), 0u);
    RemoteResult out = kUntouched;
    EXPECT_FALSE(synth->ExecuteCommand(35, 5, 4, 0, 0, &out));
    EXPECT_EQ(out, kRemoteTimeOut);
}

TEST_F(EditCommandsTest, DrumKitEditsChangeTheCurrentKitAndSendIt) {
    synth->GetDrumKitSection()->SelectIndex(40);
    Pump();
    ASSERT_EQ(synth->GetDrumKitSection()->GetCurrentIndex(), 40);
    link->Clear();

    // GM kit 2 (index 50) over kit 40, which the instrument knows as bank 1 kit 8.
    ASSERT_TRUE(synth->ExecuteCommand(37, 50, 0, 0, 0, nullptr));
    EXPECT_EQ(std::memcmp(Kit(40), GetGMDrumKits() + 2 * 8728, 8728), 0);
    auto dumps = link->Calls("SendDrumKitDump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].args, (std::vector<std::int64_t>{1, 8, 8728, 0}));
    EXPECT_TRUE(std::equal(dumps[0].bytes.begin(), dumps[0].bytes.end(), Kit(40)));

    // Keys 10 to 20 onto 120: only 10 to 17 fit.
    Fill(Kit(40) + 24, 128 * 68, 9);
    const Bytes kit(Kit(40), Kit(40) + 8728);
    link->Clear();
    ASSERT_TRUE(synth->ExecuteCommand(38, 10, 20, 120, 0, nullptr));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(std::memcmp(Kit(40) + 24 + 68 * (120 + k), kit.data() + 24 + 68 * (10 + k), 68),
                  0)
            << k;
    EXPECT_EQ(std::memcmp(Kit(40), kit.data(), 24 + 68 * 120), 0);
    EXPECT_EQ(Count("SendDrumKitDump"), 1u);

    // Swap keys 0 and 1.
    const Bytes key0(Kit(40) + 24, Kit(40) + 24 + 68);
    const Bytes key1(Kit(40) + 92, Kit(40) + 92 + 68);
    ASSERT_TRUE(synth->ExecuteCommand(39, 0, 1, 0, 0, nullptr));
    EXPECT_TRUE(std::equal(key1.begin(), key1.end(), Kit(40) + 24));
    EXPECT_TRUE(std::equal(key0.begin(), key0.end(), Kit(40) + 92));

    // Nothing to do: true without a send. Out of range: false.
    link->Clear();
    EXPECT_TRUE(synth->ExecuteCommand(38, 10, 20, 10, 0, nullptr));
    EXPECT_TRUE(synth->ExecuteCommand(38, 20, 10, 30, 0, nullptr));
    EXPECT_TRUE(synth->ExecuteCommand(39, 5, 5, 0, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(38, 0, 128, 1, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(39, -1, 3, 0, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(37, 57, 0, 0, 0, nullptr));
    EXPECT_TRUE(Names().empty());

    // A failed send leaves the edit in the model.
    link->results["SendDrumKitDump"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(39, 0, 1, 0, 0, nullptr));
    EXPECT_TRUE(std::equal(key0.begin(), key0.end(), Kit(40) + 24));
}

// ---- arpeggio patterns ------------------------------------------------------------------------

TEST_F(EditCommandsTest, ArpeggioPatternTransfersAndThePresetRefusal) {
    struct Case {
        std::int32_t command, p1;
        bool ok;
        std::vector<std::string> names;
        std::vector<std::int64_t> args; // of the dump or request
        RemoteResult out;
    } cases[] = {
        {40, 3, false, {}, {}, kPresetData},
        {41, 0, false, {}, {}, kPresetData},
        {42, 4, false, {}, {}, kPresetData},
        {40, 1033, false, {}, {}, kUntouched},
        {42, 1033, false, {}, {}, kUntouched},
        {40, -1, true, {"SendDump"}, {-1, 567456, 1}, kUntouched},
        {41, -1, true, {"SendDump"}, {-1, 567456, 1}, kRemoteOk},
        {40, 5, true, {"SendDump"}, {0, 552, 1}, kRemoteOk},
        {41, 1032, true, {"SendDump"}, {1027, 552, 1}, kRemoteOk},
        {42, -1, true, {"BeginTransfer", "RequestArpPatternDump", "EndTransfer"}, {-1}, kRemoteOk},
        {42, 9, true, {"RequestArpPatternDump"}, {4}, kRemoteOk},
    };
    for (const Case& c : cases) {
        link->Clear();
        RemoteResult out = kUntouched;
        EXPECT_EQ(synth->ExecuteCommand(c.command, c.p1, 0, 0, 0, &out), c.ok)
            << c.command << " " << c.p1;
        EXPECT_EQ(Names(), c.names) << c.command << " " << c.p1;
        EXPECT_EQ(out, c.out) << c.command << " " << c.p1;
        if (!c.args.empty()) {
            const std::string what = c.command == 42 ? "RequestArpPatternDump" : "SendDump";
            EXPECT_EQ(link->Calls(what)[0].args, c.args) << c.command << " " << c.p1;
        }
    }
    link->Clear();
    Fill(Pattern(700), 552, 4);
    ASSERT_TRUE(synth->ExecuteCommand(40, 700, 0, 0, 0, nullptr));
    const auto dump = link->Calls("SendDump");
    EXPECT_TRUE(std::equal(dump[0].bytes.begin(), dump[0].bytes.end(), Pattern(700)));
}

TEST_F(EditCommandsTest, ArpeggioPatternEditsChangeThePatternAndSendIt) {
    auto* section = synth->GetArpPatternSection();
    section->SelectIndex(10);
    Pump();
    ASSERT_EQ(section->GetCurrentIndex(), 10);
    link->Clear();
    auto patternDump = [&] {
        const auto dumps = link->Calls("SendDump");
        return dumps.empty() ? RecordedCall{} : dumps.back();
    };

    // Copy pattern 20 over the current pattern 10.
    Fill(Pattern(20), 552, 1);
    ASSERT_TRUE(synth->ExecuteCommand(43, 20, 0, 0, 0, nullptr));
    EXPECT_EQ(std::memcmp(Pattern(10), Pattern(20), 552), 0);
    EXPECT_EQ(patternDump().args, (std::vector<std::int64_t>{5, 552, 0}));
    EXPECT_EQ(section->GetCurrentIndex(), 10);
    // Itself, a preset and a pattern beyond the last are no sources.
    link->Clear();
    for (std::int32_t p1 : {10, 4, 1033, -1})
        EXPECT_FALSE(synth->ExecuteCommand(43, p1, 0, 0, 0, nullptr)) << p1;
    EXPECT_TRUE(Names().empty());

    // Every step full: all twelve tones; bytes 6 and 7 of a step stay.
    const std::uint8_t kept6 = Step(10, 30)[6];
    ASSERT_TRUE(synth->ExecuteCommand(44, 1, 0, 0, 0, nullptr));
    const std::uint8_t full[] = {0, 50, 64, 0, 0xFF, 0x0F};
    for (int s = 0; s < 64; ++s)
        ASSERT_EQ(std::memcmp(Step(10, s), full, 6), 0) << s;
    EXPECT_EQ(Step(10, 30)[6], kept6);
    EXPECT_EQ(patternDump().bytes[40 + 4], 0xFF);

    // Steps 0 and 1 onto 62 and 63; step 63 is written last.
    Step(10, 0)[0] = 11;
    Step(10, 1)[0] = 12;
    ASSERT_TRUE(synth->ExecuteCommand(45, 0, 1, 62, 0, nullptr));
    EXPECT_EQ(Step(10, 62)[0], 11);
    EXPECT_EQ(Step(10, 63)[0], 12);
    // The target equal to the first step refuses (unlike the key copy).
    link->Clear();
    EXPECT_FALSE(synth->ExecuteCommand(45, 3, 5, 3, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(45, 0, 64, 3, 0, nullptr));
    EXPECT_TRUE(Names().empty());

    // Delete at the current step 62 of pattern 10: step 63 moves down and a
    // blank step takes its place.
    static_cast<CArpPatSectionImpl*>(section)->SetCurrentStep(62);
    ASSERT_TRUE(synth->ExecuteCommand(46, 10, 0, 0, 0, nullptr));
    EXPECT_EQ(Step(10, 62)[0], 12);
    const std::uint8_t blank[] = {0, 50, 64, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Step(10, 63), blank, 6), 0);
    // Insert at step 63 of pattern 10: the blank step replaces step 63.
    static_cast<CArpPatSectionImpl*>(section)->SetCurrentStep(63);
    Step(10, 63)[0] = 5;
    ASSERT_TRUE(synth->ExecuteCommand(47, 10, 0, 0, 0, nullptr));
    EXPECT_EQ(std::memcmp(Step(10, 63), blank, 6), 0);
    EXPECT_FALSE(synth->ExecuteCommand(46, 4, 0, 0, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(47, 1033, 0, 0, 0, nullptr));

    // Rotate the first three steps backward, then forward.
    Pattern(10)[25] = 3;
    for (int s = 0; s < 4; ++s)
        Step(10, s)[0] = static_cast<std::uint8_t>(s + 1);
    ASSERT_TRUE(synth->ExecuteCommand(48, 1, 0, 0, 0, nullptr));
    EXPECT_EQ((std::vector<int>{Step(10, 0)[0], Step(10, 1)[0], Step(10, 2)[0], Step(10, 3)[0]}),
              (std::vector<int>{2, 3, 1, 4}));
    ASSERT_TRUE(synth->ExecuteCommand(48, 0, 0, 0, 0, nullptr));
    EXPECT_EQ((std::vector<int>{Step(10, 0)[0], Step(10, 1)[0], Step(10, 2)[0], Step(10, 3)[0]}),
              (std::vector<int>{1, 2, 3, 4}));
    // A damaged length of 0 turns nothing and still sends the pattern.
    Pattern(10)[25] = 0;
    link->Clear();
    ASSERT_TRUE(synth->ExecuteCommand(48, 1, 0, 0, 0, nullptr));
    EXPECT_EQ(Step(10, 0)[0], 1);
    EXPECT_EQ(Count("SendDump"), 1u);

    // A preset current pattern takes no edits.
    section->SelectIndex(2);
    Pump();
    link->Clear();
    for (std::int32_t command : {43, 44, 45, 48})
        EXPECT_FALSE(synth->ExecuteCommand(command, 20, 1, 5, 0, nullptr)) << command;
    EXPECT_TRUE(Names().empty());
}

// ---- favorites --------------------------------------------------------------------------------

TEST_F(EditCommandsTest, FavoriteTransfers) {
    struct Case {
        std::int32_t command, p1, p2;
        std::vector<std::string> names;
        std::vector<std::int64_t> args;
    } cases[] = {
        {49, -1, 255, {"SendFavoritesDump"}, {-1, 1024, 1}},
        {49, 3, 0, {"SendFavoritesDump"}, {3, 16, 0}},
        {49, 63, 4, {"SendFavoritesDump"}, {63, 16, 1}},
        {50, -1, 0, {"BeginTransfer", "RequestFavoritesDump", "EndTransfer"}, {-1}},
        {50, 5, 0, {"RequestFavoritesDump"}, {5}},
    };
    Fill(Global() + 4944 + 3 * 16, 16, 0x21);
    for (const Case& c : cases) {
        link->Clear();
        RemoteResult out = kUntouched;
        ASSERT_TRUE(synth->ExecuteCommand(c.command, c.p1, c.p2, 0, 0, &out));
        EXPECT_EQ(out, kRemoteOk);
        EXPECT_EQ(Names(), c.names) << c.command << " " << c.p1;
        EXPECT_EQ(link->Calls(c.names.size() == 1 ? c.names[0] : c.names[1])[0].args, c.args)
            << c.command << " " << c.p1;
    }
    link->Clear();
    ASSERT_TRUE(synth->ExecuteCommand(49, 3, 0, 0, 0, nullptr));
    const auto dump = link->Calls("SendFavoritesDump")[0];
    EXPECT_TRUE(std::equal(dump.bytes.begin(), dump.bytes.end(), Global() + 4944 + 48));
    link->results["RequestFavoritesDump"] = kRemoteTimeOut;
    RemoteResult out = kUntouched;
    EXPECT_FALSE(synth->ExecuteCommand(50, -1, 0, 0, 0, &out));
    EXPECT_EQ(out, kRemoteTimeOut);
    ExpectScopeBalanced();
}

// ---- arguments out of range -------------------------------------------------------------------

TEST_F(EditCommandsTest, ArgumentsOutOfRangeTouchNeitherTheImageNorTheResult) {
    struct Case {
        std::int32_t command, p1, p2, p3, p4;
    } cases[] = {
        {13, 3, 0, 0, 0},              // source kind 3
        {13, 0, 5, 0, 0},              // program bank 5
        {13, 0, 0, 128, 0},            // program 128
        {13, 1, 3, 0, 0},              // combination bank 3
        {14, -1, 0, 0, 0},             //
        {14, 0, 17, 0, 0},             // beyond the GM banks
        {14, 2, -1, 0, 0},             // a song with a negative bank
        {20, 3, 0, 0, 0},              // combination bank 3
        {20, 0, 128, 0, 0},            //
        {22, 0, 0, -1, 0},             //
        {22, 1, 0, 200, 0},            //
        {24, (17 << 8) | 1, 1, 0, 0},  // bank 17
        {24, (0 << 8) | 200, 1, 0, 0}, // program 200
        {28, -1, 0, 0, 0},             //
        {32, 0, -1, 0, 0},             //
        {34, 48, 0, 0, 0},             // kit 48 is built in
        {35, 48, 4, 0, 0},             //
        {36, 48, 0, 0, 0},             //
        {37, -1, 0, 0, 0},             //
        {38, -1, 3, 4, 0},             //
        {39, 0, 128, 0, 0},            //
        {40, 1033, 0, 0, 0},           //
        {41, 5000, 0, 0, 0},           //
        {42, 1033, 0, 0, 0},           //
        {43, 1033, 0, 0, 0},           //
        {45, -1, 2, 3, 0},             //
        {46, 1033, 0, 0, 0},           //
        {47, 4, 0, 0, 0},              // a preset
        {49, 64, 0, 0, 0},             //
        {50, 64, 0, 0, 0},             //
    };
    synth->GetArpPatternSection()->SelectIndex(12);
    Pump();
    link->Clear();
    const Bytes before(Image(), Image() + MemoryImageLayout::kSize);
    for (const Case& c : cases) {
        RemoteResult out = kUntouched;
        EXPECT_FALSE(synth->ExecuteCommand(c.command, c.p1, c.p2, c.p3, c.p4, &out))
            << c.command << " " << c.p1 << " " << c.p2 << " " << c.p3;
        EXPECT_EQ(out, kUntouched) << c.command << " " << c.p1;
    }
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Image()));
}

} // namespace
