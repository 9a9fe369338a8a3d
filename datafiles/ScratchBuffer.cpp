#include "datafiles/ScratchBuffer.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

// Enough for a load's image copy and its region buffer on each of a couple of
// threads loading at once.
constexpr std::size_t kKept = 4;

struct Kept {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity;
};

struct Pool {
    std::mutex mutex;
    std::vector<Kept> free;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

ScratchBuffer::ScratchBuffer(std::size_t size) {
    {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        // The smallest kept buffer that is large enough.
        std::size_t best = pool.free.size();
        for (std::size_t i = 0; i < pool.free.size(); ++i) {
            if (pool.free[i].capacity >= size &&
                (best == pool.free.size() || pool.free[i].capacity < pool.free[best].capacity))
                best = i;
        }
        if (best < pool.free.size()) {
            m_bytes = std::move(pool.free[best].bytes);
            m_capacity = pool.free[best].capacity;
            pool.free.erase(pool.free.begin() + static_cast<std::ptrdiff_t>(best));
            return;
        }
    }
    // Not value-initialised: every borrower writes before it reads.
    m_bytes.reset(new std::uint8_t[size == 0 ? 1 : size]);
    m_capacity = size;
}

ScratchBuffer::~ScratchBuffer() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.free.size() < kKept) {
        pool.free.push_back({std::move(m_bytes), m_capacity});
        return;
    }
    // Full: keep the larger buffers, which cost the most to make again.
    for (Kept& kept : pool.free) {
        if (kept.capacity < m_capacity) {
            std::swap(kept.bytes, m_bytes);
            std::swap(kept.capacity, m_capacity);
        }
    }
}
