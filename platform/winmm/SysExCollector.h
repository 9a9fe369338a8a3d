// Private to the MIDI layer: gathers the pieces of system-exclusive messages
// written to a back end that takes them only whole (the ALSA sequencer's
// encoder), and passes every other byte on as it comes.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "win32/Win32Types.h"

namespace winmm_detail {

class SysExCollector {
public:
    // Gets one whole message, or a run of bytes outside any; false when it
    // could not send them.
    using Emit = std::function<bool(const BYTE* data, std::size_t count)>;

    // Messages longer than maxMessage bytes are dropped.
    explicit SysExCollector(std::size_t maxMessage) : m_max(maxMessage) {}

    // Takes one piece of the stream, cut anywhere. Every message it completes
    // goes to emit whole, from its F0 to its F7; bytes outside a message go on
    // as they come, in order. A message that outgrows the limit is dropped up
    // to its F7 and the call that found it answers false; so does a call in
    // which emit failed.
    bool Take(const BYTE* data, std::size_t count, const Emit& emit);
    // Inside a message whose F7 has not come yet.
    bool InMessage() const { return m_inMessage; }
    // Forgets the message in progress.
    void Clear();

private:
    std::size_t m_max;
    std::vector<BYTE> m_pending; // the message so far, from its F0
    bool m_inMessage = false;
    bool m_dropping = false; // the message outgrew the limit: skipped to its F7
};

} // namespace winmm_detail
