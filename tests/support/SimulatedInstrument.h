// A simulated instrument for tests: it holds its own memory image and answers
// the system-exclusive protocol the way the link expects the instrument to,
// over loopback ports (or any transport a test plugs in). It can be slowed to a
// byte rate, made to drop, delay, garble or cut off its messages, or to stop
// answering.
//
// Bytes from the link arrive through Receive (in any cutting); replies leave on
// the instrument's own thread, so a slow or delayed reply never blocks the link.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "winmm/WinMMSystemPeer.h"

class SimulatedInstrument {
public:
    // Regions of the memory image, by offset.
    static constexpr std::size_t kImageSize = 3382418;
    static constexpr std::size_t kGlobalOffset = 0, kGlobalSize = 6012;
    static constexpr std::size_t kFavoritesOffset = 4944, kFavoriteSize = 16, kFavoriteCount = 64;
    static constexpr std::size_t kDrumKitOffset = 6012, kDrumKitSize = 8728, kDrumKitCount = 48;
    static constexpr std::size_t kArpOffset = 424956, kArpSize = 552, kArpCount = 1028;
    static constexpr std::size_t kProgramOffset = 992412, kProgramSize = 2140, kProgramBanks = 5;
    static constexpr std::size_t kCombiOffset = 2362012, kCombiSize = 1980, kCombiBanks = 3;
    static constexpr std::size_t kSeqOffset = 3122332, kSeqEntrySize = 1984, kSeqEntries = 128;
    static constexpr std::size_t kCurrentProgramOffset = 3376284;
    static constexpr std::size_t kCurrentCombiOffset = 3378424;
    static constexpr std::size_t kCurrentMultiOffset = 3380404;

    // The bytes the instrument sends: one whole message (or the cut-off part of one).
    using Sender = std::function<void(const std::uint8_t* data, std::size_t count)>;

    SimulatedInstrument();
    ~SimulatedInstrument();
    SimulatedInstrument(const SimulatedInstrument&) = delete;
    SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

    // Creates a loopback pair: the link opens linkInputName as its input (what
    // the instrument sends) and linkOutputName as its output.
    void AttachLoopback(const std::string& linkInputName, const std::string& linkOutputName);
    // Puts the instrument on two ports of its own on the JACK server or the
    // ALSA sequencer; false when that system is not there.
    bool AttachSystemPorts(WinMMSystemPeer::Api api, const std::string& clientName);
    // The device names the link opens: its input (what the instrument sends)
    // and its output. System port names begin with these.
    std::string LinkInputName() const { return m_linkInputName; }
    std::string LinkOutputName() const { return m_linkOutputName; }
    // Plugs in another transport; replies go to sender.
    void SetSender(Sender sender);
    // Bytes from the link.
    void Receive(const std::uint8_t* data, std::size_t count);

    // ---- behaviour ----------------------------------------------------------------
    void SetGlobalChannel(std::uint8_t channel);
    // The mode it starts in (not reported). A mode change from the link is
    // acknowledged and, when it changes the mode, reported with a mode
    // message 4E of its own, as the instrument does.
    void SetMode(std::uint8_t mode);
    std::uint8_t Mode();
    // Replies leave at this many bytes per second, and the loopback port the
    // link sends on is as slow (0: no limit).
    void SetByteRate(unsigned bytesPerSecond);
    // Replies leave in pieces of this size (default: whole).
    void SetReplyPieceSize(std::size_t bytes);
    void SetReplyDelayMs(unsigned milliseconds);
    // The next n messages from the link are ignored.
    void DropNext(int n);
    // The next n replies have one data byte changed.
    void GarbleNext(int n);
    // The next reply is cut off after this many bytes (its F7 never comes).
    void CutOffNextReplyAfter(std::size_t bytes);
    // Nothing is answered while silent.
    void SetSilent(bool silent);
    // Write and store requests are answered with status 24 and this code.
    void SetWriteStatus(std::uint8_t code);
    // A message with this function byte and kind (byte 7; any kind for a
    // message without one), after skip such messages have been answered as
    // usual, is answered with status 24 and this code instead, or not at all
    // with kNoAnswer. Once.
    static constexpr int kNoAnswer = -1;
    void FailNext(std::uint8_t function, std::uint8_t kind, int code, int skip = 0);
    // Messages with this function byte are never answered (-1: none).
    void SetUnanswered(int function);
    // The reply to the next message with this function byte and kind (byte 7;
    // any kind for a message without one), and every reply after it, waits
    // until ReleaseReplies: the instrument holds its answer while the link
    // waits for it. Once.
    void HoldReplyTo(std::uint8_t function, std::uint8_t kind);
    // Waits until that message has come and its reply is held; false on
    // time-out (0: just looks).
    bool WaitForHeldReply(unsigned timeoutMs);
    // The held replies leave, in order.
    void ReleaseReplies();
    // The reply on its way, or the next one that is long enough, stops once
    // this many of its bytes have left, as an instrument that falls silent in
    // the middle of its answer, and goes on at ReleaseReplies (until then
    // WaitForHeldReply tells it has stopped). Once.
    void StallReplyAt(std::size_t bytes);
    // While on, a stopped reply lets bytesPerSecond more of its bytes (never
    // its last) leave every second: slow, not silent. A receiver hears them
    // only as its input buffers fill: to keep a waiting link from timing out,
    // trickle at least one of the link's input buffers a second. Off by
    // default; may change while the reply is stopped.
    void SetStallTrickle(bool on, std::size_t bytesPerSecond = 1);
    // The loopback device the link's output sends to (0 before AttachLoopback).
    int OutputToken() const { return m_outputToken; }
    // The identity reply names this manufacturer and family (another device).
    void SetIdentity(std::uint8_t manufacturer, std::uint8_t familyLow, std::uint8_t familyHigh);
    // Sequencer entries that hold no song: their multi requests answer status 03.
    void SetEntryEmpty(std::size_t entry, bool empty);
    bool EntryEmpty(std::size_t entry);
    // The editor-status byte the instrument reports (55 01).
    void SetEditorStatus(std::uint8_t status);
    std::uint8_t EditorStatus();
    // The sequencer-entry header and dump-09 blocks an entry answers with
    // (72 08, 72 09) until the link sends others.
    void SetSeqBlocks(std::size_t entry, std::vector<std::uint8_t> header,
                      std::vector<std::uint8_t> dump09);
    // Applies a parameter change (41, 53 or 54, the whole message) to the
    // memory, under the memory lock; without one they change nothing.
    using EditApplier = std::function<void(const std::vector<std::uint8_t>& message,
                                           std::vector<std::uint8_t>& memory)>;
    void SetEditApplier(EditApplier applier);
    // Length of the expansion bank and item lists it answers (73 14, 73 15).
    void SetExpansionListLength(std::size_t bytes);

    // ---- messages the instrument starts ------------------------------------------------
    // Any bytes, paced like replies (and subject to garbling and cut-off).
    void Send(std::vector<std::uint8_t> message);
    // A dump of this kind and address as if it had been asked for (72 kind b8 b9 b10).
    void SendDumpOf(std::uint8_t kind, std::uint8_t b8, std::uint8_t b9, std::uint8_t b10);
    // A mode message 4E, as the instrument sends when its mode changes.
    void ReportMode(std::uint8_t mode);
    // A parameter change 41 of a knob turned on the instrument.
    void SendParameterChange(std::uint8_t mode, std::int32_t parameter, std::int32_t value);
    // The frame header F0 42 (30|g) 00 01 16 function of its own messages.
    std::vector<std::uint8_t> Header(std::uint8_t function);
    // Packs 8-bit data in the instrument's 7-bit groups.
    static std::vector<std::uint8_t> Pack(const std::uint8_t* data, std::size_t size);
    // Sequencer-entry header and dump-09 blocks as last received (empty: none).
    std::vector<std::uint8_t> SeqHeader(std::size_t entry);
    std::vector<std::uint8_t> Dump09(std::size_t entry);

    // ---- observation ---------------------------------------------------------------
    std::vector<std::uint8_t>& Memory() { return m_memory; }
    std::mutex& MemoryMutex() { return m_memoryMutex; }
    // Every complete message received, system-exclusive or short, in order.
    std::vector<std::vector<std::uint8_t>> Received();
    // Waits until at least count messages have been received; false on time-out.
    bool WaitForReceived(std::size_t count, unsigned timeoutMs);
    // Messages sent so far (replies fully handed to the transport).
    std::size_t RepliesSent();
    bool WaitForRepliesSent(std::size_t count, unsigned timeoutMs);
    // Bytes handed to the transport so far, every message counted whole.
    std::uint64_t BytesSent() const { return m_bytesSent.load(); }
    // The time the instrument itself took over its replies so far, beyond
    // their bytes at the byte rate: for each reply, from the arrival of the
    // request it answers (or the end of the reply before it, when that is
    // later) to its last byte leaving. A device's own turnaround; here also
    // its threads' waits on a busy computer, which a device does not share.
    double OwnSeconds() const { return static_cast<double>(m_ownUs.load()) / 1e6; }

    // The 15-byte universal identity reply this instrument gives.
    std::vector<std::uint8_t> IdentityReply();

private:
    void HandleMessage(const std::vector<std::uint8_t>& m);
    void HandleOwn(const std::vector<std::uint8_t>& m);
    void Reply(std::vector<std::uint8_t> message);
    void ReplyStatus(std::uint8_t code);
    void ReplyDump(std::uint8_t function, const std::vector<std::uint8_t>& header,
                   const std::uint8_t* data, std::size_t size);
    bool DumpRegion(std::uint8_t kind, const std::uint8_t* b, std::size_t* offset,
                    std::size_t* size);
    void SenderThread();
    bool Store(const std::vector<std::uint8_t>& m);

    std::vector<std::uint8_t> m_memory;
    std::mutex m_memoryMutex;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::uint8_t> m_incoming; // a system-exclusive message being received
    bool m_inSysEx = false;
    std::vector<std::vector<std::uint8_t>> m_received;
    // A reply with the time its instrument's turnaround counts from.
    struct Outgoing {
        std::vector<std::uint8_t> bytes;
        std::chrono::steady_clock::time_point since;
    };
    std::deque<Outgoing> m_outgoing;
    std::size_t m_repliesSent = 0;
    std::atomic<std::uint64_t> m_bytesSent{0};
    std::atomic<std::uint64_t> m_ownUs{0};
    bool m_quit = false;
    Sender m_sender;
    std::uint8_t m_channel = 0;
    std::uint8_t m_mode = 2;
    std::uint8_t m_editorStatus = 0;
    std::uint8_t m_writeStatus = 0;
    // Bytes 7 to 10 (kind, bank, 00, number) of the last dump of one sound
    // to its place; empty when another message came since.
    std::vector<std::uint8_t> m_lastSoundDump;
    int m_failFunction = -1;
    int m_failKind = -1;
    int m_failCode = 0;
    int m_failSkip = 0;
    int m_unanswered = -1;
    int m_holdFunction = -1;
    int m_holdKind = -1;
    bool m_holding = false;
    std::size_t m_stallAt = 0; // 0: no stall
    bool m_stallTrickle = false;
    std::size_t m_trickleBytes = 1;
    std::uint8_t m_identity[3] = {0x42, 0x16, 0x01};
    std::vector<bool> m_emptyEntries = std::vector<bool>(kSeqEntries, false);
    std::vector<std::vector<std::uint8_t>> m_seqHeaders =
        std::vector<std::vector<std::uint8_t>>(kSeqEntries);
    std::vector<std::vector<std::uint8_t>> m_dump09 =
        std::vector<std::vector<std::uint8_t>>(kSeqEntries);
    std::size_t m_expansionListLength = 184;
    EditApplier m_editApplier;
    unsigned m_byteRate = 0;
    std::size_t m_pieceSize = 0;
    unsigned m_delayMs = 0;
    int m_drop = 0;
    int m_garble = 0;
    std::size_t m_cutOff = 0;
    bool m_silent = false;
    std::unique_ptr<WinMMSystemPeer::Peer> m_peer;
    std::string m_linkInputName;
    std::string m_linkOutputName;
    int m_inputToken = 0;
    int m_outputToken = 0;
    std::thread m_thread;
};
