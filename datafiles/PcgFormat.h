// Private: the numbers of the PCG file format shared by its reader and writer.
// Every multi-byte number of a PCG file is big-endian.
#pragma once

#include <cstdint>

namespace PcgFormat {

constexpr std::uint32_t kFileHeaderSize = 16;  // "PELK", product, 0, version 2.1, ...
constexpr std::uint32_t kChunkHeaderSize = 12; // id, body size, version, class, checksum
constexpr std::uint32_t kBankHeaderSize = 12;  // entry count, entry size, bank number
// The file header and the "PCG1" chunk header: the least a PCG file holds.
constexpr std::uint32_t kMinimumSize = kFileHeaderSize + kChunkHeaderSize;

constexpr std::uint8_t kProductThis = 0x96;
constexpr std::uint8_t kProductRelated = 0x8D;
constexpr std::uint8_t kVersionMajor = 2;
constexpr std::uint8_t kVersionMinor = 1;

// Chunk versions of this instrument's and the related instrument's files.
constexpr std::uint32_t kVersionThis = 37;
constexpr std::uint32_t kVersionRelated = 36;

// Class byte of a chunk header: written, never read.
constexpr std::uint8_t kClassPlain = 0;
constexpr std::uint8_t kClassBank = 1;
constexpr std::uint8_t kClassContainer = 4;

// Bank numbers of the user halves of the drum kit and arpeggio pattern banks.
constexpr std::uint32_t kUserBankNumber = 0x20000;
constexpr std::uint32_t kFirstUserDrumKit = 32;
constexpr std::uint32_t kFirstUserArpPattern = 916;

// The related instrument's record sizes.
constexpr std::uint32_t kRelatedProgramSize = 1496;
constexpr std::uint32_t kRelatedCombiSize = 1368;
constexpr std::uint32_t kRelatedDrumKitSize = 8728;
constexpr std::uint32_t kRelatedArpPatternSize = 424;
constexpr std::uint32_t kRelatedGlobalSize = 8392;

} // namespace PcgFormat
