/*
 * Wraps one native child window and shares its window class among the instances through a counter.
 * Create raises the counter before making the window, and Destroy lowers it after the window is
 * gone, so the class exists as long as a window needs it. The placement is remembered here rather
 * than asked from the system, so changes must go through Create, Move and Destroy to keep it
 * right.
 */
#include "VstChildWindow.h"

namespace {

// Window-system values this file needs beyond those the window layer declares.
constexpr UINT kClassStyleVRedraw = 0x0001;
constexpr UINT kClassStyleHRedraw = 0x0002;
constexpr DWORD kExStyleControlParent = 0x00010000;
constexpr UINT kMessageEraseBackground = 0x0014;

// Counts the instances whose m_counted is set; the class is registered on the step from 0 to 1.
int gRegistrations = 0;

// Registering, creating and unregistering must name the same module, since the class belongs to
// it.
HINSTANCE CodeModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&VstWindowProc), &module);
    return module;
}

void RegisterWindowClass() {
    WNDCLASSA wc{};
    wc.style = kClassStyleVRedraw | kClassStyleHRedraw;
    wc.lpfnWndProc = &VstWindowProc;
    wc.hInstance = CodeModule();
    wc.hCursor = nullptr; // the arrow, which is every window's cursor here
    wc.hbrBackground = nullptr;
    wc.lpszClassName = VstChildWindow::kClassName;
    RegisterClassA(&wc);
}

} // namespace

LRESULT VstWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Answering 1 tells the system that the background is dealt with.
    if (message == kMessageEraseBackground)
        return 1;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

VstChildWindow::VstChildWindow() = default;

VstChildWindow::~VstChildWindow() {
    Destroy();
}

bool VstChildWindow::Create(HWND parent, int x, int y, int width, int height) {
    if (m_hwnd)
        Destroy();
    // The count goes up before the window is created, so that a failed creation can be undone by
    // Destroy like any other.
    if (!m_counted) {
        if (gRegistrations == 0)
            RegisterWindowClass();
        ++gRegistrations;
        m_counted = true;
    }
    m_hwnd = CreateWindowExA(kExStyleControlParent, kClassName, "", WS_CHILD | WS_VISIBLE, x, y,
                             width, height, parent, nullptr, CodeModule(), nullptr);
    if (!m_hwnd) {
        Destroy();
        return false;
    }
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    return true;
}

// The window goes first, because a class cannot be unregistered while a window of it exists.
void VstChildWindow::Destroy() {
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
    m_x = m_y = m_width = m_height = 0;
    // Only a window that raised the count lowers it: a second Destroy (the
    // destructor after an explicit one) must not take the registration from
    // under another instance's live window.
    if (m_counted) {
        if (gRegistrations > 0)
            --gRegistrations;
        m_counted = false;
    }
    if (gRegistrations == 0)
        UnregisterClassA(kClassName, CodeModule());
}

void VstChildWindow::GetPlacement(int* x, int* y, int* width, int* height) const {
    if (x)
        *x = m_hwnd ? m_x : 0;
    if (y)
        *y = m_hwnd ? m_y : 0;
    if (width)
        *width = m_hwnd ? m_width : 0;
    if (height)
        *height = m_hwnd ? m_height : 0;
}

void VstChildWindow::Move(int x, int y, int width, int height) {
    if (!m_hwnd)
        return;
    // SWP_NOZORDER makes the null second argument ignored, so the stacking order stays;
    // SWP_NOACTIVATE leaves the active window as it is.
    SetWindowPos(m_hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void VstChildWindow::Redraw(int x, int y, int width, int height) {
    if (!m_hwnd)
        return;
    // The rectangle wants edges, not sizes: x 10 with width 100 gives a right edge of 110.
    const RECT rect{x, y, x + width, y + height};
    RedrawWindow(m_hwnd, &rect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int VstChildWindow::RegistrationCount() {
    return gRegistrations;
}
