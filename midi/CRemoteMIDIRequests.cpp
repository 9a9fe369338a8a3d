// Transactions, the single messages, dump requests, dumps, write and store
// requests, and the pause.
#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <thread>

#include "midi/CRemoteMIDIImpl.h"
#include "midi/MidiClock.h"
#include "midi/SysExFrame.h"
#include "win32/Win32Kernel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSendOnly = MidiTransaction::kSend;
constexpr int kSendWait = MidiTransaction::kSend | MidiTransaction::kExpectReply;
constexpr int kSendWaitTx = kSendWait | MidiTransaction::kTransmitProgress;
constexpr int kSendWaitRx = kSendWait | MidiTransaction::kReceiveProgress;
constexpr int kSendWaitBoth = kSendWaitTx | MidiTransaction::kReceiveProgress;

// F0 42 (30|g) 00 01 16 function fields..., with the closing F7 when asked.
Bytes Frame(std::uint8_t g, std::uint8_t function, std::initializer_list<int> fields,
            bool close = true) {
    Bytes m = MakeReplyPattern(g, function);
    for (int f : fields)
        m.push_back(static_cast<std::uint8_t>(f & 0x7F));
    if (close)
        m.push_back(0xF7);
    return m;
}

// A 32-bit value in five groups: bits 28-31, 21-27, 14-20, 7-13, 0-6.
void PushValue(Bytes& m, std::int32_t value) {
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    m.push_back(static_cast<std::uint8_t>((v >> 28) & 0x0F));
    m.push_back(static_cast<std::uint8_t>((v >> 21) & 0x7F));
    m.push_back(static_cast<std::uint8_t>((v >> 14) & 0x7F));
    m.push_back(static_cast<std::uint8_t>((v >> 7) & 0x7F));
    m.push_back(static_cast<std::uint8_t>(v & 0x7F));
}

// Item sizes.
constexpr std::uint32_t kProgram = 2140, kCombi = 1980, kDrumKit = 8728;
constexpr std::uint32_t kProgramBank = 128 * kProgram, kCombiBank = 128 * kCombi;
constexpr std::uint32_t kSeqRecord = 1984;

// Address bytes 8 to 10 of one drum kit.
void KitAddress(std::int32_t bank, std::int32_t kit, int* b8, int* b10) {
    if (kit >= 32) {
        *b8 = 0x40 + (kit - 32) / 16;
        *b10 = (kit - 32) % 16;
    } else {
        *b8 = bank == 0 ? 0x00 : bank == 1 ? 0x40 : 0x00;
        *b10 = kit;
    }
}

// A dump request, F0 42 3g 00 01 16 72 kind b8 b9 b10 F7. Its answer is the
// dump of the same kind and address: a dump of another kind, bank or number,
// which the instrument may send on its own at any time, is stored where its
// header says but does not end the request. A status reply instead is the
// instrument's refusal.
RemoteResult RequestDumpOf(CRemoteMIDIImpl& link, std::uint8_t g, int mode,
                           std::initializer_list<int> address, std::uint32_t expectedLength,
                           DWORD timeoutMs) {
    const Bytes request = Frame(g, SysEx::kDumpRequest, address);
    Bytes reply = MakeReplyPattern(g, SysEx::kDump);
    for (int b : address)
        reply.push_back(static_cast<std::uint8_t>(b & 0x7F));
    return link.Transact(mode, static_cast<std::uint32_t>(request.size()), request, nullptr, 0,
                         expectedLength, reply, MakeReplyPattern(g, SysEx::kStatusReply),
                         timeoutMs);
}

// A message the instrument acknowledges with status 24 00 (write and store
// requests, the dumps the editor sends); any other status reply is the error.
RemoteResult SendAcknowledged(CRemoteMIDIImpl& link, std::uint8_t g, int mode,
                              std::uint32_t sendTotal, const Bytes& header,
                              const std::uint8_t* data, std::uint32_t dataLength,
                              std::uint32_t expectedLength, DWORD timeoutMs) {
    return link.Transact(mode, sendTotal, header, data, dataLength, expectedLength,
                         MakeStatusPattern(g, 0), MakeReplyPattern(g, SysEx::kStatusReply),
                         timeoutMs);
}

// A write or store request, acknowledged once the instrument's memory is written.
RemoteResult SendMemoryRequest(CRemoteMIDIImpl& link, std::uint8_t g, std::uint8_t function,
                               std::initializer_list<int> fields, DWORD timeoutMs) {
    const Bytes request = Frame(g, function, fields);
    return SendAcknowledged(link, g, kSendWait, static_cast<std::uint32_t>(request.size()), request,
                            nullptr, 0, 10, timeoutMs);
}

// A dump the editor sends: the header F0 42 3g 00 01 16 function fields...,
// then the packed data and F7.
RemoteResult SendDumpOf(CRemoteMIDIImpl& link, std::uint8_t g, int mode, std::uint32_t sendTotal,
                        std::uint8_t function, std::initializer_list<int> fields,
                        const std::uint8_t* data, std::uint32_t dataLength,
                        std::uint32_t expectedLength, DWORD timeoutMs) {
    return SendAcknowledged(link, g, mode, sendTotal, Frame(g, function, fields, false), data,
                            dataLength, expectedLength, timeoutMs);
}

// After a dump that went through, the write that stores it, once the
// instrument has had time to take the dump in.
template <typename Write> RemoteResult ThenWrite(RemoteResult r, bool write, Write writeRequest) {
    if (r == kRemoteOk && write) {
        MidiClock::SleepMs(100);
        r = writeRequest();
    }
    return r;
}

// step(0) to step(count - 1) in order, stopping at the first that fails.
template <typename Step> RemoteResult EachUntilFailure(std::int32_t count, Step step) {
    for (std::int32_t i = 0; i < count; ++i)
        if (RemoteResult r = step(i))
            return r;
    return kRemoteOk;
}

} // namespace

// ---- transactions ----------------------------------------------------------------------

RemoteResult CRemoteMIDIImpl::Transact(int mode, std::uint32_t sendTotal, const Bytes& header,
                                       const std::uint8_t* data, std::uint32_t dataLength,
                                       std::uint32_t expectedLength, const Bytes& reply,
                                       const Bytes& error, DWORD timeoutMs, bool checkOpen) {
    // The instrument answers in order: nothing goes to it while it still
    // gives an answer that a Cancel stopped waiting for.
    if (mode & MidiTransaction::kSend)
        if (RemoteResult r = AwaitLateAnswer(checkOpen))
            return r;
    std::uint64_t claim = 0;
    if (RemoteResult r = ClaimLink(&claim, checkOpen))
        return r;
    return RunAcquired(claim, mode, sendTotal, header, data, dataLength, expectedLength, reply,
                       error, timeoutMs);
}

RemoteResult CRemoteMIDIImpl::AwaitLateAnswer(bool checkOpen) {
    ProgressWithUI& progress = m_transaction.Progress();
    for (;;) {
        if (!m_transaction.LateAnswerPending())
            return kRemoteOk;
        // Close's own messages are bounded by Close, not by the instrument.
        if (m_closing.load() && std::this_thread::get_id() == m_closingThread.load())
            return kRemoteOk;
        std::uint64_t claim = 0;
        if (RemoteResult r = ClaimLink(&claim, checkOpen))
            return r;
        MidiTransaction::LateAnswer late;
        if (!m_transaction.LateAnswerPending(&late)) {
            ReleaseLink(claim);
            return kRemoteOk;
        }
        // Shown in the dialog that is open, or in one of its own with the
        // answer's progress.
        const int mode = MidiTransaction::kExpectReply |
                         (progress.IsOpen() ? 0 : MidiTransaction::kReceiveProgress);
        ProgressWithUI::Exchange exchange(progress);
        RemoteResult r;
        if (!m_transaction.Begin(exchange, mode, 0, late.expectedLength, late.reply, late.error)) {
            r = exchange.Result();
        } else if (!m_transaction.LateAnswerPending(&late)) {
            // Its end came while the wait began, before the exchange could
            // hear it.
            r = kRemoteOk;
        } else {
            // The time-out counts from the answer's last piece. The dialog's
            // loop also counts the pieces that come meanwhile; a plain wait
            // ends at the silence seen at its start, and looks again.
            r = m_transaction.Wait(exchange, late.timeoutMs, &late.lastActivity);
        }
        ReleaseLink(claim);
        // The answer came, or its silence is to be looked at again; Cancel,
        // an abandon or Close end the wait.
        if (r != kRemoteOk && r != kRemoteTimeOut)
            return r;
    }
}

RemoteResult CRemoteMIDIImpl::RunAcquired(std::uint64_t claim, int mode, std::uint32_t sendTotal,
                                          const Bytes& header, const std::uint8_t* data,
                                          std::uint32_t dataLength, std::uint32_t expectedLength,
                                          const Bytes& reply, const Bytes& error, DWORD timeoutMs) {
    // Every result this exchange answers is its own record's: Close may end
    // it inside its wait's loop, and other exchanges run there before the
    // wait resumes.
    ProgressWithUI& progress = m_transaction.Progress();
    ProgressWithUI::Exchange exchange(progress);
    const bool runs = m_transaction.Begin(exchange, mode, sendTotal, expectedLength, reply, error);
    if (!runs) {
        // Cancelled, abandoned or given up before it started: nothing is sent.
        const RemoteResult result = exchange.Result();
        ReleaseLink(claim);
        return result;
    }
    SendJob job;
    job.mode = mode;
    job.header = header.data();
    job.headerLength = static_cast<std::uint32_t>(header.size());
    job.data = data;
    job.dataLength = dataLength;
    job.output = m_output.load();
    const std::uint32_t seq = WakeSender(job);

    RemoteResult result = kRemoteOk;
    if (mode & MidiTransaction::kExpectReply)
        result = m_transaction.Wait(exchange, timeoutMs);
    if (progress.IsCancelled())
        m_receive.SetDiscard();
    const bool senderDone = WaitSender(seq);
    // Cancelled, the instrument still gives the answer it was asked for (or
    // was giving): it is waited for before anything else is sent, and dropped.
    if ((mode & MidiTransaction::kExpectReply) && result == kRemoteCancelled) {
        const bool asked = !(mode & MidiTransaction::kSend) ||
                           (senderDone && seq != 0 && m_sentWholeSeq.load() == seq);
        m_transaction.KeepLateAnswer(asked, timeoutMs);
    }
    if (!(mode & MidiTransaction::kExpectReply))
        result = exchange.Result(); // what the port made of the message
    if (!senderDone && !RemoteFailed(result))
        result = kRemoteTimeOut;
    ReleaseLink(claim);
    return result;
}

// ---- the queue of messages waiting for the link ----------------------------------------

RemoteResult CRemoteMIDIImpl::ClaimLink(std::uint64_t* claim, bool checkOpen) {
    std::uint64_t through;
    {
        // The claim takes effect under the lock Close sets its flag under:
        // while the link closes only Close's own exchange may run. Close
        // marks the link not open before it clears the flag under this lock,
        // so a caller that found the link open before Close cannot claim the
        // closed link after it.
        std::lock_guard<std::mutex> lock(m_editLock);
        if (m_closing.load() && std::this_thread::get_id() != m_closingThread.load())
            return kRemoteFailed;
        if (checkOpen && !m_linkOpen.load())
            return kRemoteFailed;
        // The link is free only once the claim before has ended on its own
        // thread, its mutex released.
        if (m_linkHeld)
            return kRemoteBusy;
        const RemoteResult r = m_transaction.Acquire();
        if (r != kRemoteOk)
            return r;
        m_linkHeld = true;
        m_linkHolder = std::this_thread::get_id();
        *claim = ++m_claimNumber;
        through = m_lastSeq;
        m_flushSeq = through;
    }
    if (WaitQueuedThrough(through))
        return kRemoteOk;
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        ReleaseMutex(m_transaction.mutex);
        ClearClaim();
    }
    m_queueChanged.notify_all();
    WakeSenderThread();
    return m_waitsAbandoned.load() ? kRemoteCancelled
           : m_closing.load()      ? kRemoteFailed
                                   : kRemoteTimeOut;
}

void CRemoteMIDIImpl::ReleaseLink(std::uint64_t claim) {
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        if (!m_linkHeld || m_claimNumber != claim)
            return;
    }
    // Only this thread ends its claim (Close, when it runs on this thread
    // inside the exchange, has done so already): the mutex is released by the
    // thread that took it. The link stays held until it is, so no other claim
    // comes in between.
    m_transaction.End();
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        ClearClaim();
    }
    m_queueChanged.notify_all();
    WakeSenderThread();
}

void CRemoteMIDIImpl::ClearClaim() {
    m_linkHeld = false;
    m_linkHolder = std::thread::id();
    if (m_claimGivenUp) {
        m_claimGivenUp = false;
        m_transaction.Progress().GiveUp(false);
    }
}

bool CRemoteMIDIImpl::WaitClaimEnded(SteadyTime until) {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_editLock);
    m_queueChanged.wait_until(lock, until, [&] { return !m_linkHeld || m_linkHolder == self; });
    return !m_linkHeld;
}

void CRemoteMIDIImpl::WakeSenderThread() {
    if (HANDLE wake = m_senderWake)
        SetEvent(wake);
}

bool CRemoteMIDIImpl::WaitQueuedThrough(std::uint64_t seq) {
    DWORD limit = 2 * m_pieceTimeoutMs.load() + 1000;
    if (const DWORD cap = m_senderWaitCapMs.load())
        limit = std::min(limit, cap);
    std::unique_lock<std::mutex> lock(m_editLock);
    // Messages dropped unsent by Close have not left: what was to follow
    // them must not go as if they had.
    const std::uint64_t drops = m_drops;
    auto left = [&] { return m_drops == drops && (m_queue.empty() || m_queue.front().seq > seq); };
    if (left())
        return true;
    WakeSenderThread();
    while (!left()) {
        // Nobody sends them any more (the link is closing), or the wait was
        // given up.
        if (!m_senderRunning.load() || m_drops != drops || WaitGivenUp())
            return false;
        const std::uint64_t front = m_queue.front().seq;
        if (!m_queueChanged.wait_for(lock, std::chrono::milliseconds(limit), [&] {
                return m_queue.empty() || m_queue.front().seq != front || !m_senderRunning.load() ||
                       m_drops != drops || WaitGivenUp();
            }))
            return false;
    }
    return true;
}

bool CRemoteMIDIImpl::SendWaitingBeforeClose(SteadyTime sendBy, SteadyTime finishBy,
                                             std::size_t* dropped) {
    std::unique_lock<std::mutex> lock(m_editLock);
    const std::uint64_t failedBefore = m_failedSends;
    // Everything made so far leaves, also past an exchange that holds the link.
    m_flushSeq = m_lastSeq;
    WakeSenderThread();
    m_queueChanged.wait_until(lock, sendBy, [&] {
        return m_queue.empty() || m_failedSends != failedBefore || !m_senderRunning.load();
    });
    // The sender takes nothing more; only the message on its way may still
    // go (it stays first in the queue until it has, so that a caller waiting
    // for it gets what the port made of it).
    const bool onItsWay = !m_queue.empty() && m_queue.front().seq == m_sendingSeq;
    *dropped = DropQueued(onItsWay ? 1 : 0);
    m_queueChanged.notify_all();
    const bool finished = m_queueChanged.wait_until(
        lock, finishBy, [&] { return m_sendingSeq == 0 || !m_senderRunning.load(); });
    return finished && m_sendingSeq == 0 && m_failedSends == failedBefore;
}

std::size_t CRemoteMIDIImpl::DropQueued(std::size_t keep) {
    if (m_queue.size() <= keep)
        return 0;
    const std::size_t dropped = m_queue.size() - keep;
    // A range that goes on from an earlier drop of the same closing keeps its start.
    const std::uint64_t first = m_queue[keep].seq;
    if (m_droppedFrom == 0 || m_droppedThrough < first)
        m_droppedFrom = first;
    m_droppedThrough = m_lastSeq;
    ++m_drops;
    m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(keep), m_queue.end());
    return dropped;
}

RemoteResult CRemoteMIDIImpl::SendEdit(const Bytes& message, bool selectsSound) {
    if (!m_linkOpen.load())
        return kRemoteFailed;
    if (m_closing.load()) {
        // Counted with what the closing drops; the model keeps the value.
        std::lock_guard<std::mutex> lock(m_editLock);
        ++m_refusedWhileClosing;
        return kRemoteFailed;
    }
    // No sender thread (ports never opened): nothing is sent, as for a
    // transaction without one.
    if (!m_senderRunning.load())
        return kRemoteOk;
    const bool cancelled = m_transaction.Progress().IsCancelled();
    QueuedMessage queued;
    queued.length = static_cast<std::uint8_t>(message.size());
    queued.keyLength = static_cast<std::uint8_t>(message.size() - 6);
    queued.selectsSound = selectsSound;
    std::copy(message.begin(), message.end(), queued.bytes);

    std::unique_lock<std::mutex> lock(m_editLock);
    if (m_closing.load()) {
        ++m_refusedWhileClosing;
        return kRemoteFailed;
    }
    const bool alone = m_queue.empty() && !m_linkHeld && !cancelled;
    if (!selectsSound) {
        // The newest value replaces an older one still waiting, back to the
        // last message that selects a sound, the one on its way, or those
        // that must go before the exchange that holds the link.
        for (auto it = m_queue.end(); it != m_queue.begin();) {
            --it;
            if (it->selectsSound || it->seq <= m_flushSeq || it->seq == m_sendingSeq)
                break;
            if (it->keyLength == queued.keyLength && it->length == queued.length &&
                std::equal(it->bytes, it->bytes + it->keyLength, queued.bytes)) {
                m_queue.erase(it);
                break;
            }
        }
    }
    if (m_queue.size() >= kMaxPendingEdits)
        return kRemoteBusy;
    queued.seq = ++m_lastSeq;
    // Made while the link was free, it leaves also when a claim or a Cancel
    // comes before the sender has taken it.
    if (alone)
        m_flushSeq = queued.seq;
    m_queue.push_back(queued);
    WakeSenderThread();
    if (!alone)
        return kRemoteOk;
    // Nothing waited and the link was free: the caller waits for its own
    // message, as long as a transaction waits for the sender.
    const DWORD limit = 2 * m_pieceTimeoutMs.load() + 1000;
    const std::uint64_t seq = queued.seq;
    if (!m_queueChanged.wait_for(lock, std::chrono::milliseconds(limit), [&] {
            return m_queue.empty() || m_queue.front().seq > seq || !m_senderRunning.load() ||
                   WaitGivenUp();
        }))
        return kRemoteTimeOut;
    if (m_sentSeq == seq)
        return m_sentResult;
    // Dropped unsent by Close; otherwise it left (the result went to a later
    // message's) or still waits (the wait was given up).
    return m_droppedFrom != 0 && seq >= m_droppedFrom && seq <= m_droppedThrough ? kRemoteFailed
                                                                                 : kRemoteOk;
}

RemoteResult CRemoteMIDIImpl::SendSoundSelect(std::int64_t timeUs,
                                              std::initializer_list<ShortMessage> messages) {
    std::unique_lock<std::mutex> lock(m_editLock);
    if (m_closing.load()) {
        m_refusedWhileClosing += messages.size();
        return kRemoteFailed;
    }
    if (m_queue.empty()) {
        // Nothing waits: on the output at once, the first failure answered.
        for (const ShortMessage& m : messages)
            if (RemoteResult r = QueueNow(timeUs, m.bytes, m.length))
                return r;
        return kRemoteOk;
    }
    if (m_queue.size() + messages.size() > kMaxPendingEdits)
        return kRemoteQueueFull;
    for (const ShortMessage& m : messages) {
        QueuedMessage queued;
        queued.seq = ++m_lastSeq;
        queued.length = static_cast<std::uint8_t>(m.length);
        queued.selectsSound = true;
        std::copy(m.bytes, m.bytes + m.length, queued.bytes);
        m_queue.push_back(queued);
    }
    WakeSenderThread();
    return kRemoteOk;
}

bool CRemoteMIDIImpl::SendNextQueued() {
    const bool cancelled = m_transaction.Progress().IsCancelled();
    QueuedMessage message;
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        if (m_queue.empty())
            return false;
        const QueuedMessage& front = m_queue.front();
        // While an exchange holds the link, or a cancelled transfer has not
        // ended, only what must go before the exchange leaves.
        if (front.seq > m_flushSeq && (m_linkHeld || cancelled))
            return false;
        message = front;
        m_sendingSeq = front.seq;
    }
    const RemoteResult r = SendQueued(message);
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        m_sendingSeq = 0;
        if (!m_queue.empty() && m_queue.front().seq == message.seq)
            m_queue.pop_front();
        m_sentSeq = message.seq;
        m_sentResult = r;
        if (r != kRemoteOk)
            ++m_failedSends;
    }
    m_queueChanged.notify_all();
    return true;
}

std::size_t CRemoteMIDIImpl::PendingEdits() {
    std::lock_guard<std::mutex> lock(m_editLock);
    return m_queue.size();
}

RemoteResult CRemoteMIDIImpl::Pause(std::uint32_t milliseconds) {
    const bool dialog = m_transaction.Progress().IsOpen();
    const Bytes none;
    std::uint64_t claim = 0;
    if (RemoteResult r = ClaimLink(&claim))
        return r;
    // A pause that starts cancelled or abandoned is refused as one that
    // could not start. One that runs its time answers success; one that Close
    // or an abandon cut short answers so.
    RemoteResult r = kRemoteOk;
    ProgressWithUI::Exchange exchange(m_transaction.Progress());
    if (m_transaction.Begin(exchange, dialog ? MidiTransaction::kReceiveProgress : 0, 0, 1, none,
                            none)) {
        const RemoteResult waited = m_transaction.Wait(exchange, milliseconds);
        if (waited == kRemoteFailed || (waited == kRemoteCancelled && exchange.WasAbandoned()))
            r = waited;
    } else {
        r = exchange.Result();
    }
    ReleaseLink(claim);
    return r;
}

void CRemoteMIDIImpl::OnAsyncDispatch(DWORD code, DWORD) {
    if (code != 1)
        return;
    if (m_transaction.IsBusy() || m_transaction.Progress().IsOpen())
        return;
    std::uint32_t expected = 0;
    Bytes header;
    if (!m_receive.PeekHeader(&expected, &header) || header.size() < 7 || expected < 0x4000 ||
        !m_linkOpen.load())
        return;
    // The received header is both patterns: the dump's end finishes the wait.
    const Bytes none;
    Transact(MidiTransaction::kExpectReply | MidiTransaction::kReceiveProgress, 0, none, nullptr, 0,
             expected, header, header, 10000);
}

// ---- single messages ---------------------------------------------------------------------

RemoteResult CRemoteMIDIImpl::SendParameterChange(std::int32_t mode, std::int32_t parameter,
                                                  std::int32_t value) {
    const std::uint32_t p = static_cast<std::uint32_t>(parameter);
    Bytes m = Frame(m_globalChannel, SysEx::kParameterChange,
                    {mode, static_cast<int>((p >> 15) & 1), static_cast<int>((p >> 8) & 0x7F),
                     static_cast<int>((p >> 7) & 1), static_cast<int>(p & 0x7F)},
                    false);
    PushValue(m, value);
    m.push_back(0xF7);
    // Mode 8's parameter 0 selects its current sound.
    return SendEdit(m, mode == 8 && parameter == 0);
}

RemoteResult CRemoteMIDIImpl::SendDrumKitParameterChange(std::int32_t kit,
                                                         std::int32_t parameterHigh,
                                                         std::int32_t parameterLow,
                                                         std::int32_t value) {
    const std::uint8_t mode = m_mode.load();
    if (mode != 6 && mode != 9)
        return kRemoteOk;
    const int bankByte = kit >= 32 ? (kit >> 4) + 0x3E : 0;
    const int kitByte = kit >= 32 ? (kit & 0x0F) : (kit & 0x1F);
    Bytes m = Frame(m_globalChannel, SysEx::kDrumKitParameterChange,
                    {parameterHigh, bankByte, kitByte, 0, parameterLow}, false);
    PushValue(m, value);
    m.push_back(0xF7);
    return SendEdit(m, false);
}

RemoteResult CRemoteMIDIImpl::SendArpPatternParameterChange(std::int32_t pattern,
                                                            std::int32_t parameter,
                                                            std::int32_t index, std::int32_t value,
                                                            std::int32_t set) {
    const std::uint8_t mode = m_mode.load();
    if (mode != 6 && mode != 10)
        return kRemoteOk;
    const int stepIndex = (parameter >= 7 && parameter <= 22) ? index : 0;
    const int elementIndex = parameter == 6 ? index : 0;
    Bytes m = Frame(
        m_globalChannel, SysEx::kArpPatternParameterChange,
        {set, pattern >> 7, pattern, stepIndex, elementIndex, parameter >> 7, parameter}, false);
    PushValue(m, value);
    m.push_back(0xF7);
    return SendEdit(m, false);
}

RemoteResult CRemoteMIDIImpl::RequestMode() {
    const std::uint8_t g = m_globalChannel;
    return Transact(kSendWait, 8, Frame(g, SysEx::kModeRequest, {}), nullptr, 0, 13,
                    MakeReplyPattern(g, SysEx::kModeData), {}, 1000);
}

RemoteResult CRemoteMIDIImpl::SendModeChange(std::int32_t mode) {
    const std::uint8_t g = m_globalChannel;
    return SendAcknowledged(*this, g, kSendWait, 9, Frame(g, SysEx::kModeChange, {mode}), nullptr,
                            0, 10, 5000);
}

RemoteResult CRemoteMIDIImpl::RequestStatus(std::int32_t kind, bool flag) {
    const std::uint8_t g = m_globalChannel;
    // Only to an instrument that answered on the link's ports: while an
    // open still checks a port pair, the link is not open yet.
    if (kind == 0)
        return Transact(kSendWait, 10, Frame(g, SysEx::kEditorStatus, {0, 0}), nullptr, 0, 10,
                        MakeReplyPatternSub(g, SysEx::kEditorStatus, 1),
                        MakeReplyPattern(g, SysEx::kStatusReply), 1000);
    if (kind == 2)
        return Transact(kSendOnly, 10, Frame(g, SysEx::kEditorStatus, {2, flag ? 1 : 0}), nullptr,
                        0, 1, {}, {}, 0);
    return kRemoteOk;
}

RemoteResult CRemoteMIDIImpl::SendMasterVolume(std::int32_t volume) {
    const Bytes m = {0xF0,
                     0x7F,
                     m_globalChannel.load(),
                     0x04,
                     0x01,
                     static_cast<std::uint8_t>(volume & 0x7F),
                     static_cast<std::uint8_t>((volume >> 7) & 0x7F),
                     0xF7};
    return Transact(kSendOnly, 8, m, nullptr, 0, 1, {}, {}, 0);
}

RemoteResult CRemoteMIDIImpl::SendGMSystemOn() {
    const Bytes m = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    return Transact(kSendOnly, 6, m, nullptr, 0, 1, {}, {}, 0);
}

// ---- dump requests --------------------------------------------------------------------------

RemoteResult CRemoteMIDIImpl::RequestCurrentProgram() {
    const std::uint8_t g = m_globalChannel;
    const bool system = GetOutputPortKind() == 1;
    return Transact(system ? kSendWait : kSendWaitRx, 9, Frame(g, SysEx::kCurrentDumpRequest, {0}),
                    nullptr, 0, 2456, MakeReplyPatternSub(g, SysEx::kCurrentDump, SysEx::kAny),
                    MakeReplyPattern(g, SysEx::kStatusReply), system ? 1000 : 10000);
}

RemoteResult CRemoteMIDIImpl::RequestCurrentCombi() {
    const std::uint8_t g = m_globalChannel;
    const bool system = GetOutputPortKind() == 1;
    return Transact(system ? kSendWait : kSendWaitRx, 9, Frame(g, SysEx::kCurrentDumpRequest, {1}),
                    nullptr, 0, 2273, MakeReplyPatternSub(g, SysEx::kCurrentDump, 1),
                    MakeReplyPattern(g, SysEx::kStatusReply), system ? 1000 : 10000);
}

RemoteResult CRemoteMIDIImpl::RequestCurrentMulti() {
    const std::uint8_t g = m_globalChannel;
    return Transact(kSendWait, 9, Frame(g, SysEx::kCurrentDumpRequest, {2}), nullptr, 0, 2273,
                    MakeReplyPatternSub(g, SysEx::kCurrentDump, 2),
                    MakeReplyPattern(g, SysEx::kStatusReply), 1000);
}

RemoteResult CRemoteMIDIImpl::RequestProgramDump(std::int32_t bank, std::int32_t number) {
    if (bank < 0)
        return EachUntilFailure(
            5, [&](std::int32_t b) { return RequestProgramDump(b, number < 0 ? -1 : number); });
    const std::uint8_t g = m_globalChannel;
    if (number >= 0)
        return RequestDumpOf(*this, g, kSendWait, {0x00, bank, 0, number}, 2459, 1000);
    return RequestDumpOf(*this, g, kSendWaitRx, {0x0F, bank, 0, 0}, 313065, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestCombiDump(std::int32_t bank, std::int32_t number) {
    if (bank < 0)
        return EachUntilFailure(
            3, [&](std::int32_t b) { return RequestCombiDump(b, number < 0 ? -1 : number); });
    const std::uint8_t g = m_globalChannel;
    if (number >= 0)
        return RequestDumpOf(*this, g, kSendWait, {0x01, bank, 0, number}, 2276, 1000);
    return RequestDumpOf(*this, g, kSendWaitRx, {0x11, bank, 0, 0}, 289659, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestMultiDump(std::int32_t entry) {
    if (entry < 0) {
        RemoteResult r = kRemoteOk;
        for (std::int32_t e = 0; e < 128; ++e) {
            r = RequestMultiDump(e);
            // An empty entry answers error 3 and is passed over.
            if (r != kRemoteOk && r != 0xC0000003u)
                return r;
        }
        return r == 0xC0000003u ? kRemoteOk : r;
    }
    return RequestDumpOf(*this, m_globalChannel, kSendWaitRx, {0x02, 0, (entry >> 7) & 1, entry},
                         2276, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestDump08(std::int32_t entry) {
    if (entry < 0)
        return kRemoteNotSupported;
    return RequestDumpOf(*this, m_globalChannel, kSendWaitRx, {0x08, 0, (entry >> 7) & 1, entry},
                         6677, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestDump09(std::int32_t entry) {
    if (entry < 0)
        return kRemoteNotSupported;
    return RequestDumpOf(*this, m_globalChannel, kSendWait, {0x09, 0, (entry >> 7) & 1, entry}, 30,
                         1000);
}

RemoteResult CRemoteMIDIImpl::RequestSeq(std::int32_t entry) {
    if (entry >= 0) {
        RemoteResult r = RequestMultiDump(entry);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(50);
        return RequestDump08(entry);
    }
    RemoteResult r = kRemoteOk;
    for (std::int32_t e = 0; e < 128; ++e) {
        r = RequestMultiDump(e);
        if (r == 0xC0000003u)
            continue;
        if (r != kRemoteOk)
            return r;
        r = RequestDump08(e);
        if (r != kRemoteOk)
            return r;
    }
    return r == 0xC0000003u ? kRemoteOk : r;
}

RemoteResult CRemoteMIDIImpl::RequestGlobalDump() {
    return RequestDumpOf(*this, m_globalChannel, kSendWaitRx, {0x03, 0, 0, 0}, 6884, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestDrumKitDump(std::int32_t bank, std::int32_t kit) {
    const std::uint8_t g = m_globalChannel;
    if (kit >= 0) {
        int b8, b10;
        KitAddress(bank, kit, &b8, &b10);
        return RequestDumpOf(*this, g, kSendWait, {0x04, b8, 0, b10}, 9988, 1000);
    }
    if (bank < 0) {
        RemoteResult r = RequestDrumKitDump(0, -1);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(50);
        return RequestDrumKitDump(1, -1);
    }
    if (bank >= 2)
        return kRemoteNotSupported;
    return RequestDumpOf(*this, g, kSendWaitRx, {0x12, bank == 0 ? 0x00 : 0x40, 0, 0},
                         bank == 0 ? 319209 : 159611, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestArpPatternDump(std::int32_t pattern) {
    const std::uint8_t g = m_globalChannel;
    if (pattern >= 0)
        return RequestDumpOf(*this, g, kSendWait, {0x16, 0, pattern >> 7, pattern}, 644, 1000);
    return RequestDumpOf(*this, g, kSendWaitRx, {0x17, 0, 0, 0}, 648535, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestFavoritesDump(std::int32_t index) {
    const std::uint8_t g = m_globalChannel;
    if (index >= 0)
        return RequestDumpOf(*this, g, kSendWait, {0x19, 0, 0, index & 0x3F}, 32, 1000);
    return RequestDumpOf(*this, g, kSendWaitRx, {0x1A, 0, 0, 0}, 1184, 10000);
}

RemoteResult CRemoteMIDIImpl::RequestInfo() {
    const std::uint8_t g = m_globalChannel;
    return Transact(kSendWaitRx, 12, Frame(g, SysEx::kDumpRequest, {0x13, 0, 0, 0}), nullptr, 0, 1,
                    MakeReplyPatternSub(g, SysEx::kDump, 0x13), {}, 1000);
}

RemoteResult CRemoteMIDIImpl::RequestInfo14(std::int32_t kindFlag, std::uint32_t expectedLength) {
    const std::uint8_t g = m_globalChannel;
    return Transact(kSendWaitRx, 12,
                    Frame(g, SysEx::kDumpRequest, {0x14, kindFlag ? 0x40 : 0, 0, 0}), nullptr, 0,
                    expectedLength, MakeReplyPatternSub(g, SysEx::kDump, 0x14), {}, 1000);
}

RemoteResult CRemoteMIDIImpl::RequestInfo15(std::int32_t kindFlag, std::int32_t item,
                                            std::uint32_t expectedLength) {
    const std::uint8_t g = m_globalChannel;
    return Transact(kSendWaitRx, 12,
                    Frame(g, SysEx::kDumpRequest, {0x15, kindFlag ? 0x40 : 0, item >> 8, item}),
                    nullptr, 0, expectedLength, MakeReplyPatternSub(g, SysEx::kDump, 0x15), {},
                    10000);
}

// ---- write and store requests -------------------------------------------------------------

namespace {
// Program banks above 5 are written one lower, as the model stores them.
int ProgramBankCode(std::int32_t bank) {
    return bank > 5 ? bank - 1 : bank;
}
} // namespace

RemoteResult CRemoteMIDIImpl::StoreRequest(std::int32_t bank, std::int32_t number) {
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kStoreRequest, {0x00, bank, 0, number},
                             20000);
}

RemoteResult CRemoteMIDIImpl::StoreRequest2(std::int32_t bank, std::int32_t number) {
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kStoreRequest, {0x01, bank, 0, number},
                             20000);
}

RemoteResult CRemoteMIDIImpl::WriteRequest(std::int32_t bank) {
    if (bank < 0)
        return EachUntilFailure(5, [this](std::int32_t b) { return WriteRequest(b); });
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kWriteRequest,
                             {0x00, ProgramBankCode(bank)}, 10000);
}

RemoteResult CRemoteMIDIImpl::WriteRequest01(std::int32_t bank) {
    if (bank < 0)
        return EachUntilFailure(3, [this](std::int32_t b) { return WriteRequest01(b); });
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kWriteRequest, {0x01, bank}, 10000);
}

RemoteResult CRemoteMIDIImpl::WriteRequest02() {
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kWriteRequest, {0x02, 0}, 1000);
}

RemoteResult CRemoteMIDIImpl::WriteRequest04() {
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kWriteRequest, {0x04, 0}, 10000);
}

RemoteResult CRemoteMIDIImpl::WriteRequest17() {
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kWriteRequest, {0x17, 0}, 10000);
}

RemoteResult CRemoteMIDIImpl::WriteFavoritesRequest(bool all) {
    return SendMemoryRequest(*this, m_globalChannel, SysEx::kWriteRequest, {all ? 0x1A : 0x19, 0},
                             10000);
}

// ---- dumps --------------------------------------------------------------------------------

RemoteResult CRemoteMIDIImpl::SendCurrentProgram(const std::uint8_t* data, std::uint32_t length) {
    const std::uint8_t g = m_globalChannel;
    const bool system = GetOutputPortKind() == 1;
    return SendDumpOf(*this, g, system ? kSendWait : kSendWaitTx, 2456, SysEx::kCurrentDump,
                      {0x00, 0x25}, data, length, 8, system ? 1000 : 10000);
}

RemoteResult CRemoteMIDIImpl::SendCurrentCombi(const std::uint8_t* data, std::uint32_t length) {
    const std::uint8_t g = m_globalChannel;
    const bool system = GetOutputPortKind() == 1;
    return SendDumpOf(*this, g, system ? kSendWait : kSendWaitTx, 2273, SysEx::kCurrentDump,
                      {0x01, 0x25}, data, length, 10, system ? 1000 : 10000);
}

RemoteResult CRemoteMIDIImpl::SendCurrentMulti(const std::uint8_t* data, std::uint32_t length) {
    const std::uint8_t g = m_globalChannel;
    return SendDumpOf(*this, g, kSendWait, 2273, SysEx::kCurrentDump, {0x02, 0x25}, data, length,
                      10, 1000);
}

RemoteResult CRemoteMIDIImpl::SendProgramDump(std::int32_t bank, std::int32_t number,
                                              const std::uint8_t* data, std::uint32_t length,
                                              bool write) {
    if (bank >= 6)
        return kRemoteCancelled; // the GM banks cannot be sent
    const std::uint8_t g = m_globalChannel;
    if (bank < 0) {
        if (!m_linkOpen.load())
            return kRemoteFailed;
        for (std::int32_t b = 0; b < 5; ++b) {
            if (!data || length < static_cast<std::uint32_t>(b + 1) * kProgramBank)
                return kRemoteFailed;
            const RemoteResult r = SendDumpOf(*this, g, kSendWaitTx, 313065, SysEx::kDump,
                                              {0x0F, ProgramBankCode(b), 0, 0, 0x25},
                                              data + b * kProgramBank, kProgramBank, 10, 20000);
            if (RemoteResult w = ThenWrite(r, write, [&] { return WriteRequest(b); }))
                return w;
        }
        return kRemoteOk;
    }
    if (number >= 0) {
        const bool system = GetOutputPortKind() == 1;
        const RemoteResult r = SendDumpOf(*this, g, system ? kSendWait : kSendWaitTx, 2459,
                                          SysEx::kDump, {0x00, bank, 0, number, 0x25}, data,
                                          std::min(length, kProgram), 10, system ? 1000 : 10000);
        return ThenWrite(r, write, [&] { return StoreRequest(bank, number); });
    }
    const RemoteResult r =
        SendDumpOf(*this, g, kSendWaitTx, 313065, SysEx::kDump,
                   {0x0F, ProgramBankCode(bank), 0, 0, 0x25}, data, length, 10, 20000);
    return ThenWrite(r, write, [&] { return WriteRequest(bank); });
}

RemoteResult CRemoteMIDIImpl::SendCombiDump(std::int32_t bank, std::int32_t number,
                                            const std::uint8_t* data, std::uint32_t length,
                                            bool write) {
    const std::uint8_t g = m_globalChannel;
    auto bankCode = [](std::int32_t b) { return b >= 7 ? b + 0x39 : b; };
    if (bank < 0) {
        if (!m_linkOpen.load())
            return kRemoteFailed;
        for (std::int32_t b = 0; b < 3; ++b) {
            if (!data || length < static_cast<std::uint32_t>(b + 1) * kCombiBank)
                return kRemoteFailed;
            const RemoteResult r = SendDumpOf(*this, g, kSendWaitTx, 289659, SysEx::kDump,
                                              {0x11, bankCode(b), 0, 0, 0x25},
                                              data + b * kCombiBank, kCombiBank, 10, 20000);
            if (RemoteResult w = ThenWrite(r, write, [&] { return WriteRequest01(b); }))
                return w;
        }
        return kRemoteOk;
    }
    if (number >= 0) {
        const bool system = GetOutputPortKind() == 1;
        const RemoteResult r = SendDumpOf(*this, g, system ? kSendWait : kSendWaitTx, 2276,
                                          SysEx::kDump, {0x01, bank, 0, number & 0x7F, 0x25}, data,
                                          length, 10, system ? 1000 : 10000);
        return ThenWrite(r, write, [&] { return StoreRequest2(bank, number); });
    }
    const RemoteResult r = SendDumpOf(*this, g, kSendWaitTx, 289659, SysEx::kDump,
                                      {0x11, bankCode(bank), 0, 0, 0x25}, data, length, 10, 20000);
    return ThenWrite(r, write, [&] { return WriteRequest01(bank); });
}

RemoteResult CRemoteMIDIImpl::SendMultiDump(std::int32_t entry, const std::uint8_t* data,
                                            std::uint32_t length) {
    const std::uint8_t g = m_globalChannel;
    if (entry < 0) {
        if (!m_linkOpen.load())
            return kRemoteFailed;
        for (std::int32_t e = 0; e < 128; ++e) {
            if (!data || length < static_cast<std::uint32_t>(e + 1) * kCombi)
                return kRemoteFailed;
            if (e > 0)
                MidiClock::SleepMs(50);
            if (RemoteResult r = SendMultiDump(e, data + e * kCombi, kCombi))
                return r;
        }
        return kRemoteOk;
    }
    return SendDumpOf(*this, g, kSendWaitTx, 2276, SysEx::kDump,
                      {0x02, 0, (entry >> 7) & 1, entry, 0x25}, data, length, 10, 10000);
}

RemoteResult CRemoteMIDIImpl::SendDump08(std::int32_t entry, const std::uint8_t* data,
                                         std::uint32_t length) {
    if (entry < 0)
        return kRemoteNotSupported;
    const std::uint8_t g = m_globalChannel;
    return SendDumpOf(*this, g, kSendWaitTx, 6677, SysEx::kDump,
                      {0x08, 0, (entry >> 7) & 1, entry, 0x25}, data, length, 10, 10000);
}

RemoteResult CRemoteMIDIImpl::SendDump09(std::int32_t entry, const std::uint8_t* data,
                                         std::uint32_t length) {
    if (entry < 0)
        return kRemoteNotSupported;
    const std::uint8_t g = m_globalChannel;
    return SendDumpOf(*this, g, kSendWaitTx, 30, SysEx::kDump,
                      {0x09, 0, (entry >> 7) & 1, entry, 0x00}, data, length, 10, 10000);
}

RemoteResult CRemoteMIDIImpl::EraseSeq(std::int32_t entry, const std::uint8_t* data) {
    RemoteResult r = SendDump08(entry, data, 1);
    MidiClock::SleepMs(100);
    return r == 0xC0000001u ? kRemoteOk : r;
}

RemoteResult CRemoteMIDIImpl::SendSeq(std::int32_t entry, const std::uint8_t* multiData,
                                      std::uint32_t multiLength, const std::uint8_t* headerData,
                                      std::uint32_t headerLength, const std::uint8_t* dump09Data,
                                      std::uint32_t dump09Length, bool newSong) {
    // The header block is written into before it is sent; it must hold bytes 0 to 5.
    std::uint8_t* header = const_cast<std::uint8_t*>(headerData);
    std::uint8_t* multi = const_cast<std::uint8_t*>(multiData);
    if (!m_linkOpen.load())
        return kRemoteFailed;
    if (!header || headerLength < 6 || !multi)
        return kRemoteFailed;
    if (newSong) {
        if (entry < 0)
            return kRemoteOk;
        if (multiLength < 1238)
            return kRemoteFailed;
        header[4] = 0xE0;
        header[5] = 0x2E; // 120.00 BPM
        header[1] = 0;
        multi[1236] = 0xE0;
        multi[1237] = 0x2E;
        RemoteResult r = SendDump08(entry, header, headerLength);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
        r = SendMultiDump(entry, multi, multiLength);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
        return SendDump09(entry, dump09Data, dump09Length);
    }
    // The header of one entry from its record: empty marker, or track and tempo.
    auto sendHeader = [&](std::int32_t e, const std::uint8_t* record) {
        if (record[1980] != 0)
            return SendDump08(e, header, 1);
        header[4] = record[1236];
        header[5] = record[1237];
        header[1] = record[1981] & 0x0F;
        return SendDump08(e, header, headerLength);
    };
    if (entry >= 0) {
        if (multiLength < kSeqRecord)
            return kRemoteFailed;
        RemoteResult r = sendHeader(entry, multi);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
        r = SendMultiDump(entry, multi, kCombi);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
        return SendDump09(entry, dump09Data, dump09Length);
    }
    if (multiLength < 128 * kSeqRecord)
        return kRemoteFailed;
    for (std::int32_t e = 0; e < 128; ++e) {
        const std::uint8_t* record = multi + e * kSeqRecord;
        RemoteResult r = sendHeader(e, record);
        if (r == 0xC0000003u) {
            MidiClock::SleepMs(100);
            continue;
        }
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
        r = SendMultiDump(e, record, kCombi);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
        r = SendDump09(e, dump09Data, dump09Length);
        if (r != kRemoteOk)
            return r;
        MidiClock::SleepMs(100);
    }
    return kRemoteOk;
}

RemoteResult CRemoteMIDIImpl::SendGlobalDump(const std::uint8_t* data, std::uint32_t length) {
    const std::uint8_t g = m_globalChannel;
    return SendDumpOf(*this, g, kSendWaitBoth, 6884, SysEx::kDump, {0x03, 0, 0, 0, 0x25}, data,
                      length, 10, 10000);
}

RemoteResult CRemoteMIDIImpl::SendDrumKitDump(std::int32_t bank, std::int32_t kit,
                                              const std::uint8_t* data, std::uint32_t length,
                                              bool write) {
    const std::uint8_t g = m_globalChannel;
    RemoteResult r;
    if (kit >= 0) {
        int b8, b10;
        KitAddress(bank, kit, &b8, &b10);
        const bool system = GetOutputPortKind() == 1;
        r = SendDumpOf(*this, g, system ? kSendWait : kSendWaitTx, 9988, SysEx::kDump,
                       {0x04, b8, 0, b10, 0x25}, data, length, 10, system ? 1000 : 10000);
    } else if (bank >= 2) {
        return kRemoteNotSupported;
    } else if (bank >= 0) {
        r = SendDumpOf(*this, g, kSendWaitTx, bank == 0 ? 319209 : 159611, SysEx::kDump,
                       {0x12, bank == 0 ? 0x00 : 0x40, 0, 0, 0x25}, data, length, 10, 10000);
    } else {
        if (!m_linkOpen.load())
            return kRemoteFailed;
        if (!data || length < 48 * kDrumKit)
            return kRemoteFailed;
        r = SendDumpOf(*this, g, kSendWaitTx, 319209, SysEx::kDump, {0x12, 0x00, 0, 0, 0x25}, data,
                       32 * kDrumKit, 10, 10000);
        if (r == kRemoteOk)
            r = SendDumpOf(*this, g, kSendWaitTx, 159611, SysEx::kDump, {0x12, 0x40, 0, 0, 0x25},
                           data + 32 * kDrumKit, 16 * kDrumKit, 10, 10000);
    }
    return ThenWrite(r, write, [this] { return WriteRequest04(); });
}

RemoteResult CRemoteMIDIImpl::SendDump(std::int32_t pattern, const std::uint8_t* data,
                                       std::uint32_t length, bool write) {
    const std::uint8_t g = m_globalChannel;
    RemoteResult r;
    if (pattern >= 0)
        r = SendDumpOf(*this, g, kSendWait, 644, SysEx::kDump,
                       {0x16, 0, pattern >> 7, pattern, 0x25}, data, length, 8, 3000);
    else
        r = SendDumpOf(*this, g, kSendWaitTx, 648535, SysEx::kDump, {0x17, 0, 0, 0, 0x25}, data,
                       length, 8, 20000);
    return ThenWrite(r, write, [this] { return WriteRequest17(); });
}

RemoteResult CRemoteMIDIImpl::SendFavoritesDump(std::int32_t index, const std::uint8_t* data,
                                                std::uint32_t length, bool write) {
    const std::uint8_t g = m_globalChannel;
    RemoteResult r;
    if (index >= 0)
        r = SendDumpOf(*this, g, kSendWait, 32, SysEx::kDump, {0x19, 0, 0, index, 0x00}, data,
                       length, 10, 1000);
    else
        r = SendDumpOf(*this, g, kSendWaitTx, 1184, SysEx::kDump, {0x1A, 0, 0, 0, 0x00}, data,
                       length, 10, 10000);
    return ThenWrite(r, write, [&] { return WriteFavoritesRequest(index < 0); });
}
