/*
 * Counts the threads using a shared callback pointer so that clearing it can wait for them. A Pass
 * copies the pointer and registers its thread under m_mutex; its destructor undoes that and wakes
 * Close. Close nulls the pointer first, so no new Pass counts, then waits for the other threads to
 * leave.
 */
#include "midi/CallbackGate.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "base/CHfcUiLock.h"
#include "win32/Win32User.h"

void CallbackGate::Open(W35807::IRemoteMIDICallback* callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
}

W35807::IRemoteMIDICallback* CallbackGate::Current() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callback;
}

void CallbackGate::Close() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_mutex);
    // Passes of this thread end only after Close returns, so waiting for them would never finish:
    // with m_inside 3 and mine 1, the wait ends at 1.
    const int mine = static_cast<int>(std::count(m_holders.begin(), m_holders.end(), self));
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
        // A sent message does not signal m_left, so the wait is cut to 2 ms to get back to
        // PeekMessageA.
        m_left.wait_for(lock, std::chrono::milliseconds(2), [&] { return m_inside <= mine; });
    }
    lock.unlock();
    CHfcUiLock::Resume(uiDepth);
}

CallbackGate::Pass::Pass(CallbackGate& gate) : m_gate(gate), m_callback(nullptr) {
    std::lock_guard<std::mutex> lock(gate.m_mutex);
    m_callback = gate.m_callback;
    if (!m_callback)
        return;
    gate.m_holders.push_back(std::this_thread::get_id());
    ++gate.m_inside;
}

CallbackGate::Pass::~Pass() {
    if (!m_callback)
        return;
    // Notified under the lock: once it is released, a closer may return and
    // the gate may go.
    std::lock_guard<std::mutex> lock(m_gate.m_mutex);
    std::vector<std::thread::id>& holders = m_gate.m_holders;
    const auto it = std::find(holders.rbegin(), holders.rend(), std::this_thread::get_id());
    if (it != holders.rend())
        holders.erase(std::next(it).base());
    --m_gate.m_inside;
    m_gate.m_left.notify_all();
}
