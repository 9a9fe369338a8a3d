/*
 * Provides the process-wide mutex for the parameter bytes, constructed on first call.
 */
#include "MemoryImageLock.h"

std::recursive_mutex& MemoryImageLock() {
    static std::recursive_mutex lock;
    return lock;
}
