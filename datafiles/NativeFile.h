// Readers and writers of the native data file: a 32-byte big-endian header
// and a body that copies regions of the memory image byte for byte, the
// selection body with its compressed blocks, and the VST chunk wrapper.
//
// Readers work on outside data: every count, index and length is checked
// before it is used, and a stream that ends early throws
// std::ios_base::failure. Where each plain region goes once it has been read
// is up to a RegionReader: straight into the image, or held back until the
// whole body has been read (LoadDataFile's ImageStage), so that a stream that
// ends early leaves the caller's image as it was.
#pragma once

#include "datafiles/DataFileTypes.h"
#include "datafiles/ModifiedFlags.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

// What a body region marks in the flags when its bytes differ from the
// image's.
struct RegionMark {
    enum Kind : std::uint8_t {
        kProgramBank,
        kCombiBank,
        kSeq,
        kDrumKits,
        kArpPatterns,
        kGlobal,
        kCurrent,
    };
    Kind kind;
    int index = 0; // the bank or song entry, for the first three kinds

    // Sets the mark; throws std::out_of_range for a bank or song index
    // outside the flags.
    void Apply(ModifiedFlags& flags) const;
};

// Where the plain regions of a body go as they are read.
class RegionReader {
public:
    virtual ~RegionReader() = default;
    // Reads `size` bytes from the stream for the image region at `offset`
    // (both within the image) and sets `mark` on the flags of the load when
    // they differ from what the region holds, now or once the load commits.
    // Throws std::ios_base::failure when the stream ends early.
    virtual void Read(std::istream& in, std::uint32_t offset, std::uint32_t size,
                      RegionMark mark) = 0;
};

class NativeFile {
public:
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kFxbHeaderSize = 160;
    static constexpr std::size_t kFxpHeaderSize = 60;

    // Reads the 32-byte header at the stream's position. False for a short
    // stream, no "PDRV", an unknown tag or a size field below the kind's
    // minimum. Hands out the type, the product id (always this instrument's),
    // the version field and, for bank files, the bank letter (byte 24).
    static bool ReadHeader(std::istream& in, std::int32_t* type, std::int32_t* productId,
                           std::int32_t* version, std::uint8_t* bankLetter = nullptr);

    // Reads the body of target.type into target.image and marks what differs.
    // False for a type it does not read or an index or selection record out of
    // range.
    static bool ReadBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                         ModifiedFlags& flags);
    // The same, with the plain regions handed to `regions` instead of written
    // into target.image; other changes (the knob state, its mark) go into
    // target and flags at once. A selection body, which is read in place,
    // still needs target.image (false without one).
    static bool ReadBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                         ModifiedFlags& flags, RegionReader& regions);
    // Whether a body of this type is read in place in target.image rather
    // than region by region through a RegionReader.
    static bool ReadsInPlace(std::int32_t type) { return type == kDataFileSelection; }

    // Writes the 32-byte header of target.type with size 0 (SizeFieldPatch
    // fills it in). False, nothing written, for types 21 to 23, values outside
    // 1 to 24 and bank indexes outside their range.
    static bool WriteHeader(std::ostream& out, const DataFileTarget& target);

    // Writes the body of target.type from target.image. False, nothing
    // written, for types it does not write and out-of-range indexes, bank or
    // song bytes and selection records. Saving all songs first stores the
    // current multi into its song entry (the image changes).
    static bool WriteBody(std::ostream& out, const DataFileTarget& target);

    // Copies the current multi into the first 1980 bytes of the song entry
    // its reference names (byte 1 of the current-multi reference); false,
    // nothing changed, when that song number is not below 128.
    static bool StoreCurrentMulti(std::uint8_t* image);

    // Reads n bytes, copies them over the region and says whether they
    // differed from it.
    static bool ReadPlainBlock(std::istream& in, std::uint8_t* region, std::size_t n);

    // A packed block: 4-byte big-endian length L, then L bytes of compressed
    // block. L must be 16 plus the compressed size its header states, else
    // the block is refused (read or skipped). Reading decompresses into a
    // buffer and succeeds only when exactly n bytes come out; only then is
    // the region replaced. Skipping checks the header and moves past the L
    // bytes.
    static void WritePackedBlock(std::ostream& out, const std::uint8_t* region, std::size_t n);
    static bool ReadPackedBlock(std::istream& in, std::uint8_t* region, std::size_t n,
                                bool& changed);
    static bool SkipPackedBlock(std::istream& in);

    // Checks an fxb or fxp wrapper ("Ccnk", "FBCh" or "FPCh", "PDRV") at the
    // stream's position and moves to its payload.
    static bool SkipVstChunkHeader(std::istream& in);
    // Writes the wrapper of type 17 (fxb) or 18, 19, 20, 24 (fxp).
    static bool WriteVstChunkHeader(std::ostream& out, std::int32_t type);

private:
    static bool ReadSelectionBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                                  ModifiedFlags& flags);
    static bool WriteSelectionBody(std::ostream& out, const DataFileTarget& target);
};

// Fills in a size field once what follows it has been written: made at the
// position of a header, run at its end, it writes (end - start - 8) as a
// big-endian 32-bit number at start + 4 and returns to the end.
class SizeFieldPatch {
public:
    explicit SizeFieldPatch(std::ostream& out);
    void Run();

private:
    std::ostream& out_;
    std::streamoff start_;
};
