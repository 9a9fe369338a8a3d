// The names of the instrument's built-in drum patterns (24 characters each,
// blank-padded); pattern 0 is "Off".
#pragma once

constexpr int kPresetDrumPatternCount = 701;
extern const char* const kPresetDrumPatternNames[kPresetDrumPatternCount];
