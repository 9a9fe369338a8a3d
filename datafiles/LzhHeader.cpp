/*
 * Converts between header fields and their bytes: a four-byte tag, two little-endian 32-bit sizes,
 * a 16-bit CRC and two zero bytes. LzhDecompress runs Check before it reads the bit stream that
 * follows the header.
 */
#include "datafiles/LzhCodec.h"

namespace {

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters: bytes
// 34 12 00 00 give 0x1234.
std::uint32_t ReadLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void WriteLe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

} // namespace

bool LzhHeader::Check(const std::uint8_t* block, std::size_t blockLength,
                      std::uint32_t* compressedSize, std::uint32_t* uncompressedSize,
                      std::uint16_t* crc) {
    if (block == nullptr || blockLength < kSize)
        return false;
    if (block[0] != 'P' || block[1] != 'E' || block[2] != 'L' || block[3] != 'K')
        return false;
    // Each output may be null, and none is written until the length and the tag have passed.
    if (compressedSize)
        *compressedSize = ReadLe32(block + 4);
    if (uncompressedSize)
        *uncompressedSize = ReadLe32(block + 8);
    if (crc)
        *crc = static_cast<std::uint16_t>(block[12] | block[13] << 8);
    return true;
}

void LzhHeader::Write(std::uint8_t* out, std::uint32_t compressedSize,
                      std::uint32_t uncompressedSize, std::uint16_t crc) {
    out[0] = 'P';
    out[1] = 'E';
    out[2] = 'L';
    out[3] = 'K';
    WriteLe32(out + 4, compressedSize);
    WriteLe32(out + 8, uncompressedSize);
    out[12] = std::uint8_t(crc);
    out[13] = std::uint8_t(crc >> 8);
    out[14] = 0;
    out[15] = 0;
}
