/*
 * Registers a window class on first use and makes child windows of it. The class procedure is
 * DefWindowProcA itself, so the window has no message handling of its own and serves as a
 * container. A live object implies that registration was attempted, which Create relies on;
 * gInstances is a plain int, so construction and destruction must stay on one thread.
 */
#include "CVSTWindow.h"

namespace {

constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; // 0xB
constexpr DWORD kExStyleControlParent = 0x00010000;
// Keeps the background erase from painting over child windows.
constexpr DWORD kStyleClipChildren = 0x02000000;
// The system colour index of the application workspace (12), plus one.
constexpr std::uintptr_t kWorkspaceBrush = 13;

int gInstances = 0;

// The module that holds the code, found from the window procedure's address.
HINSTANCE CodeModule() {
    // The reference count is left unchanged, so the handle needs no FreeLibrary. Registering,
    // creating and unregistering must all pass this same module, as a class is found by name and
    // instance.
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&DefWindowProcA), &module);
    return module;
}

} // namespace

CVSTWindow::CVSTWindow() {
    if (++gInstances == 1) {
        WNDCLASSA wc{};
        wc.style = kClassStyle;
        wc.lpfnWndProc = &DefWindowProcA;
        wc.hInstance = CodeModule();
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<void*>(kWorkspaceBrush);
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
    }
}

CVSTWindow::~CVSTWindow() {
    // The window must go first: UnregisterClassA fails while a window of the class still exists.
    Destroy();
    if (--gInstances == 0)
        UnregisterClassA(kClassName, CodeModule());
}

bool CVSTWindow::Create(HWND parent, int x, int y, int width, int height) {
    m_hwnd = CreateWindowExA(kExStyleControlParent, kClassName, nullptr,
                             WS_CHILD | WS_VISIBLE | kStyleClipChildren, x, y, width, height,
                             parent, nullptr, CodeModule(), nullptr);
    return m_hwnd != nullptr;
}

void CVSTWindow::Destroy() {
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
}

int CVSTWindow::InstanceCount() {
    return gInstances;
}
