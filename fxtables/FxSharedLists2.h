// Specs shared by the tables of effect types 62 to 134, besides those of
// FxSharedLists.h.
#pragma once

#include "fxtables/FxSharedLists.h"

// The later tables name some shared lists differently; each name refers to the one
// constant, so a row's spec pointer is the same whichever name the table uses.
inline constexpr const char* ModulationSources = ModulationSourceList;
inline constexpr const char* NoteLengthList = BaseNoteList;
inline constexpr const char* LfoSpeedSpec = LfoFrequencySpec;
inline constexpr const char* LfoSpeedModSpec = LfoFrequencyAmountSpec;

// One-sided "Wet/Dry" rows: raw 0..100, Dry .. v:100-v .. Wet.
extern const char WetDrySpec[];

// Tempo rows in hundredths of a beat per minute: 3999 follows the current mode's
// tempo ("MIDI"), 4000..30000 show 40.00..300.00.
extern const char TempoSpec[];

// The first two entries of NoteLengthList only (1/32 and 1/24), for note rows that
// store 0 or 1 in a four-bit field.
extern const char ShortNoteLengthList[];

// The 21 four-step rhythms of Sequence BPM Delay; list positions are the values.
// Steps are note glyphs of the bitmap font (0x19, or 0x1a for the triplet rhythms
// 15 to 20) or rests ("-" and glyph 0x01); a triplet rhythm ends in "3" and 0x01.
extern const char SequenceRhythmList[];
