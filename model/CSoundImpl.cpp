/*
 * Gives bounded access to a sound's bytes: Read and Write first let Span cut the request to what
 * the block holds, then copy under the memory image lock and return the count copied. GetName is
 * built on Read.
 */
#include "model/CSoundImpl.h"

#include <algorithm>
#include <cstring>

#include "model/MemoryImageLock.h"

namespace {
constexpr std::uint32_t kNameLength = 24;
}

std::string CSoundImpl::GetName() const {
    // Not NUL-terminated, so the length is counted: the name ends at the first byte outside 32 to
    // 127, and trailing blanks stay.
    char name[kNameLength];
    const std::uint32_t n = Read(name, 0, kNameLength);
    std::uint32_t length = 0;
    while (length < n) {
        const unsigned char c = static_cast<unsigned char>(name[length]);
        if (c < 32 || c > 127)
            break;
        ++length;
    }
    return std::string(name, length);
}

std::uint32_t CSoundImpl::Span(std::uint32_t offset, std::uint32_t length) const {
    if (m_data == nullptr || m_size <= 0 || offset >= static_cast<std::uint32_t>(m_size))
        return 0;
    // Subtracting avoids the overflow offset + length could have. Size 100, offset 90, length 20
    // gives 10.
    return std::min(static_cast<std::uint32_t>(m_size) - offset, length);
}

std::uint32_t CSoundImpl::Read(void* destination, std::uint32_t offset,
                               std::uint32_t length) const {
    if (destination == nullptr)
        return 0;
    const std::uint32_t n = Span(offset, length);
    if (n == 0)
        return 0;
    MemoryImageGuard guard(MemoryImageLock());
    std::memcpy(destination, m_data + offset, n);
    return n;
}

std::uint32_t CSoundImpl::Write(const void* source, std::uint32_t offset, std::uint32_t length) {
    if (source == nullptr)
        return 0;
    const std::uint32_t n = Span(offset, length);
    if (n == 0)
        return 0;
    MemoryImageGuard guard(MemoryImageLock());
    // memmove, since source may overlap the sound's own bytes.
    std::memmove(m_data + offset, source, n);
    return n;
}
