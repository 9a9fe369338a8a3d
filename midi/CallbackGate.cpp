#include "midi/CallbackGate.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "base/CHfcUiLock.h"
#include "win32/Win32User.h"

namespace {

// The gates the calling thread holds a pass of, innermost last. The vector
// keeps its room, so a reporting thread allocates only for its first pass.
std::vector<const CallbackGate*>& HeldHere() {
    thread_local std::vector<const CallbackGate*> held;
    return held;
}

} // namespace

void CallbackGate::Open(W35807::IRemoteMIDICallback* callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
}

W35807::IRemoteMIDICallback* CallbackGate::Current() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callback;
}

void CallbackGate::Close() {
    const std::vector<const CallbackGate*>& held = HeldHere();
    const int mine = static_cast<int>(std::count(held.begin(), held.end(), this));
    std::unique_lock<std::mutex> lock(m_mutex);
    m_callback = nullptr;
    if (m_inside <= mine)
        return;
    const int uiDepth = CHfcUiLock::Suspend();
    while (m_inside > mine) {
        lock.unlock();
        // Runs what other threads send to this one; posted messages stay queued.
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        lock.lock();
        m_left.wait_for(lock, std::chrono::milliseconds(2), [&] { return m_inside <= mine; });
    }
    lock.unlock();
    CHfcUiLock::Resume(uiDepth);
}

CallbackGate::Pass::Pass(CallbackGate& gate) : m_gate(gate), m_callback(nullptr) {
    std::vector<const CallbackGate*>& held = HeldHere();
    std::lock_guard<std::mutex> lock(gate.m_mutex);
    m_callback = gate.m_callback;
    if (!m_callback)
        return;
    held.push_back(&gate);
    ++gate.m_inside;
}

CallbackGate::Pass::~Pass() {
    if (!m_callback)
        return;
    std::vector<const CallbackGate*>& held = HeldHere();
    const auto it = std::find(held.rbegin(), held.rend(), &m_gate);
    if (it != held.rend())
        held.erase(std::next(it).base());
    // Notified under the lock: once it is released, a closer may return and
    // the gate may go.
    std::lock_guard<std::mutex> lock(m_gate.m_mutex);
    --m_gate.m_inside;
    m_gate.m_left.notify_all();
}
