// A wait on kernel objects that still serves the calling thread's queue: a
// thread that waits for another one to end keeps running what that thread
// sends it meanwhile.
#pragma once

#include "Win32Kernel.h"

// Waits for kernel objects as WaitForMultipleObjects does, and answers
// WAIT_OBJECT_0 + count as soon as another thread sends the calling thread a
// message or hands it work that it waits for (a PeekMessage runs them). Only
// QS_SENDMESSAGE is offered (WAIT_FAILED for any other mask): posted messages
// and input do not end the wait.
constexpr DWORD QS_SENDMESSAGE = 0x0040;
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask);
