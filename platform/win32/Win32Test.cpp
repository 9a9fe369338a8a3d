// Test back end helpers: user input injected as the user would give it.
#include "UserInternal.h"

using namespace win32user;

namespace Win32Test {

void ClickButton(HWND button) {
    SendMessageA(button, BM_CLICK, 0, 0);
}

void PressKey(HWND hwnd, UINT virtualKey) {
    PostMessageA(hwnd, WM_KEYDOWN, virtualKey, 0);
}

void PressCloseBox(HWND hwnd) {
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

std::size_t WindowCount() {
    std::lock_guard<std::mutex> lock(gWindows);
    return gTable.size();
}

} // namespace Win32Test
