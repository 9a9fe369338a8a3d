// A small ring of short MIDI messages between two threads: one thread pushes,
// another drains. Push and Pop take the ring's lock only for the copy of one
// entry; the count can be read without the lock, so a drain can decide how
// many entries to take and never takes one pushed after it started.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "base/CHfcCriticalSection.h"

struct MidiFifoEvent {
    std::uint8_t status;
    std::uint8_t data1; // 0 when absent
    std::uint8_t data2; // 0 when absent
    // The sample offset within the audio block for events from the host, 0
    // for all others.
    std::int32_t time;
};
static_assert(sizeof(MidiFifoEvent) == 8);

class CMidiFifo {
public:
    // capacity: a power of two (every FIFO of the plug-in has 1024 entries).
    explicit CMidiFifo(std::uint32_t capacity);
    ~CMidiFifo();
    CMidiFifo(const CMidiFifo&) = delete;
    CMidiFifo& operator=(const CMidiFifo&) = delete;

    // False, dropping the event, when the ring is full.
    bool Push(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::int32_t time);
    // Copies the oldest entry out (when out is not null) and removes it; false
    // when the ring is empty.
    bool Pop(MidiFifoEvent* out);
    // Entries queued now; safe from any thread.
    std::uint32_t Count() const { return m_count.load(std::memory_order_acquire); }
    std::uint32_t Capacity() const { return m_capacity; }

private:
    const std::uint32_t m_capacity;
    std::unique_ptr<MidiFifoEvent[]> m_entries;
    std::uint32_t m_read = 0;
    std::uint32_t m_write = 0;
    std::atomic<std::uint32_t> m_count{0};
    CHfcCriticalSection m_lock;
};
