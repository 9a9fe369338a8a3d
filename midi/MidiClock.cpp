#include "midi/MidiClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "win32/Win32Kernel.h"

namespace {
std::atomic<MidiClock::Source> gSource{nullptr};
// The longest single real wait: a test clock that runs faster than real time
// is looked at again after this long.
constexpr DWORD kSliceMs = 5;
} // namespace

namespace MidiClock {

DWORD NowMs() {
    Source s = gSource.load();
    return s ? s() : timeGetTime();
}

void SetSource(Source source) {
    gSource = source;
}

namespace {

// The multimedia clock's waits: to a deadline on the monotonic clock the
// millisecond counter reads, so that a pause ends when it is due and not up
// to a slice or a counter tick later.
using Clock = std::chrono::steady_clock;

// The wait sleeps to the deadline itself. It does not end early to yield the
// rest away: on a busy core a yield hands the core to another thread for that
// thread's whole slice. The link's own threads wait with timers without slack
// (they run time-critical), so the sleep ends within some microseconds of it.
void SleepUntil(Clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
}

bool WaitRealClock(HANDLE event, DWORD milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    if (!event) {
        SleepUntil(deadline);
        return false;
    }
    for (;;) {
        const auto left = deadline - Clock::now();
        const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (whole <= 0)
            break;
        // The kernel layer waits whole milliseconds; the rest is slept below.
        if (WaitForSingleObject(event, static_cast<DWORD>(whole)) == WAIT_OBJECT_0)
            return true;
    }
    SleepUntil(deadline);
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

} // namespace

bool WaitEvent(HANDLE event, DWORD milliseconds) {
    if (!gSource.load())
        return WaitRealClock(event, milliseconds);
    const DWORD start = NowMs();
    for (;;) {
        const DWORD elapsed = NowMs() - start;
        if (elapsed >= milliseconds)
            return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
        const DWORD slice = std::min(kSliceMs, milliseconds - elapsed);
        if (event) {
            if (WaitForSingleObject(event, slice) == WAIT_OBJECT_0)
                return true;
        } else {
            Sleep(slice);
        }
    }
}

void SleepMs(DWORD milliseconds) {
    WaitEvent(nullptr, milliseconds);
}

std::int64_t MarkUs() {
    if (gSource.load())
        return static_cast<std::int64_t>(NowMs()) * 1000;
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

void SleepSince(std::int64_t markUs, DWORD milliseconds) {
    const std::int64_t dueUs = markUs + static_cast<std::int64_t>(milliseconds) * 1000;
    if (!gSource.load()) {
        SleepUntil(Clock::time_point(std::chrono::microseconds(dueUs)));
        return;
    }
    const std::int64_t leftUs = dueUs - MarkUs();
    if (leftUs > 0)
        SleepMs(static_cast<DWORD>((leftUs + 999) / 1000));
}

} // namespace MidiClock
