// What crossed the link between the simulated instrument and the editor, for
// the transfer benchmarks: every byte both ways, the 5 ms waits the link's
// sender makes before each message whose reply it follows with progress, the
// pauses the link itself keeps between the requests of one sequence, and the
// time the instrument took over its replies.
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

// Whether this request follows the one before after a pause of the link's own:
// the second drum kit bank comes 50 ms after the first.
inline std::uint64_t LinkPauseMsBefore(const std::vector<std::uint8_t>& m,
                                       const std::vector<std::uint8_t>* previous) {
    auto drumKitBank = [](const std::vector<std::uint8_t>& r, std::uint8_t bank) {
        return r.size() >= 12 && r[0] == 0xF0 && r[1] == 0x42 && r[6] == 0x72 && r[7] == 0x12 &&
               r[8] == bank;
    };
    return previous && drumKitBank(m, 0x40) && drumKitBank(*previous, 0x00) ? 50 : 0;
}

// The link's own pause before this message in a series of song sends: 100 ms
// between an entry's header (73 08), its multi (73 02) and its dump 09 (73 09),
// and 100 ms after each entry before the next entry's header.
inline std::uint64_t SongSeriesPauseMsBefore(const std::vector<std::uint8_t>& m,
                                             const std::vector<std::uint8_t>* previous) {
    auto dump = [](const std::vector<std::uint8_t>& r, std::uint8_t kind) {
        return r.size() >= 12 && r[0] == 0xF0 && r[1] == 0x42 && r[6] == 0x73 && r[7] == kind;
    };
    if (!previous)
        return 0;
    if (dump(m, 0x02) && dump(*previous, 0x08))
        return 100;
    if (dump(m, 0x09) && dump(*previous, 0x02))
        return 100;
    if (dump(m, 0x08) && (dump(*previous, 0x09) || dump(*previous, 0x08)))
        return 100;
    return 0;
}

// Counts from Start to Stop.
class LinkTraffic {
public:
    explicit LinkTraffic(SimulatedInstrument& instrument) : m_instrument(instrument) {}

    void Start() {
        m_sentBefore = m_instrument.BytesSent();
        m_receivedBefore = m_instrument.Received().size();
        m_ownBefore = m_instrument.OwnSeconds();
    }
    // Takes the counts since Start.
    void Stop(bool systemPort) {
        const std::vector<std::vector<std::uint8_t>> received = m_instrument.Received();
        bytes = m_instrument.BytesSent() - m_sentBefore;
        instrumentSeconds = m_instrument.OwnSeconds() - m_ownBefore;
        senderWaits = 0;
        linkPausesMs = 0;
        songSeriesPausesMs = 0;
        for (std::size_t i = m_receivedBefore; i < received.size(); ++i) {
            bytes += received[i].size();
            if (PrescribesSenderWait(received[i], systemPort))
                ++senderWaits;
            const std::vector<std::uint8_t>* previous =
                i > m_receivedBefore ? &received[i - 1] : nullptr;
            linkPausesMs += LinkPauseMsBefore(received[i], previous);
            songSeriesPausesMs += SongSeriesPauseMsBefore(received[i], previous);
        }
    }
    // All the prescribed waits the traffic shows, in milliseconds.
    std::uint64_t PausesMs() const { return 5 * senderWaits + linkPausesMs; }

    std::uint64_t bytes = 0;        // both ways
    std::uint64_t senderWaits = 0;  // of 5 ms each
    std::uint64_t linkPausesMs = 0; // the link's own between requests
    // The link's own between the sends of a series of songs; not in PausesMs.
    std::uint64_t songSeriesPausesMs = 0;
    // The simulated instrument's own turnaround over its replies: the time a
    // device takes is its own, and here its threads share the busy computer.
    double instrumentSeconds = 0;

private:
    SimulatedInstrument& m_instrument;
    std::uint64_t m_sentBefore = 0;
    std::size_t m_receivedBefore = 0;
    double m_ownBefore = 0;
};
