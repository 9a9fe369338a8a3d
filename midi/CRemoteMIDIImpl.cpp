// The link object: construction, closing, destruction, the small accessors,
// the progress operations and the timed short messages.
#include "midi/CRemoteMIDIImpl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "base/IXThreadProc.h"
#include "base/SharedHelpers.h"
#include "midi/MidiClock.h"
#include "win32/Win32Kernel.h"

namespace {

constexpr W35807::CurrentNumber kUnknownNumber = {0xFF, 0xFF};

// Index of a mode's current number: modes 2, 0, 4 and 8 in that order.
int CurrentIndex(std::uint8_t mode) {
    switch (mode) {
    case 2:
        return 0;
    case 0:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

} // namespace

W35807::IRemoteMIDI* CreateRemoteMIDI() {
    return new (std::nothrow) CRemoteMIDIImpl();
}

CRemoteMIDIImpl::CRemoteMIDIImpl() : m_transaction(&owner) {
    for (auto& c : m_current)
        c = kUnknownNumber;
    m_identity[0] = kManufacturerId;
    m_notifyEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_senderWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_senderDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_notifyProc.link = this;
    m_notifyThread = StartXThread(&m_notifyProc, THREAD_PRIORITY_NORMAL);
    m_dispatcher = CreateAsyncDispatch();
}

CRemoteMIDIImpl::~CRemoteMIDIImpl() {
    Close();
    if (m_dispatcher)
        m_dispatcher->DropHandler(this);
    delete m_dispatcher;
    m_dispatcher = nullptr;
    // Entries still in the rings are not applied.
    m_notifyStop = true;
    if (m_notifyEvent)
        SetEvent(m_notifyEvent);
    WaitAndCloseHandle(m_notifyThread);
    CloseAndClearHandle(m_notifyEvent);
    CloseAndClearHandle(m_senderDone);
    CloseAndClearHandle(m_senderWake);
    CloseAndClearHandle(m_senderThread);
}

// ---- opening and closing ---------------------------------------------------------

bool CRemoteMIDIImpl::OpenPortPair(const MidiDeviceDesc& input, const MidiDeviceDesc& output,
                                   W35807::IRemoteMIDICallback* callback, bool standalone) {
    Close();
    m_gate.Open(callback);
    m_transaction.Progress().SetStandalone(standalone);
    // Room for the largest message the instrument sends, taken once; a longer
    // one is dropped rather than grown into.
    m_receive.Reserve(2048, SevenBitDecoder::kMaxMessageBytes);

    IMIDIIn* in = CreateMIDIInMM();
    m_input = in;
    if (!in || !in->Open(&input, this, kInputBufferCount, kInputBufferSize)) {
        Close();
        return false;
    }
    m_inputPort = input;

    CMIDIOut* out = new (std::nothrow) CMIDIOut(CreateMIDIOutMM());
    if (!out || !out->Start(output, kOutputBufferCount, kOutputBufferSize, kOutputQueueCapacity)) {
        delete out;
        Close();
        return false;
    }
    m_outputPort = output;
    delete SwapOutput(out);
    return true;
}

void CRemoteMIDIImpl::Close() {
    // Closing keeps a host's thread within a bound whatever waits and
    // whatever the port does: what cannot leave in time is dropped (the
    // model keeps those values).
    const SteadyTime start = std::chrono::steady_clock::now();
    const SteadyTime sendBy = start + std::chrono::milliseconds(kCloseSendMs);
    const SteadyTime finishBy = sendBy + std::chrono::milliseconds(kCloseStatusMs);
    std::uint64_t failedBefore, refusedBefore;
    bool givenUp = false;
    // Only an instrument that answered on these ports is sent anything more.
    const bool wasOpen = m_linkOpen.load();
    {
        // Nothing new is queued from here on, and no other thread's exchange
        // claims the link: claims look at the flag under this lock.
        std::lock_guard<std::mutex> lock(m_editLock);
        m_closingThread = std::this_thread::get_id();
        m_closing = true;
        failedBefore = m_failedSends;
        refusedBefore = m_refusedWhileClosing;
        // The exchange that holds the link, begun or about to begin, gives
        // up: its wait for the reply ends as failed or it starts ended, and
        // its waits for the queue and the sender end (WaitGivenUp). Its own
        // thread ends it; the give-up holds until then.
        if (m_linkHeld && !m_claimGivenUp) {
            m_claimGivenUp = true;
            m_transaction.Progress().GiveUp(true);
            givenUp = true;
        }
    }
    m_queueChanged.notify_all();
    // No other claim is made meanwhile, so this reaches the exchange given
    // up or, when it has ended already, nothing.
    if (givenUp)
        m_transaction.Progress().Finish(kRemoteFailed);

    std::size_t dropped = 0;
    bool portTakes = true;
    if (wasOpen && m_senderRunning.load())
        portTakes = SendWaitingBeforeClose(sendBy, finishBy, &dropped);
    // Give the instrument back the editor status it reported when the link
    // opened, or "off" (its status without an editor) when its reply was
    // lost, unless its port has stopped taking messages. Only a greeting
    // that switched the status on is undone; a port pair whose identity
    // check failed is not the instrument: it gets nothing.
    const bool statusOn = m_editorStatus.load() == 1;
    if (wasOpen && m_editorStatusSwitched.load() && portTakes) {
        // Once the exchange given up above has let the link go: when Close
        // runs inside it (in its wait's loop on this thread), it is ended
        // here.
        EndOwnClaim();
        if (WaitClaimEnded(finishBy)) {
            m_senderWaitCapMs = MsUntil(finishBy, 1);
            RequestStatus(2, statusOn);
            m_senderWaitCapMs = 0;
        }
    }

    // From here on nothing reaches the callback, and none of its calls still
    // runs: the caller may delete it once Close returns.
    m_gate.Close();

    if (m_senderThread)
        StopSender(finishBy);
    {
        // A message cut short or refused by the port did not reach the
        // instrument either, nor did those made while the link closed.
        std::lock_guard<std::mutex> lock(m_editLock);
        dropped += DropQueued(0) + static_cast<std::size_t>(m_failedSends - failedBefore) +
                   static_cast<std::size_t>(m_refusedWhileClosing - refusedBefore);
    }
    m_queueChanged.notify_all();

    if (IMIDIIn* in = m_input.load()) {
        in->Close();
        m_input = nullptr;
        delete in;
    }
    // Stopping closes the output device as well; the short messages a port
    // that stopped taking them did not send are counted too.
    if (CMIDIOut* out = SwapOutput(nullptr)) {
        dropped += out->Stop();
        delete out;
    }
    for (CMIDIOut* out : m_retiredOutputs)
        delete out;
    m_retiredOutputs.clear();
    if (dropped != 0)
        std::fprintf(stderr,
                     "DRUVE Editor: %zu %s waiting for the instrument %s dropped as its MIDI "
                     "link closed\n",
                     dropped, dropped == 1 ? "message" : "messages", dropped == 1 ? "was" : "were");
    // The input is closed: nothing writes to the rings any more.
    EmptyRings();

    m_linkOpen = false;
    SetGlobalChannel(0);
    m_mode = 0;
    // The status belongs to the instrument of this open; the next open asks
    // its own.
    m_editorStatus = -1;
    m_editorStatusSwitched = false;
    {
        CHfcScopedLock lock(&m_stateLock);
        for (auto& c : m_current)
            c = kUnknownNumber;
        std::memset(m_identity, 0, sizeof m_identity);
        std::memset(m_modeData, 0, sizeof m_modeData);
    }
    ResetChannelBanks();

    // The thread of an exchange given up ends it itself, all its waits cut
    // short; one that has not by then still does, after Close (its claim
    // keeps the link until it has). This thread's own exchange, when Close
    // runs inside it (in its modal loop), is ended here.
    WaitClaimEnded(
        std::max(finishBy, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
    EndOwnClaim();
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        m_queue.clear();
        // The next open's instrument owes no answer: forgotten before anything
        // may claim the link again.
        m_transaction.ForgetLateAnswer();
        m_closing = false;
    }
    m_queueChanged.notify_all();
    m_receive.Reset();
    m_inputPort.Clear();
    m_outputPort.Clear();
}

void CRemoteMIDIImpl::EndOwnClaim() {
    bool own;
    {
        std::lock_guard<std::mutex> lock(m_editLock);
        own = m_linkHeld && m_linkHolder == std::this_thread::get_id();
    }
    if (!own)
        return;
    m_transaction.End();
    std::lock_guard<std::mutex> lock(m_editLock);
    ClearClaim();
}

bool CRemoteMIDIImpl::GetPortInfo(MidiDeviceDesc* outputPort, MidiDeviceDesc* inputPort,
                                  std::uint8_t* identity9, std::uint8_t* modeData6) {
    if (outputPort)
        *outputPort = m_outputPort;
    if (inputPort)
        *inputPort = m_inputPort;
    CHfcScopedLock lock(&m_stateLock);
    if (identity9)
        std::memcpy(identity9, m_identity, sizeof m_identity);
    if (modeData6)
        std::memcpy(modeData6, m_modeData, sizeof m_modeData);
    return m_linkOpen.load();
}

std::vector<MidiDeviceDesc>* CRemoteMIDIImpl::GetMIDIInDevices() {
    return &m_inputDevices;
}
std::vector<MidiDeviceDesc>* CRemoteMIDIImpl::GetMIDIOutDevices() {
    return &m_outputDevices;
}

// ---- state accessors --------------------------------------------------------------

void CRemoteMIDIImpl::ResetChannelBanks() {
    CHfcScopedLock lock(&m_stateLock);
    for (auto& b : m_channelBanks)
        b = {0xFF, 0xFF};
}

void CRemoteMIDIImpl::ResetChannelBanks2() {
    ResetChannelBanks();
}

std::uint8_t CRemoteMIDIImpl::GetMode() {
    return m_mode.load();
}

W35807::CurrentNumber* CRemoteMIDIImpl::GetCurrentNumber(W35807::CurrentNumber* out) {
    if (!out)
        return out;
    const int index = CurrentIndex(m_mode.load());
    // Modes that keep no number answer {0, 0}.
    CHfcScopedLock lock(&m_stateLock);
    *out = index >= 0 ? m_current[index] : W35807::CurrentNumber{0, 0};
    return out;
}

std::uint8_t CRemoteMIDIImpl::GetGlobalChannel() {
    return m_globalChannel.load();
}

const std::uint8_t* CRemoteMIDIImpl::GetModeData() {
    // The input thread rewrites the bytes at any time: the caller gets a copy
    // of all six, taken at once, that stays its own until its next call.
    thread_local std::uint8_t copy[6];
    CHfcScopedLock lock(&m_stateLock);
    std::memcpy(copy, m_modeData, sizeof copy);
    return copy;
}

bool CRemoteMIDIImpl::IsGM2BankMap() {
    return m_gm2BankMap.load();
}

bool CRemoteMIDIImpl::SetGM2BankMap(std::int32_t value) {
    m_gm2BankMap = (value == 1);
    return m_gm2BankMap.load();
}

void CRemoteMIDIImpl::SetGlobalChannel(std::int32_t channel) {
    // The channel goes into the low four bits of every header: anything outside
    // 0..15 would corrupt the frame, so it is refused.
    if (channel < 0 || channel > 15)
        return;
    m_globalChannel = static_cast<std::uint8_t>(channel);
}

std::int32_t CRemoteMIDIImpl::GetOutputPortKind() {
    return WithOutput([](CMIDIOut& out) { return out.PortKind(); }, 0);
}

void CRemoteMIDIImpl::SetIgnoreTrackProgramChanges(bool ignore) {
    m_ignoreTrackProgramChanges = ignore;
}

bool CRemoteMIDIImpl::IsSequencerRunning() {
    return m_sequencerRunning.load();
}

std::int32_t CRemoteMIDIImpl::GetVersion() {
    CHfcScopedLock lock(&m_stateLock);
    return (m_identity[5] << 16) | (m_identity[6] << 8) | m_identity[7];
}

std::int32_t CRemoteMIDIImpl::GetModeDataState() {
    CHfcScopedLock lock(&m_stateLock);
    if (m_modeData[5] != kModeDataValid || (m_modeData[1] & 1) == 0)
        return 0;
    return (m_modeData[4] & 1) ? 2 : 1;
}

bool CRemoteMIDIImpl::GetModeDataBit2() {
    CHfcScopedLock lock(&m_stateLock);
    return m_modeData[5] == kModeDataValid && (m_modeData[1] & 4) != 0;
}

bool CRemoteMIDIImpl::GetModeDataBit1() {
    CHfcScopedLock lock(&m_stateLock);
    return m_modeData[5] == kModeDataValid && (m_modeData[1] & 2) != 0;
}

void CRemoteMIDIImpl::SetDefaultModeData() {
    CHfcScopedLock lock(&m_stateLock);
    m_modeData[1] = 7;
    m_modeData[4] = 1;
    m_modeData[5] = kModeDataValid;
}

W35807::BankInfoRecord* CRemoteMIDIImpl::GetBankInfoRecord() {
    return &m_bankInfo;
}

// ---- progress -----------------------------------------------------------------------

bool CRemoteMIDIImpl::BeginTransfer() {
    ProgressWithUI& progress = m_transaction.Progress();
    W35807::IProgressOwner* const openedWith = owner.load();
    if (!progress.Open(openedWith))
        return false;
    // An owner given while the dialog was opening found it still closed:
    // the dialog takes it now.
    if (W35807::IProgressOwner* now = owner.load(); now && now != openedWith)
        progress.SetOwner(now);
    progress.SetCancelled(false);
    // Edits kept after an earlier Cancel may leave now.
    WakeSenderThread();
    CMIDIOut* out = m_output.load();
    if (out && out->IsRunning()) {
        out->ClearQueue();
        if (!out->Queue().IsFull()) {
            const std::uint8_t allSoundOff[3] = {
                static_cast<std::uint8_t>(0xB0 | m_globalChannel.load()), 120, 0};
            out->Send(MidiNowUs(), allSoundOff, 3);
        }
    }
    return true;
}

void CRemoteMIDIImpl::ProgressOwnerChanged() {
    m_transaction.Progress().SetOwner(owner);
}

void CRemoteMIDIImpl::EndTransfer() {
    m_transaction.Progress().Close();
    m_transaction.Progress().SetCancelled(false);
    // Edits made after a Cancel waited for the transfer's end.
    WakeSenderThread();
}

bool CRemoteMIDIImpl::IsProgressOpen() {
    return m_transaction.Progress().IsOpen();
}

void CRemoteMIDIImpl::AbandonTransfers(bool on) {
    m_waitsAbandoned = on;
    m_transaction.Progress().Abandon(on);
    if (on) {
        {
            // A waiter that has just looked at the flag is waiting by now.
            // (A wait for the sender looks at it every 10 ms.)
            std::lock_guard<std::mutex> lock(m_editLock);
        }
        m_queueChanged.notify_all();
    } else {
        // The cancel the abandoning made goes with it: the owner may talk to
        // the instrument again (a disconnect gives it back its status).
        m_transaction.Progress().SetCancelled(false);
    }
}

bool CRemoteMIDIImpl::IsCancelled() {
    return m_transaction.Progress().IsCancelled();
}

bool CRemoteMIDIImpl::SetProgress(const char* title, std::uint32_t range, std::uint32_t span,
                                  std::uint32_t offset) {
    return m_transaction.Progress().SetProgress(title, range, span, offset);
}

void CRemoteMIDIImpl::SetProgressDetail(std::uint32_t total, std::uint32_t done,
                                        const char* detail) {
    m_transaction.Progress().Touch();
    m_transaction.Progress().SetProgressPercentText(total, done, detail);
}

// ---- timed short messages ----------------------------------------------------------

CMIDIOut* CRemoteMIDIImpl::SwapOutput(CMIDIOut* next) {
    CMIDIOut* previous = m_output.exchange(next);
    // A thread that took the previous output counted itself in first: once the
    // count is zero, none holds it. Their calls only queue, so this is short.
    while (m_outputUsers.load() != 0)
        std::this_thread::yield();
    return previous;
}

template <typename Use, typename R> R CRemoteMIDIImpl::WithOutput(Use use, R fallback) {
    ++m_outputUsers;
    CMIDIOut* out = m_output.load();
    R r = out ? use(*out) : fallback;
    --m_outputUsers;
    return r;
}

RemoteResult CRemoteMIDIImpl::SendShortAt(std::int64_t timeUs, const std::uint8_t* bytes,
                                          std::uint32_t length) {
    if (!m_linkOpen.load())
        return kRemoteFailed;
    // A queue entry holds at most four bytes; longer (or empty) messages are refused.
    if (!bytes || length == 0 || length > 4)
        return kRemoteFailed;
    return WithOutput(
        [&](CMIDIOut& out) {
            return out.IsRunning() ? out.Send(timeUs, bytes, length) : kRemoteFailed;
        },
        kRemoteFailed);
}

RemoteResult CRemoteMIDIImpl::QueueNow(std::int64_t now, const std::uint8_t* bytes,
                                       std::uint32_t length) {
    return WithOutput([&](CMIDIOut& out) { return out.Send(now, bytes, length); }, kRemoteFailed);
}

RemoteResult CRemoteMIDIImpl::SendSongSelect(std::int32_t song) {
    if (!m_linkOpen.load())
        return kRemoteFailed;
    const std::uint8_t bytes[2] = {0xF3, static_cast<std::uint8_t>(song & 0x7F)};
    return SendSoundSelect(MidiNowUs(), {{bytes, 2}});
}

RemoteResult CRemoteMIDIImpl::SendProgramChange(std::int32_t bank, std::int32_t number) {
    const std::uint8_t mode = m_mode.load();
    const std::uint8_t ch = m_globalChannel.load();
    const std::uint8_t mapMsb = m_gm2BankMap.load() ? 63 : 0;
    const std::int64_t now = MidiNowUs();
    const bool open = m_linkOpen.load();
    const std::uint8_t program = static_cast<std::uint8_t>(number & 0x7F);

    auto queue3 = [&](std::uint8_t msb, std::uint8_t lsb) -> RemoteResult {
        const std::uint8_t bankMsb[3] = {static_cast<std::uint8_t>(0xB0 | ch), 0x00, msb};
        const std::uint8_t bankLsb[3] = {static_cast<std::uint8_t>(0xB0 | ch), 0x20, lsb};
        const std::uint8_t change[2] = {static_cast<std::uint8_t>(0xC0 | ch), program};
        return SendSoundSelect(now, {{bankMsb, 3}, {bankLsb, 3}, {change, 2}});
    };
    const W35807::CurrentNumber chosen = {static_cast<std::uint8_t>(bank),
                                          static_cast<std::uint8_t>(number)};

    switch (mode) {
    case 0:
    case 1: {
        if (bank < 0 || bank > 2)
            return kRemoteFailed;
        if (open) {
            RemoteResult r = queue3(mapMsb, static_cast<std::uint8_t>(bank));
            if (r != kRemoteOk)
                return r;
        }
        if (mode == 0)
            SetCurrent(1, chosen);
        return kRemoteOk;
    }
    case 2:
    case 3: {
        std::uint8_t msb, lsb;
        if (bank >= 0 && bank <= 5) {
            msb = mapMsb;
            lsb = static_cast<std::uint8_t>(bank);
        } else if (bank >= 6 && bank <= 15) {
            msb = 121;
            lsb = static_cast<std::uint8_t>(bank - 6);
        } else if (bank == 16) {
            msb = 120;
            lsb = 0;
        } else {
            return kRemoteFailed;
        }
        if (open) {
            RemoteResult r = queue3(msb, lsb);
            if (r != kRemoteOk)
                return r;
        }
        if (mode == 2)
            SetCurrent(0, chosen);
        return kRemoteOk;
    }
    case 4: {
        RemoteResult r = open ? SendSongSelect(number) : kRemoteOk;
        if (r != kRemoteOk)
            return r;
        SetCurrent(2, {0, static_cast<std::uint8_t>(number)});
        return kRemoteOk;
    }
    case 8: {
        RemoteResult r = open ? SendParameterChange(8, 0, number) : kRemoteOk;
        SetCurrent(3, {0, static_cast<std::uint8_t>(number)});
        return r;
    }
    default:
        return kRemoteFailed;
    }
}

void CRemoteMIDIImpl::SetCurrent(int index, W35807::CurrentNumber number) {
    CHfcScopedLock lock(&m_stateLock);
    m_current[index] = number;
}

// ---- dispatcher --------------------------------------------------------------------

void CRemoteMIDIImpl::OnTimer(DWORD) {}

void CRemoteMIDIImpl::OnBufferDone(IMIDIIn* port, HMIDIIN handle, MIDIHDR* header) {
    if (port != m_input.load() || !m_dispatcher)
        return;
    m_dispatcher->PostMIDIBuffer(handle, header);
}
