/*
 * Select sends a sound at once or keeps it for Flush; both ask Due, and Send stamps the time Due
 * measures from.
 */
#include "browsers/SoundSelectionPacer.h"

#include "model/remoteapi/IRemoteSynth.h"
#include "win32/Win32Kernel.h"

SoundSelectionPacer::SoundSelectionPacer(W35807::IRemoteSynth* synth, Clock clock)
    : m_synth(synth), m_clock(clock ? std::move(clock) : Clock([] { return timeGetTime(); })) {}

bool SoundSelectionPacer::Due() const {
    // The unsigned difference survives a wrap of the clock: sent at 0xFFFFFFF0 and asked at 0xB8
    // gives 200, which is due.
    return !m_sentOnce || m_clock() - m_lastSent >= kSpacingMs;
}

void SoundSelectionPacer::Send(const SoundRef& sound) {
    m_pending = false;
    m_sentOnce = true;
    m_lastSent = m_clock();
    if (m_synth) {
        SoundRef out = kNoSoundRef;
        m_synth->SelectSound(&out, &sound);
    }
}

void SoundSelectionPacer::Select(const SoundRef& sound) {
    if (!m_pending && Due()) {
        Send(sound);
        return;
    }
    m_pending = true;
    m_pendingSound = sound;
}

bool SoundSelectionPacer::Flush() {
    if (!m_pending || !Due())
        return false;
    Send(m_pendingSound);
    return true;
}
