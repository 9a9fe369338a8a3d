#include "datafiles/ImageStage.h"

#include "datafiles/StreamIo.h"
#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"

#include <cstring>
#include <stdexcept>

namespace {

// Copies n bytes over `to` and says whether they differed. Works in runs small
// enough to stay in the cache between the compare and the copy; runs that are
// already equal are not written, and once one differed the rest are copied
// without comparing.
bool CopyIfChanged(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    constexpr std::size_t kRun = 64 * 1024;
    bool changed = false;
    for (std::size_t done = 0; done < n;) {
        const std::size_t step = n - done < kRun ? n - done : kRun;
        if (changed || std::memcmp(to + done, from + done, step) != 0) {
            changed = true;
            std::memcpy(to + done, from + done, step);
        }
        done += step;
    }
    return changed;
}

} // namespace

ImageStage::ImageStage(std::uint8_t* image) : m_image(image), m_scratch(MemoryImageLayout::kSize) {
    m_regions.reserve(24); // an all-data file has 20
}

void ImageStage::Read(std::istream& in, std::uint32_t offset, std::uint32_t size, RegionMark mark) {
    if (m_whole)
        throw std::logic_error("regions read after the whole image was copied");
    if (offset > MemoryImageLayout::kSize || size > MemoryImageLayout::kSize - offset)
        throw std::out_of_range("region outside the image");
    if (size == 0)
        return;
    // Straight into place in the scratch image: no compare yet, since the
    // caller's image may only be read under the lock.
    StreamIo::ReadExact(in, m_scratch.data() + offset, size);
    mark.Apply(m_markCheck);
    m_regions.push_back({offset, size, mark});
}

std::uint8_t* ImageStage::WholeCopy() {
    if (!m_regions.empty())
        throw std::logic_error("whole image copied after regions were read");
    if (!m_whole) {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(m_scratch.data(), m_image, MemoryImageLayout::kSize);
        m_whole = true;
    }
    return m_scratch.data();
}

void ImageStage::Commit(ModifiedFlags& flags) {
    MemoryImageGuard lock(MemoryImageLock());
    if (m_whole) {
        std::memcpy(m_image, m_scratch.data(), MemoryImageLayout::kSize);
        return;
    }
    // A body's regions never overlap, so each is compared with what the
    // caller's image held before the load, as a load in place compares it.
    for (const Region& r : m_regions)
        if (CopyIfChanged(m_image + r.offset, m_scratch.data() + r.offset, r.size))
            r.mark.Apply(flags);
}
