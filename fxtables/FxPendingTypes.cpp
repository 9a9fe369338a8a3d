// Placeholder tables of the effect types whose tables are not in yet: the page
// frame and the title, like type 0, so every type has a table that binds and lays
// out. A type leaves this file when its real table lands.

#include "fxtables/FxRows.h"
#include "fxtables/FxTypeTables.h"

const std::uint8_t kFxPendingDefaults[64] = {};

// clang-format off
const ParamInfo kFxPendingRows_62[2] = {FxFrame(4, 1, 0), FxTitle("Organ Vibrato/Chorus")};
const ParamInfo kFxPendingRows_63[2] = {FxFrame(4, 1, 0), FxTitle("Rotary Speaker")};
const ParamInfo kFxPendingRows_64[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Chorus")};
const ParamInfo kFxPendingRows_65[2] = {FxFrame(4, 1, 0), FxTitle("Vintage Chorus")};
const ParamInfo kFxPendingRows_66[2] = {FxFrame(4, 1, 0), FxTitle("Black Chorus")};
const ParamInfo kFxPendingRows_67[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Harmonic Chorus")};
const ParamInfo kFxPendingRows_68[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Biphase Modulation")};
const ParamInfo kFxPendingRows_69[2] = {FxFrame(4, 1, 0), FxTitle("Multitap Chorus/Delay")};
const ParamInfo kFxPendingRows_70[2] = {FxFrame(4, 1, 0), FxTitle("Ensemble")};
const ParamInfo kFxPendingRows_71[2] = {FxFrame(4, 1, 0), FxTitle("Tolten Ensemble")};
const ParamInfo kFxPendingRows_72[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Flanger")};
const ParamInfo kFxPendingRows_73[2] = {FxFrame(4, 1, 0), FxTitle("Classic Flanger")};
const ParamInfo kFxPendingRows_74[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Random Flanger")};
const ParamInfo kFxPendingRows_75[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Envelope Flanger")};
const ParamInfo kFxPendingRows_76[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Vibrato")};
const ParamInfo kFxPendingRows_77[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Auto Fade Modulation")};
const ParamInfo kFxPendingRows_78[2] = {FxFrame(4, 1, 0), FxTitle("Doppler")};
const ParamInfo kFxPendingRows_79[2] = {FxFrame(4, 1, 0), FxTitle("Detune")};
const ParamInfo kFxPendingRows_80[2] = {FxFrame(4, 1, 0), FxTitle("Pitch Shifter")};
const ParamInfo kFxPendingRows_81[2] = {FxFrame(4, 1, 0), FxTitle("Pitch Shift Modulation")};
const ParamInfo kFxPendingRows_82[2] = {FxFrame(4, 1, 0), FxTitle("Parametric 4-Band EQ - Chorus/Flanger")};
const ParamInfo kFxPendingRows_83[2] = {FxFrame(4, 1, 0), FxTitle("Compressor - Chorus/Flanger")};
const ParamInfo kFxPendingRows_84[2] = {FxFrame(4, 1, 0), FxTitle("Limiter - Chorus/Flanger")};
const ParamInfo kFxPendingRows_85[2] = {FxFrame(4, 1, 0), FxTitle("Exciter - Chorus/Flanger")};
const ParamInfo kFxPendingRows_86[2] = {FxFrame(4, 1, 0), FxTitle("Overdrive/Hi-Gain - Chorus/Flanger")};
const ParamInfo kFxPendingRows_87[2] = {FxFrame(4, 1, 0), FxTitle("Phaser - Chorus/Flanger")};
const ParamInfo kFxPendingRows_88[2] = {FxFrame(4, 1, 0), FxTitle("Grain Shifter")};
const ParamInfo kFxPendingRows_89[2] = {FxFrame(4, 1, 0), FxTitle("L/C/R Delay")};
const ParamInfo kFxPendingRows_90[2] = {FxFrame(4, 1, 0), FxTitle("Stereo/Cross Delay")};
const ParamInfo kFxPendingRows_91[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Multitap Delay")};
const ParamInfo kFxPendingRows_92[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Modulation Delay")};
const ParamInfo kFxPendingRows_93[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Dynamic Delay")};
const ParamInfo kFxPendingRows_94[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Auto Panning Delay")};
const ParamInfo kFxPendingRows_95[2] = {FxFrame(4, 1, 0), FxTitle("Tape Echo")};
const ParamInfo kFxPendingRows_96[2] = {FxFrame(4, 1, 0), FxTitle("Echo Plus")};
const ParamInfo kFxPendingRows_97[2] = {FxFrame(4, 1, 0), FxTitle("Auto Reverse")};
const ParamInfo kFxPendingRows_98[2] = {FxFrame(4, 1, 0), FxTitle("Sequence BPM Delay")};
const ParamInfo kFxPendingRows_99[2] = {FxFrame(4, 1, 0), FxTitle("L/C/R BPM Delay")};
const ParamInfo kFxPendingRows_100[2] = {FxFrame(4, 1, 0), FxTitle("Stereo BPM Delay")};
const ParamInfo kFxPendingRows_101[2] = {FxFrame(4, 1, 0), FxTitle("Stereo BPM Multitap Delay")};
const ParamInfo kFxPendingRows_102[2] = {FxFrame(4, 1, 0), FxTitle("Stereo BPM Modulation Delay")};
const ParamInfo kFxPendingRows_103[2] = {FxFrame(4, 1, 0), FxTitle("Stereo BPM Auto Panning Delay")};
const ParamInfo kFxPendingRows_104[2] = {FxFrame(4, 1, 0), FxTitle("Tape Echo BPM")};
const ParamInfo kFxPendingRows_105[2] = {FxFrame(4, 1, 0), FxTitle("Reverb Hall")};
const ParamInfo kFxPendingRows_106[2] = {FxFrame(4, 1, 0), FxTitle("Reverb Plate")};
const ParamInfo kFxPendingRows_107[2] = {FxFrame(4, 1, 0), FxTitle("Reverb Room")};
const ParamInfo kFxPendingRows_108[2] = {FxFrame(4, 1, 0), FxTitle("Reverb Bright Room")};
const ParamInfo kFxPendingRows_109[2] = {FxFrame(4, 1, 0), FxTitle("Reverb2 Spring")};
const ParamInfo kFxPendingRows_110[2] = {FxFrame(4, 1, 0), FxTitle("Reverb2 Hall")};
const ParamInfo kFxPendingRows_111[2] = {FxFrame(4, 1, 0), FxTitle("Reverb2 Plate")};
const ParamInfo kFxPendingRows_112[2] = {FxFrame(4, 1, 0), FxTitle("Reverb2 Room")};
const ParamInfo kFxPendingRows_113[2] = {FxFrame(4, 1, 0), FxTitle("Early Reflections")};
const ParamInfo kFxPendingRows_114[2] = {FxFrame(4, 1, 0), FxTitle("Parametric 4-Band EQ - Multitap Delay")};
const ParamInfo kFxPendingRows_115[2] = {FxFrame(4, 1, 0), FxTitle("Compressor - Multitap Delay")};
const ParamInfo kFxPendingRows_116[2] = {FxFrame(4, 1, 0), FxTitle("Limiter - Multitap Delay")};
const ParamInfo kFxPendingRows_117[2] = {FxFrame(4, 1, 0), FxTitle("Exciter - Multitap Delay")};
const ParamInfo kFxPendingRows_118[2] = {FxFrame(4, 1, 0), FxTitle("Overdrive/Hi-Gain - Multitap Delay")};
const ParamInfo kFxPendingRows_119[2] = {FxFrame(4, 1, 0), FxTitle("Chorus/Flanger - Multitap Delay")};
const ParamInfo kFxPendingRows_120[2] = {FxFrame(4, 1, 0), FxTitle("Reverb - Gate")};
const ParamInfo kFxPendingRows_121[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Multiband Limiter")};
const ParamInfo kFxPendingRows_122[2] = {FxFrame(4, 1, 0), FxTitle("Overdrive/Hyper Gain Wah")};
const ParamInfo kFxPendingRows_123[2] = {FxFrame(4, 1, 0), FxTitle("Guitar Amp Model + Parametric 4-Band EQ")};
const ParamInfo kFxPendingRows_124[2] = {FxFrame(4, 1, 0), FxTitle("Guitar Amp Model Clean Combo")};
const ParamInfo kFxPendingRows_125[2] = {FxFrame(4, 1, 0), FxTitle("Guitar Amp Model California")};
const ParamInfo kFxPendingRows_126[2] = {FxFrame(4, 1, 0), FxTitle("Guitar Amp Model Tweed")};
const ParamInfo kFxPendingRows_127[2] = {FxFrame(4, 1, 0), FxTitle("Guitar Amp Model Modded OD")};
const ParamInfo kFxPendingRows_128[2] = {FxFrame(4, 1, 0), FxTitle("Bass Tube Amp Model + Cabinet")};
const ParamInfo kFxPendingRows_129[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Mic Modeling + PreAmp")};
const ParamInfo kFxPendingRows_130[2] = {FxFrame(4, 1, 0), FxTitle("Vocoder")};
const ParamInfo kFxPendingRows_131[2] = {FxFrame(4, 1, 0), FxTitle("Rotary Speaker Overdrive")};
const ParamInfo kFxPendingRows_132[2] = {FxFrame(4, 1, 0), FxTitle("Multitap Chorus/Delay")};
const ParamInfo kFxPendingRows_133[2] = {FxFrame(4, 1, 0), FxTitle("Stereo Pitch Shifter")};
const ParamInfo kFxPendingRows_134[2] = {FxFrame(4, 1, 0), FxTitle("Early Reflections")};
// clang-format on
