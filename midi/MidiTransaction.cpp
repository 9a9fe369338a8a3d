#include "midi/MidiTransaction.h"

#include <algorithm>

#include "base/SharedHelpers.h"
#include "midi/MidiClock.h"
#include "midi/SysExFrame.h"
#include "win32/Win32Kernel.h"

MidiTransaction::MidiTransaction(const std::atomic<W35807::IProgressOwner*>* owner)
    : m_owner(owner) {
    mutex = CreateMutexA(nullptr, FALSE, nullptr);
}

MidiTransaction::~MidiTransaction() {
    End();
    CloseAndClearHandle(mutex);
}

RemoteResult MidiTransaction::Start(ProgressWithUI::Exchange& exchange, int mode,
                                    std::uint32_t sendTotal, const std::uint8_t*, std::uint32_t,
                                    const std::uint8_t*, std::uint32_t,
                                    std::uint32_t expectedLength,
                                    const std::vector<std::uint8_t>& replyPattern,
                                    const std::vector<std::uint8_t>& errorPattern) {
    const RemoteResult r = Acquire();
    if (r != kRemoteOk)
        return r;
    Begin(exchange, mode, sendTotal, expectedLength, replyPattern, errorPattern);
    return kRemoteOk;
}

RemoteResult MidiTransaction::Acquire() {
    if (WaitForSingleObject(mutex, 0) != WAIT_OBJECT_0)
        return kRemoteBusy;
    if (m_busy.load()) {
        // The thread that runs the active transaction came back (a handler
        // inside its modal loop): refused, never queued.
        ReleaseMutex(mutex);
        return kRemoteBusy;
    }
    if (m_progress.IsCancelled()) {
        ReleaseMutex(mutex);
        return kRemoteCancelled;
    }
    return kRemoteOk;
}

bool MidiTransaction::Begin(ProgressWithUI::Exchange& exchange, int mode, std::uint32_t sendTotal,
                            std::uint32_t expectedLength,
                            const std::vector<std::uint8_t>& replyPattern,
                            const std::vector<std::uint8_t>& errorPattern) {
    // A transaction that waits is pending from its start, so a reply that
    // comes before the wait begins is not lost; a send-only one is done
    // unless the sender reports otherwise.
    const bool sendOnly = (mode & kSend) && !(mode & kExpectReply);
    const RemoteResult initial = sendOnly ? kRemoteOk : ProgressWithUI::kPending;
    const bool runs = m_progress.Restart(exchange, initial) == initial;
    {
        CHfcScopedLock lock(&m_patternLock);
        m_replyPattern = replyPattern;
        m_errorPattern = errorPattern;
        m_tag = exchange.Tag();
        m_answered = false;
    }
    m_sendTotal = sendTotal;
    m_expectedLength = expectedLength;
    m_mode = mode;
    m_busy = true;

    dialogOpened = false;
    if (!runs)
        return false;
    if (mode & (kTransmitProgress | kReceiveProgress)) {
        dialogOpened = m_progress.Open(Owner());
        if (dialogOpened) {
            const bool tx = mode & kTransmitProgress, rx = mode & kReceiveProgress;
            m_progress.SetProgress(tx && rx ? "Transferring..."
                                   : tx     ? "Transmitting..."
                                            : "Receiving...",
                                   1024, 1024, 0);
        }
    }
    return true;
}

RemoteResult MidiTransaction::Wait(ProgressWithUI::Exchange& exchange, DWORD milliseconds,
                                   const DWORD* since) {
    // The wait is one leg of the exchange's turnaround: while it lasts the
    // thread runs as soon as the reply wakes it, as the link's own do.
    const int priority = GetThreadPriority(GetCurrentThread());
    if (priority < THREAD_PRIORITY_HIGHEST)
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    const RemoteResult result = WaitForResult(exchange, milliseconds, since);
    if (priority < THREAD_PRIORITY_HIGHEST)
        SetThreadPriority(GetCurrentThread(), priority);
    return result;
}

RemoteResult MidiTransaction::WaitForResult(ProgressWithUI::Exchange& exchange, DWORD milliseconds,
                                            const DWORD* since) {
    // Only the thread that opened the dialog runs its loop, and it always
    // does, so that its windows keep painting and a Cancel ends the wait at
    // once, also for an exchange that shows no progress of its own (the
    // device search's identity request). Any other thread would wait there
    // for an end posted to a window it does not own.
    IAsyncProgressUI* dialog = m_progress.Dialog();
    if (dialog && m_progress.OnDialogThread()) {
        m_progress.SetTimeout(milliseconds);
        if (since)
            m_progress.TouchAt(*since);
        else
            m_progress.Touch();
        // A time-out shorter than the timer's period (a short pause) is
        // looked at when it is due, not at the next tick.
        const DWORD period =
            std::min<DWORD>(ProgressWithUI::kTimerPeriodMs, std::max<DWORD>(milliseconds, 1));
        m_progress.BeginLoopWait(exchange, static_cast<int>(period));
        // A loop may end early on a stale end request: it runs again while the
        // result is still open.
        while (exchange.Result() == ProgressWithUI::kPending) {
            if (!dialog->RunModalLoop()) {
                m_progress.FinishTagged(kRemoteFailed, exchange.Tag());
                break;
            }
        }
        m_progress.EndLoopWait(exchange);
        return exchange.Result();
    }
    // Every end of the exchange sets its event; the time-out counts from the
    // start of the wait.
    const DWORD start = since ? *since : MidiClock::NowMs();
    for (;;) {
        if (exchange.Result() != ProgressWithUI::kPending)
            break;
        const DWORD waited = MidiClock::NowMs() - start;
        if (waited >= milliseconds) {
            // Stored only while still pending: a reply that just came stays.
            m_progress.FinishTagged(kRemoteTimeOut, exchange.Tag());
            break;
        }
        MidiClock::WaitEvent(exchange.Event(), milliseconds - waited);
    }
    return exchange.Result();
}

void MidiTransaction::End() {
    if (!m_busy.load())
        return;
    if (dialogOpened) {
        m_progress.Close();
        m_progress.SetCancelled(false);
    }
    dialogOpened = false;
    m_mode = 0;
    // The mutex goes before the mark: once a claimer sees the transaction
    // idle, the mutex is free for it.
    ReleaseMutex(mutex);
    m_busy = false;
}

void MidiTransaction::OnMessage(const std::uint8_t* message, std::uint32_t length,
                                RemoteResult result) {
    std::uint32_t tag;
    {
        // The match and the tag are taken together; the result is stored
        // outside the lock, and only while this exchange is still the one
        // that runs: a reply that comes as its exchange ends is dropped.
        CHfcScopedLock lock(&m_patternLock);
        if (!m_busy.load() || !(m_mode.load() & kExpectReply))
            return;
        const bool reply = MatchSysExPattern(m_replyPattern, message, length);
        if (!reply && !MatchSysExPattern(m_errorPattern, message, length))
            return;
        if (!reply && !IsRemoteInstrumentError(result))
            result = kRemoteFailed;
        tag = m_tag;
        m_answered = true;
    }
    m_progress.FinishTagged(result, tag);
}

void MidiTransaction::OnReceiveProgress(const std::uint8_t* message, std::uint32_t length,
                                        std::uint32_t received) {
    CHfcScopedLock lock(&m_patternLock);
    if (!m_busy.load() || !(m_mode.load() & kExpectReply))
        return;
    if (!MatchSysExPattern(m_replyPattern, message, length) &&
        !MatchSysExPattern(m_errorPattern, message, length))
        return;
    m_progress.Touch();
    if (m_mode.load() & kReceiveProgress)
        m_progress.SetProgressPercentText(m_expectedLength.load(), received, nullptr);
}

void MidiTransaction::OnSendProgress(std::uint32_t sent) {
    if (!m_busy.load())
        return;
    m_progress.Touch();
    if (m_mode.load() & kTransmitProgress)
        m_progress.SetProgressPercentText(m_sendTotal.load(), sent, nullptr);
}

bool MidiTransaction::KeepLateAnswer(bool asked, DWORD timeoutMs) {
    CHfcScopedLock lock(&m_patternLock);
    // Nothing asked (a pause), or the answer came before the Cancel took
    // effect: nothing more comes.
    // Nor is anything waited for once the link's Close has given the exchange
    // up: the next open's instrument owes nothing.
    if (!asked || m_answered || !m_busy.load() || !(m_mode.load() & kExpectReply) ||
        m_replyPattern.empty() || m_progress.IsGivenUp())
        return false;
    m_late.reply = m_replyPattern;
    m_late.error = m_errorPattern;
    m_late.expectedLength = m_expectedLength.load();
    m_late.timeoutMs = timeoutMs;
    m_late.lastActivity = MidiClock::NowMs();
    m_latePending = true;
    return true;
}

bool MidiTransaction::LateAnswerPending(LateAnswer* late) {
    CHfcScopedLock lock(&m_patternLock);
    if (!m_latePending)
        return false;
    if (MidiClock::NowMs() - m_late.lastActivity >= m_late.timeoutMs) {
        m_latePending = false;
        return false;
    }
    if (late)
        *late = m_late;
    return true;
}

void MidiTransaction::OnMessageEnd(const std::uint8_t* head, std::uint32_t headLength) {
    CHfcScopedLock lock(&m_patternLock);
    if (m_busy.load() && (m_mode.load() & kExpectReply) &&
        (MatchSysExPattern(m_replyPattern, head, headLength) ||
         MatchSysExPattern(m_errorPattern, head, headLength)))
        m_answered = true;
}

bool MidiTransaction::OnLateAnswerPiece(const std::uint8_t* head, std::uint32_t headLength,
                                        bool complete, std::uint32_t received) {
    bool waiting;
    std::uint32_t tag;
    {
        CHfcScopedLock lock(&m_patternLock);
        if (!m_latePending)
            return false;
        const DWORD now = MidiClock::NowMs();
        if (now - m_late.lastActivity >= m_late.timeoutMs) {
            m_latePending = false;
            return false;
        }
        if (!MatchSysExPattern(m_late.reply, head, headLength) &&
            !MatchSysExPattern(m_late.error, head, headLength))
            return false;
        m_late.lastActivity = now;
        if (complete)
            m_latePending = false;
        // An exchange that waits for the late answer waits with its patterns;
        // its end, reply or error, is what that exchange waited for.
        waiting = m_busy.load() && (m_mode.load() & kExpectReply) &&
                  m_replyPattern == m_late.reply && m_errorPattern == m_late.error;
        tag = m_tag;
    }
    if (waiting) {
        OnReceiveProgress(head, headLength, received);
        if (complete)
            m_progress.FinishTagged(kRemoteOk, tag);
    }
    return true;
}

void MidiTransaction::ForgetLateAnswer() {
    CHfcScopedLock lock(&m_patternLock);
    m_latePending = false;
}
