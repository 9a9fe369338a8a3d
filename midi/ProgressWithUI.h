// The link's side of the progress dialog: it owns the dialog and a dispatcher
// for its time-out timer, turns counts into a bar position and a percentage,
// holds the result of the waiting transaction and ends its wait on completion,
// time-out or Cancel. Cancel always wins over any other result.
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

    // Any thread: stores the result while it is pending, or always when it is
    // kRemoteCancelled, and ends the wait.
    void Finish(RemoteResult result);
    // A new exchange begins: the result becomes initial, the done event is
    // reset and the exchange gets a new tag, all at once; *tag is the new tag.
    // While a cancel or an abandon holds, the exchange starts ended as
    // cancelled instead, and while the link gives it up (GiveUp) as failed:
    // a cancel made just before the start is not overwritten by it. Answers
    // the result the exchange starts with.
    RemoteResult Restart(RemoteResult initial, std::uint32_t* tag);
    // Finish for the exchange with this tag only: a reply to an exchange that
    // has since ended changes nothing.
    void FinishTagged(RemoteResult result, std::uint32_t tag);
    // The tag of the exchange begun last.
    std::uint32_t Tag();
    // The result of the exchange with this tag. Once another exchange has
    // begun (Close ended this one under its wait, and the same thread ran
    // another inside that wait's loop), the result this one had then: a
    // later exchange's result never becomes an earlier one's. One that was
    // still pending then, or whose record has gone, answers kRemoteFailed.
    RemoteResult ResultOf(std::uint32_t tag);
    // The wait of the exchange with this tag runs the time-out timer with
    // this period. Only that exchange's result is timed out by it: a timer
    // a wait left running times nothing out once another exchange has begun.
    void SetTimerFor(std::uint32_t tag, int periodMs);
    // The wait of the exchange with this tag is over: its timer stops, and
    // the modal loop mark goes unless another exchange has begun since (it
    // is that one's then).
    void EndWaitOf(std::uint32_t tag);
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
    RemoteResult Result();
    void SetResult(RemoteResult result);
    void SetTimeout(DWORD milliseconds) { m_timeout = milliseconds; }
    // Restarts the time-out clock (a sign of progress).
    void Touch();
    DWORD LastActivity() const { return m_lastActivity.load(); }
    void SetModalLoop(bool on) { m_modalLoop = on; }
    bool IsCancelled() const { return m_cancelled.load() || m_abandoned.load(); }
    void SetCancelled(bool cancelled) { m_cancelled = cancelled; }
    // Any thread: on, the wait that runs ends as by Cancel and every later
    // one counts as cancelled until it is switched off again (a plain Cancel
    // is forgotten when the next transfer begins).
    void Abandon(bool on);
    // Whether an abandon came while the exchange with this tag ran (also
    // once it has been switched off again).
    bool WasAbandoned(std::uint32_t tag);
    // Any thread: while on, an exchange that starts starts ended as failed
    // (Restart). The link's Close gives up the exchange that holds the link
    // so (and ends its running wait with Finish), and switches it off once
    // that exchange has ended. A plain flag: no lock is taken.
    void GiveUp(bool on) { m_givenUp = on; }
    bool IsGivenUp() const { return m_givenUp.load(); }
    // Starts (period > 0) or stops the time-out timer.
    void SetTimer(int periodMs);
    HANDLE DoneEvent() const { return m_doneEvent; }
    DWORD TimerId() const { return m_timerId; }
    IAsyncProgressUI* Dialog() const { return m_dialog; }
    CHfcCriticalSection& Lock() { return m_lock; }
    // Ends a wait: the modal loop when it runs, else the done event.
    void EndWait();

private:
    CHfcCriticalSection m_lock;
    std::atomic<bool> m_standalone{false};
    HANDLE m_doneEvent = nullptr;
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
    RemoteResult m_result = 0;        // under m_lock
    std::uint32_t m_tag = 0;          // under m_lock
    std::uint32_t m_timerTag = 0;     // under m_lock: the exchange whose wait runs the timer
    std::uint32_t m_abandonedTag = 0; // under m_lock: the exchange an abandon last came in
    // Under m_lock: the results the last exchanges ended with, by tag, for
    // a wait that resumes after later exchanges have begun.
    struct EndedExchange {
        std::uint32_t tag = 0;
        RemoteResult result = 0;
    };
    static constexpr std::size_t kEndedKept = 8;
    EndedExchange m_ended[kEndedKept];
    std::atomic<bool> m_modalLoop{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_givenUp{false};
};

// "DRUVE Editor" in the standalone host, else "DRUVE Plug-In Editor".
const char* GetEditorName(bool standalone);
// printf-style formatting into at most 255 characters; longer output is cut.
std::string FormatText(const char* format, ...);
