// Keeps the selections that the editor sends to the instrument apart: each
// selection asks for a gap after it, and the next selection waits only for
// what remains of that gap. An isolated selection therefore returns at once,
// while quick repeats (a held arrow key, clicks in a row) still reach the
// instrument at least the gap apart.
//
// The clock and the wait are replaceable so that tests run on a fake clock.
// Used on the host's UI thread only.
#pragma once

#include <cstdint>
#include <functional>

class SelectionPacer {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds, monotonic
    using Wait = std::function<void(std::int64_t)>;

    // The steady clock and a sleep.
    SelectionPacer();
    SelectionPacer(Clock clock, Wait wait);

    // Waits for what remains of the gap asked for since the last selection.
    void BeforeSelection();
    // Asks for a gap of ms after now (added to a gap still running).
    void Hold(std::int64_t ms);
    // What BeforeSelection would wait now; 0 when nothing.
    std::int64_t Remaining() const;

private:
    Clock m_clock;
    Wait m_wait;
    std::int64_t m_until = 0;
    bool m_held = false;
};
