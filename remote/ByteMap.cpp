/*
 * Runs a table of byte conversions from a source block to a target block, in entry order, so a
 * later entry for the same target byte wins.
 */
#include "remote/ByteMap.h"

#include <cstring>

namespace RemoteEdit {

namespace {
constexpr std::size_t kLargestBlock = 64;
}

bool ApplyByteMap(const ByteMap& map, std::uint8_t* target, std::size_t targetSize,
                  const std::uint8_t* source, std::size_t sourceSize) {
    // The stack copy below holds 64 bytes, so a map with a larger source is refused.
    if (!target || !source || targetSize < map.targetSize || sourceSize < map.sourceSize ||
        map.sourceSize > kLargestBlock)
        return false;
    std::uint8_t copy[kLargestBlock];
    std::memcpy(copy, source, map.sourceSize);
    for (std::size_t i = 0; i < map.count; ++i) {
        const ByteMapEntry& e = map.entries[i];
        switch (e.op) {
        case ByteMapOp::Copy:
            target[e.target] = copy[e.source];
            break;
        case ByteMapOp::Zero:
            target[e.target] = 0;
            break;
        case ByteMapOp::CopyNonNegative:
            // 0xFE reads as -2 and gives 0; 0x7F stays 127.
            target[e.target] = static_cast<std::int8_t>(copy[e.source]) < 0 ? 0 : copy[e.source];
            break;
        }
    }
    return true;
}

} // namespace RemoteEdit
