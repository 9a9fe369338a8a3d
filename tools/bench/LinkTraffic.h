// What crossed the link between the simulated instrument and the editor, for
// the transfer benchmarks: every byte both ways, and the 5 ms waits the link's
// sender makes before each message whose reply it follows with progress.
#pragma once

#include <cstdint>
#include <vector>

#include "SimulatedInstrument.h"

// Whether the link's sender waited 5 ms before sending this message: every
// request and send whose reply the link follows with receive progress (dumps
// of whole banks, regions and songs, the current program and combination on a
// port that is not a system one, the information lists, the global dump).
inline bool PrescribesSenderWait(const std::vector<std::uint8_t>& m, bool systemPort) {
    if (m.size() < 8 || m[0] != 0xF0 || m[1] != 0x42)
        return false;
    const std::uint8_t function = m[6], kind = m[7];
    switch (function) {
    case 0x72: // dump request: the single-sound, song-header and favorite forms wait without
        return kind != 0x00 && kind != 0x01 && kind != 0x09 && kind != 0x19;
    case 0x74: // current-sound request
        return !systemPort && (kind == 0 || kind == 1);
    case 0x73: // a dump the link sends: only the global one
        return kind == 0x03;
    default:
        return false;
    }
}

// Counts from Start to Stop.
class LinkTraffic {
public:
    explicit LinkTraffic(SimulatedInstrument& instrument) : m_instrument(instrument) {}

    void Start() {
        m_sentBefore = m_instrument.BytesSent();
        m_receivedBefore = m_instrument.Received().size();
    }
    // Takes the counts since Start.
    void Stop(bool systemPort) {
        const std::vector<std::vector<std::uint8_t>> received = m_instrument.Received();
        bytes = m_instrument.BytesSent() - m_sentBefore;
        senderWaits = 0;
        for (std::size_t i = m_receivedBefore; i < received.size(); ++i) {
            bytes += received[i].size();
            if (PrescribesSenderWait(received[i], systemPort))
                ++senderWaits;
        }
    }

    std::uint64_t bytes = 0;       // both ways
    std::uint64_t senderWaits = 0; // of 5 ms each

private:
    SimulatedInstrument& m_instrument;
    std::uint64_t m_sentBefore = 0;
    std::size_t m_receivedBefore = 0;
};
