// The process-wide keyboard owner: which listener and window hold the
// platform keyboard focus. Reference counted like the mouse state.
#pragma once

#include "win32/Win32User.h"

class CHfcKeyListener;

class CHfcKey {
public:
    CHfcKey() = default;
    virtual ~CHfcKey() = default;
    CHfcKey(const CHfcKey&) = delete;
    CHfcKey& operator=(const CHfcKey&) = delete;

    // Forwarded to the owner; false without one.
    virtual bool OnKeyDown(int key, int data);
    virtual bool OnKeyUp(int key, int data);
    virtual bool OnChar(int character, int data);
    // The owner is told it lost the focus and is forgotten.
    virtual bool OnFocusLost();

    // Gives the platform focus to the window and makes the listener the owner
    // (the previous owner is dropped without being told).
    void SetFocus(CHfcKeyListener* listener, HWND hwnd);
    void KillFocus();
    CHfcKeyListener* GetOwner() const { return m_owner; }

private:
    CHfcKeyListener* m_owner = nullptr;
};

bool HfcAcquireKey();
void HfcReleaseKey();
CHfcKey* HfcGetKey();
