#include "hfc/HfcOle.h"

#include <mutex>

#include "win32/Win32Ole.h"

namespace {

// Editors open and close on the host's UI thread; the lock only keeps a host
// that does so from two threads from racing on the count.
std::mutex gOleLock;
CHfcDragContext* gDragContext = nullptr;
int gOleCount = 0;

} // namespace

bool HfcOleInit() {
    std::lock_guard<std::mutex> lock(gOleLock);
    if (!gDragContext) {
        gDragContext = new CHfcDragContext();
        OleInitialize(nullptr); // a repeated initialization answers S_FALSE: both are fine
    }
    ++gOleCount;
    return gDragContext != nullptr;
}

bool HfcOleUninit() {
    std::lock_guard<std::mutex> lock(gOleLock);
    const int was = gOleCount--;
    if (was == 1) {
        OleUninitialize();
        delete gDragContext;
        gDragContext = nullptr;
        return true;
    }
    return gOleCount >= 0;
}

CHfcDragContext* HfcGetDragContext() {
    std::lock_guard<std::mutex> lock(gOleLock);
    return gDragContext;
}
