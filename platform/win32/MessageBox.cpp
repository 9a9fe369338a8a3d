// Message boxes: answered by the test hook, else printed to standard error.
#include <cstdio>
#include <mutex>

#include "Win32User.h"

namespace {
std::mutex gHookMutex;
Win32Test::MessageBoxHook gMessageBoxHook;
} // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    Win32Test::MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        hook = gMessageBoxHook;
    }
    if (hook)
        return hook(owner, text ? text : "", caption ? caption : "", type);
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    return 0;
}

namespace Win32Test {

void SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gMessageBoxHook = std::move(hook);
}
} // namespace Win32Test
