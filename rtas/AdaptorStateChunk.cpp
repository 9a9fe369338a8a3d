#include "AdaptorStateChunk.h"

#include <cstring>

namespace AdaptorStateChunk {

ReadResult Read(const void* record, std::int32_t suppliedSize, ModuleData* data) {
    if (data)
        *data = ModuleData{};
    if (!record || suppliedSize < kHeaderSize)
        return ReadResult::tooShort;
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    const auto size = static_cast<std::int32_t>(word);
    if (size > suppliedSize)
        return ReadResult::sizeBeyondRecord;
    if (size > kHeaderSize && data)
        *data = ModuleData{bytes + kHeaderSize, size - kHeaderSize};
    return ReadResult::ok;
}

std::int32_t Write(void* record, const void* moduleData, std::int32_t length) {
    if (length < 0 || !moduleData)
        length = 0;
    auto* bytes = static_cast<std::uint8_t*>(record);
    const auto size = static_cast<std::uint32_t>(kHeaderSize + length);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
    if (length > 0)
        std::memcpy(bytes + kHeaderSize, moduleData, static_cast<std::size_t>(length));
    return static_cast<std::int32_t>(size);
}

} // namespace AdaptorStateChunk
