#include "CMidiFifo.h"

CMidiFifo::CMidiFifo(std::uint32_t capacity)
    : m_capacity(capacity ? capacity : 1), m_slots(new Slot[m_capacity]) {
    for (std::uint32_t i = 0; i < m_capacity; ++i) {
        m_slots[i].sequence.store(i, std::memory_order_relaxed);
        m_slots[i].event = MidiFifoEvent{0, 0, 0, 0};
    }
}

CMidiFifo::~CMidiFifo() = default;

// A slot whose sequence equals the write position is free for that position;
// one whose sequence is the position + 1 holds the entry written there, and
// the popper hands it back for the position one lap later.
bool CMidiFifo::Push(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                     std::int32_t time) {
    std::uint64_t position = m_write.load(std::memory_order_relaxed);
    for (;;) {
        Slot& slot = m_slots[position % m_capacity];
        const std::uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        if (sequence == position) {
            if (m_write.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                slot.event = MidiFifoEvent{status, data1, data2, time};
                slot.sequence.store(position + 1, std::memory_order_release);
                m_published.fetch_add(1, std::memory_order_release);
                return true;
            }
        } else if (sequence < position) {
            return false; // full: the slot still holds the entry one lap back
        } else {
            position = m_write.load(std::memory_order_relaxed);
        }
    }
}

bool CMidiFifo::Pop(MidiFifoEvent* out) {
    std::uint64_t position = m_read.load(std::memory_order_relaxed);
    for (;;) {
        Slot& slot = m_slots[position % m_capacity];
        const std::uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        if (sequence == position + 1) {
            if (m_read.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                if (out)
                    *out = slot.event;
                slot.sequence.store(position + m_capacity, std::memory_order_release);
                return true;
            }
        } else if (sequence <= position) {
            return false; // empty, or the entry is still being written
        } else {
            position = m_read.load(std::memory_order_relaxed);
        }
    }
}

std::uint32_t CMidiFifo::Count() const {
    const std::uint64_t read = m_read.load(std::memory_order_acquire);
    const std::uint64_t published = m_published.load(std::memory_order_acquire);
    if (published <= read)
        return 0;
    const std::uint64_t n = published - read;
    return n > m_capacity ? m_capacity : static_cast<std::uint32_t>(n);
}
