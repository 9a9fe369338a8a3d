// The per-type arrays behind EffectParamTables and EffectDefaultBlocks.
//
// Effect type N has its rows in kFxRows_N (row 0 the page frame, row 1 the title)
// and its 64-byte default block in kFxDefaults_N, both defined in the source file of
// its family. A type whose table is not in yet uses kFxPendingRows_N (the page
// frame and the title only) and the all-zero kFxPendingDefaults; the list of types
// in EffectParamTables.cpp says which is which.
#pragma once

#include "model/ParamInfo.h"

#include <cstdint>

// EffectParamTables.cpp: type 0, "No Effect".
extern const ParamInfo kFxRows_0[2];
extern const std::uint8_t kFxDefaults_0[64];

// FxDynamics.cpp
extern const ParamInfo kFxRows_1[24];
extern const std::uint8_t kFxDefaults_1[64];
extern const ParamInfo kFxRows_2[12];
extern const std::uint8_t kFxDefaults_2[64];
extern const ParamInfo kFxRows_3[35];
extern const std::uint8_t kFxDefaults_3[64];
extern const ParamInfo kFxRows_4[25];
extern const std::uint8_t kFxDefaults_4[64];
extern const ParamInfo kFxRows_5[12];
extern const std::uint8_t kFxDefaults_5[64];
extern const ParamInfo kFxRows_6[26];
extern const std::uint8_t kFxDefaults_6[64];

// FxEqualizers.cpp
extern const ParamInfo kFxRows_7[46];
extern const std::uint8_t kFxDefaults_7[64];
extern const ParamInfo kFxRows_8[21];
extern const std::uint8_t kFxDefaults_8[64];
extern const ParamInfo kFxRows_9[26];
extern const std::uint8_t kFxDefaults_9[64];
extern const ParamInfo kFxRows_10[35];
extern const std::uint8_t kFxDefaults_10[64];

// FxWahFilters.cpp
extern const ParamInfo kFxRows_11[38];
extern const std::uint8_t kFxDefaults_11[64];
extern const ParamInfo kFxRows_12[47];
extern const std::uint8_t kFxDefaults_12[64];
extern const ParamInfo kFxRows_13[22];
extern const std::uint8_t kFxDefaults_13[64];
extern const ParamInfo kFxRows_14[45];
extern const std::uint8_t kFxDefaults_14[64];
extern const ParamInfo kFxRows_15[43];
extern const std::uint8_t kFxDefaults_15[64];
extern const ParamInfo kFxRows_16[27];
extern const std::uint8_t kFxDefaults_16[64];
extern const ParamInfo kFxRows_17[37];
extern const std::uint8_t kFxDefaults_17[64];
extern const ParamInfo kFxRows_18[43];
extern const std::uint8_t kFxDefaults_18[64];
extern const ParamInfo kFxRows_19[35];
extern const std::uint8_t kFxDefaults_19[64];

// FxDriveAmps.cpp
extern const ParamInfo kFxRows_20[43];
extern const std::uint8_t kFxDefaults_20[64];
extern const ParamInfo kFxRows_21[11];
extern const std::uint8_t kFxDefaults_21[64];
extern const ParamInfo kFxRows_22[11];
extern const std::uint8_t kFxDefaults_22[64];
extern const ParamInfo kFxRows_23[29];
extern const std::uint8_t kFxDefaults_23[64];
extern const ParamInfo kFxRows_24[34];
extern const std::uint8_t kFxDefaults_24[64];
extern const ParamInfo kFxRows_25[12];
extern const std::uint8_t kFxDefaults_25[64];
extern const ParamInfo kFxRows_26[26];
extern const std::uint8_t kFxDefaults_26[64];
extern const ParamInfo kFxRows_27[26];
extern const std::uint8_t kFxDefaults_27[64];
extern const ParamInfo kFxRows_28[22];
extern const std::uint8_t kFxDefaults_28[64];

// FxPhasers.cpp
extern const ParamInfo kFxRows_29[39];
extern const std::uint8_t kFxDefaults_29[64];
extern const ParamInfo kFxRows_30[11];
extern const std::uint8_t kFxDefaults_30[64];
extern const ParamInfo kFxRows_31[16];
extern const std::uint8_t kFxDefaults_31[64];
extern const ParamInfo kFxRows_32[16];
extern const std::uint8_t kFxDefaults_32[64];
extern const ParamInfo kFxRows_33[15];
extern const std::uint8_t kFxDefaults_33[64];
extern const ParamInfo kFxRows_34[42];
extern const std::uint8_t kFxDefaults_34[64];
extern const ParamInfo kFxRows_35[30];
extern const std::uint8_t kFxDefaults_35[64];
extern const ParamInfo kFxRows_36[45];
extern const std::uint8_t kFxDefaults_36[64];

// FxTremolos.cpp
extern const ParamInfo kFxRows_37[35];
extern const std::uint8_t kFxDefaults_37[64];
extern const ParamInfo kFxRows_38[16];
extern const std::uint8_t kFxDefaults_38[64];
extern const ParamInfo kFxRows_39[31];
extern const std::uint8_t kFxDefaults_39[64];
extern const ParamInfo kFxRows_40[35];
extern const std::uint8_t kFxDefaults_40[64];
extern const ParamInfo kFxRows_41[47];
extern const std::uint8_t kFxDefaults_41[64];
extern const ParamInfo kFxRows_42[39];
extern const std::uint8_t kFxDefaults_42[64];

// FxEqChains.cpp
extern const ParamInfo kFxRows_43[43];
extern const std::uint8_t kFxDefaults_43[64];
extern const ParamInfo kFxRows_44[59];
extern const std::uint8_t kFxDefaults_44[64];
extern const ParamInfo kFxRows_45[53];
extern const std::uint8_t kFxDefaults_45[64];

// FxCompressorChains.cpp
extern const ParamInfo kFxRows_46[47];
extern const std::uint8_t kFxDefaults_46[64];
extern const ParamInfo kFxRows_47[30];
extern const std::uint8_t kFxDefaults_47[64];
extern const ParamInfo kFxRows_48[48];
extern const std::uint8_t kFxDefaults_48[64];
extern const ParamInfo kFxRows_49[49];
extern const std::uint8_t kFxDefaults_49[64];
extern const ParamInfo kFxRows_50[46];
extern const std::uint8_t kFxDefaults_50[64];

// FxLimiterExciterChains.cpp
extern const ParamInfo kFxRows_51[51];
extern const std::uint8_t kFxDefaults_51[64];
extern const ParamInfo kFxRows_52[43];
extern const std::uint8_t kFxDefaults_52[64];
extern const ParamInfo kFxRows_53[31];
extern const std::uint8_t kFxDefaults_53[64];
extern const ParamInfo kFxRows_54[33];
extern const std::uint8_t kFxDefaults_54[64];
extern const ParamInfo kFxRows_55[40];
extern const std::uint8_t kFxDefaults_55[64];

// FxDriveWahChains.cpp
extern const ParamInfo kFxRows_56[40];
extern const std::uint8_t kFxDefaults_56[64];
extern const ParamInfo kFxRows_57[54];
extern const std::uint8_t kFxDefaults_57[64];
extern const ParamInfo kFxRows_58[38];
extern const std::uint8_t kFxDefaults_58[64];
extern const ParamInfo kFxRows_59[29];
extern const std::uint8_t kFxDefaults_59[64];
extern const ParamInfo kFxRows_60[33];
extern const std::uint8_t kFxDefaults_60[64];
extern const ParamInfo kFxRows_61[21];
extern const std::uint8_t kFxDefaults_61[64];

// FxPendingTypes.cpp: placeholders of the types whose tables are not in yet.
extern const std::uint8_t kFxPendingDefaults[64];
extern const ParamInfo kFxPendingRows_62[2];
extern const ParamInfo kFxPendingRows_63[2];
extern const ParamInfo kFxPendingRows_64[2];
extern const ParamInfo kFxPendingRows_65[2];
extern const ParamInfo kFxPendingRows_66[2];
extern const ParamInfo kFxPendingRows_67[2];
extern const ParamInfo kFxPendingRows_68[2];
extern const ParamInfo kFxPendingRows_69[2];
extern const ParamInfo kFxPendingRows_70[2];
extern const ParamInfo kFxPendingRows_71[2];
extern const ParamInfo kFxPendingRows_72[2];
extern const ParamInfo kFxPendingRows_73[2];
extern const ParamInfo kFxPendingRows_74[2];
extern const ParamInfo kFxPendingRows_75[2];
extern const ParamInfo kFxPendingRows_76[2];
extern const ParamInfo kFxPendingRows_77[2];
extern const ParamInfo kFxPendingRows_78[2];
extern const ParamInfo kFxPendingRows_79[2];
extern const ParamInfo kFxPendingRows_80[2];
extern const ParamInfo kFxPendingRows_81[2];
extern const ParamInfo kFxPendingRows_82[2];
extern const ParamInfo kFxPendingRows_83[2];
extern const ParamInfo kFxPendingRows_84[2];
extern const ParamInfo kFxPendingRows_85[2];
extern const ParamInfo kFxPendingRows_86[2];
extern const ParamInfo kFxPendingRows_87[2];
extern const ParamInfo kFxPendingRows_88[2];
extern const ParamInfo kFxPendingRows_89[2];
extern const ParamInfo kFxPendingRows_90[2];
extern const ParamInfo kFxPendingRows_91[2];
extern const ParamInfo kFxPendingRows_92[2];
extern const ParamInfo kFxPendingRows_93[2];
extern const ParamInfo kFxPendingRows_94[2];
extern const ParamInfo kFxPendingRows_95[2];
extern const ParamInfo kFxPendingRows_96[2];
extern const ParamInfo kFxPendingRows_97[2];
extern const ParamInfo kFxPendingRows_98[2];
extern const ParamInfo kFxPendingRows_99[2];
extern const ParamInfo kFxPendingRows_100[2];
extern const ParamInfo kFxPendingRows_101[2];
extern const ParamInfo kFxPendingRows_102[2];
extern const ParamInfo kFxPendingRows_103[2];
extern const ParamInfo kFxPendingRows_104[2];
extern const ParamInfo kFxPendingRows_105[2];
extern const ParamInfo kFxPendingRows_106[2];
extern const ParamInfo kFxPendingRows_107[2];
extern const ParamInfo kFxPendingRows_108[2];
extern const ParamInfo kFxPendingRows_109[2];
extern const ParamInfo kFxPendingRows_110[2];
extern const ParamInfo kFxPendingRows_111[2];
extern const ParamInfo kFxPendingRows_112[2];
extern const ParamInfo kFxPendingRows_113[2];
extern const ParamInfo kFxPendingRows_114[2];
extern const ParamInfo kFxPendingRows_115[2];
extern const ParamInfo kFxPendingRows_116[2];
extern const ParamInfo kFxPendingRows_117[2];
extern const ParamInfo kFxPendingRows_118[2];
extern const ParamInfo kFxPendingRows_119[2];
extern const ParamInfo kFxPendingRows_120[2];
extern const ParamInfo kFxPendingRows_121[2];
extern const ParamInfo kFxPendingRows_122[2];
extern const ParamInfo kFxPendingRows_123[2];
extern const ParamInfo kFxPendingRows_124[2];
extern const ParamInfo kFxPendingRows_125[2];
extern const ParamInfo kFxPendingRows_126[2];
extern const ParamInfo kFxPendingRows_127[2];
extern const ParamInfo kFxPendingRows_128[2];
extern const ParamInfo kFxPendingRows_129[2];
extern const ParamInfo kFxPendingRows_130[2];
extern const ParamInfo kFxPendingRows_131[2];
extern const ParamInfo kFxPendingRows_132[2];
extern const ParamInfo kFxPendingRows_133[2];
extern const ParamInfo kFxPendingRows_134[2];
