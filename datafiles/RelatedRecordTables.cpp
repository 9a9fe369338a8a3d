// Field maps, default blocks and value maps of the related instrument's
// program, combination and global records.
#include "datafiles/RelatedTables.h"

#include <array>

namespace RelatedTables {

namespace {

// Common to programs and combinations: bytes 620 to 663.
const std::uint8_t kDefaultBlockP[44] = {
    0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x7F, 0x40, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x7F, 0x00, 0x09, 0x10, 0x00,
};

// Bytes 664 to 1235: a 60-byte head and 64 step records of 8 bytes, every
// fourth of them (from 0 to 12) with its fifth byte set.
constexpr std::size_t kBlockQSize = 572;
constexpr std::uint8_t kBlockQProgramHead[60] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x05, 0x00, 0x0C, 0x03, 0x50, 0x81, 0x00,
    0x7F, 0x00, 0x7F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30,
    0x10, 0x00, 0x00, 0xB0, 0xB2, 0xB4, 0xB6, 0xBA, 0xBD, 0xBF, 0xB5, 0xBB, 0xCC, 0xCB, 0xEB,
};

constexpr std::array<std::uint8_t, kBlockQSize> MakeBlockQ(bool combination) {
    std::array<std::uint8_t, kBlockQSize> q{};
    for (std::size_t i = 0; i < 60; ++i)
        q[i] = kBlockQProgramHead[i];
    if (combination) {
        q[8] = 0x00;
        q[11] = 0x11;
        q[13] = 0x80;
    }
    for (std::size_t step = 0; step < 64; ++step) {
        const std::size_t at = 60 + 8 * step;
        q[at + 1] = 0x32;
        q[at + 2] = 0x64;
        q[at + 4] = (step == 0 || step == 4 || step == 8 || step == 12) ? 1 : 0;
    }
    return q;
}

constexpr std::array<std::uint8_t, kBlockQSize> kBlockQProgram = MakeBlockQ(false);
constexpr std::array<std::uint8_t, kBlockQSize> kBlockQCombi = MakeBlockQ(true);

// Program bytes 1256 to 1287.
const std::uint8_t kDefaultBlockR[32] = {
    0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x01, 0x00, 0x00, 0x39, 0x03, 0x7F, 0x00, 0x00, 0x00,
};

const FieldRun kProgramRuns[] = {
    {0, 24, 0, nullptr}, // name
    {24, 592, 24, nullptr},
    {616, 4, 616, nullptr},
    {620, 44, kFromBlock, kDefaultBlockP},
    {664, 572, kFromBlock, kBlockQProgram.data()},
    {1236, 20, 620, nullptr},
    {1256, 32, kFromBlock, kDefaultBlockR},
    {1288, 14, 640, nullptr},
    {1302, 2, kFromBlock, nullptr},
    {1304, 6, 658, nullptr}, // source 654 to 657 unused
    {1310, 2, kFromBlock, nullptr},
    {1312, 28, 668, nullptr}, // source 664 to 667 unused
    {1340, 24, 696, nullptr},
    {1364, 16, 720, nullptr},
    {1380, 760, 736, nullptr}, // two oscillators of 380 bytes
};

const FieldRun kCombiRuns[] = {
    {0, 24, 0, nullptr}, // name
    {24, 592, 24, nullptr},
    {616, 4, 616, nullptr},
    {620, 44, kFromBlock, kDefaultBlockP},
    {664, 572, kFromBlock, kBlockQCombi.data()},
    {1236, 32, 620, nullptr},
    {1268, 8, 652, nullptr},
    {1276, 704, 664, nullptr}, // 16 timbres of 44 bytes; source 660 to 663 unused
};

} // namespace

const FieldMap kProgramFieldMap = {kProgramRuns, sizeof kProgramRuns / sizeof kProgramRuns[0]};
const FieldMap kCombiFieldMap = {kCombiRuns, sizeof kCombiRuns / sizeof kCombiRuns[0]};

// Main categories 0 to 11 of this instrument, sub-category 0.
const std::uint8_t kProgramCategoryMap[8][8] = {
    {0, 1, 1, 0, 2, 2, 11, 11},     {4, 4, 4, 5, 5, 5, 11, 11},
    {8, 8, 8, 11, 11, 11, 11, 11},  {9, 9, 9, 11, 11, 11, 11, 11},
    {7, 7, 7, 7, 11, 11, 11, 11},   {6, 11, 11, 11, 11, 11, 11, 11},
    {10, 10, 10, 3, 3, 10, 10, 11}, {11, 11, 11, 11, 11, 11, 11, 11},
};

const std::uint8_t kCombiCategoryMap[8][8] = {
    {0, 1, 1, 0, 2, 2, 11, 11},     {4, 4, 4, 4, 4, 5, 5, 5},
    {8, 8, 8, 11, 11, 11, 11, 11},  {9, 9, 11, 11, 11, 11, 11, 11},
    {7, 7, 7, 7, 11, 11, 11, 11},   {6, 6, 11, 11, 11, 11, 11, 11},
    {10, 10, 10, 3, 3, 10, 10, 11}, {11, 11, 11, 11, 11, 11, 11, 11},
};

// 14 Tap Tempo, 15 ARP ON/OFF, 18 Mod Wheel, 19 CC#02, 20 CC#16 in this
// instrument's list; assignments it lacks become 0 (Off).
const std::uint8_t kFootSwitchMap[30] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 14, 15, 0, 18, 19, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// 15 ARP GATE, 16 ARP VELOCITY, 17 ARP SWING in this instrument's list.
const std::uint8_t kFootPedalMap[27] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 16, 17,
};

const GlobalRun kGlobalRuns[] = {
    {0, 4, 0},          {8, 5, 9}, {14, 48, 5136}, // user octave scales 0 to 3
    {206, 128, 5184},                              // user all-notes scale
    {334, 1536, 5312},                             // names 0 to 63 of the first category block
    {2638, 1536, 6848},                            // names 0 to 63 of the second category block
    {5968, 5, 8384},
};
const std::size_t kGlobalRunCount = sizeof kGlobalRuns / sizeof kGlobalRuns[0];

const DrumCategoryRow kStereoDrumCategories[] = {
    {-1, 0}, // negative numbers: Kick
    {3, 0},  // Kick
    {10, 1}, // Snare
    {18, 4}, // Tom
    {22, 3}, // Ride/Crash
    {23, 5}, // Perc
};
const std::size_t kStereoDrumCategoryCount =
    sizeof kStereoDrumCategories / sizeof kStereoDrumCategories[0];

const DrumCategoryRow kMonoDrumCategories[] = {
    {56, 0},  // Kick, negative numbers included
    {141, 1}, // Snare
    {177, 4}, // Tom
    {227, 2}, // H.H
    {251, 3}, // Ride/Crash
    {388, 5}, // Perc
    {482, 6}, // SFX
};
const std::size_t kMonoDrumCategoryCount =
    sizeof kMonoDrumCategories / sizeof kMonoDrumCategories[0];

} // namespace RelatedTables
