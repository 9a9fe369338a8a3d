/*
 * Cuts a block of memory into equal sounds that point into it, and hands them out by checked
 * index.
 */
#include "model/CBankImpl.h"

W35807::ISound* CBankImpl::GetSound(std::int32_t index) {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_sounds[static_cast<std::size_t>(index)];
}

void CBankImpl::Init(const char* name, std::int32_t count, std::uint8_t* data,
                     std::int32_t totalSize) {
    m_name = name != nullptr ? name : "";
    AddSounds(count, data, totalSize);
}

// Five sounds over 2760 bytes get 552 each. Null data still adds the sounds, with null pointers.
// Growing the vector can invalidate pointers from GetSound.
void CBankImpl::AddSounds(std::int32_t count, std::uint8_t* data, std::int32_t totalSize) {
    if (count <= 0)
        return;
    const std::int32_t size = totalSize / count;
    m_sounds.reserve(m_sounds.size() + static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        m_sounds.emplace_back(
            data != nullptr ? data + static_cast<std::ptrdiff_t>(i) * size : nullptr, size);
}
