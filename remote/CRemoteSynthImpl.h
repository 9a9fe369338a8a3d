// The remote synthesizer: the one object that stands for the instrument. It
// owns the memory image and every section over it, the built-in GM banks, the
// bank and category lists, the observer lists, its dispatcher with two timers
// and the MIDI link, and offers the sections what they need of it through
// IHostProxy.
//
// Built and destroyed on the host's UI thread, which also owns its dispatcher:
// every notification and timer of the object runs there. The other threads
// (the link's input and notify threads, the audio thread, the plug-in's MIDI
// thread) read and write the model through the sections and only post
// notifications.
//
// Locks: the observer lock (one CHfcCriticalSection for both observer lists)
// is held while observers are added or removed and during a whole fan-out, so
// observers run with it held and may read sections, which take the memory
// image lock inside. The order is always observer lock, then image lock: the
// synthesizer never posts a notification (which runs observers at once on the
// UI thread) while it holds the image lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "base/CHfcCriticalSection.h"
#include "base/IAsyncDispatch.h"
#include "base/PageAllocator.h"
#include "midi/IRemoteMIDI.h"
#include "model/CArpPatSectionImpl.h"
#include "model/CAutomationSectionImpl.h"
#include "model/CBankListImpl.h"
#include "model/CCategoryListHolder.h"
#include "model/CCombiPlaySectionImpl.h"
#include "model/CDrumKitSectionImpl.h"
#include "model/CFavoriteSectionImpl.h"
#include "model/CGlobalSectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CProgEditSectionImpl.h"
#include "model/CProgPlaySectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/CSetupSectionImpl.h"
#include "model/CStringConverterEnumDKit.h"
#include "model/ExpansionBankList.h"
#include "model/MemoryImage.h"
#include "model/remoteapi/IHostProxy.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "model/remoteapi/IRemoteSynthSink.h"

struct ModifiedFlags;
using LoadedItemSet = ModifiedFlags;

namespace W35807 {

class CRemoteSynthImpl : public IRemoteSynth,
                         public IHostProxy,
                         public IAsyncDispatchHandler,
                         public IRemoteMIDICallback {
public:
    static constexpr std::uint32_t kGMBankCount = 11;
    static constexpr std::uint32_t kGMProgramDataSize =
        kGMBankCount * MemoryImageLayout::kProgramsPerBank * MemoryImageLayout::kProgramSize;
    static constexpr std::int32_t kMaxMasterVolume = 16383;

    // Makes the link; the synthesizer owns what it returns (null: no link).
    using LinkFactory = std::function<IRemoteMIDI*()>;

    // Builds the whole object (see CreateRemoteSynth). plugin is handed to the
    // setup section; makeLink creates the MIDI link (CreateRemoteMIDI in the
    // product, a recording link in tests).
    CRemoteSynthImpl(void* plugin, const LinkFactory& makeLink);
    ~CRemoteSynthImpl() override;
    // The object is several megabytes: it is page memory of its own (see
    // PageAllocator.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* object) noexcept;
    CRemoteSynthImpl(const CRemoteSynthImpl&) = delete;
    CRemoteSynthImpl& operator=(const CRemoteSynthImpl&) = delete;

    // 0 and 1 give 0, 2 and 3 give 2, 4 gives 4, 8 gives 8, anything else 255.
    static std::uint8_t EditorModeOf(std::int32_t synthMode);
    // Takes, for each category 0 to 10, the first stored sound of that category
    // (bank by bank, number by number) as the category's remembered sound;
    // entry 11 becomes bank U, number 0. kind 2 programs, 0 combinations.
    void FillCategoryMemory(std::int32_t kind);
    // After stored sounds of a kind changed (2 programs, 0 combinations): the
    // category memory is filled again (unless fillMemory is false, when the
    // caller set it itself) and the category lists are rebuilt. Any thread:
    // each list is built apart and published whole.
    void RefreshCategories(std::int32_t kind, bool fillMemory = true);
    // After a load replaced the whole model: sections refreshed, category
    // memory and lists rebuilt, current program chosen, observers told. With
    // chooseCurrentProgram false the current program stays the one the image
    // names (the connection's initial image: the sweep puts the instrument
    // on it, so the model must keep naming it; a loaded chunk: the host's
    // saved state comes back as it was).
    void ResetModel(bool chooseCurrentProgram = true);
    // Code 8 with bank << 8 | number; code 9 with kind << 16 | bank << 8 | index.
    void PostCurrentSoundChanged(SoundRef sound);
    void PostDataChanged(std::int32_t kind, SoundRef item);
    // The dispatcher timer ids: 1 the connection report, 2 the current
    // program request; 0 when the timer could not be made.
    DWORD TimerId(int which) const { return which == 1 ? m_timer1 : which == 2 ? m_timer2 : 0; }

    // ---- IRemoteSynth ------------------------------------------------------------------
    bool AddSink(IRemoteSynthSink* sink) override;
    bool RemoveSink(IRemoteSynthSink* sink) override;
    bool AddMIDISink(IRemoteSynthMIDISink* sink) override;
    bool RemoveMIDISink(IRemoteSynthMIDISink* sink) override;
    bool SetRTMIDISink(IRTMIDISink* sink) override;
    bool Connection(bool standalone, bool synchronize) override;
    std::int32_t Disconnect() override;
    void CancelConnection(bool on) override;
    bool IsConnectionCancelled() const { return m_connectionCancelled.load(); }
    bool GetPortInfo(MidiDeviceDesc* output, MidiDeviceDesc* input, std::uint8_t* status,
                     std::uint8_t* modeData, bool* attempted) override;
    std::int32_t GetGlobalChannel() override;
    std::uint8_t* GetStatusBytes(std::uint8_t* out) override;
    bool IsConnected() override { return m_connected; }
    bool GetTransmitOnConnect() override { return m_transmitOnConnect; }
    void SetTransmitOnConnect(bool on) override { m_transmitOnConnect = on; }
    bool IsBusy() override { return m_busy > 0; }
    bool IsTransferring() override { return m_transfers.load() > 0 || m_busy.load() > 0; }
    // A command that starts a transfer claims the link: false (and nothing
    // claimed) while another transfer holds it. ReleaseTransfer ends a claim.
    bool ClaimTransfer();
    // The claim itself, whatever the busy count says.
    bool TakeTransferClaim();
    // The connection's claim, for its whole course: it waits while a
    // transfer begun just before it still runs; false when the owner gives
    // the connection up meanwhile (CancelConnection), or when the transfer
    // that holds the link is this thread's own, further up (it cannot end
    // while the connection waits for it).
    bool HoldTransfer();
    void ReleaseTransfer();
    // A restored chunk's claim: it waits its turn while another transfer
    // holds the link or writes the model (a dump the instrument sends unasked
    // included), serving what other threads send to
    // this one but running no other thread's dialog. False when it cannot
    // come: the transfer that holds the link is this thread's own, further
    // up (it cannot end while this waits), or the owner gives the
    // connection up meanwhile (Close).
    bool WaitForTransferClaim();
    // The transfer of the claim brought the model and the instrument
    // together: no loaded state waits for the next connection any more.
    void TransmitOnConnectDone();
    bool GetCurrentSoundWord(std::int32_t kind, std::int32_t* out) override;
    bool SetCurrentSoundWord(std::int32_t kind, const std::int32_t* value) override;
    std::int32_t GetMasterVolume() override { return m_masterVolume; }
    std::int32_t SetMasterVolume(std::int32_t value) override;
    std::uint8_t GetSynthMode() override;
    std::uint8_t SetSynthMode(std::int32_t mode) override;
    std::uint8_t GetPlayMode() override { return m_playMode; }
    std::uint8_t GetMode() override { return m_editorMode; }
    std::uint8_t GetProgramKind(std::int32_t bank, std::int32_t number) override;
    RemoteResult EnterGlobalMode() override;
    std::int32_t SetArpPatternStep(std::int32_t step) override;
    SoundRef* GetCurrentSound(SoundRef* out) override;
    SoundRef* SelectSound(SoundRef* out, const SoundRef* sound) override;
    bool BeginBrowse(std::int32_t type) override;
    bool EndBrowse(bool accept) override;
    bool IsBrowsing() override { return m_browseType != 0; }
    bool SendMidi(const std::uint8_t* bytes, std::uint32_t length) override;
    bool SendMidiAt(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length,
                    std::int32_t source) override;
    bool ExecuteCommand(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                        std::int32_t p4, RemoteResult* result) override;
    bool LoadChunk(std::istream& in, bool isPreset, bool checkItems) override;
    bool SaveToStream(std::ostream& out, std::int32_t type, std::int32_t index) override;
    bool LoadFile(const char* path, std::int32_t index) override;
    bool SaveFile(const char* path, std::int32_t type, std::int32_t index) override;
    bool SetDataFilePath(const char* path) override;
    bool LoadAllDataFile(const char* path) override;
    void NotifyCommandStart() override;
    void NotifyCommandEnd(std::uint8_t result) override;
    void NotifyKnobChange(std::int32_t id, std::int32_t value) override;
    IBankList* GetBankList(std::int32_t kind) override;
    ISoundSection* GetSoundSection(std::int32_t kind) override;
    ISoundSection* GetPlaySection(std::int32_t kind) override;
    ISection* GetRTCSection() override { return &m_rtc; }
    ISection* GetAutomationSection() override { return &m_automation; }
    ISection* GetGlobalSection() override { return &m_global; }
    IGlobalArraySection* GetDrumKitSection() override { return &m_drumKits; }
    IGlobalArraySection* GetArpPatternSection() override { return &m_arpPatterns; }
    IGlobalArraySection* GetFavoriteSection() override { return &m_favorites; }
    ISection* GetSetupSection() override { return &m_setup; }
    std::int32_t GetProgramCategory() override;
    std::int32_t GetCombiCategory() override;
    void SetProgramCategory(std::int32_t category) override;
    void SetCombiCategory(std::int32_t category) override;
    bool StoreCategorySound(std::int32_t kind, const SoundRef* sound) override;
    SoundRef* GetCategorySound(SoundRef* out, std::int32_t kind, std::int32_t category) override;
    IBankList* GetCategoryList(std::int32_t kind) override;
    bool IsGMBankMap() override;
    std::int32_t GetVersion() override;
    bool IsPCMOptionSupported() override;
    IStringConverter* GetDrumKitNameConverter() override { return &m_drumKitNames; }
    ExpansionBankList** GetExpansionBankLists() override { return m_expansionLists; }
    bool IsValidBank(std::int32_t kind, std::int32_t bank) override;
    bool IsValidIndex(std::int32_t kind, std::int32_t index) override;
    bool IsValidSoundRef(std::int32_t kind, std::int32_t bank, std::int32_t index) override;
    void ClearSeq(std::int32_t index) override;
    void MarkSeqUsed(std::int32_t index) override;
    void SetSeqName(std::int32_t index, const char* text) override;
    std::int32_t GetPartChannel(std::int32_t kind, std::int32_t part) override;
    void SetPartBankProgram(std::int32_t kind, std::int32_t part, const SoundRef* program) override;
    void SetPartProgram(std::int32_t kind, std::int32_t part, std::int32_t number) override;
    std::uint8_t SaveCurrentTrack() override;
    void SetSeqTrack(std::int32_t track) override;
    void SetSeqTempo(std::int32_t tempo) override;
    std::uint16_t GetSeqTempo() override;
    void StoreSeqTempo(std::int32_t tempo) override;
    std::vector<MidiDeviceDesc>* GetMIDIInDevices() override;
    std::vector<MidiDeviceDesc>* GetMIDIOutDevices() override;
    void SetMidiOutToHost(bool on) override;
    void SetIgnoreTrackProgramChanges(bool on) override;
    bool ArePortsOpen() override;
    IRemoteMIDI* SetOwner(IProgressOwner* owner) override;
    void NotifyCurrentSound() override;
    // From the atomic copies below; no lock, no allocation.
    void GetRealtimeState(RealtimeState* out) override;

    // ---- the implementation's own operations, after the interface's ------------
    // Passed to the real-time MIDI sink's SetValue, when one is set.
    virtual void SetRTSinkValue(std::int32_t value);
    // True while the connection puts the instrument's modes on the model's sounds.
    virtual bool IsConnecting() { return m_connecting; }
    virtual void SetConnecting(bool on) { m_connecting = on; }
    // true adds 1 to the busy counter, false takes 1 away (UI thread only).
    virtual void SetBusy(bool on);
    virtual bool LoadFromStream(std::istream& in, std::int32_t index, bool noTransmit,
                                bool fromChunk, LoadedItemSet* items);

    // ---- bulk transfers, option information and files: UI thread, they block -------
    // A result below zero (bit 31 set) is a failure. The transmits read the
    // image passed (the model's own or a loaded copy) and change only its
    // global byte 5973 and, when songs go, the current song's entry.
    RemoteResult TransmitAll(std::uint8_t* image, const char* caption, bool write, bool skipSongs);
    // What the setup's transfer filter selects; the global block always goes.
    RemoteResult TransmitFiltered(std::uint8_t* image, const char* caption, bool write);
    // What a load marked in items.
    RemoteResult TransmitAllSelected(std::uint8_t* image, const char* caption, bool write,
                                     const LoadedItemSet& items);
    // Requests everything (or what the filter selects); the dumps reach the
    // model through the link's callback. resumeCode (not null) names the
    // stage, and within a bank stage the bank, that failed; a retry with the
    // same value continues there.
    RemoteResult ReceiveAll(const char* caption, std::int32_t* resumeCode, bool filtered);
    // Reads the expansion banks and their sample names into the two lists.
    RemoteResult SyncPCMOptionInfo();
    // The connection sets it; tests and benchmarks that open the link
    // themselves mark it so.
    void MarkConnected(bool on) { m_connected = on; }
    // What the last load that did not transmit keeps for the next
    // connection: the knob state (128 bytes) and the first 32 bytes of the
    // current-state block.
    const std::uint8_t* GetKeptKnobState() const { return m_keptKnobState; }
    const std::uint8_t* GetKeptCurrentState() const { return m_keptCurrentState; }
    // Why the last LoadFile or SaveFile failed; "" after a success.
    const char* GetLastFileError() const { return m_lastFileError.load(); }
    // The blocking pause of the transfer sequences (a plain Sleep unless a
    // test or benchmark puts its own; null puts Sleep back).
    using PauseFunction = std::function<void(std::uint32_t milliseconds)>;
    void SetBlockingPause(PauseFunction pause) { m_blockingPause = std::move(pause); }
    // Told the length of every wait through the link that a transfer sequence
    // asks for, before it waits (benchmarks add up the prescribed pauses).
    void SetLinkWaitObserver(PauseFunction observer) { m_linkWaitObserver = std::move(observer); }
    // Told the steps of a mode change, on the thread that takes each: a
    // report of the instrument's mode has come (the link holds the mode, the
    // model has not taken it), and SetSynthMode has the instrument's
    // acknowledgement and looks at the link's mode next. Tests hold a thread
    // there to put the two in a chosen order; null: nobody.
    enum class ModeStep { kReportHeard, kLooking };
    using ModeStepObserver = std::function<void(ModeStep step, std::int32_t mode)>;
    void SetModeStepObserver(ModeStepObserver observer);

    // ---- IHostProxy ------------------------------------------------------------------
    // Null once the destructor deleted the dispatcher (the sections, destroyed
    // after it, ask for it to drop their queued calls).
    IAsyncDispatch* GetAsyncDispatch() override { return m_dispatchView; }
    std::uint8_t GetVariant() override { return m_variant; }
    // GetSynthMode, GetPlayMode and GetMode are shared with IRemoteSynth.
    std::int32_t GetTempo() override;
    IRemoteMIDI* GetRemoteMIDI() override { return m_link.get(); }
    std::uint8_t* GetMemoryImage() override { return m_image.data(); }
    std::uint8_t* GetGMProgramData() override { return m_gm.programs; }
    void SetStatusByte(std::uint8_t value) override;
    void SetGMBankMap(std::int32_t state) override;
    void SetConverterGlobalChannel(std::int32_t channel) override;
    bool IsStandalone() override { return m_standalone; }
    std::uint8_t* GetProgramBank(std::int32_t bank) override;
    std::uint8_t* GetProgramData(std::int32_t bank, std::int32_t number) override;
    bool SetProgramData(std::int32_t bank, std::int32_t number,
                        const std::uint8_t* source) override;
    std::uint8_t* GetProgramDataIn(std::uint8_t* image, std::int32_t bank,
                                   std::int32_t number) override;
    void CopyProgram(std::uint8_t* destination, const std::uint8_t* source) override;
    void CopyCombi(std::uint8_t* destination, const std::uint8_t* source) override;
    void CopyMulti(std::uint8_t* destination, const std::uint8_t* source) override;

    // ---- IAsyncDispatchHandler -------------------------------------------------------
    void OnTimer(DWORD timerId) override;
    void OnAsyncDispatch(DWORD code, DWORD argument) override;

    // ---- IRemoteMIDICallback ---------------------------------------------------------
    void OnShortMessage(IRemoteMIDI* link, std::int64_t timeUs, const std::uint8_t* bytes,
                        std::uint32_t length, std::int32_t source) override;
    void OnProgramChange(IRemoteMIDI* link, std::int32_t bank, std::int32_t number) override;
    RemoteResult OnModeData(IRemoteMIDI* link, const std::uint8_t* modeData) override;
    RemoteResult OnCurrentProgramDump(IRemoteMIDI* link, const std::uint8_t* data,
                                      std::uint32_t size) override;
    RemoteResult OnCurrentCombiDump(IRemoteMIDI* link, const std::uint8_t* data,
                                    std::uint32_t size) override;
    RemoteResult OnCurrentMultiDump(IRemoteMIDI* link, const std::uint8_t* data,
                                    std::uint32_t size) override;
    RemoteResult OnProgramDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t number,
                               const std::uint8_t* data, std::uint32_t size) override;
    RemoteResult OnCombiDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t number,
                             const std::uint8_t* data, std::uint32_t size) override;
    RemoteResult OnDrumKitDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t number,
                               const std::uint8_t* data, std::uint32_t size) override;
    RemoteResult OnMultiDump(IRemoteMIDI* link, std::int32_t entry, const std::uint8_t* data,
                             std::uint32_t size) override;
    RemoteResult OnSeqHeaderDump(IRemoteMIDI* link, std::int32_t entry, const std::uint8_t* data,
                                 std::uint32_t size) override;
    RemoteResult OnGlobalDump(IRemoteMIDI* link, const std::uint8_t* data,
                              std::uint32_t size) override;
    RemoteResult OnArpPatternDump(IRemoteMIDI* link, std::int32_t pattern, const std::uint8_t* data,
                                  std::uint32_t size) override;
    RemoteResult OnFavoritesDump(IRemoteMIDI* link, std::int32_t number, const std::uint8_t* data,
                                 std::uint32_t size) override;
    RemoteResult OnDump09(IRemoteMIDI* link, std::int32_t entry, const std::uint8_t* data,
                          std::uint32_t size) override;
    RemoteResult OnBankInfo(IRemoteMIDI* link, std::int32_t kind, BankInfoRecord* record) override;
    RemoteResult OnExpansionBankList(IRemoteMIDI* link, std::int32_t listSelector,
                                     BankInfoRecord* record, const std::uint8_t* data,
                                     std::uint32_t size) override;
    RemoteResult OnExpansionItemList(IRemoteMIDI* link, std::int32_t listSelector,
                                     std::int32_t bankIndex, BankInfoRecord* record,
                                     const std::uint8_t* data, std::uint32_t size) override;
    void OnMasterVolume(IRemoteMIDI* link, std::int32_t volume) override;
    // A mode the instrument reports; the synthesizer's own mode changes go
    // through ApplyModeChange.
    RemoteResult OnModeChange(IRemoteMIDI* link, std::int32_t mode) override;
    void OnParameterChange(IRemoteMIDI* link, std::int32_t mode, std::int32_t parameter,
                           std::int32_t value) override;
    RemoteResult OnDrumKitParameterChange(IRemoteMIDI* link, std::int32_t kit,
                                          std::int32_t parameterHigh, std::int32_t parameterLow,
                                          std::int32_t value) override;
    // The parameter is the low part of the id; steps 6 to 22 carry the step
    // index as its high part.
    RemoteResult OnArpPatternParameterChange(IRemoteMIDI* link, std::int32_t pattern,
                                             std::int32_t low, std::int32_t high,
                                             std::int32_t value, std::int32_t byte7) override;
    void OnTrackProgramChange(IRemoteMIDI* link, std::int32_t mode, std::int32_t track,
                              std::int32_t bank, std::int32_t program) override;
    std::int32_t GetPartChannel(IRemoteMIDI* link, std::int32_t mode, std::int32_t track) override;
    void OnSequencerRunning(IRemoteMIDI* link, std::uint8_t status, bool running,
                            bool previous) override;
    void OnExBankInfo() override;
    // After the expansion bank information changed: the sample rows of the
    // oscillators and of the drum kit keys get "parameter info changed"
    // (with banks: the bank rows too).
    void NotifySampleParamsChanged(bool withBanks);
    // Program change: OnProgramChange with its result (kRemoteFailed for a
    // sound the model cannot take, or a sequencer entry it does not hold yet).
    RemoteResult ApplyProgramChange(IRemoteMIDI* link, std::int32_t bank, std::int32_t number);

private:
    // The steps of the bulk transfers and of the stream load.
    friend class TransferSequence;
    friend class StreamLoad;
    // The commands of ExecuteCommand and the steps of the connection.
    friend class CommandExecutor;
    friend class ConnectionSequence;
    // HoldTransfer (restore false) and WaitForTransferClaim (true).
    bool WaitForClaim(bool restore);
    // The link receives a dump the instrument sent unasked, outside any
    // transfer: a restore waits for it, so that it lands before the
    // restored state and not over it.
    bool ReceivingOnItsOwn();
    // The blocking pause of the transfer sequences (m_blockingPause or Sleep).
    void BlockingPause(std::uint32_t milliseconds);
    // A wait through the link (IRemoteMIDI::Pause) of a transfer sequence.
    void LinkWait(std::uint32_t milliseconds);
    // Where a mode the model takes comes from.
    enum class ModeSource {
        kOwn,          // the synthesizer's own change, with no instrument to report it
        kBeforeReport, // the synthesizer's own change, shown before the instrument reports it
        kReport,       // the instrument's report, as the link hands it over
        kMissed,       // the link's mode when the model missed it; its report may be on its way
        kAnswered,     // the same after the instrument answered a mode request: no report comes
    };
    // The model takes a mode (with kMissed and kAnswered: the link's, when the
    // model missed it): the play, editor and synth modes, the sections'
    // refresh, then one notification. The decision and the writes are one
    // step under the report lock, so a change is taken once, whichever thread
    // has it first.
    RemoteResult ApplyModeChange(std::int32_t mode, ModeSource source = ModeSource::kOwn);
    // The writes of ApplyModeChange, under the report lock; false for a mode
    // the editor does not know (nothing changed).
    bool TakeMode(std::int32_t mode);
    // ApplyProgramChange of (bank, number), or with readBack of the link's
    // current bank and number, read under the report lock in the same step.
    RemoteResult ApplySound(std::int32_t bank, std::int32_t number, bool readBack);
    // The writes of a program change, under the report lock; *taken is the
    // current sound to announce once the model took it.
    RemoteResult TakeProgramChange(std::int32_t bank, std::int32_t number,
                                   std::optional<SoundRef>* taken);
    // The play and editor modes written other than from a mode change (a
    // load, a disconnect, the end of a browse), under the report lock: no
    // report is then the one the model took ahead.
    void SetModesLocked(std::uint8_t playMode, std::uint8_t editorMode);
    // The model holds a loaded state that the instrument has not got yet:
    // from a load while disconnected to the end of the connection's
    // transmit, and while a load sends its state. The model is the source
    // then, and the instrument's reports of its mode and its global dump
    // (its old state, or the echo of what is being sent: the connection's
    // sweep of the modes, each part of the transmit) are not applied to it.
    bool LoadStands() const { return m_loadStands || (m_transmitOnConnect && !m_connected); }

    // While a load replaces the model from a working copy, what the
    // instrument reports on the link's threads would be overwritten when the
    // copy is taken over: such reports are held and applied, in the order
    // they came, once the load is done. Calls on the loading thread itself
    // pass. Holds nest; the outermost release applies what was held.
    void HoldReports();
    void ReleaseReports();
    // True when the report was held (the caller answers "accepted").
    bool HoldReport(std::function<void()> apply);
    // Whether a hold is on (a cheap look before a report is packed up).
    bool HoldingReports() const { return m_holding.load(); }

    // One remembered sound per category: 0 to 10 and USER.
    struct CategoryMemory {
        std::int32_t category = 0;
        SoundRef entries[12] = {};
    };
    // The GM program banks and, right behind them, the pointer to the nine GM
    // drum kits: the model finds the kits at GetGMProgramData() +
    // kGMProgramDataSize.
    struct GMData {
        std::uint8_t programs[kGMProgramDataSize];
        const std::uint8_t* kits;
    };
    static_assert(offsetof(GMData, kits) == kGMProgramDataSize,
                  "the GM kit pointer follows the GM banks");

    void BuildGMBanks();
    void InitSections(void* plugin);
    void LoadStartupFile();
    void Post(std::uint32_t code, std::uint32_t argument);
    // Copies the mode, the current sound, the tracks' channels, the global
    // channel and the bank map into the atomics the audio thread reads; takes the memory-image lock
    // for the copy. Run at every change announced to the observers, by every state-byte write,
    // by the track watch below, after every command and when the GM bank map is switched.
    void RefreshRealtimeState();
    // Watches the multi's tracks: a track's channel changed (an edit in the
    // editor, a change from the instrument) or a whole track rewritten (a
    // received or loaded multi, a mode change) refreshes the audio thread's
    // copy; no other notification announces those.
    class TrackChannelWatch : public ISectionSink {
    public:
        explicit TrackChannelWatch(CRemoteSynthImpl* owner) : m_owner(owner) {}
        void OnSectionChanged(ISection*) override { m_owner->RefreshRealtimeState(); }
        void OnParamInfoChanged(ISection*, std::int32_t) override {}
        void OnParamValueChanged(ISection*, std::int32_t id) override;

    private:
        CRemoteSynthImpl* m_owner;
    };
    TrackChannelWatch m_trackChannelWatch{this};
    void WatchTrackChannels(bool on);
    void FanOut(std::uint32_t code, std::uint32_t argument);
    // Byte of the current-state block.
    std::uint8_t StateByte(std::uint32_t offset);
    void SetStateByte(std::uint32_t offset, std::uint8_t value);
    std::uint8_t* SeqEntry(std::int32_t index);
    std::uint8_t* CurrentSeqEntry();
    // Receives sequencer entries, one (index 0 to 127) or every one (index
    // -1), with request: the entries read empty until their dumps arrive, and
    // when request fails, every entry that no dump reached gets its contents
    // back, so a failed or cancelled receive loses no song.
    RemoteResult ReceiveSeqEntries(std::int32_t index,
                                   const std::function<RemoteResult()>& request);
    // The drum program reference at record bytes (bank, number) is repaired
    // when it names a stored program that fails the test.
    bool RepairDrumReference(std::uint8_t* record, std::uint32_t bankByte, std::uint32_t numberByte,
                             bool (*accept)(const std::uint8_t* program),
                             void (*find)(SoundRef*, IRemoteSynth*));
    CategoryMemory& CategoryMemoryOf(std::int32_t kind);
    // Browse end: the saved synth, play and editor modes become the model's;
    // the saved edit buffer goes to the instrument and back into the model.
    void RestoreBrowseModes();
    void SendSavedBuffer(bool withTrack);

    // Members in the order of construction.
    // The dispatcher as the sections see it; declared before them so that it
    // outlives them (the owning pointer is below).
    IAsyncDispatch* m_dispatchView = nullptr;
    std::atomic<IProgressOwner*> m_owner{nullptr}; // set by the editor, read by a connection
    std::uint8_t m_variant = 0;
    std::uint8_t m_setupBlock[404];
    std::vector<std::uint8_t, PageAllocator<std::uint8_t>> m_image;
    GMData m_gm;
    CSetupSectionImpl m_setup;
    CGlobalSectionImpl m_global;
    CDrumKitSectionImpl m_drumKits;
    CArpPatSectionImpl m_arpPatterns;
    CRTCSectionImpl m_rtc;
    CAutomationSectionImpl m_automation;
    CProgPlaySectionImpl m_progPlay;
    CProgEditSectionImpl m_progEdit;
    CCombiPlaySectionImpl m_combi;
    CMultiSectionImpl m_multi;
    CFavoriteSectionImpl m_favorites;
    CBankListImpl m_programBanks;
    CBankListImpl m_combiBanks;
    CBankListImpl m_seqBanks;
    CCategoryListHolder m_programCategories;
    CCategoryListHolder m_combiCategories;
    std::uint8_t m_song[5840];
    std::atomic<std::int32_t> m_pendingSeqEntry{-1};
    ExpansionBankList* m_expansionLists[2] = {nullptr,
                                              nullptr}; // owned: multisamples, drum samples
    CStringConverterEnumDKit m_drumKitNames;
    // Browse state.
    std::atomic<std::int32_t> m_browseType{0};
    std::uint8_t m_browseSynthMode = 255;
    std::uint8_t m_browsePlayMode = 255;
    std::uint8_t m_browseEditorMode = 255;
    SoundRef m_browseSound{0, 0};
    std::int32_t m_browsePattern = 0; // the saved arpeggio pattern, whole
    std::vector<std::uint8_t> m_browseEntry;
    std::uint8_t m_browseKnobState[128] = {};
    std::unique_ptr<IAsyncDispatch> m_dispatch;
    DWORD m_timer1 = 0;
    DWORD m_timer2 = 0;
    std::vector<IRemoteSynthSink*> m_sinks;
    std::vector<IRemoteSynthMIDISink*> m_midiSinks;
    std::atomic<IRTMIDISink*> m_rtSink{nullptr};
    CHfcCriticalSection m_sinkLock;
    std::unique_ptr<IRemoteMIDI> m_link;
    // State; single values read and written from several threads.
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_attempted{false};
    std::atomic<bool> m_standalone{false};
    std::atomic<bool> m_startupFileLoaded{false};
    std::atomic<bool> m_transmitOnConnect{false};
    // Set while a loaded state is sent (by the connection, or by a load while
    // connected) and the model already holds it.
    std::atomic<bool> m_loadStands{false};
    std::atomic<bool> m_connecting{false};
    std::atomic<std::int32_t> m_busy{0};
    // Transfers holding the link (the connection's and a command's), and
    // the thread whose claim it is.
    std::atomic<std::int32_t> m_transfers{0};
    std::atomic<std::thread::id> m_transferHolder{};
    std::atomic<std::uint8_t> m_rtMode{0};
    std::atomic<std::uint16_t> m_rtSound{0}; // bank << 8 | number
    std::atomic<std::int8_t> m_rtTrackChannel[16] = {};
    std::atomic<std::int8_t> m_rtGlobalChannel{0};
    std::atomic<bool> m_rtGmBankMap{false};
    std::uint8_t m_statusMark = 0;
    std::uint8_t m_statusFlag = 0;
    std::atomic<std::uint8_t> m_playMode{2};
    std::atomic<std::uint8_t> m_editorMode{2};
    std::atomic<std::uint8_t> m_favoriteSavedPlayMode{2};
    std::atomic<std::uint8_t> m_favoriteSavedEditorMode{2};
    // What the instrument reports (its mode, its current sound) is taken into
    // the model under this lock, on the link's input thread; a call of the
    // synthesizer's own that takes such a change, or that finds the model
    // behind the link, decides and writes under it too, so one change is
    // never taken twice or by two threads at once. Held while the model is
    // written and its sections refreshed; never while a message is sent, a
    // thread waits or the synthesizer's observers are told. Order: the UI
    // lock, this lock, a section's sink lock, the memory-image lock.
    CHfcCriticalSection m_reportLock;
    // The mode the model took ahead of the instrument's report of it
    // (kBeforeReport, kMissed; under m_reportLock; kNoModeTakenAhead: none):
    // the next report, when it names that mode and the model still holds it,
    // is the same change and is not taken again. Every other write of the
    // model's modes clears it.
    static constexpr std::uint8_t kNoModeTakenAhead = 0xFF;
    std::uint8_t m_modeTakenAhead = kNoModeTakenAhead;
    // The test's look into the taking of a mode (SetModeStepObserver).
    std::mutex m_modeStepLock;
    ModeStepObserver m_modeStepObserver;
    void TellModeStep(ModeStep step, std::int32_t mode);
    std::atomic<std::int32_t> m_masterVolume{kMaxMasterVolume};
    CategoryMemory m_programCategoryMemory;
    CategoryMemory m_combiCategoryMemory;
    // Guards both records: bank dumps refill them on the link's input thread.
    // Taken before the image lock, never inside it.
    std::mutex m_categoryLock;
    // Reports held during a load (HoldReports).
    std::mutex m_heldLock;
    int m_holdDepth = 0;
    std::thread::id m_holdingThread;
    std::vector<std::function<void()>> m_heldReports;
    std::atomic<bool> m_holding{false};
    std::atomic<std::uint8_t> m_clockSource{0};
    std::uint8_t m_keptKnobState[128] = {};
    std::uint8_t m_keptCurrentState[32] = {};
    std::atomic<std::int32_t> m_localControlState{0};
    std::atomic<std::uint8_t> m_converterGlobalChannel{0};
    PauseFunction m_blockingPause;
    // CancelConnection: the flag, and the wake-up of a blocking pause.
    std::atomic<bool> m_connectionCancelled{false};
    std::mutex m_pauseLock;
    std::condition_variable m_pauseWake;
    PauseFunction m_linkWaitObserver;
    // Loads may run on two host threads at once.
    std::atomic<const char*> m_lastFileError{""};
};

} // namespace W35807

// Creates the remote synthesizer on the calling (UI) thread with its own MIDI
// link; null when memory runs out. The plug-in object is handed to the setup
// section. The caller owns the object and deletes it on the same thread.
W35807::IRemoteSynth* CreateRemoteSynth(void* plugin);
// The same with a link made by makeLink (tests use a recording link).
W35807::IRemoteSynth*
CreateRemoteSynthWithLink(void* plugin, const W35807::CRemoteSynthImpl::LinkFactory& makeLink);
