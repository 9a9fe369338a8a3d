// Loading and saving the model: data files of the system's own format, the
// VST bank and program chunks and imported PCG files, all through the data
// files' reader and writer.
//
// A load reads into a working copy of the memory image; the type found
// decides what of the copy the model takes, what goes to the instrument at
// once and what is kept for the next connection. A reader failure, and any
// index outside the model, leaves the model as it was.
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "datafiles/DataFileIO.h"
#include "datafiles/ScratchBuffer.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"
#include "remote/SongTrailer.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

constexpr char kTransmitting[] = "Transmitting...";
constexpr std::uint32_t kKeptStateSize = 32;
constexpr std::uint8_t kUserProgramBank = 4;
constexpr std::uint8_t kUserCombiBank = 2;
constexpr std::uint32_t kAllKnobs = 0xFF;
// The knobs stored and shown, not sent.
constexpr std::uint32_t kKnobsKept = kAllKnobs & ~kWriteTransmit;
constexpr std::streamoff kNothingToLoad = 4; // hosts pass empty chunks

// Why a load or save failed, for the user.
constexpr char kErrorNoPath[] = "No file name was given.";
constexpr char kErrorOpen[] = "The file could not be opened.";
constexpr char kErrorEmpty[] = "The file is empty or too short to hold sound data.";
constexpr char kErrorUnreadable[] = "The data cannot be read.";
constexpr char kErrorDamaged[] = "The file is damaged or holds no sound data of this editor.";
constexpr char kErrorMemory[] = "There is not enough memory to load the data.";
constexpr char kErrorIndex[] = "The data does not fit the chosen bank or entry.";
constexpr char kErrorNotUser[] =
    "A single sound loads only into the current sound, and only when it lies in bank U.";
constexpr char kErrorType[] = "This kind of data cannot be loaded here.";
constexpr char kErrorTransmit[] = "The data could not be sent to the instrument.";
constexpr char kErrorStore[] = "The instrument did not store the loaded sound.";
constexpr char kErrorSave[] = "The file could not be written.";
constexpr char kErrorReadOnly[] = "The file is read-only.";
constexpr char kErrorBusy[] = "Another transfer is running.";

} // namespace

void CRemoteSynthImpl::HoldReports() {
    std::lock_guard<std::mutex> lock(m_heldLock);
    if (m_holdDepth++ == 0) {
        m_holdingThread = std::this_thread::get_id();
        m_holding = true;
    }
}

void CRemoteSynthImpl::ReleaseReports() {
    std::unique_lock<std::mutex> lock(m_heldLock);
    if (m_holdDepth > 1) {
        --m_holdDepth;
        return;
    }
    // The held reports run here, in order; the hold stays on until none is
    // left, so that a report coming meanwhile queues behind them.
    while (!m_heldReports.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(m_heldReports);
        lock.unlock();
        for (const auto& apply : batch)
            apply();
        lock.lock();
    }
    m_holdDepth = 0;
    m_holdingThread = std::thread::id();
    m_holding = false;
}

bool CRemoteSynthImpl::HoldReport(std::function<void()> apply) {
    std::lock_guard<std::mutex> lock(m_heldLock);
    if (m_holdDepth == 0 || std::this_thread::get_id() == m_holdingThread)
        return false;
    m_heldReports.push_back(std::move(apply));
    return true;
}

// One load from a stream, or the preparation of one save.
class StreamLoad {
public:
    StreamLoad(CRemoteSynthImpl& synth, std::int32_t index, bool noTransmit, bool fromChunk,
               LoadedItemSet* items)
        : s(synth), link(*synth.m_link), index(index), fromChunk(fromChunk), noTransmit(noTransmit),
          items(items ? *items : ownItems) {
        // One transfer at a time writes the model and holds the link,
        // whichever thread starts it: a state the host restores waits its
        // turn, then lands whole, as if it came alone; a file is refused
        // while another transfer runs (Run).
        claimed = fromChunk ? s.WaitForTransferClaim() : s.ClaimTransfer();
        // Read once the claim is held: the transfer waited for may have
        // connected the instrument, or lost it.
        connected = s.m_connected;
        connecting = s.m_connecting;
        transmitting = connected && !noTransmit;
    }
    ~StreamLoad() {
        if (claimed)
            s.ReleaseTransfer();
    }
    StreamLoad(const StreamLoad&) = delete;
    StreamLoad& operator=(const StreamLoad&) = delete;

    // The save source over a copy of the image whose mode byte is the play
    // mode: the live image is never touched, so a mode change arriving from
    // the instrument meanwhile is not overwritten.
    static bool PrepareSave(CRemoteSynthImpl& s, DataFileTarget& source,
                            std::unique_ptr<std::uint8_t[]>& snapshot, std::int32_t type,
                            std::int32_t index) {
        snapshot.reset(new (std::nothrow) std::uint8_t[kSize]);
        if (!snapshot)
            return false;
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(snapshot.get(), s.m_image.data(), kSize);
        }
        snapshot[kModeOffset] = s.GetPlayMode();
        source.type = type;
        source.index = index;
        source.image = snapshot.get();
        TransferFilter filter{};
        s.m_setup.PackMIDIFilter(filter);
        static_assert(sizeof filter.bytes == sizeof source.selection, "the packed filter");
        std::memcpy(&source.selection, filter.bytes, sizeof source.selection);
        s.m_rtc.GetKnobState(source.knobState);
        return true;
    }

    // Whether the model took anything of the load; a load that read nothing,
    // or was refused, leaves it untouched.
    bool ModelChanged() const { return changed; }

    bool Run(std::istream& in) {
        // A file loaded while another transfer runs would land beside it:
        // the user loads it again afterwards. A chunk that could not wait
        // for its turn (the transfer is its own thread's, or Close came)
        // leaves the model as it was.
        if (!claimed)
            return Fail(kErrorBusy);
        // What the instrument reports from the moment the working copy is
        // taken until the model has what the load gives it is applied after
        // the load, so that the model ends up as the instrument is.
        struct Hold {
            CRemoteSynthImpl& s;
            explicit Hold(CRemoteSynthImpl& synth) : s(synth) { s.HoldReports(); }
            ~Hold() { s.ReleaseReports(); }
        } hold(s);
        // 1. The size; a few bytes or none (an empty chunk) change nothing.
        const std::istream::pos_type start = in.tellg();
        if (start == std::istream::pos_type(-1))
            return Fail(kErrorUnreadable);
        in.seekg(0, std::ios_base::end);
        const std::istream::pos_type end = in.tellg();
        in.seekg(start);
        if (end != std::istream::pos_type(-1) && end - start <= kNothingToLoad)
            return true;
        in.clear();
        // 2. The working copy and the load target.
        // Kept memory, borrowed for this load, whose pages are already there.
        try {
            copyMemory = std::make_unique<ScratchBuffer>(kSize);
        } catch (const std::bad_alloc&) {
            return Fail(kErrorMemory);
        }
        copy = copyMemory->data();
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(copy, s.m_image.data(), kSize);
        }
        target.type = kDataFileNone;
        target.index = index;
        target.image = copy;
        TransferFilter filter{};
        s.m_setup.PackMIDIFilter(filter);
        std::memcpy(&target.selection, filter.bytes, sizeof target.selection);
        s.m_rtc.GetKnobState(target.knobState);
        // 3. The reader, straight into the working copy; on failure the model
        // is unchanged.
        if (!LoadDataFileIntoWorkingCopy(in, s.m_variant, target, items))
            return Fail(kErrorDamaged);
        // 4. By the type found.
        switch (target.type) {
        case kDataFileAll:
        case kDataFilePcg:
        case kDataFilePcgRelated:
            return AllData();
        case kDataFileSelection:
        case kDataFileVstBank:
            return Selection();
        case kDataFileAllProgram:
            return ProgramBanks(-1);
        case kDataFileAllCombi:
            return CombiBanks(-1);
        case kDataFileAllSeq:
            return AllSongs();
        case kDataFileProgramBank:
            if (index < 0 || index >= static_cast<std::int32_t>(kProgramBankCount))
                return Fail(kErrorIndex);
            return ProgramBanks(index);
        case kDataFileCombiBank:
            if (index < 0 || index >= static_cast<std::int32_t>(kCombiBankCount))
                return Fail(kErrorIndex);
            return CombiBanks(index);
        case kDataFileProgram:
        case kDataFileVstProgram:
            return OneProgram();
        case kDataFileCombi:
        case kDataFileVstCombi:
            return OneCombi();
        case kDataFileSeq:
        case kDataFileVstSeq:
            return OneSong();
        case kDataFileAllDrumKit:
            return Region(kDrumKitsOffset, kDrumKitsSize,
                          [&](const std::uint8_t* bytes) {
                              return link.SendDrumKitDump(-1, -1, bytes, kDrumKitsSize, true);
                          }) &&
                   Done([&] { s.m_drumKits.NotifyChanged(); });
        case kDataFileAllArpPattern:
            return Region(kArpPatternsOffset, kArpPatternsSize,
                          [&](const std::uint8_t* bytes) {
                              return link.SendDump(-1, bytes, kArpPatternsSize, true);
                          }) &&
                   Done([&] { s.m_arpPatterns.NotifyChanged(); });
        case kDataFileAllFavorites:
            return Region(kFavoritesOffset, kFavoritesSize,
                          [&](const std::uint8_t* bytes) {
                              return link.SendFavoritesDump(-1, bytes, kFavoritesSize, true);
                          }) &&
                   Done([&] { FavoritesChanged(false); });
        case kDataFileDrumKit: {
            if (index < 0 || index >= static_cast<std::int32_t>(kDrumKitCount))
                return Fail(kErrorIndex);
            const std::uint32_t offset =
                kDrumKitsOffset + kDrumKitSize * static_cast<std::uint32_t>(index);
            return Region(offset, kDrumKitSize,
                          [&](const std::uint8_t* bytes) {
                              return link.SendDrumKitDump(-1, index, bytes, kDrumKitSize, true);
                          }) &&
                   Done([&] { s.m_drumKits.NotifyChanged(); });
        }
        case kDataFileArpPattern: {
            if (index < static_cast<std::int32_t>(kFirstArpPatternNumber) ||
                index > static_cast<std::int32_t>(kLastArpPatternNumber))
                return Fail(kErrorIndex);
            const std::int32_t pattern = index - static_cast<std::int32_t>(kFirstArpPatternNumber);
            const std::uint32_t offset =
                kArpPatternsOffset + kArpPatternSize * static_cast<std::uint32_t>(pattern);
            return Region(offset, kArpPatternSize,
                          [&](const std::uint8_t* bytes) {
                              return link.SendDump(pattern, bytes, kArpPatternSize, true);
                          }) &&
                   Done([&] {
                       s.m_arpPatterns.NotifyChanged();
                       s.NotifyCurrentSound();
                   });
        }
        case kDataFileFavorite:
        case kDataFileVstFavorite: {
            if (index < 0 || index >= static_cast<std::int32_t>(kFavoriteCount))
                return Fail(kErrorIndex);
            const std::uint32_t offset =
                kFavoritesOffset + kFavoriteSize * static_cast<std::uint32_t>(index);
            return Region(offset, kFavoriteSize,
                          [&](const std::uint8_t* bytes) {
                              return link.SendFavoritesDump(index, bytes, kFavoriteSize, true);
                          }) &&
                   Done([&] { FavoritesChanged(true); });
        }
        default:
            return Fail(kErrorType);
        }
    }

private:
    bool Fail(const char* reason) {
        s.m_lastFileError = reason;
        return false;
    }
    template <typename F> static bool Done(F&& f) {
        f();
        return true;
    }
    std::uint8_t* Copy(std::uint32_t offset) { return copy + offset; }
    // A region of the copy: sent first when transmitting, then taken by the model.
    template <typename Send> bool Region(std::uint32_t offset, std::uint32_t size, Send&& send) {
        if (transmitting && RemoteFailed(send(Copy(offset))))
            return Fail(kErrorTransmit);
        Take(offset, size);
        return true;
    }
    void Take(std::uint32_t offset, std::uint32_t size) {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(s.m_image.data() + offset, Copy(offset), size);
        changed = true;
    }
    std::uint8_t CopyState(std::uint32_t offset) { return copy[kCurrentStateOffset + offset]; }
    SoundRef ModelProgram() { return SoundRef{s.StateByte(0), s.StateByte(1)}; }
    SoundRef ModelCombi() { return SoundRef{s.StateByte(8), s.StateByte(9)}; }

    void FavoritesChanged(bool single) {
        s.m_favorites.UpdateCurrentSound(nullptr);
        s.PostDataChanged(8, SoundRef{0, kNoSoundField});
        if (single)
            s.NotifyCurrentSound();
    }

    // The copy's mode byte names a sound mode the editor shows (else 0).
    void FixCopyMode() {
        std::uint8_t& mode = copy[kModeOffset];
        if (mode > 4 && mode != 8)
            mode = 0;
    }
    // The copy's current program bank (instrument numbering) is checked;
    // offline only its range.
    void FixCopyProgramBank(bool strict) {
        std::int32_t bank = 0;
        const SoundRef ref{CopyState(0), CopyState(1)};
        SplitSoundRef(ref, &bank, nullptr, 2);
        const bool bad =
            strict ? !s.IsValidBank(2, bank) : (ref.bank == kNoSoundField || bank > 16);
        if (bad)
            copy[kCurrentStateOffset + 0] = 0;
    }

    void Keep() {
        std::memcpy(s.m_keptKnobState, target.knobState, sizeof s.m_keptKnobState);
        std::memcpy(s.m_keptCurrentState, Copy(kCurrentStateOffset), kKeptStateSize);
    }

    // The model takes the whole copy and starts over from it; the knobs
    // take the loaded state with these write flags.
    void Adopt(std::uint32_t knobFlags = kAllKnobs) {
        std::uint8_t mode;
        {
            // The modes are the loaded state's, never half of them a mode
            // the instrument reports meanwhile.
            CHfcScopedLock report(&s.m_reportLock);
            {
                MemoryImageGuard lock(MemoryImageLock());
                std::memcpy(s.m_image.data(), copy, kSize);
                changed = true;
                mode = s.m_image[kModeOffset];
                if (mode == 3)
                    mode = 2;
                else if (mode == 1)
                    mode = 0;
                s.m_image[kModeOffset] = mode;
            }
            s.SetModesLocked(mode, CRemoteSynthImpl::EditorModeOf(mode));
        }
        // A chunk is a state the host saved and gives back: its current
        // program stands (its bank was checked above), so that the chunk
        // saved next is the one handed in and the reference still names the
        // program whose edit buffer came with it. A file load starts over on
        // the first program of the first category.
        s.ResetModel(!fromChunk);
        if (mode != 4)
            s.m_rtc.SetKnobState(target.knobState, knobFlags);
    }

    bool AllData() {
        const bool pcg = target.type == kDataFilePcg || target.type == kDataFilePcgRelated;
        if (pcg && s.GetSynthMode() == 8)
            copy[kModeOffset] = 8;
        else
            FixCopyMode();
        FixCopyProgramBank(true);
        if (pcg) {
            // The edit buffers of an imported file are the sounds its
            // references name: user banks from the file, GM banks from the model.
            std::int32_t bank = 0, number = 0;
            if (SplitSoundRef(SoundRef{CopyState(0), CopyState(1)}, &bank, &number, 2)) {
                const std::uint8_t* program = nullptr;
                if (bank >= 0 && bank <= 4)
                    program = s.GetProgramDataIn(copy, bank, number);
                else if (bank >= 6 && bank <= 16)
                    program = s.GetProgramData(bank, number);
                if (program)
                    std::memcpy(Copy(kCurrentProgramOffset), program, kProgramSize);
            }
            const std::uint8_t combiBank = CopyState(8), combiNumber = CopyState(9);
            if (combiBank < kCombiBankCount && combiNumber < kCombisPerBank)
                std::memcpy(Copy(kCurrentCombiOffset),
                            Copy(kCombiBanksOffset +
                                 (combiBank * kCombisPerBank + combiNumber) * kCombiSize),
                            kCombiSize);
        }
        if (transmitting && RemoteFailed(s.TransmitAllSelected(copy, kTransmitting, true, items)))
            return Fail(kErrorTransmit);
        Adopt();
        if (!transmitting)
            Keep();
        return true;
    }

    bool Selection() {
        const bool online = connected && !connecting;
        FixCopyMode();
        FixCopyProgramBank(online);
        if (online && !noTransmit)
            return SelectionSent();
        Adopt();
        Keep();
        return true;
    }

    // Sent while connected, as the connection sends a loaded state: the
    // model takes the state first, so that the host and the editor read it
    // from the start of the transmit and a Cancel leaves the model as
    // loaded; the instrument's reports of the modes the transmit passes
    // through are not applied meanwhile, and the knobs are sent after the
    // data. A transmit that fails or is cancelled sends no knobs, and the
    // load answers false: the instrument may hold part of the state only.
    bool SelectionSent() {
        struct Stand {
            CRemoteSynthImpl& s;
            explicit Stand(CRemoteSynthImpl& synth) : s(synth) { s.m_loadStands = true; }
            ~Stand() { s.m_loadStands = false; }
        } stand(s);
        Adopt(kKnobsKept);
        if (RemoteFailed(s.TransmitFiltered(s.m_image.data(), kTransmitting, false)))
            return Fail(kErrorTransmit);
        // The whole model went, as a connection sends it: a loaded state
        // still waiting for one (its transmit there failed) is sent too.
        s.TransmitOnConnectDone();
        if (s.GetSynthMode() != 4)
            s.m_rtc.SetKnobState(target.knobState, kAllKnobs);
        return true;
    }

    void ProgramRefresh(SoundRef item) {
        s.RefreshCategories(2);
        s.PostDataChanged(2, item);
        s.NotifyCurrentSound();
        s.FillCategoryMemory(2);
    }
    void CombiRefresh(SoundRef item) {
        s.RefreshCategories(0);
        s.PostDataChanged(0, item);
        s.NotifyCurrentSound();
        s.FillCategoryMemory(0);
    }

    // bank -1: all five banks.
    bool ProgramBanks(std::int32_t bank) {
        const bool all = bank < 0;
        const std::uint32_t offset =
            kProgramBanksOffset + (all ? 0 : kProgramBankSize * static_cast<std::uint32_t>(bank));
        const std::uint32_t size = all ? kProgramBanksSize : kProgramBankSize;
        if (!Region(offset, size, [&](const std::uint8_t* bytes) {
                return link.SendProgramDump(bank, -1, bytes, size, true);
            }))
            return false;
        std::int32_t currentBank = -1, number = 0;
        if (SplitSoundRef(ModelProgram(), &currentBank, &number, 2) && (all || currentBank == bank))
            s.CopyProgram(s.m_image.data() + kCurrentProgramOffset,
                          s.GetProgramData(currentBank, number));
        ProgramRefresh(
            SoundRef{static_cast<std::uint8_t>(all ? kNoSoundField : bank), kNoSoundField});
        return true;
    }

    bool CombiBanks(std::int32_t bank) {
        const bool all = bank < 0;
        const std::uint32_t offset =
            kCombiBanksOffset + (all ? 0 : kCombiBankSize * static_cast<std::uint32_t>(bank));
        const std::uint32_t size = all ? kCombiBanksSize : kCombiBankSize;
        if (!Region(offset, size, [&](const std::uint8_t* bytes) {
                return link.SendCombiDump(bank, -1, bytes, size, true);
            }))
            return false;
        const SoundRef current = ModelCombi();
        if (current.bank < kCombiBankCount && current.number < kCombisPerBank &&
            (all || current.bank == bank))
            s.CopyCombi(s.m_image.data() + kCurrentCombiOffset,
                        s.m_image.data() + kCombiBanksOffset +
                            (current.bank * kCombisPerBank + current.number) * kCombiSize);
        CombiRefresh(
            SoundRef{static_cast<std::uint8_t>(all ? kNoSoundField : bank), kNoSoundField});
        return true;
    }

    // The multi section follows the current song: its record and track.
    void SongSectionRefresh(std::int32_t track) {
        s.m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginLocal);
        s.m_multi.Parts().ResetFlags();
        s.m_multi.Refresh(nullptr);
    }

    bool AllSongs() {
        const std::uint8_t current = s.StateByte(17);
        if (transmitting) {
            // The song selected afterwards: the current one when the file has
            // it, else the file's first song.
            auto used = [&](std::uint32_t e) {
                return copy[kSeqEntriesOffset + kSeqEntrySize * e + kSeqEmptyFlagByte] == 0;
            };
            std::uint32_t chosen = 0;
            if (current < kSeqEntryCount && used(current)) {
                chosen = current;
            } else {
                for (std::uint32_t e = 0; e < kSeqEntryCount; ++e)
                    if (used(e)) {
                        chosen = e;
                        break;
                    }
            }
            const bool opened = link.BeginTransfer();
            link.SetProgress("All SEQ Transmitting...", 1000, 1000, 0);
            link.SetProgressDetail(200, 200, "SEQ");
            RemoteResult r = link.SendSeq(-1, Copy(kSeqEntriesOffset), kSeqEntriesSize, s.m_song,
                                          sizeof s.m_song, kSongTrailer, kSongTrailerSize, false);
            if (!RemoteFailed(r)) {
                s.BlockingPause(100);
                link.SendProgramChange(0, static_cast<std::int32_t>(chosen));
                s.BlockingPause(100);
                r = link.WriteRequest02();
            }
            if (opened)
                link.EndTransfer();
            if (RemoteFailed(r))
                return Fail(kErrorTransmit);
        }
        Take(kSeqEntriesOffset, kSeqEntriesSize);
        std::int32_t track = 0;
        if (current < kSeqEntryCount) {
            const std::uint8_t* entry = s.SeqEntry(current);
            s.CopyMulti(s.m_image.data() + kCurrentMultiOffset, entry);
            MemoryImageGuard lock(MemoryImageLock());
            track = entry[kSeqTrackByte] & 0x0F;
        }
        SongSectionRefresh(track);
        s.PostDataChanged(4, kNoSoundRef);
        s.NotifyCurrentSound();
        return true;
    }

    bool OneProgram() {
        std::int32_t bank = -1, number = 0;
        if (!SplitSoundRef(ModelProgram(), &bank, &number, 2) || bank != kUserProgramBank)
            return Fail(kErrorNotUser);
        const std::uint8_t* program = Copy(kCurrentProgramOffset);
        if (transmitting && (RemoteFailed(link.SendProgramDump(kUserProgramBank, number, program,
                                                               kProgramSize, false)) ||
                             RemoteFailed(link.SendCurrentProgram(program, kProgramSize))))
            return Fail(kErrorTransmit);
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(s.GetProgramDataIn(s.m_image.data(), kUserProgramBank, number), program,
                        kProgramSize);
            std::memcpy(s.m_image.data() + kCurrentProgramOffset, program, kProgramSize);
            changed = true;
        }
        // The instrument stores what it was sent; offline nothing was sent.
        const bool stored = !transmitting || fromChunk ||
                            !RemoteFailed(link.StoreRequest(kUserProgramBank, number));
        s.m_progPlay.ClearFlags();
        s.m_progPlay.Refresh(nullptr);
        s.m_progEdit.Refresh(nullptr);
        s.m_rtc.ResetKnobs();
        ProgramRefresh(ModelProgram());
        return stored || Fail(kErrorStore);
    }

    bool OneCombi() {
        const SoundRef current = ModelCombi();
        if (current.bank != kUserCombiBank || current.number >= kCombisPerBank)
            return Fail(kErrorNotUser);
        const std::uint8_t* combi = Copy(kCurrentCombiOffset);
        if (transmitting && (RemoteFailed(link.SendCombiDump(kUserCombiBank, current.number, combi,
                                                             kCombiSize, false)) ||
                             RemoteFailed(link.SendCurrentCombi(combi, kCombiSize))))
            return Fail(kErrorTransmit);
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(s.m_image.data() + kCombiBanksOffset +
                            (kUserCombiBank * kCombisPerBank + current.number) * kCombiSize,
                        combi, kCombiSize);
            std::memcpy(s.m_image.data() + kCurrentCombiOffset, combi, kCombiSize);
            changed = true;
        }
        const bool stored = !transmitting || fromChunk ||
                            !RemoteFailed(link.StoreRequest2(kUserCombiBank, current.number));
        s.m_combi.Parts().ResetFlags();
        s.m_combi.Refresh(nullptr);
        s.m_rtc.ResetKnobs();
        CombiRefresh(current);
        return stored || Fail(kErrorStore);
    }

    bool OneSong() {
        const std::uint8_t current = s.StateByte(17);
        if (current >= kSeqEntryCount)
            return Fail(kErrorIndex);
        const std::uint8_t* multi = Copy(kCurrentMultiOffset);
        const std::int32_t track = CopyState(18) & 0x0F;
        std::uint8_t* entry = s.SeqEntry(current);
        std::vector<std::uint8_t> sent(kSeqEntrySize);
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(entry, multi, kMultiSize);
            entry[kSeqTrackByte] = static_cast<std::uint8_t>(track);
            std::memcpy(sent.data(), entry, kSeqEntrySize);
            changed = true;
        }
        if (transmitting) {
            RemoteResult r = link.SendSeq(current, sent.data(), kSeqEntrySize, s.m_song,
                                          sizeof s.m_song, kSongTrailer, kSongTrailerSize, false);
            if (!RemoteFailed(r)) {
                s.BlockingPause(100);
                r = link.WriteRequest02();
            }
            if (RemoteFailed(r))
                return Fail(kErrorTransmit);
        }
        s.CopyMulti(s.m_image.data() + kCurrentMultiOffset, multi);
        SongSectionRefresh(track);
        s.NotifyCurrentSound();
        return true;
    }

    CRemoteSynthImpl& s;
    IRemoteMIDI& link;
    std::int32_t index;
    bool fromChunk;
    bool noTransmit;
    bool claimed = false; // this load holds the transfer claim
    bool connected = false;
    bool connecting = false;
    bool transmitting = false;
    LoadedItemSet ownItems;
    LoadedItemSet& items;
    DataFileTarget target;
    std::unique_ptr<ScratchBuffer> copyMemory;
    std::uint8_t* copy = nullptr; // the working copy of the image
    bool changed = false;         // the model took something of the copy
};

bool CRemoteSynthImpl::LoadFromStream(std::istream& in, std::int32_t index, bool noTransmit,
                                      bool fromChunk, LoadedItemSet* items) {
    m_lastFileError = "";
    StreamLoad load(*this, index, noTransmit, fromChunk, items);
    return load.Run(in);
}

bool CRemoteSynthImpl::LoadFile(const char* path, std::int32_t index) {
    m_lastFileError = "";
    if (!path || !*path) {
        m_lastFileError = kErrorNoPath;
        return false;
    }
    std::ifstream file;
    if (!OpenDataFileForReading(path, file)) {
        m_lastFileError = kErrorOpen;
        return false;
    }
    // A stream of a few bytes is an empty chunk to the loader; as a file it
    // is damaged.
    file.seekg(0, std::ios_base::end);
    const std::istream::pos_type size = file.tellg();
    file.seekg(0);
    if (size == std::istream::pos_type(-1) || !file) {
        m_lastFileError = kErrorOpen;
        return false;
    }
    if (size <= kNothingToLoad) {
        m_lastFileError = kErrorEmpty;
        return false;
    }
    LoadedItemSet items;
    return LoadFromStream(file, index, false, false, &items);
}

bool CRemoteSynthImpl::SaveToStream(std::ostream& out, std::int32_t type, std::int32_t index) {
    DataFileTarget source;
    std::unique_ptr<std::uint8_t[]> snapshot;
    if (!StreamLoad::PrepareSave(*this, source, snapshot, type, index))
        return false;
    return SaveDataFile(out, m_variant, source);
}

bool CRemoteSynthImpl::SaveFile(const char* path, std::int32_t type, std::int32_t index) {
    m_lastFileError = "";
    if (!path || !*path) {
        m_lastFileError = kErrorNoPath;
        return false;
    }
    // Written beside the target and renamed over it once complete: a failed
    // save leaves the file that was there whole.
    DataFileTarget source;
    std::unique_ptr<std::uint8_t[]> snapshot;
    if (!StreamLoad::PrepareSave(*this, source, snapshot, type, index) ||
        !SaveDataFileAtomically(path, m_variant, source)) {
        m_lastFileError = IsFileReadOnly(path) ? kErrorReadOnly : kErrorSave;
        return false;
    }
    return true;
}

bool CRemoteSynthImpl::LoadChunk(std::istream& in, bool isPreset, bool checkItems) {
    m_lastFileError = "";
    LoadedItemSet items;
    StreamLoad load(*this, 0, false, true, &items);
    const bool loaded = load.Run(in);
    // A bank chunk restored while the instrument is out of reach goes to it
    // at the next connection. One that gave the model nothing (empty, a few
    // bytes, refused by the reader) is no state to send: the instrument's
    // memory would be overwritten with whatever the model held. It leaves
    // the flag, and the knob state and current state kept with it, as they
    // were, so an earlier chunk still waiting is sent and otherwise the
    // connection receives. Set while the load still holds its claim, so no
    // transfer runs between the load and its flag.
    if (!isPreset && load.ModelChanged() && (!checkItems || items.AnyModified()) &&
        (!m_connected || m_connecting))
        m_transmitOnConnect = true;
    return loaded;
}

bool CRemoteSynthImpl::LoadAllDataFile(const char* path) {
    if (!path)
        return false;
    std::ifstream file;
    if (!OpenDataFileForReading(path, file))
        return false;
    LoadedItemSet items;
    if (!LoadFromStream(file, 0, true, false, &items))
        return false;
    // Program A000 becomes current; the edit buffers take the first sounds.
    {
        CHfcScopedLock report(&m_reportLock);
        std::int32_t track;
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::uint8_t* image = m_image.data();
            std::memset(image + kCurrentStateOffset, 0, 24);
            image[kModeOffset] = 2;
            std::memcpy(image + kCurrentProgramOffset, image + kProgramBanksOffset, kProgramSize);
            std::memcpy(image + kCurrentCombiOffset, image + kCombiBanksOffset, kCombiSize);
            std::memcpy(image + kCurrentMultiOffset, image + kSeqEntriesOffset, kMultiSize);
            track = image[kSeqEntriesOffset + kSeqTrackByte] & 0x0F;
        }
        m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginLocal);
        SetModesLocked(2, 2);
    }
    ResetModel();
    return true;
}

} // namespace W35807
