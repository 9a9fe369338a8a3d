// The asynchronous dispatcher: carries calls, timers and MIDI input buffers to
// the thread that created it (the host's UI thread). It is the only way the
// data model and the MIDI link reach the screen.
#pragma once

#include "winmm/WinMM.h"
#include "win32/Win32Types.h"

// Receiver of dispatched calls and timers. Registered by pointer, never owned.
class IAsyncDispatchHandler {
public:
    virtual ~IAsyncDispatchHandler();
    // A timer of this handler fired; on the dispatcher's thread.
    virtual void OnTimer(DWORD timerId) = 0;
    // A call posted for this handler runs; on the dispatcher's thread. The
    // meaning of code and argument belongs to the handler.
    virtual void OnAsyncDispatch(DWORD code, DWORD argument) = 0;
};

class IAsyncDispatch {
public:
    virtual ~IAsyncDispatch() = default;
    // Reserves the lowest free timer id from 128 (ids 128 to 1151); the timer
    // does not run until SetTimer. False, writing nothing, when all are taken.
    virtual bool CreateTimer(IAsyncDispatchHandler* handler, DWORD* timerId) = 0;
    // Starts or restarts the timer with this period; below 1 ms stops it but
    // keeps the id. False for an unknown id, and when there is no window to run
    // timers on.
    virtual bool SetTimer(DWORD timerId, int milliseconds) = 0;
    // Stops the timer and frees its id. False for an unknown id.
    virtual bool DestroyTimer(DWORD timerId) = 0;
    // From the owner thread with force false: runs the handler at once, before
    // returning. Otherwise queues the call; it runs later on the owner thread,
    // in the order posted. Any thread.
    virtual void Dispatch(IAsyncDispatchHandler* handler, DWORD code, DWORD argument, bool force) = 0;
    // Hands a filled input buffer back to its port, on the owner thread. A handle
    // that is no longer an open port drops the buffer. Any thread.
    virtual void PostMIDIBuffer(HMIDIIN input, MIDIHDR* header) = 0;
    // Forgets the handler: its queued calls are dropped unrun and its timers
    // are destroyed (their ids free again). Once this returns the dispatcher
    // starts no call or timer of the handler; every handler calls it from its
    // destructor for each dispatcher it used. Any thread.
    // From another thread it also waits for a call or timer of the handler
    // that is running on the owner thread at that moment, so such a call must
    // never wait for the thread that drops its handler. On the owner thread a
    // running call is below on the same stack and is not waited for: a handler
    // that drops itself from inside its own call must not touch itself after.
    virtual void DropHandler(IAsyncDispatchHandler* handler) = 0;
};

// A dispatcher bound to the calling thread; null when memory cannot be had. The
// single owner deletes it on the same thread. Queued calls that have not run
// then are dropped.
IAsyncDispatch* CreateAsyncDispatch();
