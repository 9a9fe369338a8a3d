/*
 * Routes keyboard events to a single owner and keeps the one shared object that records it. Key
 * and character events are forwarded to the owner, whose answer is returned. A mutex guards the
 * shared pointer and its count, but not calls made on the object, so a pointer from HfcGetKey is
 * good only while a reference is held.
 */
#include "hfc/CHfcKey.h"

#include <mutex>

#include "base/HfcRuntime.h"
#include "hfc/CHfcKeyListener.h"

namespace {
std::mutex gKeyMutex;
CHfcKey* gKey = nullptr;
int gKeyRefs = 0;
} // namespace

bool CHfcKey::OnKeyDown(int key, int data) {
    return m_owner ? m_owner->OnKeyDown(this, key, data) : false;
}

bool CHfcKey::OnKeyUp(int key, int data) {
    return m_owner ? m_owner->OnKeyUp(this, key, data) : false;
}

bool CHfcKey::OnChar(int character, int data) {
    return m_owner ? m_owner->OnChar(this, character, data) : false;
}

bool CHfcKey::OnFocusLost() {
    // Cleared before the call, so the owner already finds itself forgotten inside OnFocusLost and
    // a nested loss tells nobody twice.
    CHfcKeyListener* owner = m_owner;
    m_owner = nullptr;
    if (owner)
        owner->OnFocusLost(this);
    return true;
}

void CHfcKey::SetFocus(CHfcKeyListener* listener, HWND hwnd) {
    // Only the listener is compared: the same listener with another window returns here and the
    // platform focus stays put.
    if (listener == m_owner) {
        HfcTrace("CHfcKey::SetFocus() - already focused.");
        return;
    }
    HfcTrace("CHfcKey::SetFocus(%08x, %08x)",
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(listener)),
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)));
    if (m_owner) {
        ::SetFocus(nullptr);
        m_owner = nullptr;
    }
    // Recorded before the platform call, because ::SetFocus sends its focus messages before it
    // returns.
    m_owner = listener;
    ::SetFocus(hwnd);
    if (m_owner)
        m_owner->OnFocusSet(this);
}

void CHfcKey::KillFocus() {
    ::SetFocus(nullptr);
    m_owner = nullptr;
}

bool HfcAcquireKey() {
    std::lock_guard<std::mutex> lock(gKeyMutex);
    if (!gKey)
        gKey = new CHfcKey();
    ++gKeyRefs;
    return gKey != nullptr;
}

void HfcReleaseKey() {
    std::lock_guard<std::mutex> lock(gKeyMutex);
    if (gKeyRefs <= 0)
        return;
    // After two acquires the first release leaves 1 and the object lives; the second reaches 0 and
    // deletes it.
    if (--gKeyRefs == 0) {
        delete gKey;
        gKey = nullptr;
    }
}

CHfcKey* HfcGetKey() {
    std::lock_guard<std::mutex> lock(gKeyMutex);
    return gKey;
}
