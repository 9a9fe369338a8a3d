// Parameter tables and default blocks of the drive, amplifier, cabinet and preamp effects
// (types 20 to 28).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 20 "Overdrive/Hi-Gain Wah"
const ParamInfo kFxRows_20[43] = {
    FxFrame(4, 1, 0),
    FxTitle("Overdrive/Hi-Gain Wah"),
    FxFrame(1, 10, 5),
    FxParam(0, "Wah", "", 3, 5, 5, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(1, "Source", "", 3, 6, 11, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Switch Mode", "", 4, 4, 4, 2, kParamSelector, 0, 1, "Toggle\nMoment", 0),
    SpacerRow,
    FxParam(3, "Sweep Range", "", 4, 5, 9, 26, kParamNumber, -10, 10, "%+.0f,v", 0),
    FxParam(4, "Source", "", 5, 2, 7, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    SpacerRow,
    FxParam(5, "Drive Mode", "", 6, 0, 0, 2, kParamSelector, 0, 1, "Overdrive\nHi-Gain", 0),
    FxParam(6, "Drive", "", 6, 1, 7, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(7, "Pre Low Cut", "", 7, 0, 3, 25, kParamNumber, 0, 10, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 4, 5),
    SpacerRow,
    FxParam(16, "Mid2 CutOff", "Hz", 13, 5, 10, 25, kParamNumber, 0, 55, "0~4\t500~900\t%.0f,v\n5~25\t1~5\t%.1fk,v\n26~55\t5.5~20\t%.1fk,v", 0),
    FxParam(17, "Mid2 Q", "", 14, 3, 8, 25, kParamNumber, 0, 60, "0~24\t0.5~2.9\t%.1f,v\n25~60\t3~10\t%.1f,v", 0),
    FxParam(18, "Mid2 Gain", "dB", 15, 1, 6, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    FxFrame(1, 3, 5),
    FxParam(13, "Mid1 CutOff", "Hz", 11, 3, 8, 25, kParamNumber, 1, 63, "1~7\t300~900\t%.0f,v\n8~28\t1~3\t%.1fk,v\n29~63\t3.2~10\t%.1fk,v", 1),
    FxParam(14, "Mid1 Q", "", 12, 1, 6, 25, kParamNumber, 0, 60, "0~24\t0.5~2.9\t%.1f,v\n25~60\t3~10\t%.1f,v", 0),
    FxParam(15, "Mid1 Gain", "dB", 12, 7, 12, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    FxFrame(1, 3, 5),
    FxParam(11, "Low CutOff", "Hz", 9, 7, 12, 25, kParamNumber, 0, 49, "0~48\t20~980\t%.0f,v\n49\t1.0k", 0),
    FxParam(12, "Low Gain", "dB", 10, 5, 10, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(8, "Output Level", "", 7, 4, 9, 25, kParamNumber, 0, 50, "%.0f,v", 0),
    FxParam(9, "Source", "", 8, 2, 7, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(10, "Amount", "", 9, 0, 6, 26, kParamNumber, -50, 50, "%+.0f,v", 0),
    FxFrame(1, 7, 4),
    FxParam(19, "Direct Mix", "", 15, 7, 12, 25, kParamNumber, 0, 50, "%.0f,v", 0),
    FxParam(20, "Speaker Simulation", "", 16, 5, 5, 25, kParamSwitch, 0, 1, "Off\nOn", 0),
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(21, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(22, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(23, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// This block differs from that of type 122 at offsets 6 and 7 alone, but the two tables aren't
// interchangeable. Drive stops at 100 here and at 120 there, and the Output Level column is split
// 3 + 7 here and 4 + 6 there, where one more SpacerRow makes 44 rows instead of 43. Both splits
// add up to 10, as 4 + 3 + 3 does in the column before. The filter scales are the same in both:
// Low CutOff moves 20 Hz a step, so raw 10 shows 220, and a Mid Q of raw 30 is 3 + 5 x 0.2 = 4.0.
const std::uint8_t kFxDefaults_20[64] = {
    0xc8, 0x00, 0x00, 0x00, 0xd0, 0x2a, 0x64, 0xa5, 0x00, 0x00, 0x82, 0xf1, 0x8a, 0xa1, 0x1c, 0x67,
    0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 21 "Stereo Guitar Cabinet"
const ParamInfo kFxRows_21[11] = {
    FxFrame(2, 1, 0),
    FxTitle("Stereo Guitar Cabinet"),
    FxFrame(1, 10, 4),
    FxParam(3, "Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Type", "", 3, 5, 8, 25, kParamSelector, 0, 9, "TWEED - 1x12\nTWEED - 4x10\nBLACK - 2x10\nBLACK - 2x12\nZEB TAMRI - 1x12\nZEB VELDO - 2x12\nZEB BRASK - 4x12|ZEB BRASK 4x12\nUK H30 - 4x12\nUK T75 - 4x12\nUS V30 - 4x12", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The Wet/Dry text above prints two figures, v and 100-v, so raw 30 shows 30:70, and raw 5 gets a
// leading blank because %2.0f pads to two places. The ends 0 and 100 are taken out as Dry and Wet,
// so the ratio only has to cover 1 to 99. The text is written out again in each table from type 20
// to type 28, so a new wording has to be entered in all nine. Type has ten names for 0 to 9, with
// the barred pair of ZEB BRASK spellings counting as one name.
const std::uint8_t kFxDefaults_21[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x00, 0x0c, 0xaa, 0x00, 0x00, 0x64, 0x00, 0x40, 0x82, 0xe2, 0x19, 0x67,
    0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 22 "Stereo Bass Cabinet"
const ParamInfo kFxRows_22[11] = {
    FxFrame(2, 1, 0),
    FxTitle("Stereo Bass Cabinet"),
    FxFrame(1, 10, 4),
    FxParam(3, "Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Type", "", 3, 5, 8, 25, kParamSelector, 0, 11, "LA - 4x10\nMODERN - 4x10\nMETAL - 4x10\nCLASSIC - 8x10\nUK - 4x12\nSTUDIO - 1x15\nJAZZ - 1x15\nZEB MURDEL - 2x15|ZEB MURDEL 2x15\nUS - 2x15\nUK - 4x15\nLA - 1x18\nCOMBI - 1x12 & 1x18|CMB 1x12&1x18", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The rows above are those of type 21 with another title and another Type list, whose twelve names
// raise the maximum from 9 to 11. A value is the place of a name counted from 0, so 3 is CLASSIC -
// 8x10. Add new names at the end and raise the maximum with them: a name put in the middle moves
// those after it, and a value stored earlier would then select a different cabinet. Type 24 holds
// the same list as a literal of its own under Cabinet Type, so make an edit in both places to keep
// the numbers in step.
const std::uint8_t kFxDefaults_22[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x64, 0x2a, 0x64, 0xa5, 0x00, 0x00, 0x82, 0xf1, 0x8a, 0xa1, 0x1c, 0x67,
    0x20, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 23 "Bass Amp Model"
const ParamInfo kFxRows_23[29] = {
    FxFrame(3, 1, 0),
    FxTitle("Bass Amp Model"),
    FxFrame(1, 2, 5),
    FxParam(3, "Type", "", 3, 5, 7, 25, kParamSelector, 0, 6, "LA STUDIO\nJAZZ COMBO\nGOLD PANEL\nSCOOPED\nVALVE2\nVALVE\nCLASSIC", 0),
    SpacerRow,
    FxFrame(1, 8, 5),
    FxParam(4, "Volume", "", 4, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(5, "Source", "", 4, 7, 12, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(6, "Amount", "", 5, 5, 12, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(7, "Bass", "", 6, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(8, "Middle", "", 7, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Middle Range", "", 8, 3, 5, 25, kParamNumber, 0, 4, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(10, "Treble", "", 8, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(11, "Presence", "", 9, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Both Source rows above state their upper bound, 37, beside ModulationSourceList instead of
// taking it from the list, so a change in the length of that list means editing the popup rows of
// this group as well. Type has seven names for 0 to 6. Middle Range has no names: its five
// settings show as the bare numbers 0 to 4. In the middle column the frames are split 2 + 3 + 2 +
// 3, which comes to 10 just as 2 + 8 does in the first, so a frame that grows has to take its
// share from a neighbour.
const std::uint8_t kFxDefaults_23[64] = {
    0xc8, 0x00, 0x00, 0x99, 0x23, 0x00, 0x80, 0x27, 0x93, 0x11, 0x8a, 0xf1, 0x8a, 0xa1, 0x1c, 0x67,
    0x20, 0x03, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 24 "Bass Amp Model + Cabinet"
const ParamInfo kFxRows_24[34] = {
    FxFrame(4, 1, 0),
    FxTitle("Bass Amp Model + Cabinet"),
    FxFrame(1, 2, 5),
    FxParam(3, "Amp Type", "", 3, 5, 7, 25, kParamSelector, 0, 6, "LA STUDIO\nJAZZ COMBO\nGOLD PANEL\nSCOOPED\nVALVE2\nVALVE\nCLASSIC", 0),
    SpacerRow,
    FxFrame(1, 8, 5),
    FxParam(4, "Volume", "", 4, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(5, "Source", "", 4, 7, 12, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(6, "Amount", "", 5, 5, 12, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(7, "Bass", "", 6, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(8, "Middle", "", 7, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Middle Range", "", 8, 3, 5, 25, kParamNumber, 0, 4, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(10, "Treble", "", 8, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(11, "Presence", "", 9, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(12, "Cabinet On", "", 10, 4, 4, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(13, "Cabinet Type", "", 10, 5, 8, 25, kParamSelector, 0, 11, "LA - 4x10\nMODERN - 4x10\nMETAL - 4x10\nCLASSIC - 8x10\nUK - 4x12\nSTUDIO - 1x15\nJAZZ - 1x15\nZEB MURDEL - 2x15|ZEB MURDEL 2x15\nUS - 2x15\nUK - 4x15\nLA - 1x18\nCOMBI - 1x12 & 1x18|CMB 1x12&1x18", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The amp part of this table repeats type 23, with Type renamed Amp Type and the same numbers 3 to
// 11 on its parameters. The cabinet column adds five elements, namely a break, a spacer, a frame
// and parameters 12 and 13, which takes 29 to 34 and the opening frame's first number from 3 to 4.
// The two default blocks are equal except at offsets 10 and 11. The copies aren't linked, so a
// change to an amp row or an amp name in one type has to be repeated in the other if both are to
// offer the same amps.
const std::uint8_t kFxDefaults_24[64] = {
    0xc8, 0x00, 0x00, 0x99, 0x23, 0x00, 0x80, 0x27, 0x93, 0x11, 0xba, 0xf0, 0x8a, 0xa1, 0x1c, 0x67,
    0x20, 0x03, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 25 "Treble Booster"
const ParamInfo kFxRows_25[12] = {
    FxFrame(2, 1, 0),
    FxTitle("Treble Booster"),
    FxFrame(1, 10, 4),
    FxParam(0, "Drive", "", 3, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 1),
    FxParam(1, "Level", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 1),
    FxParam(2, "Tone", "", 5, 3, 9, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(3, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(4, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(5, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Drive and Tone above hold 0 to 99 but show 1 to 100, one more than the raw number, so raw 49
// shows 50. Level between them holds and shows 0 to 100. Full scale is therefore raw 99 for Drive
// and Tone but raw 100 for Level, and a raw number copied from one to the other is off by one on
// the page. Unlike most tables of this group, this one numbers its own parameters first, 0 to 2,
// and gives Wet/Dry, Source and Amount 3 to 5, so code that picks Wet/Dry by number can't assume
// 0.
const std::uint8_t kFxDefaults_25[64] = {
    0xc8, 0x00, 0x00, 0x40, 0xc8, 0xbb, 0x99, 0x4a, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 26 "Tube PreAmp Modeling"
const ParamInfo kFxRows_26[26] = {
    FxFrame(3, 1, 0),
    FxTitle("Tube PreAmp Modeling"),
    FxFrame(1, 10, 5),
    FxCaption("Tube 1"),
    FxParam(3, "Low Cut", "Hz", 3, 5, 11, 25, kParamNumber, 0, 104, LowCutFrequencySpec, 0),
    FxParam(4, "High Cut", "Hz", 4, 4, 10, 25, kParamNumber, 0, 101, HighCutFrequencySpec, 0),
    FxParam(5, "Gain", "dB", 5, 3, 9, 26, kParamPiecewise, -48, 48, "-48~48\t-24~24\t%+.1f,v", 0),
    FxParam(6, "Saturation", "%", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(7, "Bias", "", 7, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(8, "Phase", "", 8, 0, 0, 2, kParamSelector, 0, 1, "Normal\nWet Invert", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxCaption("Tube 2"),
    FxParam(9, "Low Cut", "Hz", 8, 1, 7, 25, kParamNumber, 0, 104, LowCutFrequencySpec, 0),
    FxParam(10, "High Cut", "Hz", 9, 0, 6, 25, kParamNumber, 0, 101, HighCutFrequencySpec, 0),
    FxParam(11, "Gain", "dB", 9, 7, 13, 26, kParamPiecewise, -48, 48, "-48~48\t-24~24\t%+.1f,v", 0),
    FxParam(12, "Saturation", "%", 10, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(13, "Bias", "", 11, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(14, "Output Level", "dB", 12, 4, 11, 26, kParamPiecewise, -96, 0, "-96~0\t-48~0\t%+.1f,v", -96),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Gain and Output Level above are held in half decibels. Raw -48 to 48 shows as -24 to 24, so raw
// 7 reads +3.5, and raw -96 to 0 shows as -48 to 0, so raw -13 reads -6.5. Code that sets them
// from a figure in dB has to double it first. The plus flag in %+.1f also signs zero, which reads
// +0.0. Parameters 3 to 8 belong to the first tube and 9 to 14 to the second. The two sets aren't
// parallel: the first ends with Phase, where 1 is Wet Invert, and the second with Output Level.
const std::uint8_t kFxDefaults_26[64] = {
    0xc8, 0x00, 0x00, 0x79, 0x00, 0x06, 0xc8, 0x3c, 0x07, 0x64, 0xc0, 0x02, 0xf5, 0xaf, 0x1c, 0x67,
    0x20, 0x03, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 27 "Stereo Tube PreAmp Modeling"
const ParamInfo kFxRows_27[26] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Tube PreAmp Modeling"),
    FxFrame(1, 10, 5),
    FxCaption("Tube 1"),
    FxParam(3, "Low Cut", "Hz", 3, 5, 11, 25, kParamNumber, 0, 104, LowCutFrequencySpec, 0),
    FxParam(4, "High Cut", "Hz", 4, 4, 10, 25, kParamNumber, 0, 101, HighCutFrequencySpec, 0),
    FxParam(5, "Gain", "dB", 5, 3, 9, 26, kParamPiecewise, -48, 48, "-48~48\t-24~24\t%+.1f,v", 0),
    FxParam(6, "Saturation", "%", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(7, "Bias", "", 7, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(8, "Phase", "", 8, 0, 0, 2, kParamSelector, 0, 1, "Normal\nWet Invert", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxCaption("Tube 2"),
    FxParam(9, "Low Cut", "Hz", 8, 1, 7, 25, kParamNumber, 0, 104, LowCutFrequencySpec, 0),
    FxParam(10, "High Cut", "Hz", 9, 0, 6, 25, kParamNumber, 0, 101, HighCutFrequencySpec, 0),
    FxParam(11, "Gain", "dB", 9, 7, 13, 26, kParamPiecewise, -48, 48, "-48~48\t-24~24\t%+.1f,v", 0),
    FxParam(12, "Saturation", "%", 10, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(13, "Bias", "", 11, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(14, "Output Level", "dB", 12, 4, 11, 26, kParamPiecewise, -96, 0, "-96~0\t-48~0\t%+.1f,v", -96),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Both this block and the rows above repeat type 26, and only the title differs, so carry any
// change over to the other type unless the mono and stereo titles are meant to part ways. The low
// and high cuts take their texts from LowCutFrequencySpec and HighCutFrequencySpec, while their
// bounds, 104 and 101, are written in each row. The two bounds aren't equal, so a low cut row
// can't be made into a high cut row by swapping the text alone. Type 28 uses the same texts and
// bounds, so a change to either text reaches all three tables.
const std::uint8_t kFxDefaults_27[64] = {
    0xc8, 0x00, 0x00, 0x79, 0x00, 0x06, 0xc8, 0x3c, 0x07, 0x64, 0xc0, 0x02, 0xf5, 0xaf, 0x1c, 0x67,
    0x20, 0x03, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 28 "Mic Modeling + PreAmp"
const ParamInfo kFxRows_28[22] = {
    FxFrame(3, 1, 0),
    FxTitle("Mic Modeling + PreAmp"),
    FxFrame(1, 10, 5),
    FxCaption("Mic"),
    FxParam(3, "Type", "", 3, 5, 8, 25, kParamSelector, 0, 8, "Vintage Dynamic\nMulti Condenser\nPercussion Condenser|Perc. Condenser\nDrums Dynamic\nVocal Dynamic\nMulti Dynamic\nVocal Condenser\nVocal Tube\nKick Dynamic", 0),
    FxParam(4, "Position", "", 4, 1, 2, 25, kParamSelector, 0, 3, "Close\nOn\nOff\nFar", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxCaption("Tube"),
    FxParam(5, "Low Cut", "Hz", 4, 3, 9, 25, kParamNumber, 0, 104, LowCutFrequencySpec, 0),
    FxParam(6, "High Cut", "Hz", 5, 2, 8, 25, kParamNumber, 0, 101, HighCutFrequencySpec, 0),
    FxParam(7, "Gain", "dB", 6, 1, 7, 26, kParamPiecewise, -48, 48, "-48~48\t-24~24\t%+.1f,v", 0),
    FxParam(8, "Saturation", "%", 7, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Bias", "", 7, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(10, "Output Level", "dB", 8, 6, 13, 26, kParamPiecewise, -96, 0, "-96~0\t-48~0\t%+.1f,v", -96),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The rows under Tube have the names, ranges and texts of the Tube 2 rows in type 26, but here
// they are parameters 5 to 10 instead of 9 to 14, and the numbers after the unit differ too, so
// rows can't be pasted across unchanged. From offset 10 on, this block has the same bytes as those
// of types 26 and 27. Type has nine names for 0 to 8, with Percussion Condenser and its short form
// after the bar counting as one. Position has four for 0 to 3, in the order Close, On, Off, Far,
// so 2 is Off and not 0.
const std::uint8_t kFxDefaults_28[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x00, 0x94, 0x01, 0x0b, 0x0f, 0x40, 0xc0, 0x02, 0xf5, 0xaf, 0x1c, 0x67,
    0x20, 0x03, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
