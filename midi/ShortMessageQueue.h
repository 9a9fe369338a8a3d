// The time-ordered queue of short messages waiting for the output thread: a
// ring of fixed capacity, allocated once, whose entries from the read index
// onward are sorted by time (oldest first; equal times in queueing order).
#pragma once

#include <cstdint>

#include "base/CHfcCriticalSection.h"

struct TimedShortMessage {
    std::int64_t time;     // microseconds on the base timeGetTime() x 1000
    std::uint8_t bytes[4]; // status first; bytes beyond the length are 0
    std::uint32_t length;  // 1 to 4
};
static_assert(sizeof(TimedShortMessage) == 16, "one queue entry is 16 bytes");

class ShortMessageQueue {
public:
    ShortMessageQueue() = default;
    ~ShortMessageQueue();
    ShortMessageQueue(const ShortMessageQueue&) = delete;
    ShortMessageQueue& operator=(const ShortMessageQueue&) = delete;

    // Makes room for capacity entries, all zero; false (capacity 0) when memory runs out.
    bool Allocate(std::uint32_t capacity);
    // Frees the array; capacity, count and indexes become 0.
    void Free();
    // Inserts by time, scanning back from the newest entry only over the later
    // ones; false when the queue holds capacity entries. Never allocates.
    bool Insert(const TimedShortMessage& entry);
    // The oldest entry, left in place; false when empty.
    bool PeekOldest(TimedShortMessage* out);
    // Takes the oldest entry off; false when empty.
    bool PopOldest(TimedShortMessage* out);
    // Count and both indexes back to 0.
    void Clear();

    std::uint32_t Count();
    std::uint32_t Capacity();
    bool IsFull();

private:
    CHfcCriticalSection m_lock;
    TimedShortMessage* m_entries = nullptr;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_count = 0;
    std::uint32_t m_write = 0; // where the next newest entry goes
    std::uint32_t m_read = 0;  // the oldest entry
};
