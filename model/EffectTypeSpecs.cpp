// The effect-type selector lists of the sound sections' effect rows, written
// once: every name appears a single time below and both list texts are made
// from it.
#include "model/EffectTypeSpecs.h"

// clang-format off

// X(type, slot label, number label, name); Y where the numbered list shows a
// name of its own.
#define DRUVE_EFFECT_TYPE_ITEMS(X, Y) \
    X(0, "000", "000", "No Effect") \
    X(1, "S01", "001", "Stereo Compressor") \
    X(2, "S02", "002", "Red Comp") \
    X(3, "S03", "003", "Stereo Limiter") \
    X(4, "S04", "004", "Multiband Limiter") \
    X(5, "S05", "005", "Stereo Mastering Limiter") \
    X(6, "S06", "006", "Stereo Gate") \
    X(7, "S07", "007", "Stereo Parametric 4EQ") \
    X(8, "S08", "008", "Stereo Graphic 7EQ") \
    X(9, "S09", "009", "Stereo Exciter") \
    X(10, "S10", "010", "Stereo Isolator") \
    X(11, "S11", "011", "Stereo Wah/Auto Wah") \
    X(12, "S12", "012", "Stereo Vintage Wah") \
    X(13, "S13", "013", "ZEB Wah") \
    X(14, "S14", "014", "Stereo Random Filter") \
    X(15, "S15", "015", "Stereo Multi Mode Filter") \
    X(16, "S16", "016", "Stereo Sub Oscillator") \
    X(17, "S17", "017", "Talking Modulator") \
    X(18, "S18", "018", "Stereo Decimator") \
    X(19, "S19", "019", "Stereo Analog Record") \
    X(20, "S20", "020", "OD/Hi Gain Wah") \
    X(21, "S21", "021", "Stereo Guitar Cabinet") \
    X(22, "S22", "022", "Stereo Bass Cabinet") \
    X(23, "S23", "023", "Bass Amp Model") \
    X(24, "S24", "024", "Bass Amp Model+Cab") \
    X(25, "S25", "025", "Treble Booster") \
    X(26, "S26", "026", "Tube PreAmp Modeling") \
    X(27, "S27", "027", "St. Tube PreAmp") \
    X(28, "S28", "028", "Mic Modeling+PreAmp") \
    X(29, "S29", "029", "Stereo Phaser") \
    X(30, "S30", "030", "Small PHASE") \
    X(31, "S31", "031", "Orange PHASE") \
    X(32, "S32", "032", "Black PHASE") \
    X(33, "S33", "033", "U-VIBE") \
    X(34, "S34", "034", "Stereo Random Phaser") \
    X(35, "S35", "035", "Stereo Envelope Phaser") \
    X(36, "S36", "036", "2Voice Resonator") \
    X(37, "S37", "037", "Stereo Tremolo") \
    X(38, "S38", "038", "TEXTREM") \
    X(39, "S39", "039", "Stereo Envelope Tremolo") \
    X(40, "S40", "040", "Stereo Auto Pan") \
    X(41, "S41", "041", "Stereo Phaser+Tremolo") \
    X(42, "S42", "042", "Stereo Ring Modulator") \
    X(43, "S43", "043", "P4EQ - Exciter") \
    X(44, "S44", "044", "P4EQ - Wah") \
    X(45, "S45", "045", "P4EQ - Phaser") \
    X(46, "S46", "046", "Comp - Wah") \
    X(47, "S47", "047", "Comp - Amp Sim") \
    X(48, "S48", "048", "Comp - OD/Hi Gain") \
    X(49, "S49", "049", "Comp - P4EQ") \
    X(50, "S50", "050", "Comp - Phaser") \
    X(51, "S51", "051", "Limiter - P4EQ") \
    X(52, "S52", "052", "Limiter - Phaser") \
    X(53, "S53", "053", "Exciter - Comp") \
    X(54, "S54", "054", "Exciter - Limiter") \
    X(55, "S55", "055", "Exciter - Phaser") \
    X(56, "S56", "056", "OD/Hi Gain - Amp Sim") \
    X(57, "S57", "057", "OD/Hi Gain - Phaser") \
    X(58, "S58", "058", "Wah - Amp Sim") \
    X(59, "S59", "059", "Decimator - Amp Sim") \
    X(60, "S60", "060", "Decimator - Comp") \
    X(61, "S61", "061", "Amp Sim - Tremolo") \
    X(62, "S62", "062", "Organ Vibrato/Chorus") \
    X(63, "S63", "063", "Rotary Speaker") \
    X(64, "S64", "064", "Stereo Chorus") \
    X(65, "S65", "065", "Vintage Chorus") \
    X(66, "S66", "066", "Black Chorus") \
    X(67, "S67", "067", "Stereo Harmonic Chorus") \
    X(68, "S68", "068", "Stereo Biphase Mod.") \
    X(69, "S69", "069", "Multitap Chorus/Delay") \
    X(70, "S70", "070", "Ensemble") \
    X(71, "S71", "071", "Tolten Ensemble") \
    X(72, "S72", "072", "Stereo Flanger") \
    X(73, "S73", "073", "Vintage Flanger") \
    X(74, "S74", "074", "Stereo Random Flanger") \
    X(75, "S75", "075", "Stereo Envelope Flanger") \
    X(76, "S76", "076", "Stereo Vibrato") \
    X(77, "S77", "077", "Stereo Auto Fade Mod.") \
    X(78, "S78", "078", "Doppler") \
    X(79, "S79", "079", "Detune") \
    X(80, "S80", "080", "Pitch Shifter") \
    X(81, "S81", "081", "Pitch Shift Mod.") \
    X(82, "S82", "082", "P4EQ - Chorus/Flanger") \
    X(83, "S83", "083", "Comp - Chorus/Flanger") \
    X(84, "S84", "084", "Limiter - Chorus/Flanger") \
    X(85, "S85", "085", "Exciter - Chorus/Flanger") \
    X(86, "S86", "086", "OD/Hi Gain - Cho/Flanger") \
    X(87, "S87", "087", "Phaser - Chorus/Flanger") \
    X(88, "088", "088", "Grain Shifter") \
    X(89, "089", "089", "L/C/R Delay") \
    X(90, "090", "090", "Stereo/Cross Delay") \
    X(91, "091", "091", "Stereo Multitap Delay") \
    X(92, "092", "092", "Stereo Modulation Delay") \
    X(93, "093", "093", "Stereo Dynamic Delay") \
    X(94, "094", "094", "St. Auto Panning Delay") \
    X(95, "095", "095", "Tape Echo") \
    X(96, "096", "096", "Echo Plus") \
    X(97, "097", "097", "Auto Reverse") \
    X(98, "098", "098", "Sequence BPM Delay") \
    X(99, "099", "099", "L/C/R BPM Delay") \
    X(100, "100", "100", "Stereo BPM Delay") \
    X(101, "101", "101", "St. BPM Multitap Delay") \
    X(102, "102", "102", "Stereo BPM Mod. Delay") \
    X(103, "103", "103", "St. BPM Auto Panning Delay") \
    X(104, "104", "104", "Tape Echo BPM") \
    X(105, "105", "105", "Reverb Hall") \
    X(106, "106", "106", "Reverb Plate") \
    X(107, "107", "107", "Reverb Room") \
    X(108, "108", "108", "Reverb Bright Room") \
    X(109, "109", "109", "Reverb2 Spring") \
    X(110, "110", "110", "Reverb2 Hall") \
    X(111, "111", "111", "Reverb2 Plate") \
    X(112, "112", "112", "Reverb2 Room") \
    X(113, "113", "113", "Early Reflections") \
    X(114, "114", "114", "P4EQ - Multitap Delay") \
    X(115, "115", "115", "Comp - Multitap Delay") \
    X(116, "116", "116", "Limiter - Multitap Delay") \
    X(117, "117", "117", "Exciter - Multitap Delay") \
    X(118, "118", "118", "OD/Hi Gain - Multitap Delay") \
    X(119, "119", "119", "Cho/Flng - Multitap Delay") \
    X(120, "120", "120", "Reverb - Gate") \
    X(121, "D00", "000", "Stereo Multiband Limiter") \
    X(122, "D01", "001", "OD/Hyper Gain Wah") \
    Y(123, "D02", "002", "Guitar Amp+P4EQ", "Guitar Amp + P4EQ") \
    X(124, "D03", "003", "G.Amp Clean Combo") \
    X(125, "D04", "004", "G.Amp California") \
    X(126, "D05", "005", "G.Amp Tweed") \
    X(127, "D06", "006", "G.Amp Modded OD") \
    X(128, "D07", "007", "Bass Tube Amp+Cabinet") \
    X(129, "D08", "008", "St. Mic Model+PreAmp") \
    X(130, "D09", "009", "Vocoder") \
    X(131, "D10", "010", "Rotary Speaker OD") \
    X(132, "D11", "011", "Multitap Chorus/Delay") \
    X(133, "D12", "012", "Stereo Pitch Shifter") \
    X(134, "D13", "013", "Early Reflections")

// Makes one line of the slotted list and ignores the number label: X(1, "S01", "001", "Stereo
// Compressor") becomes 1\tS01:Stereo Compressor\n. The # operator turns its argument into text
// exactly as spelled, without expanding it, so the types in the list must stay plain decimal
// literals; a named constant would put its own name into the text. Labels and names must be string
// literals as well, because the pieces are joined only as adjacent literals.
#define DRUVE_SLOTTED_ITEM(type, slot, number, name) #type "\t" slot ":" name "\n"
// Serves the Y row, type 123, and drops its fifth argument, giving 123\tD02:Guitar Amp+P4EQ\n. The
// text is the same as in the four-argument form, but a separate macro is needed because the list
// calls Y with five arguments, and a call with the wrong number of arguments does not compile.
#define DRUVE_SLOTTED_ITEM2(type, slot, number, name, numberedName) #type "\t" slot ":" name "\n"
// Puts the number label where the slotted form has the slot label, so type 1 gives 1\t001:Stereo
// Compressor\n. These labels repeat: types 0 and 121 both show 000, types 2 and 123 both show 002.
// The number before the tab is what tells such rows apart by value, so it has to stay the type and
// not the label. For type 0 and types 88 to 120 both labels are equal and the two forms give the
// same line, such as 88\t088:Grain Shifter\n.
#define DRUVE_NUMBERED_ITEM(type, slot, number, name) #type "\t" number ":" name "\n"
// Takes the fifth argument as the name, so type 123 reads 123\t002:Guitar Amp + P4EQ\n here, with
// blanks around the plus sign. A change to the fourth argument of that row does not reach this
// list; a new name has to be entered in both places.
#define DRUVE_NUMBERED_ITEM2(type, slot, number, name, numberedName) #type "\t" number ":" numberedName "\n"

// The item macros are passed by name and expand only after the list has put arguments behind them.
// The result is 135 literals in a row, joined at compile time into one array with a single closing
// null, so no comma may stand between items. The lines run from type 0 to 134 without a gap, and
// the last one ends in a newline too. The same numbers index the masks in EffectTypeMasks.cpp, so
// renumbering a type here also changes what those ranges allow.
const char kEffectTypeSpecSlotted[] = DRUVE_EFFECT_TYPE_ITEMS(DRUVE_SLOTTED_ITEM, DRUVE_SLOTTED_ITEM2);
// A const array at namespace scope is local to its source file by default; the extern declarations
// in the included header give both arrays external linkage, so that include has to stay. The
// header states no size, so other files cannot use sizeof and must rely on the closing null.
const char kEffectTypeSpecNumbered[] = DRUVE_EFFECT_TYPE_ITEMS(DRUVE_NUMBERED_ITEM, DRUVE_NUMBERED_ITEM2);

// clang-format on
