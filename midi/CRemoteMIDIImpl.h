// The one object behind W35807::IRemoteMIDI: it owns the input port, the timed
// output, the single outstanding transaction with its progress reporter, the
// receive state and a dispatcher bound to the thread that created it, and
// reports what the instrument sends to one IRemoteMIDICallback.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

#include "base/CHfcCriticalSection.h"
#include "base/IAsyncDispatch.h"
#include "base/IXThreadProc.h"
#include "midi/CMIDIOut.h"
#include "midi/CallbackGate.h"
#include "midi/IRemoteMIDI.h"
#include "midi/MIDIPorts.h"
#include "midi/MidiTransaction.h"
#include "midi/SevenBitDecoder.h"

class CRemoteMIDIImpl : public W35807::IRemoteMIDI,
                        public IAsyncDispatchHandler,
                        public IXThreadProc,
                        public IMIDIInCallback {
public:
    // Sizes the ports are opened with.
    static constexpr std::uint32_t kInputBufferCount = 1024;
    static constexpr std::uint32_t kInputBufferSize = 2048;
    static constexpr std::uint32_t kOutputBufferCount = 4;
    static constexpr std::uint32_t kOutputBufferSize = 1024;
    static constexpr std::uint32_t kOutputQueueCapacity = 1024;
    static constexpr std::uint8_t kManufacturerId = 0x42;
    static constexpr std::uint8_t kModeDataValid = 0xAA;

    // On the UI thread.
    CRemoteMIDIImpl();
    ~CRemoteMIDIImpl() override;
    CRemoteMIDIImpl(const CRemoteMIDIImpl&) = delete;
    CRemoteMIDIImpl& operator=(const CRemoteMIDIImpl&) = delete;

    // ---- W35807::IRemoteMIDI -------------------------------------------------
    bool BeginTransfer() override;
    void EndTransfer() override;
    void ProgressOwnerChanged() override;
    bool IsProgressOpen() override;
    bool IsCancelled() override;
    void AbandonTransfers(bool on) override;
    bool SetProgress(const char* title, std::uint32_t range, std::uint32_t span,
                     std::uint32_t offset) override;
    void SetProgressDetail(std::uint32_t total, std::uint32_t done, const char* detail) override;
    RemoteResult Pause(std::uint32_t milliseconds) override;

    bool OpenPortsEx(W35807::IRemoteMIDICallback* callback, bool standalone, std::string inputName,
                     std::string outputName) override;
    bool OpenPorts(W35807::IRemoteMIDICallback* callback, bool standalone,
                   std::string portName) override;
    bool SearchDevice(W35807::IRemoteMIDICallback* callback, bool standalone) override;
    void Close() override;
    bool GetPortInfo(MidiDeviceDesc* outputPort, MidiDeviceDesc* inputPort, std::uint8_t* identity9,
                     std::uint8_t* modeData6) override;

    void ResetChannelBanks() override;
    void ResetChannelBanks2() override;
    std::uint8_t GetMode() override;
    W35807::CurrentNumber* GetCurrentNumber(W35807::CurrentNumber* out) override;
    std::uint8_t GetGlobalChannel() override;
    const std::uint8_t* GetModeData() override;
    bool IsGM2BankMap() override;
    bool SetGM2BankMap(std::int32_t value) override;
    void SetGlobalChannel(std::int32_t channel) override;
    std::int32_t GetOutputPortKind() override;
    void SetIgnoreTrackProgramChanges(bool ignore) override;
    bool IsSequencerRunning() override;
    std::int32_t GetVersion() override;
    std::int32_t GetModeDataState() override;
    bool GetModeDataBit2() override;
    bool GetModeDataBit1() override;
    void SetDefaultModeData() override;

    RemoteResult SendShortAt(std::int64_t timeUs, const std::uint8_t* bytes,
                             std::uint32_t length) override;
    RemoteResult SendProgramChange(std::int32_t bank, std::int32_t number) override;

    RemoteResult RequestMode() override;
    RemoteResult RequestCurrentProgram() override;
    RemoteResult RequestProgramDump(std::int32_t bank, std::int32_t number) override;
    RemoteResult RequestCurrentCombi() override;
    RemoteResult RequestCombiDump(std::int32_t bank, std::int32_t number) override;
    RemoteResult RequestCurrentMulti() override;
    RemoteResult RequestMultiDump(std::int32_t entry) override;
    RemoteResult RequestSeq(std::int32_t entry) override;
    RemoteResult RequestGlobalDump() override;
    RemoteResult RequestDrumKitDump(std::int32_t bank, std::int32_t kit) override;
    RemoteResult RequestArpPatternDump(std::int32_t pattern) override;
    RemoteResult RequestDump08(std::int32_t entry) override;
    RemoteResult RequestDump09(std::int32_t entry) override;
    RemoteResult RequestStatus(std::int32_t kind, bool flag) override;
    RemoteResult RequestFavoritesDump(std::int32_t index) override;
    RemoteResult RequestInfo() override;
    RemoteResult RequestInfo14(std::int32_t kindFlag, std::uint32_t expectedLength) override;
    RemoteResult RequestInfo15(std::int32_t kindFlag, std::int32_t item,
                               std::uint32_t expectedLength) override;
    W35807::BankInfoRecord* GetBankInfoRecord() override;

    RemoteResult StoreRequest(std::int32_t bank, std::int32_t number) override;
    RemoteResult StoreRequest2(std::int32_t bank, std::int32_t number) override;
    RemoteResult WriteRequest(std::int32_t bank) override;
    RemoteResult WriteRequest01(std::int32_t bank) override;
    RemoteResult WriteRequest02() override;
    RemoteResult WriteRequest04() override;
    RemoteResult WriteRequest17() override;
    RemoteResult WriteFavoritesRequest(bool all) override;

    RemoteResult SendCurrentProgram(const std::uint8_t* data, std::uint32_t length) override;
    RemoteResult SendProgramDump(std::int32_t bank, std::int32_t number, const std::uint8_t* data,
                                 std::uint32_t length, bool write) override;
    RemoteResult SendCurrentCombi(const std::uint8_t* data, std::uint32_t length) override;
    RemoteResult SendCombiDump(std::int32_t bank, std::int32_t number, const std::uint8_t* data,
                               std::uint32_t length, bool write) override;
    RemoteResult SendCurrentMulti(const std::uint8_t* data, std::uint32_t length) override;
    RemoteResult SendSeq(std::int32_t entry, const std::uint8_t* multiData,
                         std::uint32_t multiLength, const std::uint8_t* headerData,
                         std::uint32_t headerLength, const std::uint8_t* dump09Data,
                         std::uint32_t dump09Length, bool newSong) override;
    RemoteResult SendMultiDump(std::int32_t entry, const std::uint8_t* data,
                               std::uint32_t length) override;
    RemoteResult SendDump08(std::int32_t entry, const std::uint8_t* data,
                            std::uint32_t length) override;
    RemoteResult SendDump09(std::int32_t entry, const std::uint8_t* data,
                            std::uint32_t length) override;
    RemoteResult EraseSeq(std::int32_t entry, const std::uint8_t* data) override;
    RemoteResult SendGlobalDump(const std::uint8_t* data, std::uint32_t length) override;
    RemoteResult SendDrumKitDump(std::int32_t bank, std::int32_t kit, const std::uint8_t* data,
                                 std::uint32_t length, bool write) override;
    RemoteResult SendDump(std::int32_t pattern, const std::uint8_t* data, std::uint32_t length,
                          bool write) override;
    RemoteResult SendFavoritesDump(std::int32_t index, const std::uint8_t* data,
                                   std::uint32_t length, bool write) override;

    RemoteResult SendMasterVolume(std::int32_t volume) override;
    RemoteResult SendGMSystemOn() override;
    RemoteResult SendModeChange(std::int32_t mode) override;
    RemoteResult SendParameterChange(std::int32_t mode, std::int32_t parameter,
                                     std::int32_t value) override;
    RemoteResult SendDrumKitParameterChange(std::int32_t kit, std::int32_t parameterHigh,
                                            std::int32_t parameterLow, std::int32_t value) override;
    RemoteResult SendArpPatternParameterChange(std::int32_t pattern, std::int32_t parameter,
                                               std::int32_t index, std::int32_t value,
                                               std::int32_t set) override;
    RemoteResult SendSongSelect(std::int32_t song) override;

    std::vector<MidiDeviceDesc>* GetMIDIInDevices() override;
    std::vector<MidiDeviceDesc>* GetMIDIOutDevices() override;

    // ---- IAsyncDispatchHandler -----------------------------------------------
    void OnTimer(DWORD timerId) override;
    // Code 1: an unsolicited large dump has begun; other codes are ignored.
    void OnAsyncDispatch(DWORD code, DWORD argument) override;

    // ---- IXThreadProc: the sender thread ---------------------------------------
    DWORD Run() override;

    // ---- IMIDIInCallback: the receive side, on the input driver thread ----------
    void OnShortMessage(IMIDIIn* port, std::int64_t timeUs, const std::uint8_t* bytes,
                        std::uint32_t length) override;
    void OnLongMessage(IMIDIIn* port, std::int64_t timeUs, const std::uint8_t* data,
                       std::uint32_t count) override;
    // Gives the buffer back to the driver on the dispatcher's thread, for this
    // link's input only.
    void OnBufferDone(IMIDIIn* port, HMIDIIN handle, MIDIHDR* header) override;

    // ---- building blocks of the opening operations -------------------------------
    // Opens the input and the output on these descriptions (closing the link
    // first), stores the callback and the standalone flag and starts the timed
    // output. The link is not yet open: the instrument has not answered.
    bool OpenPortPair(const MidiDeviceDesc& input, const MidiDeviceDesc& output,
                      W35807::IRemoteMIDICallback* callback, bool standalone);
    // Sets the callback without opening ports: for feeding the receive side
    // directly (tests, fuzzing).
    void AttachCallback(W35807::IRemoteMIDICallback* callback) { m_gate.Open(callback); }
    // The instrument's mode as it last reported it (mode data or mode change).
    void SetMode(std::uint8_t mode) { m_mode = mode; }
    // The instrument answered: requests and sends are allowed from now on.
    void MarkLinkOpen() { m_linkOpen = true; }

    // The output; on the UI thread, which alone replaces it.
    CMIDIOut* Output() { return m_output.load(); }
    IMIDIIn* Input() { return m_input.load(); }
    SevenBitDecoder& ReceiveState() { return m_receive; }
    // Guards the identity, the mode data, the current numbers and the channel bank caches.
    CHfcCriticalSection& StateLock() { return m_stateLock; }
    MidiTransaction& Transaction() { return m_transaction; }
    W35807::IRemoteMIDICallback* Callback() { return m_gate.Current(); }
    std::int32_t EditorStatus() const { return m_editorStatus.load(); }

    // ---- transactions -------------------------------------------------------------
    // Runs one transaction: start, wake the sender, wait for the reply when the
    // mode expects one, wait for the sender, end. checkOpen false only for the
    // identity check, which runs before the link is open.
    RemoteResult Transact(int mode, std::uint32_t sendTotal,
                          const std::vector<std::uint8_t>& header, const std::uint8_t* data,
                          std::uint32_t dataLength, std::uint32_t expectedLength,
                          const std::vector<std::uint8_t>& reply,
                          const std::vector<std::uint8_t>& error, DWORD timeoutMs,
                          bool checkOpen = true);
    // Messages waiting for their turn on the link (parameter changes, and the
    // program changes made after them), in the order made.
    std::size_t PendingEdits();
    // At most this many messages wait; an edit of one more parameter is
    // refused as busy (a newer value of a waiting parameter always replaces
    // the older one).
    static constexpr std::size_t kMaxPendingEdits = 16384;
    // Closing sends the messages still waiting for at most kCloseSendMs,
    // stopping at the first that fails, and drops the rest; then it gives the
    // message on its way and the instrument's editor status at most
    // kCloseStatusMs more. A port that has not finished by then is cut short.
    static constexpr DWORD kCloseSendMs = 300;
    static constexpr DWORD kCloseStatusMs = 150;
    // The longest time one 1024-byte piece may take to leave; a driver that
    // never reports it done fails the message after this long.
    void SetPieceTimeoutMs(DWORD ms) { m_pieceTimeoutMs = ms; }
    // Parameter and track program changes dropped because their ring was full.
    std::uint32_t DroppedNotifications() const { return m_droppedNotifications.load(); }

    // A received parameter change waiting for the notify thread.
    struct ReceivedParamChange {
        std::int32_t mode;
        std::int32_t parameter;
        std::int32_t value;
    };
    struct ReceivedTrackProgramChange {
        std::int32_t track;
        std::int32_t bank;
        std::int32_t program;
    };
    static constexpr std::uint32_t kRingSize = 128;

private:
    // One writer (the input thread), one reader (the notify thread). A full
    // ring drops the newest entry; an unread entry is never overwritten.
    template <typename T> struct Ring {
        T entries[kRingSize] = {};
        std::atomic<std::uint32_t> write{0};
        std::atomic<std::uint32_t> read{0};
        bool Push(const T& entry) {
            const std::uint32_t w = write.load(std::memory_order_relaxed);
            const std::uint32_t next = (w + 1) % kRingSize;
            if (next == read.load(std::memory_order_acquire))
                return false;
            entries[w] = entry;
            write.store(next, std::memory_order_release);
            return true;
        }
        bool Empty() const {
            return read.load(std::memory_order_relaxed) == write.load(std::memory_order_acquire);
        }
        T Front() const { return entries[read.load(std::memory_order_relaxed)]; }
        void Pop() {
            read.store((read.load(std::memory_order_relaxed) + 1) % kRingSize,
                       std::memory_order_release);
        }
        // On the reader's side: drops every entry written so far.
        void Clear() {
            read.store(write.load(std::memory_order_acquire), std::memory_order_release);
        }
    };
    // The notify thread's body.
    struct NotifyProc : IXThreadProc {
        CRemoteMIDIImpl* link = nullptr;
        DWORD Run() override;
    };
    void NotifyLoop();
    // Empties both rings, on the notify thread (their only reader); returns
    // once they are empty. Nothing may write to them meanwhile.
    void EmptyRings();
    // The notify thread's part of EmptyRings.
    void ServeEmptyRequest();
    void PushParamChange(const ReceivedParamChange& change);
    void PushTrackProgramChange(const ReceivedTrackProgramChange& change);

    // The part of Transact after the link was claimed (claim, from
    // ClaimLink): begin, wake the sender, wait, end.
    RemoteResult RunAcquired(std::uint64_t claim, int mode, std::uint32_t sendTotal,
                             const std::vector<std::uint8_t>& header, const std::uint8_t* data,
                             std::uint32_t dataLength, std::uint32_t expectedLength,
                             const std::vector<std::uint8_t>& reply,
                             const std::vector<std::uint8_t>& error, DWORD timeoutMs);
    // Before an exchange sends: while the instrument still gives the answer
    // that a Cancel left it giving, waits for that answer's end (it arrived,
    // or was silent for its time-out) in the dialog's loop on the thread
    // that owns the open dialog, in a dialog of its own when none is open,
    // else on its event. kRemoteOk once nothing more is expected; what
    // ClaimLink answers when the link cannot be claimed for the wait; the
    // wait's end by Cancel, an abandon or Close.
    RemoteResult AwaitLateAnswer(bool checkOpen);
    // Input thread: the message being received, piece by piece, belongs to
    // the late answer: dropped whole, never passed on.
    bool LateAnswerPiece(bool complete);
    // A message waiting for its turn on the link: a parameter change, or a
    // short message that selects the sound later edits apply to.
    struct QueuedMessage {
        std::uint64_t seq = 0;
        std::uint8_t length = 0;
        // Parameter changes: the leading bytes that name the parameter (all
        // but the value and F7); 0 for a short message.
        std::uint8_t keyLength = 0;
        // It changes which sound or mode later edits apply to: no edit after
        // it replaces one before it.
        bool selectsSound = false;
        std::uint8_t bytes[20] = {};
    };
    // A short message handed to SendSoundSelect.
    struct ShortMessage {
        const std::uint8_t* bytes;
        std::uint32_t length;
    };
    // A parameter change. Queued for the sender thread, which sends the queue
    // in order whenever no exchange holds the link (and no cancelled transfer
    // waits for its end); a newer value of a parameter still waiting replaces
    // the older one and takes its place at the end. The caller waits only when
    // nothing was waiting and the link was free: for its own message, so that
    // it gets what the port made of it. It never takes the link from an
    // exchange and never makes one fail as busy.
    RemoteResult SendEdit(const std::vector<std::uint8_t>& message, bool selectsSound);
    using SteadyTime = std::chrono::steady_clock::time_point;
    // Bank selects, program changes, song select: queued on the output at
    // once, stamped timeUs, when no edit waits; otherwise behind the waiting
    // edits (sent as soon as their turn comes), so that none of them lands
    // on the newly selected sound.
    RemoteResult SendSoundSelect(std::int64_t timeUs, std::initializer_list<ShortMessage> messages);
    // Claims the link for an exchange: the messages waiting go first (the
    // caller waits for them), and those made from now on wait until
    // ReleaseLink. kRemoteBusy while another claim holds the link (also one
    // of this thread further up), kRemoteCancelled as MidiTransaction::Acquire;
    // kRemoteFailed while another thread closes the link (and, with
    // checkOpen, while the link is not open); kRemoteTimeOut when the waiting
    // messages could not leave. *claim names the claim for ReleaseLink.
    RemoteResult ClaimLink(std::uint64_t* claim, bool checkOpen = false);
    // Ends the exchange of ClaimLink (MidiTransaction::End) and lets the
    // waiting messages leave; nothing when Close, on this thread, has ended
    // the claim already.
    void ReleaseLink(std::uint64_t claim);
    // Under m_editLock: the claim is over (its mutex released): the link is
    // free, and a give-up Close made of it ends with it.
    void ClearClaim();
    // Close's end of a claim this thread holds further up (an exchange Close
    // runs inside, given up): the link is free for Close's own messages.
    void EndOwnClaim();
    // Waits until no other thread's claim holds the link, or until `until`;
    // answers whether the link is free.
    bool WaitClaimEnded(SteadyTime until);
    // Waits until every queued message up to seq has left; false when the
    // next one made no progress within the sender's limit.
    bool WaitQueuedThrough(std::uint64_t seq);
    // Close's sending of what waits: until sendBy, or the first message that
    // fails; what has not left then is dropped (their number in *dropped),
    // and the message on its way is waited for until finishBy. Answers
    // whether the port still takes messages.
    bool SendWaitingBeforeClose(SteadyTime sendBy, SteadyTime finishBy, std::size_t* dropped);
    // Under m_editLock: drops the queue but its first `keep` messages,
    // recording the range dropped; answers how many went.
    std::size_t DropQueued(std::size_t keep);
    // Milliseconds from now to `until`, at least `least`.
    static DWORD MsUntil(SteadyTime until, DWORD least);
    // Ends the sender thread; a message it has not finished by `by` is cut
    // short, and a job it has not run is ended as failed and dropped
    // (EndUnfinishedJob): the next open's sender starts with an empty slot.
    void StopSender(SteadyTime by);
    // Once no sender thread runs: the job handed over and not finished is
    // dropped, and its caller, if it still waits for it, told it failed.
    void EndUnfinishedJob();
    // The caller's wait for the link is given up: the owner abandoned the
    // transfers, or another thread closes the link.
    bool WaitGivenUp() const {
        return m_waitsAbandoned.load() ||
               (m_closing.load() && std::this_thread::get_id() != m_closingThread.load());
    }
    // Cuts short what the outputs, retired ones included, are sending.
    void AbortOutputs();
    // Sender thread: sends the first queued message when it may leave now;
    // false when there is none that may.
    bool SendNextQueued();
    RemoteResult SendQueued(const QueuedMessage& message);
    void WakeSenderThread();
    // What the sender thread sends next; handed over under m_sendLock.
    struct SendJob {
        std::uint32_t seq = 0;
        int mode = 0;
        const std::uint8_t* header = nullptr;
        std::uint32_t headerLength = 0;
        const std::uint8_t* data = nullptr;
        std::uint32_t dataLength = 0;
        CMIDIOut* output = nullptr;
        std::int64_t handedUs = 0; // when the caller handed it over (MidiClock::MarkUs)
    };
    // Hands the active transaction to the sender; answers its sequence number
    // (0 when no sender thread takes jobs or the closing link gave the
    // exchange up: nothing is sent, and an exchange with a message to send
    // is told it failed).
    std::uint32_t WakeSender(const SendJob& job);
    // Waits, bounded, until the sender is done with job seq; false when it is
    // not, in which case the job is abandoned: the sender no longer reads its buffers.
    bool WaitSender(std::uint32_t seq);
    // True once the caller has given up waiting for job seq.
    bool Abandoned(std::uint32_t seq);
    // Under m_sendLock: the caller's exchange learns its message did not
    // leave (result: what became of it).
    void FailJob(int mode, RemoteResult result);
    // The sender thread: job's message did not leave; its caller learns so,
    // unless it has given the job up.
    void ReportJobFailure(const SendJob& job, RemoteResult result);
    // Sends one message on the sender thread, in pieces of 1024 bytes.
    RemoteResult SendTransaction(const SendJob& job);
    // The sender thread's handling of one transaction's message.
    void RunJob(const SendJob& job);
    // Deletes an output the search is done with, unless the sender may still use it.
    void RetireOutput(CMIDIOut* out);
    // Starts the sender thread (stopping an earlier one).
    bool StartSender();
    // The identity request on the current pair; the pair is found on success.
    bool CheckIdentity(std::uint32_t trial, std::uint32_t trials);
    // Editor status query and setting, then the mode request.
    bool Greet();
    // The preparation shared by the openings; answers whether it opened the dialog.
    bool PrepareOpening(W35807::IRemoteMIDICallback* callback, bool standalone);
    // Makes in and out the link's ports and checks the instrument's identity on
    // them; the link is open on true. A pair missing either port is closed and
    // deleted.
    bool ConnectPair(IMIDIIn* in, CMIDIOut* out);
    // The end of every opening: the greeting once the instrument was found,
    // otherwise Close; answers whether the link is open.
    bool FinishOpening(bool found);
    void RebuildDeviceLists();
    // Tracking of short messages.
    std::int32_t BankFromCache(std::uint8_t msb, std::uint8_t lsb, bool seqTrack);
    // A dump's arguments, checked against their ranges; false: not passed on.
    RemoteResult DispatchDump(const std::uint8_t* b, std::uint32_t length, bool complete,
                              W35807::IRemoteMIDICallback* callback);

    void TrackShortMessage(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length,
                           W35807::IRemoteMIDICallback* callback);
    // Works through one input buffer: messages from F0 to F7 across buffers.
    void AssembleSysEx(const std::uint8_t* data, std::uint32_t count,
                       W35807::IRemoteMIDICallback* callback);
    // Examines the message held in the receive state; complete is false while
    // its F7 has not yet arrived.
    void DispatchSysEx(bool complete, W35807::IRemoteMIDICallback* callback);
    // Current number of modes 2, 0, 4, 8 (index 0 to 3).
    void SetCurrent(int index, W35807::CurrentNumber number);
    // Queues one message on the timed output, stamped now.
    RemoteResult QueueNow(std::int64_t now, const std::uint8_t* bytes, std::uint32_t length);

    // UI thread: makes next the output and returns the one before, once no
    // other thread uses it any more, for the caller to stop and delete.
    CMIDIOut* SwapOutput(CMIDIOut* next);
    // Any thread: use(output) with the output kept alive for the call;
    // fallback when there is none. use must not block.
    template <typename Use, typename R> R WithOutput(Use use, R fallback);

    IAsyncDispatch* m_dispatcher = nullptr;
    // Owned by the UI thread, which alone replaces it (SwapOutput); other
    // threads use it only through WithOutput.
    std::atomic<CMIDIOut*> m_output{nullptr};
    std::atomic<int> m_outputUsers{0};
    // Compared with the port of every input callback, also those of the other
    // inputs a device search holds open.
    std::atomic<IMIDIIn*> m_input{nullptr};
    // Every report to the callback passes through it; Close shuts it.
    CallbackGate m_gate;
    MidiDeviceDesc m_inputPort;
    MidiDeviceDesc m_outputPort;
    std::vector<MidiDeviceDesc> m_inputDevices;
    std::vector<MidiDeviceDesc> m_outputDevices;
    std::atomic<bool> m_linkOpen{false};
    std::atomic<std::uint8_t> m_globalChannel{0};
    std::atomic<std::uint8_t> m_mode{0};
    // The instrument's state as the receive side keeps it: written on the input
    // thread and read on the UI thread, so every access holds m_stateLock. It is
    // the innermost lock: nothing else is locked or called while it is held.
    CHfcCriticalSection m_stateLock;
    // Current sound of modes 2, 0, 4 and 8, in that order.
    W35807::CurrentNumber m_current[4];
    std::atomic<bool> m_gm2BankMap{false};
    std::uint8_t m_identity[9] = {};
    std::uint8_t m_modeData[6] = {};
    struct ChannelBank {
        std::uint8_t msb;
        std::uint8_t lsb;
    };
    ChannelBank m_channelBanks[16] = {};
    SevenBitDecoder m_receive;
    // Input thread: the first bytes of the message being received, and its
    // length so far, kept also while the decoder drops the message.
    static constexpr std::uint32_t kHeadBytes = 16;
    std::uint8_t m_head[kHeadBytes] = {};
    std::uint32_t m_headLength = 0;
    std::uint32_t m_messageBytes = 0;
    MidiTransaction m_transaction;
    // The sender thread of the current open; its events live as long as the
    // object, so that a waiter of a closed open never holds a closed handle.
    HANDLE m_senderThread = nullptr;
    HANDLE m_senderWake = nullptr;
    std::atomic<bool> m_senderRunning{false};
    HANDLE m_senderDone = nullptr;
    std::atomic<bool> m_sequencerRunning{false};
    std::atomic<bool> m_ignoreTrackProgramChanges{false};
    // The editor status the instrument reported at this open (-1: none),
    // and whether this open's greeting switched it on.
    std::atomic<std::int32_t> m_editorStatus{-1};
    std::atomic<bool> m_editorStatusSwitched{false};
    W35807::BankInfoRecord m_bankInfo = {0, 0};

    // Guards the queue of waiting messages and the link's claim. Held only
    // for a look at or a change of them (and to queue a short message on the
    // output, which never blocks): never while a message is sent, a dialog
    // opens or anything is awaited. Taken before the output queue's lock.
    std::mutex m_editLock;
    std::condition_variable m_queueChanged; // a queued message left or was dropped
    std::deque<QueuedMessage> m_queue;      // under m_editLock, seq ascending
    std::uint64_t m_lastSeq = 0;            // under m_editLock: the newest seq given
    std::uint64_t m_flushSeq = 0;           // under m_editLock: leaves though the link is held
    std::uint64_t m_sendingSeq = 0;         // under m_editLock: on its way (0: none)
    std::uint64_t m_sentSeq = 0;            // under m_editLock: the last that left
    RemoteResult m_sentResult = kRemoteOk;  // under m_editLock: what the port made of it
    bool m_linkHeld = false;                // under m_editLock: an exchange claimed the link
    std::uint64_t m_failedSends = 0;        // under m_editLock: queued messages the port failed
    // Under m_editLock: the thread of the claim that holds the link, the
    // claim's number, and whether Close gave it up (the transaction's GiveUp
    // is on until the claim ends).
    std::thread::id m_linkHolder{};
    std::uint64_t m_claimNumber = 0;
    bool m_claimGivenUp = false;
    // Under m_editLock: the messages Close dropped unsent, from and through
    // these (0: none), how many drops there were, and the edits and sound
    // selections refused while it closed.
    std::uint64_t m_droppedFrom = 0;
    std::uint64_t m_droppedThrough = 0;
    std::uint64_t m_drops = 0;
    std::uint64_t m_refusedWhileClosing = 0;
    // From the start of Close to its end: nothing new is queued, and no
    // exchange but Close's own (on m_closingThread) claims the link.
    std::atomic<bool> m_closing{false};
    std::atomic<std::thread::id> m_closingThread{};
    // While nonzero, no wait for the sender lasts longer than this (Close).
    std::atomic<DWORD> m_senderWaitCapMs{0};
    // AbandonTransfers: every wait for the queue or the sender ends at once.
    std::atomic<bool> m_waitsAbandoned{false};

    // Sender hand-over.
    CHfcCriticalSection m_sendLock;
    SendJob m_job;                    // under m_sendLock
    std::uint32_t m_abandonedSeq = 0; // under m_sendLock
    bool m_senderTakesJobs = false;   // under m_sendLock: from StartSender to StopSender
    std::atomic<std::uint32_t> m_wakeSeq{0};
    std::atomic<std::uint32_t> m_doneSeq{0};
    // The last job whose message left whole.
    std::atomic<std::uint32_t> m_sentWholeSeq{0};
    // When the sender's last message had left (MidiClock::MarkUs); the
    // sender thread's own.
    std::int64_t m_lastSendEndUs = 0;
    std::atomic<DWORD> m_pieceTimeoutMs{5000};
    // Outputs a stuck sender may still use; deleted once it has been joined.
    std::vector<CMIDIOut*> m_retiredOutputs;

    // Notify thread and its rings.
    Ring<ReceivedParamChange> m_paramRing;
    Ring<ReceivedTrackProgramChange> m_trackRing;
    HANDLE m_notifyEvent = nullptr;
    HANDLE m_notifyThread = nullptr;
    std::atomic<bool> m_notifyStop{false};
    std::atomic<DWORD> m_notifyThreadId{0};
    // Requests to empty the rings, and how many the notify thread has served.
    std::mutex m_emptyMutex;
    std::condition_variable m_emptied;
    std::uint32_t m_emptyRequested = 0; // under m_emptyMutex
    std::uint32_t m_emptyServed = 0;    // under m_emptyMutex
    NotifyProc m_notifyProc;
    std::atomic<std::uint32_t> m_droppedNotifications{0};
};
