/*
 * Tracks which listener holds the mouse capture, keeps the table of system cursors, and manages
 * the one shared object holding both. Capture changes come either from calls here or from the
 * platform through OnCaptureLost, and both paths meet in the holder pointer, which decides who is
 * still to be told.
 */
#include "hfc/CHfcMouse.h"

#include <mutex>

#include "hfc/CHfcMouseListener.h"
#include "hfc/CHfcWindow.h"
#include "hfc/HfcTypes.h"

namespace {

std::mutex gStateMutex; // guards the two reference-counted singletons' creation
CHfcMouse* gMouse = nullptr;
int gMouseRefs = 0;

// Indexed by the toolkit's cursor number, so the order matters: 4 is the I-beam, 5 the cross, 10
// the hand.
const char* const kCursorTable[kHfcCursorCount] = {
    IDC_ARROW, IDC_ARROW, IDC_ARROW, IDC_ARROW,  IDC_IBEAM,  IDC_CROSS,
    IDC_ARROW, IDC_WAIT,  IDC_ARROW, IDC_ARROW,  IDC_HAND,   IDC_WAIT,
    IDC_WAIT,  IDC_WAIT,  IDC_WAIT,  IDC_SIZEWE, IDC_SIZEWE, IDC_SIZEWE,
};

} // namespace

CHfcMouse::CHfcMouse() {
    for (int i = 0; i < kHfcCursorCount; ++i) {
        m_cursorIds[i] = kCursorTable[i];
        // With a null instance these are shared system cursors, which must not be destroyed; the
        // destructor therefore has nothing to free.
        m_cursors[i] = LoadCursorA(nullptr, kCursorTable[i]);
    }
    m_cursorCount = kHfcCursorCount;
}

CHfcMouse::~CHfcMouse() = default;

void CHfcMouse::OnCaptureLost() {
    CHfcMouseListener* holder = m_holder;
    m_holder = nullptr;
    if (holder)
        holder->OnCaptureReleased(this);
}

void CHfcMouse::SetCapture(CHfcMouseListener* listener, CHfcWindow* window) {
    SetCapture(listener, window ? window->GetHwnd() : nullptr);
}

void CHfcMouse::SetCapture(CHfcMouseListener* listener, HWND hwnd) {
    // Taking the capture can send WM_CAPTURECHANGED at once. If that clears the old holder through
    // OnCaptureLost, previous is null below and it is not told again.
    if (hwnd && GetCapture() != hwnd)
        ::SetCapture(hwnd);
    CHfcMouseListener* previous = m_holder;
    // The new holder is in place before the old one is told, so GetCaptureHolder already answers
    // with it during the callback.
    m_holder = listener;
    if (previous)
        previous->OnCaptureReleased(this);
}

void CHfcMouse::ReleaseCapture() {
    // WM_CAPTURECHANGED reaches OnCaptureLost synchronously and may tell the
    // holder already; whoever clears the holder first tells it.
    ::ReleaseCapture();
    OnCaptureLost();
}

void CHfcMouse::SetCursor(int index) {
    if (index < 0 || index >= m_cursorCount)
        return;
    ::SetCursor(m_cursors[index]);
}

const char* CHfcMouse::GetCursorId(int index) const {
    return index >= 0 && index < m_cursorCount ? m_cursorIds[index] : nullptr;
}

bool HfcAcquireMouse() {
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (!gMouse)
        gMouse = new CHfcMouse();
    ++gMouseRefs;
    return gMouse != nullptr;
}

void HfcReleaseMouse() {
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (gMouseRefs <= 0)
        return;
    if (--gMouseRefs == 0) {
        delete gMouse;
        gMouse = nullptr;
    }
}

CHfcMouse* HfcGetMouse() {
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gMouse;
}

int HfcModifiersFromKeyState(DWORD keyState) {
    int mod = 0;
    if (keyState & MK_SHIFT)
        mod |= kHfcModShift;
    if (keyState & MK_CONTROL)
        mod |= kHfcModCtrl;
    // A mouse message's key state has no Alt bit, so the keyboard is asked; MK_SHIFT with Alt held
    // gives 1 | 4 = 5.
    if (GetAsyncKeyState(static_cast<int>(VK_MENU)) & 0x8000)
        mod |= kHfcModAlt;
    return mod;
}
