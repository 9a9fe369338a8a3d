// The index of the effect tables: one table, one default block and one name per
// effect type 0..134.

#include "fxtables/EffectParamTables.h"

#include "fxtables/FxRows.h"
#include "fxtables/FxTypeTables.h"

#include <iterator>

// clang-format off

const ParamInfo kFxRows_0[2] = {FxFrame(4, 1, 0), FxTitle("No Effect")};
// All 64 bytes are zero. The type has a frame and a title but no parameter row, so no field reads
// them; the block is still full length because a slot copies the same 64 bytes whatever type it
// takes. Taking type 0 thus wipes what the previous type left in the slot.
const std::uint8_t kFxDefaults_0[64] = {};

// Every effect type; each has its table and default block.
#define DRUVE_FX_TYPES(X) \
    X(0) \
    X(1) \
    X(2) \
    X(3) \
    X(4) \
    X(5) \
    X(6) \
    X(7) \
    X(8) \
    X(9) \
    X(10) \
    X(11) \
    X(12) \
    X(13) \
    X(14) \
    X(15) \
    X(16) \
    X(17) \
    X(18) \
    X(19) \
    X(20) \
    X(21) \
    X(22) \
    X(23) \
    X(24) \
    X(25) \
    X(26) \
    X(27) \
    X(28) \
    X(29) \
    X(30) \
    X(31) \
    X(32) \
    X(33) \
    X(34) \
    X(35) \
    X(36) \
    X(37) \
    X(38) \
    X(39) \
    X(40) \
    X(41) \
    X(42) \
    X(43) \
    X(44) \
    X(45) \
    X(46) \
    X(47) \
    X(48) \
    X(49) \
    X(50) \
    X(51) \
    X(52) \
    X(53) \
    X(54) \
    X(55) \
    X(56) \
    X(57) \
    X(58) \
    X(59) \
    X(60) \
    X(61) \
    X(62) \
    X(63) \
    X(64) \
    X(65) \
    X(66) \
    X(67) \
    X(68) \
    X(69) \
    X(70) \
    X(71) \
    X(72) \
    X(73) \
    X(74) \
    X(75) \
    X(76) \
    X(77) \
    X(78) \
    X(79) \
    X(80) \
    X(81) \
    X(82) \
    X(83) \
    X(84) \
    X(85) \
    X(86) \
    X(87) \
    X(88) \
    X(89) \
    X(90) \
    X(91) \
    X(92) \
    X(93) \
    X(94) \
    X(95) \
    X(96) \
    X(97) \
    X(98) \
    X(99) \
    X(100) \
    X(101) \
    X(102) \
    X(103) \
    X(104) \
    X(105) \
    X(106) \
    X(107) \
    X(108) \
    X(109) \
    X(110) \
    X(111) \
    X(112) \
    X(113) \
    X(114) \
    X(115) \
    X(116) \
    X(117) \
    X(118) \
    X(119) \
    X(120) \
    X(121) \
    X(122) \
    X(123) \
    X(124) \
    X(125) \
    X(126) \
    X(127) \
    X(128) \
    X(129) \
    X(130) \
    X(131) \
    X(132) \
    X(133) \
    X(134)

// Pastes the type number into a name and pairs the row array with its length, so X(62) becomes
// {kFxRows_62, 32}. std::size needs the array's bound, which must be part of the declaration seen
// here; the count then follows the array by itself. The comma belongs to the macro because the
// type list puts nothing between its entries.
#define DRUVE_FX_TABLE(N) {kFxRows_##N, std::size(kFxRows_##N)},
// Here the array turns into a plain pointer and its length is lost. A block shorter than
// kEffectBlockSize would still compile, and a copy of the whole block would read past its end, so
// each must be declared with 64 bytes.
#define DRUVE_FX_BLOCK(N) kFxDefaults_##N,

// The index is the place in the list, not the number in X(N): swapping X(5) and X(6) would compile
// and give both types the wrong table. The list has to stay in rising order without gaps. An entry
// too many fails to compile against the bound of 135, but a missing last one would leave an empty
// descriptor for type 134.
const ParamTableDesc EffectParamTables[kEffectTypeCount] = {
    DRUVE_FX_TYPES(DRUVE_FX_TABLE)
};

// Built from the same list as the parameter tables, so the rows and defaults of a type stay in
// step as long as the arrays carry the right number in their names. The entries point at shared
// constant data: both the pointers and the bytes are const, and a slot edits its own copy.
const std::uint8_t* const EffectDefaultBlocks[kEffectTypeCount] = {
    DRUVE_FX_TYPES(DRUVE_FX_BLOCK)
};

// Unlike the two tables above, this one is typed by hand, and only the trailing numbers tie a line
// to its type. A lost comma joins two strings and moves every later name up by one, leaving a null
// pointer for type 134, without a compile error. A new type 135 needs kEffectTypeCount raised to
// 136, an X(135) entry with both its arrays, and a name here that its title row repeats.
const char* const EffectTypeNames[kEffectTypeCount] = {
    "No Effect", // 0
    "Stereo Compressor", // 1
    "Red Comp", // 2
    "Stereo Limiter", // 3
    "Multiband Limiter", // 4
    "Stereo Mastering Limiter", // 5
    "Stereo Gate", // 6
    "Stereo Parametric 4-Band EQ", // 7
    "Stereo Graphic 7-Band EQ", // 8
    "Stereo Exciter", // 9
    "Stereo Isolator", // 10
    "Stereo Wah/Auto Wah", // 11
    "Stereo Vintage Wah", // 12
    "ZEB Wah", // 13
    "Stereo Random Filter", // 14
    "Stereo Multi Mode Filter", // 15
    "Stereo Sub Oscillator", // 16
    "Talking Modulator", // 17
    "Stereo Decimator", // 18
    "Stereo Analog Record", // 19
    "Overdrive/Hi-Gain Wah", // 20
    "Stereo Guitar Cabinet", // 21
    "Stereo Bass Cabinet", // 22
    "Bass Amp Model", // 23
    "Bass Amp Model + Cabinet", // 24
    "Treble Booster", // 25
    "Tube PreAmp Modeling", // 26
    "Stereo Tube PreAmp Modeling", // 27
    "Mic Modeling + PreAmp", // 28
    "Stereo Phaser", // 29
    "Small Phaser", // 30
    "Orange Phaser", // 31
    "Black Phaser", // 32
    "U-VIBE", // 33
    "Stereo Random Phaser", // 34
    "Stereo Envelope Phaser", // 35
    "2Voice Resonator", // 36
    "Stereo Tremolo", // 37
    "TEX Tremolo", // 38
    "Stereo Envelope Tremolo", // 39
    "Stereo Auto Pan", // 40
    "Stereo Phaser + Tremolo", // 41
    "Stereo Ring Modulator", // 42
    "Parametric 4-Band EQ - Exciter", // 43
    "Parametric 4-Band EQ - Wah/Auto Wah", // 44
    "Parametric 4-Band EQ - Phaser", // 45
    "Compressor - Wah/Auto Wah", // 46
    "Compressor - Amp Simulation", // 47
    "Compressor - Overdrive/Hi-Gain", // 48
    "Compressor - Parametric 4-Band EQ", // 49
    "Compressor - Phaser", // 50
    "Limiter - Parametric 4-Band EQ", // 51
    "Limiter - Phaser", // 52
    "Exciter - Compressor", // 53
    "Exciter - Limiter", // 54
    "Exciter - Phaser", // 55
    "Overdrive/Hi-Gain - Amp Simulation", // 56
    "Overdrive/Hi-Gain - Phaser", // 57
    "Wah - Amp Simulation", // 58
    "Decimator - Amp Simulation", // 59
    "Decimator - Compressor", // 60
    "Amp Simulation - Tremolo", // 61
    "Organ Vibrato/Chorus", // 62
    "Rotary Speaker", // 63
    "Stereo Chorus", // 64
    "Vintage Chorus", // 65
    "Black Chorus", // 66
    "Stereo Harmonic Chorus", // 67
    "Stereo Biphase Modulation", // 68
    "Multitap Chorus/Delay", // 69
    "Ensemble", // 70
    "Tolten Ensemble", // 71
    "Stereo Flanger", // 72
    "Classic Flanger", // 73
    "Stereo Random Flanger", // 74
    "Stereo Envelope Flanger", // 75
    "Stereo Vibrato", // 76
    "Stereo Auto Fade Modulation", // 77
    "Doppler", // 78
    "Detune", // 79
    "Pitch Shifter", // 80
    "Pitch Shift Modulation", // 81
    "Parametric 4-Band EQ - Chorus/Flanger", // 82
    "Compressor - Chorus/Flanger", // 83
    "Limiter - Chorus/Flanger", // 84
    "Exciter - Chorus/Flanger", // 85
    "Overdrive/Hi-Gain - Chorus/Flanger", // 86
    "Phaser - Chorus/Flanger", // 87
    "Grain Shifter", // 88
    "L/C/R Delay", // 89
    "Stereo/Cross Delay", // 90
    "Stereo Multitap Delay", // 91
    "Stereo Modulation Delay", // 92
    "Stereo Dynamic Delay", // 93
    "Stereo Auto Panning Delay", // 94
    "Tape Echo", // 95
    "Echo Plus", // 96
    "Auto Reverse", // 97
    "Sequence BPM Delay", // 98
    "L/C/R BPM Delay", // 99
    "Stereo BPM Delay", // 100
    "Stereo BPM Multitap Delay", // 101
    "Stereo BPM Modulation Delay", // 102
    "Stereo BPM Auto Panning Delay", // 103
    "Tape Echo BPM", // 104
    "Reverb Hall", // 105
    "Reverb Plate", // 106
    "Reverb Room", // 107
    "Reverb Bright Room", // 108
    "Reverb2 Spring", // 109
    "Reverb2 Hall", // 110
    "Reverb2 Plate", // 111
    "Reverb2 Room", // 112
    "Early Reflections", // 113
    "Parametric 4-Band EQ - Multitap Delay", // 114
    "Compressor - Multitap Delay", // 115
    "Limiter - Multitap Delay", // 116
    "Exciter - Multitap Delay", // 117
    "Overdrive/Hi-Gain - Multitap Delay", // 118
    "Chorus/Flanger - Multitap Delay", // 119
    "Reverb - Gate", // 120
    "Stereo Multiband Limiter", // 121
    "Overdrive/Hyper Gain Wah", // 122
    "Guitar Amp Model + Parametric 4-Band EQ", // 123
    "Guitar Amp Model Clean Combo", // 124
    "Guitar Amp Model California", // 125
    "Guitar Amp Model Tweed", // 126
    "Guitar Amp Model Modded OD", // 127
    "Bass Tube Amp Model + Cabinet", // 128
    "Stereo Mic Modeling + PreAmp", // 129
    "Vocoder", // 130
    "Rotary Speaker Overdrive", // 131
    "Multitap Chorus/Delay", // 132
    "Stereo Pitch Shifter", // 133
    "Early Reflections", // 134
};

// clang-format on
