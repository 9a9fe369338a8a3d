// Scale copies into the global block, the controller reset values, and the
// drum kit and arpeggio pattern edits.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "remote/ArpPatternEdits.h"
#include "remote/DrumKitEdits.h"
#include "remote/GlobalEditTables.h"
#include "remote/ScaleEdits.h"

using namespace RemoteEdit;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The span points straight into the vector, so the edit writes to the caller's bytes. Resizing the
// vector while a span is in use would leave it dangling.
ByteSpan Span(Bytes& b) {
    return ByteSpan{b.data(), b.size()};
}
ConstByteSpan CSpan(const Bytes& b) {
    return ConstByteSpan(b.data(), b.size());
}

// Byte i is i * 11 + salt, cut to 8 bits: salt 1 gives 1, 12, 23 and so on, wrapping at i = 24
// (265 becomes 9). Because 11 is odd, 256 neighbouring bytes all differ, so a copy that lands a
// byte off or spills over shows up.
Bytes Numbered(std::size_t size, std::uint8_t salt) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(i * 11 + salt);
    return b;
}

constexpr std::size_t kGlobal = 6012;
// Follows from the layout the tests use: 16 user scales of 12 bytes start at byte 14, and 14 + 12
// * 16 = 206. The 128 note offsets then run to byte 333.
constexpr std::size_t kAllNotes = 206;

// Offsets are stored as two's complement bytes, so a stored 0xCC comes back as -52. The caller
// must keep at + n inside the vector.
std::vector<int> Signed(const Bytes& b, std::size_t at, std::size_t n) {
    std::vector<int> v;
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(static_cast<std::int8_t>(b[at + i]));
    return v;
}

} // namespace

// The last argument of CopyScale picks the target: 0 to 15 are user scales of 12 offsets, 16 is
// the scale with one offset per note. Each copy is checked for its values, and the first two also
// for the bytes around the target.
TEST(ScaleCopy, PresetAndEqualScalesIntoOctaveAndAllNotesScales) {
    Bytes global = Numbered(kGlobal, 1);
    const Bytes before = global;

    // Type 3 into the all-notes scale: its 12 offsets repeat over 128 notes.
    EXPECT_EQ(CopyScale(Span(global), 3, 0, 16), EditOutcome::Changed);
    const std::vector<int> arabic = {0, 0, 0, 0, -52, 0, 0, 0, 0, 0, 0, -52};
    // Note 16 takes offset 16 % 12 = 4, which is -52. ASSERT stops at the first wrong note instead
    // of reporting up to 128 of them.
    for (int note = 0; note < 128; ++note)
        ASSERT_EQ(static_cast<std::int8_t>(global[kAllNotes + note]), arabic[note % 12]) << note;
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + kAllNotes, global.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 334, before.end(), global.begin() + 334));

    // Equal temperament into user scale 15.
    EXPECT_EQ(CopyScale(Span(global), 0, 5, 15), EditOutcome::Changed);
    // User scale 15 lies at bytes 194 to 205, directly before the all-notes scale. Key 5 was
    // passed along, yet all offsets are 0, so the key has no effect on equal temperament.
    EXPECT_EQ(Signed(global, 14 + 12 * 15, 12), std::vector<int>(12, 0));
    // Byte 193 is the last one of user scale 14 and must survive a write to its neighbour.
    EXPECT_EQ(global[14 + 12 * 15 - 1], before[14 + 12 * 15 - 1]);

    // User scale 2 (type 12) into user scale 0, and into the all-notes scale.
    const std::vector<int> user2 = Signed(global, 14 + 24, 12);
    // The values in user2 were read out before this call, so the comparison doesn't depend on the
    // source still being intact. User scale 2 starts at 14 + 2 * 12 = 38, user scale 0 at 14.
    EXPECT_EQ(CopyScale(Span(global), 12, 0, 0), EditOutcome::Changed);
    EXPECT_EQ(Signed(global, 14, 12), user2);
    EXPECT_EQ(CopyScale(Span(global), 12, 0, 16), EditOutcome::Changed);
    for (int note = 0; note < 128; ++note)
        ASSERT_EQ(static_cast<std::int8_t>(global[kAllNotes + note]), user2[note % 12]) << note;
}

// Type 9 has offsets that differ from octave to octave, so 12 values can't hold it. A user scale
// as target is therefore answered with Unchanged, not Refused, and the block stays as it was.
TEST(ScaleCopy, StretchTuningOnlyReplacesTheAllNotesScale) {
    Bytes global = Numbered(kGlobal, 2);
    const Bytes before = global;
    EXPECT_EQ(CopyScale(Span(global), 9, 0, 4), EditOutcome::Unchanged);
    EXPECT_EQ(global, before);

    EXPECT_EQ(CopyScale(Span(global), 9, 0, 16), EditOutcome::Changed);
    // Pairs of note and offset, taken mostly where the value steps: -12 up to note 3, -11 from
    // note 4. The curve isn't monotonic (note 62 is -1, 63 is 1, 64 is 0 again), so a formula
    // can't stand in for these samples.
    const int expected[][2] = {{0, -12}, {3, -12}, {4, -11}, {44, -2}, {45, -1}, {53, 0},
                               {62, -1}, {63, 1},  {64, 0},  {70, 0},  {71, 1},  {127, 15}};
    for (const auto& e : expected)
        EXPECT_EQ(static_cast<std::int8_t>(global[kAllNotes + e[0]]), e[1]) << e[0];
}

// An offset is (note offset - key offset) * 128 / 330 in integer division. The negative cases
// matter most: -32.97 must give -32 and -31.03 must give -31, where rounding down would give -33
// and -32.
TEST(ScaleCopy, PureScalesDivideTowardZero) {
    struct Case {
        int type, key, note, offset;
    };
    // Major note offsets 40, -35, 50, ...; major key offsets 0, -30, 45, ...;
    // minor 40, 125, ... and keys 0, 75, ...
    const Case cases[] = {
        {1, 0, 0, 15},  // 5120 / 330 = 15.5
        {1, 0, 1, -13}, // -4480 / 330 = -13.6: toward zero, not -14
        {1, 1, 0, 27},  // (40 + 30) x 128 / 330 = 27.2
        {1, 2, 6, -32}, // (-40 - 45) x 128 / 330 = -32.97
        {2, 0, 1, 48},  // 125 x 128 / 330 = 48.5
        {2, 1, 1, 19},  // (125 - 75) x 128 / 330 = 19.4
        {2, 3, 0, -31}, // (40 - 120) x 128 / 330 = -31.03
    };
    for (const Case& c : cases) {
        // Each case gets a fresh block filled with 0x55, which is 85 as an offset. No case expects
        // 85, so a byte that was never written can't pass.
        Bytes global(kGlobal, 0x55);
        EXPECT_EQ(CopyScale(Span(global), c.type, c.key, 7), EditOutcome::Changed);
        EXPECT_EQ(static_cast<std::int8_t>(global[14 + 12 * 7 + c.note]), c.offset)
            << "type " << c.type << " key " << c.key << " note " << c.note;
        // The helper must agree with what CopyScale stored. Its first argument is true for the
        // minor scale, type 2, and note comes before key, the reverse of the order in CopyScale.
        EXPECT_EQ(PureScaleOffset(c.type == 2, c.note, c.key), c.offset);
    }
}

TEST(ScaleCopy, ArgumentsOutOfRangeChangeNothing) {
    Bytes global = Numbered(kGlobal, 3);
    const Bytes before = global;
    // One row for each side of each limit, as type, key, target. Types stop at 25, keys at 11 and
    // targets at 16.
    const int bad[][3] = {{26, 0, 0}, {-1, 0, 0}, {1, 12, 0}, {1, -1, 0}, {0, 0, 17}, {0, 0, -1}};
    for (const auto& b : bad)
        EXPECT_EQ(CopyScale(Span(global), b[0], b[1], b[2]), EditOutcome::Refused);
    // User scale 0 ends at byte 25 and would fit into 300 bytes, but the block is still refused:
    // the size test doesn't depend on the chosen target.
    Bytes shortGlobal(300);
    EXPECT_EQ(CopyScale(Span(shortGlobal), 0, 0, 0), EditOutcome::Refused);
    EXPECT_EQ(global, before);
}

// The second argument works as a flag: 0 gives -1, while 1 and also -3 give the default of that
// controller.
TEST(ControllerAssign, ResetValues) {
    const std::uint32_t ids[] = {0x8000051D, 0x8000051F, 0x80000520, 0x80000521};
    const int defaults[] = {14, 22, 23, 24};
    // The bound comes from the table, but ids and defaults hold four entries. If the table grows,
    // both arrays must grow with it or the loop reads past their ends.
    for (int n = 0; n < kControllerAssignCount; ++n) {
        EXPECT_EQ(kControllerAssignResets[n].id, ids[n]);
        EXPECT_EQ(ControllerAssignResetValue(n, 0), -1);
        EXPECT_EQ(ControllerAssignResetValue(n, 1), defaults[n]);
        EXPECT_EQ(ControllerAssignResetValue(n, -3), defaults[n]);
    }
}

namespace {

// A header of 24 bytes and 128 key records of 68 bytes: 24 + 68 * 128 = 8728.
constexpr std::size_t kKit = 8728;
// Byte offset of a key's record; key 127 starts at 8660 and ends exactly at the end of the kit.
// The key isn't checked, so callers pass 0 to 127.
std::size_t Key(int k) {
    return 24 + 68 * static_cast<std::size_t>(k);
}

Bytes KeyRecord(const Bytes& kit, int k) {
    return Bytes(kit.begin() + Key(k), kit.begin() + Key(k) + 68);
}

} // namespace

// A key copy must give the same result as copying from a snapshot, whichever way source and target
// overlap. Keys that would land above 127 are dropped without failing the copy.
TEST(DrumKit, KeyCopiesOverlapAndSkipPastTheLastKey) {
    struct Case {
        int first, last, target;
    };
    const Case cases[] = {
        {10, 20, 120}, // keys 10 to 17 onto 120 to 127, the rest skipped
        {10, 20, 5},   // downward, overlapping
        {10, 20, 15},  // upward, overlapping
        {0, 127, 1},   // all but the last shift up by one
        {127, 127, 0},
    };
    for (const Case& c : cases) {
        Bytes kit = Numbered(kKit, 7);
        const Bytes before = kit;
        // The expected kit is built from the untouched snapshot, never from the kit being edited,
        // so a record overwritten too early in an overlapping copy shows as a difference.
        Bytes expected = before;
        for (int k = c.first; k <= c.last; ++k) {
            const int to = c.target + (k - c.first);
            if (to <= 127)
                std::copy(before.begin() + Key(k), before.begin() + Key(k) + 68,
                          expected.begin() + Key(to));
        }
        EXPECT_EQ(CopyDrumKeys(Span(kit), c.first, c.last, c.target), EditOutcome::Changed);
        EXPECT_EQ(kit, expected) << c.first << ".." << c.last << " to " << c.target;
    }
    Bytes kit = Numbered(kKit, 7);
    CopyDrumKeys(Span(kit), 10, 20, 120);
    EXPECT_EQ(KeyRecord(kit, 127), KeyRecord(Numbered(kKit, 7), 17));

    const Bytes before = kit;
    // A copy onto itself and a reversed range are harmless requests and answer Unchanged; only a
    // key outside 0 to 127 is Refused. The arpeggio step copy below refuses all three.
    EXPECT_EQ(CopyDrumKeys(Span(kit), 10, 20, 10), EditOutcome::Unchanged);
    EXPECT_EQ(CopyDrumKeys(Span(kit), 20, 10, 30), EditOutcome::Unchanged);
    EXPECT_EQ(CopyDrumKeys(Span(kit), 10, 128, 30), EditOutcome::Refused);
    EXPECT_EQ(CopyDrumKeys(Span(kit), -1, 10, 30), EditOutcome::Refused);
    EXPECT_EQ(kit, before);
}

TEST(DrumKit, KeySwapKitCopyAndBus) {
    Bytes kit = Numbered(kKit, 3);
    const Bytes before = kit;
    EXPECT_EQ(SwapDrumKeys(Span(kit), 5, 5), EditOutcome::Unchanged);
    EXPECT_EQ(SwapDrumKeys(Span(kit), 5, 128), EditOutcome::Refused);
    EXPECT_EQ(kit, before);
    // Swapping the first and last records also touches both ends of the key area, where a wrong
    // offset would reach into the header or past the end.
    EXPECT_EQ(SwapDrumKeys(Span(kit), 0, 127), EditOutcome::Changed);
    EXPECT_EQ(KeyRecord(kit, 0), KeyRecord(before, 127));
    EXPECT_EQ(KeyRecord(kit, 127), KeyRecord(before, 0));

    Bytes target(kKit, 0);
    EXPECT_EQ(CopyDrumKit(Span(target), CSpan(kit)), EditOutcome::Changed);
    EXPECT_EQ(target, kit);
    // One byte too few in the source is enough for a refusal, even though the target has its full
    // size.
    Bytes shortKit(kKit - 1);
    EXPECT_EQ(CopyDrumKit(Span(target), CSpan(shortKit)), EditOutcome::Refused);

    // Byte 61 of a key record holds the bus along with other bits. The upper half must not leak
    // into the answer: 0xF3 reads as 3 and 0x25 as 5.
    kit[Key(127) + 61] = 0xF3;
    kit[Key(0) + 61] = 0x25;
    EXPECT_EQ(GetDrumKeyBus(kit.data(), kit.size(), 127), 3);
    EXPECT_EQ(GetDrumKeyBus(kit.data(), kit.size(), 0), 5);
    EXPECT_EQ(GetDrumKeyBus(kit.data(), kit.size(), 128), 0);
    EXPECT_EQ(GetDrumKeyBus(kit.data(), kit.size(), -1), 0);
    EXPECT_EQ(GetDrumKeyBus(nullptr, 0, 0), 0);
    // The size given ends just before the bus byte of key 127, so the answer is the fallback 0 and
    // not the stored 3. The same 0 answers a bad key or a null kit.
    EXPECT_EQ(GetDrumKeyBus(kit.data(), Key(127) + 61, 127), 0);

    // Kits 0 to 31 are in bank 0 and kits 32 to 47 in bank 1, counted from 0 again: 47 becomes
    // index 15. Starting both outputs at -1 proves that they are written.
    const int addresses[][3] = {{0, 0, 0}, {31, 0, 31}, {32, 1, 0}, {47, 1, 15}};
    for (const auto& a : addresses) {
        std::int32_t bank = -1, index = -1;
        EXPECT_TRUE(KitDumpAddress(a[0], &bank, &index));
        EXPECT_EQ(bank, a[1]);
        EXPECT_EQ(index, a[2]);
    }
    EXPECT_FALSE(KitDumpAddress(48, nullptr, nullptr));
    // Copy sources reach further than the kits that have a dump address: 56 can be copied from,
    // though 48 already has no address.
    EXPECT_TRUE(IsKitCopySource(56));
    EXPECT_FALSE(IsKitCopySource(57));
    EXPECT_FALSE(IsKitCopySource(-1));
    EXPECT_FALSE(KitDumpAddress(-1, nullptr, nullptr));
}

namespace {

// A header of 40 bytes and 64 steps of 8 bytes: 40 + 8 * 64 = 552.
constexpr std::size_t kPattern = 552;

// A pattern whose step s holds s + 1 in all eight bytes.
Bytes Pattern() {
    Bytes p = Numbered(kPattern, 9);
    // Values run from 1 to 64, so 0 is left to mean a blank step and each step can be traced after
    // it moves.
    for (int s = 0; s < 64; ++s)
        std::fill(p.begin() + 40 + 8 * s, p.begin() + 48 + 8 * s, static_cast<std::uint8_t>(s + 1));
    return p;
}

// The first byte of every step.
std::vector<int> Steps(const Bytes& p) {
    std::vector<int> v;
    for (int s = 0; s < 64; ++s)
        v.push_back(p[40 + 8 * s]);
    return v;
}

// What Steps gives for an unedited Pattern(). The tests apply the same edit to this list and
// compare.
std::vector<int> Identity() {
    std::vector<int> v;
    for (int s = 0; s < 64; ++s)
        v.push_back(s + 1);
    return v;
}

// A blanked step gets six fixed bytes, while its last two stay as they were. The caller passes
// keptByte, the value the step at that position held before.
void ExpectBlank(const Bytes& p, int step, std::uint8_t keptByte) {
    const std::uint8_t* at = p.data() + 40 + 8 * step;
    const Bytes expected = {0, 50, 64, 0, 0, 0, keptByte, keptByte};
    EXPECT_EQ(Bytes(at, at + 8), expected) << "step " << step;
}

} // namespace

TEST(ArpPattern, StepAddresses) {
    Bytes p = Pattern();
    EXPECT_EQ(GetArpStep(p.data(), p.size(), 0), p.data() + 40);
    EXPECT_EQ(GetArpStep(p.data(), p.size(), 63), p.data() + 544);
    EXPECT_EQ(GetArpStep(p.data(), p.size(), 64), nullptr);
    EXPECT_EQ(GetArpStep(p.data(), p.size(), -1), nullptr);
    // Step 63 occupies bytes 544 to 551 and so needs a size of 552. With 551 the step is refused
    // although its first byte is inside.
    EXPECT_EQ(GetArpStep(p.data(), 551, 63), nullptr);
    const Bytes& c = p;
    EXPECT_EQ(GetArpStep(c.data(), c.size(), 1), c.data() + 48);
    EXPECT_EQ(GetArpStep(static_cast<const std::uint8_t*>(nullptr), 552, 1), nullptr);
}

TEST(ArpPattern, DeleteAndInsertSteps) {
    // The first, a middle and the last step. Deleting step 30 moves steps 31 to 63 down by one and
    // blanks step 63, which keeps its own last two bytes, 64, whichever step went.
    for (int s : {0, 30, 63}) {
        Bytes p = Pattern();
        const Bytes before = p;
        EXPECT_EQ(DeleteArpStep(Span(p), s), EditOutcome::Changed);
        std::vector<int> expected = Identity();
        expected.erase(expected.begin() + s);
        expected.push_back(0);
        EXPECT_EQ(Steps(p), expected) << "delete " << s;
        ExpectBlank(p, 63, s == 63 ? 64 : 64);
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 40, p.begin()));
    }
    for (int s : {0, 30, 63}) {
        Bytes p = Pattern();
        // Inserting pushes the later steps up and drops the old last one. The new blank step keeps
        // the last two bytes of the step it displaces, so after an insert at 30 they hold 31.
        EXPECT_EQ(InsertArpStep(Span(p), s), EditOutcome::Changed);
        std::vector<int> expected = Identity();
        expected.insert(expected.begin() + s, 0);
        expected.pop_back();
        EXPECT_EQ(Steps(p), expected) << "insert " << s;
        ExpectBlank(p, s, static_cast<std::uint8_t>(s + 1));
    }
    Bytes p = Pattern();
    const Bytes before = p;
    EXPECT_EQ(DeleteArpStep(Span(p), 64), EditOutcome::Refused);
    EXPECT_EQ(InsertArpStep(Span(p), -1), EditOutcome::Refused);
    EXPECT_EQ(p, before);
}

// Forward brings the last step inside the length to the front; backward sends the first one to its
// end. Steps past the length stay put, which is why the lists for length 4 go on to a fifth value.
TEST(ArpPattern, RotateTheFirstLengthSteps) {
    struct Case {
        int length;
        bool backward;
        std::vector<int> first; // expected first steps; the rest keep
    };
    const Case cases[] = {
        {4, false, {4, 1, 2, 3, 5}}, {4, true, {2, 3, 4, 1, 5}}, {1, false, {1, 2, 3}},
        {1, true, {1, 2, 3}},        {0, true, {1, 2, 3}}, // a damaged length counts as 1
        {-7, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Bytes p = Pattern();
        EXPECT_EQ(RotateArpSteps(Span(p), c.backward, c.length), EditOutcome::Changed);
        std::vector<int> expected = Identity();
        std::copy(c.first.begin(), c.first.end(), expected.begin());
        EXPECT_EQ(Steps(p), expected) << c.length << (c.backward ? " backward" : " forward");
    }
    // A length above 64 counts as 64, so 200 gives the same full rotation: 64, 1, 2 and so on up
    // to 63.
    for (int length : {64, 200}) {
        Bytes p = Pattern();
        RotateArpSteps(Span(p), false, length);
        std::vector<int> expected = Identity();
        std::rotate(expected.begin(), expected.end() - 1, expected.end());
        EXPECT_EQ(Steps(p), expected) << length;
    }
    Bytes p = Pattern();
    // The length is stored in header byte 25. RotateArpSteps doesn't read it and takes the length
    // as an argument.
    p[25] = 9;
    EXPECT_EQ(ArpPatternLength(CSpan(p)), 9);
}

TEST(ArpPattern, StepCopies) {
    struct Case {
        int first, last, target;
    };
    // In the first case steps 10 to 13 land on 60 to 63 and the remaining seven are dropped. The
    // others overlap upward or downward, or copy a single step.
    const Case cases[] = {{10, 20, 60}, {10, 20, 2}, {10, 20, 15}, {0, 63, 1}, {63, 63, 0}};
    for (const Case& c : cases) {
        Bytes p = Pattern();
        std::vector<int> expected = Identity();
        for (int s = c.first; s <= c.last; ++s)
            if (c.target + (s - c.first) <= 63)
                expected[c.target + (s - c.first)] = s + 1;
        EXPECT_EQ(CopyArpSteps(Span(p), c.first, c.last, c.target), EditOutcome::Changed);
        EXPECT_EQ(Steps(p), expected) << c.first << ".." << c.last << " to " << c.target;
    }
    Bytes p = Pattern();
    const Bytes before = p;
    EXPECT_EQ(CopyArpSteps(Span(p), 10, 20, 10), EditOutcome::Refused);
    EXPECT_EQ(CopyArpSteps(Span(p), 20, 10, 30), EditOutcome::Refused);
    EXPECT_EQ(CopyArpSteps(Span(p), 10, 64, 30), EditOutcome::Refused);
    EXPECT_EQ(p, before);
}

TEST(ArpPattern, InitAndPatternCopy) {
    // With full set, bytes 4 and 5 become 0xFF and 0x0F, otherwise 0. The last two bytes of each
    // step keep their old value s + 1 either way.
    for (bool full : {false, true}) {
        Bytes p = Pattern();
        EXPECT_EQ(InitArpSteps(Span(p), full), EditOutcome::Changed);
        for (int s = 0; s < 64; ++s) {
            const std::uint8_t* at = p.data() + 40 + 8 * s;
            const Bytes expected = {0,
                                    50,
                                    64,
                                    0,
                                    static_cast<std::uint8_t>(full ? 0xFF : 0),
                                    static_cast<std::uint8_t>(full ? 0x0F : 0),
                                    static_cast<std::uint8_t>(s + 1),
                                    static_cast<std::uint8_t>(s + 1)};
            ASSERT_EQ(Bytes(at, at + 8), expected) << s;
        }
    }

    Bytes current = Pattern();
    const Bytes source = Numbered(kPattern, 77);
    const Bytes before = current;
    // Both numbers must be user patterns, which start at 5, and they must differ. The first may go
    // up to 1032, so 1033 is refused.
    EXPECT_EQ(CopyArpPattern(Span(current), CSpan(source), 3, 10), EditOutcome::Refused);
    EXPECT_EQ(CopyArpPattern(Span(current), CSpan(source), 10, 4), EditOutcome::Refused);
    EXPECT_EQ(CopyArpPattern(Span(current), CSpan(source), 10, 10), EditOutcome::Refused);
    EXPECT_EQ(CopyArpPattern(Span(current), CSpan(source), 1033, 10), EditOutcome::Refused);
    EXPECT_EQ(current, before);
    EXPECT_EQ(CopyArpPattern(Span(current), CSpan(source), 1032, 5), EditOutcome::Changed);
    // The whole pattern is replaced, the 40 header bytes as well as the steps.
    EXPECT_EQ(current, source);
    EXPECT_TRUE(IsUserArpPattern(5));
    EXPECT_FALSE(IsUserArpPattern(4));
}
