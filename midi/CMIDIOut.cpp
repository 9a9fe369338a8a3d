#include "midi/CMIDIOut.h"

#include <cstring>

#include "base/SharedHelpers.h"
#include "midi/MidiClock.h"
#include "win32/Win32Kernel.h"

std::int64_t MidiNowUs() {
    return static_cast<std::int64_t>(MidiClock::NowMs()) * 1000;
}

CMIDIOut::CMIDIOut(IMIDIOut* port) : m_port(port) {}

CMIDIOut::~CMIDIOut() {
    Stop();
    delete m_port;
}

bool CMIDIOut::Start(const MidiDeviceDesc& desc, std::uint32_t bufferCount,
                     std::uint32_t bufferSize, std::uint32_t queueCapacity) {
    if (m_running.load() && m_kind == kMidiDeviceKindSystem)
        Stop();
    m_kind = desc.kind;
    if (m_kind == kMidiDeviceKindSystem)
        m_active = m_port;
    if (!m_active || !m_active->Open(&desc, bufferCount, bufferSize))
        return false;
    // If this fails the capacity stays 0 and every Send reports a full queue.
    m_queue.Allocate(queueCapacity);
    m_wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_mutex = CreateMutexA(nullptr, FALSE, nullptr);
    m_running = true;
    m_failed = 0;
    ResetEvent(m_wake.load());
    WaitAndCloseHandle(m_thread);
    m_thread = StartXThread(this, THREAD_PRIORITY_TIME_CRITICAL);
    if (!m_thread) {
        Stop();
        return false;
    }
    return true;
}

RemoteResult CMIDIOut::Send(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length) {
    if (!m_running.load())
        return kRemoteFailed;
    TimedShortMessage entry{};
    entry.time = timeUs;
    entry.length = length;
    std::memcpy(entry.bytes, bytes, length < 4 ? length : 4);
    if (!m_queue.Insert(entry))
        return kRemoteQueueFull;
    SetEvent(m_wake.load());
    return kRemoteOk;
}

std::uint32_t CMIDIOut::Stop() {
    m_running = false;
    if (HANDLE wake = m_wake.load())
        SetEvent(wake);
    if (m_thread && WaitForSingleObject(m_thread, kStopGraceMs) == WAIT_TIMEOUT) {
        // The port does not take what is due: the host must not wait for it.
        do
            Abort();
        while (WaitForSingleObject(m_thread, 20) == WAIT_TIMEOUT);
    }
    WaitAndCloseHandle(m_thread);
    m_dropDue = false;
    const std::uint32_t unsent = m_failed.exchange(0) + m_queue.Count();
    if (HANDLE wake = m_wake.exchange(nullptr))
        CloseHandle(wake);
    CloseAndClearHandle(m_mutex);
    if (m_kind == kMidiDeviceKindSystem && m_active)
        m_active->Close();
    m_queue.Free();
    return unsent;
}

void CMIDIOut::Abort() {
    m_dropDue = true;
    if (m_active)
        m_active->Abort();
}

void CMIDIOut::ClearQueue() {
    m_queue.Clear();
    if (HANDLE wake = m_wake.load())
        SetEvent(wake);
}

DWORD CMIDIOut::Run() {
    DWORD wait = INFINITE;
    while (m_running.load()) {
        if (wait != 0)
            WaitForSingleObject(m_wake.load(), wait);
        if (!m_running.load())
            break;
        TimedShortMessage oldest;
        if (!m_queue.PeekOldest(&oldest)) {
            wait = INFINITE;
            continue;
        }
        // Truncated toward zero: a message due in less than a millisecond goes now.
        const std::int64_t due = (oldest.time - MidiNowUs()) / 1000;
        if (due > 0) {
            wait = static_cast<DWORD>(due < 0x7FFFFFFF ? due : 0x7FFFFFFF);
            continue;
        }
        WaitForSingleObject(m_mutex, INFINITE);
        // The sender may have sent it while this thread waited for the
        // mutex: only a message that is due now leaves.
        SendDue(MidiNowUs());
        ReleaseMutex(m_mutex);
        wait = 0;
    }
    return 0;
}

void CMIDIOut::SendDue(std::int64_t nowUs) {
    if (!m_active)
        return;
    TimedShortMessage oldest;
    // Truncated toward zero, as above: due in less than a millisecond is due.
    while (!m_dropDue.load() && m_queue.PeekOldest(&oldest) && (oldest.time - nowUs) / 1000 <= 0 &&
           m_queue.PopOldest(&oldest))
        if (!m_active->SendShort(oldest.bytes, oldest.length) && m_dropDue.load())
            ++m_failed; // cut short by Abort
}
