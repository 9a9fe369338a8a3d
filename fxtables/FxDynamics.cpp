// Parameter tables and default blocks of the dynamics effects: compressors, limiters and the gate
// (types 1 to 6).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 1 "Stereo Compressor"
const ParamInfo kFxRows_1[24] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Compressor"),
    FxFrame(1, 10, 5),
    FxParam(0, "Envelope Select", "", 3, 5, 5, 2, kParamSelector, 0, 1, "L/R Mix\nL/R Individually", 0),
    FxParam(1, "Sensitivity", "", 3, 6, 12, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(2, "Attack", "", 4, 5, 11, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(3, "EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(12, "Pre LEQ Fc", "", 9, 5, 5, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(4, "Pre LEQ Gain", "dB", 5, 4, 9, 26, kParamPiecewise, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    FxParam(13, "Pre HEQ Fc", "", 9, 6, 6, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(5, "Pre HEQ Gain", "dB", 6, 2, 7, 26, kParamPiecewise, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    FxParam(6, "Output Level", "", 7, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(7, "Source", "", 7, 7, 12, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(8, "Amount", "", 8, 5, 12, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(9, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(10, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(11, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The defaults carry no ids or names, so the compiler cannot check them against the rows above.
// All 64 bytes are written out on purpose: C++ zero-fills a short initializer, so a dropped byte
// would compile, pull the later bytes forward and leave a zero at the end. The row array has the
// same trap. An extra row fails to compile, but a missing one leaves a trailing row built from an
// empty initializer, so the 24 must change together with the rows. Both arrays are const at
// namespace scope and stay private to this file unless an extern declaration comes first.
const std::uint8_t kFxDefaults_1[64] = {
    0xc8, 0x00, 0x00, 0x99, 0x4c, 0x06, 0x00, 0x23, 0x00, 0x80, 0x16, 0xa0, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 2 "Red Comp"
const ParamInfo kFxRows_2[12] = {
    FxFrame(2, 1, 0),
    FxTitle("Red Comp"),
    FxFrame(1, 10, 4),
    FxParam(0, "Sensitivity", "", 3, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 1),
    FxParam(1, "Attack", "", 4, 4, 10, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 1),
    FxParam(2, "Level", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(3, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(4, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(5, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Parameter values and displayed values differ in this type. Sensitivity and Attack run from 0 to
// 99 but display as 1 to 100, so value 0 reads 1 and value 99 reads 100, while Level displays its
// 0 to 100 unchanged. A default or preset copied from the page without taking off that one would
// be a step too high. Wet/Dry has three display cases: 0 reads Dry, 100 reads Wet, and anything
// between prints the value and its complement, so 30 reads 30:70. The width of two in its format
// pads 5 with a space.
const std::uint8_t kFxDefaults_2[64] = {
    0xc8, 0x00, 0x00, 0x20, 0x86, 0x91, 0x99, 0x4a, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 3 "Stereo Limiter"
const ParamInfo kFxRows_3[35] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Limiter"),
    FxFrame(1, 3, 5),
    FxParam(16, "Envelope Source", "", 3, 5, 6, 25, kParamSelector, 0, 2, "Input\nFX Control 1\nFX Control 2", 0),
    FxParam(17, "FX Control Trim", "", 3, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(0, "Envelope Select", "", 4, 6, 7, 25, kParamSelector, 0, 3, "L/R Mix\nL Only\nR Only\nL/R Individually", 0),
    FxParam(1, "Ratio", "", 5, 0, 7, 2, kParamPiecewise, 0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", 0),
    SpacerRow,
    FxFrame(1, 4, 5),
    FxParam(2, "Threshold", "dB", 6, 0, 6, 26, kParamNumber, -40, 0, "%+.0f,v", -40),
    FxParam(3, "Attack", "", 6, 7, 13, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(4, "Release", "", 7, 6, 12, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(5, "Gain Adjust", "dB", 11, 5, 11, 26, kParamNumber, -39, 24, "-39\t-Inf\n-38~24\t%+.0f,v", 0),
    FxParam(6, "Source", "", 12, 4, 9, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(7, "Amount", "", 13, 2, 8, 26, kParamNumber, -63, 63, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxCaption("Side PEQ"),
    FxParam(8, "PEQ Insert", "", 8, 5, 5, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(9, "Trigger Monitor", "", 8, 6, 6, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(10, "PEQ Cutoff", "Hz", 8, 7, 14, 25, kParamPiecewise, 1, 200, "1~49\t20~980\t%.0f,v\n50~129\t1~4.95\t%.02fk,v\n130~200\t5~12\t%.02fk,v", 1),
    FxParam(11, "Q", "", 9, 7, 13, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(12, "Gain", "dB", 10, 6, 12, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(13, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(14, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(15, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The piecewise rows change step size at their segment borders. Ratio values 0 to 90 cover 1:1 to
// 10:1 in tenths, 91 to 130 cover 11:1 to 50:1 in whole steps, and 131 is the infinite ratio. PEQ
// Cutoff moves by 20 Hz up to value 49 (980 Hz), by 50 Hz from value 50 (1 kHz), and by 100 Hz
// from value 130 (5 kHz) to value 200 (12 kHz). Segments must meet without a hole or overlap, and
// their outer ends must equal the row's range, or some values would have no text or two.
const std::uint8_t kFxDefaults_3[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x32, 0x19, 0x67, 0x8a, 0x0c, 0x82, 0x16, 0xa0, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 4 "Multiband Limiter"
const ParamInfo kFxRows_4[25] = {
    FxFrame(3, 1, 0),
    FxTitle("Multiband Limiter"),
    FxFrame(1, 5, 5),
    FxParam(0, "Ratio", "", 3, 5, 12, 25, kParamPiecewise, 0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", 0),
    FxParam(1, "Threshold", "dB", 4, 5, 11, 26, kParamNumber, -40, 0, "%+.0f,v", -40),
    FxParam(2, "Attack", "", 5, 4, 10, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(3, "Release", "", 6, 3, 9, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxCaption("Offset"),
    FxParam(4, "Low", "dB", 7, 2, 8, 26, kParamNumber, -40, 0, "%+.0f,v", -40),
    FxParam(5, "Mid", "dB", 8, 1, 7, 26, kParamNumber, -40, 0, "%+.0f,v", -40),
    FxParam(6, "High", "dB", 9, 0, 6, 26, kParamNumber, -40, 0, "%+.0f,v", -40),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(7, "Gain Adjust", "dB", 9, 7, 13, 26, kParamNumber, -39, 24, "-39\t-Inf\n-38~24\t%+.0f,v", 0),
    FxParam(8, "Source", "", 10, 6, 11, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(9, "Amount", "", 11, 4, 10, 26, kParamNumber, -63, 63, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(10, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(11, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(12, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The first argument of the opening FxFrame is one more than the number of ColumnBreakRow entries:
// 3 here for two breaks, and the other tables of these effects keep the same relation, so adding a
// column means changing both. Gain Adjust reads -Inf at -39, which makes -38 dB its lowest finite
// setting. Its range spans 24 - (-39) = 63 steps, the same as the limit of its Amount, so a full
// amount equals the whole range in either direction; widening one without the other breaks that
// match. Source and Amount each occur twice, so only the id tells them apart.
const std::uint8_t kFxDefaults_4[64] = {
    0xc8, 0x00, 0x00, 0x39, 0xe3, 0x4c, 0x91, 0x01, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 5 "Stereo Mastering Limiter"
const ParamInfo kFxRows_5[12] = {
    FxFrame(2, 1, 0),
    FxTitle("Stereo Mastering Limiter"),
    FxFrame(1, 10, 4),
    FxParam(3, "Threshold", "dB", 3, 5, 14, 28, kParamPiecewise, -300, 0, "-300~0\t-30~0\t%+.1f,v", -300),
    FxParam(4, "Out Ceiling", "dB", 4, 7, 16, 28, kParamPiecewise, -300, 0, "-300~0\t-30~0\t%+.1f,v", -300),
    FxParam(5, "Release", "ms", 6, 1, 9, 25, kParamPiecewise, 10, 290, "10~19\t0.5~0.95\t%.2f,v\n20~109\t1~9.9\t%.1f,v\n110~199\t10~99\t%.1f,v\n200~290\t100~1000\t%.1f,v", 10),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

const std::uint8_t kFxDefaults_5[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x00, 0x00, 0x28, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 6 "Stereo Gate"
const ParamInfo kFxRows_6[26] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Gate"),
    FxFrame(1, 10, 5),
    FxParam(10, "Envelope Source", "", 3, 5, 7, 26, kParamSelector, 0, 3, "-1\tD-mod\n0\tInput\n1\tFXControl 1\n2\tFXControl 2", -1),
    FxParam(11, "FX Control Trim", "", 4, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(0, "Envelope Select", "", 4, 7, 8, 25, kParamSelector, 0, 2, "1\tL/R Mix\n2\tL Only\n3\tR Only", 1),
    FxParam(1, "Source", "", 5, 1, 6, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(3, "Threshold", "", 6, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(2, "Polarity", "", 5, 7, 7, 2, kParamSelector, 0, 1, "+\n-", 0),
    FxParam(4, "Attack", "", 6, 7, 13, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(5, "Release", "", 7, 6, 12, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxCaption("Side PEQ"),
    FxParam(12, "PEQ Insert", "", 9, 4, 4, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(13, "Trigger Monitor", "", 9, 5, 5, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(14, "PEQ Cutoff", "Hz", 9, 6, 15, 27, kParamPiecewise, 0, 599, "0~48\t20~980\t%.0f,v\n49~599\t1.0~12.0\t%.2fk,v", 0),
    FxParam(15, "Q", "", 11, 0, 6, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(16, "Gain", "dB", 11, 7, 13, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(7, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(8, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(9, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The two envelope selectors number their labels in the text, and those numbers are not the row's
// range. Envelope Source ranges over 0 to 3 with labels numbered -1 to 2, and Envelope Select over
// 0 to 2 with labels numbered 1 to 3; in both rows the last argument equals the first label's
// number, so keep the two in step when adding a choice. PEQ Cutoff is scaled differently from the
// Stereo Limiter's: value 49 is 1.00 kHz here but 980 Hz there, and the upper segment moves by 20
// Hz. Cutoff values therefore cannot be copied between the two types.
const std::uint8_t kFxDefaults_6[64] = {
    0xc8, 0x00, 0x00, 0x19, 0xe4, 0x02, 0x32, 0x85, 0x0c, 0x00, 0x01, 0x2d, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
