// The popup menu as the model's page helpers use it. The UI framework's menu
// class implements it.
#pragma once

#include "win32/Win32Types.h"

class IPopupMenu {
public:
    virtual ~IPopupMenu() = default;
    // Shows the menu at the client point (x, y) of the window (after
    // releasing the mouse capture) and waits for the choice: the command id
    // chosen, 0 when nothing was chosen, -1 when the menu was cancelled.
    // UI thread only.
    virtual int Track(int x, int y, HWND window) = 0;
};

// The menu's Track(x, y, window); 0 (nothing chosen) without a menu.
int ShowPopupMenu(IPopupMenu* menu, int x, int y, HWND window);
