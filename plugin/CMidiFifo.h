// A bounded ring of short MIDI messages between threads. Push and Pop take no
// lock and never allocate: each slot carries a sequence number that tells a
// pusher the slot is free and a popper that it is filled, so any number of
// threads may push and pop at once (the audio thread among them). The count
// can be read at any time, so a drain can decide how many entries to take and
// never takes one pushed after it started.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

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
    // The slots are allocated here, once.
    explicit CMidiFifo(std::uint32_t capacity);
    ~CMidiFifo();
    CMidiFifo(const CMidiFifo&) = delete;
    CMidiFifo& operator=(const CMidiFifo&) = delete;

    // False, dropping the event, when the ring is full.
    bool Push(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::int32_t time);
    // Copies the oldest entry out (when out is not null) and removes it; false
    // when the ring is empty. With several pushers, also false while the
    // oldest entry is still being written (it is there for the next drain).
    bool Pop(MidiFifoEvent* out);
    // Entries written and not yet popped; any thread. With one pusher and one
    // popper, that many Pops succeed.
    std::uint32_t Count() const;
    std::uint32_t Capacity() const { return m_capacity; }

private:
    struct Slot {
        std::atomic<std::uint64_t> sequence;
        MidiFifoEvent event;
    };

    const std::uint32_t m_capacity;
    std::unique_ptr<Slot[]> m_slots;
    // Positions count up for ever (64 bits do not wrap); a slot is the
    // position modulo the capacity.
    alignas(64) std::atomic<std::uint64_t> m_write{0};
    alignas(64) std::atomic<std::uint64_t> m_read{0};
    // Pushes completed; counts past m_write's claims only once written.
    alignas(64) std::atomic<std::uint64_t> m_published{0};
};
