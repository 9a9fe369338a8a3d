// The link's clock for tests: while an object lives, it runs `scale` times as
// fast as real time, so that time-outs of seconds pass in a fraction of that;
// once the object ends, it goes on at real speed from where it stands.
//
// It never runs backward. Putting the real clock back at once would jump the
// link's time back by all the time the fast clock gained, and a wait or a
// time-out that began under the fast clock would then last that much longer
// (or a time-out measured from a later mark would never come).
#pragma once

#include <cstdint>
#include <mutex>

#include "midi/MidiClock.h"
#include "win32/Win32.h"

namespace druve_test {

class FastLinkClock {
public:
    explicit FastLinkClock(DWORD scale) { Install(scale); }
    ~FastLinkClock() { Install(1); }
    FastLinkClock(const FastLinkClock&) = delete;
    FastLinkClock& operator=(const FastLinkClock&) = delete;

    // Puts this clock in place at the given speed, going on from what the
    // link's clock reads now (whichever clock that is).
    static void Install(DWORD scale) {
        const DWORD reading = MidiClock::NowMs();
        {
            State& s = TheState();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.origin = reading;
            s.base = timeGetTime();
            s.scale = scale;
        }
        MidiClock::SetSource(&FastLinkClock::Now);
    }

    static DWORD Now() {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        return s.origin + (timeGetTime() - s.base) * s.scale;
    }

private:
    struct State {
        std::mutex mutex;
        DWORD origin = 0, base = 0, scale = 1;
    };
    static State& TheState() {
        static State* s = new State; // never destroyed: link threads may read it at exit
        return *s;
    }
};

} // namespace druve_test
