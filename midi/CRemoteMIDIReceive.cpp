// The receive side of the link: assembling system-exclusive messages across
// input buffers and examining each one.
#include <cstring>

#include "midi/CRemoteMIDIImpl.h"
#include "midi/SysExFrame.h"

void CRemoteMIDIImpl::OnShortMessage(IMIDIIn* port, std::int64_t timeUs, const std::uint8_t* bytes,
                                     std::uint32_t length) {
    if (port != m_input)
        return;
    if (W35807::IRemoteMIDICallback* callback = m_callback.load())
        callback->OnShortMessage(this, timeUs, bytes, length, 5);
}

void CRemoteMIDIImpl::OnLongMessage(IMIDIIn* port, std::int64_t, const std::uint8_t* data,
                                    std::uint32_t count) {
    if (port != m_input)
        return;
    std::uint32_t at = 0;
    while (at < count) {
        if (!m_receive.InMessage()) {
            // Bytes before a message's F0 are dropped.
            const void* f0 = std::memchr(data + at, 0xF0, count - at);
            if (!f0)
                return;
            at = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(f0) - data);
            m_receive.StartMessage();
        }
        // Only F7 ends a message; an F0 inside one is kept like any data byte.
        const void* f7 = std::memchr(data + at, 0xF7, count - at);
        const std::uint32_t end =
            f7 ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(f7) - data) : count;
        m_receive.Append(data + at, end - at, f7 != nullptr);
        if (!f7) {
            DispatchSysEx(false);
            return;
        }
        DispatchSysEx(true);
        m_receive.Reset();
        at = end + 1;
    }
}

void CRemoteMIDIImpl::DispatchSysEx(bool complete) {
    CHfcScopedLock lock(&m_receive.Lock());
    const std::vector<std::uint8_t>& b = m_receive.RawLocked();
    const std::size_t length = b.size();
    // The universal identity reply: F0 7E <device> 06 02 42 16 01 <member> <version>.
    if (length >= 14 && b[1] == 0x7E && b[3] == 0x06 && b[4] == 0x02 &&
        b[5] == SysEx::kManufacturer && b[6] == 0x16 && b[7] == 0x01) {
        if (!complete)
            return;
        {
            CHfcScopedLock state(&m_stateLock);
            std::memcpy(m_identity, b.data() + 5, sizeof m_identity);
        }
        SetGlobalChannel(b[2] & 0x0F);
    }
}
