// Shared by the loader fuzz targets: one memory image for the whole run and a
// check that a refused load left it unchanged.
#pragma once

#include "datafiles/DataFileIO.h"
#include "model/MemoryImage.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace fuzzimage {

inline std::vector<std::uint8_t>& Image() {
    static std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> v(MemoryImageLayout::kSize);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
        return v;
    }();
    return image;
}

// Loads the bytes as a data file wanting everything; aborts when a refused
// load changed the image or the target.
inline void LoadAndCheck(const std::string& bytes, std::int32_t index) {
    std::vector<std::uint8_t>& image = Image();
    static std::vector<std::uint8_t> before;
    before = image;
    DataFileTarget target;
    target.index = index;
    target.image = image.data();
    const std::uint8_t all[12] = {0x87, 0x80, 0x80, 0xFF, 0x80, 0x9F,
                                  0x80, 0x80, 0x30, 0xFF, 1,    64};
    std::memcpy(&target.selection, all, sizeof all);
    const DataFileTarget targetBefore = target;
    ModifiedFlags flags;
    std::istringstream in(bytes, std::ios_base::binary);
    if (!LoadDataFile(in, 0, target, flags)) {
        if (image != before || std::memcmp(&target, &targetBefore, sizeof target) != 0)
            std::abort();
    } else if (in.tellg() != 0) {
        std::abort();
    }
}

} // namespace fuzzimage
