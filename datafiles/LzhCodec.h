// Block codec: LZSS over an 8 KB window with static Huffman coding of
// literals, match lengths and match positions (the LHA -lh5- bit stream), a
// CRC-16/ARC over the uncompressed bytes, and a 16-byte header of our own in
// front. Selection files keep their bank, song, drum-kit and pattern blocks in
// this form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The 16 bytes in front of the compressed data, little-endian:
// "PELK", compressed size, uncompressed size, CRC-16, 0.
struct LzhHeader {
    static constexpr std::size_t kSize = 16;

    // True when the block holds at least a header and starts with "PELK"; then
    // hands out its three fields (any out pointer may be null).
    static bool Check(const std::uint8_t* block, std::size_t blockLength,
                      std::uint32_t* compressedSize, std::uint32_t* uncompressedSize,
                      std::uint16_t* crc);

    static void Write(std::uint8_t* out, std::uint32_t compressedSize,
                      std::uint32_t uncompressedSize, std::uint16_t crc);
};

// Compresses `length` bytes into `block` (header and compressed data; its size
// is 16 + compressed size). Always produces a decodable block: on data that
// does not compress the block is simply larger than its input. False only when
// the input or the result would not fit the header's 32-bit fields.
// Each call has its own working state, so calls may run on several threads.
bool LzhCompress(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& block);

// Decompresses a block of `blockLength` bytes into `destination`. Returns the
// uncompressed size on success and 0 on failure: a wrong magic, an uncompressed
// size above `capacity`, a compressed size beyond the block, a damaged code
// table, a history copy reaching before the start of the output, or a CRC
// mismatch. Writes at most the header's uncompressed size (so the destination
// may hold partial output after a failure) and never reads outside the block.
// Keeps no state between calls; safe on any number of threads at once.
std::uint32_t LzhDecompress(const std::uint8_t* block, std::size_t blockLength,
                            std::uint8_t* destination, std::size_t capacity);
