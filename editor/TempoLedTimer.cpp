/*
 * Blinks a tempo light from a worker thread that sleeps on a condition variable between flips.
 * Start hands the object to TimerThreadStart, which enters Run; Run holds the lock except while it
 * waits, publishes each flip through an atomic and then wakes the editor's idle threads. Stop must
 * finish before the object goes away, because the thread uses its members.
 */
#include "editor/TempoLedTimer.h"

#include <chrono>

#include "hfc/CHfcVstEditor.h"
#include "win32/Win32Kernel.h"

namespace {
DWORD TimerThreadStart(void* parameter) {
    return static_cast<TempoLedTimer*>(parameter)->Run();
}
} // namespace

TempoLedTimer::TempoLedTimer(CHfcCtrlSwitch* led, int tempo) : m_led(led), m_tempo(tempo) {}

TempoLedTimer::~TempoLedTimer() {
    Stop();
}

bool TempoLedTimer::Start() {
    if (m_thread)
        return true;
    HANDLE h = CreateThread(nullptr, 0, &TimerThreadStart, this, CREATE_SUSPENDED, nullptr);
    if (!h)
        return false;
    SetThreadPriority(h, THREAD_PRIORITY_TIME_CRITICAL);
    SetThreadDescriptionA(h, kThreadName);
    m_thread = h;
    ResumeThread(h);
    return true;
}

void TempoLedTimer::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Cleared under the lock so that the change cannot fall between Run's check and its sleep,
        // where the wake-up would be missed and the join would last out the half beat.
        m_led = nullptr;
    }
    m_wake.notify_all();
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
}

void TempoLedTimer::SetTempo(int tempo) {
    m_tempo.store(tempo, std::memory_order_relaxed);
}

int TempoLedTimer::GetTempo() const {
    return m_tempo.load(std::memory_order_relaxed);
}

int TempoLedTimer::HalfPeriodMs(int tempo) {
    return tempo > 0 ? 60000 / tempo / 2 : kIdlePeriodMs;
}

DWORD TempoLedTimer::Run() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_state.store(0, std::memory_order_relaxed);
    while (m_led) {
        // Read once per pass, so a new tempo counts from the next half beat.
        const int tempo = GetTempo();
        if (tempo <= 0)
            m_state.store(0, std::memory_order_relaxed);
        // Stop wakes the wait at once.
        m_wake.wait_for(lock, std::chrono::milliseconds(HalfPeriodMs(tempo)),
                        [this] { return m_led == nullptr; });
        if (m_led && tempo > 0) {
            m_state.store(m_state.load(std::memory_order_relaxed) ^ 1, std::memory_order_relaxed);
            // The screen's idle step shows the new state: one step, no more.
            CHfcVstEditor::WakeIdleThreads(false);
        }
    }
    return 0;
}
