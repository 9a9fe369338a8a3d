// Parameter tables and default blocks of the double-size multiband limiter, drive and
// amplifier models (types 121 to 128).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers. List rows
// keep the minimum and maximum stored with them; binding ranges them over their list.
// These are double-size effects: a slot holding one also takes the next slot, whose
// page then shows no rows. Their rows still address only their own 64-byte block.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxSharedLists2.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 121 "Stereo Multiband Limiter"
const ParamInfo kFxRows_121[25] = {
    FxFrame(3, 1, 0),
    FxTitle("Stereo Multiband Limiter"),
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
    FxParam(8, "Source", "", 10, 6, 11, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(9, "Amount", "", 11, 4, 10, 26, kParamNumber, -63, 63, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(10, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(11, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(12, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Starting block for type 121. Four lines of sixteen bytes fill the 64 exactly; a shorter
// initializer would still compile with its tail zeroed, so count the bytes after an edit, while a
// longer one stops the build. In the Ratio row above, raw 0 to 90 spreads over 1 to 10, so one
// step is 0.1 and raw 45 shows 5.5:1. From 91 a step is a whole unit, so 91 shows 11.0:1, and 131
// is the fixed text Inf:1. Gain Adjust sets -39 apart as -Inf; from -38 up the raw number is
// itself the figure shown.
const std::uint8_t kFxDefaults_121[64] = {
    0xc8, 0x00, 0x00, 0x20, 0xe3, 0x4c, 0x91, 0x01, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 122 "Overdrive/Hyper Gain Wah"
const ParamInfo kFxRows_122[44] = {
    FxFrame(4, 1, 0),
    FxTitle("Overdrive/Hyper Gain Wah"),
    FxFrame(1, 10, 5),
    FxParam(0, "Wah", "", 3, 5, 5, 2, kParamSwitch, 0, 0, "Off\nOn", 0),
    FxParam(1, "Source", "", 3, 6, 11, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(2, "Switch Mode", "", 4, 4, 4, 2, kParamSelector, 0, 0, "Toggle\nMoment", 0),
    SpacerRow,
    FxParam(3, "Sweep Range", "", 4, 5, 9, 26, kParamNumber, -10, 10, "%+.0f,v", 0),
    FxParam(4, "Source", "", 5, 2, 7, 25, kParamPopup, 0, 0, ModulationSources, 0),
    SpacerRow,
    FxParam(5, "Drive Mode", "", 6, 0, 0, 2, kParamSelector, 0, 1, "Overdrive\nHyper-Gain", 0),
    FxParam(6, "Drive", "", 6, 1, 7, 25, kParamNumber, 1, 120, "%.0f,v", 1),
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
    FxFrame(1, 4, 4),
    SpacerRow,
    FxParam(8, "Output Level", "", 7, 4, 9, 25, kParamNumber, 0, 50, "%.0f,v", 0),
    FxParam(9, "Source", "", 8, 2, 7, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(10, "Amount", "", 9, 0, 6, 26, kParamNumber, -50, 50, "%+.0f,v", 0),
    FxFrame(1, 6, 4),
    FxParam(19, "Direct Mix", "", 15, 7, 12, 25, kParamNumber, 0, 50, "%.0f,v", 0),
    FxParam(20, "Speaker Simulation", "", 16, 5, 5, 25, kParamSwitch, 0, 0, "Off\nOn", 0),
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(21, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(22, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(23, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The cutoff rows above change their step at each range border. Mid2 moves by 100 Hz for raw 0 to
// 4, by 0.2k for 5 to 25 and by 0.5k from 26, so raw 30 is 5.5 + 4 x 0.5 = 7.5k. Mid1 starts at
// raw 1 and moves by 100 Hz, 0.1k and then 0.2k from 29, so raw 34 is 3.2 + 5 x 0.2 = 4.2k. The
// ranges meet without gap or overlap and cover the row's minimum to maximum; keep that when
// changing a border, so that one raw value has exactly one text.
const std::uint8_t kFxDefaults_122[64] = {
    0xc8, 0x00, 0x00, 0x00, 0xd0, 0x2a, 0x51, 0x85, 0x00, 0x00, 0x82, 0xf1, 0x8a, 0xa1, 0x1c, 0x67,
    0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 123 "Guitar Amp Model + Parametric 4-Band EQ"
const ParamInfo kFxRows_123[48] = {
    FxFrame(4, 1, 0),
    FxLongTitle("Guitar Amp Model + Parametric 4-Band EQ"),
    FxFrame(1, 10, 4),
    FxCaption("GuitarAmp"),
    FxParam(3, "Amp Type", "", 3, 5, 8, 25, kParamSelector, 0, 0, "ALDER\nBIRCH\nCEDAR\nELDER\nHAWTHORN\nHAZEL\nHICKORY\nLARCH\nLINDEN\nMAPLE\nOLIVE\nPOPLAR\nROWAN\nSPRUCE\nWALNUT\nWILLOW", 0),
    FxParam(4, "Drive Gain", "", 4, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(5, "Volume", "", 5, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(6, "Source", "", 5, 7, 12, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(7, "Amount", "", 6, 5, 12, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(8, "Bass", "", 7, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Middle", "", 8, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(10, "Treble", "", 9, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(11, "Cut(ZEB)/Presence", "", 10, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(2, 2, 4),
    FxCaption("P4EQ"),
    FxParam(24, "Post P4EQ", "", 21, 4, 4, 2, kParamSelector, 0, 1, "Thru\nOn", 0),
    FxFrame(1, 4, 5),
    FxCaption("Band1"),
    FxParam(12, "Cutoff", "Hz", 11, 1, 7, 25, kParamPiecewise, 0, 98, "0~97\t20~990\t%.0f,v\n98\t1.00k", 0),
    FxParam(13, "Q", "", 12, 0, 6, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(14, "Gain", "dB", 12, 7, 12, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    FxFrame(1, 4, 5),
    FxCaption("Band2"),
    FxParam(15, "Cutoff", "Hz", 13, 5, 13, 25, kParamPiecewise, 0, 495, "0~94\t50~990\t%.0f,v\n95~495\t1.00~5.00\t%.2fk,v", 0),
    FxParam(16, "Q", "", 14, 6, 12, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(17, "Gain", "dB", 15, 5, 10, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    SpacerRow,
    FxFrame(1, 4, 4),
    FxCaption("Band3"),
    FxParam(18, "Cutoff", "Hz", 16, 3, 9, 25, kParamPiecewise, 0, 97, "0~6\t300~900\t%.0f,v\n7~97\t1~10\t%.2fk,v", 0),
    FxParam(19, "Q", "", 17, 2, 8, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(20, "Gain", "dB", 18, 1, 6, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    FxFrame(1, 4, 4),
    FxCaption("Band4"),
    FxParam(21, "Cutoff", "Hz", 18, 7, 14, 25, kParamPiecewise, 0, 195, "0~4\t500~900\t%.0f,v\n5~195\t1~20\t%.2fk,v", 0),
    FxParam(22, "Q", "", 19, 7, 13, 25, kParamNumber, 0, 95, "0~95\t0.5~10\t%.1f,v", 0),
    FxParam(23, "Gain", "dB", 20, 6, 11, 26, kParamNumber, -18, 18, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Each of the four bands above has its own Cutoff scale. Band1 moves 10 Hz a step up to 990 and
// ends in the fixed text 1.00k. Band2 moves 10 Hz, then 0.01k from raw 95. Band3 and Band4 move
// 100 Hz, then 0.1k from raw 7 and raw 5. So 2.00k is raw 195 in Band2, 17 in Band3 and 15 in
// Band4, and a raw number can't be carried from one band to another. Q is alike in all four: 0.1 a
// step from 0.5, so raw 15 shows 2.0.
const std::uint8_t kFxDefaults_123[64] = {
    0xc8, 0x00, 0x00, 0x60, 0x96, 0x32, 0x00, 0xc0, 0x08, 0x95, 0xa1, 0x04, 0x00, 0xe6, 0x0b, 0x05,
    0xf8, 0x14, 0x86, 0xb4, 0xd6, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 124 "Guitar Amp Model Clean Combo"
const ParamInfo kFxRows_124[22] = {
    FxFrame(4, 1, 0),
    FxTitle("Guitar Amp Model Clean Combo"),
    FxFrame(1, 10, 5),
    FxParam(0, "Gain", "", 3, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Volume", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(2, "Bass", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Middle", "", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Treble", "", 7, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(5, "Presence", "", 8, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(7, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(8, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// In the table above, the opening frame's first number, 4, is one more than the three
// ColumnBreakRow entries, and a single SpacerRow follows each break before the column's own frame;
// adding or dropping a column means changing these together. The SpacerRow after Volume is the one
// difference, title aside, from the rows of types 125 to 127, and it makes 22 elements instead of
// 21. That bound is written by hand: too small a number stops the build, while too large a number
// leaves extra elements at the end that no row helper has filled.
const std::uint8_t kFxDefaults_124[64] = {
    0xc8, 0x00, 0x00, 0x40, 0x26, 0x93, 0xc9, 0x64, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 125 "Guitar Amp Model California"
const ParamInfo kFxRows_125[21] = {
    FxFrame(4, 1, 0),
    FxTitle("Guitar Amp Model California"),
    FxFrame(1, 10, 5),
    FxParam(0, "Gain", "", 3, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Volume", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(2, "Bass", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Middle", "", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Treble", "", 7, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(5, "Presence", "", 8, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(7, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(8, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Byte for byte the same as the blocks of types 126 and 127, whose rows also match these apart
// from the title. The three are separate arrays, so a change to one leaves the others as they
// were; repeat it in all three if they are to keep starting alike. The block of type 124 differs
// at offset 3 and at offsets 10 to 15, so it can't stand in for this one although its parameters
// carry the same names and ranges. Gain to Presence run from 0 to 100 and show the raw number
// without a sign, as %.0f has no plus flag.
const std::uint8_t kFxDefaults_125[64] = {
    0xc8, 0x00, 0x00, 0x52, 0x26, 0x93, 0xc9, 0x64, 0x32, 0x00, 0xf0, 0xf9, 0xb0, 0x40, 0xe6, 0x0c,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 126 "Guitar Amp Model Tweed"
const ParamInfo kFxRows_126[21] = {
    FxFrame(4, 1, 0),
    FxTitle("Guitar Amp Model Tweed"),
    FxFrame(1, 10, 5),
    FxParam(0, "Gain", "", 3, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Volume", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(2, "Bass", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Middle", "", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Treble", "", 7, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(5, "Presence", "", 8, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(7, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(8, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The first argument of an FxParam row is a number of its own and not the row's place in the
// array. It runs 0 to 8 here without gap or repeat, while frames, spacers and breaks take up
// elements too: Bass is number 2 in element 8 here, but in element 9 in type 124. The numbers need
// not follow page order either, since type 123 lists number 24, Post P4EQ, ahead of number 12. A
// const array at namespace scope has internal linkage unless an extern declaration comes first, so
// other source files can link to this one only if such a declaration precedes it.
const std::uint8_t kFxDefaults_126[64] = {
    0xc8, 0x00, 0x00, 0x52, 0x26, 0x93, 0xc9, 0x64, 0x32, 0x00, 0xf0, 0xf9, 0xb0, 0x40, 0xe6, 0x0c,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 127 "Guitar Amp Model Modded OD"
const ParamInfo kFxRows_127[21] = {
    FxFrame(4, 1, 0),
    FxTitle("Guitar Amp Model Modded OD"),
    FxFrame(1, 10, 5),
    FxParam(0, "Gain", "", 3, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Volume", "", 4, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(2, "Bass", "", 5, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(3, "Middle", "", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Treble", "", 7, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(5, "Presence", "", 8, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(7, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(8, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The Wet/Dry, Source and Amount rows that close the table have the same three numbers after the
// unit in each table of this group: 0, 1, 7, then 1, 0, 5, then 1, 6, 13. Their first arguments do
// change, being 6 to 8 here, 21 to 23 in type 122 and 0 to 2 in types 123 and 128. When the trio
// is copied into another table, renumber the first argument to fit and leave those three numbers
// alone. Amount runs from -100 to 100 and %+.0f prints the sign, so 25 shows +25 and 0 shows +0.
const std::uint8_t kFxDefaults_127[64] = {
    0xc8, 0x00, 0x00, 0x52, 0x26, 0x93, 0xc9, 0x64, 0x32, 0x00, 0xf0, 0xf9, 0xb0, 0x40, 0xe6, 0x0c,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 128 "Bass Tube Amp Model + Cabinet"
const ParamInfo kFxRows_128[33] = {
    FxFrame(4, 1, 0),
    FxTitle("Bass Tube Amp Model + Cabinet"),
    FxFrame(2, 1, 4),
    FxCaption("Bass Amp"),
    FxFrame(1, 3, 5),
    FxParam(3, "Amp Type", "", 3, 5, 6, 25, kParamSelector, 0, 2, "GRANITE\nBASALT\nMARBLE", 0),
    FxParam(4, "Gain", "", 3, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 5),
    FxParam(5, "Volume", "", 4, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(6, "Source", "", 5, 5, 10, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(7, "Amount", "", 6, 3, 10, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    FxFrame(1, 9, 4),
    FxParam(8, "Bass", "", 7, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Middle", "", 8, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(10, "Treble", "", 9, 1, 7, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(11, "Presence", "", 10, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 1, 4),
    FxCaption("Cabinet"),
    FxFrame(1, 9, 4),
    FxParam(12, "Cabinet Simulator", "", 10, 7, 7, 2, kParamSwitch, 0, 1, "Off\nOn", 0),
    FxParam(13, "Cabinet Type", "", 11, 0, 3, 25, kParamSelector, 0, 11, "AGATE\nCHALK\nBERYL\nCITRINE\nFLINT\nJASPER\nMICA\nOPAL DOUBLE CABINET|OPAL DBL\nQUARTZ\nSLATE\nSHALE\nZIRCON MIXED CABINET|ZIRCON MIX", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(0, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(1, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(2, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// The middle numbers of the frames above add up to 10 in a column: 1 + 3 + 6 in the first and 1 +
// 9 in the third. The second has one SpacerRow more than usual and a 9, which makes up for
// FxFrame(2, 1, 4) in the column before; type 123 pairs FxFrame(2, 2, 4) with two more spacers in
// the same way. In Cabinet Type, the two spellings joined by a bar count as one entry, since only
// then do the names come to twelve and fit 0 to 11. Turning a bar into a newline would shift the
// names after it.
const std::uint8_t kFxDefaults_128[64] = {
    0xc8, 0x00, 0x00, 0xa0, 0xe5, 0x08, 0x00, 0x58, 0xca, 0x82, 0xbc, 0x07, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
