// The timer that blinks the tempo LED on its own thread. It is made with the
// LED control and a tempo and runs until Stop: Stop clears the LED reference,
// which ends the loop, then joins the thread.
//
// Threads: Start and Stop run on the thread that builds and closes the root
// screen; Run runs on the timer's own thread ("druve-tempo-led") at
// time-critical priority. The thread never touches the LED control: it flips
// an atomic state that the screen's idle step applies to the LED, so the LED
// is only ever written on the idle thread. The tempo is atomic; the LED
// reference is guarded by the timer's lock, and Stop wakes the thread from
// its sleep so that closing the editor never waits for a blink.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "base/IXThreadProc.h"

class CHfcCtrlSwitch;

class TempoLedTimer : public IXThreadProc {
public:
    static constexpr const char* kThreadName = "druve-tempo-led";

    TempoLedTimer(CHfcCtrlSwitch* led, int tempo);
    // Stops the thread when Stop was not called.
    ~TempoLedTimer() override;
    TempoLedTimer(const TempoLedTimer&) = delete;
    TempoLedTimer& operator=(const TempoLedTimer&) = delete;

    // Creates the thread suspended, sets its priority and name, and resumes
    // it; false when no thread could be made.
    bool Start();
    // Clears the LED reference (the loop ends), joins the thread and closes
    // its handle. Idempotent.
    void Stop();

    // Beats per minute.
    void SetTempo(int tempo);
    int GetTempo() const;
    bool IsRunning() const { return m_thread != nullptr; }
    // The state the LED should show now: 0 off, 1 on.
    int GetLedState() const { return m_state.load(std::memory_order_relaxed); }

    // Half a beat in milliseconds at the tempo (integer divisions: 250 at
    // 120); with no tempo (0 or less) the LED stays off and the loop looks
    // again after 750 ms.
    static int HalfPeriodMs(int tempo);
    static constexpr int kIdlePeriodMs = 750;

    // The loop: the LED state turns off, then flips every half beat until the
    // LED reference is cleared.
    DWORD Run() override;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    CHfcCtrlSwitch* m_led;
    std::atomic<int> m_tempo;
    std::atomic<int> m_state{0};
    HANDLE m_thread = nullptr;
};
