// A small PCG writer for the tests: file headers, chunks, containers and bank
// chunks assembled byte by byte, so a test can build any well-formed or
// damaged file it needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcgfixture {

constexpr std::uint8_t kThis = 0x96;
constexpr std::uint8_t kRelated = 0x8D;

inline std::string Be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string Chunk(const std::string& id, std::uint16_t version, const std::string& body,
                         std::uint32_t sizeField) {
    std::string h = id.substr(0, 4) + Be32(sizeField);
    h += char(version >> 8);
    h += char(version);
    h += '\0';
    h += '\0';
    return h + body;
}

inline std::string Chunk(const std::string& id, std::uint16_t version, const std::string& body) {
    return Chunk(id, version, body, static_cast<std::uint32_t>(body.size()));
}

inline std::string BankHeader(std::uint32_t count, std::uint32_t entrySize,
                              std::uint32_t bankNumber) {
    return Be32(count) + Be32(entrySize) + Be32(bankNumber);
}

// Entry i of a test bank: every byte tells the entry and its position apart.
inline std::string Entry(std::uint32_t size, std::uint32_t i, std::uint8_t seed) {
    std::string e(size, '\0');
    for (std::uint32_t k = 0; k < size; ++k)
        e[k] = char((k * 7 + i * 13 + seed) & 0xFF);
    return e;
}

inline std::string Entries(std::uint32_t count, std::uint32_t size, std::uint8_t seed) {
    std::string s;
    for (std::uint32_t i = 0; i < count; ++i)
        s += Entry(size, i, seed);
    return s;
}

inline std::string Bank(const std::string& id, std::uint16_t version, std::uint32_t count,
                        std::uint32_t entrySize, std::uint32_t bankNumber, std::uint8_t seed) {
    return Chunk(id, version,
                 BankHeader(count, entrySize, bankNumber) + Entries(count, entrySize, seed));
}

// The 16-byte file header; bytes 4 to 7 are product, 0, 2, 1 unless given.
inline std::string FileHeader(std::uint8_t product, std::uint8_t reserved = 0,
                              std::uint8_t major = 2, std::uint8_t minor = 1,
                              const std::string& magic = "PELK") {
    std::string h = magic;
    h += char(product);
    h += char(reserved);
    h += char(major);
    h += char(minor);
    h += '\0';
    h += '\1';
    h += std::string(6, '\0');
    return h;
}

// A whole file: header and one "PCG1" around the chunks given.
inline std::string File(std::uint8_t product, const std::string& chunks) {
    return FileHeader(product) + Chunk("PCG1", 0, chunks);
}

inline std::uint8_t Sum(const std::string& s) {
    std::uint8_t sum = 0;
    for (char c : s)
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    return sum;
}

inline std::vector<std::uint8_t> Bytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

} // namespace pcgfixture
