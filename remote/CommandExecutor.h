// The command executor behind CRemoteSynthImpl::ExecuteCommand: one object
// per call, working on the synthesizer's model and link. Private to the
// remote synthesizer; its commands are spread over the CRemoteSynth*Commands
// and CRemoteSynthSoundCopies sources by family.
//
// A result with bit 31 set is a failure; a failing step ends a command, and
// model changes made before it stay. Data handed to the link is copied out of
// the memory image under its lock first, so the link never reads bytes that
// the input thread writes at the same time.
#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "model/MemoryImageLock.h"
#include "remote/CRemoteSynthImpl.h"

namespace W35807 {

class CommandExecutor {
public:
    explicit CommandExecutor(CRemoteSynthImpl& synth) : s(synth), link(*synth.m_link) {}

    // A command that starts a transfer is refused (kRemoteBusy) while
    // another transfer holds the link.
    bool Run(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
             std::int32_t p4, RemoteResult* out);

private:
    bool Dispatch(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                  std::int32_t p4, RemoteResult* out);
    using Bytes = std::vector<std::uint8_t>;

    static bool Ok(RemoteResult r) { return !RemoteFailed(r); }
    // Transfer flags (p4 of commands 3, 4 and 25, p2 of 35 and 49).
    static constexpr std::int32_t kFlagCurrent = 1;
    static constexpr std::int32_t kFlagStored = 2;
    static constexpr std::int32_t kFlagWrite = 4;

    // Command 3, 4, 5, 6/23, 25, 27, 29.
    bool Transmit(std::int32_t mode, std::int32_t bank, std::int32_t number, std::int32_t flags,
                  RemoteResult* out);
    bool Receive(std::int32_t mode, std::int32_t bank, std::int32_t number, std::int32_t flags,
                 RemoteResult* out);
    bool WriteCurrent(std::int32_t mode, std::int32_t bank, std::int32_t number, RemoteResult* out);
    bool InitPrograms(bool all);
    bool InitCombis(bool all);
    struct InitKind;
    bool InitUserBank(const InitKind& k, bool all);
    bool NewSong(std::int32_t song, bool keepCurrent, std::int32_t flags, RemoteResult* out);
    bool DeleteSong();
    bool GMInitialize();
    // Commands 7 to 12, 16 to 19: parts of the current sound.
    bool EditProgram(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                     std::int32_t p4);
    bool EditEffects(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                     std::int32_t p4);
    // Commands 13, 14 and 22: arpeggiator, drum track and step sequencer of a
    // source sound into the current sound of the editor mode.
    bool CopyArpeggiator(std::int32_t kind, std::int32_t bank, std::int32_t number,
                         std::int32_t p4);
    bool CopyDrumTrack(std::int32_t kind, std::int32_t bank, std::int32_t number,
                       bool withProgramSettings);
    bool CopyStepSequencer(std::int32_t kind, std::int32_t bank, std::int32_t number,
                           bool withProgramSettings, RemoteResult* out);
    // Commands 20, 24 and 28: whole sounds into the current combination or song.
    bool CombinationIntoSong(std::int32_t bank, std::int32_t number, std::int32_t switches);
    bool ProgramIntoSound(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4);
    bool SongIntoCurrent(std::int32_t source);
    // The current multi to the instrument as the current song's data: the
    // stored entry's dump (when dumpEntry), the song select and the current
    // multi; false at the first failing step.
    bool SendSongAndCurrentMulti(bool dumpEntry);
    // Commands 32 and 33: the global block's scales and controller assignments.
    bool CopyScale(std::int32_t type, std::int32_t key, std::int32_t target);
    bool ResetControllerAssignments(std::int32_t p1);
    // Commands 34 to 39: drum kits.
    bool TransmitDrumKits(std::int32_t kit, bool write, bool separateWriteRequest,
                          RemoteResult* out);
    bool ReceiveDrumKits(std::int32_t kit, RemoteResult* out);
    bool EditDrumKit(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3);
    // Commands 40 to 48: arpeggio patterns.
    bool TransmitArpPatterns(std::int32_t pattern, bool reportAll, RemoteResult* out);
    bool ReceiveArpPatterns(std::int32_t pattern, RemoteResult* out);
    bool EditArpPattern(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3);
    // Commands 49 and 50: favorites.
    bool TransmitFavorites(std::int32_t favorite, bool write, RemoteResult* out);
    bool ReceiveFavorites(std::int32_t favorite, RemoteResult* out);

    // Whether a source names the current sound of its kind (the current
    // program or combination reference, the current sequencer entry).
    bool IsCurrentSound(std::int32_t kind, std::int32_t bank, std::int32_t number);
    // The source record of a copy (kind 0 program, 1 combination, 2 song);
    // empty when there is none. A current buffer is read when the source is
    // the current sound.
    Bytes SourceRecord(std::int32_t kind, std::int32_t bank, std::int32_t number);
    // A song source (kind 2) whose entry holds no song.
    bool IsEmptySongSource(std::int32_t kind, std::int32_t number);
    // The current buffer edited in the editor mode: offset and size; false in
    // other modes.
    bool CurrentTarget(std::uint32_t* offset, std::uint32_t* size, std::int32_t* mode);
    // Sends the edited current buffer and, after success, refreshes its
    // sections and waits for the instrument.
    bool Finish(std::int32_t mode, bool refreshOnFailureWhenOffline = false);
    // Refreshes the sections of the mode's current buffer and gives the
    // instrument its 100 ms.
    void RefreshCurrentAndPause(std::int32_t mode);

    // Image access under the memory-image lock.
    Bytes Read(std::uint32_t offset, std::uint32_t size) {
        MemoryImageGuard lock(MemoryImageLock());
        const std::uint8_t* from = s.m_image.data() + offset;
        return Bytes(from, from + size);
    }
    void Write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t size) {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(s.m_image.data() + offset, data, size);
    }
    static std::uint32_t ProgramOffset(std::int32_t bank, std::int32_t number) {
        using namespace MemoryImageLayout;
        return kProgramBanksOffset + (static_cast<std::uint32_t>(bank) * kProgramsPerBank +
                                      static_cast<std::uint32_t>(number < 0 ? 0 : number)) *
                                         kProgramSize;
    }
    static std::uint32_t CombiOffset(std::int32_t bank, std::int32_t number) {
        using namespace MemoryImageLayout;
        return kCombiBanksOffset + (static_cast<std::uint32_t>(bank) * kCombisPerBank +
                                    static_cast<std::uint32_t>(number < 0 ? 0 : number)) *
                                       kCombiSize;
    }
    static std::uint32_t SeqOffset(std::int32_t entry) {
        using namespace MemoryImageLayout;
        return kSeqEntriesOffset + static_cast<std::uint32_t>(entry) * kSeqEntrySize;
    }
    std::int32_t CurrentSeqIndex() { return s.StateByte(17) & 0x7F; }
    // The current multi into the current sequencer entry, with the multi's
    // current track in the entry's track byte.
    void StoreCurrentMultiInEntry();
    void Caption(const std::string& text, const char* detail) {
        link.SetProgress(text.c_str(), 1000, 1000, 0);
        link.SetProgressDetail(200, 200, detail);
    }
    void RefreshPrograms();
    void RefreshCombis();
    void SetUserCategoryEntry(std::int32_t kind, SoundRef ref) {
        std::lock_guard<std::mutex> lock(s.m_categoryLock);
        s.CategoryMemoryOf(kind).entries[11] = ref;
    }

    CRemoteSynthImpl& s;
    IRemoteMIDI& link;
};

} // namespace W35807
