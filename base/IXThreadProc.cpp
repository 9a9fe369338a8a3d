/*
 * Calls an object's Run on a new thread. The object travels as a bare pointer, so it must outlive
 * that call.
 */
#include "IXThreadProc.h"

#include "win32/Win32Kernel.h"

IXThreadProc::~IXThreadProc() = default;

namespace {
DWORD ThreadStart(void* parameter) { return static_cast<IXThreadProc*>(parameter)->Run(); }
}  // namespace

HANDLE StartXThread(IXThreadProc* proc, int priority, DWORD* threadId) {
    // Suspended at first, so that the priority is set before Run begins.
    HANDLE h = CreateThread(nullptr, 0, &ThreadStart, proc, CREATE_SUSPENDED, threadId);
    if (!h) return nullptr;
    SetThreadPriority(h, priority);
    ResumeThread(h);
    return h;
}
