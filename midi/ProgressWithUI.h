// The link's side of the progress dialog: it owns the dialog and a dispatcher
// for its time-out timer, turns counts into a bar position and a percentage,
// points to the record of the running exchange and ends its wait on
// completion, time-out, Close, abandon or Cancel, on whatever thread it
// waits. Cancel always wins over any other result.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/CHfcCriticalSection.h"
#include "base/IAsyncDispatch.h"
#include "base/IAsyncProgressUI.h"
#include "midi/IRemoteMIDI.h"
#include "midi/RemoteResult.h"

class ProgressWithUI : public IAsyncDispatchHandler, public IAsyncProgressHandler {
public:
    // The result while a transaction waits.
    static constexpr RemoteResult kPending = 1;
    // The timer period while a wait runs the modal loop.
    static constexpr int kTimerPeriodMs = 100;

    // On the UI thread: makes the dialog object, a dispatcher and its timer.
    ProgressWithUI();
    ~ProgressWithUI() override;
    ProgressWithUI(const ProgressWithUI&) = delete;
    ProgressWithUI& operator=(const ProgressWithUI&) = delete;

    // UI thread. Opens the dialog owned by the owner's window, captioned with
    // the editor's name, Cancel enabled; false when it does not open (also when
    // it is open already). On success the cancel flag is cleared.
    bool Open(W35807::IProgressOwner* owner);
    void Close();
    // Any thread: an open dialog belongs to the owner's window from now on.
    void SetOwner(W35807::IProgressOwner* owner);
    bool IsOpen();
    // True on the thread that opened the dialog, while it is open: only that
    // thread can run the dialog's loop.
    bool OnDialogThread();

    // Main line: title (null: "Transferring..."), range T, span S and offset O
    // (T and S at least 1); refreshes the dialog. False while the dialog is closed.
    bool SetProgress(const char* title, std::uint32_t range, std::uint32_t span,
                     std::uint32_t offset);
    // Any thread, while the dialog is open: position
    // ((S x done) / max(total, 1) + O) x 1024 / T in 32-bit arithmetic; the text
    // is the title, a line feed and the detail, or the percentage when there is none.
    void SetProgressPercentText(std::uint32_t total, std::uint32_t done, const char* detail);

    // One exchange's own end: its tag, its result, and how its wait is
    // ended (the dialog's modal loop, or an event of its own). It lives on
    // the exchange's stack. The reporter points to it from the exchange's
    // start (Restart) until it is destroyed or a later exchange starts;
    // nothing that comes after that reaches it, so what it answers stays its
    // own however many exchanges begin while its wait is on the stack.
    class Exchange {
    public:
        explicit Exchange(ProgressWithUI& progress);
        // Lets go of the reporter: nothing reaches this exchange any more.
        ~Exchange();
        Exchange(const Exchange&) = delete;
        Exchange& operator=(const Exchange&) = delete;
        // Given by Restart, on the exchange's own thread.
        std::uint32_t Tag() const { return m_tag; }
        RemoteResult Result() const;
        // Whether an abandon came while this exchange ran (also once it has
        // been switched off again).
        bool WasAbandoned() const;
        // Set when the exchange ends while its wait is not in the loop.
        HANDLE Event() const { return m_event; }

    private:
        friend class ProgressWithUI;
        ProgressWithUI& m_progress;
        HANDLE m_event = nullptr;
        std::uint32_t m_tag = 0;
        RemoteResult m_result = 0; // under the reporter's lock
        bool m_inLoop = false;     // under the reporter's lock
        bool m_abandoned = false;  // under the reporter's lock
    };

    // Any thread: ends the running exchange with this result while it is
    // pending, or always when it is kRemoteCancelled. Nothing when none runs.
    void Finish(RemoteResult result);
    // A new exchange begins with this record: its result becomes initial and
    // it gets a new tag. While a cancel or an abandon holds, it starts ended
    // as cancelled instead, and while the link gives it up (GiveUp) as
    // failed: a cancel made just before the start is not overwritten by it.
    // The exchange before, if still attached and pending, was cut short and
    // ends as failed. Answers the result the exchange starts with.
    RemoteResult Restart(Exchange& exchange, RemoteResult initial);
    // The result of the exchange that runs; kRemoteFailed when none does.
    RemoteResult RunningResult();
    // Finish for the exchange with this tag only: a reply to an exchange that
    // has since ended changes nothing.
    void FinishTagged(RemoteResult result, std::uint32_t tag);
    // The wait of this exchange runs the dialog's modal loop, with the
    // time-out timer at this period: an end of the exchange ends the loop.
    // Only that exchange's result is timed out by the timer: one a wait left
    // running times nothing out once another exchange has begun.
    void BeginLoopWait(Exchange& exchange, int periodMs);
    // The loop wait of this exchange is over: its timer stops (not a later
    // exchange's).
    void EndLoopWait(Exchange& exchange);
    // The sender of a send-only transaction reports that its message did not
    // leave: stored unless the transaction already failed or was cancelled.
    void FailSend(RemoteResult result);
    // The time-out timer; UI thread.
    void OnTimer(DWORD timerId) override;
    void OnAsyncDispatch(DWORD code, DWORD argument) override;
    // The dialog's Cancel button; UI thread.
    void OnCancel() override;

    // State the waiting transaction works with.
    void SetStandalone(bool standalone) { m_standalone = standalone; }
    bool IsStandalone() const { return m_standalone.load(); }
    void SetTimeout(DWORD milliseconds) { m_timeout = milliseconds; }
    // Restarts the time-out clock (a sign of progress); TouchAt: as of that
    // moment, when the last sign came before the wait.
    void Touch();
    void TouchAt(DWORD when) { m_lastActivity = when; }
    DWORD LastActivity() const { return m_lastActivity.load(); }
    bool IsCancelled() const { return m_cancelled.load() || m_abandoned.load(); }
    void SetCancelled(bool cancelled) { m_cancelled = cancelled; }
    // Any thread: on, the wait that runs ends as by Cancel and every later
    // one counts as cancelled until it is switched off again (a plain Cancel
    // is forgotten when the next transfer begins).
    void Abandon(bool on);
    // Any thread: while on, an exchange that starts starts ended as failed
    // (Restart). The link's Close gives up the exchange that holds the link
    // so (and ends its running wait with Finish), and switches it off once
    // that exchange has ended. A plain flag: no lock is taken.
    void GiveUp(bool on) { m_givenUp = on; }
    bool IsGivenUp() const { return m_givenUp.load(); }
    // Starts (period > 0) or stops the time-out timer.
    void SetTimer(int periodMs);
    DWORD TimerId() const { return m_timerId; }
    IAsyncProgressUI* Dialog() const { return m_dialog; }
    CHfcCriticalSection& Lock() { return m_lock; }

private:
    // Under m_lock: ends the exchange's wait: the modal loop when it runs
    // there, else its event.
    void EndWait(Exchange& exchange);
    // Under m_lock: the running exchange no longer points here.
    void Detach(Exchange& exchange);
    CHfcCriticalSection m_lock;
    std::atomic<bool> m_standalone{false};
    IAsyncProgressUI* m_dialog = nullptr;
    std::atomic<DWORD> m_dialogThread{0}; // the thread that opened the dialog
    IAsyncDispatch* m_dispatcher = nullptr;
    DWORD m_timerId = 0;
    bool m_haveTimer = false;
    // The period asked for, and the one the timer runs with now (shorter
    // when the time-out falls due before the next tick).
    std::atomic<int> m_timerPeriod{0};
    std::atomic<int> m_armedPeriod{0};
    std::string m_title;        // under m_lock
    std::uint32_t m_range = 1;  // under m_lock
    std::uint32_t m_span = 1;   // under m_lock
    std::uint32_t m_offset = 0; // under m_lock
    std::atomic<DWORD> m_timeout{0};
    std::atomic<DWORD> m_lastActivity{0};
    Exchange* m_current = nullptr; // under m_lock: the exchange that runs
    std::uint32_t m_tag = 0;       // under m_lock: the tag given last
    std::uint32_t m_timerTag = 0;  // under m_lock: the exchange whose wait runs the timer
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_givenUp{false};
};

// "DRUVE Editor" in the standalone host, else "DRUVE Plug-In Editor".
const char* GetEditorName(bool standalone);
// printf-style formatting into at most 255 characters; longer output is cut.
std::string FormatText(const char* format, ...);
