// The sender thread: it takes the message of the active transaction from the
// caller and puts it on the output port in pieces of 1024 bytes, under the
// output mutex, so that timed short messages never fall inside it. Between
// transactions it sends the link's queue of waiting messages (parameter
// changes, and the program changes made after them).
#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/IXThreadProc.h"
#include "base/SharedHelpers.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/MidiClock.h"
#include "midi/SevenBitEncoder.h"
#include "win32/Win32Kernel.h"

bool CRemoteMIDIImpl::StartSender() {
    if (m_senderThread)
        StopSender(std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseStatusMs));
    ResetEvent(m_senderWake);
    ResetEvent(m_senderDone);
    m_senderRunning = true;
    m_lastSendEndUs = MidiClock::MarkUs();
    m_senderThread = StartXThread(this, THREAD_PRIORITY_TIME_CRITICAL);
    CHfcScopedLock lock(&m_sendLock);
    m_senderTakesJobs = m_senderThread != nullptr;
    return m_senderThread != nullptr;
}

std::uint32_t CRemoteMIDIImpl::WakeSender(const SendJob& job) {
    std::uint32_t seq;
    {
        CHfcScopedLock lock(&m_sendLock);
        if (!m_senderTakesJobs || m_transaction.Progress().IsGivenUp()) {
            // With no sender (a link closed or never opened), or for an
            // exchange the closing link gave up, nothing is sent: the
            // message must not count as sent.
            if (job.mode & MidiTransaction::kSend)
                FailJob(job.mode, kRemoteFailed);
            return 0;
        }
        seq = m_wakeSeq.fetch_add(1) + 1;
        m_job = job;
        m_job.seq = seq;
        m_job.handedUs = MidiClock::MarkUs();
    }
    SetEvent(m_senderWake);
    return seq;
}

void CRemoteMIDIImpl::FailJob(int mode, RemoteResult result) {
    if (mode & MidiTransaction::kExpectReply)
        m_transaction.Progress().Finish(result);
    else
        m_transaction.Progress().FailSend(result);
}

void CRemoteMIDIImpl::ReportJobFailure(const SendJob& job, RemoteResult result) {
    // Looked at and stored under the lock the caller gives the job up
    // under: once it has, its transaction may have ended and the next one
    // begun, which must not get this result.
    CHfcScopedLock lock(&m_sendLock);
    if (m_abandonedSeq < job.seq && m_transaction.IsBusy())
        FailJob(job.mode, result);
}

void CRemoteMIDIImpl::EndUnfinishedJob() {
    CHfcScopedLock lock(&m_sendLock);
    const SendJob job = m_job;
    m_job = SendJob{};
    if (job.seq == 0 || m_doneSeq.load() >= job.seq)
        return;
    // Not abandoned: its caller is still in WaitSender, so the transaction
    // is still its own.
    if (m_abandonedSeq < job.seq) {
        if (job.mode & MidiTransaction::kSend)
            FailJob(job.mode, kRemoteFailed);
        m_abandonedSeq = job.seq;
    }
    m_doneSeq = job.seq;
    SetEvent(m_senderDone);
}

bool CRemoteMIDIImpl::WaitSender(std::uint32_t seq) {
    if (seq == 0)
        return true;
    // The sender gives up a piece after the piece time-out and then sends one
    // lone F7 under the same limit: beyond that it is stuck in the driver.
    DWORD limit = 2 * m_pieceTimeoutMs.load() + 1000;
    if (const DWORD cap = m_senderWaitCapMs.load())
        limit = std::min(limit, cap);
    const DWORD start = timeGetTime();
    while (m_doneSeq.load() < seq) {
        if (timeGetTime() - start >= limit || WaitGivenUp()) {
            // The caller's buffers are about to go: the sender must not read them again.
            CHfcScopedLock lock(&m_sendLock);
            m_abandonedSeq = std::max(m_abandonedSeq, seq);
            return m_doneSeq.load() >= seq;
        }
        WaitForSingleObject(m_senderDone, 10);
    }
    return true;
}

void CRemoteMIDIImpl::StopSender(SteadyTime by) {
    {
        CHfcScopedLock lock(&m_sendLock);
        m_senderTakesJobs = false;
    }
    m_senderRunning = false;
    SetEvent(m_senderWake);
    if (WaitForSingleObject(m_senderThread, MsUntil(by, 0)) == WAIT_TIMEOUT) {
        // The port has not finished the message in time: it closes next, so
        // what it is sending is cut short (its buffer comes back failed).
        do
            AbortOutputs();
        while (WaitForSingleObject(m_senderThread, 20) == WAIT_TIMEOUT);
    }
    CloseAndClearHandle(m_senderThread);
    EndUnfinishedJob();
}

DWORD CRemoteMIDIImpl::MsUntil(SteadyTime until, DWORD least) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    return static_cast<DWORD>(std::max<long long>(left, least));
}

void CRemoteMIDIImpl::AbortOutputs() {
    if (CMIDIOut* out = m_output.load())
        out->Abort();
    for (CMIDIOut* out : m_retiredOutputs)
        out->Abort();
}

bool CRemoteMIDIImpl::Abandoned(std::uint32_t seq) {
    // The caller of an abandoned job has gone: its buffers and its transaction
    // are no longer there.
    CHfcScopedLock lock(&m_sendLock);
    return seq != 0 && m_abandonedSeq >= seq;
}

DWORD CRemoteMIDIImpl::Run() {
    for (;;) {
        WaitForSingleObject(m_senderWake, INFINITE);
        // A transaction's message first; between them, the queued messages
        // that may leave now.
        for (;;) {
            if (!m_senderRunning.load())
                return 0;
            SendJob job;
            {
                CHfcScopedLock lock(&m_sendLock);
                job = m_job;
            }
            if (job.seq != 0 && job.seq > m_doneSeq.load()) {
                RunJob(job);
                continue;
            }
            if (!SendNextQueued())
                break;
        }
    }
}

void CRemoteMIDIImpl::RunJob(const SendJob& job) {
    // The pause before a request whose answer is shown as progress: 5 ms
    // on the link's clock, counted from when the request was handed over
    // and at least from the end of the link's last message, so that the
    // time this thread takes to wake is part of it and not added to it.
    if (job.mode & MidiTransaction::kReceiveProgress)
        MidiClock::SleepSince(std::max(job.handedUs, m_lastSendEndUs), 5);
    if ((job.mode & MidiTransaction::kSend) && !job.output) {
        // No output to send on: the message cannot leave.
        ReportJobFailure(job, kRemoteFailed);
    } else if (job.mode & MidiTransaction::kSend) {
        CMIDIOut* out = job.output;
        HANDLE mutex = out->OutputMutex();
        if (mutex)
            WaitForSingleObject(mutex, INFINITE);
        // Short messages queued before this one (a program change) go first.
        out->SendDue(MidiNowUs());
        RemoteResult r = SendTransaction(job);
        IMIDIOut* port = out->ActivePort();
        if (r != kRemoteOk && port && port->IsOpen() && m_senderRunning.load()) {
            // The instrument never stays inside an unfinished message (a
            // closing link does not wait for it: the next message's F0 ends it).
            const std::uint8_t f7 = 0xF7;
            port->SendLong(&f7, 1, m_pieceTimeoutMs.load());
            if (HANDLE wake = out->WakeEvent())
                SetEvent(wake);
        }
        // A message that did not leave gets no answer: fail now.
        if (r != kRemoteOk)
            ReportJobFailure(job, r);
        else
            m_sentWholeSeq = job.seq;
        m_lastSendEndUs = MidiClock::MarkUs();
        if (mutex)
            ReleaseMutex(mutex);
    }
    m_doneSeq = job.seq;
    SetEvent(m_senderDone);
}

RemoteResult CRemoteMIDIImpl::SendQueued(const QueuedMessage& message) {
    CMIDIOut* out = m_output.load();
    if (!out)
        return kRemoteFailed;
    HANDLE mutex = out->OutputMutex();
    if (mutex)
        WaitForSingleObject(mutex, INFINITE);
    out->SendDue(MidiNowUs());
    IMIDIOut* port = out->ActivePort();
    RemoteResult r = kRemoteFailed;
    if (port && port->IsOpen()) {
        if (message.keyLength == 0) {
            r = port->SendShort(message.bytes, message.length) ? kRemoteOk : kRemoteFailed;
        } else {
            r = port->SendLong(message.bytes, message.length, m_pieceTimeoutMs.load())
                    ? kRemoteOk
                    : kRemoteFailed;
            if (r != kRemoteOk && port->IsOpen() && m_senderRunning.load()) {
                const std::uint8_t f7 = 0xF7;
                port->SendLong(&f7, 1, m_pieceTimeoutMs.load());
            }
        }
    }
    if (HANDLE wake = out->WakeEvent())
        SetEvent(wake);
    m_lastSendEndUs = MidiClock::MarkUs();
    if (mutex)
        ReleaseMutex(mutex);
    return r;
}

RemoteResult CRemoteMIDIImpl::SendTransaction(const SendJob& job) {
    std::uint8_t buffer[1024];
    std::uint32_t fill = 0, sent = 0;
    CMIDIOut* out = job.output;
    ProgressWithUI& progress = m_transaction.Progress();
    const DWORD pieceTimeout = m_pieceTimeoutMs.load();

    auto abandoned = [&] { return m_abandonedSeq >= job.seq && job.seq != 0; };
    auto flush = [&]() -> RemoteResult {
        IMIDIOut* port = out->ActivePort();
        RemoteResult r = kRemoteFailed;
        if (port && port->IsOpen())
            r = port->SendLong(buffer, fill, pieceTimeout) ? kRemoteOk : kRemoteFailed;
        if (HANDLE wake = out->WakeEvent())
            SetEvent(wake);
        return r;
    };
    auto piece = [&]() -> RemoteResult {
        RemoteResult r = flush();
        if (r != kRemoteOk)
            return r;
        sent += fill;
        fill = 0;
        if (!Abandoned(job.seq))
            m_transaction.OnSendProgress(sent);
        return kRemoteOk;
    };

    // The header, as it is.
    for (std::uint32_t at = 0; at < job.headerLength;) {
        if (progress.IsCancelled())
            return kRemoteCancelled;
        {
            CHfcScopedLock lock(&m_sendLock);
            if (abandoned())
                return kRemoteFailed;
            const std::uint32_t n = std::min(job.headerLength - at, 1024 - fill);
            std::memcpy(buffer + fill, job.header + at, n);
            fill += n;
            at += n;
        }
        if (fill == 1024)
            if (RemoteResult r = piece())
                return r;
    }
    // The data, packed on the fly, then F7.
    if (job.data) {
        if (progress.IsCancelled())
            return kRemoteCancelled;
        SevenBitEncoder encoder(job.data, job.dataLength);
        for (;;) {
            std::uint32_t n;
            {
                CHfcScopedLock lock(&m_sendLock);
                if (abandoned())
                    return kRemoteFailed;
                n = encoder.Read(buffer + fill, 1024 - fill);
            }
            if (n == 0) {
                if (fill == 1024)
                    if (RemoteResult r = piece())
                        return r;
                buffer[fill++] = 0xF7;
                break;
            }
            fill += n;
            if (fill == 1024)
                if (RemoteResult r = piece())
                    return r;
            if (progress.IsCancelled())
                return kRemoteCancelled;
        }
    }
    if (progress.IsCancelled())
        return kRemoteCancelled;
    if (fill != 0) {
        if (RemoteResult r = flush())
            return r;
        if (!Abandoned(job.seq))
            m_transaction.OnSendProgress(sent + fill);
    }
    return kRemoteOk;
}
