// The child window, of class "vstwindow", in which the plug-in opens its
// editor. Every instance shares one registration of the class, counted by the
// live instances: the first constructed registers it, the last destroyed
// unregisters it. Used on the host's UI thread only.
#pragma once

#include "win32/Win32.h"

class CVSTWindow {
public:
    static constexpr const char* kClassName = "vstwindow";

    CVSTWindow();
    ~CVSTWindow(); // destroys the window and gives up this instance's count
    CVSTWindow(const CVSTWindow&) = delete;
    CVSTWindow& operator=(const CVSTWindow&) = delete;

    // A visible child of parent at (x, y), width x height. False, and no
    // handle, when it cannot be created.
    bool Create(HWND parent, int x, int y, int width, int height);
    // Destroys the window when there is one; the class stays registered.
    void Destroy();

    HWND GetHandle() const { return m_hwnd; }
    // How many live instances share the class registration.
    static int InstanceCount();

private:
    HWND m_hwnd = nullptr;
};
