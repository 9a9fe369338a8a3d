// A stand-in for the remote synthesizer as the sections see it: a dispatcher of
// the creating thread, a recording MIDI link, settable modes and tempo, a
// memory image, and a record of what the sections report back.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "RecordingRemoteMIDI.h"
#include "base/IAsyncDispatch.h"
#include "model/ISection.h"
#include "model/remoteapi/IHostProxy.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "model/remoteapi/IRemoteSynthSink.h"

namespace druve_test {

// One object serves both interfaces, so a section and the model's helpers see the same state. A
// test sets the plain fields and the getters answer from them; most setters the sections call do
// not change those fields but append to a vector, which lets a test check the order and the
// repeats of calls.
class FakeHostProxy : public IHostProxy, public W35807::IRemoteSynth {
public:
    // imageSize 0: no memory image.
    explicit FakeHostProxy(std::size_t imageSize = 0);
    ~FakeHostProxy() override;

    std::uint8_t variant = 0;
    // The three modes are independent: changing one leaves the others alone, so a test that needs
    // a consistent state sets each of them.
    std::uint8_t synthMode = 2;
    std::uint8_t playMode = 2;
    std::uint8_t mode = 2;
    // Answers GetTempo only. The sequencer tempo is kept in the image, so SetSeqTempo does not
    // change this field.
    std::int32_t tempo = 12000;
    bool standalone = false;
    // Handed out by address from GetRemoteMIDI and SetOwner. It also supplies the global channel,
    // every part's channel and the GM bank map answer, so those are set here.
    RecordingRemoteMIDI link;
    // GetMemoryImage gives out a pointer into this vector; resizing it can leave pointers taken
    // earlier dangling.
    std::vector<std::uint8_t> image;

    // What the sections told the synthesizer.
    struct Report {
        std::int32_t id;
        std::int32_t value;
    };
    // One entry for each NotifyKnobChange, in call order, with repeats kept.
    std::vector<Report> realtimeReports;
    // Gets an entry on each call, also when the value is the same as before.
    std::vector<bool> midiOutToHost;
    std::vector<bool> ignoreTrackProgramChanges;
    // The last entry is also what GetStatusBytes reports as its third byte.
    std::vector<std::uint8_t> statusBytes;
    // A record only: IsGMBankMap answers from link, so an entry here does not change that answer.
    std::vector<std::int32_t> gmBankMaps;
    std::vector<std::int32_t> converterChannels;

    // What the model's helpers find through the synthesizer (not owned; null
    // until a test sets them).
    W35807::ISoundSection* combiSection = nullptr;
    // Returned by GetSoundSection for kind 2 and by GetPlaySection for both 2 and 3.
    W35807::ISoundSection* progPlaySection = nullptr;
    // Reached only through GetSoundSection(3).
    W35807::ISoundSection* progEditSection = nullptr;
    W35807::ISoundSection* multiSection = nullptr;
    W35807::ISection* globalSection = nullptr;
    W35807::IGlobalArraySection* favoriteSection = nullptr;
    // Serves kinds 0 and 1; programBanks serves 2 and 3, and songBanks serves 4.
    W35807::IBankList* combiBanks = nullptr;
    W35807::IBankList* programBanks = nullptr;
    W35807::IBankList* songBanks = nullptr;
    W35807::IBankList* combiCategories = nullptr;
    W35807::IBankList* programCategories = nullptr;
    // GetMIDIInDevices returns the address of this vector, so a caller sees later changes and can
    // make its own.
    std::vector<MidiDeviceDesc> midiInDevices;
    std::vector<MidiDeviceDesc> midiOutDevices;
    // The GM program banks, followed by a pointer to the nine GM drum kits.
    std::uint8_t* gmProgramData = nullptr;

    // Runs every call queued on this thread's dispatcher.
    void Pump();

    // IHostProxy
    IAsyncDispatch* GetAsyncDispatch() override { return m_dispatch.get(); }
    std::uint8_t GetVariant() override { return variant; }
    std::uint8_t GetSynthMode() override { return synthMode; }
    std::uint8_t GetPlayMode() override { return playMode; }
    std::uint8_t GetMode() override { return mode; }
    std::int32_t GetTempo() override { return tempo; }
    W35807::IRemoteMIDI* GetRemoteMIDI() override { return &link; }
    // An empty vector's data() need not be null, so the case without an image is answered
    // explicitly.
    std::uint8_t* GetMemoryImage() override { return image.empty() ? nullptr : image.data(); }
    std::uint8_t* GetGMProgramData() override { return gmProgramData; }
    void SetStatusByte(std::uint8_t value) override { statusBytes.push_back(value); }
    void SetGMBankMap(std::int32_t state) override { gmBankMaps.push_back(state); }
    // Records the low four bits: channel 19 is recorded as 3.
    void SetConverterGlobalChannel(std::int32_t channel) override { converterChannels.push_back(channel & 0x0F); }
    bool IsStandalone() override { return standalone; }
    // No program data is held behind these calls: reads answer null, writes answer false, and
    // GetProgramDataIn leaves the caller's buffer as it was.
    std::uint8_t* GetProgramBank(std::int32_t) override { return nullptr; }
    std::uint8_t* GetProgramData(std::int32_t, std::int32_t) override { return nullptr; }
    bool SetProgramData(std::int32_t, std::int32_t, const std::uint8_t*) override { return false; }
    std::uint8_t* GetProgramDataIn(std::uint8_t*, std::int32_t, std::int32_t) override { return nullptr; }
    void CopyProgram(std::uint8_t* d, const std::uint8_t* s) override;
    void CopyCombi(std::uint8_t* d, const std::uint8_t* s) override;
    void CopyMulti(std::uint8_t* d, const std::uint8_t* s) override;

    // IRemoteSynth: what the model calls answers from the fields above; the
    // rest answers as a synthesizer that is not connected and holds nothing.
    bool AddSink(W35807::IRemoteSynthSink*) override { return false; }
    // Sinks are refused and not stored, so the fake never calls one back.
    bool RemoveSink(W35807::IRemoteSynthSink*) override { return false; }
    bool AddMIDISink(W35807::IRemoteSynthMIDISink*) override { return false; }
    bool RemoveMIDISink(W35807::IRemoteSynthMIDISink*) override { return false; }
    // Answers true, unlike the other sink calls, but keeps nothing either.
    bool SetRTMIDISink(W35807::IRTMIDISink*) override { return true; }
    bool Connection(bool, bool) override { return false; }
    std::int32_t Disconnect() override { return 0; }
    bool GetPortInfo(MidiDeviceDesc*, MidiDeviceDesc*, std::uint8_t*, std::uint8_t*,
                     bool* attempted) override {
        // The flag is optional and is the only output written; the device descriptions and the
        // byte outputs stay as the caller had them.
        if (attempted)
            *attempted = false;
        return false;
    }
    // Read from the link on each call, so changing link.globalChannel takes effect at once, here
    // and in GetPartChannel.
    std::int32_t GetGlobalChannel() override { return link.globalChannel; }
    // {0, 0, the last value given to SetStatusByte (0 before any)}.
    std::uint8_t* GetStatusBytes(std::uint8_t* out) override;
    bool IsConnected() override { return false; }
    bool GetTransmitOnConnect() override { return false; }
    void SetTransmitOnConnect(bool) override {}
    bool IsBusy() override { return false; }
    // Returns false without writing the word, so a caller must not use it after a failure.
    bool GetCurrentSoundWord(std::int32_t, std::int32_t*) override { return false; }
    bool SetCurrentSoundWord(std::int32_t, const std::int32_t*) override { return false; }
    // 16383 is 0x3FFF, the largest 14-bit value. Setting the volume stores nothing and answers the
    // same number.
    std::int32_t GetMasterVolume() override { return 16383; }
    std::int32_t SetMasterVolume(std::int32_t) override { return 16383; }
    // Ignores the requested mode and answers the field, so only the test can change the mode.
    std::uint8_t SetSynthMode(std::int32_t) override { return synthMode; }
    std::uint8_t GetProgramKind(std::int32_t, std::int32_t) override { return 0; }
    RemoteResult EnterGlobalMode() override { return kRemoteFailed; }
    std::int32_t SetArpPatternStep(std::int32_t) override { return 0; }
    SoundRef* GetCurrentSound(SoundRef* out) override;
    SoundRef* SelectSound(SoundRef* out, const SoundRef*) override;
    bool BeginBrowse(std::int32_t) override { return false; }
    bool EndBrowse(bool) override { return false; }
    bool IsBrowsing() override { return false; }
    bool SendMidi(const std::uint8_t*, std::uint32_t) override { return false; }
    bool SendMidiAt(std::int64_t, const std::uint8_t*, std::uint32_t, std::int32_t) override {
        return false;
    }
    bool ExecuteCommand(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                        RemoteResult* result) override;
    // Neither stream call touches its stream: nothing is read or written before the false.
    bool LoadChunk(std::istream&, bool, bool) override { return false; }
    bool SaveToStream(std::ostream&, std::int32_t, std::int32_t) override { return false; }
    bool LoadFile(const char*, std::int32_t) override { return false; }
    bool SaveFile(const char*, std::int32_t, std::int32_t) override { return false; }
    bool SetDataFilePath(const char*) override { return true; }
    bool LoadAllDataFile(const char*) override { return false; }
    void NotifyCommandStart() override {}
    void NotifyCommandEnd(std::uint8_t) override {}
    void NotifyKnobChange(std::int32_t id, std::int32_t value) override;
    W35807::IBankList* GetBankList(std::int32_t kind) override;
    W35807::ISoundSection* GetSoundSection(std::int32_t kind) override;
    W35807::ISoundSection* GetPlaySection(std::int32_t kind) override;
    W35807::ISection* GetRTCSection() override { return nullptr; }
    W35807::ISection* GetAutomationSection() override { return nullptr; }
    W35807::ISection* GetGlobalSection() override { return globalSection; }
    W35807::IGlobalArraySection* GetDrumKitSection() override { return nullptr; }
    W35807::IGlobalArraySection* GetArpPatternSection() override { return nullptr; }
    W35807::IGlobalArraySection* GetFavoriteSection() override { return favoriteSection; }
    W35807::ISection* GetSetupSection() override { return nullptr; }
    std::int32_t GetProgramCategory() override { return 0; }
    std::int32_t GetCombiCategory() override { return 0; }
    void SetProgramCategory(std::int32_t) override {}
    void SetCombiCategory(std::int32_t) override {}
    bool StoreCategorySound(std::int32_t, const SoundRef*) override { return false; }
    SoundRef* GetCategorySound(SoundRef* out, std::int32_t, std::int32_t) override;
    W35807::IBankList* GetCategoryList(std::int32_t kind) override;
    // Follows the link, not the states recorded by SetGMBankMap.
    bool IsGMBankMap() override { return link.IsGM2BankMap(); }
    std::int32_t GetVersion() override { return 0; }
    bool IsPCMOptionSupported() override { return true; }
    IStringConverter* GetDrumKitNameConverter() override { return drumKitNames; }
    ExpansionBankList** GetExpansionBankLists() override { return nullptr; }
    // This and the two checks below accept any number, negative ones included, so they never send
    // a caller down its rejection path.
    bool IsValidBank(std::int32_t, std::int32_t) override { return true; }
    bool IsValidIndex(std::int32_t, std::int32_t) override { return true; }
    bool IsValidSoundRef(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    // The calls that clear, mark or name a song do nothing, so the image keeps its bytes.
    void ClearSeq(std::int32_t) override {}
    void MarkSeqUsed(std::int32_t) override {}
    void SetSeqName(std::int32_t, const char*) override {}
    // Every part answers the same global channel, whatever kind or part is asked for.
    std::int32_t GetPartChannel(std::int32_t, std::int32_t) override { return link.globalChannel; }
    void SetPartBankProgram(std::int32_t, std::int32_t, const SoundRef*) override {}
    void SetPartProgram(std::int32_t, std::int32_t, std::int32_t) override {}
    std::uint8_t SaveCurrentTrack() override { return 0; }
    // The song's track and tempo in the current sequencer entry of the image
    // (current-state byte 17); 12000 and nothing written without an image.
    void SetSeqTrack(std::int32_t track) override;
    // Both tempo setters take one path into the image, so either one is read back by GetSeqTempo.
    void SetSeqTempo(std::int32_t tempo) override { StoreSeqTempo(tempo); }
    std::uint16_t GetSeqTempo() override;
    void StoreSeqTempo(std::int32_t tempo) override;
    std::vector<MidiDeviceDesc>* GetMIDIInDevices() override { return &midiInDevices; }
    std::vector<MidiDeviceDesc>* GetMIDIOutDevices() override { return &midiOutDevices; }
    void SetMidiOutToHost(bool on) override;
    void SetIgnoreTrackProgramChanges(bool on) override;
    bool ArePortsOpen() override { return false; }
    // Ignores the owner and hands out the same link as GetRemoteMIDI.
    W35807::IRemoteMIDI* SetOwner(W35807::IProgressOwner*) override { return &link; }
    // The counter is atomic, so this can be called from any thread without m_lock.
    void NotifyCurrentSound() override { ++currentSoundNotifications; }

    // What NotifyCurrentSound and GetDrumKitNameConverter see and answer.
    std::atomic<int> currentSoundNotifications{0};
    // Not owned; null until a test sets it.
    IStringConverter* drumKitNames = nullptr;

private:
    // Points into image at the entry chosen by current-state byte 17, or null when there is no
    // image or the index is out of range. It takes no lock; its callers take MemoryImageLock
    // before they touch the entry's bytes.
    std::uint8_t* CurrentSeqEntry();

    // Owned here: the pointer GetAsyncDispatch returns is valid only while this object lives.
    std::unique_ptr<IAsyncDispatch> m_dispatch;
    // Held while NotifyKnobChange, SetMidiOutToHost and SetIgnoreTrackProgramChanges append to
    // their vectors.
    std::mutex m_lock;
};

// Records every notification a section posts, with the thread it arrived on.
class RecordingSink : public W35807::ISectionSink {
public:
    struct Event {
        int code;  // 1 section, 2 info, 3 value
        // Kept as given for comparing; the record does not keep the section alive.
        W35807::ISection* section;
        // 0 for a section change, which carries no parameter.
        std::int32_t id;
        // Taken inside the callback, so a test can compare it with its own thread id to see where
        // the notification was delivered.
        unsigned long thread;
    };
    // All three kinds share one vector, which keeps their order relative to each other.
    std::vector<Event> events;
    void OnSectionChanged(W35807::ISection* s) override;
    void OnParamInfoChanged(W35807::ISection* s, std::int32_t id) override;
    void OnParamValueChanged(W35807::ISection* s, std::int32_t id) override;
    std::size_t Count(int code) const;
};

} // namespace druve_test
