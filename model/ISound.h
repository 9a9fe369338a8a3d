// One stored item (program, combination, song entry, drum kit, arpeggio
// pattern) as raw bytes in the instrument's own layout. A sound only points
// at its bytes: they belong to the memory image or to constant data.
#pragma once

#include <cstdint>
#include <string>

namespace W35807 {

class ISound {
public:
    virtual ~ISound() = default;
    // The leading bytes of the record while each lies in 32..127, at most 24;
    // the instrument keeps a record's name there, blank-padded.
    virtual std::string GetName() const = 0;
    virtual std::int32_t GetSize() const = 0;
    // Copy min(size - offset, length) bytes out of (Read) or into (Write) the
    // record and answer the count; 0 when the offset is not below the size.
    // Write notifies nobody: the writer posts the notifications.
    virtual std::uint32_t Read(void* destination, std::uint32_t offset,
                               std::uint32_t length) const = 0;
    virtual std::uint32_t Write(const void* source, std::uint32_t offset, std::uint32_t length) = 0;
};

} // namespace W35807
