// A peer program on the system's MIDI ports, for end-to-end tests of the real
// back end: it creates two ports of its own on the JACK server or the ALSA
// sequencer, which the MIDI layer then lists like any other system port.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "win32/Win32Types.h"

namespace WinMMSystemPeer {

enum class Api { Jack, Alsa };

// Bytes that arrived at the peer's input port (whole messages, or pieces of
// long system-exclusive ones); called on a thread of the back end.
using Receiver = std::function<void(const BYTE* data, std::size_t count)>;

class Peer {
public:
    virtual ~Peer() = default;
    // Sends one message (any length) from the peer's output port; waits while
    // the back end's queue is full. False when it could not be sent.
    virtual bool Send(const BYTE* data, std::size_t count) = 0;
    // How the MIDI layer lists the peer's ports: names begin with these.
    virtual std::string OutputPortName() const = 0; // an input device of the layer
    virtual std::string InputPortName() const = 0;  // an output device of the layer
};

// Ports "<clientName>Tx:out" and "<clientName>Rx:in" on the given system; null
// when the system is not there (no JACK server, no ALSA sequencer).
std::unique_ptr<Peer> Create(Api api, const std::string& clientName, Receiver receiver);

} // namespace WinMMSystemPeer
