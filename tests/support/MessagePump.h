// Services the calling thread's window message queue until a condition holds.
#pragma once

#include <functional>

#include "win32/Win32.h"

namespace druve_test {

// Dispatches the queued messages and waits for more until done() holds;
// false once `limitMs` have gone by without it (the limit only guards
// against a hang).
inline bool PumpMessagesUntil(const std::function<bool()>& done, DWORD limitMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > limitMs)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if (!done())
            WaitMessageTimeout(20);
    }
    return true;
}

} // namespace druve_test
