#include "CMidiFifo.h"

CMidiFifo::CMidiFifo(std::uint32_t capacity)
    : m_capacity(capacity ? capacity : 1), m_entries(new MidiFifoEvent[m_capacity]()) {}

CMidiFifo::~CMidiFifo() = default;

bool CMidiFifo::Push(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                     std::int32_t time) {
    CHfcScopedLock lock(&m_lock);
    const std::uint32_t count = m_count.load(std::memory_order_relaxed);
    if (count >= m_capacity)
        return false;
    m_entries[m_write] = MidiFifoEvent{status, data1, data2, time};
    m_write = (m_write + 1) % m_capacity;
    m_count.store(count + 1, std::memory_order_release);
    return true;
}

bool CMidiFifo::Pop(MidiFifoEvent* out) {
    CHfcScopedLock lock(&m_lock);
    const std::uint32_t count = m_count.load(std::memory_order_relaxed);
    if (count == 0)
        return false;
    if (out)
        *out = m_entries[m_read];
    m_read = (m_read + 1) % m_capacity;
    m_count.store(count - 1, std::memory_order_release);
    return true;
}
