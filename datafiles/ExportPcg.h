// Writing the memory image as a PCG file of this instrument: every program
// and combination bank, the drum kits, the arpeggio patterns and the global
// record, each bank and the global record with its checksum.
#pragma once

#include <cstdint>
#include <ostream>

class ExportPcg {
public:
    // The image (MemoryImageLayout::kSize bytes) and the stream stay the
    // caller's and must outlive the object.
    ExportPcg(const std::uint8_t* image, std::ostream& out);

    // Writes the whole file (3,123,868 bytes) into the stream, which must be
    // empty and positioned at its start; the stream must be seekable, since
    // the directory and the "PCG1" size are written again at the end. False
    // without writing anything for another data type than 22 or without an
    // image; false as well when a write or seek failed (the stream then holds
    // a partial file, so callers writing to disk go through a temporary file).
    // Never throws.
    bool Write(std::int32_t type);

private:
    void WriteFile();

    const std::uint8_t* image_;
    std::ostream& out_;
    std::uint8_t productId_;
    // Which parts of the image are written; all of them are.
    bool programs_ = true;
    bool combis_ = true;
    bool drumKits_ = true;
    bool arpPatterns_ = true;
    bool global_ = true;
    // One checksum per bank chunk (5 program, 3 combination, 2 drum kit,
    // 2 arpeggio pattern banks) and the global record's.
    std::uint8_t checksums_[13] = {};
};
