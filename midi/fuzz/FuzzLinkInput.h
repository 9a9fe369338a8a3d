#pragma once
// How the receive fuzz targets turn one input into what a link receives: the
// first byte seeds where the stream is cut into input buffers, the second sets
// the link's state (mode, GM2 bank map, what an expansion list reply is
// awaited as); the rest arrives as long messages cut anywhere, then as every
// short message it holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/SharedHelpers.h"
#include "midi/CRemoteMIDIImpl.h"

namespace fuzz_link_input {

// Sets the link's state from the setup byte and answers the mode it chose.
inline std::uint8_t Configure(CRemoteMIDIImpl* link, std::uint8_t setup) {
    static const std::uint8_t modes[8] = {0, 1, 2, 3, 4, 6, 8, 10};
    const std::uint8_t mode = modes[setup & 7];
    link->SetMode(mode);
    link->SetGM2BankMap((setup >> 3) & 1);
    link->GetBankInfoRecord()->function = (setup & 0x10) ? 0x15 : 0x14;
    link->GetBankInfoRecord()->expectedLength = (setup & 0x20) ? 184 : 0;
    return mode;
}

// Feeds the bytes as long messages cut at pseudo-random points, then as the
// short messages found in them, and resets the receive state.
inline void Feed(CRemoteMIDIImpl* link, std::uint8_t cutSeed, const std::uint8_t* data,
                 std::size_t size) {
    std::uint32_t cut = cutSeed * 2654435761u + 1;
    for (std::size_t at = 0; at < size;) {
        cut = cut * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(size - at, 1 + (cut >> 16) % 2048);
        link->OnLongMessage(link->Input(), 0, data + at, static_cast<std::uint32_t>(n));
        at += n;
    }
    for (std::size_t at = 0; at < size; ++at) {
        const int n = GetMidiMessageLength(data[at]);
        if (n == 0 || at + n > size)
            continue;
        link->OnShortMessage(link->Input(), 0, data + at, static_cast<std::uint32_t>(n));
        at += n - 1;
    }
    link->ReceiveState().Reset();
}

} // namespace fuzz_link_input
