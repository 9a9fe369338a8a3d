// The timed output: owns the output port, a time-ordered queue of short
// messages and a time-critical thread that sends each message when it is due.
// The output mutex keeps short messages out of a system-exclusive message that
// the link's sender is writing to the same port.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/IXThreadProc.h"
#include "midi/MIDIPorts.h"
#include "midi/RemoteResult.h"
#include "midi/ShortMessageQueue.h"

class CMIDIOut : public IXThreadProc {
public:
    // Takes ownership of the port.
    explicit CMIDIOut(IMIDIOut* port);
    ~CMIDIOut() override;
    CMIDIOut(const CMIDIOut&) = delete;
    CMIDIOut& operator=(const CMIDIOut&) = delete;

    // (Re)opens the port with the description and starts the thread; false,
    // with nothing running, when the port does not open.
    bool Start(const MidiDeviceDesc& desc, std::uint32_t bufferCount, std::uint32_t bufferSize,
               std::uint32_t queueCapacity);
    // Any thread. kRemoteFailed when not running, kRemoteQueueFull when the
    // queue is full (the message is dropped); else queued and 0. Never blocks on
    // the port and never allocates.
    RemoteResult Send(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length);
    // Stops the thread, closes the port (kind 1) and frees the queue. Harmless twice.
    // Messages already due still leave, unless the port has not taken them
    // within kStopGraceMs: then what it is sending is cut short and the rest
    // is dropped.
    // Answers how many messages did not leave: those cut short by Abort and
    // those left in the queue.
    std::uint32_t Stop();
    static constexpr DWORD kStopGraceMs = 100;
    // Cuts short what the port is sending (IMIDIOut::Abort), and nothing due
    // is sent any more.
    void Abort();
    // The output thread.
    DWORD Run() override;

    // Empties the queue and wakes the thread.
    void ClearQueue();
    // Sends now every queued message that is due at nowUs, oldest first. Only
    // with the output mutex held: the link's sender calls it before a message
    // of its own, so that nothing queued before that message comes after it.
    void SendDue(std::int64_t nowUs);
    bool IsRunning() const { return m_running.load(); }
    std::int32_t PortKind() const { return m_kind; }
    // The port messages go to; null before a start with kind 1.
    IMIDIOut* ActivePort() const { return m_active; }
    // Taken for each short message here and for each whole system-exclusive
    // message by the link's sender.
    HANDLE OutputMutex() const { return m_mutex; }
    // Set to make the thread look at the queue again.
    HANDLE WakeEvent() const { return m_wake.load(); }
    ShortMessageQueue& Queue() { return m_queue; }

private:
    std::int32_t m_kind = 0;
    IMIDIOut* m_port;
    IMIDIOut* m_active = nullptr;
    ShortMessageQueue m_queue;
    HANDLE m_mutex = nullptr;
    std::atomic<HANDLE> m_wake{nullptr}; // read by queueing threads
    HANDLE m_thread = nullptr;
    std::atomic<bool> m_running{false};
    // Set by Abort (a port that stopped taking messages): nothing more is sent.
    std::atomic<bool> m_dropDue{false};
    std::atomic<std::uint32_t> m_failed{0}; // short messages cut short by Abort
};

// Now, in the microseconds of the timed output (the millisecond clock x 1000).
std::int64_t MidiNowUs();
