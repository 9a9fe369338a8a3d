// The timer that blinks the tempo LED on its own thread. It is made with the
// LED control and a tempo and runs until Stop: Stop clears the LED reference,
// which ends the loop, then joins the thread.
//
// Threads: Start and Stop run on the thread that builds and closes the root
// screen; Run runs on the timer's own thread ("druve-tempo-led") at
// time-critical priority. The LED reference and the tempo are guarded by the
// timer's lock; the loop never holds it while it touches the LED.
#pragma once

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

    // The loop: it waits until the LED reference is cleared. The blinking in
    // time with the tempo comes with the tempo display.
    DWORD Run() override;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    CHfcCtrlSwitch* m_led;
    int m_tempo;
    HANDLE m_thread = nullptr;
};
