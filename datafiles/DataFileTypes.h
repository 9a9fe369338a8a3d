// The records through which callers name what a data file holds or should
// hold: the kind of file, the selection record of a selection file and the
// target a load or save works on.
#pragma once

#include <cstdint>

// The kind of a data file: 1 to 16 native files, 17 to 20 and 24 native files
// inside VST chunk files, 22 and 23 PCG files.
enum DataFileType : std::int32_t {
    kDataFileNone = 0,
    kDataFileAll = 1,            // "tra "
    kDataFileSelection = 2,      // "trx "
    kDataFileAllProgram = 3,     // "trpa"
    kDataFileAllCombi = 4,       // "trca"
    kDataFileAllSeq = 5,         // "trma"
    kDataFileProgramBank = 6,    // "trpb"
    kDataFileCombiBank = 7,      // "trcb"
    kDataFileProgram = 8,        // "trp "
    kDataFileCombi = 9,          // "trc "
    kDataFileSeq = 10,           // "trm "
    kDataFileAllDrumKit = 11,    // "trda"
    kDataFileAllArpPattern = 12, // "trua"
    kDataFileAllFavorites = 13,  // "trfa"
    kDataFileDrumKit = 14,       // "trd "
    kDataFileArpPattern = 15,    // "tru "
    kDataFileFavorite = 16,      // "trf "
    kDataFileVstBank = 17,       // selection inside an fxb chunk
    kDataFileVstProgram = 18,    // program inside an fxp chunk
    kDataFileVstCombi = 19,      // combination inside an fxp chunk
    kDataFileVstSeq = 20,        // multi inside an fxp chunk
    kDataFilePcg = 22,           // PCG file of this instrument
    kDataFilePcgRelated = 23,    // PCG file of the related instrument (import only)
    kDataFileVstFavorite = 24,   // favorite inside an fxp chunk
};

// Product ids the sniffers report.
constexpr std::int32_t kProductIdThis = 0x96;
constexpr std::int32_t kProductIdRelated = 0x8D;

// What a selection file holds (in the file) or what a load wants (from the
// caller). 12 bytes, stored in the file as they are.
struct DataSelection {
    std::uint8_t combiBanks;    // bit 0 A, 1 B, 2 U; bit 7 all three
    std::uint8_t unused1;       // not used by the format
    std::uint8_t combiCount;    // combinations per chosen bank, from the first; <= 128
    std::uint8_t seqBank;       // the one SEQ bank: 0 or any value with bit 7 set
    std::uint8_t seqCount;      // SEQ entries from the first; <= 128
    std::uint8_t progBanks;     // bits 0-4 A, B, C, D, U; bit 7 all five
    std::uint8_t unused6;       // not used by the format
    std::uint8_t progCount;     // programs per chosen bank, from the first; <= 128
    std::uint8_t drumKitCount;  // 0 none, else all 48 kits; <= 48
    std::uint8_t arpPatternSel; // 0 none, else all 1028 patterns
    std::uint8_t globalSel;     // 0 none, else the global settings
    std::uint8_t favoriteCount; // gates reading the current-favorite reference; <= 64
};
static_assert(sizeof(DataSelection) == 12);

constexpr std::uint32_t kKnobStateSize = 128; // 16 timbres x 8 knobs, bit 7 = set

// What a load or save works on. `image` is a whole memory image
// (MemoryImageLayout::kSize bytes) owned by the caller.
struct DataFileTarget {
    std::int32_t type = kDataFileNone; // a load overwrites it with the type found
    // Program bank 0-4 (type 6), combination bank 0-2 (7), drum kit 0-47 (14),
    // arpeggio pattern number 5-1032 (15), favorite (16, 24; low 6 bits).
    std::int32_t index = 0;
    std::uint8_t* image = nullptr;
    DataSelection selection{};                   // types 2 and 17
    std::uint8_t knobState[kKnobStateSize] = {}; // carried by types 1, 2 and 17
    std::uint8_t reserved[4] = {};
};
