/*
 * Splits a byte stream into whole messages and the loose runs between them, handing both to emit
 * in stream order. The unfinished message and its state stay in the object between calls, so a
 * message may arrive in many pieces. A failure only turns the answer false; the rest of the piece
 * is still worked through.
 */
#include "SysExCollector.h"

#include <algorithm>

namespace winmm_detail {

bool SysExCollector::Take(const BYTE* data, std::size_t count, const Emit& emit) {
    bool ok = true;
    std::size_t at = 0;
    while (at < count) {
        if (!m_inMessage) {
            const BYTE* f0 = std::find(data + at, data + count, BYTE{0xF0});
            const std::size_t start = static_cast<std::size_t>(f0 - data);
            if (start > at && !emit(data + at, start - at))
                ok = false;
            if (start == count)
                break;
            m_inMessage = true;
            m_dropping = false;
            m_pending.clear();
            at = start;
        }
        // Only F7 ends a message: anything else, real-time bytes included, is part of it.
        const BYTE* f7 = std::find(data + at, data + count, BYTE{0xF7});
        const bool ends = f7 != data + count;
        const std::size_t end = static_cast<std::size_t>(f7 - data) + (ends ? 1 : 0);
        if (!m_dropping) {
            // With a limit of 4, 3 bytes pending and 2 more make 5, so the message is dropped;
            // exactly 4 are kept.
            if (m_pending.size() + (end - at) > m_max) {
                m_pending.clear();
                // Clearing alone would keep the memory allocated.
                m_pending.shrink_to_fit();
                m_dropping = true;
                ok = false;
            } else {
                m_pending.insert(m_pending.end(), data + at, data + end);
            }
        }
        at = end;
        if (ends) {
            m_inMessage = false;
            if (!m_dropping && !emit(m_pending.data(), m_pending.size()))
                ok = false;
            m_pending.clear();
            m_dropping = false;
        }
    }
    return ok;
}

void SysExCollector::Clear() {
    m_pending.clear();
    m_inMessage = false;
    m_dropping = false;
}

} // namespace winmm_detail
