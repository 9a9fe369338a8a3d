// What the instrument sends, applied to the model: program changes, the dumps
// of current buffers and stored items, parameter changes of every section,
// the expansion bank and item lists. Each report writes the received bytes
// into the memory image (under its lock, never while posting), refreshes the
// sections that show them and posts the notifications that bring the change
// to the screen. Nothing is sent back to the instrument.
//
// These run on the link's input and notify threads, and on the UI thread when
// the synthesizer applies its own program changes.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// The bytes of a report held during a load: the link reuses its buffer.
class HeldBytes {
public:
    // The bytes sit behind a shared pointer, so copying the closure that holds them copies a
    // pointer and not a whole dump.
    HeldBytes(const std::uint8_t* data, std::uint32_t size)
        : m_bytes(std::make_shared<std::vector<std::uint8_t>>()) {
        if (data != nullptr)
            m_bytes->assign(data, data + size);
    }
    // A report that came without data gives null again when replayed, so the handler's own null
    // check refuses it just as it would have the first time.
    const std::uint8_t* Data() const { return m_bytes->empty() ? nullptr : m_bytes->data(); }

private:
    std::shared_ptr<std::vector<std::uint8_t>> m_bytes;
};

constexpr std::uint32_t kTempoByte = 1236; // 16 bits, little-endian, in a multi record
// The arpeggiator settings kept across a program change unless the global
// "load arpeggiator" switches say otherwise.
constexpr std::uint32_t kArpBytesOffset = 1236;
constexpr std::uint32_t kProgramArpBytes = 20;
constexpr std::uint32_t kCombiArpBytes = 32;
// The value does not fit a positive 32-bit integer, so it is written unsigned and cast; as a
// parameter id it is negative.
constexpr std::int32_t kLoadArpProgram = static_cast<std::int32_t>(0x80000107u);
constexpr std::int32_t kLoadArpCombi = static_cast<std::int32_t>(0x80000108u);
// The global section's proxy of the current arpeggio pattern; the favorite
// section's current favorite.
constexpr std::int32_t kPatternProxyId = 0x6200;
constexpr std::int32_t kCurrentFavoriteId = 0;
// State-block bytes.
constexpr std::uint32_t kStateProgramBank = 0;
// Each state entry is a pair, the bank followed by the number: bytes 0 and 1 for programs, 8 and 9
// for combis, 16 and 17 for the sequencer.
constexpr std::uint32_t kStateCombiBank = 8;
constexpr std::uint32_t kStateSeqBank = 16;
constexpr std::uint32_t kStateSeqEntry = 17;

// Expansion lists: a bank record is 40 bytes (46 packed), an item record 28.
constexpr std::uint32_t kBankRecordSize = 40;
// The announced length of a bank list counts packed bytes, while the data handed over is already
// unpacked. Two banks are announced as 92 bytes and arrive as 80.
constexpr std::uint32_t kPackedBankRecordSize = 46;
constexpr std::uint32_t kItemRecordSize = 28;
constexpr std::int32_t kFirstExpansionBankId = 2;

std::uint8_t Low8(std::int32_t v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Copies size bytes of data to the image at offset under the image lock.
void CopyIn(std::uint8_t* image, std::uint32_t offset, const std::uint8_t* data,
            std::uint32_t size) {
    // The guard ends with this function, so a caller can refresh and post right after it without
    // holding the image lock.
    MemoryImageGuard lock(MemoryImageLock());
    std::memcpy(image + offset, data, size);
}

// Where a dump lands: the whole area (index -1) or one item; the size it
// needs; false for an index outside the area.
struct Target {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// Index -1 selects the whole area with size count times itemSize; index 3 selects the one item at
// areaOffset plus three times itemSize. When it returns false, out is left untouched, so a caller
// must not use it then.
bool Locate(std::int32_t index, std::int32_t count, std::uint32_t areaOffset,
            std::uint32_t itemSize, Target* out) {
    if (index == -1) {
        *out = Target{areaOffset, itemSize * static_cast<std::uint32_t>(count)};
        return true;
    }
    if (index < 0 || index >= count)
        return false;
    *out = Target{areaOffset + itemSize * static_cast<std::uint32_t>(index), itemSize};
    return true;
}

} // namespace

// ---- program changes -------------------------------------------------------------------

void CRemoteSynthImpl::OnProgramChange(IRemoteMIDI* link, std::int32_t bank, std::int32_t number) {
    ApplyProgramChange(link, bank, number);
}

RemoteResult CRemoteSynthImpl::ApplyProgramChange(IRemoteMIDI*, std::int32_t bank,
                                                  std::int32_t number) {
    return ApplySound(bank, number, false);
}

// Applies a sound named by the caller or, with readBack, the one the link reports as current.
// During a preview nothing is applied here: the choice is posted and made again after the preview
// has ended.
RemoteResult CRemoteSynthImpl::ApplySound(std::int32_t bank, std::int32_t number, bool readBack) {
    auto readLink = [&] {
        // Starting from 0xFF means that a number the link does not fill in fails the range checks
        // for programs and combis, which end at 127.
        CurrentNumber current{0xFF, 0xFF};
        m_link->GetCurrentNumber(&current);
        bank = current.bank;
        number = current.number;
    };
    if (IsBrowsing()) {
        if (readBack)
            readLink();
        // The preview ends first; the sound is then chosen again on the UI
        // thread, which takes a reference in bank-list numbering.
        SoundRef ref{};
        MakeSoundRef(&ref, bank, number, GetMode());
        // The 0x10000 is selector 1 of the browse interrupt and tells OnAsyncDispatch that the low
        // 16 bits are a sound, not a mode.
        Post(kSynthBrowseInterrupt, 0x10000u | static_cast<std::uint32_t>(ref.bank) << 8 |
                                        static_cast<std::uint32_t>(ref.number));
        return kRemoteOk;
    }
    // The result alone cannot tell whether a sound changed, since a busy synthesizer and mode 8
    // also answer kRemoteOk. Only a filled reference leads to a notification.
    std::optional<SoundRef> taken;
    RemoteResult result;
    {
        // One step with the input thread's program changes: the edit buffer,
        // its kept arpeggiator bytes and the references land whole.
        CHfcScopedLock lock(&m_reportLock);
        // The number is read inside the lock, so no other program change can land between reading
        // it and applying it.
        if (readBack)
            readLink();
        result = TakeProgramChange(bank, number, &taken);
    }
    // Posted after the lock is released: on the UI thread the dispatch runs at once, and the sinks
    // would otherwise be called while the report lock is held.
    if (taken)
        PostCurrentSoundChanged(*taken);
    return result;
}

// The caller holds m_reportLock. The reference is filled in at the very end, so each early return
// leaves it empty and nothing is announced.
RemoteResult CRemoteSynthImpl::TakeProgramChange(std::int32_t bank, std::int32_t number,
                                                 std::optional<SoundRef>* taken) {
    // The mode is read once, so the branch taken and the reference made at the end agree even if
    // the mode changes meanwhile.
    const std::uint8_t mode = GetMode();
    if (IsBusy())
        return kRemoteOk;
    std::uint8_t* image = m_image.data();
    switch (mode) {
    case 8:
        return kRemoteOk;
    case 4: {
        if (number < 0 || number >= static_cast<std::int32_t>(kSeqEntryCount))
            return kRemoteFailed;
        // The entry is remembered although the call fails: OnSeqHeaderDump looks for it in
        // m_pendingSeqEntry and repeats the change.
        if (!IsValidIndex(4, number)) {
            // The entry's header will follow; the change is applied then.
            m_pendingSeqEntry = number;
            return kRemoteFailed;
        }
        SetStateByte(kStateSeqBank, 0);
        const std::int32_t current = StateByte(kStateSeqEntry);
        // Choosing the entry that is already current copies nothing, which keeps the edits in the
        // current multi.
        if (number != current) {
            // The edited multi goes back into the entry being left before the new entry overwrites
            // the buffer; in the other order those edits would be lost. If the state byte names no
            // entry, there is nothing to save to.
            if (std::uint8_t* old = SeqEntry(current)) {
                // The track is read from the section before the image lock is taken, and only its
                // low four bits are stored, so it stays within 0 to 15.
                const std::uint8_t track = Low8(m_multi.LocalTrack());
                {
                    MemoryImageGuard lock(MemoryImageLock());
                    old[kSeqTrackByte] = track & 0x0F;
                }
                CopyMulti(old, image + kCurrentMultiOffset);
            }
            SetStateByte(kStateSeqEntry, Low8(number));
            CopyMulti(image + kCurrentMultiOffset, SeqEntry(number));
        }
        std::uint8_t track;
        {
            MemoryImageGuard lock(MemoryImageLock());
            track = SeqEntry(number)[kSeqTrackByte] & 0x0F;
        }
        // The track is written without kWriteNotify, since the Refresh just below renews the whole
        // section. The image lock is already released at this point.
        m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginRemote);
        m_multi.Parts().ResetFlags();
        m_multi.Refresh(nullptr);
        m_link->ResetChannelBanks();
        break;
    }
    case 2: {
        if (number < 0 || number > 127 || !IsValidBank(2, bank))
            return kRemoteFailed;
        const std::uint8_t* stored = GetProgramData(bank, number);
        if (!stored)
            return kRemoteFailed;
        std::uint8_t* current = image + kCurrentProgramOffset;
        std::uint8_t kept[kProgramArpBytes];
        {
            MemoryImageGuard lock(MemoryImageLock());
            // These bytes must be saved before CopyProgram overwrites the edit buffer, because
            // whether they are wanted again is only decided afterwards.
            std::memcpy(kept, current + kArpBytesOffset, sizeof kept);
        }
        SoundRef ref{};
        MakeSoundRef(&ref, bank, number, 2);
        // The state block stores the program in the numbering of MakeSoundRef, not the bank and
        // number as received.
        SetStateByte(kStateProgramBank, ref.bank);
        SetStateByte(kStateProgramBank + 1, ref.number);
        CopyProgram(current, stored);
        // With the switch at 0 the previous arpeggiator settings go back over the new program;
        // with any other value the program keeps its own.
        if (m_global.GetValue(kLoadArpProgram) == 0)
            CopyIn(image, kCurrentProgramOffset + kArpBytesOffset, kept, sizeof kept);
        m_progPlay.ClearFlags();
        m_progPlay.Refresh(nullptr);
        m_progEdit.Refresh(nullptr);
        break;
    }
    case 0: {
        if (bank < 0 || bank > 2 || number < 0 || number > 127)
            return kRemoteFailed;
        std::uint8_t* current = image + kCurrentCombiOffset;
        std::uint8_t kept[kCombiArpBytes];
        {
            MemoryImageGuard lock(MemoryImageLock());
            // As for programs, the arpeggiator bytes are saved before the copy and put back only
            // if the global switch for combis is 0.
            std::memcpy(kept, current + kArpBytesOffset, sizeof kept);
        }
        SetStateByte(kStateCombiBank, Low8(bank));
        SetStateByte(kStateCombiBank + 1, Low8(number));
        // The banks lie one after the other, so bank 1, number 5 is the record at index
        // kCombisPerBank + 5. The range check above keeps the index within three banks.
        CopyCombi(current, image + kCombiBanksOffset +
                               (static_cast<std::uint32_t>(bank) * kCombisPerBank +
                                static_cast<std::uint32_t>(number)) *
                                   kCombiSize);
        if (m_global.GetValue(kLoadArpCombi) == 0)
            CopyIn(image, kCurrentCombiOffset + kArpBytesOffset, kept, sizeof kept);
        m_combi.Parts().ResetFlags();
        m_combi.Refresh(nullptr);
        break;
    }
    default:
        break;
    }
    // Reached by each change that was not refused or ignored. The pattern is synchronized only now
    // because the arpeggiator bytes may have been put back just before.
    m_rtc.ResetKnobs();
    m_arpPatterns.SyncCurrentPattern();
    SoundRef ref{};
    MakeSoundRef(&ref, bank, number, mode);
    *taken = ref;
    return kRemoteOk;
}

// ---- current buffers ---------------------------------------------------------------------

RemoteResult CRemoteSynthImpl::OnCurrentProgramDump(IRemoteMIDI*, const std::uint8_t* data,
                                                    std::uint32_t size) {
    // During a preview or while busy the dump is dropped but answered with kRemoteOk, so the link
    // does not see it as an error.
    if (IsBrowsing() || IsBusy())
        return kRemoteOk;
    // A longer dump is accepted, but only the first kProgramSize bytes are copied, so it cannot
    // run into what follows in the image.
    if (!data || size < kProgramSize)
        return kRemoteFailed;
    CopyIn(m_image.data(), kCurrentProgramOffset, data, kProgramSize);
    const ModeChange change{2, 2, 0};
    m_progPlay.Refresh(&change);
    m_progEdit.Refresh(&change);
    m_arpPatterns.SyncCurrentPattern();
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnCurrentCombiDump(IRemoteMIDI*, const std::uint8_t* data,
                                                  std::uint32_t size) {
    if (IsBrowsing() || IsBusy())
        return kRemoteOk;
    if (!data || size < kCombiSize)
        return kRemoteFailed;
    CopyIn(m_image.data(), kCurrentCombiOffset, data, kCombiSize);
    // Flags of the parts belong to the replaced combi and are reset before the refresh reads the
    // new one.
    m_combi.Parts().ResetFlags();
    m_combi.Refresh(nullptr);
    m_arpPatterns.SyncCurrentPattern();
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnCurrentMultiDump(IRemoteMIDI*, const std::uint8_t* data,
                                                  std::uint32_t size) {
    if (IsBrowsing() || IsBusy())
        return kRemoteOk;
    if (!data || size < kMultiSize)
        return kRemoteFailed;
    // The tempo in the dump is not taken over. The section's own value has to be read before the
    // copy and is then written back over the dump's bytes.
    const std::int32_t tempo = m_multi.LocalTempo();
    {
        // Copy and tempo share one lock, so a reader that takes it never sees the dump's tempo in
        // between.
        MemoryImageGuard lock(MemoryImageLock());
        std::uint8_t* multi = m_image.data() + kCurrentMultiOffset;
        std::memcpy(multi, data, kMultiSize);
        // Low byte first: a tempo value of 1200 is 0x04B0 and is stored as B0, 04.
        multi[kTempoByte] = Low8(tempo);
        multi[kTempoByte + 1] = Low8(tempo >> 8);
    }
    m_multi.Parts().ResetFlags();
    m_multi.Refresh(nullptr);
    // Unlike the program and combi dumps, this one also announces the current sound again, once
    // the section has been refreshed.
    SoundRef current{};
    GetCurrentSound(&current);
    PostCurrentSoundChanged(current);
    m_arpPatterns.SyncCurrentPattern();
    return kRemoteOk;
}

// ---- stored items --------------------------------------------------------------------------

RemoteResult CRemoteSynthImpl::OnProgramDump(IRemoteMIDI* link, std::int32_t bank,
                                             std::int32_t number, const std::uint8_t* data,
                                             std::uint32_t size) {
    // While a load holds reports, the dump is copied and this method runs again later with the
    // copy. HoldingReports is asked first to avoid copying when no load is running. If HoldReport
    // declines, the report is applied right away. The link gets kRemoteOk for a held report, and
    // the result of the replay is dropped.
    if (HoldingReports() &&
        HoldReport([this, link, bank, number, size, held = HeldBytes(data, size)] {
            OnProgramDump(link, bank, number, held.Data(), size);
        }))
        return kRemoteOk;
    Target t;
    // Bank -1 means all banks, whatever the number says. With a real bank, number -1 covers that
    // bank and other numbers one program.
    if (bank == -1) {
        t = Target{kProgramBanksOffset, kProgramBanksSize};
    } else if (bank < 0 || bank >= static_cast<std::int32_t>(kProgramBankCount) ||
               !Locate(number, static_cast<std::int32_t>(kProgramsPerBank),
                       kProgramBanksOffset + kProgramBankSize * static_cast<std::uint32_t>(bank),
                       kProgramSize, &t)) {
        return kRemoteFailed;
    }
    if (!data || size < t.size)
        return kRemoteFailed;
    CopyIn(m_image.data(), t.offset, data, t.size);
    // The categories are brought up to date before the post, so a sink that runs at once already
    // finds them renewed.
    RefreshCategories(2);
    // The reference tells listeners how much changed: bank 2, number 5 is one program, bank 2 with
    // kNoSoundField the whole bank, and kNoSoundField in both fields every bank.
    PostDataChanged(2, SoundRef{bank == -1 ? kNoSoundField : Low8(bank),
                                number == -1 || bank == -1 ? kNoSoundField : Low8(number)});
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnCombiDump(IRemoteMIDI* link, std::int32_t bank,
                                           std::int32_t number, const std::uint8_t* data,
                                           std::uint32_t size) {
    // Held and replayed in the same way as a program dump.
    if (HoldingReports() &&
        HoldReport([this, link, bank, number, size, held = HeldBytes(data, size)] {
            OnCombiDump(link, bank, number, held.Data(), size);
        }))
        return kRemoteOk;
    Target t;
    // Bank and number select the area as in OnProgramDump; the kind announced at the end is 0 for
    // combis instead of 2.
    if (bank == -1) {
        t = Target{kCombiBanksOffset, kCombiBanksSize};
    } else if (bank < 0 || bank >= static_cast<std::int32_t>(kCombiBankCount) ||
               !Locate(number, static_cast<std::int32_t>(kCombisPerBank),
                       kCombiBanksOffset + kCombiBankSize * static_cast<std::uint32_t>(bank),
                       kCombiSize, &t)) {
        return kRemoteFailed;
    }
    // The size is checked against the area chosen above, so a dump of one combi cannot pass for a
    // whole bank.
    if (!data || size < t.size)
        return kRemoteFailed;
    CopyIn(m_image.data(), t.offset, data, t.size);
    RefreshCategories(0);
    PostDataChanged(0, SoundRef{bank == -1 ? kNoSoundField : Low8(bank),
                                number == -1 || bank == -1 ? kNoSoundField : Low8(number)});
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnMultiDump(IRemoteMIDI* link, std::int32_t entry,
                                           const std::uint8_t* data, std::uint32_t size) {
    if (HoldingReports() && HoldReport([this, link, entry, size, held = HeldBytes(data, size)] {
            OnMultiDump(link, entry, held.Data(), size);
        }))
        return kRemoteOk;
    Target t;
    if (entry == -1)
        t = Target{kSeqEntriesOffset, kSeqEntriesSize};
    else if (!Locate(entry, static_cast<std::int32_t>(kSeqEntryCount), kSeqEntriesOffset,
                     kSeqEntrySize, &t))
        return kRemoteFailed;
    else
        t.size = kMultiSize; // the entry's trailing bytes stay
    if (!data || size < t.size)
        return kRemoteFailed;
    CopyIn(m_image.data(), t.offset, data, t.size);
    // Only a dump of a single entry marks it as used; one of the whole area leaves the marks
    // alone.
    if (entry != -1)
        MarkSeqUsed(entry);
    PostDataChanged(4, entry == -1 ? kNoSoundRef : SoundRef{0, Low8(entry)});
    return kRemoteOk;
}

// Only the track and the tempo are taken from the header. They go into the stored entry and, if
// that entry is the current one, into the live section as well.
RemoteResult CRemoteSynthImpl::OnSeqHeaderDump(IRemoteMIDI* link, std::int32_t entry,
                                               const std::uint8_t* data, std::uint32_t size) {
    if (HoldingReports() && HoldReport([this, link, entry, size, held = HeldBytes(data, size)] {
            OnSeqHeaderDump(link, entry, held.Data(), size);
        }))
        return kRemoteOk;
    std::uint8_t* record = SeqEntry(entry);
    if (size <= 2) {
        // No header: the entry does not exist on the instrument.
        if (record && IsValidIndex(4, entry)) {
            SetSeqName(entry, "");
            ClearSeq(entry);
        }
        return kRemoteOk;
    }
    // The track is byte 1 and the tempo bytes 4 and 5: a header too short to
    // hold them is refused rather than read past its end.
    if (!record || !data || size < 6)
        return kRemoteFailed;
    const std::uint8_t track = data[1] & 0x0F;
    // Two bytes, low one first: B0, 04 gives 1200.
    const std::int32_t tempo = data[4] | (data[5] << 8);
    {
        // The lock covers only the three bytes and is released before the section is written,
        // because those writes notify.
        MemoryImageGuard lock(MemoryImageLock());
        record[kSeqTrackByte] = track;
        record[kTempoByte] = data[4];
        record[kTempoByte + 1] = data[5];
    }
    // The current multi is a separate copy of the entry, so the bytes stored above do not reach
    // it; the section has to be given the same two values.
    if (entry == StateByte(kStateSeqEntry)) {
        m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, kWriteNotify, kOriginRemote);
        m_multi.SetValueEx(CMultiSectionImpl::kTempoId, tempo, kWriteNotify, kOriginRemote);
    } else if (entry == m_pendingSeqEntry) {
        // This is the program change that TakeProgramChange had to put off because the entry was
        // not valid yet.
        ApplyProgramChange(link, 0, entry);
        // Cleared after the call and not before it, because a change that is put off once more
        // sets the field again.
        m_pendingSeqEntry = -1;
    }
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnGlobalDump(IRemoteMIDI* link, const std::uint8_t* data,
                                            std::uint32_t size) {
    if (HoldingReports() && HoldReport([this, link, size, held = HeldBytes(data, size)] {
            OnGlobalDump(link, held.Data(), size);
        }))
        return kRemoteOk;
    if (!data || size < kGlobalSize)
        return kRemoteFailed;
    // The connection asks for the global block before it sends a loaded
    // state: that state's own global block is what the instrument gets.
    if (LoadStands())
        return kRemoteOk;
    CopyIn(m_image.data(), kGlobalOffset, data, kGlobalSize);
    m_global.Refresh(nullptr);
    // The favorites' current sound is updated before the post below, so that listeners do not read
    // the old one.
    m_favorites.UpdateCurrentSound(nullptr);
    PostDataChanged(8, SoundRef{0, kNoSoundField});
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnDrumKitDump(IRemoteMIDI* link, std::int32_t bank, std::int32_t kit,
                                             const std::uint8_t* data, std::uint32_t size) {
    if (HoldingReports() && HoldReport([this, link, bank, kit, size, held = HeldBytes(data, size)] {
            OnDrumKitDump(link, bank, kit, held.Data(), size);
        }))
        return kRemoteOk;
    // Bank 0 holds kits 0 to 31, bank 1 kits 32 to 47.
    static constexpr std::int32_t kBankFirst[2] = {0, 32};
    // The kit number counts from the start of its bank: bank 1, kit 3 is kit 35 of the area, and
    // bank 1, kit 16 is refused.
    static constexpr std::int32_t kBankCount[2] = {32, 16};
    Target t;
    if (bank == -1) {
        t = Target{kDrumKitsOffset, kDrumKitsSize};
    } else if (bank < 0 || bank > 1 ||
               !Locate(kit, kBankCount[bank],
                       kDrumKitsOffset +
                           kDrumKitSize * static_cast<std::uint32_t>(kBankFirst[bank]),
                       kDrumKitSize, &t)) {
        return kRemoteFailed;
    }
    if (!data || size < t.size)
        return kRemoteFailed;
    CopyIn(m_image.data(), t.offset, data, t.size);
    // Drum kits announce the change through their own section; no data-changed notification goes
    // to the sinks.
    m_drumKits.NotifyChanged();
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnArpPatternDump(IRemoteMIDI* link, std::int32_t pattern,
                                                const std::uint8_t* data, std::uint32_t size) {
    if (HoldingReports() && HoldReport([this, link, pattern, size, held = HeldBytes(data, size)] {
            OnArpPatternDump(link, pattern, held.Data(), size);
        }))
        return kRemoteOk;
    Target t;
    // Patterns have no bank: -1 stands for all of them, any other value for one pattern.
    if (!Locate(pattern, static_cast<std::int32_t>(kArpPatternCount), kArpPatternsOffset,
                kArpPatternSize, &t))
        return kRemoteFailed;
    if (!data || size < t.size)
        return kRemoteFailed;
    CopyIn(m_image.data(), t.offset, data, t.size);
    // The dump may have replaced the pattern now in use, so the current pattern is synchronized on
    // every dump, whichever pattern it brought.
    m_arpPatterns.SyncCurrentPattern();
    PostDataChanged(10, SoundRef{0, kNoSoundField});
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnFavoritesDump(IRemoteMIDI* link, std::int32_t favorite,
                                               const std::uint8_t* data, std::uint32_t size) {
    if (HoldingReports() && HoldReport([this, link, favorite, size, held = HeldBytes(data, size)] {
            OnFavoritesDump(link, favorite, held.Data(), size);
        }))
        return kRemoteOk;
    // Rejecting everything below -1 here, together with the upper limit below, is why the result
    // of Locate needs no check.
    if (favorite < -1)
        return kRemoteFailed;
    // A favorite beyond the 64 stores nothing.
    if (favorite < static_cast<std::int32_t>(kFavoriteCount)) {
        Target t;
        Locate(favorite, static_cast<std::int32_t>(kFavoriteCount), kFavoritesOffset, kFavoriteSize,
               &t);
        if (!data || size < t.size)
            return kRemoteFailed;
        CopyIn(m_image.data(), t.offset, data, t.size);
    }
    // Also reached by a number beyond the last favorite: nothing was stored, yet the current sound
    // is updated, the change posted and kRemoteOk returned.
    m_favorites.UpdateCurrentSound(nullptr);
    PostDataChanged(8, SoundRef{0, kNoSoundField});
    return kRemoteOk;
}

// ---- expansion banks -----------------------------------------------------------------------

RemoteResult CRemoteSynthImpl::OnExpansionBankList(IRemoteMIDI*, std::int32_t multisamples,
                                                   BankInfoRecord* record, const std::uint8_t* data,
                                                   std::uint32_t size) {
    // Slot 0 holds the multisample list and slot 1 the other one. OnExpansionItemList chooses in
    // the same way, so both replies meet in the same list.
    ExpansionBankList* list = m_expansionLists[multisamples ? 0 : 1];
    if (!list || !record || record->expectedLength < 0)
        return kRemoteFailed;
    // The count comes from the announced length; the records must all be
    // there, or nothing is read.
    const std::uint32_t count =
        static_cast<std::uint32_t>(record->expectedLength) / kPackedBankRecordSize;
    // Dividing the size instead of multiplying the count avoids an overflow. For 92 announced
    // bytes the count is 2, and at least 80 bytes of data must be there.
    if (count > 0 && (!data || size / kBankRecordSize < count))
        return kRemoteFailed;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* r = data + kBankRecordSize * i;
        const std::int32_t id = r[0];
        // High byte first, unlike the tempo: the bytes 01, 00 mean 256 items. OnExpansionItemList
        // later relies on this count to know how many records to read.
        const std::int32_t items = (r[38] << 8) | r[39];
        // Ids below 2 are not expansion banks, and a bank without items would have nothing to
        // list; both are skipped and the rest is still read.
        if (id < kFirstExpansionBankId || items <= 0)
            continue;
        char code[8];
        char name[40];
        // The field may lack a closing zero, so it is copied into a string of exactly four bytes
        // first. The code is padded with blanks to four characters, while the name below is cut at
        // 32 and not padded.
        std::snprintf(code, sizeof code, "%-4.4s", std::string(r + 2, r + 6).c_str());
        std::snprintf(name, sizeof name, "%-.32s", std::string(r + 6, r + 38).c_str());
        list->AddBank(id, code, name, items);
    }
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnExpansionItemList(IRemoteMIDI*, std::int32_t multisamples,
                                                   std::int32_t bankId, BankInfoRecord*,
                                                   const std::uint8_t* data, std::uint32_t size) {
    // Lower ids are no expansion banks. The reply is accepted and ignored, while an unknown
    // expansion bank below is a failure.
    if (bankId < kFirstExpansionBankId)
        return kRemoteOk;
    ExpansionBankList* list = m_expansionLists[multisamples ? 0 : 1];
    // The bank must have been added by OnExpansionBankList before, so the bank list has to arrive
    // ahead of its item lists.
    ExpansionBank* bank = list ? list->FindBank(bankId) : nullptr;
    if (!bank)
        return kRemoteFailed;
    // The bank announced its item count: the reply must hold every record.
    const std::int32_t count = bank->GetValue();
    if (count < 0)
        return kRemoteFailed;
    // A complete reply is required before the first item is added, so a short one leaves the bank
    // as it was. Three items need at least 84 bytes.
    if (count > 0 && (!data || size / kItemRecordSize < static_cast<std::uint32_t>(count)))
        return kRemoteFailed;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* r = data + kItemRecordSize * static_cast<std::uint32_t>(i);
        // High byte first: the bytes 01, 02 give id 258.
        const std::int32_t id = (r[0] << 8) | r[1];
        // A name shows when one of its characters before a zero byte is
        // printable ASCII above the blank.
        bool visible = false;
        for (std::uint32_t c = 0; c < 24 && r[2 + c] != 0; ++c)
            visible = visible || (r[2 + c] > 32 && r[2 + c] < 128);
        char name[32];
        if (visible)
            std::snprintf(name, sizeof name, "%-24.24s", std::string(r + 2, r + 26).c_str());
        else
            std::snprintf(name, sizeof name, "----");
        // Bit 0 of byte 26 is passed on inverted, so a cleared bit arrives as 1. Of byte 27 only
        // the low three bits count, a range of 0 to 7.
        bank->AddItem(id, r[27] & 0x07, (r[26] & 1) == 0 ? 1 : 0, name);
    }
    return kRemoteOk;
}

// Tells the program editor and the drum kits that the information behind their sample parameters
// has changed. The values themselves are not touched; withBanks adds the bank parameters to the
// sample ones.
void CRemoteSynthImpl::NotifySampleParamsChanged(bool withBanks) {
    auto notify = [this](ISection* owner, std::int32_t id) {
        // The cast gives null both for a null owner and for a section that takes no dispatched
        // notifications; such an id is passed over in silence.
        if (auto* handler = dynamic_cast<IAsyncDispatchHandler*>(owner))
            if (m_dispatch)
                m_dispatch->Dispatch(handler, kParamInfoChanged, static_cast<std::uint32_t>(id),
                                     false);
    };
    auto notifyProgram = [&](std::int32_t id) {
        // Starts as null so that an id which FindSubSection does not resolve ends quietly in
        // notify.
        ISection* owner = nullptr;
        m_progEdit.FindSubSection(id, &owner);
        notify(owner, id);
    };
    if (withBanks)
        for (std::int32_t id : {769, 775, 781, 787, 4865, 4871, 4877, 4883})
            notifyProgram(id);
    for (std::int32_t id : {770, 776, 782, 788, 4866, 4872, 4878, 4884})
        notifyProgram(id);
    // The key goes into the high byte and the code into the low one: key 60 with code 15 gives
    // 15375. The codes are 15 apart, and each sample code is one above its bank code.
    for (std::int32_t key = 0; key < 128; ++key) {
        if (withBanks)
            for (std::int32_t code : {14, 29, 44, 59})
                m_drumKits.Post(kParamInfoChanged, static_cast<std::uint32_t>(256 * key + code));
        for (std::int32_t code : {15, 30, 45, 60})
            m_drumKits.Post(kParamInfoChanged, static_cast<std::uint32_t>(256 * key + code));
    }
}

// ---- parameter changes ------------------------------------------------------------------------

namespace {

// A change of the global or favorite section: stored as the instrument sent
// it when the row exists, is writable and holds a value; then the section's
// own follow-up runs.
template <typename Section>
bool ApplyToArraySection(Section& section, std::int32_t id, std::int32_t value) {
    // GetParamInfo fills the row, so it must succeed before flags and type are looked at. Rows
    // with either of the two lowest flag bits set, without a value or holding text are refused.
    ParamInfo row{};
    if (!section.GetParamInfo(id, row) || (row.flags & 3) != 0 || row.type == kParamNone ||
        row.type == kParamText)
        return false;
    if (!Section::StoreRaw(row, value))
        return false;
    // The follow-up runs only after a successful store and carries kOriginRemote to mark the
    // change as coming from the instrument.
    section.OnValueChanged(id, kOriginRemote);
    return true;
}

} // namespace

void CRemoteSynthImpl::OnParameterChange(IRemoteMIDI* link, std::int32_t mode, std::int32_t id,
                                         std::int32_t value) {
    // Parameter changes are held along with the dumps. Applied at once, a change could be
    // overwritten later by an older dump still waiting.
    if (HoldingReports() &&
        HoldReport([this, link, mode, id, value] { OnParameterChange(link, mode, id, value); }))
        return;
    // In mode 8 only changes of mode 8 itself are applied; those for the other sections are
    // ignored.
    if (GetMode() == 8 && mode != 8)
        return;
    switch (mode) {
    // The number says which section is meant and need not be the current mode: 0 and 1 both go to
    // the combi section, while 2 and 3 separate playing a program from editing it.
    case 0:
    case 1:
        m_combi.ApplyRemoteParamChange(id, value, kOriginRemote);
        break;
    case 2:
        m_progPlay.ApplyRemoteParamChange(id, value, kOriginRemote);
        break;
    case 3:
        m_progEdit.ApplyRemoteParamChange(id, value, kOriginRemote);
        break;
    case 4:
        m_multi.ApplyRemoteParamChange(id, value, kOriginRemote);
        break;
    case 6:
        ApplyToArraySection(m_global, id, value);
        // The proxy stands for the current arpeggio pattern, so the pattern is synchronized even
        // when the global section refused the value.
        if (id == kPatternProxyId)
            m_arpPatterns.SyncCurrentPattern();
        break;
    case 8:
        ApplyToArraySection(m_favorites, id, value);
        // A change of the current favorite is a change of sound. It is announced with bank 0 and
        // the favorite's number, whether or not the value could be stored.
        if (id == kCurrentFavoriteId)
            PostCurrentSoundChanged(SoundRef{0, Low8(value)});
        break;
    default:
        break;
    }
}

RemoteResult CRemoteSynthImpl::OnDrumKitParameterChange(IRemoteMIDI* link, std::int32_t kit,
                                                        std::int32_t high, std::int32_t low,
                                                        std::int32_t value) {
    if (HoldingReports() && HoldReport([this, link, kit, high, low, value] {
            OnDrumKitParameterChange(link, kit, high, low, value);
        }))
        return kRemoteOk;
    if (kit < 0 || kit >= static_cast<std::int32_t>(kDrumKitCount))
        return kRemoteFailed;
    // High and low form the id in the layout NotifySampleParamsChanged uses: high 60 and low 15
    // give 15375. Masking keeps each part to its own byte.
    m_drumKits.ApplyRemoteParamChange(((high & 0xFF) << 8) | (low & 0xFF), kit, value,
                                      kOriginRemote);
    return kRemoteOk;
}

RemoteResult CRemoteSynthImpl::OnArpPatternParameterChange(IRemoteMIDI* link, std::int32_t pattern,
                                                           std::int32_t low, std::int32_t high,
                                                           std::int32_t value, std::int32_t byte7) {
    if (HoldingReports() && HoldReport([this, link, pattern, low, high, value, byte7] {
            OnArpPatternParameterChange(link, pattern, low, high, value, byte7);
        }))
        return kRemoteOk;
    if (pattern < 0 || pattern >= static_cast<std::int32_t>(kArpPatternCount))
        return kRemoteFailed;
    // Step parameters 6 to 22 carry their step in the high part.
    const std::int32_t id = low >= 6 && low <= 22 ? low + (high << 8) : low;
    // The instrument counts its patterns from 0, but the section places them after the presets, so
    // pattern 0 becomes index kPresetCount.
    m_arpPatterns.ApplyRemoteParamChange(id, pattern + CArpPatSectionImpl::kPresetCount, value,
                                         kOriginRemote);
    return kRemoteOk;
}

void CRemoteSynthImpl::OnTrackProgramChange(IRemoteMIDI* link, std::int32_t mode,
                                            std::int32_t track, std::int32_t bank,
                                            std::int32_t program) {
    if (HoldingReports() && HoldReport([this, link, mode, track, bank, program] {
            OnTrackProgramChange(link, mode, track, bank, program);
        }))
        return;
    // Only the multi section takes this report; in other modes it is ignored.
    if (mode != 4)
        return;
    // A bank of -1 means that none was sent, and only the number is passed on. It has to be tested
    // before Low8, which would turn it into bank 255.
    if (bank == -1)
        m_multi.SetTrackProgramNumber(track, program);
    else
        m_multi.SetTrackProgram(track, SoundRef{Low8(bank), Low8(program)});
}

} // namespace W35807
