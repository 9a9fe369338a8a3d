// Parameter tables and default blocks of the reverbs and early reflections (types 105
// to 113).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers. List rows
// keep the minimum and maximum stored with them; binding ranges them over their list.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxSharedLists2.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 105 "Reverb Hall"
const ParamInfo kFxRows_105[28] = {
    FxFrame(3, 1, 0),
    FxTitle("Reverb Hall"),
    FxFrame(1, 2, 5),
    FxParam(4, "Pre EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(10, "Pre LEQ Fc", "", 8, 6, 6, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(5, "LEQ Gain", "dB", 7, 2, 7, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxParam(11, "Pre HEQ Fc", "", 8, 7, 7, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(6, "HEQ Gain", "dB", 8, 0, 5, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(0, "Reverb Time", "s", 3, 5, 11, 25, kParamNumber, 1, 100, "1~100\t0.1~10\t%.1f,v", 1),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(1, "High Damp", "%", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 4),
    FxParam(3, "Delay Thru", "%", 6, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(7, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(8, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(9, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// In kFxRows_105 both gains are stored in half decibels, so 5 reads +2.5 and the ends at 30 read
// 15 dB either way. Reverb Time is stored in tenths of a second from 1 to 100, so 25 reads 2.5 and
// zero is outside the range. The parameter numbers skip 2, which leaves Delay Thru at 3. The two
// Fc selectors both start from the outer name: 0 is Low in one and High in the other, and 1 is the
// Mid choice.
const std::uint8_t kFxDefaults_105[64] = {
    0x28, 0x00, 0x00, 0xd9, 0xe3, 0xe1, 0xa1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 106 "Reverb Plate"
const ParamInfo kFxRows_106[28] = {
    FxFrame(3, 1, 0),
    FxTitle("Reverb Plate"),
    FxFrame(1, 2, 5),
    FxParam(4, "Pre EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(10, "Pre LEQ Fc", "", 8, 6, 6, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(5, "LEQ Gain", "dB", 7, 2, 7, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxParam(11, "Pre HEQ Fc", "", 8, 7, 7, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(6, "HEQ Gain", "dB", 8, 0, 5, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(0, "Reverb Time", "s", 3, 5, 11, 25, kParamNumber, 1, 100, "1~100\t0.1~10\t%.1f,v", 1),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(1, "High Damp", "%", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 4),
    FxParam(3, "Delay Thru", "%", 6, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(7, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(8, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(9, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Apart from the title, kFxRows_106 repeats kFxRows_105 row for row, and this block differs from
// kFxDefaults_105 in the byte at offset 3 alone. Since nothing is shared between the two types
// beyond the named lists, a new limit or number has to be entered in both tables. The opening
// frame's first argument is 3 and the table has two ColumnBreakRow entries, giving three columns;
// adding or dropping a break calls for the same change in that argument.
const std::uint8_t kFxDefaults_106[64] = {
    0x28, 0x00, 0x00, 0x39, 0xe3, 0xe1, 0xa1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 107 "Reverb Room"
const ParamInfo kFxRows_107[33] = {
    FxFrame(3, 1, 0),
    FxTitle("Reverb Room"),
    FxFrame(1, 2, 5),
    FxParam(6, "Pre EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(12, "Pre LEQ Fc", "", 10, 2, 2, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(7, "LEQ Gain", "dB", 8, 6, 11, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxParam(13, "Pre HEQ Fc", "", 10, 3, 3, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(8, "HEQ Gain", "dB", 9, 4, 9, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(0, "Reverb Time", "s", 3, 5, 9, 25, kParamNumber, 1, 30, "1~30\t0.1~3\t%.1f,v", 1),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(1, "High Damp", "%", 4, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(2, "Pre Delay", "ms", 5, 1, 8, 25, kParamNumber, 0, 200, "%.0f,v", 0),
    FxParam(3, "Delay Thru", "%", 6, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(4, "ER Level", "", 7, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(5, "Reverb Level", "", 7, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(9, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(10, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(11, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Pre Delay, ER Level and Reverb Level take the numbers 2, 4 and 5 in kFxRows_107, which pushes
// the later parameters up by two compared with the hall: Pre EQ Trim is 6 where type 105 has 4,
// and Wet/Dry is 9 where it has 7. A number saved for one type therefore means something else in
// the other. Reverb Time keeps the scale of a tenth of a second a step but ends at 30, which reads
// 3.0, so a hall value of 50 is out of range here.
const std::uint8_t kFxDefaults_107[64] = {
    0x3c, 0x00, 0x00, 0x19, 0xc9, 0x14, 0x00, 0x32, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 108 "Reverb Bright Room"
const ParamInfo kFxRows_108[33] = {
    FxFrame(3, 1, 0),
    FxTitle("Reverb Bright Room"),
    FxFrame(1, 2, 5),
    FxParam(6, "Pre EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(12, "Pre LEQ Fc", "", 10, 2, 2, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(7, "LEQ Gain", "dB", 8, 6, 11, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxParam(13, "Pre HEQ Fc", "", 10, 3, 3, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(8, "HEQ Gain", "dB", 9, 4, 9, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(0, "Reverb Time", "s", 3, 5, 9, 25, kParamNumber, 1, 30, "1~30\t0.1~3\t%.1f,v", 1),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(1, "High Damp", "%", 4, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(2, "Pre Delay", "ms", 5, 1, 8, 25, kParamNumber, 0, 200, "%.0f,v", 0),
    FxParam(3, "Delay Thru", "%", 6, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(4, "ER Level", "", 7, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(5, "Reverb Level", "", 7, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(9, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(10, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(11, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// This block differs from kFxDefaults_107 in one byte, at offset 4, and the rows differ in the
// title alone. In kFxRows_108, as in the other tables of this file, the second arguments of the
// frames below the title add up to 10 in each column: 2, 3 and 5 in the first, 2, 2, 3 and 3 in
// the second, and a single 10 in the last. A frame added to a column has to take its share from
// the others to keep that total.
const std::uint8_t kFxDefaults_108[64] = {
    0x3c, 0x00, 0x00, 0x19, 0x79, 0x14, 0x00, 0x32, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 109 "Reverb2 Spring"
const ParamInfo kFxRows_109[13] = {
    FxFrame(2, 1, 0),
    FxTitle("Reverb2 Spring"),
    FxFrame(1, 10, 4),
    FxParam(0, "Time", "", 3, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(1, "High Damp", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(2, "Low Damp", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Pre Delay", "", 6, 2, 8, 25, kParamNumber, 0, 70, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Time in kFxRows_109 is a plain figure without a unit, stored from 0 to 99 and shown from 1 to
// 100, so 0 reads 1. It cannot be exchanged with the Reverb Time of types 105 to 108, which counts
// tenths of a second from 1. Pre Delay likewise has no unit here and stops at 70, against 200 ms
// in the room types. With only one ColumnBreakRow, the opening frame asks for two columns, not
// three.
const std::uint8_t kFxDefaults_109[64] = {
    0x14, 0x00, 0x00, 0x59, 0xa8, 0x81, 0x00, 0xf8, 0x16, 0xca, 0x96, 0x32, 0x28, 0x4a, 0xe6, 0x81,
    0xb2, 0xa4, 0x18, 0x29, 0x23, 0xad, 0x8c, 0x8c, 0x92, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 110 "Reverb2 Hall"
const ParamInfo kFxRows_110[13] = {
    FxFrame(2, 1, 0),
    FxTitle("Reverb2 Hall"),
    FxFrame(1, 10, 4),
    FxParam(0, "Time", "", 3, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(1, "High Damp", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(2, "Low Damp", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Pre Delay", "", 6, 2, 8, 25, kParamNumber, 0, 70, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// From offset 7 to the end this block is the same as those of types 109, 111 and 112, and the
// differences between the four lie within the first seven bytes. Offsets 7 to 25 hold non-zero
// values, so they must not be cleared or cut off as padding when a block is edited; the zeros
// start at offset 26. Whoever changes that common part for one type should decide whether the
// other three need the same change, as each block is a separate copy.
const std::uint8_t kFxDefaults_110[64] = {
    0x16, 0x00, 0x00, 0x39, 0x18, 0x01, 0x00, 0xf8, 0x16, 0xca, 0x96, 0x32, 0x28, 0x4a, 0xe6, 0x81,
    0xb2, 0xa4, 0x18, 0x29, 0x23, 0xad, 0x8c, 0x8c, 0x92, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 111 "Reverb2 Plate"
const ParamInfo kFxRows_111[13] = {
    FxFrame(2, 1, 0),
    FxTitle("Reverb2 Plate"),
    FxFrame(1, 10, 4),
    FxParam(0, "Time", "", 3, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(1, "High Damp", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(2, "Low Damp", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Pre Delay", "", 6, 2, 8, 25, kParamNumber, 0, 70, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The rows of kFxRows_111 match those of types 109, 110 and 112 but for the title, so the numbers
// 0 to 6 mean the same in all four and the same limits apply. That match holds only while all four
// tables are edited together. The SpacerRow after the ColumnBreakRow belongs to the second column:
// each later column in these tables begins with one, level with the title row that opens the
// first.
const std::uint8_t kFxDefaults_111[64] = {
    0x14, 0x00, 0x00, 0x99, 0x94, 0x89, 0x78, 0xf8, 0x16, 0xca, 0x96, 0x32, 0x28, 0x4a, 0xe6, 0x81,
    0xb2, 0xa4, 0x18, 0x29, 0x23, 0xad, 0x8c, 0x8c, 0x92, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 112 "Reverb2 Room"
const ParamInfo kFxRows_112[13] = {
    FxFrame(2, 1, 0),
    FxTitle("Reverb2 Room"),
    FxFrame(1, 10, 4),
    FxParam(0, "Time", "", 3, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(1, "High Damp", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(2, "Low Damp", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Pre Delay", "", 6, 2, 8, 25, kParamNumber, 0, 70, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Wet/Dry, Source and Amount are 4, 5 and 6 in kFxRows_112, but 9, 10 and 11 in type 107, although
// both are titled as rooms. Settings cannot be carried from one to the other by number. Amount
// runs from -100 to 100 with the sign printed, while Wet/Dry runs from 0 to 100 and takes its text
// from the shared WetDrySpec, so an edit to that text reaches every reverb in this file at once.
const std::uint8_t kFxDefaults_112[64] = {
    0x20, 0x00, 0x00, 0xd9, 0x94, 0x71, 0x01, 0xf8, 0x16, 0xca, 0x96, 0x32, 0x28, 0x4a, 0xe6, 0x81,
    0xb2, 0xa4, 0x18, 0x29, 0x23, 0xad, 0x8c, 0x8c, 0x92, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 113 "Early Reflections"
const ParamInfo kFxRows_113[28] = {
    FxFrame(3, 1, 0),
    FxTitle("Early Reflections"),
    FxFrame(1, 2, 5),
    FxParam(3, "Pre EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 3, 5),
    FxParam(9, "Pre LEQ Fc", "", 7, 3, 3, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(4, "LEQ Gain", "dB", 5, 7, 12, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxParam(10, "Pre HEQ Fc", "", 7, 4, 4, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(5, "HEQ Gain", "dB", 6, 5, 10, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(0, "Type", "", 3, 5, 6, 25, kParamSelector, 0, 0, "Sharp\nLoose\nModulated\nReverse", 0),
    SpacerRow,
    FxFrame(1, 2, 4),
    FxParam(1, "ER Time", "ms", 3, 7, 14, 25, kParamNumber, 10, 132, "10~100\t%.0f,v\n101~132\t110~420\t%.0f,v", 10),
    SpacerRow,
    FxFrame(1, 6, 4),
    FxParam(2, "Pre Delay", "ms", 4, 7, 14, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(7, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(8, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The Type row of kFxRows_113 stores 0 for both limits, yet its list has four names, so once bound
// it runs from 0 for Sharp to 3 for Reverse. ER Time shows its value in milliseconds up to 100,
// then ten milliseconds a step: 101 reads 110, 110 reads 200 and 132 reads 420. Code that wants
// milliseconds therefore has to apply the second band above 100 and not use the stored value as it
// is. Pre Delay has no such bend and reads as stored.
const std::uint8_t kFxDefaults_113[64] = {
    0x3c, 0x00, 0x00, 0x19, 0x37, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
