// The UI entry guard that the layer's modal loops let go of while they wait.
#include <atomic>

#include "UserInternal.h"

namespace {
std::atomic<int (*)()> gRelease{nullptr};
std::atomic<void (*)(int)> gResume{nullptr};
} // namespace

void SetModalWaitLock(int (*release)(), void (*resume)(int)) {
    gResume = resume;
    gRelease = release;
}

namespace win32user {

int ModalWaitRelease() {
    int (*release)() = gRelease.load();
    return release ? release() : 0;
}

void ModalWaitResume(int levels) {
    void (*resume)(int) = gResume.load();
    if (resume && levels > 0)
        resume(levels);
}

} // namespace win32user
