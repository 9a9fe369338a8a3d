// Parameter tables and default blocks of the organ vibrato, rotary speaker, chorus
// and ensemble effects (types 62 to 71).
// Each table is at once the parameter table of an effect slot of that type and, row by
// row, the layout of the effect's edit page; see FxRows.h for the row helpers. List rows
// keep the minimum and maximum stored with them; binding ranges them over their list.

#include "fxtables/FxRows.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxSharedLists2.h"
#include "fxtables/FxTypeTables.h"

// clang-format off

// 62 "Organ Vibrato/Chorus"
const ParamInfo kFxRows_62[32] = {
    FxFrame(4, 1, 0),
    FxTitle("Organ Vibrato/Chorus"),
    FxFrame(1, 10, 5),
    FxParam(0, "Input Trim", "", 2, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Control Mode", "", 3, 5, 5, 2, kParamSelector, 0, 1, "Preset\nCustom", 0),
    SpacerRow,
    FxParam(2, "Preset Type", "", 3, 6, 8, 25, kParamSelector, 0, 5, "V1\nC1\nV2\nC2\nV3\nC3", 0),
    FxParam(3, "Source", "", 4, 1, 6, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(4, "Amount", "", 4, 7, 10, 26, kParamNumber, -5, 5, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(2, 10, 4),
    FxCaption("Custom"),
    FxParam(5, "Mix", "", 5, 3, 9, 25, kParamPiecewise, 0, 100, "0\tVib\n1~99\t%.0f:%.0f,v,100-v\n100\tCho", 50),
    FxParam(6, "Source", "", 6, 2, 7, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(7, "Amount", "", 7, 0, 7, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    SpacerRow,
    FxParam(8, "Depth", "", 8, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(9, "Source", "", 8, 7, 12, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(10, "Amount", "", 9, 5, 12, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    FxParam(11, "Speed", "", 10, 5, 12, 25, kParamPiecewise, 1, 230, LfoSpeedSpec, 1),
    FxParam(12, "Source", "", 11, 5, 10, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(13, "Amount", "", 12, 5, 12, 26, kParamPiecewise, -115, 115, LfoSpeedModSpec, 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(14, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(15, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(16, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// A slot that takes type 62 gets all 64 bytes, so those no row uses also replace what the previous
// type left there. The rows above give the values meaning: Mix shows 0 as Vib, 100 as Cho and 30
// as 30:70, its second number being 100-v. Preset Type runs 0 to 5 over six entries, from V1 to
// C3. Page row 0 asks for four columns, hence three ColumnBreakRow entries. The third column has
// no frame of its own, as the Custom frame opens with 2, and its two spacers put Speed level with
// Mix below the Custom caption.
const std::uint8_t kFxDefaults_62[64] = {
    0xc8, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x19, 0x00, 0x80, 0x16, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 63 "Rotary Speaker"
const ParamInfo kFxRows_63[38] = {
    FxFrame(4, 1, 0),
    FxTitle("Rotary Speaker"),
    FxFrame(1, 4, 5),
    FxParam(0, "Mode", "", 3, 5, 5, 2, kParamSelector, 0, 0, "Rotate\nStop", 0),
    FxParam(1, "Source", "", 3, 6, 11, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(2, "Switch Mode", "", 4, 4, 4, 2, kParamSelector, 0, 0, "Toggle\nMoment", 0),
    SpacerRow,
    FxFrame(1, 4, 5),
    FxParam(3, "Speed", "", 4, 5, 5, 2, kParamSelector, 0, 0, "Slow\nFast", 0),
    FxParam(4, "Source", "", 4, 6, 11, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(5, "Switch Mode", "", 5, 4, 4, 2, kParamSelector, 0, 0, "Toggle\nMoment", 0),
    SpacerRow,
    FxFrame(1, 2, 5),
    FxParam(11, "H/R.Balance", "", 10, 1, 7, 25, kParamNumber, 0, 100, "0\tRotor\n1~99\t%.0f,v\n100\tHorn", 0),
    FxParam(6, "Manual Speed", "", 5, 5, 10, 25, kParamPopup, 0, 0, ModulationSources, 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 4, 5),
    FxCaption("Horn"),
    FxParam(9, "Acceleration", "", 6, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(10, "Ratio", "", 7, 2, 9, 25, kParamNumber, 49, 200, "49\tStop\n50~200\t0.5~2\t%.2f,v", 49),
    SpacerRow,
    FxFrame(1, 6, 5),
    FxCaption("Rotor"),
    FxParam(7, "Acceleration", "", 8, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(8, "Ratio", "", 9, 1, 8, 25, kParamNumber, 49, 200, "49\tStop\n50~200\t0.5~2\t%.2f,v", 49),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxCaption("Mic"),
    FxParam(12, "Distance", "", 11, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(13, "Spread", "", 11, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(14, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(15, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(16, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Rows follow the page, not the ids: Horn holds 9 and 10 and comes before Rotor with 7 and 8.
// Acceleration, Ratio, Source and Switch Mode each name two or more rows, so the id has to tell
// them apart. Ratio keeps 49 as a mark for Stop, one below the working range, where 50 to 200
// shows 0.5 to 2, so 120 reads 1.20. H/R.Balance shows words at its ends, Rotor at 0 and Horn at
// 100, and the plain number between. In a column the frames' second numbers add up to 10: 4 + 4 +
// 2, then 4 + 6.
const std::uint8_t kFxDefaults_63[64] = {
    0xc8, 0x00, 0x00, 0x00, 0x90, 0x02, 0xa0, 0x91, 0xc9, 0xc8, 0x64, 0x32, 0x19, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 64 "Stereo Chorus"
const ParamInfo kFxRows_64[36] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Chorus"),
    FxFrame(1, 2, 5),
    FxParam(0, "LFO Waveform", "", 3, 6, 6, 2, kParamSelector, 0, 1, "Triangle\nSine", 0),
    FxParam(1, "Phase", "deg", 3, 7, 12, 26, kParamNumber, -18, 18, "-18~18\t-180~180\t%+.0f,v", 0),
    FxFrame(1, 3, 5),
    FxParam(2, "LFO Freq", "Hz", 5, 5, 12, 25, kParamPiecewise, 1, 230, LfoSpeedSpec, 1),
    FxParam(3, "Source", "", 6, 5, 10, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(4, "Amount", "", 7, 3, 10, 26, kParamPiecewise, -115, 115, LfoSpeedModSpec, 0),
    FxFrame(1, 5, 5),
    FxParam(5, "MIDI Sync", "", 8, 3, 3, 2, kParamSwitch, 0, 0, "Off\nOn", 0),
    FxParam(6, "BPM", "", 8, 4, 18, 27, kParamPiecewise, 3999, 30000, TempoSpec, 3999),
    FxParam(7, "Base Note", "", 10, 3, 6, 25, kParamPopup, 0, 7, NoteLengthList, 0),
    FxParam(8, "Times", "", 10, 7, 12, 25, kParamNumber, 1, 32, "x%.0f,v", 1),
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(10, "L Pre Delay", "ms", 11, 5, 12, 25, kParamNumber, 0, 135, "0~99\t0~9.9\t%.1f,v\n100~135\t10~45\t%.1f,v", 0),
    FxParam(11, "R Pre Delay", "ms", 12, 5, 12, 25, kParamNumber, 0, 135, "0~99\t0~9.9\t%.1f,v\n100~135\t10~45\t%.1f,v", 0),
    FxParam(12, "Depth", "", 13, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(15, "Pre EQ Trim", "", 2, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(23, "Pre LEQ Fc", "", 17, 6, 6, 2, kParamSelector, 0, 1, "Low\nMid-Low", 0),
    FxParam(16, "LEQ Gain", "dB", 16, 2, 7, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    FxParam(24, "Pre HEQ Fc", "", 17, 7, 7, 2, kParamSelector, 0, 1, "High\nMid-High", 0),
    FxParam(17, "HEQ Gain", "dB", 17, 0, 5, 26, kParamNumber, -30, 30, "-30~30\t-15~15\t%+.1f,v", 0),
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(18, "Wet/Dry", "", 0, 1, 8, 26, kParamPiecewise, -100, 100, BipolarWetDrySpec, 0),
    FxParam(19, "Source", "", 1, 1, 6, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(20, "Amount", "", 1, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Twenty parameters use ids up to 24: 9, 13, 14, 21 and 22 have no row, and selectors 23 and 24
// stand among 15 to 17. An id is therefore neither a row position nor bounded by the number of
// parameters. Shown values differ from stored ones: Phase 9 reads +90, ten degrees a step; LEQ
// Gain 7 reads +3.5, half a decibel a step. The pre delays change step at 100: 99 reads 9.9 ms,
// 100 reads 10.0 and 101 reads 11.0. Wet/Dry is signed here, -100 to 100 with BipolarWetDrySpec,
// unlike the 0 to 100 of type 65.
const std::uint8_t kFxDefaults_64[64] = {
    0x64, 0x00, 0x00, 0x32, 0x09, 0x40, 0x06, 0x00, 0xf0, 0xf9, 0xb0, 0x60, 0xce, 0x0d, 0x05, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 65 "Vintage Chorus"
const ParamInfo kFxRows_65[16] = {
    FxFrame(3, 1, 0),
    FxTitle("Vintage Chorus"),
    FxFrame(1, 10, 5),
    FxParam(0, "Speed", "Hz", 3, 5, 12, 25, kParamNumber, 5, 210, "5~100\t0.1~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v", 1),
    FxParam(1, "Depth", "", 4, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(2, "Manual", "", 5, 4, 10, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(3, "Output Mode", "", 6, 3, 3, 2, kParamSelector, 0, 0, "Mono\nStereo", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(5, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(6, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Speed packs three step sizes into one range, with the finest at the slow end: 5 to 100 goes by
// 0.02 Hz, 101 to 160 by 0.05 and 161 to 210 by 0.1. Thus 50 reads 1.00, 110 reads 2.50 and 210
// reads 10.00. The pieces must meet without a gap, as 100 reads 2.00 and 101 reads 2.05. Manual is
// stored one below what it shows, 0 as 1 and 99 as 100, while Depth shows its stored value; a
// default worked out from a displayed Manual value must first lose one.
const std::uint8_t kFxDefaults_65[64] = {
    0x64, 0x00, 0x40, 0x08, 0x43, 0x07, 0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 66 "Black Chorus"
const ParamInfo kFxRows_66[19] = {
    FxFrame(3, 1, 0),
    FxTitle("Black Chorus"),
    FxFrame(1, 10, 5),
    FxParam(0, "Speed", "Hz", 3, 5, 12, 25, kParamNumber, 5, 210, "5~100\t0.1~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v", 1),
    SpacerRow,
    FxParam(1, "Intensity", "", 4, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(2, "Mode", "", 5, 4, 5, 25, kParamSelector, 0, 0, "Chorus\nPitch Modulation\nFlanger", 0),
    FxParam(3, "Width", "", 5, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(4, "Input Gain", "", 6, 5, 11, 25, kParamNumber, 0, 99, "0~99\t1~100\t%.0f,v", 0),
    FxParam(5, "Output Mode", "", 7, 4, 4, 2, kParamSelector, 0, 0, "Mono\nStereo", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(6, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(7, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(8, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Mode is written with 0 and 0 as its bounds, yet its list has three entries: Chorus is 0, Pitch
// Modulation 1 and Flanger 2 once binding has ranged it. Adding an entry needs more than the text,
// because the field must have room for the new number. Output Mode works the same way with two
// entries. Intensity and Input Gain hold 0 to 99 for a shown 1 to 100, so 49 reads 50, but Width
// shows 49 as 49. Speed uses the same text as in type 65, so both must change together if the
// rates are to stay alike.
const std::uint8_t kFxDefaults_66[64] = {
    0xc8, 0x00, 0x00, 0x00, 0x25, 0x88, 0xae, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 67 "Stereo Harmonic Chorus"
const ParamInfo kFxRows_67[35] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Harmonic Chorus"),
    FxFrame(1, 3, 5),
    FxParam(0, "LFO Waveform", "", 3, 7, 7, 2, kParamSelector, 0, 1, "Triangle\nSine", 0),
    FxParam(1, "Phase", "deg", 4, 6, 10, 26, kParamNumber, -9, 9, "-9~9\t-180~180\t%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 7, 5),
    FxParam(2, "LFO Freq", "Hz", 5, 4, 11, 25, kParamPiecewise, 1, 230, LfoSpeedSpec, 1),
    FxParam(3, "Source", "", 6, 4, 9, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(4, "Amount", "", 7, 2, 9, 26, kParamPiecewise, -115, 115, LfoSpeedModSpec, 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 5),
    FxParam(5, "MIDI Sync", "", 8, 2, 2, 2, kParamSwitch, 0, 0, "Off\nOn", 0),
    FxParam(6, "BPM", "", 8, 3, 17, 27, kParamPiecewise, 3999, 30000, TempoSpec, 3999),
    FxParam(7, "Base Note", "", 10, 2, 5, 25, kParamPopup, 0, 7, NoteLengthList, 0),
    FxParam(8, "Times", "", 10, 6, 11, 25, kParamNumber, 1, 32, "x%.0f,v", 1),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 3, 4),
    FxParam(10, "Pre Delay", "ms", 11, 4, 11, 25, kParamNumber, 0, 135, "0~99\t0~9.9\t%.1f,v\n100~135\t10~45\t%.1f,v", 0),
    FxParam(11, "Depth", "", 12, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 7, 4),
    FxParam(14, "High/Low Split", "", 15, 1, 7, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(15, "Feedback", "", 16, 0, 7, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(16, "High Damp", "%", 17, 0, 6, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(17, "Low Level", "", 17, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(18, "High Level", "", 18, 6, 12, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(19, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(20, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(21, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Ids 9, 12 and 13 have no row, so the page goes from Times, 8, to Pre Delay, 10, and from Depth,
// 11, to High/Low Split, 14. Phase has 18 steps for 360 degrees, so one step is 20 and a stored 9
// reads +180; in type 64 the same 9 reads +90. A value therefore can't be carried between the two
// types by name. High/Low Split and Times start at 1, so zero in either field lies outside the
// row's range. The first and third columns each have two frames, 3 + 7, which keeps the column
// total at 10.
const std::uint8_t kFxDefaults_67[64] = {
    0xc8, 0x00, 0x00, 0x12, 0x00, 0x21, 0x03, 0x00, 0xf8, 0x7c, 0x58, 0x40, 0x26, 0x03, 0x00, 0x50,
    0x00, 0x00, 0x28, 0x14, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 68 "Stereo Biphase Modulation"
const ParamInfo kFxRows_68[42] = {
    FxFrame(4, 1, 0),
    FxTitle("Stereo Biphase Modulation"),
    FxFrame(3, 1, 4),
    FxParam(2, "Phase Sw", "", 6, 0, 0, 2, kParamSelector, 0, 1, "0   deg\n180 deg", 0),
    FxFrame(3, 5, 4),
    FxParam(0, "LFO1 Waveform", "", 5, 6, 6, 2, kParamSelector, 0, 1, "Triangle\nSine", 0),
    FxParam(3, "LFO1 Freq", "Hz", 6, 1, 8, 25, kParamNumber, 1, 250, "1~100\t0.02~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.1f,v\n211~250\t10.5~30\t%.1f,v", 1),
    FxParam(4, "Source", "", 7, 1, 6, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(5, "Amount", "", 7, 7, 14, 26, kParamPiecewise, -125, 125, "-125~-106\t-30~-11\t%+.1f,v\n-105~-81\t-10~-5.2\t%+.2f,v\n-80~-51\t-5~-2.1\t%+.2f,v\n-50~50\t-2~2\t%+.2f,v\n51~80\t2.1~5\t%+.2f,v\n81~105\t5.2~10\t%+.2f,v\n106~125\t11~30\t%+.1f,v", 0),
    SpacerRow,
    FxFrame(3, 4, 4),
    FxParam(1, "LFO2 Waveform", "", 5, 7, 7, 2, kParamSelector, 0, 1, "Triangle\nSine", 0),
    FxParam(6, "LFO2 Freq", "Hz", 8, 7, 14, 25, kParamNumber, 1, 250, "1~100\t0.02~2\t%.2f,v\n101~160\t2.05~5\t%.2f,v\n161~210\t5.1~10\t%.2f,v\n211~250\t10.5~30\t%.1f,v", 1),
    FxParam(7, "Amount", "", 9, 7, 14, 26, kParamPiecewise, -125, 125, "-125~-106\t-30~-11\t%+.1f,v\n-105~-81\t-10~-5.2\t%+.2f,v\n-80~-51\t-5~-2.1\t%+.2f,v\n-50~50\t-2~2\t%+.2f,v\n51~80\t2.1~5\t%+.2f,v\n81~105\t5.2~10\t%+.2f,v\n106~125\t11~30\t%+.1f,v", 0),
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    FxParam(8, "Depth1", "", 10, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    SpacerRow,
    SpacerRow,
    SpacerRow,
    FxParam(11, "Depth2", "", 13, 4, 10, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(12, "Amount", "", 14, 3, 10, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    SpacerRow,
    SpacerRow,
    SpacerRow,
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 5, 7),
    FxParam(13, "L Pre Delay", "ms", 15, 3, 10, 25, kParamNumber, 0, 135, "0~99\t0~9.9\t%.1f,v\n100~135\t10~45\t%.1f,v", 0),
    FxParam(14, "R Pre Delay", "ms", 16, 3, 10, 25, kParamNumber, 0, 135, "0~99\t0~9.9\t%.1f,v\n100~135\t10~45\t%.1f,v", 0),
    FxParam(15, "Feedback", "", 17, 3, 10, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(16, "High Damp", "%", 18, 3, 9, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    SpacerRow,
    FxFrame(1, 5, 4),
    FxParam(17, "Wet/Dry", "", 0, 1, 8, 26, kParamPiecewise, -100, 100, BipolarWetDrySpec, 0),
    FxParam(18, "Source", "", 1, 1, 6, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(19, "Amount", "", 1, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Frames apart, spacers keep the second column level with the first: Depth1 is third in its column
// as LFO1 Waveform is, Depth2 eighth as LFO2 Waveform is. Taking a spacer out would shift what
// follows it. The third column holds spacers alone, and neither of the two has a frame, since the
// first column's three frames open with 3. The frequency Amounts mirror around zero in seven
// pieces, finest in the middle: 25 reads +1.00, 60 reads +3.00, -60 reads -3.00 and 125 reads
// +30.0. Amounts 7 and 12 have no Source row beside them; the only Sources are 4 and 18.
const std::uint8_t kFxDefaults_68[64] = {
    0xc4, 0x01, 0x00, 0x12, 0x00, 0x80, 0x65, 0x00, 0x00, 0x5f, 0x00, 0x0f, 0x00, 0x50, 0x00, 0x50,
    0x50, 0x20, 0x46, 0x15, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 69 "Multitap Chorus/Delay"
// The block holds 120 and 110 in Delay(000) and Delay(180), beyond the rows' maximum:
// the instrument's own data, kept as it is.
const ParamInfo kFxRows_69[45] = {
    FxFrame(4, 1, 0),
    FxTitle("Multitap Chorus/Delay"),
    FxFrame(1, 4, 5),
    FxParam(0, "LFO Freq", "Hz", 4, 5, 10, 25, kParamPiecewise, 1, 63, "1~40\t0.02~0.8\t%.2f,v\n41~52\t0.9~2\t%.2f,v\n53~63\t3~13\t%.2f,v", 1),
    SpacerRow,
    SpacerRow,
    SpacerRow,
    FxFrame(1, 6, 5),
    FxParam(17, "Tap1 Feedback", "", 16, 3, 10, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    FxParam(22, "Source", "", 17, 3, 8, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(18, "Amount", "", 18, 1, 8, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 5, 5),
    FxCaption("Tap1"),
    FxParam(1, "Delay(000)", "ms", 5, 3, 10, 25, kParamNumber, 0, 101, "0~100\t%.0f,v\n101\t110", 0),
    FxParam(2, "Depth", "", 6, 3, 7, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(3, "Level", "", 7, 0, 4, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(4, "Pan", "", 7, 5, 8, 26, kParamNumber, -6, 6, "-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", 0),
    FxFrame(1, 5, 5),
    FxCaption("Tap2"),
    FxParam(5, "Delay(180)", "ms", 8, 1, 8, 25, kParamNumber, 0, 101, "0~100\t%.0f,v\n101\t110", 0),
    FxParam(6, "Depth", "", 9, 1, 5, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(7, "Level", "", 9, 6, 10, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(8, "Pan", "", 10, 3, 6, 26, kParamNumber, -6, 6, "-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 5, 4),
    FxCaption("Tap3"),
    FxParam(9, "Delay(090)", "ms", 10, 7, 14, 25, kParamNumber, 0, 101, "0~100\t%.0f,v\n101\t110", 0),
    FxParam(10, "Depth", "", 11, 7, 11, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(11, "Level", "", 12, 4, 8, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(12, "Pan", "", 13, 1, 4, 26, kParamNumber, -6, 6, "-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", 0),
    FxFrame(1, 5, 4),
    FxCaption("Tap4"),
    FxParam(13, "Delay(270)", "ms", 13, 5, 12, 25, kParamNumber, 0, 101, "0~100\t%.0f,v\n101\t110", 0),
    FxParam(14, "Depth", "", 14, 5, 9, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(15, "Level", "", 15, 2, 6, 25, kParamNumber, 0, 30, "%.0f,v", 0),
    FxParam(16, "Pan", "", 15, 7, 10, 26, kParamNumber, -6, 6, "-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(19, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(20, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(21, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

const std::uint8_t kFxDefaults_69[64] = {
    0x64, 0x00, 0x00, 0x12, 0x40, 0xc5, 0x2b, 0x4a, 0xdd, 0x8a, 0x32, 0x8a, 0xe7, 0x9b, 0xe2, 0xf9,
    0xa1, 0x00, 0x00, 0x14, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 70 "Ensemble"
const ParamInfo kFxRows_70[21] = {
    FxFrame(3, 1, 0),
    FxTitle("Ensemble"),
    FxFrame(1, 10, 5),
    FxParam(0, "Speed", "", 3, 5, 11, 25, kParamNumber, 1, 100, "%.0f,v", 1),
    FxParam(1, "Source", "", 4, 4, 9, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(2, "Amount", "", 5, 2, 9, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 4, 4),
    FxParam(3, "Depth", "", 6, 2, 8, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(4, "Source", "", 7, 1, 6, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(5, "Amount", "", 7, 7, 14, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    SpacerRow,
    FxFrame(1, 6, 4),
    FxParam(6, "Shimmer", "", 8, 7, 13, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(7, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(8, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(9, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// Ids 0 to 9 have no gaps and follow the page from top to bottom, column by column, unlike type
// 69, where Source 22 stands between 17 and 18. Each Source comes right before an Amount: 1 and 2
// after Speed, 4 and 5 after Depth, 8 and 9 after Wet/Dry. Shimmer, 6, has no such pair. An Amount
// can be negative, -100 to 100, while Speed starts at 1 and Depth at 0. Three columns need two
// breaks, and each column after the first opens with a SpacerRow at the place where the first one
// has its title.
const std::uint8_t kFxDefaults_70[64] = {
    0x64, 0x00, 0x00, 0x52, 0x06, 0x00, 0xc8, 0x00, 0x00, 0x99, 0x32, 0x8a, 0xe7, 0x9b, 0xe2, 0xf9,
    0xa1, 0x00, 0x00, 0x14, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// 71 "Tolten Ensemble"
const ParamInfo kFxRows_71[12] = {
    FxFrame(2, 1, 0),
    FxTitle("Tolten Ensemble"),
    FxFrame(1, 10, 4),
    FxParam(0, "Depth", "", 3, 5, 11, 25, kParamNumber, 0, 100, "%.0f,v", 0),
    FxParam(1, "Source", "", 4, 4, 9, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(2, "Amount", "", 5, 2, 9, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
    ColumnBreakRow,
    SpacerRow,
    FxFrame(1, 10, 4),
    FxParam(3, "Wet/Dry", "", 0, 1, 7, 2, kParamPiecewise, 0, 100, WetDrySpec, 0),
    FxParam(4, "Source", "", 1, 0, 5, 25, kParamPopup, 0, 0, ModulationSources, 0),
    FxParam(5, "Amount", "", 1, 6, 13, 26, kParamNumber, -100, 100, "%+.0f,v", 0),
};

// This page is the shortest of the ten, six parameters in two columns, and its single break
// matches the 2 in row 0. Depth repeats the field numbers 3, 5, 11 of Speed in type 70 but runs
// from 0 instead of 1, so the same bytes mean different things under the two types. A block must
// therefore be read through its own type's table. The 12 in the row array has to match its rows:
// one row more fails to compile, one fewer leaves a default row at the end, and std::size carries
// that count into the index.
const std::uint8_t kFxDefaults_71[64] = {
    0x64, 0x00, 0x00, 0x52, 0x06, 0x00, 0xc8, 0x00, 0x00, 0x99, 0x32, 0x8a, 0xe7, 0x9b, 0xe2, 0xf9,
    0xa1, 0x00, 0x00, 0x14, 0x00, 0x95, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// clang-format on
