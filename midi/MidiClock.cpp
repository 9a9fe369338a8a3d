#include "midi/MidiClock.h"

#include <atomic>

#include "win32/Win32Kernel.h"

namespace {
std::atomic<MidiClock::Source> gSource{nullptr};
}

namespace MidiClock {

DWORD NowMs() {
    Source s = gSource.load();
    return s ? s() : timeGetTime();
}

void SetSource(Source source) {
    gSource = source;
}

} // namespace MidiClock
