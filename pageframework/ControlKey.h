// The identity under which a layer finds one of its controls: the control id
// in the upper and the sub id in the lower 32 bits of one signed 64-bit key,
// so keys order by id first, then by sub id. Sub ids are 0 or greater.
#pragma once

#include <cstdint>

using ControlKey = std::int64_t;

inline ControlKey MakeControlKey(std::int32_t id, std::int32_t subId) {
    return static_cast<ControlKey>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) |
        static_cast<std::uint32_t>(subId));
}

inline std::int32_t ControlKeyId(ControlKey key) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(key) >> 32);
}

inline std::int32_t ControlKeySubId(ControlKey key) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
}
