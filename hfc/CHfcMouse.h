// The process-wide mouse state: who holds the mouse capture, and the table of
// mouse cursors. Reference counted: HfcAcquireMouse creates it, the last
// HfcReleaseMouse deletes it.
#pragma once

#include "win32/Win32User.h"

class CHfcMouseListener;
class CHfcWindow;

constexpr int kHfcCursorCount = 18;

class CHfcMouse {
public:
    CHfcMouse();
    virtual ~CHfcMouse();
    CHfcMouse(const CHfcMouse&) = delete;
    CHfcMouse& operator=(const CHfcMouse&) = delete;

    // The window lost the platform capture: the holder is told and forgotten.
    virtual void OnCaptureLost();

    // The listener becomes the holder; the previous holder (even the same
    // listener) is told it lost the capture. The window, when given, takes
    // the platform capture unless it has it already.
    void SetCapture(CHfcMouseListener* listener, CHfcWindow* window);
    void SetCapture(CHfcMouseListener* listener, HWND hwnd);
    // Releases the platform capture; the holder is told exactly once.
    void ReleaseCapture();
    CHfcMouseListener* GetCaptureHolder() const { return m_holder; }
    // Shows cursor 0 to 17 of the table; any other index is ignored.
    void SetCursor(int index);
    // The system cursor an entry was loaded from.
    const char* GetCursorId(int index) const;

private:
    CHfcMouseListener* m_holder = nullptr;
    HCURSOR m_cursors[kHfcCursorCount] = {};
    const char* m_cursorIds[kHfcCursorCount] = {};
    int m_cursorCount = 0;
};

bool HfcAcquireMouse();
void HfcReleaseMouse();
// The mouse state, null when nobody has acquired it.
CHfcMouse* HfcGetMouse();

// The toolkit's modifier flags of a mouse or drag event: Shift and Ctrl from
// its MK_ key state, Alt as the keyboard holds it now.
int HfcModifiersFromKeyState(DWORD keyState);
