// Private: how LoadDataFile keeps the caller's image as it was until a whole
// file has been read. The regions a body reads land in a kept scratch image
// at their own offsets; only when the load has succeeded are they compared
// with the caller's image and copied into it, under the memory-image lock and
// region by region, so that a load costs about one pass over what the file
// holds plus one over what it replaces, and never touches what it does not
// replace. Bodies read in place (selection files, PCG imports) get the whole
// image copied in instead, and copied back whole.
#pragma once

#include "datafiles/ModifiedFlags.h"
#include "datafiles/NativeFile.h"
#include "datafiles/ScratchBuffer.h"

#include <cstdint>
#include <vector>

class ImageStage : private RegionReader {
public:
    // `image` is the caller's whole memory image, which may be the live one:
    // it is read and written only under the memory-image lock, and only by
    // WholeCopy and Commit.
    explicit ImageStage(std::uint8_t* image);
    ImageStage(const ImageStage&) = delete;
    ImageStage& operator=(const ImageStage&) = delete;

    // Where a native body's plain regions go: read into the scratch image,
    // noted, and held back until Commit.
    RegionReader& Regions() { return *this; }

    // For a body read in place: copies the caller's image into the scratch
    // image and hands that out. Throws std::logic_error once regions have
    // been read (one load reads one body).
    std::uint8_t* WholeCopy();

    // Brings what was read into the caller's image: each noted region is
    // compared and copied, its mark set on `flags` when it differed; or the
    // whole copy goes back. Throws nothing once it has started writing.
    void Commit(ModifiedFlags& flags);

private:
    void Read(std::istream& in, std::uint32_t offset, std::uint32_t size, RegionMark mark) override;

    struct Region {
        std::uint32_t offset;
        std::uint32_t size;
        RegionMark mark;
    };

    std::uint8_t* m_image;
    ScratchBuffer m_scratch;
    std::vector<Region> m_regions;
    ModifiedFlags m_markCheck; // every mark is tried here first, so Commit cannot throw
    bool m_whole = false;
};
