/*
 * Turns transfer counts into a bar position and settles how the running exchange ends. Restart
 * attaches an exchange's record with a fresh tag; completion, send failure, time-out and cancel
 * then store a result in it under m_lock and wake its waiter through EndWait. The caller does the
 * waiting and brackets a modal loop with BeginLoopWait and EndLoopWait, after Restart because the
 * timer is matched by tag. Methods holding m_lock call others that take it again, so the lock has
 * to be re-entrant.
 */
#include "midi/ProgressWithUI.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "base/SharedHelpers.h"
#include "midi/MidiClock.h"
#include "win32/Win32Kernel.h"

const char* GetEditorName(bool standalone) {
    return standalone ? "DRUVE Editor" : "DRUVE Plug-In Editor";
}

std::string FormatText(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

ProgressWithUI::Exchange::Exchange(ProgressWithUI& progress) : m_progress(progress) {
    // The event resets itself: an end that comes before the wait stays signalled until one wait
    // consumes it.
    m_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

ProgressWithUI::Exchange::~Exchange() {
    {
        // Detaching under the lock comes before the handle is closed: a thread ending the exchange
        // has either done its SetEvent or no longer finds this record.
        CHfcScopedLock lock(&m_progress.m_lock);
        m_progress.Detach(*this);
    }
    CloseAndClearHandle(m_event);
}

RemoteResult ProgressWithUI::Exchange::Result() const {
    CHfcScopedLock lock(&m_progress.m_lock);
    return m_result;
}

bool ProgressWithUI::Exchange::WasAbandoned() const {
    CHfcScopedLock lock(&m_progress.m_lock);
    return m_abandoned;
}

ProgressWithUI::ProgressWithUI() {
    m_dialog = CreateAsyncProgressUI();
    m_dispatcher = CreateAsyncDispatch();
    if (m_dispatcher)
        m_haveTimer = m_dispatcher->CreateTimer(this, &m_timerId);
}

ProgressWithUI::~ProgressWithUI() {
    if (m_dispatcher) {
        if (m_haveTimer)
            m_dispatcher->DestroyTimer(m_timerId);
        m_dispatcher->DropHandler(this);
        delete m_dispatcher;
    }
    if (m_dialog) {
        m_dialog->Close();
        delete m_dialog;
    }
}

bool ProgressWithUI::Open(W35807::IProgressOwner* owner) {
    if (!m_dialog)
        return false;
    HWND window = owner ? reinterpret_cast<HWND>(owner->GetProgressOwnerWindow()) : nullptr;
    if (!m_dialog->Create(window, GetEditorName(m_standalone), true, this))
        return false;
    // Reached only after Create succeeded, so a dialog that fails to open leaves an earlier cancel
    // standing.
    m_cancelled = false;
    m_dialogThread = GetCurrentThreadId();
    return true;
}

void ProgressWithUI::SetOwner(W35807::IProgressOwner* owner) {
    HWND window = owner ? reinterpret_cast<HWND>(owner->GetProgressOwnerWindow()) : nullptr;
    // The dialog changes its owner on its own thread, whichever thread this is
    // (the editor's, while the connection's dialog is up on the event thread).
    if (window && IsOpen())
        m_dialog->SetOwner(window);
}

void ProgressWithUI::Close() {
    // The next dialog may open on another thread: until it has, no thread
    // takes this one's loop for its own.
    m_dialogThread = 0;
    if (m_dialog)
        m_dialog->Close();
}

bool ProgressWithUI::IsOpen() {
    return m_dialog && m_dialog->IsOpen();
}

bool ProgressWithUI::OnDialogThread() {
    return IsOpen() && m_dialogThread.load() == GetCurrentThreadId();
}

bool ProgressWithUI::SetProgress(const char* title, std::uint32_t range, std::uint32_t span,
                                 std::uint32_t offset) {
    if (!IsOpen())
        return false;
    {
        CHfcScopedLock lock(&m_lock);
        m_title = title ? title : "Transferring...";
        m_range = std::max<std::uint32_t>(range, 1);
        m_span = std::max<std::uint32_t>(span, 1);
        m_offset = offset;
    }
    // 0 of 1 puts the bar at O x 1024 / T; the empty detail, not being null, shows the title
    // without a percentage.
    SetProgressPercentText(1, 0, "");
    return true;
}

void ProgressWithUI::SetProgressPercentText(std::uint32_t total, std::uint32_t done,
                                            const char* detail) {
    if (!IsOpen())
        return;
    CHfcScopedLock lock(&m_lock);
    // Example: S 50, O 50 and T 100 with 100 of 200 done give 5000 / 200 + 50 = 75, then 75 x 1024
    // / 100 = 768, shown as 75 %. Dividing done by total first would give 0. The cap at 100
    // applies to the text, not to the position.
    const std::uint32_t position =
        ((m_span * done) / std::max<std::uint32_t>(total, 1) + m_offset) * 1024 / m_range;
    std::string text = m_title + "\n";
    if (detail)
        text += detail;
    else
        text += FormatText("%u %%", std::min<std::uint32_t>(position * 100 / 1024, 100));
    m_dialog->SetProgress(text.c_str(), 1024, static_cast<int>(position));
}

void ProgressWithUI::EndWait(Exchange& exchange) {
    if (exchange.m_inLoop && m_dialog && m_dialog->IsOpen())
        m_dialog->EndLoop();
    else
        SetEvent(exchange.m_event);
}

void ProgressWithUI::Detach(Exchange& exchange) {
    if (m_current == &exchange)
        m_current = nullptr;
    // Tag 0 means that no wait runs the timer. A timer started for another exchange's wait is left
    // running.
    if (m_timerTag != 0 && m_timerTag == exchange.m_tag) {
        m_timerTag = 0;
        SetTimer(0);
    }
}

void ProgressWithUI::Finish(RemoteResult result) {
    CHfcScopedLock lock(&m_lock);
    Exchange* exchange = m_current;
    if (!exchange || (exchange->m_result != kPending && result != kRemoteCancelled))
        return;
    exchange->m_result = result;
    EndWait(*exchange);
}

RemoteResult ProgressWithUI::Restart(Exchange& exchange, RemoteResult initial) {
    // Abandon stores its flag before it takes the lock, and Close sets the
    // give-up before its Finish: either the flag is seen here or their result
    // comes after this one.
    CHfcScopedLock lock(&m_lock);
    if (Exchange* before = m_current; before && before != &exchange) {
        // Nothing can end it any more: it was cut short.
        if (before->m_result == kPending) {
            before->m_result = kRemoteFailed;
            EndWait(*before);
        }
        Detach(*before);
    }
    m_current = &exchange;
    exchange.m_tag = ++m_tag;
    exchange.m_inLoop = false;
    exchange.m_abandoned = false;
    // Clears a signal left from an earlier use of this record, which would end the new wait at
    // once.
    ResetEvent(exchange.m_event);
    // An exchange that starts ended signals neither event nor loop, so the caller has to check the
    // returned result before it waits.
    if (IsCancelled() || m_givenUp.load()) {
        exchange.m_result = IsCancelled() ? kRemoteCancelled : kRemoteFailed;
        exchange.m_abandoned = m_abandoned.load();
    } else {
        exchange.m_result = initial;
    }
    return exchange.m_result;
}

RemoteResult ProgressWithUI::RunningResult() {
    CHfcScopedLock lock(&m_lock);
    return m_current ? m_current->m_result : kRemoteFailed;
}

void ProgressWithUI::FinishTagged(RemoteResult result, std::uint32_t tag) {
    CHfcScopedLock lock(&m_lock);
    // Comparing the tag and storing the result under one hold of the lock keeps a new exchange
    // from starting in between and receiving an old reply.
    if (m_current && m_current->m_tag == tag)
        Finish(result);
}

void ProgressWithUI::BeginLoopWait(Exchange& exchange, int periodMs) {
    // Under the lock, so that the end of another wait (EndLoopWait) cannot
    // come between the mark and the timer (the dispatcher's lock comes
    // after this one).
    CHfcScopedLock lock(&m_lock);
    // An end from here on goes to the dialog's loop; an earlier one has only signalled the event,
    // so the result needs a look between this call and the loop.
    exchange.m_inLoop = true;
    m_timerTag = exchange.m_tag;
    SetTimer(periodMs);
}

void ProgressWithUI::EndLoopWait(Exchange& exchange) {
    CHfcScopedLock lock(&m_lock);
    exchange.m_inLoop = false;
    if (m_timerTag != exchange.m_tag)
        return;
    m_timerTag = 0;
    SetTimer(0);
}

void ProgressWithUI::FailSend(RemoteResult result) {
    CHfcScopedLock lock(&m_lock);
    Exchange* exchange = m_current;
    // Unlike Finish, this also replaces kRemoteOk, so an exchange that started with that result
    // can still fail.
    if (!exchange || (exchange->m_result != kRemoteOk && exchange->m_result != kPending))
        return;
    exchange->m_result = result;
    EndWait(*exchange);
}

void ProgressWithUI::OnTimer(DWORD timerId) {
    if (!m_haveTimer || timerId != m_timerId)
        return;
    const DWORD now = MidiClock::NowMs();
    const DWORD last = m_lastActivity.load();
    const DWORD timeout = m_timeout.load();
    if (now - last < timeout) {
        // The next tick comes when the time-out falls due, not a period later.
        const int period = m_timerPeriod.load();
        const int left = static_cast<int>(timeout - (now - last));
        // Example: time-out 250 ms, period 100 and 200 ms of silence leave 50, so the timer is
        // armed for 50; after a Touch it goes back to 100. Period 0 means the timer was stopped,
        // and a late tick must not restart it.
        const int want = period > 0 ? std::max(1, std::min(period, left)) : 0;
        if (want > 0 && want != m_armedPeriod.load()) {
            m_armedPeriod = want;
            m_dispatcher->SetTimer(m_timerId, want);
        }
        return;
    }
    // Also reached when Touch stored a time later than now: last 1005 and now 1000 differ by
    // 4294967291 unsigned, which would otherwise count as a time-out.
    if (now <= last) {
        // The millisecond counter wrapped: start counting again from now.
        m_lastActivity = now - 10;
        return;
    }
    CHfcScopedLock lock(&m_lock);
    // A timer left by a wait that Close ended times nothing out.
    Exchange* exchange = m_current;
    if (!exchange || m_timerTag != exchange->m_tag || exchange->m_result != kPending)
        return;
    exchange->m_result = kRemoteTimeOut;
    EndWait(*exchange);
}

void ProgressWithUI::OnAsyncDispatch(DWORD, DWORD) {}

void ProgressWithUI::OnCancel() {
    m_cancelled = true;
    CHfcScopedLock lock(&m_lock);
    if (Exchange* exchange = m_current) {
        exchange->m_result = kRemoteCancelled;
        EndWait(*exchange);
    }
}

void ProgressWithUI::Abandon(bool on) {
    // Switching off clears this flag alone; the m_cancelled set through OnCancel stays until Open
    // succeeds or SetCancelled clears it.
    m_abandoned = on;
    if (!on)
        return;
    {
        // Marked before OnCancel wakes the waiter, so that WasAbandoned already answers true when
        // the wait returns.
        CHfcScopedLock lock(&m_lock);
        if (m_current)
            m_current->m_abandoned = true;
    }
    OnCancel();
}

void ProgressWithUI::Touch() {
    m_lastActivity = MidiClock::NowMs();
}

void ProgressWithUI::SetTimer(int periodMs) {
    m_timerPeriod = periodMs;
    m_armedPeriod = periodMs;
    if (m_dispatcher && m_haveTimer)
        m_dispatcher->SetTimer(m_timerId, periodMs);
}
