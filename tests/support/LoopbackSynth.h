// The real remote synthesizer with its real link opened on the simulated
// instrument's loopback ports, and the editor setup's registry in a folder of
// its own. Connection itself is not used: the ports are opened on the link
// with the synthesizer as its callback. Shared by the remote synthesizer's
// loopback tests and the page test host.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SimulatedInstrument.h"
#include "model/CRTCSectionImpl.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"
#include "winmm/WinMMLoopback.h"

namespace druve_test {

// Runs the calling thread's posted messages (the synthesizer's dispatcher
// delivers its notifications through them).
inline void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// The registry of the editor setup in a temporary folder of its own, for as
// long as the object lives; the real-time section's remembered mode starts
// over too.
class ScopedTestRegistry {
public:
    ScopedTestRegistry() {
        char dir[] = "/tmp/druve-remote-XXXXXX";
        if (mkdtemp(dir) != nullptr)
            m_root = dir;
        Win32SetRegistryRoot(m_root.empty() ? nullptr : m_root.c_str());
        CRTCSectionImpl::ResetRememberedMode();
    }
    ~ScopedTestRegistry() {
        Win32SetRegistryRoot(nullptr);
        if (!m_root.empty())
            std::system(("rm -rf '" + m_root + "'").c_str());
    }
    ScopedTestRegistry(const ScopedTestRegistry&) = delete;
    ScopedTestRegistry& operator=(const ScopedTestRegistry&) = delete;
    bool Ready() const { return !m_root.empty(); }

private:
    std::string m_root;
};

class LoopbackSynth {
public:
    using Bytes = std::vector<std::uint8_t>;
    // A hang guard: each attempt that finds no answer takes about a second.
    static constexpr int kOpenAttempts = 30;

    // Builds the synthesizer and opens its ports on the instrument (global
    // channel 3); false when any step fails.
    bool OpenLoopback(std::uint8_t channel = 3) {
        if (!registry.Ready())
            return false;
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument.SetGlobalChannel(channel);
        instrument.AttachLoopback("Instrument Out", "Instrument In");
        synth.reset(static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        if (!synth)
            return false;
        link = synth->GetRemoteMIDI();
        // The open gives the instrument's identity and mode replies a second
        // each, as a search of the ports must; on a loaded machine the answer
        // may come later, and the open is then tried again, as a user would.
        // Only an instrument that never answers fails it.
        bool opened = false;
        for (int attempt = 0; attempt < kOpenAttempts && !opened; ++attempt)
            opened = link->OpenPortsEx(synth.get(), true, "Instrument Out", "Instrument In");
        if (!opened)
            return false;
        if (!synth->ArePortsOpen() || synth->GetGlobalChannel() != channel)
            return false;
        Settle();
        return true;
    }
    void CloseLoopback() {
        synth.reset();
        PumpMessages();
        WinMMLoopback::RemoveAll();
    }
    // Waits for the instrument's replies to go out, runs what they posted and
    // starts Sent() afresh.
    void Settle() {
        instrument.WaitForRepliesSent(instrument.RepliesSent(), 100);
        PumpMessages();
        before = instrument.Received().size();
    }
    // What the instrument received since the last Settle.
    std::vector<Bytes> Sent() {
        auto all = instrument.Received();
        return std::vector<Bytes>(
            all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }

    ScopedTestRegistry registry;
    SimulatedInstrument instrument;
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
    W35807::IRemoteMIDI* link = nullptr;
    std::size_t before = 0;
};

} // namespace druve_test
