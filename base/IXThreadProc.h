// The body of a worker thread, and the start of a thread on one.
#pragma once

#include "win32/Win32Types.h"

class IXThreadProc {
public:
    virtual ~IXThreadProc();
    // Runs on the new thread; the thread ends when it returns.
    virtual DWORD Run() = 0;
};

// Starts a thread that calls proc->Run(). Answers the thread's handle (to be
// joined with WaitAndCloseHandle), null when no thread could be started.
HANDLE StartXThread(IXThreadProc* proc, int priority, DWORD* threadId = nullptr);
