// Reading PCG files (the instrument's own memory dumps, and those of one
// related instrument) into the memory image.
//
// A PCG file is a 16-byte file header followed by one "PCG1" chunk whose body
// holds containers of bank chunks ("PRG1"/"PBK1", "CMB1"/"CBK1", "DKT1"/"DBK1",
// "ARP1"/"ABK1") and the global record "GLB1". Records of this instrument are
// stored as they are; records of the related instrument are converted into
// this instrument's layout first (RelatedConversion.cpp).
#pragma once

#include "datafiles/ModifiedFlags.h"

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// A damaged or foreign PCG file; the message names what was wrong.
class ImportPcgError : public std::runtime_error {
public:
    explicit ImportPcgError(const char* message) : std::runtime_error(message) {}
};

// Whether the stream, from its current position, starts PCG data: true with
// code 4 for this instrument (product 0x96), 2 for the related instrument
// (0x8D); false otherwise, with `code` untouched. Reads 28 bytes and leaves
// the stream wherever reading stopped. Never throws.
bool SniffPcg(std::istream& in, int& code);

class ImportPcg {
public:
    // The image (MemoryImageLayout::kSize bytes) and flags stay the caller's
    // and must outlive the object.
    ImportPcg(std::uint8_t* image, ModifiedFlags& flags);

    // Reads the stream, from its current position to its end, as one PCG
    // file and stores every accepted record into the image, marking in the
    // flags each region whose bytes changed. True when the chunks of "PCG1"
    // were walked to its end. On false, Error() holds the reason; records
    // stored before the failure stay in the image (callers that need all or
    // nothing hand in a working copy, as LoadDataFile does). Never throws.
    bool Read(std::istream& in);

    // The message of the last failure of Read, empty after a success.
    const std::string& Error() const { return error_; }

    // Conversions of the related instrument's records into this instrument's
    // layout. Program and combination sources of another size than 1496 and
    // 1368 bytes give an empty record; drum kits take 8728 bytes and
    // arpeggio patterns 424. Throw ImportPcgError only when a conversion
    // table itself is inconsistent.
    static std::vector<std::uint8_t> ConvertProgramRecord(const std::vector<std::uint8_t>& source);
    static std::vector<std::uint8_t> ConvertCombiRecord(const std::vector<std::uint8_t>& source);
    static std::vector<std::uint8_t> ConvertDrumKitRecord(const std::vector<std::uint8_t>& source);
    static std::vector<std::uint8_t>
    ConvertArpPatternRecord(const std::vector<std::uint8_t>& source);
    // Merges an 8392-byte global record into a 6012-byte one (which the
    // reader fills with the image's current global record first). Any other
    // size of either leaves `record` unchanged.
    static void ConvertGlobalRecord(const std::vector<std::uint8_t>& source,
                                    std::vector<std::uint8_t>& record);

private:
    void ReadChecked(std::istream& in);
    void ReadBankChunks(std::istream& in, std::uint64_t size, const char* containerId,
                        std::uint32_t containerVersion);
    void ReadGlobal(std::istream& in, std::uint64_t size, std::uint32_t version);
    void StoreBank(std::istream& in, const char* bankId, std::uint32_t containerVersion,
                   std::uint32_t bankVersion, std::uint32_t count, std::uint32_t entrySize,
                   std::uint32_t bankNumber);
    // Copies the record into the image at `offset`; true when a byte changed.
    bool StoreRecord(std::uint32_t offset, const std::vector<std::uint8_t>& record);

    std::uint8_t* image_;
    ModifiedFlags& flags_;
    std::uint8_t productId_ = 0;
    // Which kinds of record a read takes; all are taken.
    bool programs_ = true;
    bool combis_ = true;
    bool drumKits_ = true;
    bool global_ = true;
    bool arpPatterns_ = true;
    std::string error_;
};
