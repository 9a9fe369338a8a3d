/*
 * Keeps timed entries sorted in a ring, with one lock held throughout each public call. Insert
 * does all the ordering work, so PeekOldest and PopOldest simply use the read index. The indexes
 * are equal both when the ring is empty and when it is full; m_count tells the two apart.
 */
#include "midi/ShortMessageQueue.h"

#include <new>

ShortMessageQueue::~ShortMessageQueue() {
    Free();
}

bool ShortMessageQueue::Allocate(std::uint32_t capacity) {
    CHfcScopedLock lock(&m_lock);
    delete[] m_entries;
    m_entries = new (std::nothrow) TimedShortMessage[capacity]();
    m_capacity = m_entries ? capacity : 0;
    m_count = m_write = m_read = 0;
    return m_entries != nullptr;
}

void ShortMessageQueue::Free() {
    CHfcScopedLock lock(&m_lock);
    delete[] m_entries;
    m_entries = nullptr;
    m_capacity = m_count = m_write = m_read = 0;
}

bool ShortMessageQueue::Insert(const TimedShortMessage& entry) {
    CHfcScopedLock lock(&m_lock);
    // This also refuses when nothing is allocated (0 >= 0), so the code below never touches a null
    // array.
    if (m_count >= m_capacity)
        return false;
    auto prev = [this](std::uint32_t i) { return i == 0 ? m_capacity - 1 : i - 1; };
    // Count the newest entries stamped later than the new one.
    std::uint32_t later = 0;
    // An equal time stops the scan: with 10, 20, 30 queued and a new 20, later is 1 and the entry
    // goes after the old 20.
    for (std::uint32_t i = prev(m_write); later < m_count && m_entries[i].time > entry.time;
         i = prev(i))
        ++later;
    // Move them up by one slot, newest first, wrapping at the array end.
    std::uint32_t slot = m_write;
    for (std::uint32_t k = 0; k < later; ++k) {
        std::uint32_t from = prev(slot);
        m_entries[slot] = m_entries[from];
        slot = from;
    }
    m_entries[slot] = entry;
    // The write index moves by one wherever the entry landed, because the shift has filled the
    // slot it pointed at.
    m_write = (m_write + 1 == m_capacity) ? 0 : m_write + 1;
    ++m_count;
    return true;
}

bool ShortMessageQueue::PeekOldest(TimedShortMessage* out) {
    CHfcScopedLock lock(&m_lock);
    if (m_count == 0)
        return false;
    *out = m_entries[m_read];
    return true;
}

bool ShortMessageQueue::PopOldest(TimedShortMessage* out) {
    CHfcScopedLock lock(&m_lock);
    if (m_count == 0)
        return false;
    *out = m_entries[m_read];
    m_read = (m_read + 1 == m_capacity) ? 0 : m_read + 1;
    --m_count;
    return true;
}

void ShortMessageQueue::Clear() {
    CHfcScopedLock lock(&m_lock);
    m_count = m_write = m_read = 0;
}

std::uint32_t ShortMessageQueue::Count() {
    CHfcScopedLock lock(&m_lock);
    return m_count;
}

std::uint32_t ShortMessageQueue::Capacity() {
    CHfcScopedLock lock(&m_lock);
    return m_capacity;
}

bool ShortMessageQueue::IsFull() {
    CHfcScopedLock lock(&m_lock);
    return m_count >= m_capacity;
}
