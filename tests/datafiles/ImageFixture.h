// Memory images for the data-file tests, made in code: record-like contents
// that differ per seed, with the references pointing at valid banks and songs.
#pragma once

#include "CodecTestData.h"
#include "datafiles/DataFileIO.h"
#include "datafiles/DataFileTypes.h"
#include "model/MemoryImage.h"

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace imagefixture {

namespace L = MemoryImageLayout;

inline std::vector<std::uint8_t> MakeImage(unsigned seed) {
    // Built once per seed; tests get copies.
    static std::map<unsigned, std::vector<std::uint8_t>> cache;
    auto it = cache.find(seed);
    if (it != cache.end())
        return it->second;
    std::vector<std::uint8_t> image = codectest::Records(L::kSize, 2140, seed);
    std::memset(image.data() + L::kCurrentStateOffset, 0, L::kCurrentStateSize);
    image[L::kCurrentProgramRefOffset] = 2; // bank C
    image[L::kCurrentProgramRefOffset + 1] = 17;
    image[L::kCurrentCombiRefOffset] = 1;     // bank B
    image[L::kCurrentMultiRefOffset + 1] = 5; // song 5
    image[L::kCurrentFavoriteRefOffset] = 9;
    image[L::kModeOffset] = 2;
    cache[seed] = image;
    return image;
}

inline DataFileTarget Target(std::vector<std::uint8_t>& image, std::int32_t type,
                             std::int32_t index = 0) {
    DataFileTarget t;
    t.type = type;
    t.index = index;
    t.image = image.data();
    for (std::uint32_t i = 0; i < kKnobStateSize; ++i)
        t.knobState[i] = static_cast<std::uint8_t>((i * 37) & 0x80);
    return t;
}

inline DataSelection Selection(std::initializer_list<std::uint8_t> bytes) {
    DataSelection s{};
    std::uint8_t* p = reinterpret_cast<std::uint8_t*>(&s);
    std::size_t i = 0;
    for (std::uint8_t b : bytes)
        p[i++] = b;
    return s;
}

// Everything chosen, as the editor setup makes it.
inline DataSelection SelectAll() {
    return Selection({0x87, 0x80, 0x80, 0xFF, 0x80, 0x9F, 0x80, 0x80, 0x30, 0xFF, 0, 0});
}

// Saves into a string; empty when the save failed.
inline std::string Save(const DataFileTarget& source, bool* ok = nullptr) {
    std::ostringstream out(std::ios_base::binary);
    const bool r = SaveDataFile(out, 0, source);
    if (ok)
        *ok = r;
    return r ? out.str() : std::string();
}

inline std::uint32_t Be32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint8_t(s[at + 3]);
}

inline void PutBe32(std::string& s, std::size_t at, std::uint32_t v) {
    s[at] = static_cast<char>(v >> 24);
    s[at + 1] = static_cast<char>(v >> 16);
    s[at + 2] = static_cast<char>(v >> 8);
    s[at + 3] = static_cast<char>(v);
}

inline bool Equal(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                  std::uint32_t offset, std::uint32_t size) {
    return std::memcmp(a.data() + offset, b.data() + offset, size) == 0;
}

} // namespace imagefixture
