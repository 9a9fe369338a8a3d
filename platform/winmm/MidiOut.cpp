// Output ports: short messages go to the device on the caller's thread; long
// messages are queued and sent by the port's own driver thread, which reports
// each finished buffer with MOM_DONE.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "PortTable.h"
#include "WinMM.h"
#include "WinMMPorts.h"
#include "win32/Win32Kernel.h"

using namespace winmm_detail;

namespace {

// Callers, the driver thread and a resetting thread meet in two locks: m_mutex guards the port's
// state, and m_sendMutex is held through a Send on the device. They are separate so that Reset can
// raise m_abort while a Send is still running. Callbacks run with neither held, so a callback can
// queue another buffer on the same port.
class OutPort : public PortLock {
public:
    OutPort(std::shared_ptr<OutputDevice> device, MIDICALLBACK callback, DWORD_PTR instance)
        : m_device(std::move(device)), m_callback(callback), m_instance(instance) {}
    ~OutPort() { Shutdown(); }

    bool Open(HMIDIOUT handle) {
        // Set before the thread starts, because that thread passes it to the callback without a
        // lock.
        m_handle = handle;
        if (!m_device->Open())
            return false;
        m_deviceOpen = true;
        m_thread = std::thread([this] { DriverThread(); });
        return true;
    }

    // Runs from the table's Close and again from the destructor; the second run finds no thread to
    // join and no device to close. Reset comes first because the driver thread quits without
    // looking at the queue, and the device is closed only after that thread has ended.
    void Shutdown() {
        Reset();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        if (m_deviceOpen)
            m_device->Close();
        m_deviceOpen = false;
    }

    MMRESULT SendShort(DWORD message) {
        // The status is the low byte: 0x007F3C90 unpacks to 90 3C 7F.
        BYTE bytes[3] = {static_cast<BYTE>(message), static_cast<BYTE>(message >> 8),
                         static_cast<BYTE>(message >> 16)};
        int length = ShortMessageLength(bytes[0]);
        if (length == 0)
            return MMSYSERR_INVALPARAM;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counted before waiting for m_sendMutex, so that Reset also waits for callers that
            // have not reached the device yet.
            ++m_shortSends;
        }
        bool sent;
        {
            // A reset cuts it short like a buffer, so that a port that stops
            // taking bytes holds no caller up once it is reset.
            std::lock_guard<std::mutex> send(m_sendMutex);
            sent = m_device->Send(bytes, static_cast<std::size_t>(length), m_abort);
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_shortSends;
        }
        m_cv.notify_all();
        return sent ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
    }

    MMRESULT SendLong(MIDIHDR* header) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if ((header->dwFlags & MHDR_PREPARED) == 0)
            return MIDIERR_UNPREPARED;
        if (header->dwFlags & MHDR_INQUEUE)
            return MIDIERR_STILLPLAYING;
        header->dwFlags = (header->dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
        m_queue.push_back(header);
        // The driver thread and a waiting Reset share m_cv, so waking just one waiter could pick
        // the wrong one.
        m_cv.notify_all();
        return MMSYSERR_NOERROR;
    }

    // Abandons the buffer and the short message being sent and returns every
    // queued buffer, each marked failed: none of their bytes left.
    MMRESULT Reset() {
        std::deque<MIDIHDR*> returned;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_abort = true;
            // The wait releases m_mutex, which the driver thread and short senders need to report
            // that they are done. m_abort stays raised meanwhile, so a buffer the driver thread
            // picks up before this wakes is cut short too.
            m_cv.wait(lock, [this] { return m_current == nullptr && m_shortSends == 0; });
            returned.swap(m_queue);
            for (MIDIHDR* h : returned)
                h->dwFlags = (h->dwFlags | MHDR_DONE | MHDR_FAILED) & ~MHDR_INQUEUE;
            // Lowered under the same lock that saw nothing being sent, so that no running Send
            // misses it and later ones go out in full.
            m_abort = false;
        }
        for (MIDIHDR* h : returned)
            Notify(MOM_DONE, reinterpret_cast<DWORD_PTR>(h));
        return MMSYSERR_NOERROR;
    }

private:
    void Notify(UINT message, DWORD_PTR p1) {
        if (m_callback)
            m_callback(m_handle, message, m_instance, p1, 0);
    }

    void DriverThread() {
        // A driver's thread runs as soon as the data it waits for comes.
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        for (;;) {
            MIDIHDR* h;
            const char* data;
            DWORD length;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_cv.wait(lock, [this] { return m_quit || !m_queue.empty(); });
                if (m_quit)
                    return;
                h = m_queue.front();
                m_queue.pop_front();
                // From here until its flags are settled the header is no longer in m_queue;
                // m_current is what makes Reset wait for it.
                m_current = h;
                data = h->lpData;
                length = h->dwBufferLength;
            }
            bool sent;
            {
                std::lock_guard<std::mutex> send(m_sendMutex);
                sent = m_device->Send(reinterpret_cast<const BYTE*>(data), length, m_abort);
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Settled before the callback runs, so that it finds the header out of the queue
                // and can unprepare it or send it again.
                h->dwFlags = (h->dwFlags | MHDR_DONE) & ~MHDR_INQUEUE;
                // The sender must learn that the bytes never left.
                if (sent)
                    h->dwFlags &= ~MHDR_FAILED;
                else
                    h->dwFlags |= MHDR_FAILED;
                m_current = nullptr;
            }
            m_cv.notify_all();
            // The last use of h: the callback may already have queued it again or freed it.
            Notify(MOM_DONE, reinterpret_cast<DWORD_PTR>(h));
        }
    }

    std::shared_ptr<OutputDevice> m_device;
    MIDICALLBACK m_callback;
    DWORD_PTR m_instance;
    HMIDIOUT m_handle = nullptr;
    bool m_deviceOpen = false;
    std::thread m_thread;
    std::mutex m_sendMutex; // one Send on the device at a time

    // The port lock (m_mutex) guards what follows.
    std::condition_variable m_cv;
    bool m_quit = false;
    std::atomic<bool> m_abort{false};
    std::deque<MIDIHDR*> m_queue;
    MIDIHDR* m_current = nullptr;
    int m_shortSends = 0; // short messages being sent
};

PortTable<HMIDIOUT, OutPort>& Ports() {
    // The first handle given out is 0x4D200010, as the table adds 0x10 before answering.
    static PortTable<HMIDIOUT, OutPort> ports(0x4D200000);
    return ports;
}

} // namespace

UINT midiOutGetNumDevs() {
    return static_cast<UINT>(ListOutputDevices().size());
}

MMRESULT midiOutGetDevCapsA(UINT_PTR deviceId, MIDIOUTCAPSA* caps, UINT capsSize) {
    MMRESULT r = FillDeviceCaps(&ListOutputDevices, deviceId, caps, capsSize,
                                kInstrumentOutputProductId);
    if (r == MMSYSERR_NOERROR) {
        caps->wTechnology = MOD_MIDIPORT;
        caps->wChannelMask = 0xFFFF;
    }
    return r;
}

MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance,
                     DWORD flags) {
    return OpenPort(Ports(), &ListOutputDevices, handle, deviceId, callback, instance, flags);
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message) {
    // The shared pointer keeps the port alive through the send even if another thread closes the
    // handle meanwhile.
    auto port = Ports().Find(handle);
    return port ? port->SendShort(message) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutLongMsg(HMIDIOUT handle, MIDIHDR* header, UINT headerSize) {
    if (!header || headerSize < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    auto port = Ports().Find(handle);
    return port ? port->SendLong(header) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutReset(HMIDIOUT handle) {
    auto port = Ports().Find(handle);
    return port ? port->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutClose(HMIDIOUT handle) {
    // Nothing refuses the close: buffers still queued are returned by Shutdown, marked failed and
    // reported to the callback.
    return Ports().Close(handle, [](OutPort&) { return MMSYSERR_NOERROR; });
}

MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT headerSize) {
    return SetHeaderPrepared(Ports(), handle, header, headerSize, true);
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT headerSize) {
    // Answers MIDIERR_STILLPLAYING while the header is queued or being sent, since MHDR_INQUEUE
    // stays set until the send ends.
    return SetHeaderPrepared(Ports(), handle, header, headerSize, false);
}
