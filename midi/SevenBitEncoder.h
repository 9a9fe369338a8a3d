// The streaming packer of 8-bit data into 7-bit bytes, used while sending: the
// data is cut into groups of up to seven bytes, and each group travels as one
// byte holding the top bits of the group, then the group's bytes with bit 7 cleared.
#pragma once

#include <cstdint>

class SevenBitEncoder {
public:
    SevenBitEncoder() = default;
    SevenBitEncoder(const std::uint8_t* data, std::uint32_t length) { Reset(data, length); }

    void Reset(const std::uint8_t* data, std::uint32_t length);
    // The next packed bytes, at most capacity; 0 once the source is used up. A
    // group may be split across calls. The closing F7 is the caller's.
    std::uint32_t Read(std::uint8_t* out, std::uint32_t capacity);

    // n data bytes take n + ceil(n / 7) packed bytes.
    static constexpr std::uint32_t PackedLength(std::uint32_t n) { return n + (n + 6) / 7; }

private:
    const std::uint8_t* m_source = nullptr;
    std::uint32_t m_length = 0;
    std::uint32_t m_position = 0;
    std::uint8_t m_group[8] = {};
    std::uint32_t m_groupPosition = 0;
    std::uint32_t m_groupLength = 0;
};
