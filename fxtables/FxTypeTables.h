// The per-type arrays behind EffectParamTables and EffectDefaultBlocks.
//
// Effect type N has its rows in kFxRows_N (row 0 the page frame, row 1 the title)
// and its 64-byte default block in kFxDefaults_N, both defined in the source file of
// its family.
#pragma once

#include "model/ParamInfo.h"

#include <cstdint>

// EffectParamTables.cpp: type 0, "No Effect".
extern const ParamInfo kFxRows_0[2];
// Type 0 has only the two fixed rows, frame and title, so no parameter row describes a field of
// this block. The block is needed all the same: type 0 passes the range check in
// EffectDefaultBlock, which then indexes the packed blocks directly by type.
extern const std::uint8_t kFxDefaults_0[64];

// FxDynamics.cpp
extern const ParamInfo kFxRows_1[24];
// A const array at namespace scope has internal linkage unless an extern declaration comes first.
// The defining source file must therefore see this declaration before its definition, or other
// files cannot link to the array.
extern const std::uint8_t kFxDefaults_1[64];
// The bound counts layout rows as well as parameters: of these 12 rows, frame and title leave ten
// for everything else. A row's index is therefore not its parameter id.
extern const ParamInfo kFxRows_2[12];
extern const std::uint8_t kFxDefaults_2[64];
extern const ParamInfo kFxRows_3[35];
// Fewer than 64 initializers still compile and leave the remaining bytes zero, while a 65th is an
// error. A byte dropped in the middle moves the later ones down by one, so fields behind it would
// read their neighbour's value.
extern const std::uint8_t kFxDefaults_3[64];
extern const ParamInfo kFxRows_4[25];
extern const std::uint8_t kFxDefaults_4[64];
extern const ParamInfo kFxRows_5[12];
extern const std::uint8_t kFxDefaults_5[64];
// Adding or removing a row means changing this number too. A 27th row is rejected, but a
// definition that states 26 and lists 25 compiles, its last row coming from an empty initializer
// instead of a builder in FxRows.h.
extern const ParamInfo kFxRows_6[26];
extern const std::uint8_t kFxDefaults_6[64];

// FxEqualizers.cpp
extern const ParamInfo kFxRows_7[46];
// Two rows may share a byte by using different bits of it. With fields at bits 0..3 and 4..7 of
// one offset, the byte 0x21 gives 1 to the first and 2 to the second, so a changed default must
// keep the neighbour's bits.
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
// Packed, a table is a first index and a count: 47 rows occupy first to first + 46 of the one
// shared row array. Build adds no end marker, so a reader has to stop by the count in the
// descriptor.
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
// Build sets the last three pointers of a row to nullptr, as the builders in FxRows.h do. A row
// written by hand with one of them set would lose it before the model sees the table.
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
// Layout rows reuse the value fields: FxFrame(2, 1, 0) stores 2 columns in minimum, 1 row in
// maximum and style 0 in flags. Minimum and maximum are thus a value range only in parameter rows,
// not where the id is -1.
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
// A field's whole storage word must lie inside the 64 bytes. The last usable offset is 63 for a
// one-byte kind, 62 for a 16-bit kind and 61 for a 24-bit kind.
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
// The longest table, yet its block is no larger than the others: layout rows store nothing, and a
// parameter takes only the bits lsb..msb.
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
// Signed fields are stored in two's complement: an amount of -115 in one byte is 0x8D. Kind 7
// reads it back as -115, but kind 2 would give 141, so kind and default byte have to agree.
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

// FxChorusEnsembles.cpp
extern const ParamInfo kFxRows_62[32];
extern const std::uint8_t kFxDefaults_62[64];
extern const ParamInfo kFxRows_63[38];
extern const std::uint8_t kFxDefaults_63[64];
extern const ParamInfo kFxRows_64[36];
extern const std::uint8_t kFxDefaults_64[64];
extern const ParamInfo kFxRows_65[16];
extern const std::uint8_t kFxDefaults_65[64];
extern const ParamInfo kFxRows_66[19];
extern const std::uint8_t kFxDefaults_66[64];
extern const ParamInfo kFxRows_67[35];
extern const std::uint8_t kFxDefaults_67[64];
extern const ParamInfo kFxRows_68[42];
extern const std::uint8_t kFxDefaults_68[64];
extern const ParamInfo kFxRows_69[45];
extern const std::uint8_t kFxDefaults_69[64];
extern const ParamInfo kFxRows_70[21];
extern const std::uint8_t kFxDefaults_70[64];
extern const ParamInfo kFxRows_71[12];
extern const std::uint8_t kFxDefaults_71[64];

// FxFlangersPitch.cpp
extern const ParamInfo kFxRows_72[34];
extern const std::uint8_t kFxDefaults_72[64];
extern const ParamInfo kFxRows_73[18];
extern const std::uint8_t kFxDefaults_73[64];
extern const ParamInfo kFxRows_74[41];
extern const std::uint8_t kFxDefaults_74[64];
extern const ParamInfo kFxRows_75[30];
extern const std::uint8_t kFxDefaults_75[64];
extern const ParamInfo kFxRows_76[43];
extern const std::uint8_t kFxDefaults_76[64];
extern const ParamInfo kFxRows_77[40];
extern const std::uint8_t kFxDefaults_77[64];
extern const ParamInfo kFxRows_78[41];
extern const std::uint8_t kFxDefaults_78[64];
extern const ParamInfo kFxRows_79[24];
extern const std::uint8_t kFxDefaults_79[64];
extern const ParamInfo kFxRows_80[33];
extern const std::uint8_t kFxDefaults_80[64];
extern const ParamInfo kFxRows_81[35];
extern const std::uint8_t kFxDefaults_81[64];

// FxChorusFlangerChains.cpp
extern const ParamInfo kFxRows_82[53];
extern const std::uint8_t kFxDefaults_82[64];
extern const ParamInfo kFxRows_83[47];
extern const std::uint8_t kFxDefaults_83[64];
extern const ParamInfo kFxRows_84[46];
extern const std::uint8_t kFxDefaults_84[64];
extern const ParamInfo kFxRows_85[38];
extern const std::uint8_t kFxDefaults_85[64];
// EffectParamTable does not return pointers into this array. The model reads rows rebuilt from the
// packed copy, so an edit to a source table shows only after fxgen has run again.
extern const ParamInfo kFxRows_86[51];
extern const std::uint8_t kFxDefaults_86[64];
extern const ParamInfo kFxRows_87[47];
extern const std::uint8_t kFxDefaults_87[64];

// FxDelays.cpp
extern const ParamInfo kFxRows_88[31];
extern const std::uint8_t kFxDefaults_88[64];
extern const ParamInfo kFxRows_89[40];
extern const std::uint8_t kFxDefaults_89[64];
extern const ParamInfo kFxRows_90[36];
extern const std::uint8_t kFxDefaults_90[64];
extern const ParamInfo kFxRows_91[37];
extern const std::uint8_t kFxDefaults_91[64];
extern const ParamInfo kFxRows_92[50];
extern const std::uint8_t kFxDefaults_92[64];
extern const ParamInfo kFxRows_93[26];
extern const std::uint8_t kFxDefaults_93[64];
extern const ParamInfo kFxRows_94[42];
extern const std::uint8_t kFxDefaults_94[64];

// FxEchoBpmDelays.cpp
extern const ParamInfo kFxRows_95[52];
// A value shown through TempoSpec goes up to 30000 and needs 15 bits, so it spans two bytes, low
// byte first: 120.00 is 12000, or 0x2EE0, stored as 0xE0 0x2E.
extern const std::uint8_t kFxDefaults_95[64];
extern const ParamInfo kFxRows_96[17];
extern const std::uint8_t kFxDefaults_96[64];
extern const ParamInfo kFxRows_97[23];
extern const std::uint8_t kFxDefaults_97[64];
extern const ParamInfo kFxRows_98[32];
extern const std::uint8_t kFxDefaults_98[64];
extern const ParamInfo kFxRows_99[47];
// List positions set the width of a field: 38 modulation sources need six bits, 21 rhythms five
// and ten note values four. A list that grows past a power of two needs a wider field, which may
// run into its neighbour.
extern const std::uint8_t kFxDefaults_99[64];
extern const ParamInfo kFxRows_100[41];
extern const std::uint8_t kFxDefaults_100[64];
extern const ParamInfo kFxRows_101[46];
extern const std::uint8_t kFxDefaults_101[64];
extern const ParamInfo kFxRows_102[51];
extern const std::uint8_t kFxDefaults_102[64];
extern const ParamInfo kFxRows_103[45];
extern const std::uint8_t kFxDefaults_103[64];
extern const ParamInfo kFxRows_104[52];
extern const std::uint8_t kFxDefaults_104[64];

// FxReverbs.cpp
extern const ParamInfo kFxRows_105[28];
extern const std::uint8_t kFxDefaults_105[64];
extern const ParamInfo kFxRows_106[28];
extern const std::uint8_t kFxDefaults_106[64];
extern const ParamInfo kFxRows_107[33];
extern const std::uint8_t kFxDefaults_107[64];
extern const ParamInfo kFxRows_108[33];
extern const std::uint8_t kFxDefaults_108[64];
// Types 109 to 112 have 13 rows each, so their arrays share one C++ type. Naming the wrong one
// compiles without complaint; only the number in the name tells them apart.
extern const ParamInfo kFxRows_109[13];
extern const std::uint8_t kFxDefaults_109[64];
extern const ParamInfo kFxRows_110[13];
extern const std::uint8_t kFxDefaults_110[64];
extern const ParamInfo kFxRows_111[13];
extern const std::uint8_t kFxDefaults_111[64];
extern const ParamInfo kFxRows_112[13];
extern const std::uint8_t kFxDefaults_112[64];
extern const ParamInfo kFxRows_113[28];
extern const std::uint8_t kFxDefaults_113[64];

// FxMultitapDelayChains.cpp
extern const ParamInfo kFxRows_114[55];
extern const std::uint8_t kFxDefaults_114[64];
extern const ParamInfo kFxRows_115[44];
// Default blocks need no building: EffectDefaultBlock reads the packed constants directly, and
// ReleaseEffectTables, which deletes the built rows and descriptors, leaves them alone.
extern const std::uint8_t kFxDefaults_115[64];
extern const ParamInfo kFxRows_116[41];
extern const std::uint8_t kFxDefaults_116[64];
extern const ParamInfo kFxRows_117[38];
extern const std::uint8_t kFxDefaults_117[64];
extern const ParamInfo kFxRows_118[50];
extern const std::uint8_t kFxDefaults_118[64];
extern const ParamInfo kFxRows_119[46];
extern const std::uint8_t kFxDefaults_119[64];
extern const ParamInfo kFxRows_120[43];
extern const std::uint8_t kFxDefaults_120[64];

// FxDoubleDriveAmps.cpp
extern const ParamInfo kFxRows_121[25];
extern const std::uint8_t kFxDefaults_121[64];
extern const ParamInfo kFxRows_122[44];
extern const std::uint8_t kFxDefaults_122[64];
extern const ParamInfo kFxRows_123[48];
extern const std::uint8_t kFxDefaults_123[64];
extern const ParamInfo kFxRows_124[22];
extern const std::uint8_t kFxDefaults_124[64];
extern const ParamInfo kFxRows_125[21];
extern const std::uint8_t kFxDefaults_125[64];
extern const ParamInfo kFxRows_126[21];
extern const std::uint8_t kFxDefaults_126[64];
extern const ParamInfo kFxRows_127[21];
extern const std::uint8_t kFxDefaults_127[64];
extern const ParamInfo kFxRows_128[33];
extern const std::uint8_t kFxDefaults_128[64];

// FxDoubleMicVocoderPitch.cpp
extern const ParamInfo kFxRows_129[22];
extern const std::uint8_t kFxDefaults_129[64];
extern const ParamInfo kFxRows_130[35];
extern const std::uint8_t kFxDefaults_130[64];
extern const ParamInfo kFxRows_131[47];
extern const std::uint8_t kFxDefaults_131[64];
extern const ParamInfo kFxRows_132[54];
extern const std::uint8_t kFxDefaults_132[64];
extern const ParamInfo kFxRows_133[35];
extern const std::uint8_t kFxDefaults_133[64];
// Type numbers run without a gap from 0 to 134, and rows and defaults are both looked up by
// number. A new type therefore goes at the end, as 135, with both arrays and a matching
// kEffectTypeCount; inserting one earlier would renumber those after it.
extern const ParamInfo kFxRows_134[28];
extern const std::uint8_t kFxDefaults_134[64];

