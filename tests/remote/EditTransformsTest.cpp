// The byte work of the program part, arpeggiator, drum track, step sequencer
// and whole-sound copies, on records built here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "remote/ProgramPartEdits.h"
#include "remote/SoundCopyEdits.h"
#include "remote/SoundPartEdits.h"
#include "remote/StepSeqSettingsMaps.h"

using namespace RemoteEdit;

namespace {

// An oscillator takes 380 bytes, and the two of them at 1380 and 1760 end exactly at 2140, the
// length of a program record.
constexpr std::size_t kProgram = 2140;
constexpr std::size_t kCombi = 1980;
// A song entry is a combination-sized record followed by four more bytes. SongIntoCurrentSong
// checks that the first 1980 go to the multi and that the whole 1984 go to the current entry.
constexpr std::size_t kEntry = 1984;
// CheckBlockCopy fills its source blocks with 1 to 36 or 0x81 to 0xA4, so 0xEE can be neither a
// copied byte nor a cleared one.
constexpr std::uint8_t kUntouched = 0xEE;

using Bytes = std::vector<std::uint8_t>;

// The span points into the vector, so the vector must outlive the call and keep its size during
// it. One vector may be passed through both Span and CSpan, which is how the tests make a record
// its own source.
ByteSpan Span(Bytes& b) {
    return ByteSpan{b.data(), b.size()};
}
ConstByteSpan CSpan(const Bytes& b) {
    return ConstByteSpan(b.data(), b.size());
}

// A record whose byte i holds a value that names it.
Bytes Numbered(std::size_t size, std::uint8_t salt = 0) {
    Bytes b(size);
    // Since 7 is odd, the values repeat only after 256 bytes, so a copy that lands a few bytes off
    // shows up. Records with different salts differ at every offset, which tells a copied byte
    // from a kept one: byte 37 is 3 with salt 0 and 4 with salt 1.
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + salt);
    return b;
}

// Stores the low byte first, as the checks that read 1236 | 1237 << 8 expect: 14000 is 0x36B0, so
// byte 1236 gets 0xB0 and byte 1237 gets 0x36.
void SetTempo(Bytes& r, int tempo) {
    r[1236] = static_cast<std::uint8_t>(tempo & 0xFF);
    r[1237] = static_cast<std::uint8_t>(tempo >> 8);
}

// What a target block must hold after a conversion: "a-b<c-d" copies source
// bytes c..d onto a..b, "a<c" one byte, "a<+c" one byte that becomes 0 when
// the source value is negative, "a-b=0" clears; every other byte keeps its
// value.
enum Expect { Keep = -1, Zero = -2 };
// The source is an offset within the source block, not within the record, or one of the negative
// Expect values. A default rule means that the target byte is kept, so a map needs to list only
// the bytes that are written.
struct Rule {
    int source = Keep;
    bool nonNegative = false;
};

// Returns one rule per target byte, starting with all of them kept and letting each token
// overwrite its range. Tokens are separated by semicolons, and a later token wins over an earlier
// one. A target offset beyond the block makes at() throw, so a map cannot silently describe bytes
// outside it.
std::vector<Rule> ParseMap(const std::string& spec, std::size_t targetSize) {
    std::vector<Rule> rules(targetSize);
    std::stringstream in(spec);
    std::string token;
    // A single number such as "6" has no dash and gives a range whose two ends are equal.
    auto range = [](const std::string& s, int* a, int* b) {
        const auto dash = s.find('-');
        *a = std::atoi(s.substr(0, dash).c_str());
        *b = dash == std::string::npos ? *a : std::atoi(s.substr(dash + 1).c_str());
    };
    while (std::getline(in, token, ';')) {
        token.erase(0, token.find_first_not_of(' '));
        const auto eq = token.find('=');
        int a, b;
        if (eq != std::string::npos) {
            range(token.substr(0, eq), &a, &b);
            for (int t = a; t <= b; ++t)
                rules.at(t).source = Zero;
            continue;
        }
        const auto lt = token.find('<');
        range(token.substr(0, lt), &a, &b);
        std::string from = token.substr(lt + 1);
        const bool nonNegative = !from.empty() && from[0] == '+';
        if (nonNegative)
            from.erase(0, 1);
        int c, d;
        range(from, &c, &d);
        // Both ranges must have the same length. Otherwise the loop below would run past the
        // stated source range or stop short of its end, and the map would check something other
        // than what it says.
        EXPECT_EQ(b - a, d - c) << token;
        // The source offset advances with the target: for "8-11<0-3", target byte 10 gets source
        // byte 0 + (10 - 8) = 2. A plus sign applies to the whole range of its token.
        for (int t = a; t <= b; ++t)
            rules.at(t) = Rule{c + (t - a), nonNegative};
    }
    return rules;
}

// Runs one copy with positive and with negative source values and checks the
// target block byte by byte, and that nothing outside it changed.
template <typename Copy>
void CheckBlockCopy(Copy copy, std::size_t srcOffset, std::size_t srcSize, std::size_t dstOffset,
                    std::size_t dstSize, const std::string& spec, const std::string& label) {
    const std::vector<Rule> rules = ParseMap(spec, dstSize);
    // The second pass sets bit 7 of every source byte, which makes it negative as a signed value.
    // Only that pass can tell a "<+" rule from a plain "<" one.
    for (bool negative : {false, true}) {
        // The record is zero outside the source block, and the block itself holds i + 1, never 0.
        // A read outside the block or a cleared byte therefore cannot pass for a copied one.
        Bytes source(kProgram, 0);
        for (std::size_t i = 0; i < srcSize; ++i)
            source[srcOffset + i] = static_cast<std::uint8_t>((negative ? 0x80 : 0) | (i + 1));
        Bytes target(kProgram, kUntouched);
        // A fatal assertion leaves only this helper, so the caller's loop still goes on to its
        // remaining cases. It also requires the helper to return void.
        ASSERT_EQ(copy(Span(target), CSpan(source)), EditOutcome::Changed) << label;
        for (std::size_t t = 0; t < dstSize; ++t) {
            const Rule& r = rules[t];
            // For "2<+2" the first pass expects 3, the value of source byte 2. In the second pass
            // that byte is 0x83 and the target must be 0, while "1<1" expects 0x82 unchanged.
            int expected;
            if (r.source == Keep)
                expected = kUntouched;
            else if (r.source == Zero || (r.nonNegative && negative))
                expected = 0;
            else
                expected = source[srcOffset + r.source];
            EXPECT_EQ(target[dstOffset + t], expected)
                << label << " byte " << t << (negative ? " (negative)" : "");
        }
        // This covers the rest of the record, so a conversion that writes past its target block
        // fails even if the block itself is right. The assertion stops at the first stray byte
        // instead of reporting each one.
        for (std::size_t i = 0; i < kProgram; ++i)
            if (i < dstOffset || i >= dstOffset + dstSize) {
                ASSERT_EQ(target[i], kUntouched) << label << " wrote record byte " << i;
            }
    }
}

// Record offsets of the five envelopes and five LFOs of a program.
const std::size_t kEgAt[5] = {1312, 1596, 1660, 1976, 2040};
// Index 0 is the pitch envelope, which is shorter and lies outside both oscillators. Indices 1 and
// 2 are the filter and amp envelopes of the first oscillator, and 3 and 4 are those of the second,
// 380 bytes further on.
const std::size_t kEgSize[5] = {28, 36, 36, 36, 36};
// Indices 0 and 1 belong to the first oscillator and 2 and 3 to the second, each pair back to
// back. Index 4 is the common LFO, which is four bytes shorter and so needs a conversion in either
// direction.
const std::size_t kLfoAt[5] = {1428, 1456, 1808, 1836, 1340};
const std::size_t kLfoSize[5] = {28, 28, 28, 28, 24};

} // namespace

TEST(ProgramPartEdits, EnvelopeConversionsMapEveryByte) {
    struct Case {
        int from, to;
        const char* map;
        const char* label;
    };
    // Offsets in the maps count from the start of each block: in "filter to pitch", "8-11<0-3"
    // puts record bytes 1596 to 1599 at 1320 to 1323. Bytes that a map leaves out must keep the
    // target's value, such as 26 and 27 there, or 25 and 33 to 35 in "pitch to amp". Envelopes of
    // the same kind are copied whole, even between oscillators.
    const Case cases[] = {
        {1, 0, "0-5<4-9; 6<11; 7<12; 8-11<0-3; 12-15<13-16; 16-19=0; 20-23<17-20; 24<32; 25<33",
         "filter to pitch"},
        {4, 0, "0-5<0-5; 6<7; 7=0; 8-11<8-11; 12-15<12-15; 16-19=0; 20-23<16-19; 24<31; 25<32",
         "amp to pitch"},
        {0, 3, "0-3<8-11; 4-9<0-5; 10=0; 11<6; 12<7; 13-20<16-23; 21-31=0; 32<24; 33<25",
         "pitch to filter"},
        {2, 1, "0-3<8-11; 4-11<0-7; 12=0; 13-33<12-32", "amp to filter"},
        {0, 2,
         "0<+0; 1<1; 2<+2; 3<3; 4<+4; 5<5; 6=0; 7<6; 8-11<8-11; 12-19<16-23; 20-24=0; 26-30=0; "
         "31<24; 32<25",
         "pitch to amp"},
        {3, 4, "0-7<4-11; 8-11<0-3; 12-24<13-25; 26-32<27-33", "filter to amp"},
        {1, 3, "0-35<0-35", "filter to filter"},
        {4, 2, "0-35<0-35", "amp to amp"},
        {0, 0, "0-27<0-27", "pitch to pitch"},
    };
    for (const Case& c : cases)
        CheckBlockCopy(
            [&](ByteSpan t, ConstByteSpan s) { return CopyEnvelope(t, s, c.from, c.to); },
            kEgAt[c.from], kEgSize[c.from], kEgAt[c.to], kEgSize[c.to], c.map, c.label);
}

TEST(ProgramPartEdits, LfoConversionsMapEveryByte) {
    struct Case {
        int from, to;
        const char* map;
        const char* label;
    };
    // The first two maps are inverses of each other wherever both copy a byte: oscillator byte 8
    // goes to common byte 0, and common byte 0 goes back to oscillator byte 8. Bytes with no
    // counterpart are either cleared or, where the map leaves them out, kept.
    const Case cases[] = {
        {0, 4, "0<8; 1<9; 4<12; 5<13; 8<16; 9<17; 12<20; 13<21; 16<0; 17<1; 19<3; 20<4; 21<5; 22=0",
         "oscillator LFO to common"},
        {4, 1,
         "0<16; 1<17; 2=0; 3<19; 4<20; 5<21; 6-7=0; 8<0; 9<1; 12<4; 13<5; 16<8; 17<9; 20<12; "
         "21<13; 24-25=0",
         "common to LFO 2 of oscillator 1"},
        {3, 2, "0-27<0-27", "oscillator LFO to oscillator LFO"},
        {4, 4, "0-23<0-23", "common to common"},
    };
    for (const Case& c : cases)
        CheckBlockCopy([&](ByteSpan t, ConstByteSpan s) { return CopyLfo(t, s, c.from, c.to); },
                       kLfoAt[c.from], kLfoSize[c.from], kLfoAt[c.to], kLfoSize[c.to], c.map,
                       c.label);
}

TEST(ProgramPartEdits, ArgumentsAndShortRecordsAreRefused) {
    Bytes program = Numbered(kProgram), source = Numbered(kProgram, 3);
    const Bytes before = program;
    EXPECT_EQ(CopyEnvelope(Span(program), CSpan(source), 5, 0), EditOutcome::Refused);
    EXPECT_EQ(CopyEnvelope(Span(program), CSpan(source), 0, -1), EditOutcome::Refused);
    EXPECT_EQ(CopyLfo(Span(program), CSpan(source), 0, 5), EditOutcome::Refused);
    EXPECT_EQ(CopyOscillator(Span(program), CSpan(source), 2, 0), EditOutcome::Refused);
    EXPECT_EQ(SwapOscillatorLfos(Span(program), 2), EditOutcome::Refused);
    // The envelopes and the oscillator asked for below would fit into 1980 bytes: oscillator 0
    // ends at 1760. The refusal therefore comes from the length of the record as a whole, not from
    // the part that is read.
    Bytes shortSource(kCombi);
    EXPECT_EQ(CopyEnvelope(Span(program), CSpan(shortSource), 1, 2), EditOutcome::Refused);
    EXPECT_EQ(CopyOscillator(Span(program), CSpan(shortSource), 0, 0), EditOutcome::Refused);
    // One comparison at the end covers all the calls above, because a refused copy must leave its
    // target as it was.
    EXPECT_EQ(program, before);
}

// Part copies accept program banks up to 15 with a gap at 5. IsSourceBank, tested further down,
// accepts bank 16 for a program as well, so the two checks are not interchangeable.
TEST(ProgramPartEdits, SourceBanksOfPartCopies) {
    for (int bank : {0, 4, 6, 15})
        EXPECT_TRUE(IsPartCopySourceBank(bank)) << bank;
    for (int bank : {-1, 5, 16})
        EXPECT_FALSE(IsPartCopySourceBank(bank)) << bank;
}

TEST(ProgramPartEdits, OscillatorCopyAndSwaps) {
    Bytes source = Numbered(kProgram, 1);
    Bytes program = Numbered(kProgram, 2);
    Bytes expected = program;
    std::copy(source.begin() + 1760, source.begin() + 1760 + 380, expected.begin() + 1380);
    EXPECT_EQ(CopyOscillator(Span(program), CSpan(source), 1, 0), EditOutcome::Changed);
    EXPECT_EQ(program, expected);

    // Onto itself: nothing changes, and the command still sends.
    EXPECT_EQ(CopyOscillator(Span(program), CSpan(program), 0, 0), EditOutcome::Changed);
    EXPECT_EQ(program, expected);

    // Only a double program swaps its oscillators.
    for (std::uint8_t kind : {0, 2}) {
        // The upper five bits are set to show that they do not count: 0xF8 and 0xFA are refused as
        // kinds 0 and 2, while 0xF9 below is accepted as kind 1.
        program[1288] = static_cast<std::uint8_t>(0xF8 | kind);
        const Bytes before = program;
        EXPECT_EQ(SwapOscillators(Span(program)), EditOutcome::Refused) << int(kind);
        EXPECT_EQ(program, before);
    }
    program[1288] = 0xF9;
    Bytes swapped = program;
    std::swap_ranges(swapped.begin() + 1380, swapped.begin() + 1760, swapped.begin() + 1760);
    EXPECT_EQ(SwapOscillators(Span(program)), EditOutcome::Changed);
    EXPECT_EQ(program, swapped);

    for (int osc : {0, 1}) {
        // The two LFOs of an oscillator are neighbours of 28 bytes each, so the second one starts
        // where the first ends. The expected record is taken from the current program on each
        // pass, because the pass before has already swapped the other oscillator's LFOs.
        const std::size_t lfo1 = osc == 0 ? 1428 : 1808;
        Bytes lfos = program;
        std::swap_ranges(lfos.begin() + lfo1, lfos.begin() + lfo1 + 28, lfos.begin() + lfo1 + 28);
        EXPECT_EQ(SwapOscillatorLfos(Span(program), osc), EditOutcome::Changed);
        EXPECT_EQ(program, lfos) << osc;
    }
}

TEST(StepSeqSettings, ProgramToTimbreToProgramKeepsWhatBothLayoutsHold) {
    struct Case {
        std::uint8_t p7, p9, t22, t27;
    };
    // P[7] bits 0-4 travel as they are and bits 6-7 as T bits 5-6; P[9] bit 1
    // becomes T[27] bit 7.
    const Case cases[] = {
        {0xDF, 0x02, 0x7F, 0x80},
        {0x05, 0x00, 0x05, 0x00},
        {0x40, 0xFD, 0x20, 0x00},
        {0xA3, 0x03, 0x43, 0x80},
    };
    // For P[7] = 0xA3, the low five bits give 3, bit 7 becomes T bit 6 (0x40) and bit 5 is
    // dropped, so T[22] is 0x43. For P[9] = 0xFD, bit 1 is clear, so T[27] is 0.
    for (const Case& c : cases) {
        Bytes p(16);
        for (int i = 0; i < 16; ++i)
            p[i] = static_cast<std::uint8_t>(0x30 + i);
        p[7] = c.p7;
        p[9] = c.p9;
        // Both packed bytes, T[22] and T[27], must be written whole: bits left over from 0xEE
        // would make their checks fail.
        Bytes t(44, kUntouched);
        ASSERT_TRUE(ConvertStepSeqProgramToTimbre(t.data(), t.size(), p.data(), p.size()));
        EXPECT_EQ(t[22], c.t22);
        EXPECT_EQ(t[27], c.t27);
        // Each pair is a T offset followed by the P offset it comes from. P[7] and P[9] are packed
        // and checked above, and P[8] and P[15] have no place in T.
        const int mapped[][2] = {{8, 0},  {9, 1},  {17, 2}, {18, 3}, {19, 4},  {20, 5},
                                 {21, 6}, {0, 10}, {1, 11}, {5, 12}, {15, 13}, {16, 14}};
        for (const auto& m : mapped)
            EXPECT_EQ(t[m[0]], p[m[1]]) << "T" << m[0];
        for (int i : {2, 3, 4, 6, 7, 10, 11, 12, 13, 14, 23, 24, 25, 26, 28, 43})
            EXPECT_EQ(t[i], kUntouched) << "T" << i;

        Bytes back(16, kUntouched);
        ASSERT_TRUE(ConvertStepSeqTimbreToProgram(back.data(), back.size(), t.data(), t.size()));
        // The way back restores only what T could carry: 0xA3 in P[7] returns as 0x83. P[8] is
        // written as 0, not kept, while P[15] is not written at all.
        Bytes expected = p;
        expected[7] = static_cast<std::uint8_t>(p[7] & ~0x20); // bit 5 has no place in T
        expected[8] = 0;
        expected[9] = p[9] & 0x02;
        expected[15] = kUntouched; // not part of either mapping
        EXPECT_EQ(back, expected) << int(c.p7);
    }
}

TEST(SoundPartEdits, StepSequencerCopiesConvertSettingsByDirection) {
    Bytes program = Numbered(kProgram, 5);
    Bytes combi = Numbered(kCombi, 9);
    // Bit 0x20 of byte 1270 set means that the record has no timbre settings of its own. It is set
    // here so that its clearing in the target can be seen, and so that this combination can later
    // serve as a source without settings.
    combi[1270] |= 0x20;

    // A program into a combination: block, converted settings, switch cleared.
    Bytes target = combi;
    StepSeqCopy r = CopyStepSequencer(Span(target), TargetKind::Combination, CSpan(program),
                                      SourceKind::Program, false);
    EXPECT_EQ(r.outcome, EditOutcome::Changed);
    EXPECT_EQ(r.report, kStepSeqCopied);
    EXPECT_TRUE(std::equal(program.begin() + 664, program.begin() + 1236, target.begin() + 664));
    EXPECT_EQ(target[1270] & 0x20, 0);
    // The expected settings start from the combination's own 44 bytes, because the conversion
    // writes only some of them and the others must survive the copy.
    Bytes t(combi.begin() + 1936, combi.end());
    ConvertStepSeqProgramToTimbre(t.data(), t.size(), program.data() + 1272, 16);
    EXPECT_TRUE(std::equal(t.begin(), t.end(), target.begin() + 1936));

    // And back into a program: P -> T -> P round trip through whole records.
    Bytes roundTrip = program;
    // With the settings cleared first, what is found afterwards can only have come from the
    // combination.
    std::fill(roundTrip.begin() + 1272, roundTrip.begin() + 1288, 0);
    r = CopyStepSequencer(Span(roundTrip), TargetKind::Program, CSpan(target),
                          SourceKind::Combination, true);
    EXPECT_EQ(r.report, kStepSeqCopied);
    // The losses are those of the T layout: P[7] is 0xFE in this program and returns as 0xDE
    // without bit 5. P[15] is left out because neither conversion maps it.
    for (int i = 0; i < 15; ++i) {
        int want = program[1272 + i];
        if (i == 7)
            want &= ~0x20;
        if (i == 8)
            want = 0;
        if (i == 9)
            want &= 0x02;
        EXPECT_EQ(roundTrip[1272 + i], want) << "P" << i;
    }

    // A combination without timbre settings into a program: the block stands,
    // the settings stay, and the command reports 2.
    Bytes prog = Numbered(kProgram, 11);
    const Bytes before = prog;
    r = CopyStepSequencer(Span(prog), TargetKind::Program, CSpan(combi), SourceKind::Combination,
                          true);
    EXPECT_EQ(r.outcome, EditOutcome::Changed);
    EXPECT_EQ(r.report, kStepSeqNoSourceTimbre);
    EXPECT_TRUE(std::equal(combi.begin() + 664, combi.begin() + 1236, prog.begin() + 664));
    EXPECT_TRUE(std::equal(before.begin() + 1236, before.end(), prog.begin() + 1236));

    // A program with its own settings into a program.
    Bytes other = Numbered(kProgram, 13);
    // Between two programs no conversion takes place, so all 16 bytes arrive, including P[8],
    // P[15] and the bits that T cannot hold.
    r = CopyStepSequencer(Span(other), TargetKind::Program, CSpan(program), SourceKind::Program,
                          true);
    EXPECT_TRUE(std::equal(program.begin() + 1272, program.begin() + 1288, other.begin() + 1272));

    // A song with timbre settings into a multi: its 44 bytes as they are.
    Bytes song = Numbered(kCombi, 17);
    // The source bit is cleared to say that the song has timbre settings, and the multi's is set
    // below so that the copy has something to clear.
    song[1270] &= ~0x20;
    Bytes multi = Numbered(kCombi, 19);
    multi[1270] |= 0x20;
    r = CopyStepSequencer(Span(multi), TargetKind::Multi, CSpan(song), SourceKind::Song, false);
    EXPECT_TRUE(std::equal(song.begin() + 1936, song.end(), multi.begin() + 1936));
    EXPECT_EQ(multi[1270] & 0x20, 0);
}

TEST(SoundPartEdits, ArpeggiatorCopies) {
    Bytes program = Numbered(kProgram, 1);
    // The source tempo decides how a copy runs, as the end of this test shows for tempo 0, so both
    // sources get a nonzero one.
    SetTempo(program, 12000);
    Bytes combi = Numbered(kCombi, 2);
    SetTempo(combi, 9000);

    // Program into program: tempo, common and block; bytes 1238-1239 keep.
    Bytes target = Numbered(kProgram, 3);
    Bytes expected = target;
    // The tempo is at 1236 and 1237, the common part at 1240 to 1243 and the arpeggiator block at
    // 1244 to 1255. Two copies are needed to leave the gap at 1238 and 1239 alone.
    std::copy(program.begin() + 1236, program.begin() + 1238, expected.begin() + 1236);
    std::copy(program.begin() + 1240, program.begin() + 1256, expected.begin() + 1240);
    EXPECT_EQ(CopyArpeggiator(Span(target), TargetKind::Program, CSpan(program),
                              SourceKind::Program, 0, 0),
              EditOutcome::Changed);
    EXPECT_EQ(target, expected);

    // Arpeggiator B of a combination into arpeggiator A of a program.
    target = Numbered(kProgram, 3);
    CopyArpeggiator(Span(target), TargetKind::Program, CSpan(combi), SourceKind::Combination, 1, 0);
    EXPECT_TRUE(std::equal(combi.begin() + 1256, combi.begin() + 1268, target.begin() + 1244));

    // A program's arpeggiator into B of a multi: block only.
    Bytes multi = Numbered(kCombi, 4);
    expected = multi;
    // A program has one block, at 1244, while combinations and multis have A at 1244 and B at
    // 1256. With 3 as the last argument the multi's tempo and common part stay as they are.
    std::copy(program.begin() + 1244, program.begin() + 1256, expected.begin() + 1256);
    CopyArpeggiator(Span(multi), TargetKind::Multi, CSpan(program), SourceKind::Program, 0, 3);
    EXPECT_EQ(multi, expected);

    // Selector 2: the whole arpeggiator, which a program refuses.
    Bytes combiTarget = Numbered(kCombi, 5);
    expected = combiTarget;
    // The whole arpeggiator is one run of 32 bytes, so it includes bytes 1238 and 1239, which the
    // copy between programs keeps. In a program the place of block B holds drum track settings.
    std::copy(combi.begin() + 1236, combi.begin() + 1268, expected.begin() + 1236);
    EXPECT_EQ(CopyArpeggiator(Span(combiTarget), TargetKind::Combination, CSpan(combi),
                              SourceKind::Combination, 2, 0),
              EditOutcome::Changed);
    EXPECT_EQ(combiTarget, expected);
    target = Numbered(kProgram, 3);
    const Bytes untouched = target;
    EXPECT_EQ(CopyArpeggiator(Span(target), TargetKind::Program, CSpan(combi),
                              SourceKind::Combination, 2, 0),
              EditOutcome::Refused);
    // A combination with tempo 0 moves the whole arpeggiator too.
    SetTempo(combi, 0);
    EXPECT_EQ(CopyArpeggiator(Span(target), TargetKind::Program, CSpan(combi),
                              SourceKind::Combination, 0, 0),
              EditOutcome::Refused);
    // A program with tempo 0 is refused.
    SetTempo(program, 0);
    EXPECT_EQ(CopyArpeggiator(Span(target), TargetKind::Program, CSpan(program),
                              SourceKind::Program, 0, 0),
              EditOutcome::Refused);
    EXPECT_EQ(target, untouched);
    EXPECT_EQ(
        CopyArpeggiator(Span(target), TargetKind::Program, CSpan(combi), SourceKind::Program, 0, 5),
        EditOutcome::Refused);
}

TEST(SoundPartEdits, DrumTrackCopyAndProgramRepair) {
    Bytes source = Numbered(kProgram, 1);
    Bytes target = Numbered(kCombi, 2);
    Bytes expected = target;
    std::copy(source.begin() + 652, source.begin() + 664, expected.begin() + 652);
    EXPECT_EQ(CopyDrumTrack(Span(target), CSpan(source)), EditOutcome::Changed);
    EXPECT_EQ(target, expected);

    Bytes program = Numbered(kProgram, 3);
    EXPECT_EQ(CopyDrumTrackProgramSettings(Span(program), CSpan(source)), EditOutcome::Changed);
    EXPECT_TRUE(std::equal(source.begin() + 1256, source.begin() + 1272, program.begin() + 1256));
    // Byte 1267 is the bank and byte 1266 the number, which gives {2, 40}.
    program[1267] = 2;
    program[1266] = 40;
    EXPECT_EQ(DrumTrackProgram(CSpan(program)), (SoundRef{2, 40}));

    Bytes named(kProgram, 0);
    // The upper three bits are set to show that they are not part of the category.
    named[1298] = 0xE3; // category 3
    const SoundRef firstDrum{1, 7};
    EXPECT_TRUE(RepairDrumTrackProgram(Span(program), named.data(), named.size(), firstDrum));
    EXPECT_EQ(DrumTrackProgram(CSpan(program)), firstDrum);

    named[1298] = 0xEA; // category 10: a drum program stays
    // The repair above replaced the reference with {1, 7}, so it is set again to show that the
    // calls below leave it alone.
    program[1267] = 2;
    program[1266] = 40;
    EXPECT_TRUE(IsDrumCategoryProgram(CSpan(named)));
    EXPECT_FALSE(RepairDrumTrackProgram(Span(program), named.data(), named.size(), firstDrum));
    EXPECT_FALSE(RepairDrumTrackProgram(Span(program), nullptr, 0, firstDrum));
    // Category 3 would call for a repair again, so the two refusals that follow are due to the
    // replacement: bank 16 is not accepted for it, and neither is kNoSoundRef.
    named[1298] = 3;
    EXPECT_FALSE(
        RepairDrumTrackProgram(Span(program), named.data(), named.size(), SoundRef{16, 0}));
    EXPECT_FALSE(RepairDrumTrackProgram(Span(program), named.data(), named.size(), kNoSoundRef));
    EXPECT_EQ(DrumTrackProgram(CSpan(program)), (SoundRef{2, 40}));
}

TEST(SoundPartEdits, SourceBanksAndModes) {
    EXPECT_TRUE(IsSourceBank(SourceKind::Program, 16));
    EXPECT_FALSE(IsSourceBank(SourceKind::Program, 5));
    EXPECT_FALSE(IsSourceBank(SourceKind::Program, 17));
    EXPECT_TRUE(IsSourceBank(SourceKind::Combination, 2));
    EXPECT_FALSE(IsSourceBank(SourceKind::Combination, 3));
    EXPECT_FALSE(IsSourceBank(SourceKind::Song, -1));
    // The variable starts without a value, so it is read only after a call that returned true.
    TargetKind kind;
    EXPECT_TRUE(TargetOfEditorMode(2, &kind));
    EXPECT_EQ(kind, TargetKind::Program);
    EXPECT_FALSE(TargetOfEditorMode(8, &kind));
    EXPECT_FALSE(TargetOfEditorMode(1, &kind));
    SourceKind source;
    EXPECT_FALSE(SourceKindOf(3, &source));
    EXPECT_TRUE(SourceKindOf(2, &source));
    EXPECT_EQ(source, SourceKind::Song);
}

TEST(SoundCopyEdits, CombinationIntoSongKeepsTheSongsEffectsAndName) {
    Bytes combi = Numbered(kCombi, 1);
    Bytes multi = Numbered(kCombi, 2);
    Bytes song(5840, 0);
    song[1] = 0xE5; // channel 5 in the low five bits
    // No timbre starts on the global channel or with its byte 27 switch on, so except for the
    // three set below, byte 2 must be copied unchanged.
    for (std::size_t n = 0; n < 16; ++n) {
        combi[1276 + 44 * n + 2] = 0xE1;
        combi[1276 + 44 * n + 27] &= 0x7F;
    }
    // Timbre 0 on the global channel; timbre 1 with the byte 27 switch.
    combi[1276 + 2] = 0xB0;
    combi[1276 + 27] = 0x00;
    combi[1320 + 2] = 0xE3;
    combi[1320 + 27] = 0x80;
    combi[1364 + 2] = 0x70; // global channel and the switch
    combi[1364 + 27] = 0xFF;
    const Bytes before = multi;
    EXPECT_EQ(CopyCombinationIntoMulti(Span(multi), CSpan(combi), CSpan(song), 0),
              EditOutcome::Changed);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 556, multi.begin()));
    // The low five bits of byte 2 are the channel, and 16 means global. 0xB0 is global, so it
    // takes the song's channel 5 and keeps its upper bits: 0xA5. The byte 27 switch clears the
    // upper bits, so 0xE3 becomes 0x03. With both, 0x70 becomes 0x05.
    EXPECT_EQ(multi[1276 + 2], 0xA5);
    EXPECT_EQ(multi[1320 + 2], 0x03);
    EXPECT_EQ(multi[1364 + 2], 0x05);
    for (std::size_t i = 556; i < kCombi; ++i)
        if (i != 1276 + 2 && i != 1320 + 2 && i != 1364 + 2) {
            ASSERT_EQ(multi[i], combi[i]) << i;
        }

    multi = before;
    CopyCombinationIntoMulti(Span(multi), CSpan(combi), CSpan(song),
                             kTakeInsertEffects | kTakeMasterEffects);
    // The name in bytes 0 to 23 stays the multi's whatever the flags say. Insert effects are bytes
    // 24 to 403 and master effects 404 to 555, and each flag moves its own range.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 24, multi.begin()));
    EXPECT_TRUE(std::equal(combi.begin() + 24, combi.begin() + 556, multi.begin() + 24));

    multi = before;
    CopyCombinationIntoMulti(Span(multi), CSpan(combi), CSpan(song), kTakeMasterEffects);
    EXPECT_TRUE(std::equal(before.begin() + 24, before.begin() + 404, multi.begin() + 24));
    EXPECT_TRUE(std::equal(combi.begin() + 404, combi.begin() + 556, multi.begin() + 404));
}

TEST(SoundCopyEdits, ProgramIntoTimbre) {
    Bytes program = Numbered(kProgram, 1);
    SetTempo(program, 14000);
    program[1295] = 0xE4; // bus select 4
    program[24 + 64] = 10;
    program[100 + 64] = 62; // refused by IFX2: it keeps its own
    program[404 + 64] = 20;
    program[472 + 64] = 30;
    Bytes combi = Numbered(kCombi, 2);
    combi[1276 + 3 * 44 + 22] = 0xE0;
    combi[1276 + 5 * 44 + 2] = 0x49; // drum timbre channel 9
    const Bytes before = combi;

    std::int32_t bank = -1, number = -1;
    // The high byte is the bank and the low byte the number. Banks 5 and 17 are refused, as in
    // IsSourceBank.
    EXPECT_TRUE(DecodeProgramSource(0x0214, &bank, &number));
    EXPECT_EQ(bank, 2);
    EXPECT_EQ(number, 0x14);
    EXPECT_FALSE(DecodeProgramSource(0x0501, &bank, &number));
    EXPECT_FALSE(DecodeProgramSource(0x1101, &bank, &number));

    // IFX and drum track into timbre 3 with the drum track on timbre 5, the
    // arpeggiator into B.
    ProgramIntoSound r = CopyProgramIntoSound(Span(combi), false, CSpan(program), 0x0214,
                                              kPartInsertEffects | kPartDrumTrack, 0x0503, 0x0101);
    ASSERT_EQ(r.outcome, EditOutcome::Changed);
    EXPECT_TRUE(r.tempoTaken);
    EXPECT_EQ(r.tempo, 14000);
    // In 0x0503 the low byte is the timbre that takes the program and the high byte the one that
    // takes the drum track, so t is 1408 and d is 1496.
    const std::size_t t = 1276 + 3 * 44, d = 1276 + 5 * 44;
    EXPECT_EQ(combi[t + 0], 0x14);
    EXPECT_EQ(combi[t + 1], 2);
    // The bus select is stored one higher than in the program: 4 becomes 5, and the upper bits of
    // 0xE0 stay.
    EXPECT_EQ(combi[t + 22], 0xE5);
    EXPECT_TRUE(std::equal(program.begin() + 24, program.begin() + 100, combi.begin() + 24));
    EXPECT_TRUE(std::equal(before.begin() + 100, before.begin() + 176, combi.begin() + 100));
    EXPECT_TRUE(std::equal(before.begin() + 404, before.begin() + 556, combi.begin() + 404));
    EXPECT_TRUE(std::equal(program.begin() + 652, program.begin() + 661, combi.begin() + 652));
    // Byte 661 is not the program's but the channel of the drum timbre: the low five bits of 0x49
    // are 9.
    EXPECT_EQ(combi[661], 9);
    EXPECT_EQ(combi[662], program[662]); // a combination keeps the program's byte
    EXPECT_EQ(combi[d + 1], program[1267]);
    EXPECT_EQ(combi[d + 0], program[1266]);
    EXPECT_EQ(combi[d + 22], program[1263]);
    EXPECT_TRUE(std::equal(program.begin() + 1258, program.begin() + 1263, combi.begin() + d + 17));
    EXPECT_TRUE(std::equal(program.begin() + 1240, program.begin() + 1244, combi.begin() + 1240));
    EXPECT_TRUE(std::equal(program.begin() + 1244, program.begin() + 1256, combi.begin() + 1256));
    EXPECT_TRUE(std::equal(before.begin() + 1244, before.begin() + 1256, combi.begin() + 1244));
    // These two bits tie the timbre to an arpeggiator: 0x40 for B here, and 0x20 for A at the end
    // of this test.
    EXPECT_EQ(combi[t + 28] & 0x60, 0x40);
    EXPECT_EQ(combi[1236] | combi[1237] << 8, 14000);

    // The step sequencer into a multi: block, converted settings, switch
    // cleared; the multi takes the tempo and sets byte 662 only with the drum track.
    Bytes multi = Numbered(kCombi, 3);
    multi[1270] |= 0x20;
    r = CopyProgramIntoSound(Span(multi), true, CSpan(program), 0x0000, kPartStepSequencer, 0x0000,
                             0);
    EXPECT_TRUE(r.tempoTaken);
    EXPECT_EQ(multi[1270] & 0x20, 0);
    EXPECT_TRUE(std::equal(program.begin() + 664, program.begin() + 1236, multi.begin() + 664));
    // Settings byte T[8] comes from P[0], as in the StepSeqSettings test.
    EXPECT_EQ(multi[1936 + 8], program[1272]);
    EXPECT_EQ(multi[1276 + 28] & 0x60, Numbered(kCombi, 3)[1276 + 28] & 0x60);
    r = CopyProgramIntoSound(Span(multi), true, CSpan(program), 0x0000, kPartDrumTrack, 0x0000, 0);
    EXPECT_EQ(multi[662], 16);

    // A combination takes no tempo for the step sequencer alone.
    combi = before;
    r = CopyProgramIntoSound(Span(combi), false, CSpan(program), 0x0000, kPartStepSequencer, 0, 0);
    EXPECT_FALSE(r.tempoTaken);
    EXPECT_EQ(combi[1236], before[1236]);
    // Arpeggiator A.
    r = CopyProgramIntoSound(Span(combi), false, CSpan(program), 0x0000, 0, 0x0007, 0x0100);
    // No parts are selected here, so it is the choice of an arpeggiator that makes the combination
    // take the tempo.
    EXPECT_TRUE(r.tempoTaken);
    EXPECT_EQ(combi[1276 + 7 * 44 + 28] & 0x60, 0x20);
    EXPECT_TRUE(std::equal(program.begin() + 1244, program.begin() + 1256, combi.begin() + 1244));
}

TEST(SoundCopyEdits, SongIntoCurrentSong) {
    Bytes source = Numbered(kEntry, 1);
    source[1980] = 0;
    // The low four bits give track 7, as SeqEntryTrack reports below, and the upper ones do not
    // count.
    source[1981] = 0xF7;
    Bytes current = Numbered(kEntry, 2);
    Bytes multi = Numbered(kCombi, 3);
    const Bytes beforeEntry = current, beforeMulti = multi;
    EXPECT_EQ(CopySongIntoCurrent(Span(current), Span(multi), CSpan(source), 4, 4),
              EditOutcome::Refused);
    EXPECT_EQ(CopySongIntoCurrent(Span(current), Span(multi), CSpan(source), 128, 4),
              EditOutcome::Refused);
    // Byte 1980 is 0 in the two refusals above, which come from equal song numbers and from number
    // 128. Here the numbers are valid, and the nonzero byte alone causes the refusal.
    source[1980] = 1;
    EXPECT_EQ(CopySongIntoCurrent(Span(current), Span(multi), CSpan(source), 3, 4),
              EditOutcome::Refused);
    EXPECT_EQ(current, beforeEntry);
    EXPECT_EQ(multi, beforeMulti);
    source[1980] = 0;
    EXPECT_EQ(CopySongIntoCurrent(Span(current), Span(multi), CSpan(source), 3, 4),
              EditOutcome::Changed);
    EXPECT_EQ(current, source);
    EXPECT_TRUE(std::equal(source.begin(), source.begin() + 1980, multi.begin()));
    EXPECT_EQ(SeqEntryTrack(CSpan(current)), 7);
    EXPECT_EQ(RecordTempo(CSpan(current)), source[1236] | source[1237] << 8);
}

TEST(SoundPartEdits, TheCurrentBufferMayBeItsOwnSource) {
    // The source is read whole before the target is written.
    Bytes combi = Numbered(kCombi, 21);
    SetTempo(combi, 12000);
    Bytes expected = combi;
    // Tempo and common part are copied onto themselves, so only block A changes, taking the 12
    // bytes of block B next to it.
    std::copy(combi.begin() + 1256, combi.begin() + 1268, expected.begin() + 1244);
    EXPECT_EQ(CopyArpeggiator(Span(combi), TargetKind::Combination, CSpan(combi),
                              SourceKind::Combination, 1, 0),
              EditOutcome::Changed);
    EXPECT_EQ(combi, expected);

    // With the bit clear the combination has settings to copy, and clearing the target's bit
    // changes nothing, so the record must come out identical.
    combi[1270] &= ~0x20;
    expected = combi;
    EXPECT_EQ(CopyStepSequencer(Span(combi), TargetKind::Combination, CSpan(combi),
                                SourceKind::Combination, false)
                  .outcome,
              EditOutcome::Changed);
    EXPECT_EQ(combi, expected);

    Bytes program = Numbered(kProgram, 22);
    expected = program;
    CopyStepSequencer(Span(program), TargetKind::Program, CSpan(program), SourceKind::Program,
                      true);
    EXPECT_EQ(CopyEnvelope(Span(program), CSpan(program), 1, 1), EditOutcome::Changed);
    EXPECT_EQ(program, expected);
}
