// Parameter tables and default blocks of the equalizer, exciter and isolator effects
// (types 7 to 10).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 7 "Stereo Parametric 4-Band EQ"
const ParamInfo kFxRows_7[46] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Parametric 4-Band EQ"),
    FxFrame(1, 2, 5),
    FxParam(0, "Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 4, 5),
    FxCaption("Band Type"),
    FxParam(1, "Band1", "", 3, 5, 5, 2, kParamSelector, 0, 1, "Peaking\nShelving-Low", 0),
    FxParam(2, "Band4", "", 3, 6, 6, 2, kParamSelector, 0, 1, "Peaking\nShelving-High", 0),
    SpacerRow,
    FxFrame(1, 4, 5),
    FxCaption("Band2 Dynamic Gain"),
    FxParam(3, "Source", "", 9, 4, 9, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(4, "Amount", "dB", 10, 2, 8, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 5, 5),
    FxCaption("Band1"),
    FxParam(5, "Cutoff", "Hz", 3, 7, 13, 25, kParamPiecewise, 0, 98, "0~97\t20~990\t%.0f,v\n98\t1.00k", 0),
    FxParam(6, "Q", "", 4, 6, 12, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(7, "Gain", "dB", 5, 5, 11, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 5),
    FxCaption("Band2"),
    FxParam(8, "Cutoff", "Hz", 6, 4, 13, 27, kParamPiecewise, 0, 995, "0~94\t50~990\t%.0f,v\n95~995\t1.0~10.0\t%.2fk,v", 0),
    FxParam(9, "Q", "", 7, 6, 12, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(10, "Gain", "dB", 8, 5, 11, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 5, 4),
    FxCaption("Band3"),
    FxParam(11, "Cutoff", "Hz", 11, 1, 7, 25, kParamPiecewise, 0, 97, "0~6\t300~900\t%.0f,v\n7~97\t1~10\t%.2fk,v", 0),
    FxParam(12, "Q", "", 12, 0, 6, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(13, "Gain", "dB", 12, 7, 13, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 4),
    FxCaption("Band4"),
    FxParam(14, "Cutoff", "Hz", 13, 6, 13, 25, kParamPiecewise, 0, 195, "0~4\t500~900\t%.0f,v\n5~195\t1~20\t%.2fk,v", 0),
    FxParam(15, "Q", "", 14, 6, 12, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(16, "Gain", "dB", 15, 5, 11, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(17, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(18, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(19, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Each band has its own cutoff scale, so equal values mean different frequencies. Value 95 is 970
// Hz in Band1, 1.00 kHz in Band2, 9.80 kHz in Band3 and 10.00 kHz in Band4. Band1 steps by 10 Hz
// and ends in a fixed text for 1.00k at value 98, while Band2 has the finest upper segment, 900
// steps of 10 Hz from 1 to 10 kHz. Q and Gain do share one scale across the bands: Q value 0 is
// 0.5 and 95 is 10, in tenths, and Gain counts half decibels, so -7 reads -3.5. Band2's dynamic
// Amount uses that Gain scale too.
const std::uint8_t kFxDefaults_7[64] = {
    0xc8, 0x00, 0x00, 0x79, 0x43, 0x01, 0xf0, 0x45, 0x01, 0x60, 0x00, 0x78, 0x05, 0xc0, 0x57, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 8 "Stereo Graphic 7-Band EQ"
const ParamInfo kFxRows_8[21] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Graphic 7-Band EQ"),
    FxFrame(1, 10, 5),
    FxParam(0, "Type", "", 3, 5, 8, 25, kParamSelector, 0, 11, "1:Wide 1\n2:Wide 2\n3:Wide 3\n4:Half Wide 1\n5:Half Wide 2\n6:Half Wide 3\n7:Low\n8:Wide Low\n9:Mid\n10:Wide Mid\n11:High\n12:Wide High", 0),
    FxParam(1, "Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(2, "Band1", "dB", 4, 1, 7, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    FxParam(3, "Band2", "dB", 5, 0, 6, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    FxParam(4, "Band3", "dB", 5, 7, 13, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    FxParam(5, "Band4", "dB", 6, 6, 12, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    FxParam(6, "Band5", "dB", 7, 5, 11, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    FxParam(7, "Band6", "dB", 8, 4, 10, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    FxParam(8, "Band7", "dB", 9, 3, 9, 26, kParamPiecewise, -36, 36, "-36~36\t-18~18\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(9, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(10, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(11, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The numbers in the Type labels are part of the text and run one ahead of the parameter: value 0
// reads 1:Wide 1 and value 11 reads 12:Wide High. The order of that list is therefore its meaning,
// and an entry inserted in the middle would give every later value another label. The twelve
// entries must also match the range 0 to 11. The seven band rows hold gain only, in half decibels
// from -18 to +18, and have the same range and format, so a change of scale has to be made in all
// of them. Ids 2 to 8 follow the band order.
const std::uint8_t kFxDefaults_8[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x05, 0xc0, 0x57, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 9 "Stereo Exciter"
const ParamInfo kFxRows_9[26] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Exciter"),
    FxFrame(1, 5, 5),
    FxParam(0, "Blend", "", 3, 5, 12, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(1, "Source", "", 4, 5, 10, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 5, 3, 10, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    SpacerRow,
    SpacerRow,
    FxFrame(1, 5, 5),
    FxParam(3, "Emphasis Freq", "", 6, 3, 9, 25, kParamNumber, 0, 70, "%.0f,v", 0),
    FxParam(4, "Source", "", 7, 2, 7, 2, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(5, "Amount", "", 8, 0, 7, 7, kParamNumber, -70, 70, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(11, "EQ Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(17, "Pre LEQ Fc", "", 15, 1, 1, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(12, "Pre LEQ Gain", "dB", 13, 5, 10, 26, kParamPiecewise, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    FxParam(18, "Pre HEQ Fc", "", 15, 2, 2, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(13, "Pre HEQ Gain", "dB", 14, 3, 8, 26, kParamPiecewise, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(14, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(15, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(16, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Ids and page order part ways here. The two Fc selectors have ids 17 and 18 but stand directly
// before the gains they go with, 12 and 13, so a row's place in the array says nothing about its
// id. The ids also jump from 5 to 11, which leaves fourteen parameters with a highest id of 18: a
// loop over ids has to cope with numbers that no row carries. Emphasis Freq covers 0 to 70 and its
// Amount -70 to 70, so a full amount equals the whole range, whereas Blend's Amount of 100 equals
// only half of Blend's 200 steps.
const std::uint8_t kFxDefaults_9[64] = {
    0xc8, 0x00, 0x00, 0x59, 0x06, 0x00, 0xa0, 0x00, 0x00, 0x52, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 10 "Stereo Isolator"
const ParamInfo kFxRows_10[35] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Isolator"),
    FxFrame(3, 1, 4),
    FxParam(3, "Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxFrame(3, 1, 4),
    FxParam(4, "Low/Mid", "Hz", 3, 5, 7, 25, kParamNumber, 0, 4, "0~4\t100~500\t%.0f,v", 0),
    FxFrame(1, 8, 5),
    FxCaption("Low"),
    FxParam(6, "Gain", "dB", 4, 3, 9, 26, kParamNumber, -60, 12, "-60\t-Inf\n-59~12\t%+.0f,v", 0),
    FxParam(7, "Source", "", 5, 2, 7, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(8, "Amount", "", 6, 0, 7, 26, kParamNumber, -72, 72, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    FxParam(5, "Mid/High", "Hz", 4, 0, 2, 25, kParamNumber, 0, 4, "0~4\t2000~6000\t%.0f,v", 0),
    FxFrame(1, 8, 5),
    FxCaption("Mid"),
    FxParam(9, "Gain", "dB", 7, 0, 6, 26, kParamNumber, -60, 12, "-60\t-Inf\n-59~12\t%+.0f,v", 0),
    FxParam(10, "Source", "", 7, 7, 12, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(11, "Amount", "", 8, 5, 12, 26, kParamNumber, -72, 72, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    SpacerRow,
    FxFrame(1, 8, 4),
    FxCaption("High"),
    FxParam(12, "Gain", "dB", 9, 5, 11, 26, kParamNumber, -60, 12, "-60\t-Inf\n-59~12\t%+.0f,v", 0),
    FxParam(13, "Source", "", 10, 4, 9, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(14, "Amount", "", 11, 2, 9, 26, kParamNumber, -72, 72, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 37, ModulationSourceList, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The spacers after the column breaks line up the three bands. The first column has the title,
// Trim and Low/Mid above its Low caption; the second puts two spacers and Mid/High above Mid, and
// the third puts three spacers above High, so a row added above one caption needs a counterpart in
// the other two. The crossover rows have five settings each: Low/Mid goes from 100 to 500 Hz by
// 100 and Mid/High from 2000 to 6000 Hz by 1000. Gain reads -Inf at -60, and its span of 72 steps
// up to +12 matches the Amount limit of 72.
const std::uint8_t kFxDefaults_10[64] = {
    0xc8, 0x00, 0x00, 0x39, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
