// The index of the effect tables: one table, one default block and one name per
// effect type 0..134.

#include "fxtables/EffectParamTables.h"

#include "fxtables/FxRows.h"
#include "fxtables/FxTypeTables.h"

#include <iterator>

// clang-format off

const ParamInfo kFxRows_0[2] = {FxFrame(4, 1, 0), FxTitle("No Effect")};
const std::uint8_t kFxDefaults_0[64] = {};

// Every effect type; each has its table and default block.
#define DRUVE_FX_TYPES(X) \
    X(0, BUILT) \
    X(1, BUILT) \
    X(2, BUILT) \
    X(3, BUILT) \
    X(4, BUILT) \
    X(5, BUILT) \
    X(6, BUILT) \
    X(7, BUILT) \
    X(8, BUILT) \
    X(9, BUILT) \
    X(10, BUILT) \
    X(11, BUILT) \
    X(12, BUILT) \
    X(13, BUILT) \
    X(14, BUILT) \
    X(15, BUILT) \
    X(16, BUILT) \
    X(17, BUILT) \
    X(18, BUILT) \
    X(19, BUILT) \
    X(20, BUILT) \
    X(21, BUILT) \
    X(22, BUILT) \
    X(23, BUILT) \
    X(24, BUILT) \
    X(25, BUILT) \
    X(26, BUILT) \
    X(27, BUILT) \
    X(28, BUILT) \
    X(29, BUILT) \
    X(30, BUILT) \
    X(31, BUILT) \
    X(32, BUILT) \
    X(33, BUILT) \
    X(34, BUILT) \
    X(35, BUILT) \
    X(36, BUILT) \
    X(37, BUILT) \
    X(38, BUILT) \
    X(39, BUILT) \
    X(40, BUILT) \
    X(41, BUILT) \
    X(42, BUILT) \
    X(43, BUILT) \
    X(44, BUILT) \
    X(45, BUILT) \
    X(46, BUILT) \
    X(47, BUILT) \
    X(48, BUILT) \
    X(49, BUILT) \
    X(50, BUILT) \
    X(51, BUILT) \
    X(52, BUILT) \
    X(53, BUILT) \
    X(54, BUILT) \
    X(55, BUILT) \
    X(56, BUILT) \
    X(57, BUILT) \
    X(58, BUILT) \
    X(59, BUILT) \
    X(60, BUILT) \
    X(61, BUILT) \
    X(62, BUILT) \
    X(63, BUILT) \
    X(64, BUILT) \
    X(65, BUILT) \
    X(66, BUILT) \
    X(67, BUILT) \
    X(68, BUILT) \
    X(69, BUILT) \
    X(70, BUILT) \
    X(71, BUILT) \
    X(72, BUILT) \
    X(73, BUILT) \
    X(74, BUILT) \
    X(75, BUILT) \
    X(76, BUILT) \
    X(77, BUILT) \
    X(78, BUILT) \
    X(79, BUILT) \
    X(80, BUILT) \
    X(81, BUILT) \
    X(82, BUILT) \
    X(83, BUILT) \
    X(84, BUILT) \
    X(85, BUILT) \
    X(86, BUILT) \
    X(87, BUILT) \
    X(88, BUILT) \
    X(89, BUILT) \
    X(90, BUILT) \
    X(91, BUILT) \
    X(92, BUILT) \
    X(93, BUILT) \
    X(94, BUILT) \
    X(95, BUILT) \
    X(96, BUILT) \
    X(97, BUILT) \
    X(98, BUILT) \
    X(99, BUILT) \
    X(100, BUILT) \
    X(101, BUILT) \
    X(102, BUILT) \
    X(103, BUILT) \
    X(104, BUILT) \
    X(105, BUILT) \
    X(106, BUILT) \
    X(107, BUILT) \
    X(108, BUILT) \
    X(109, BUILT) \
    X(110, BUILT) \
    X(111, BUILT) \
    X(112, BUILT) \
    X(113, BUILT) \
    X(114, BUILT) \
    X(115, BUILT) \
    X(116, BUILT) \
    X(117, BUILT) \
    X(118, BUILT) \
    X(119, BUILT) \
    X(120, BUILT) \
    X(121, BUILT) \
    X(122, BUILT) \
    X(123, BUILT) \
    X(124, BUILT) \
    X(125, BUILT) \
    X(126, BUILT) \
    X(127, BUILT) \
    X(128, BUILT) \
    X(129, BUILT) \
    X(130, BUILT) \
    X(131, BUILT) \
    X(132, BUILT) \
    X(133, BUILT) \
    X(134, BUILT)

#define DRUVE_FX_TABLE_BUILT(N) {kFxRows_##N, std::size(kFxRows_##N)},
#define DRUVE_FX_TABLE(N, STATE) DRUVE_FX_TABLE_##STATE(N)

#define DRUVE_FX_BLOCK_BUILT(N) kFxDefaults_##N,
#define DRUVE_FX_BLOCK(N, STATE) DRUVE_FX_BLOCK_##STATE(N)

#define DRUVE_FX_IS_BUILT_BUILT true,
#define DRUVE_FX_IS_BUILT(N, STATE) DRUVE_FX_IS_BUILT_##STATE

const ParamTableDesc EffectParamTables[kEffectTypeCount] = {
    DRUVE_FX_TYPES(DRUVE_FX_TABLE)
};

const std::uint8_t* const EffectDefaultBlocks[kEffectTypeCount] = {
    DRUVE_FX_TYPES(DRUVE_FX_BLOCK)
};

namespace {
constexpr bool kTableBuilt[kEffectTypeCount] = {
    DRUVE_FX_TYPES(DRUVE_FX_IS_BUILT)
};
} // namespace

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

bool IsEffectTableBuilt(int type) {
    return type >= 0 && type < kEffectTypeCount && kTableBuilt[type];
}
