// The tuning tables from which the scale copy command makes user scales.
// Index 0 is C, 11 is B. For Pure Major and Pure Minor, note k in key `key`
// is offset by ((note offset[k] - key offset[key]) x 128) / 330, dividing
// toward zero.
#pragma once

#include <cstdint>

// The pure-temperament tables (no range check: callers pass 0-11).
std::int32_t GetPureMajorOffset(std::int32_t note);
std::int32_t GetPureMajorKeyOffset(std::int32_t key);
std::int32_t GetPureMinorOffset(std::int32_t note);
std::int32_t GetPureMinorKeyOffset(std::int32_t key);
// The 12 offsets in cents of preset scales 3-8 (Arabic, Pythagoras,
// Werkmeister, Kirnberger, Slendro, Pelog); null for any other scale.
const std::int8_t* GetPresetScaleOffsets(std::int32_t scale);
// The stretch tuning: one offset in cents for each note 0-127.
const std::int8_t* GetStretchTuningTable();
