// The key focus of one framework window: hands every key the window receives
// to the one listener (as a rule a control) that holds it. The focus is a
// token on the framework window itself: it is "focused" while that window has
// the platform keyboard focus and a listener is attached.
#pragma once

#include "win32/Win32User.h"

class CHfcKeyFocusListener;

class CHfcKeyFocus {
public:
    CHfcKeyFocus();
    virtual ~CHfcKeyFocus();
    CHfcKeyFocus(const CHfcKeyFocus&) = delete;
    CHfcKeyFocus& operator=(const CHfcKeyFocus&) = delete;

    // Message handlers (message, wParam, lParam) -> result: 0 when the
    // listener consumed the key, -1 otherwise.
    virtual LRESULT OnSetFocus(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKillFocus(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKeyDown(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKeyUp(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnChar(UINT msg, WPARAM wParam, LPARAM lParam);

    bool Attach(CHfcKeyFocusListener* listener, HWND parent);
    void Detach();

    CHfcKeyFocusListener* GetListener() const { return m_listener; }
    bool IsFocused() const { return m_focused; }
    HWND GetWindow() const { return m_hwnd; }

    // Arrows to 28-31, Delete to 127, every other key unchanged.
    static int TranslateKey(int virtualKey);
    // Shift 1, Ctrl 2, Alt 4 from the keys held now.
    static int CurrentModifiers();

private:
    CHfcKeyFocusListener* m_listener = nullptr;
    bool m_focused = false;
    HWND m_hwnd = nullptr; // the window the token lives on
};
