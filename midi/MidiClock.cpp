#include "midi/MidiClock.h"

#include <algorithm>
#include <atomic>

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

bool WaitEvent(HANDLE event, DWORD milliseconds) {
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

} // namespace MidiClock
