// Shared by the loader fuzz targets: one memory image for the whole run, the
// whole load with its check that a refused load left the image unchanged, and
// the load below the image staging that most targets run for speed.
#pragma once

#include "datafiles/DataFileIO.h"
#include "datafiles/DataFileLoad.h"
#include "datafiles/PcgFiles.h"
#include "model/MemoryImage.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace fuzzimage {

inline std::vector<std::uint8_t>& Image() {
    static std::vector<std::uint8_t> image = [] {
        InstallPcgFiles();
        std::vector<std::uint8_t> v(MemoryImageLayout::kSize);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
        return v;
    }();
    return image;
}

// Everything chosen, as the editor setup makes it, with the global settings
// and every favorite.
inline DataSelection WantAll() {
    const std::uint8_t all[12] = {0x87, 0x80, 0x80, 0xFF, 0x80, 0x9F,
                                  0x80, 0x80, 0x30, 0xFF, 1,    64};
    DataSelection s;
    std::memcpy(&s, all, sizeof s);
    return s;
}

// Loads the bytes through LoadDataFile as a data file wanting everything;
// aborts when a refused load changed the image or the target, or when a
// successful one left the stream elsewhere than at its start. Each call
// compares or copies the whole image, in memory kept between calls.
inline void LoadAndCheck(const std::string& bytes, std::int32_t index) {
    std::vector<std::uint8_t>& image = Image();
    // What the image held before this input: only a successful load changes
    // it, so it is taken again only after one.
    static std::vector<std::uint8_t> before = image;
    DataFileTarget target;
    target.index = index;
    target.image = image.data();
    target.selection = WantAll();
    const DataFileTarget targetBefore = target;
    ModifiedFlags flags;
    std::istringstream in(bytes, std::ios_base::binary);
    if (!LoadDataFile(in, 0, target, flags)) {
        if (image != before || std::memcmp(&target, &targetBefore, sizeof target) != 0)
            std::abort();
    } else {
        if (in.tellg() != 0)
            std::abort();
        before = image;
    }
}

// Runs the readers straight on the kept image, with no copy of it: what a
// failed load read stays there, which the next inputs simply read over (the
// readers accept any image content). Aborts when a successful load reports
// a type no reader hands out or leaves the stream elsewhere than at its start.
inline void LoadInPlace(const std::string& bytes, std::int32_t index, const DataSelection& want) {
    DataFileTarget target;
    target.index = index;
    target.image = Image().data();
    target.selection = want;
    ModifiedFlags flags;
    std::istringstream in(bytes, std::ios_base::binary);
    try {
        DataFileLoad::LoadInto(in, target, flags);
    } catch (...) {
        return;
    }
    const bool known = (target.type >= kDataFileAll && target.type <= kDataFileFavorite) ||
                       target.type == kDataFilePcg || target.type == kDataFilePcgRelated;
    in.exceptions(std::ios_base::goodbit);
    if (!known || in.tellg() != 0)
        std::abort();
}

} // namespace fuzzimage
