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

ProgressWithUI::ProgressWithUI() {
    m_doneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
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
    CloseAndClearHandle(m_doneEvent);
}

bool ProgressWithUI::Open(W35807::IProgressOwner* owner) {
    if (!m_dialog)
        return false;
    HWND window = owner ? reinterpret_cast<HWND>(owner->GetProgressOwnerWindow()) : nullptr;
    if (!m_dialog->Create(window, GetEditorName(m_standalone), true, this))
        return false;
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
    SetProgressPercentText(1, 0, "");
    return true;
}

void ProgressWithUI::SetProgressPercentText(std::uint32_t total, std::uint32_t done,
                                            const char* detail) {
    if (!IsOpen())
        return;
    CHfcScopedLock lock(&m_lock);
    const std::uint32_t position =
        ((m_span * done) / std::max<std::uint32_t>(total, 1) + m_offset) * 1024 / m_range;
    std::string text = m_title + "\n";
    if (detail)
        text += detail;
    else
        text += FormatText("%u %%", std::min<std::uint32_t>(position * 100 / 1024, 100));
    m_dialog->SetProgress(text.c_str(), 1024, static_cast<int>(position));
}

void ProgressWithUI::EndWait() {
    if (m_dialog && m_dialog->IsOpen() && m_modalLoop.load())
        m_dialog->EndLoop();
    else
        SetEvent(m_doneEvent);
}

void ProgressWithUI::Finish(RemoteResult result) {
    CHfcScopedLock lock(&m_lock);
    if (m_result != kPending && result != kRemoteCancelled)
        return;
    m_result = result;
    EndWait();
}

RemoteResult ProgressWithUI::Restart(RemoteResult initial, std::uint32_t* tag) {
    // Abandon stores its flag before it takes the lock, and Close sets the
    // give-up before its Finish: either the flag is seen here or their result
    // comes after this one.
    CHfcScopedLock lock(&m_lock);
    m_modalLoop = false;
    // The exchange before keeps what it ended with; one still pending was
    // cut short (nothing can end it any more).
    m_ended[m_tag % kEndedKept] = {m_tag, m_result == kPending ? kRemoteFailed : m_result};
    *tag = ++m_tag;
    if (IsCancelled() || m_givenUp.load()) {
        m_result = IsCancelled() ? kRemoteCancelled : kRemoteFailed;
        SetEvent(m_doneEvent);
    } else {
        m_result = initial;
        ResetEvent(m_doneEvent);
    }
    return m_result;
}

void ProgressWithUI::FinishTagged(RemoteResult result, std::uint32_t tag) {
    CHfcScopedLock lock(&m_lock);
    if (tag == m_tag)
        Finish(result);
}

std::uint32_t ProgressWithUI::Tag() {
    CHfcScopedLock lock(&m_lock);
    return m_tag;
}

RemoteResult ProgressWithUI::ResultOf(std::uint32_t tag) {
    CHfcScopedLock lock(&m_lock);
    if (tag == m_tag)
        return m_result;
    const EndedExchange& ended = m_ended[tag % kEndedKept];
    return ended.tag == tag ? ended.result : kRemoteFailed;
}

void ProgressWithUI::SetTimerFor(std::uint32_t tag, int periodMs) {
    // Under the lock, so that the end of another wait (EndWaitOf) cannot
    // come between the mark and the timer (the dispatcher's lock comes
    // after this one).
    CHfcScopedLock lock(&m_lock);
    m_timerTag = tag;
    SetTimer(periodMs);
}

void ProgressWithUI::EndWaitOf(std::uint32_t tag) {
    CHfcScopedLock lock(&m_lock);
    if (tag == m_tag)
        m_modalLoop = false;
    if (m_timerTag != tag)
        return;
    m_timerTag = 0;
    SetTimer(0);
}

void ProgressWithUI::FailSend(RemoteResult result) {
    CHfcScopedLock lock(&m_lock);
    if (m_result != kRemoteOk && m_result != kPending)
        return;
    m_result = result;
    EndWait();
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
        const int want = period > 0 ? std::max(1, std::min(period, left)) : 0;
        if (want > 0 && want != m_armedPeriod.load()) {
            m_armedPeriod = want;
            m_dispatcher->SetTimer(m_timerId, want);
        }
        return;
    }
    if (now <= last) {
        // The millisecond counter wrapped: start counting again from now.
        m_lastActivity = now - 10;
        return;
    }
    CHfcScopedLock lock(&m_lock);
    // A timer left by a wait that Close ended times nothing out.
    if (m_timerTag != m_tag || m_result != kPending)
        return;
    m_result = kRemoteTimeOut;
    EndWait();
}

void ProgressWithUI::OnAsyncDispatch(DWORD, DWORD) {}

void ProgressWithUI::OnCancel() {
    m_cancelled = true;
    CHfcScopedLock lock(&m_lock);
    m_result = kRemoteCancelled;
    EndWait();
}

void ProgressWithUI::Abandon(bool on) {
    m_abandoned = on;
    if (!on)
        return;
    {
        CHfcScopedLock lock(&m_lock);
        m_abandonedTag = m_tag;
    }
    OnCancel();
}

bool ProgressWithUI::WasAbandoned(std::uint32_t tag) {
    CHfcScopedLock lock(&m_lock);
    return m_abandonedTag == tag;
}

RemoteResult ProgressWithUI::Result() {
    CHfcScopedLock lock(&m_lock);
    return m_result;
}

void ProgressWithUI::SetResult(RemoteResult result) {
    CHfcScopedLock lock(&m_lock);
    m_result = result;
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
