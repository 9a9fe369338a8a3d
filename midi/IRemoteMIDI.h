// The MIDI link as the rest of the system sees it: the one road between the
// model and the instrument, and the callback through which it reports what the
// instrument sends. Light on purpose: no platform header is needed to include it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/MidiDeviceDesc.h"
#include "midi/RemoteResult.h"

struct HWND__;

namespace W35807 {

class IRemoteMIDI;

// Which expansion information reply (function 0x14 or 0x15) is expected next
// and its length. The synchronization writes it on the UI thread while the
// link's input thread reads it for every reply: each field is read and
// written whole.
struct BankInfoRecord {
    std::atomic<std::int32_t> function{0};
    std::atomic<std::int32_t> expectedLength{0};

    BankInfoRecord() = default;
    BankInfoRecord(std::int32_t f, std::int32_t length) : function(f), expectedLength(length) {}
    BankInfoRecord(const BankInfoRecord& o)
        : function(o.function.load()), expectedLength(o.expectedLength.load()) {}
    BankInfoRecord& operator=(const BankInfoRecord& o) {
        function = o.function.load();
        expectedLength = o.expectedLength.load();
        return *this;
    }
};

// A current sound: {bank, number}; 0xFF 0xFF = unknown.
struct CurrentNumber {
    std::uint8_t bank;
    std::uint8_t number;
};

// The editor window object whose native window owns the progress dialog.
class IProgressOwner {
public:
    virtual ~IProgressOwner() = default;
    virtual HWND__* GetProgressOwnerWindow() = 0;
};

// Receiver of everything the link reports, implemented by the remote
// synthesizer. Unless said otherwise every call arrives on the MIDI input
// callback thread and must not block it for long. Results of calls that answer
// a request end the waiting request.
// No call arrives once the link's Close has returned: Close waits for a call
// in progress, so the callback may be deleted then.
class IRemoteMIDICallback {
public:
    virtual ~IRemoteMIDICallback() = default;
    // Every short message received, after the link has tracked it; source is 5.
    virtual void OnShortMessage(IRemoteMIDI* link, std::int64_t timeUs, const std::uint8_t* bytes,
                                std::uint32_t length, std::int32_t source) = 0;
    // A program change on the global channel (in SEQ mode a song select, bank 0).
    virtual void OnProgramChange(IRemoteMIDI* link, std::int32_t bank, std::int32_t number) = 0;
    // The five mode-data bytes of reply 0x42.
    virtual RemoteResult OnModeData(IRemoteMIDI* link, const std::uint8_t* modeData) = 0;
    // Edit-buffer dumps: 0, or kRemoteFailed when shorter than one item.
    virtual RemoteResult OnCurrentProgramDump(IRemoteMIDI* link, const std::uint8_t* data,
                                              std::uint32_t size) = 0;
    virtual RemoteResult OnCurrentCombiDump(IRemoteMIDI* link, const std::uint8_t* data,
                                            std::uint32_t size) = 0;
    virtual RemoteResult OnCurrentMultiDump(IRemoteMIDI* link, const std::uint8_t* data,
                                            std::uint32_t size) = 0;
    // number -1: the whole bank.
    virtual RemoteResult OnProgramDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t number,
                                       const std::uint8_t* data, std::uint32_t size) = 0;
    virtual RemoteResult OnCombiDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t number,
                                     const std::uint8_t* data, std::uint32_t size) = 0;
    virtual RemoteResult OnDrumKitDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t number,
                                       const std::uint8_t* data, std::uint32_t size) = 0;
    virtual RemoteResult OnMultiDump(IRemoteMIDI* link, std::int32_t entry,
                                     const std::uint8_t* data, std::uint32_t size) = 0;
    virtual RemoteResult OnSeqHeaderDump(IRemoteMIDI* link, std::int32_t entry,
                                         const std::uint8_t* data, std::uint32_t size) = 0;
    virtual RemoteResult OnGlobalDump(IRemoteMIDI* link, const std::uint8_t* data,
                                      std::uint32_t size) = 0;
    // pattern -1: all patterns.
    virtual RemoteResult OnArpPatternDump(IRemoteMIDI* link, std::int32_t pattern,
                                          const std::uint8_t* data, std::uint32_t size) = 0;
    // number -1: all favorites.
    virtual RemoteResult OnFavoritesDump(IRemoteMIDI* link, std::int32_t number,
                                         const std::uint8_t* data, std::uint32_t size) = 0;
    virtual RemoteResult OnDump09(IRemoteMIDI* link, std::int32_t entry, const std::uint8_t* data,
                                  std::uint32_t size) = 0;
    virtual RemoteResult OnBankInfo(IRemoteMIDI* link, std::int32_t kind,
                                    BankInfoRecord* record) = 0;
    virtual RemoteResult OnExpansionBankList(IRemoteMIDI* link, std::int32_t listSelector,
                                             BankInfoRecord* record, const std::uint8_t* data,
                                             std::uint32_t size) = 0;
    virtual RemoteResult OnExpansionItemList(IRemoteMIDI* link, std::int32_t listSelector,
                                             std::int32_t bankIndex, BankInfoRecord* record,
                                             const std::uint8_t* data, std::uint32_t size) = 0;
    // 14-bit volume.
    virtual void OnMasterVolume(IRemoteMIDI* link, std::int32_t volume) = 0;
    virtual RemoteResult OnModeChange(IRemoteMIDI* link, std::int32_t mode) = 0;
    // On the link's notify thread, in arrival order.
    virtual void OnParameterChange(IRemoteMIDI* link, std::int32_t mode, std::int32_t parameter,
                                   std::int32_t value) = 0;
    virtual RemoteResult OnDrumKitParameterChange(IRemoteMIDI* link, std::int32_t kit,
                                                  std::int32_t parameterHigh,
                                                  std::int32_t parameterLow,
                                                  std::int32_t value) = 0;
    virtual RemoteResult OnArpPatternParameterChange(IRemoteMIDI* link, std::int32_t pattern,
                                                     std::int32_t parameter, std::int32_t stepIndex,
                                                     std::int32_t value, std::int32_t byte7) = 0;
    // On the notify thread; bank -1 when none was selected.
    virtual void OnTrackProgramChange(IRemoteMIDI* link, std::int32_t mode, std::int32_t track,
                                      std::int32_t bank, std::int32_t program) = 0;
    // The MIDI channel (0 to 15) of a SEQ track.
    virtual std::int32_t GetPartChannel(IRemoteMIDI* link, std::int32_t mode,
                                        std::int32_t track) = 0;
    // status 0xFA, 0xFB or 0xFC.
    virtual void OnSequencerRunning(IRemoteMIDI* link, std::uint8_t status, bool running,
                                    bool previous) = 0;
    // The expansion bank synchronisation.
    virtual void OnExBankInfo() = 0;
};

// The MIDI link. Every operation runs on the thread that calls it and returns a
// RemoteResult code or a plain value; nothing is thrown out of it. Created by
// CreateRemoteMIDI; the single owner deletes it through the virtual
// destructor, on the thread that created it.
//
// Threads, per group below:
// - UI thread only (the thread that created the link): opening and closing
//   the ports, the progress operations and Pause, GetPortInfo, the device
//   lists and the bank info record. Close returns once no callback runs; a
//   callback that calls Close itself is not waited for.
// - Requests, write and store requests, dumps and single messages are
//   transactions: normally on the UI thread. Another thread may start one; it
//   blocks that thread until the exchange ends and answers kRemoteBusy while
//   another transaction runs. Never from a callback of the link's own threads.
// - Any thread, at any time, also while the UI thread closes or reopens the
//   ports: SendShortAt, SendSongSelect and, but in mode 8 (where it is a
//   parameter change, a transaction), SendProgramChange. They only queue and
//   never block or allocate; on a closed link they answer kRemoteFailed.
// - Any thread: the state queries and setters (GetMode, GetCurrentNumber,
//   GetGlobalChannel, GetModeData, the bank-map flag, SetGlobalChannel,
//   GetOutputPortKind, SetIgnoreTrackProgramChanges, IsSequencerRunning,
//   GetVersion, the mode-data queries, SetDefaultModeData, the channel bank
//   resets) and IsCancelled.
class IRemoteMIDI {
public:
    // The window object that owns the progress dialog; written by the remote
    // synthesizer (on the editor's thread), only read by the link (on the
    // thread of a transfer), never freed by it.
    std::atomic<IProgressOwner*> owner{nullptr};

    virtual ~IRemoteMIDI() = default;

    // Progress of a sequence of transfers.
    virtual bool BeginTransfer() = 0;
    virtual void EndTransfer() = 0;
    virtual bool IsProgressOpen() = 0;
    virtual bool IsCancelled() = 0;
    // Main line: title (null: "Transferring..."), range T, span S, offset O.
    virtual bool SetProgress(const char* title, std::uint32_t range, std::uint32_t span,
                             std::uint32_t offset) = 0;
    // Second line: done of total, or detail when given; restarts the time-out clock.
    virtual void SetProgressDetail(std::uint32_t total, std::uint32_t done, const char* detail) = 0;
    virtual RemoteResult Pause(std::uint32_t milliseconds) = 0;
    // Any thread: on, the transfer that runs ends as cancelled, every wait
    // for the link (an exchange behind waiting edits, the sender's end of a
    // message) ends at once, and every later exchange is refused as
    // cancelled, until it is switched off again (an owner that closes while
    // another thread connects or waits on a port that takes nothing).
    virtual void AbandonTransfers(bool on) { (void)on; }
    // Any thread: owner changed; an open progress dialog belongs to its window
    // from now on (the editor's window opened while the dialog was up on the
    // thread of a connection).
    virtual void ProgressOwnerChanged() {}

    // Ports.
    virtual bool OpenPortsEx(IRemoteMIDICallback* callback, bool standalone, std::string inputName,
                             std::string outputName) = 0;
    virtual bool OpenPorts(IRemoteMIDICallback* callback, bool standalone,
                           std::string portName) = 0;
    virtual bool SearchDevice(IRemoteMIDICallback* callback, bool standalone) = 0;
    virtual void Close() = 0;
    // Copies into every pointer that is not null; returns whether the link is open.
    virtual bool GetPortInfo(MidiDeviceDesc* outputPort, MidiDeviceDesc* inputPort,
                             std::uint8_t* identity9, std::uint8_t* modeData6) = 0;

    // State kept by the link.
    virtual void ResetChannelBanks() = 0;
    virtual void ResetChannelBanks2() = 0;
    virtual std::uint8_t GetMode() = 0;
    virtual CurrentNumber* GetCurrentNumber(CurrentNumber* out) = 0;
    virtual std::uint8_t GetGlobalChannel() = 0;
    // The six mode-data bytes, copied under the link's lock into a buffer of
    // the calling thread: valid until that thread calls GetModeData again.
    virtual const std::uint8_t* GetModeData() = 0;
    virtual bool IsGM2BankMap() = 0;
    virtual bool SetGM2BankMap(std::int32_t value) = 0;
    virtual void SetGlobalChannel(std::int32_t channel) = 0;
    virtual std::int32_t GetOutputPortKind() = 0;
    virtual void SetIgnoreTrackProgramChanges(bool ignore) = 0;
    virtual bool IsSequencerRunning() = 0;
    virtual std::int32_t GetVersion() = 0;
    virtual std::int32_t GetModeDataState() = 0;
    virtual bool GetModeDataBit2() = 0;
    virtual bool GetModeDataBit1() = 0;
    virtual void SetDefaultModeData() = 0;

    // Timed short messages.
    virtual RemoteResult SendShortAt(std::int64_t timeUs, const std::uint8_t* bytes,
                                     std::uint32_t length) = 0;
    virtual RemoteResult SendProgramChange(std::int32_t bank, std::int32_t number) = 0;

    // Requests. A negative bank, number, entry or index means "all".
    virtual RemoteResult RequestMode() = 0;
    virtual RemoteResult RequestCurrentProgram() = 0;
    virtual RemoteResult RequestProgramDump(std::int32_t bank, std::int32_t number) = 0;
    virtual RemoteResult RequestCurrentCombi() = 0;
    virtual RemoteResult RequestCombiDump(std::int32_t bank, std::int32_t number) = 0;
    virtual RemoteResult RequestCurrentMulti() = 0;
    virtual RemoteResult RequestMultiDump(std::int32_t entry) = 0;
    virtual RemoteResult RequestSeq(std::int32_t entry) = 0;
    virtual RemoteResult RequestGlobalDump() = 0;
    virtual RemoteResult RequestDrumKitDump(std::int32_t bank, std::int32_t kit) = 0;
    virtual RemoteResult RequestArpPatternDump(std::int32_t pattern) = 0;
    virtual RemoteResult RequestDump08(std::int32_t entry) = 0;
    virtual RemoteResult RequestDump09(std::int32_t entry) = 0;
    virtual RemoteResult RequestStatus(std::int32_t kind, bool flag) = 0;
    virtual RemoteResult RequestFavoritesDump(std::int32_t index) = 0;
    virtual RemoteResult RequestInfo() = 0;
    virtual RemoteResult RequestInfo14(std::int32_t kindFlag, std::uint32_t expectedLength) = 0;
    virtual RemoteResult RequestInfo15(std::int32_t kindFlag, std::int32_t item,
                                       std::uint32_t expectedLength) = 0;
    virtual BankInfoRecord* GetBankInfoRecord() = 0;

    // Write and store requests.
    virtual RemoteResult StoreRequest(std::int32_t bank, std::int32_t number) = 0;
    virtual RemoteResult StoreRequest2(std::int32_t bank, std::int32_t number) = 0;
    virtual RemoteResult WriteRequest(std::int32_t bank) = 0;
    virtual RemoteResult WriteRequest01(std::int32_t bank) = 0;
    virtual RemoteResult WriteRequest02() = 0;
    virtual RemoteResult WriteRequest04() = 0;
    virtual RemoteResult WriteRequest17() = 0;
    virtual RemoteResult WriteFavoritesRequest(bool all) = 0;

    // Dumps to the instrument. Buffers stay the caller's and must stay valid
    // until the call returns.
    virtual RemoteResult SendCurrentProgram(const std::uint8_t* data, std::uint32_t length) = 0;
    virtual RemoteResult SendProgramDump(std::int32_t bank, std::int32_t number,
                                         const std::uint8_t* data, std::uint32_t length,
                                         bool write) = 0;
    virtual RemoteResult SendCurrentCombi(const std::uint8_t* data, std::uint32_t length) = 0;
    virtual RemoteResult SendCombiDump(std::int32_t bank, std::int32_t number,
                                       const std::uint8_t* data, std::uint32_t length,
                                       bool write) = 0;
    virtual RemoteResult SendCurrentMulti(const std::uint8_t* data, std::uint32_t length) = 0;
    virtual RemoteResult SendSeq(std::int32_t entry, const std::uint8_t* multiData,
                                 std::uint32_t multiLength, const std::uint8_t* headerData,
                                 std::uint32_t headerLength, const std::uint8_t* dump09Data,
                                 std::uint32_t dump09Length, bool newSong) = 0;
    virtual RemoteResult SendMultiDump(std::int32_t entry, const std::uint8_t* data,
                                       std::uint32_t length) = 0;
    virtual RemoteResult SendDump08(std::int32_t entry, const std::uint8_t* data,
                                    std::uint32_t length) = 0;
    virtual RemoteResult SendDump09(std::int32_t entry, const std::uint8_t* data,
                                    std::uint32_t length) = 0;
    virtual RemoteResult EraseSeq(std::int32_t entry, const std::uint8_t* data) = 0;
    virtual RemoteResult SendGlobalDump(const std::uint8_t* data, std::uint32_t length) = 0;
    virtual RemoteResult SendDrumKitDump(std::int32_t bank, std::int32_t kit,
                                         const std::uint8_t* data, std::uint32_t length,
                                         bool write) = 0;
    virtual RemoteResult SendDump(std::int32_t pattern, const std::uint8_t* data,
                                  std::uint32_t length, bool write) = 0;
    virtual RemoteResult SendFavoritesDump(std::int32_t index, const std::uint8_t* data,
                                           std::uint32_t length, bool write) = 0;

    // Single messages.
    virtual RemoteResult SendMasterVolume(std::int32_t volume) = 0;
    virtual RemoteResult SendGMSystemOn() = 0;
    virtual RemoteResult SendModeChange(std::int32_t mode) = 0;
    // The three parameter changes never take the link from another exchange:
    // made while one runs (a transfer's request, or from a handler inside its
    // modal loop), while a cancelled transfer has not ended, or while earlier
    // ones still wait, they are kept and sent in order as soon as the link is
    // free, and answer 0 at once; a newer value of a parameter still waiting
    // replaces the older one. A program change or song select made while
    // they wait leaves after them.
    virtual RemoteResult SendParameterChange(std::int32_t mode, std::int32_t parameter,
                                             std::int32_t value) = 0;
    virtual RemoteResult SendDrumKitParameterChange(std::int32_t kit, std::int32_t parameterHigh,
                                                    std::int32_t parameterLow,
                                                    std::int32_t value) = 0;
    virtual RemoteResult SendArpPatternParameterChange(std::int32_t pattern, std::int32_t parameter,
                                                       std::int32_t index, std::int32_t value,
                                                       std::int32_t set) = 0;
    virtual RemoteResult SendSongSelect(std::int32_t song) = 0;

    virtual std::vector<MidiDeviceDesc>* GetMIDIInDevices() = 0;
    virtual std::vector<MidiDeviceDesc>* GetMIDIOutDevices() = 0;
};

} // namespace W35807

// A new, closed link; null when memory runs out. Call it on the UI thread: the
// link's dispatchers belong to the creating thread.
W35807::IRemoteMIDI* CreateRemoteMIDI();
