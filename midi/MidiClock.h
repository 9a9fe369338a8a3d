// The millisecond clock of the link's time-outs and progress. It is the
// multimedia clock (timeGetTime) unless a test puts its own source in place,
// so that long time-outs can be tested without waiting for them.
#pragma once

#include <cstdint>

#include "win32/Win32Types.h"

namespace MidiClock {

using Source = DWORD (*)();

DWORD NowMs();
// Null puts the multimedia clock back.
void SetSource(Source source);

// Waits until the event is signalled or milliseconds have passed on this
// clock; true when the event came. On the multimedia clock the wait ends at
// its deadline, not at the next millisecond tick; under a test clock it is cut
// into short slices, so that a faster test clock shortens it.
bool WaitEvent(HANDLE event, DWORD milliseconds);
// A pause of milliseconds on this clock.
void SleepMs(DWORD milliseconds);
// A point in time on this clock for SleepSince: microseconds (the multimedia
// clock's own monotonic source; a test clock's milliseconds x 1000).
std::int64_t MarkUs();
// Waits until milliseconds have passed since the mark; at once when they have.
void SleepSince(std::int64_t markUs, DWORD milliseconds);

} // namespace MidiClock
