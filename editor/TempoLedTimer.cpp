#include "editor/TempoLedTimer.h"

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
    std::lock_guard<std::mutex> lock(m_lock);
    m_tempo = tempo;
}

int TempoLedTimer::GetTempo() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tempo;
}

DWORD TempoLedTimer::Run() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return m_led == nullptr; });
    return 0;
}
