// Parameter tables and default blocks of the phaser and resonator effects
// (types 29 to 36).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 29 "Stereo Phaser"
const ParamInfo kFxRows_29[39] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Phaser"),
    FxFrame(1, 4, 5),
    FxParam(11, "Manual", "", 12, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(22, "Source", "", 18, 1, 6, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(23, "Amount", "", 18, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 4, 5),
    FxParam(12, "Depth", "", 13, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(13, "Source", "", 14, 3, 8, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(14, "Amount", "", 15, 1, 8, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 2, 5),
    FxParam(15, "Resonance", "", 16, 1, 8, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(16, "High Damp", "%", 17, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 4, 5),
    FxParam(0, "LFO Waveform", "", 4, 6, 6, 2, kParamSelector, 0, 1, "Triangle\nSine", 0),
    FxParam(1, "Shape", "", 4, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(2, "Phase", "deg", 5, 7, 12, 26, kParamNumber, -18, 18, "-18~18\t-180~180\t%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 5),
    FxParam(3, "LFO Freq", "Hz", 6, 5, 12, 25, kParamPiecewise, 1, 230, LfoFrequencySpec, 1),
    FxParam(4, "Source", "", 7, 5, 10, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(5, "Amount", "", 8, 3, 10, 26, kParamPiecewise, -115, 115, LfoFrequencyAmountSpec, 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "MIDI Sync", "", 9, 3, 3, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(7, "BPM", "", 9, 4, 18, 27, kParamPiecewise, 3999, 30000, "3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999),
    FxParam(8, "Base Note", "", 11, 3, 6, 25, kParamPopup, 0, 9, BaseNoteList, 0),
    FxParam(9, "Times", "", 11, 7, 12, 25, kParamNumber, 1, 32, "x%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(17, "Wet/Dry", "", 0, 1, 8, 26, kParamPiecewise, -100, 100, BipolarWetDrySpec, 0),
    FxParam(18, "Source", "", 1, 1, 6, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(19, "Amount", "", 1, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The bound of 64 is written out, so a shorter list would still compile with the remaining bytes
// zero, while a longer one is a compile error. In kFxRows_29 the first FxParam argument is unique
// to its row but does not follow page order: Manual is 11 and comes before LFO Waveform, which is
// 0, and 10, 20 and 21 are not used. A row moved for layout must therefore take its number along.
// Phase shows ten degrees for each stored step, so a stored 9 reads +90. BPM moves by 0.01 from
// 4000 upwards, so 12000 reads 120.00, and 3999 below that range reads MIDI.
const std::uint8_t kFxDefaults_29[64] = {
    0x64, 0x00, 0x00, 0x12, 0x00, 0xe7, 0x64, 0x04, 0x00, 0xf0, 0xf9, 0xb0, 0x40, 0xeb, 0x01, 0x00,
    0x50, 0x00, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 30 "Small Phaser"
const ParamInfo kFxRows_30[11] = {
    FxFrame(2, 1, 0),
    FxTitle("Small Phaser"),
    FxFrame(1, 10, 4),
    FxParam(0, "Speed", "Hz", 3, 5, 12, 25, kParamNumber, 5, 210, "5~100\t0.1~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v", 1),
    FxParam(1, "Color", "", 4, 5, 5, 2, kParamSelector, 0, 1, "Off\nOn", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(2, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(3, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(4, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The Speed text in kFxRows_30 joins three linear bands of growing coarseness: 0.02 Hz a step up
// to 100, 0.05 Hz up to 160 and 0.1 Hz up to 210. At the joins 100 reads 2.00 and 101 reads 2.05,
// then 160 reads 5.00 and 161 reads 5.10. The bands have to meet without a gap and cover the row's
// whole range of 5 to 210, or some stored value would have no text. When one band changes, its
// neighbours and the row's limits must be checked with it. Color needs no bands, as its two names
// match the range 0 to 1.
const std::uint8_t kFxDefaults_30[64] = {
    0xc8, 0x00, 0x00, 0x80, 0xc3, 0xbb, 0x99, 0x4a, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 31 "Orange Phaser"
const ParamInfo kFxRows_31[16] = {
    FxFrame(3, 1, 0),
    FxTitle("Orange Phaser"),
    FxFrame(1, 10, 5),
    FxParam(0, "Speed", "Hz", 3, 5, 12, 25, kParamNumber, 5, 210, "5~100\t0.1~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v", 1),
    FxParam(1, "Depth", "", 4, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(2, "Resonance", "", 5, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Manual", "", 6, 3, 9, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Two scales sit side by side in kFxRows_31: Resonance is shown as stored, from 0 to 100, while
// Manual is stored from 0 to 99 and shown one higher, so a stored 49 reads 50. Code that sets
// Manual from a displayed number has to subtract one first. Wet/Dry prints two figures from one
// value, the value itself and what is left to 100, so 30 reads 30:70. Its ends are named in place
// of figures, 0 as Dry and 100 as Wet. Amount is printed with its sign, so 25 reads +25 and zero
// reads +0.
const std::uint8_t kFxDefaults_31[64] = {
    0xc8, 0x00, 0x00, 0x40, 0x86, 0xac, 0x61, 0x49, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 32 "Black Phaser"
const ParamInfo kFxRows_32[16] = {
    FxFrame(3, 1, 0),
    FxTitle("Black Phaser"),
    FxFrame(1, 10, 5),
    FxParam(0, "Speed", "Hz", 3, 5, 12, 25, kParamNumber, 5, 210, "5~100\t0.1~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v", 1),
    FxParam(1, "Depth", "", 4, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(2, "Resonance", "", 5, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Manual", "", 6, 3, 9, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// These 64 bytes equal those of kFxDefaults_31, and kFxRows_32 differs from kFxRows_31 in its
// title alone. The two types are still separate arrays, so a change meant for both, such as a new
// Speed band or a different Resonance limit, has to be made in each place. Within the shared Speed
// scale a stored 130 lies 29 steps above 101 and so reads 3.50 Hz. The row count of 16 is written
// out as well: an extra row does not compile until the count is raised, and a removed row leaves a
// value-initialised entry at the end if the count stays.
const std::uint8_t kFxDefaults_32[64] = {
    0xc8, 0x00, 0x00, 0x40, 0x86, 0xac, 0x61, 0x49, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 33 "U-VIBE"
const ParamInfo kFxRows_33[15] = {
    FxFrame(3, 1, 0),
    FxTitle("U-VIBE"),
    FxFrame(1, 10, 5),
    FxParam(0, "Speed", "Hz", 3, 5, 12, 25, kParamNumber, 50, 210, "50~100\t1.0~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v", 1),
    FxParam(1, "Depth", "", 4, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(2, "Mix", "", 5, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(3, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(4, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(5, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Speed starts at 50 in kFxRows_33, where types 30 to 32 start at 5, but the scale is the same: 50
// reads 1.00 Hz in all four. A value below 50 taken over from one of those types would fall
// outside this row's range. The numbers do not carry over from type 32 either. Mix takes number 2,
// which is Resonance there, and with no Manual row the Wet/Dry, Source and Amount rows are 3, 4
// and 5 and not 4, 5 and 6. Code that picks a parameter by number must therefore know the effect
// type first.
const std::uint8_t kFxDefaults_33[64] = {
    0xc8, 0x00, 0x00, 0x40, 0x4e, 0x26, 0x63, 0x49, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 34 "Stereo Random Phaser"
const ParamInfo kFxRows_34[42] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Random Phaser"),
    FxFrame(1, 4, 5),
    FxParam(14, "Manual", "", 15, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(23, "Source", "", 18, 6, 11, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(24, "Amount", "", 19, 4, 11, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 5),
    FxParam(15, "Depth", "", 15, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(16, "Resonance", "", 16, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(17, "High Damp", "%", 17, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(0, "LFO Waveform", "", 3, 6, 7, 2, kParamSelector, 0, 2, "Step-Tri\nStep-Sin\nRandom", 0),
    FxParam(1, "Phase", "deg", 4, 0, 5, 26, kParamNumber, -18, 18, "-18~18\t-180~180\t%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 4, 5),
    FxParam(2, "LFO Freq", "Hz", 4, 6, 13, 25, kParamPiecewise, 1, 230, LfoFrequencySpec, 1),
    FxParam(3, "Source", "", 5, 6, 11, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(4, "Amount", "", 6, 4, 11, 26, kParamPiecewise, -115, 115, LfoFrequencyAmountSpec, 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(5, "Step Freq", "Hz", 8, 4, 11, 25, kParamPiecewise, 1, 200, "1~99\t0.05~4.95\t%.2f,v\n100~149\t5~9.9\t%.2f,v\n150~170\t10~20\t%.2f,v\n171~200\t21~50\t%.2f,v", 1),
    FxParam(6, "Amount", "", 9, 4, 11, 26, kParamPiecewise, -100, 100, "-100~-86\t-50~-22\t%+.1f,v\n-85~-76\t-20~-11\t%+.1f,v\n-75~-51\t-10~-5.2\t%+.2f,v\n-50~50\t-5~5\t%+.2f,v\n51~75\t5.2~10\t%+.2f,v\n76~85\t11~20\t%+.1f,v\n86~100\t22~50\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 5, 4),
    FxParam(7, "MIDI Sync", "", 10, 4, 4, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(8, "BPM", "", 10, 5, 19, 27, kParamPiecewise, 3999, 30000, "3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999),
    FxParam(9, "Base Note", "", 12, 4, 7, 25, kParamPopup, 0, 9, BaseNoteList, 0),
    FxParam(10, "Times", "", 13, 0, 5, 25, kParamNumber, 1, 32, "x%.0f,v", 1),
    SpacerRow,
    FxFrame(1, 5, 4),
    FxParam(11, "Step Base Note", "", 13, 6, 9, 25, kParamPopup, 0, 9, BaseNoteList, 0),
    FxParam(12, "Times", "", 14, 2, 7, 25, kParamNumber, 1, 32, "%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(18, "Wet/Dry", "", 0, 1, 8, 26, kParamPiecewise, -100, 100, BipolarWetDrySpec, 0),
    FxParam(19, "Source", "", 1, 1, 6, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(20, "Amount", "", 1, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Step Freq in kFxRows_34 has four bands with steps of 0.05, 0.1, 0.5 and 1 Hz, so 99 reads 4.95,
// 149 reads 9.90, 170 reads 20.00 and 200 reads 50.00. The Amount below it mirrors its bands
// around zero: 0.1 a step up to 50, then 0.2, 1 and 2. Thus 75 reads +10.00, 76 reads +11.0 and 86
// reads +22.0, with the same figures negative on the other side. An edit to one positive band
// needs the matching negative band changed too, or equal amounts up and down would no longer read
// alike.
const std::uint8_t kFxDefaults_34[64] = {
    0x9c, 0x01, 0x00, 0x52, 0x92, 0x02, 0x00, 0x00, 0x40, 0x06, 0xe0, 0xf3, 0x81, 0x81, 0x04, 0x5a,
    0x4f, 0x2d, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 35 "Stereo Envelope Phaser"
const ParamInfo kFxRows_35[30] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Envelope Phaser"),
    FxFrame(1, 4, 5),
    FxCaption("L Manual"),
    FxParam(0, "Bottom", "", 3, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Top", "", 4, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 5),
    FxCaption("R Manual"),
    FxParam(2, "Bottom", "", 5, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Top", "", 6, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(4, "Sweep Mode", "", 7, 2, 2, 2, kParamSelector, 0, 1, "EG\nD-mod", 0),
    FxParam(5, "Source", "", 7, 3, 8, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(6, "EG Attack", "", 8, 1, 7, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(7, "EG Decay", "", 9, 0, 6, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 4, 4),
    FxParam(8, "Resonance", "", 9, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(9, "High Damp", "%", 10, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(10, "Wet/Dry", "", 0, 1, 8, 26, kParamPiecewise, -100, 100, BipolarWetDrySpec, 0),
    FxParam(11, "Source", "", 1, 1, 6, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(12, "Amount", "", 1, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Names repeat within kFxRows_35: Bottom and Top occur under both the L Manual and R Manual
// captions, and Source belongs once to the sweep and once to Wet/Dry. The first FxParam argument
// tells them apart, with 0 and 1 for the left pair, 2 and 3 for the right, 5 and 11 for the
// sources. Here the numbers 0 to 12 do follow page order, unlike in kFxRows_34. EG Attack and EG
// Decay are stored from 0 and shown from 1, so 0 reads 1 and 99 reads 100, whereas the manual
// limits are shown as stored.
const std::uint8_t kFxDefaults_35[64] = {
    0x9c, 0x01, 0x00, 0xd2, 0x57, 0xc6, 0x85, 0x19, 0xb2, 0x13, 0x71, 0xc0, 0x81, 0x81, 0x04, 0x5a,
    0x4f, 0x2d, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 36 "2Voice Resonator"
const ParamInfo kFxRows_36[45] = {
    FxFrame(4, 1, 0),
    FxTitle("2Voice Resonator"),
    FxFrame(2, 1, 5),
    FxParam(3, "Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxFrame(2, 2, 5),
    FxParam(0, "Control Mode", "", 3, 5, 6, 25, kParamSelector, 0, 2, "Manual\nLFO\nD-mod", 0),
    FxParam(2, "Dmod Source", "", 4, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxFrame(1, 7, 5),
    FxCaption("Voice1"),
    FxParam(6, "Pitch", "", 11, 0, 6, 25, kParamPopup, 0, 26, "81\tA6\n82\tA#6\n83\tB6\n84\tC7\n85\tC#7\n86\tD7\n87\tD#7\n88\tE7\n89\tF7\n90\tF#7\n91\tG7\n92\tG#7\n93\tA7\n94\tA#7\n95\tB7\n96\tC8\n97\tC#8\n98\tD8\n99\tD#8\n100\tE8\n101\tF8\n102\tF#8\n103\tG8\n104\tG#8\n105\tA8\n106\tA#8\n107\tB8", 81),
    FxParam(19, "Fine", "cent", 11, 7, 10, 26, kParamNumber, -5, 5, "-5~5\t-50~50\t%+.0f,v", 0),
    FxParam(12, "Level", "", 14, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(8, "Resonance", "", 12, 3, 10, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(10, "High Damp", "%", 13, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(14, "Pan", "", 15, 1, 4, 26, kParamNumber, -6, 6, "-6~-1\tL%1.0f,-1*v\n0\tC\n1~6\tR%1.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    FxParam(1, "LFO/Dmod Invert", "", 3, 7, 7, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(5, "Mod Depth", "", 10, 0, 7, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxFrame(1, 7, 5),
    FxCaption("Voice2"),
    FxParam(7, "Pitch", "", 15, 5, 11, 25, kParamPopup, 0, 26, "81\tA6\n82\tA#6\n83\tB6\n84\tC7\n85\tC#7\n86\tD7\n87\tD#7\n88\tE7\n89\tF7\n90\tF#7\n91\tG7\n92\tG#7\n93\tA7\n94\tA#7\n95\tB7\n96\tC8\n97\tC#8\n98\tD8\n99\tD#8\n100\tE8\n101\tF8\n102\tF#8\n103\tG8\n104\tG#8\n105\tA8\n106\tA#8\n107\tB8", 81),
    FxParam(20, "Fine", "cent", 16, 4, 7, 26, kParamNumber, -5, 5, "-5~5\t-50~50\t%+.0f,v", 0),
    FxParam(13, "Level", "", 18, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Resonance", "", 17, 0, 7, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(11, "High Damp", "%", 18, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(15, "Pan", "", 19, 6, 9, 26, kParamNumber, -6, 6, "-6~-1\tL%1.0f,-1*v\n0\tC\n1~6\tR%1.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 3, 4),
    FxCaption("LFO"),
    FxParam(4, "LFO Freq", "Hz", 5, 6, 13, 25, kParamPiecewise, 1, 230, LfoFrequencySpec, 1),
    SpacerRow,
    FxFrame(1, 7, 4),
    FxParam(23, "MIDI Sync", "", 6, 6, 6, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(24, "BPM", "", 6, 7, 21, 27, kParamPiecewise, 3999, 30000, "3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999),
    FxParam(25, "Base Note", "", 8, 6, 9, 25, kParamPopup, 0, 9, BaseNoteList, 0),
    FxParam(26, "Times", "", 9, 2, 7, 25, kParamNumber, 1, 32, "x%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(16, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(17, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(18, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Voice1 and Voice2 in kFxRows_36 take alternate numbers, 6, 8, 10, 12, 14 against 7, 9, 11, 13,
// 15, but Fine breaks the pattern with 19 and 20, so adding one to a Voice1 number works for Fine
// as well. Each Pitch list holds 27 entries, labelled 81 to 107, to match the range 0 to 26; an
// added note needs a higher maximum in both voices. Fine moves ten cents a step, so -3 reads -30.
// Pan drops the minus sign and puts a letter in front: -4 reads L4, 0 reads C and 4 reads R4.
const std::uint8_t kFxDefaults_36[64] = {
    0x64, 0x00, 0x00, 0x39, 0x00, 0x80, 0x82, 0xcf, 0x47, 0x06, 0x5a, 0x54, 0x30, 0x55, 0x90, 0x75,
    0x0b, 0x5a, 0x0a, 0xb2, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
