// Input ports: bytes from the device are queued by the back end, then parsed on
// the port's own driver thread into short messages (MIM_DATA) and
// system-exclusive data written into the buffers the owner has added
// (MIM_LONGDATA), however the back end cut them into pieces.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "PortTable.h"
#include "WinMM.h"
#include "WinMMPorts.h"
#include "win32/Win32Kernel.h"

using namespace winmm_detail;

namespace {

// Bytes waiting for the driver thread beyond this are dropped, so a peer that
// floods a port that nobody reads cannot grow memory without bound.
constexpr std::size_t kMaxPendingBytes = 16u << 20;

class InPort final : public InputSink, public PortLock {
public:
    InPort(std::shared_ptr<InputDevice> device, MIDICALLBACK callback, DWORD_PTR instance)
        : m_device(std::move(device)), m_callback(callback), m_instance(instance) {}
    ~InPort() override { Shutdown(); }

    bool Open(HMIDIIN handle) {
        m_handle = handle;
        m_thread = std::thread([this] { DriverThread(); });
        if (!m_device->Open(this)) {
            Shutdown();
            return false;
        }
        m_deviceOpen = true;
        return true;
    }

    void Shutdown() {
        if (m_deviceOpen)
            m_device->Close();
        m_deviceOpen = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // InputSink: any back-end thread.
    void OnDeviceBytes(const BYTE* data, std::size_t count) override {
        if (count == 0)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started || m_pendingBytes + count > kMaxPendingBytes)
            return;
        m_pending.push_back(Chunk{std::vector<BYTE>(data, data + count), timeGetTime()});
        m_pendingBytes += count;
        m_cv.notify_all();
    }

    MMRESULT AddBuffer(MIDIHDR* header) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if ((header->dwFlags & MHDR_PREPARED) == 0)
            return MIDIERR_UNPREPARED;
        if (header->dwFlags & MHDR_INQUEUE)
            return MIDIERR_STILLPLAYING;
        if (!header->lpData || header->dwBufferLength == 0)
            return MMSYSERR_INVALPARAM;
        header->dwFlags = (header->dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
        header->dwBytesRecorded = 0;
        m_buffers.push_back(header);
        return MMSYSERR_NOERROR;
    }

    MMRESULT Start() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started) {
            m_started = true;
            m_startTime = timeGetTime();
        }
        return MMSYSERR_NOERROR;
    }

    // Stop: input ends and the buffer being filled is returned. Reset: every
    // queued buffer is returned as well.
    MMRESULT Stop(bool reset) {
        std::lock_guard<std::mutex> deliver(m_deliverMutex);
        std::vector<MIDIHDR*> done;
        DWORD elapsed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_started = false;
            m_pending.clear();
            m_pendingBytes = 0;
            m_inSysEx = false;
            m_runningStatus = 0;
            m_shortCount = 0;
            elapsed = timeGetTime() - m_startTime;
            if (!m_buffers.empty() && (reset || m_buffers.front()->dwBytesRecorded > 0)) {
                if (reset) {
                    done.assign(m_buffers.begin(), m_buffers.end());
                    m_buffers.clear();
                } else {
                    done.push_back(m_buffers.front());
                    m_buffers.pop_front();
                }
            }
            for (MIDIHDR* h : done)
                h->dwFlags = (h->dwFlags | MHDR_DONE) & ~MHDR_INQUEUE;
        }
        for (MIDIHDR* h : done)
            Notify(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(h), elapsed);
        return MMSYSERR_NOERROR;
    }

    bool HasQueuedBuffers() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_buffers.empty();
    }

private:
    struct Chunk {
        std::vector<BYTE> bytes;
        DWORD time;
    };

    void Notify(UINT message, DWORD_PTR p1, DWORD_PTR p2) {
        if (m_callback)
            m_callback(m_handle, message, m_instance, p1, p2);
    }

    void DriverThread() {
        // A driver's thread runs as soon as the data it waits for comes.
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_cv.wait(lock, [this] { return m_quit || !m_pending.empty(); });
                if (m_quit)
                    return;
                chunk = std::move(m_pending.front());
                m_pending.pop_front();
                m_pendingBytes -= chunk.bytes.size();
            }
            std::lock_guard<std::mutex> deliver(m_deliverMutex);
            ParseChunk(chunk.bytes.data(), chunk.bytes.size(), chunk.time);
        }
    }

    // Driver thread, under the delivery lock, which keeps Stop out until the
    // chunk is done: whether the port runs is asked once per chunk.
    void ParseChunk(const BYTE* bytes, std::size_t count, DWORD arrival) {
        DWORD stamp;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_started)
                return; // stopped while the chunk was on its way
            stamp = arrival - m_startTime;
        }
        // Byte by byte: while the client has no buffer queued, each byte of a
        // system-exclusive message is dropped on its own, and the first byte
        // after a buffer comes back is stored again, as a driver does.
        for (std::size_t i = 0; i < count; ++i)
            Parse(bytes[i], stamp);
    }

    // One byte: a status byte, a real-time byte, a short message's data byte
    // or a byte of a system-exclusive message.
    void Parse(BYTE b, DWORD stamp) {
        if (b >= 0xF8) { // real-time bytes may appear anywhere, even inside system exclusive
            Notify(MIM_DATA, b, stamp);
            return;
        }
        if (m_inSysEx) {
            if (b >= 0x80 && b != 0xF7) {
                // A status byte cuts the message short: what was collected is incomplete.
                FinishSysEx(MIM_LONGERROR, stamp);
            } else {
                PutSysExByte(b, stamp);
                if (b == 0xF7)
                    FinishSysEx(MIM_LONGDATA, stamp);
                return;
            }
        }
        if (b == 0xF0) {
            m_inSysEx = true;
            m_runningStatus = 0;
            PutSysExByte(b, stamp);
            return;
        }
        if (b >= 0x80) {
            m_runningStatus = (b < 0xF0) ? b : 0;
            m_short[0] = b;
            m_shortCount = 1;
            m_shortNeeded = ShortMessageLength(b);
            if (m_shortNeeded <= 1) {
                if (m_shortNeeded == 1)
                    Notify(MIM_DATA, b, stamp);
                m_shortCount = 0;
            }
            return;
        }
        // A data byte.
        if (m_shortCount == 0) {
            if (m_runningStatus == 0)
                return; // no status to continue: ignored
            m_short[0] = m_runningStatus;
            m_shortCount = 1;
            m_shortNeeded = ShortMessageLength(m_runningStatus);
        }
        m_short[m_shortCount++] = b;
        if (m_shortCount == m_shortNeeded) {
            DWORD word = 0;
            for (int i = 0; i < m_shortCount; ++i)
                word |= static_cast<DWORD>(m_short[i]) << (8 * i);
            Notify(MIM_DATA, word, stamp);
            m_shortCount = 0;
        }
    }

    void PutSysExByte(BYTE b, DWORD stamp) { PutSysExBytes(&b, 1, stamp); }

    // Fills the queued buffers in order. A buffer that a byte other than the
    // closing F7 fills goes back to the client at once (the message goes on in
    // the next buffer); one that the F7 fills is returned by FinishSysEx.
    void PutSysExBytes(const BYTE* bytes, std::size_t count, DWORD stamp) {
        std::size_t done = 0;
        while (done < count) {
            MIDIHDR* full = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_buffers.empty())
                    return; // no buffer: the bytes are lost, as with a real driver
                MIDIHDR* h = m_buffers.front();
                const std::size_t room =
                    h->dwBufferLength > h->dwBytesRecorded ? h->dwBufferLength - h->dwBytesRecorded : 0;
                const std::size_t n = std::min(room, count - done);
                std::memcpy(h->lpData + h->dwBytesRecorded, bytes + done, n);
                h->dwBytesRecorded += static_cast<DWORD>(n);
                done += n;
                if (h->dwBytesRecorded >= h->dwBufferLength && (n == 0 || bytes[done - 1] != 0xF7)) {
                    m_buffers.pop_front();
                    h->dwFlags = (h->dwFlags | MHDR_DONE) & ~MHDR_INQUEUE;
                    full = h;
                }
            }
            if (full)
                Notify(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(full), stamp);
        }
    }

    void FinishSysEx(UINT message, DWORD stamp) {
        m_inSysEx = false;
        MIDIHDR* h = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_buffers.empty() || m_buffers.front()->dwBytesRecorded == 0)
                return;
            h = m_buffers.front();
            m_buffers.pop_front();
            h->dwFlags = (h->dwFlags | MHDR_DONE) & ~MHDR_INQUEUE;
        }
        Notify(message, reinterpret_cast<DWORD_PTR>(h), stamp);
    }

    std::shared_ptr<InputDevice> m_device;
    MIDICALLBACK m_callback;
    DWORD_PTR m_instance;
    HMIDIIN m_handle = nullptr;
    bool m_deviceOpen = false;
    std::thread m_thread;

    // The port lock (m_mutex) guards everything below up to the parser state.
    std::condition_variable m_cv;
    bool m_quit = false;
    bool m_started = false;
    DWORD m_startTime = 0;
    std::deque<Chunk> m_pending;
    std::size_t m_pendingBytes = 0;
    std::deque<MIDIHDR*> m_buffers;

    // Parser state: driver thread, or a stopping thread, under m_deliverMutex.
    std::mutex m_deliverMutex;
    bool m_inSysEx = false;
    BYTE m_runningStatus = 0;
    BYTE m_short[3] = {};
    int m_shortCount = 0;
    int m_shortNeeded = 0;
};

PortTable<HMIDIIN, InPort>& Ports() {
    static PortTable<HMIDIIN, InPort> ports(0x4D100000);
    return ports;
}

} // namespace

UINT midiInGetNumDevs() {
    return static_cast<UINT>(ListInputDevices().size());
}

MMRESULT midiInGetDevCapsA(UINT_PTR deviceId, MIDIINCAPSA* caps, UINT capsSize) {
    return FillDeviceCaps(&ListInputDevices, deviceId, caps, capsSize, kInstrumentInputProductId);
}

MMRESULT midiInOpen(HMIDIIN* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance,
                    DWORD flags) {
    return OpenPort(Ports(), &ListInputDevices, handle, deviceId, callback, instance, flags);
}

MMRESULT midiInStart(HMIDIIN handle) {
    auto port = Ports().Find(handle);
    return port ? port->Start() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiInStop(HMIDIIN handle) {
    auto port = Ports().Find(handle);
    return port ? port->Stop(false) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiInReset(HMIDIIN handle) {
    auto port = Ports().Find(handle);
    return port ? port->Stop(true) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiInClose(HMIDIIN handle) {
    return Ports().Close(handle, [](InPort& port) {
        return port.HasQueuedBuffers() ? MIDIERR_STILLPLAYING : MMSYSERR_NOERROR;
    });
}

MMRESULT midiInPrepareHeader(HMIDIIN handle, MIDIHDR* header, UINT headerSize) {
    return SetHeaderPrepared(Ports(), handle, header, headerSize, true);
}

MMRESULT midiInUnprepareHeader(HMIDIIN handle, MIDIHDR* header, UINT headerSize) {
    return SetHeaderPrepared(Ports(), handle, header, headerSize, false);
}

MMRESULT midiInAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT headerSize) {
    if (!header || headerSize < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    // The table stays locked across the hand-over so that a port being closed
    // cannot take the buffer after it has been removed.
    return Ports().WithPortLocked(handle,
                                  [header](InPort& port) { return port.AddBuffer(header); });
}
