/*
 * Fixed tuning offsets read by index, with no state beyond constant arrays. Each pure getter
 * returns one table value, and the caller combines a note offset with a key offset. The preset and
 * stretch getters return pointers into static tables, which stay valid for the life of the program
 * and must not be freed.
 */
#include "model/ScaleTables.h"

namespace {

// Each pure table is 16 bytes; the last four are unused.
const std::int8_t kPureMajorNote[16] = {40, -35, 50, 80, 5, 35, -40, 45, -30, 0, 85, 10};
// Mirrors the note table around A: entry k equals note entry (9 - k) modulo 12, so key 2 takes
// note 7 (45) and key 10 takes note 11 (10). A change to one table needs the matching change in
// the other. The minor pair follows the same rule.
const std::int8_t kPureMajorKey[16] = {0, -30, 45, -40, 35, 5, 80, 50, -35, 40, 10, 85};
const std::int8_t kPureMinorNote[16] = {40, 125, 50, 80, 5, 35, 120, 45, 75, 0, 85, 10};
const std::int8_t kPureMinorKey[16] = {0, 75, 45, 120, 35, 5, 80, 50, 125, 40, 10, 85};

constexpr std::int32_t kFirstPresetScale = 3;
constexpr std::int32_t kPresetScaleCount = 6;
const std::int8_t kPresetScales[kPresetScaleCount][12] = {
    {0, 0, 0, 0, -52, 0, 0, 0, 0, 0, 0, -52},            // Arabic
    {0, 14, 4, -6, 8, -2, 12, 2, 16, 6, -4, 10},         // Pythagoras
    {0, -10, -8, -6, -10, -2, -12, -4, -8, -12, -4, -8}, // Werkmeister
    {0, -9, -7, -6, -13, -2, -9, -3, -8, -10, -4, -12},  // Kirnberger
    {0, 0, 63, 0, 0, -14, 0, 39, 0, 75, 0, 0},           // Slendro
    {0, 0, -33, 0, 12, 37, 0, -17, 0, 35, 0, 0},         // Pelog
};

// The middle does not rise steadily: notes 62 to 67 read -1, 1, 0, 1, 1, 0, so interpolation would
// not reproduce the table.
const std::int8_t kStretch[128] = {
    -12, -12, -12, -12, -11, -11, -11, -11, -10, -10, -10, -10, -9, -9, -9, -9, // 0-15
    -8,  -8,  -8,  -8,  -7,  -7,  -7,  -7,  -6,  -6,  -6,  -6,  -5, -5, -5, -5, // 16-31
    -4,  -4,  -4,  -4,  -3,  -3,  -3,  -3,  -2,  -2,  -2,  -2,  -2, -1, -1, -1, // 32-47
    -1,  -1,  -1,  -1,  -1,  0,   0,   0,   0,   0,   0,   0,   0,  0,  -1, 1,  // 48-63
    0,   1,   1,   0,   1,   0,   0,   1,   1,   1,   1,   1,   1,  2,  2,  2,  // 64-79
    2,   3,   3,   3,   4,   4,   4,   5,   5,   5,   6,   6,   6,  6,  7,  7,  // 80-95
    7,   7,   8,   8,   8,   8,   9,   9,   9,   9,   10,  10,  10, 10, 11, 11, // 96-111
    11,  11,  12,  12,  12,  12,  13,  13,  13,  13,  14,  14,  14, 14, 15, 15, // 112-127
};

} // namespace

std::int32_t GetPureMajorOffset(std::int32_t note) {
    return kPureMajorNote[note];
}
std::int32_t GetPureMajorKeyOffset(std::int32_t key) {
    return kPureMajorKey[key];
}
std::int32_t GetPureMinorOffset(std::int32_t note) {
    return kPureMinorNote[note];
}
std::int32_t GetPureMinorKeyOffset(std::int32_t key) {
    return kPureMinorKey[key];
}

// Scales 3 to 8 pick rows 0 to 5, so scale 4 gives row 1. Scales 2 and 9 already give null, which
// the caller must test for.
const std::int8_t* GetPresetScaleOffsets(std::int32_t scale) {
    if (scale < kFirstPresetScale || scale >= kFirstPresetScale + kPresetScaleCount)
        return nullptr;
    return kPresetScales[scale - kFirstPresetScale];
}

const std::int8_t* GetStretchTuningTable() {
    return kStretch;
}
