// Spaces the sound selections that browsing sends to the instrument: two
// selections go out at least 200 ms apart, so a fast run of clicks does not
// flood the instrument, yet an isolated click is sent at once and the
// caller never waits. A selection that comes too soon is kept (a later one
// replaces it) and sent by Flush, which the owner's idle step runs.
//
// Threads: used under the UI lock only (the window thread's presses and the
// idle step).
#pragma once

#include <cstdint>
#include <functional>

#include "model/SoundRef.h"

namespace W35807 {
class IRemoteSynth;
}

class SoundSelectionPacer {
public:
    static constexpr std::uint32_t kSpacingMs = 200;
    // The millisecond clock (timeGetTime unless a test gives its own).
    using Clock = std::function<std::uint32_t()>;

    explicit SoundSelectionPacer(W35807::IRemoteSynth* synth, Clock clock = Clock());

    // Sends the selection now when the last one went out long enough ago
    // (or none did), else keeps it for Flush.
    void Select(const SoundRef& sound);
    // Sends the kept selection when it is due; true when one was sent.
    bool Flush();
    // Forgets the kept selection (the browse it belonged to has ended).
    void Drop() { m_pending = false; }
    bool HasPending() const { return m_pending; }
    const SoundRef& Pending() const { return m_pendingSound; }

private:
    bool Due() const;
    void Send(const SoundRef& sound);

    W35807::IRemoteSynth* m_synth;
    Clock m_clock;
    bool m_sentOnce = false;
    std::uint32_t m_lastSent = 0;
    bool m_pending = false;
    SoundRef m_pendingSound = kNoSoundRef;
};
