/*
 * Turns a window's focus and key messages into calls on one attached listener. Attach records the
 * listener and moves the platform focus to the window; from then on the handlers translate each
 * key, add the modifiers held and report through the result whether it was consumed. The focused
 * flag is the shared state that keeps repeated focus messages from notifying the listener twice.
 */
#include "hfc/CHfcKeyFocus.h"

#include "base/CHfcUiLock.h"
#include "hfc/CHfcKeyFocusListener.h"
#include "hfc/HfcTypes.h"

CHfcKeyFocus::CHfcKeyFocus() {
    CHfcUiLock ui;
}

CHfcKeyFocus::~CHfcKeyFocus() = default;

// Moves these keys off codes that are also printable characters: VK_DELETE is 46, the code of '.',
// and becomes 127.
int CHfcKeyFocus::TranslateKey(int virtualKey) {
    switch (virtualKey) {
    case VK_LEFT:
        return kHfcKeyLeft;
    case VK_RIGHT:
        return kHfcKeyRight;
    case VK_UP:
        return kHfcKeyUp;
    case VK_DOWN:
        return kHfcKeyDown;
    case VK_DELETE:
        return kHfcKeyDelete;
    default:
        return virtualKey;
    }
}

int CHfcKeyFocus::CurrentModifiers() {
    int modifiers = 0;
    // The high bit means the key is down at this moment; Shift and Ctrl together give 1 | 2 = 3.
    if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
        modifiers |= kHfcModShift;
    if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
        modifiers |= kHfcModCtrl;
    if (GetAsyncKeyState(VK_MENU) & 0x8000)
        modifiers |= kHfcModAlt;
    return modifiers;
}

LRESULT CHfcKeyFocus::OnSetFocus(UINT, WPARAM, LPARAM) {
    if (!m_listener || m_focused)
        return 0;
    m_focused = true;
    m_listener->OnKeyFocusSet(this);
    return 0;
}

LRESULT CHfcKeyFocus::OnKillFocus(UINT, WPARAM, LPARAM) {
    if (!m_focused)
        return 0;
    m_focused = false;
    if (m_listener)
        m_listener->OnKeyFocusKilled(this);
    return 0;
}

LRESULT CHfcKeyFocus::OnKeyDown(UINT, WPARAM wParam, LPARAM lParam) {
    if (!m_listener)
        return -1;
    const int key = TranslateKey(static_cast<int>(wParam));
    const int modifiers = CurrentModifiers();
    // Bit 14 belongs to the repeat count, not the previous-state bit 30, so
    // auto-repeated keys reach listeners as ordinary key downs.
    const bool consumed = (lParam & 0x4000) ? m_listener->OnKeyRepeat(this, key, 0, modifiers)
                                            : m_listener->OnFocusKeyDown(this, key, 0, modifiers);
    return consumed ? 0 : -1;
}

LRESULT CHfcKeyFocus::OnKeyUp(UINT, WPARAM wParam, LPARAM) {
    if (!m_listener)
        return -1;
    const int key = TranslateKey(static_cast<int>(wParam));
    return m_listener->OnFocusKeyUp(this, key, 0, CurrentModifiers()) ? 0 : -1;
}

LRESULT CHfcKeyFocus::OnChar(UINT, WPARAM wParam, LPARAM lParam) {
    const int character = static_cast<int>(wParam);
    // Control characters such as Backspace (8) and Enter (13) also arrive as WM_CHAR; they are
    // left unconsumed here.
    if (!m_listener || character < 32 || character > 127)
        return -1;
    return m_listener->OnFocusChar(this, character, static_cast<int>(lParam)) ? 0 : -1;
}

bool CHfcKeyFocus::Attach(CHfcKeyFocusListener* listener, HWND parent) {
    CHfcUiLock ui;
    if (!listener || !parent)
        return false;
    if (listener != m_listener) {
        // The old holder loses the focus before the new one is recorded.
        if (m_listener) {
            // Called directly because the platform focus may stay on the same window, in which
            // case no WM_KILLFOCUS would come.
            OnKillFocus(WM_KILLFOCUS, 0, 0);
            m_listener = nullptr;
        }
        m_focused = false;
        m_listener = listener;
        m_hwnd = parent;
    }
    if (GetFocus() != parent)
        ::SetFocus(parent); // WM_SETFOCUS reaches OnSetFocus through the window
    // A window that already had the focus gets no new WM_SETFOCUS, so the listener is told here;
    // if the message did arrive, m_focused makes this call do nothing. True is returned even when
    // the window did not get the focus.
    if (GetFocus() == parent)
        OnSetFocus(WM_SETFOCUS, 0, 0);
    return true;
}

void CHfcKeyFocus::Detach() {
    CHfcUiLock ui;
    if (!m_listener)
        return;
    CHfcKeyFocusListener* listener = m_listener;
    // Cleared first, so an OnKillFocus during the callback does not notify again. The listener is
    // told even if the window was not focused, and the platform focus is not moved.
    m_focused = false;
    listener->OnKeyFocusKilled(this);
    m_listener = nullptr;
    m_hwnd = nullptr;
}
