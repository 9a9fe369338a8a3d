// The child window, of class "vstwindow", in which a module opens its editor.
// Every instance shares one registration of the class, made by the first
// Create and given up when the last window that raised the count is destroyed.
// Used on the host's main thread only.
#pragma once

#include "win32/Win32.h"

// The class's window procedure: the background is never erased, since the
// module's editor paints the whole area; everything else is the default.
LRESULT VstWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class VstChildWindow {
public:
    static constexpr const char* kClassName = "vstwindow";

    VstChildWindow();
    ~VstChildWindow(); // runs Destroy
    VstChildWindow(const VstChildWindow&) = delete;
    VstChildWindow& operator=(const VstChildWindow&) = delete;

    // A visible child of parent at (x, y) in the parent's coordinates. False,
    // and no window, when it cannot be created. A window this instance still
    // has is destroyed first.
    bool Create(HWND parent, int x, int y, int width, int height);
    // Destroys the window when there is one and gives up this instance's
    // share of the class registration.
    void Destroy();
    // The window's place in its parent's coordinates; all 0 without a window.
    void GetPlacement(int* x, int* y, int* width, int* height) const;
    // Moves and sizes the window and repaints it; nothing without a window.
    void Move(int x, int y, int width, int height);
    // Redraws that part of the window and all its children; nothing without a window.
    void Redraw(int x, int y, int width, int height);

    HWND GetHandle() const { return m_hwnd; }
    // How many instances share the class registration now.
    static int RegistrationCount();

private:
    HWND m_hwnd = nullptr;
    bool m_counted = false; // this instance raised the registration count
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};
