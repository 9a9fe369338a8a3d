// CRC-16/ARC: the reflected polynomial 0x8005 (table built from 0xA001),
// initial value 0, no final inversion. The block codec stores it beside every
// compressed block.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues a CRC over more bytes; start with crc = 0.
std::uint16_t Crc16Update(std::uint16_t crc, const std::uint8_t* data, std::size_t length);

inline std::uint16_t Crc16(const std::uint8_t* data, std::size_t length) {
    return Crc16Update(0, data, length);
}
