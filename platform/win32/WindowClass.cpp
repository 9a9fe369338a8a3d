// Window classes.
#include "UserInternal.h"

using namespace win32user;

// Keeps window classes in one table keyed by the name passed through Lower, so registering,
// removing and looking up must all build the key that way, under the gWindows lock.
ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName)
        return 0;
    std::lock_guard<std::mutex> lock(gWindows);
    EnsureBuiltInClasses();
    const std::string key = Lower(wc->lpszClassName);
    if (gClasses.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    ClassInfo info;
    info.wc = *wc;
    info.name = wc->lpszClassName;
    info.wc.lpszClassName = nullptr; // the name is kept by the entry itself
    info.instance = wc->hInstance;
    gClasses[key] = info;
    // Guarded by the lock taken above; the first success returns 0xC000, the next 0xC001, and a
    // refused call uses up no number.
    static ATOM next = 0xC000;
    return next++;
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    std::lock_guard<std::mutex> lock(gWindows);
    const std::string key = Lower(className);
    if (!gClasses.count(key)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    gClasses.erase(key);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* wc) {
    std::lock_guard<std::mutex> lock(gWindows);
    EnsureBuiltInClasses();
    auto it = gClasses.find(Lower(className));
    if (it == gClasses.end())
        return FALSE;
    if (wc) {
        *wc = it->second.wc;
        // The stored copy has a null name, so it is filled in here; the pointer belongs to the
        // table entry and dies when the class is unregistered.
        wc->lpszClassName = it->second.name.c_str();
    }
    return TRUE;
}
