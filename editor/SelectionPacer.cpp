/*
 * Turns requested gaps into one end time: Hold moves that time on, Remaining compares it with the
 * clock, and BeforeSelection waits out the difference.
 */
#include "editor/SelectionPacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

SelectionPacer::SelectionPacer()
    : SelectionPacer(
          [] {
              return std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                  .count();
          },
          [](std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

SelectionPacer::SelectionPacer(Clock clock, Wait wait)
    : m_clock(std::move(clock)), m_wait(std::move(wait)) {}

std::int64_t SelectionPacer::Remaining() const {
    if (!m_held)
        return 0;
    return std::max<std::int64_t>(0, m_until - m_clock());
}

void SelectionPacer::BeforeSelection() {
    const std::int64_t left = Remaining();
    if (left > 0 && m_wait)
        m_wait(left);
}

void SelectionPacer::Hold(std::int64_t ms) {
    if (ms <= 0)
        return;
    const std::int64_t now = m_clock();
    // At 1000 with the end at 1030, Hold(50) gives 1080; an end already past, 990, counts as now
    // and gives 1050.
    m_until = (m_held ? std::max(m_until, now) : now) + ms;
    m_held = true;
}
