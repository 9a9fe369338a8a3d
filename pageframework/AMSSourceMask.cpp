/*
 * Works out at compile time which source positions each program parameter accepts, and finds a
 * parameter's entry at run time. Numbered sets of position ranges are expanded into arrays of
 * flags, and each parameter id is paired with a set by number. Parameters with the same set share
 * one flag array, because a table entry only points to it. Nothing is allocated, so the entries
 * handed out stay valid for the whole run.
 */
#include "pageframework/AMSSourceMask.h"

#include <cstddef>

namespace {

constexpr int kProgramEdit = 3;
constexpr int kOsc2Offset = 0x1000;
constexpr int kSetCount = 13;

// A set as its selectable ranges of positions (inclusive).
struct Range {
    int first, last;
};
// Only the first count ranges are real. The unused ones are zero and would read as the range 0 to
// 0, so a loop must stop at count.
struct SetRanges {
    Range ranges[4];
    int count;
};

// Set numbers start at 1, so set n is element n - 1. Position 0 is in every set, and only set 4
// goes past position 46.
constexpr SetRanges kSetRanges[kSetCount] = {
    {{{0, 2}, {8, 46}}, 2},                     // 1
    {{{0, 46}}, 1},                             // 2
    {{{0, 0}, {11, 46}}, 2},                    // 3
    {{{0, 0}, {13, 50}}, 2},                    // 4
    {{{0, 2}, {4, 5}, {8, 8}, {14, 46}}, 4},    // 5
    {{{0, 5}, {8, 46}}, 2},                     // 6
    {{{0, 2}, {8, 8}, {11, 12}, {14, 46}}, 4},  // 7
    {{{0, 3}, {5, 5}, {11, 12}, {14, 46}}, 4},  // 8
    {{{0, 7}, {9, 46}}, 2},                     // 9
    {{{0, 4}, {8, 8}, {15, 46}}, 3},            // 10
    {{{0, 5}, {7, 46}}, 2},                     // 11
    {{{0, 0}, {2, 46}}, 2},                     // 12
    {{{0, 1}, {3, 46}}, 2},                     // 13
};

using Flags = std::array<std::array<std::uint8_t, kAMSSourceCount>, kSetCount>;

// For example, set 3 gets ones at position 0 and at 11 to 46, and zeros at 1 to 10 and 47 to 50. A
// range ending past position 50 would fail to compile, since a constant expression may not write
// outside an array.
constexpr Flags MakeFlags() {
    Flags flags{};
    for (int s = 0; s < kSetCount; ++s)
        for (int r = 0; r < kSetRanges[s].count; ++r)
            for (int i = kSetRanges[s].ranges[r].first; i <= kSetRanges[s].ranges[r].last; ++i)
                flags[s][i] = 1;
    return flags;
}

// Must keep static storage: the table entries hold pointers into these rows.
constexpr Flags kFlags = MakeFlags();

// {parameter id, set number}.
struct Assignment {
    int id, set;
};

constexpr Assignment kProgramWide[] = {
    {0x108, 1}, {0x10C, 1}, {0x110, 1}, {0x118, 2}, {0x205, 3}, {0x209, 3}, {0x20B, 3}, {0x208, 4},
};

constexpr Assignment kOscillator[] = {
    {0x607, 1},  {0xA09, 1},  {0xA0D, 1},  {0xA12, 1},  {0xA17, 1},  {0xD08, 1},  {0xD0C, 1},
    {0xD11, 1},  {0xD16, 1},  {0x808, 2},  {0x908, 2},  {0x804, 2},  {0x904, 2},  {0xA1C, 2},
    {0xF01, 2},  {0xD1B, 2},  {0x603, 5},  {0x615, 6},  {0x617, 6},  {0x702, 6},  {0x703, 6},
    {0xC06, 6},  {0xC08, 6},  {0x506, 6},  {0x50B, 6},  {0x50D, 6},  {0x50F, 6},  {0x701, 7},
    {0x80B, 8},  {0x80D, 8},  {0x90B, 8},  {0x90D, 8},  {0x704, 9},  {0xC02, 10}, {0x406, 11},
    {0x40B, 11}, {0x40D, 11}, {0x40F, 11}, {0x1001, 12}, {0x1003, 12}, {0x100C, 12},
    {0x1013, 12}, {0x1014, 12}, {0x1101, 13}, {0x1103, 13}, {0x110C, 13}, {0x1113, 13},
    {0x1114, 13},
};

constexpr std::size_t kWide = sizeof kProgramWide / sizeof kProgramWide[0];
constexpr std::size_t kOsc = sizeof kOscillator / sizeof kOscillator[0];
static_assert(kWide + 2 * kOsc == kAMSSourceMaskEntryCount, "8 program-wide, 48 per oscillator");

// The program-wide entries, oscillator 1's, then oscillator 2's: the same
// ids plus 0x1000 with the same sets, so the twins cannot drift apart.
constexpr std::array<AMSSourceMaskEntry, kAMSSourceMaskEntryCount> MakeTable() {
    std::array<AMSSourceMaskEntry, kAMSSourceMaskEntryCount> table{};
    std::size_t n = 0;
    for (const Assignment& a : kProgramWide)
        table[n++] = {kProgramEdit, a.id, kFlags[a.set - 1].data()};
    for (const Assignment& a : kOscillator)
        table[n++] = {kProgramEdit, a.id, kFlags[a.set - 1].data()};
    // For example, 0x607 with set 1 is entered again as 0x1607 with set 1. The lowest shifted id,
    // 0x1406, lies above oscillator 1's highest, 0x1114, so the two groups cannot collide.
    for (const Assignment& a : kOscillator)
        table[n++] = {kProgramEdit, a.id + kOsc2Offset, kFlags[a.set - 1].data()};
    return table;
}

} // namespace

constexpr std::array<AMSSourceMaskEntry, kAMSSourceMaskEntryCount> kTable = MakeTable();
const std::array<AMSSourceMaskEntry, kAMSSourceMaskEntryCount> AMSSourceMaskTable = kTable;

const AMSSourceMaskEntry* FindAMSSourceMask(int sectionKind, int paramId) {
    if (sectionKind != kProgramEdit)
        return nullptr;
    // Comparing the id is enough, because each entry has the kind checked above. The ids are all
    // different, so the first match is the only one.
    for (const AMSSourceMaskEntry& e : AMSSourceMaskTable)
        if (e.paramId == paramId)
            return &e;
    return nullptr;
}
