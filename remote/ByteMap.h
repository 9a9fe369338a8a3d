// A conversion between two differently laid-out blocks, written as a list of
// target bytes and where each one comes from. Bytes of the target that no
// entry names keep their value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace RemoteEdit {

enum class ByteMapOp : std::uint8_t {
    Copy,            // target byte <- source byte
    Zero,            // target byte <- 0
    CopyNonNegative, // target byte <- source byte, or 0 when it is negative (signed)
};

struct ByteMapEntry {
    std::uint8_t target;
    std::uint8_t source; // unused for Zero
    ByteMapOp op;
};

struct ByteMap {
    const ByteMapEntry* entries;
    std::size_t count;
    std::size_t sourceSize; // the block sizes the map was written for
    std::size_t targetSize;
};

// Applies the map. The source is read whole before the target is written, so
// the two may overlap. Nothing is written when either block is shorter than
// the map's sizes; answers whether the map was applied.
bool ApplyByteMap(const ByteMap& map, std::uint8_t* target, std::size_t targetSize,
                  const std::uint8_t* source, std::size_t sourceSize);

} // namespace RemoteEdit
