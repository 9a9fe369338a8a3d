// The instrument model as the rest of the library sees it: the pages and
// browsers, the root screen, the plug-in and editor objects, and the sections
// that view their IHostProxy through it. Its one implementation is
// W35807::CRemoteSynthImpl. The operations are declared in their fixed order.
//
// Operations marked "sends" talk to the instrument and block the calling
// thread (the UI thread) until the MIDI link is done; every other operation
// only reads or writes the model and may be called from any thread.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "midi/MidiDeviceDesc.h"
#include "midi/RemoteResult.h"
#include "model/SoundRef.h"

class IStringConverter;
class ExpansionBankList;

namespace W35807 {

class IBankList;
class ISection;
class ISoundSection;
class IGlobalArraySection;
class IRemoteMIDI;
class IProgressOwner;
class IRemoteSynthSink;
class IRemoteSynthMIDISink;
class IRTMIDISink;

// What the host's audio thread needs of the model to route the host's MIDI:
// one copy, read without a lock.
struct RealtimeState {
    std::uint8_t synthMode = 0;
    std::int32_t globalChannel = 0;
    std::int32_t trackChannel[16] = {}; // SEQ mode's tracks
    bool gmBankMap = false;
    bool busy = false;
    SoundRef currentSound{0, 0};
};

// Kinds (also the instrument's modes): 0 and 1 combination, 2 program, 3
// program edit, 4 sequencer, 6 global, 8 favorite.
class IRemoteSynth {
public:
    virtual ~IRemoteSynth() = default;

    // ---- observers ---------------------------------------------------------------
    // False for null or an observer already (or not) listed.
    virtual bool AddSink(IRemoteSynthSink* sink) = 0;
    virtual bool RemoveSink(IRemoteSynthSink* sink) = 0;
    virtual bool AddMIDISink(IRemoteSynthMIDISink* sink) = 0;
    virtual bool RemoveMIDISink(IRemoteSynthMIDISink* sink) = 0;
    // Null clears it; always true.
    virtual bool SetRTMIDISink(IRTMIDISink* sink) = 0;

    // ---- connection ----------------------------------------------------------------
    // Sends.
    virtual bool Connection(bool standalone, bool synchronize) = 0;
    // Sends: local control restored, link closed, flags cleared, code 4 posted.
    virtual std::int32_t Disconnect() = 0;
    // Writes the attempted flag to attempted (when not null); then the link's
    // port descriptions and records, true while the ports are open.
    virtual bool GetPortInfo(MidiDeviceDesc* output, MidiDeviceDesc* input, std::uint8_t* status,
                             std::uint8_t* modeData, bool* attempted) = 0;
    virtual std::int32_t GetGlobalChannel() = 0;
    // Copies the three status bytes {0, 0, clock source} to out; answers out.
    virtual std::uint8_t* GetStatusBytes(std::uint8_t* out) = 0;
    virtual bool IsConnected() = 0;
    // The model holds data (a chunk or file) that the next connection sends
    // instead of receiving. It stays set until that data reached the
    // instrument (the transmit of a connection, of a Transmit All or of a
    // bank chunk loaded while connected went through) or the user took the
    // instrument's data in (Receive All).
    virtual bool GetTransmitOnConnect() = 0;
    virtual void SetTransmitOnConnect(bool on) = 0;
    // True while a bulk transfer runs.
    virtual bool IsBusy() = 0;
    // True while a transfer holds the link (the connection, or a command that
    // moves data); another command that would start one is refused then.
    // Any thread.
    virtual bool IsTransferring() { return IsBusy(); }

    // ---- state -------------------------------------------------------------------------
    // The word of the current-state block for kinds 0 to 4; false (nothing
    // touched) for any other kind.
    virtual bool GetCurrentSoundWord(std::int32_t kind, std::int32_t* out) = 0;
    virtual bool SetCurrentSoundWord(std::int32_t kind, const std::int32_t* value) = 0;
    virtual std::int32_t GetMasterVolume() = 0;
    // Sends; answers the stored master volume.
    virtual std::int32_t SetMasterVolume(std::int32_t value) = 0;
    virtual std::uint8_t GetSynthMode() = 0;
    // Sends; answers the synth mode afterwards.
    virtual std::uint8_t SetSynthMode(std::int32_t mode) = 0;
    virtual std::uint8_t GetPlayMode() = 0;
    // The editor mode: 0 combination, 2 program, 4 sequencer, 8 favorite.
    virtual std::uint8_t GetMode() = 0;
    // Program kind (byte 1288 & 7) of the program at an instrument bank
    // (0-4, 6-16) and number; 0 when there is none.
    virtual std::uint8_t GetProgramKind(std::int32_t bank, std::int32_t number) = 0;
    // Sends.
    virtual RemoteResult EnterGlobalMode() = 0;
    // Answers the previous step.
    virtual std::int32_t SetArpPatternStep(std::int32_t step) = 0;
    // The current sound of the editor mode; {255, 255} when it has none.
    virtual SoundRef* GetCurrentSound(SoundRef* out) = 0;
    // Sends.
    virtual SoundRef* SelectSound(SoundRef* out, const SoundRef* sound) = 0;
    virtual bool BeginBrowse(std::int32_t type) = 0;
    // Sends.
    virtual bool EndBrowse(bool accept) = 0;
    virtual bool IsBrowsing() = 0;

    // ---- MIDI to the instrument ------------------------------------------------------
    // SendMidiAt now with source 0.
    virtual bool SendMidi(const std::uint8_t* bytes, std::uint32_t length) = 0;
    // Queues a short message; false while a transfer shows its progress and
    // when the queue is full. Control changes move the real-time knobs first.
    virtual bool SendMidiAt(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length,
                            std::int32_t source) = 0;

    // ---- commands and files ----------------------------------------------------------
    // Sends.
    virtual bool ExecuteCommand(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                std::int32_t p3, std::int32_t p4, RemoteResult* result) = 0;
    // Whether the bytes were loaded; a chunk the reader refuses leaves the
    // model unchanged. While another transfer runs, the call waits for it
    // and then loads (and sends) as if it came alone.
    virtual bool LoadChunk(std::istream& in, bool isPreset, bool checkItems) = 0;
    virtual bool SaveToStream(std::ostream& out, std::int32_t type, std::int32_t index) = 0;
    virtual bool LoadFile(const char* path, std::int32_t index) = 0;
    virtual bool SaveFile(const char* path, std::int32_t type, std::int32_t index) = 0;
    // Stores the path as the setup's start-up file; true.
    virtual bool SetDataFilePath(const char* path) = 0;
    virtual bool LoadAllDataFile(const char* path) = 0;

    // ---- notifications ---------------------------------------------------------------
    virtual void NotifyCommandStart() = 0;
    virtual void NotifyCommandEnd(std::uint8_t result) = 0;
    // Reports a real-time knob to the observers (and so to the host as
    // automation): code 16 with (id & 0xFFFF) << 16 | (value & 0xFFFF).
    virtual void NotifyKnobChange(std::int32_t id, std::int32_t value) = 0;

    // ---- the model -------------------------------------------------------------------
    // Kinds 0 and 1 the combination banks, 2 and 3 the program banks, 4 the
    // sequencer entries; null for any other kind.
    virtual IBankList* GetBankList(std::int32_t kind) = 0;
    // Kinds 0 and 1 the combination section, 2 program play, 3 program edit,
    // 4 multi; null for any other kind.
    virtual ISoundSection* GetSoundSection(std::int32_t kind) = 0;
    // As GetSoundSection, but kinds 2 and 3 both give the program play section.
    virtual ISoundSection* GetPlaySection(std::int32_t kind) = 0;
    // Kept for its slot; answers null.
    virtual ISection* GetSpareSection() { return nullptr; }
    virtual ISection* GetRTCSection() = 0;
    virtual ISection* GetAutomationSection() = 0;
    virtual ISection* GetGlobalSection() = 0;
    virtual IGlobalArraySection* GetDrumKitSection() = 0;
    virtual IGlobalArraySection* GetArpPatternSection() = 0;
    virtual IGlobalArraySection* GetFavoriteSection() = 0;
    virtual ISection* GetSetupSection() = 0;
    virtual std::int32_t GetProgramCategory() = 0;
    virtual std::int32_t GetCombiCategory() = 0;
    virtual void SetProgramCategory(std::int32_t category) = 0;
    virtual void SetCombiCategory(std::int32_t category) = 0;
    virtual bool StoreCategorySound(std::int32_t kind, const SoundRef* sound) = 0;
    virtual SoundRef* GetCategorySound(SoundRef* out, std::int32_t kind, std::int32_t category) = 0;
    // Kinds 0 and 1 the combination category lists, 2 and 3 the program
    // category lists; null for any other kind.
    virtual IBankList* GetCategoryList(std::int32_t kind) = 0;
    // The link's GM bank-map flag.
    virtual bool IsGMBankMap() = 0;
    virtual std::int32_t GetVersion() = 0;
    virtual bool IsPCMOptionSupported() = 0;
    // The drum kit list: the 48 user kits, then the GM kits.
    virtual IStringConverter* GetDrumKitNameConverter() = 0;
    // Two lists: the multisample banks, then the drum-sample banks.
    virtual ExpansionBankList** GetExpansionBankLists() = 0;
    // Programs (kinds 2 and 3): instrument banks 0 to 16 except 5; favorites
    // (8): only 0; any other kind: true.
    virtual bool IsValidBank(std::int32_t kind, std::int32_t bank) = 0;
    // Sequencer (4): 0 to 127 and the entry not empty; favorites (8): 0 to 63;
    // any other kind: true.
    virtual bool IsValidIndex(std::int32_t kind, std::int32_t index) = 0;
    virtual bool IsValidSoundRef(std::int32_t kind, std::int32_t bank, std::int32_t index) = 0;

    // ---- sequencer entries -------------------------------------------------------------
    // Below 0: every entry empty with a blank name; 0 to 127: that entry empty,
    // its name kept; above 127: nothing.
    virtual void ClearSeq(std::int32_t index) = 0;
    virtual void MarkSeqUsed(std::int32_t index) = 0;
    // The first 24 characters, padded with blanks; index 0 to 127.
    virtual void SetSeqName(std::int32_t index, const char* text) = 0;
    // Kind 4: the track's MIDI channel; otherwise the global channel.
    virtual std::int32_t GetPartChannel(std::int32_t kind, std::int32_t part) = 0;
    virtual void SetPartBankProgram(std::int32_t kind, std::int32_t part,
                                    const SoundRef* program) = 0;
    virtual void SetPartProgram(std::int32_t kind, std::int32_t part, std::int32_t number) = 0;
    // Copies the multi's current track into the current-state block; answers it.
    virtual std::uint8_t SaveCurrentTrack() = 0;
    // The current sequencer entry's track byte (low four bits) and tempo
    // (hundredths of a BPM, 16 bits little-endian at 1236).
    virtual void SetSeqTrack(std::int32_t track) = 0;
    virtual void SetSeqTempo(std::int32_t tempo) = 0;
    virtual std::uint16_t GetSeqTempo() = 0;
    virtual void StoreSeqTempo(std::int32_t tempo) = 0;

    // ---- the link and the host ---------------------------------------------------------
    virtual std::vector<MidiDeviceDesc>* GetMIDIInDevices() = 0;
    virtual std::vector<MidiDeviceDesc>* GetMIDIOutDevices() = 0;
    // Passed to the plug-in's real-time MIDI sink, when one is set.
    virtual void SetMidiOutToHost(bool on) = 0;
    // Makes the MIDI link ignore program changes of the sequencer tracks.
    virtual void SetIgnoreTrackProgramChanges(bool on) = 0;
    // True while both MIDI ports are open.
    virtual bool ArePortsOpen() = 0;
    // The window object that owns the progress dialog, for the synthesizer and
    // the link; answers the link.
    virtual IRemoteMIDI* SetOwner(IProgressOwner* owner) = 0;
    // Tells the observers the current sound (code 8).
    virtual void NotifyCurrentSound() = 0;

    // Any thread: on, a Connection that runs on another thread ends soon: its
    // pauses end, the transfer that runs ends as cancelled, later transfers
    // and questions are refused as if cancelled. Stays on until switched off,
    // so that a later Disconnect can talk to the instrument again.
    virtual void CancelConnection(bool on) { (void)on; }

    // The routing state for the host's audio thread. The synthesizer answers
    // from copies it keeps in atomics, so the call never waits for a lock and
    // never allocates; it may lag a model change by one refresh. This default
    // asks the ordinary operations (for stand-ins that hold no lock).
    virtual void GetRealtimeState(RealtimeState* out) {
        out->synthMode = GetSynthMode();
        out->globalChannel = GetGlobalChannel();
        for (int t = 0; t < 16; ++t)
            out->trackChannel[t] = GetPartChannel(4, t);
        out->gmBankMap = IsGMBankMap();
        out->busy = IsBusy();
        GetCurrentSound(&out->currentSound);
    }
};

} // namespace W35807
