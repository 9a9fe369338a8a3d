// Specs and layout rows shared by the effect parameter tables.
#pragma once

#include "model/ParamInfo.h"

// The 38 modulation sources of an effect parameter ("Source" rows); list positions are
// the values 0..37.
extern const char ModulationSourceList[];

// The ten note values 1/32 .. 1/1 of the tempo-synchronised rows ("Base Note").
extern const char BaseNoteList[];

// "LFO Freq" rows: raw 1..230 shown in Hz.
extern const char LfoFrequencySpec[];

// The modulation amount that follows an "LFO Freq" row and its "Source": raw -115..115.
extern const char LfoFrequencyAmountSpec[];

// Two-sided "Wet/Dry" rows: raw -100..100, -Wet .. Dry .. Wet.
extern const char BipolarWetDrySpec[];

// "Low Cut" (raw 0..104) and "High Cut" (raw 0..101) rows of the preamp and mic models.
extern const char LowCutFrequencySpec[];
extern const char HighCutFrequencySpec[];

// An empty line on the edit page.
inline constexpr ParamInfo SpacerRow = {"", "", -1, kParamNone, 0,  0,       0,       0,      0,
                                        0,  0,  0,  0,          "", nullptr, nullptr, nullptr};

// Ends the current column of the edit page; the next row starts the next column.
inline constexpr ParamInfo ColumnBreakRow = {
    "\n", "", -1, kParamNone, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr};
