/*
 * Packs on demand: Read refills an eight-byte group buffer whenever the previous group is handed
 * out, then copies from it as far as the caller's room allows. The source is only pointed to, so
 * it must stay valid and unchanged until Read returns 0.
 */
#include "midi/SevenBitEncoder.h"

#include <algorithm>
#include <cstring>

void SevenBitEncoder::Reset(const std::uint8_t* data, std::uint32_t length) {
    m_source = data;
    m_length = data ? length : 0;
    m_position = 0;
    m_groupPosition = 0;
    m_groupLength = 0;
}

std::uint32_t SevenBitEncoder::Read(std::uint8_t* out, std::uint32_t capacity) {
    std::uint32_t written = 0;
    while (written < capacity) {
        if (m_groupPosition >= m_groupLength) {
            if (m_position >= m_length)
                break;
            const std::uint32_t n = std::min<std::uint32_t>(7, m_length - m_position);
            m_group[0] = 0;
            std::memcpy(m_group + 1, m_source + m_position, n);
            m_position += n;
            m_groupLength = n + 1;
            m_groupPosition = 0;
            // The first byte of a group carries bit 7 of the bytes after it,
            // bit 0 for the first.
            for (std::uint32_t i = 1; i <= n; ++i) {
                // For i = 1 the shift is 7, so bit 7 lands in bit 0; for i = 7 it lands in bit 6,
                // leaving bit 7 of the first byte clear.
                m_group[0] |= static_cast<std::uint8_t>((m_group[i] & 0x80) >> (8 - i));
                m_group[i] &= 0x7F;
            }
        }
        const std::uint32_t m = std::min(capacity - written, m_groupLength - m_groupPosition);
        std::memcpy(out + written, m_group + m_groupPosition, m);
        written += m;
        m_groupPosition += m;
    }
    return written;
}
