// The door between the link's reporting threads (the input driver thread and
// the notify thread) and the one IRemoteMIDICallback they report to. A thread
// passes through it for each report; closing it clears the callback and waits
// until no thread is inside the callback any more, so the caller may delete
// the callback as soon as Close returns.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "midi/IRemoteMIDI.h"

class CallbackGate {
public:
    // Sets the callback reports go to from now on (null: none).
    void Open(W35807::IRemoteMIDICallback* callback);
    // Clears the callback and returns once no other thread is inside it. A
    // callback that closes the gate from inside itself is not waited for. While
    // it waits, the calling thread lets go of the UI lock and serves messages
    // that other threads send to it, so a callback waiting on the closer (for
    // the UI lock, or in SendMessage to one of its windows) runs to its end.
    void Close();
    // The callback now, without passing: for queries only.
    W35807::IRemoteMIDICallback* Current();

    // One report: holds the gate open from construction to destruction. Get()
    // is null when the gate is closed; then nothing may be reported.
    class Pass {
    public:
        explicit Pass(CallbackGate& gate);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        W35807::IRemoteMIDICallback* Get() const { return m_callback; }

    private:
        CallbackGate& m_gate;
        W35807::IRemoteMIDICallback* m_callback;
    };

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    W35807::IRemoteMIDICallback* m_callback = nullptr; // under m_mutex
    int m_inside = 0;                                  // passes held, under m_mutex
    // The threads that hold those passes, one entry per pass (under m_mutex):
    // kept here rather than per thread, so no thread-local object with a
    // destructor ties a host thread to this library.
    std::vector<std::thread::id> m_holders;
};
