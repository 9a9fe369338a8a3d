// The adaptor's state chunk as the host keeps it in its document: the host's
// 56-byte chunk header, whose first word (32-bit little-endian) is the size of
// the whole record, followed by the module's bank chunk exactly as the module
// gave it. The adaptor writes only the size word of the header.
#pragma once

#include <cstdint>

namespace AdaptorStateChunk {

constexpr std::int32_t kHeaderSize = 56;

enum class ReadResult {
    ok,
    tooShort,        // the host supplied fewer bytes than the header
    sizeBeyondRecord // the size word claims more bytes than the host supplied
};

// The module's bytes inside a record; length 0 when it holds none.
struct ModuleData {
    const std::uint8_t* bytes = nullptr;
    std::int32_t length = 0;
};

// Finds the module's bytes in a record of suppliedSize bytes. Reads nothing
// outside those bytes: a record shorter than its header, or whose size word
// reaches past what was supplied, is refused. A size word of 56 or less is a
// record without module data.
ReadResult Read(const void* record, std::int32_t suppliedSize, ModuleData* data);

// Writes the size word and copies length module bytes after the header; the
// record must hold kHeaderSize + length bytes. Answers the record's size.
std::int32_t Write(void* record, const void* moduleData, std::int32_t length);

} // namespace AdaptorStateChunk
