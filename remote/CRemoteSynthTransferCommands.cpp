// Commands 3 and 4: the current sound, one stored sound, a bank or every
// bank of programs, combinations or songs to the instrument and back.
#include <cstring>
#include <string>

#include "midi/TransferScope.h"
#include "model/MemoryImageLock.h"
#include "remote/CommandExecutor.h"
#include "remote/SongTrailer.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// Bit 31 is set, so Ok() counts this value as a failure and report() returns false with it.
constexpr RemoteResult kModeIsWrong = 0xC0000004u;

} // namespace

// Works on the image directly under a single lock, so nobody who takes the lock sees the copied
// multi without its track number.
void CommandExecutor::StoreCurrentMultiInEntry() {
    const std::uint8_t track = static_cast<std::uint8_t>(s.m_multi.LocalTrack() & 0x0F);
    MemoryImageGuard lock(MemoryImageLock());
    std::uint8_t* entry = s.m_image.data() + SeqOffset(CurrentSeqIndex());
    std::memcpy(entry, s.m_image.data() + kCurrentMultiOffset, kMultiSize);
    // Only the low four bits take the track and the high four stay: 0x35 with track 9 becomes
    // 0x39.
    entry[kSeqTrackByte] = static_cast<std::uint8_t>((entry[kSeqTrackByte] & 0xF0) | track);
}

// ---- command 3: transmit ---------------------------------------------------------------------

bool CommandExecutor::Transmit(std::int32_t mode, std::int32_t bank, std::int32_t number,
                               std::int32_t flags, RemoteResult* out) {
    // Lives until the function returns, so every early return below leaves through it as well.
    TransferScope scope(&link, link.BeginTransfer());
    // The caller may pass no result pointer. The plain "return false" exits bypass this and leave
    // *out untouched.
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    // Modes 0 and 1 select combinations, 2 and 3 programs, 4 the sequencer.
    if (mode < 0 || mode > 4)
        return report(kModeIsWrong);
    // Keeps the current, stored and write flags and drops higher bits, so 0x0A becomes 2.
    flags &= 7;
    RemoteResult r = kRemoteOk;
    // Stays false until GetKnobState succeeds, so the restore at the end never sends the zeroed
    // array.
    bool knobsSaved = false;
    std::uint8_t knobs[128] = {};
    // A negative bank or number stands for "all", so bank -1 with number 5 is not one sound and
    // skips the write step.
    const bool oneSound = bank >= 0 && number >= 0;

    if (mode <= 3) {
        const bool combi = mode <= 1;
        const std::int32_t bankCount = combi ? 3 : 5;
        // The write step copies into a stored slot: a bank outside the user
        // banks would land beyond the combinations or in the GM banks.
        if ((flags & kFlagStored) && (bank >= bankCount || number >= 128))
            return false;
        if ((flags & kFlagWrite) && oneSound && (bank >= bankCount || number >= 128))
            return false;
        // The order is stored data, then the current sound, then the write step; the later two run
        // only while r is still a success.
        if (flags & kFlagStored) {
            const std::uint32_t bankSize = combi ? kCombiBankSize : kProgramBankSize;
            auto sendBank = [&](std::int32_t b) {
                const std::string name =
                    combi ? "COMBI " + GetCombiBankName(b) : "PROGRAM " + GetProgramBankName(b);
                Caption(name + " Transmitting...", combi ? "COMBI BANK" : "PROGRAM BANK");
                const std::uint32_t offset = combi ? CombiOffset(b, 0) : ProgramOffset(b, 0);
                // The copy lives until the send call has returned, so the pointer handed to the
                // link stays valid without holding the image lock.
                const Bytes data = Read(offset, bankSize);
                // Only whole-bank dumps carry the write flag. A single sound is sent with false
                // and is written by the store request further down.
                const bool write = (flags & kFlagWrite) != 0;
                return combi ? link.SendCombiDump(b, -1, data.data(), bankSize, write)
                             : link.SendProgramDump(b, -1, data.data(), bankSize, write);
            };
            // r ends up as the last bank's answer, and that one decides whether the current sound
            // follows. The number is ignored here.
            if (bank < 0) {
                // Every bank goes whatever the one before answered.
                for (std::int32_t b = 0; b < bankCount; ++b)
                    r = sendBank(b);
            } else if (number < 0) {
                r = sendBank(bank);
            } else if (combi) {
                const Bytes data = Read(CombiOffset(bank, number), kCombiSize);
                r = link.SendCombiDump(bank, number, data.data(), kCombiSize, false);
            } else {
                const Bytes data = Read(ProgramOffset(bank, number), kProgramSize);
                r = link.SendProgramDump(bank, number, data.data(), kProgramSize, false);
            }
        }
        // r starts as kRemoteOk, so this also runs when no stored data was asked for.
        if ((flags & kFlagCurrent) && Ok(r)) {
            Caption(combi ? "Current Combi Transmitting..." : "Current Program Transmitting...",
                    " ");
            // Sending a current buffer resets the instrument's knobs.
            knobsSaved = s.m_rtc.GetKnobState(knobs);
            if (combi) {
                const Bytes data = Read(kCurrentCombiOffset, kCombiSize);
                r = link.SendCurrentCombi(data.data(), kCombiSize);
            } else {
                const Bytes data = Read(kCurrentProgramOffset, kProgramSize);
                r = link.SendCurrentProgram(data.data(), kProgramSize);
            }
        }
        // Copies the current sound into the slot in the model, then asks the instrument to store.
        // The model is changed first, so the slot keeps the new data even if the request fails. It
        // needs a definite slot: bank 1 with number -1 does nothing here.
        if ((flags & kFlagWrite) && oneSound && Ok(r)) {
            if (combi) {
                const Bytes current = Read(kCurrentCombiOffset, kCombiSize);
                Write(CombiOffset(bank, number), current.data(), kCombiSize);
                r = link.StoreRequest2(bank, number);
            } else {
                const Bytes current = Read(kCurrentProgramOffset, kProgramSize);
                s.SetProgramData(bank, number, current.data());
                r = link.StoreRequest(bank, number);
            }
        }
    } else {
        // Sequencer.
        if (flags & kFlagStored) {
            // The bank is neither checked nor used for songs, and any negative number means all of
            // them.
            if (number >= 128)
                return false;
            // Must come before the reads below, or the dump would carry the current song as it was
            // before its latest edits.
            StoreCurrentMultiInEntry();
            if (number < 0) {
                Caption("All SEQ Transmitting...", "SEQ");
                const Bytes songs = Read(kSeqEntriesOffset, kSeqEntriesSize);
                r = link.SendSeq(-1, songs.data(), kSeqEntriesSize, s.m_song, sizeof s.m_song,
                                 kSongTrailer, sizeof kSongTrailer, false);
            } else {
                // The knob state is saved for a single song only; the dump of all songs leaves
                // knobsSaved false.
                knobsSaved = s.m_rtc.GetKnobState(knobs);
                Caption("Transmitting...", "SEQ");
                const Bytes entry = Read(SeqOffset(number), kMultiSize);
                r = link.SendSeq(number, entry.data(), kMultiSize, s.m_song, sizeof s.m_song,
                                 kSongTrailer, sizeof kSongTrailer, false);
            }
        }
        if ((flags & kFlagCurrent) && Ok(r)) {
            const Bytes data = Read(kCurrentMultiOffset, kMultiSize);
            r = link.SendCurrentMulti(data.data(), kMultiSize);
        }
        // SendSeq was told not to write, so writing is a request of its own, 100 ms after the last
        // dump.
        if ((flags & kFlagStored) && (flags & kFlagWrite) && Ok(r)) {
            link.Pause(100);
            r = link.WriteRequest02();
        }
    }
    // Not tied to r: the knobs are put back after a failed send too. The exits that return early
    // all come before the state is saved.
    if (knobsSaved)
        s.m_rtc.SetKnobState(knobs, 0xFF);
    return report(r);
}

// ---- command 4: receive ------------------------------------------------------------------------

bool CommandExecutor::Receive(std::int32_t mode, std::int32_t bank, std::int32_t number,
                              std::int32_t flags, RemoteResult* out) {
    TransferScope scope(&link, link.BeginTransfer());
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    if (mode < 0 || mode > 4)
        return report(kModeIsWrong);
    // The write flag is dropped, so 7 becomes 3.
    flags &= 3;
    RemoteResult r = kRemoteOk;

    if (mode <= 3) {
        const bool combi = mode <= 1;
        const std::int32_t bankCount = combi ? 3 : 5;
        if (flags & kFlagStored) {
            // Only upper limits are checked, because negative values select everything. For
            // programs, bank 4 is the last one accepted.
            if (bank >= bankCount || number >= 128)
                return false;
            auto requestBank = [&](std::int32_t b) {
                const std::string name =
                    combi ? "COMBI " + GetCombiBankName(b) : "PROGRAM " + GetProgramBankName(b);
                Caption(name + " Receiving...", combi ? "COMBI BANK" : "PROGRAM BANK");
                return combi ? link.RequestCombiDump(b, -1) : link.RequestProgramDump(b, -1);
            };
            if (bank < 0) {
                // Every bank counts: the first one that fails ends the command.
                for (std::int32_t b = 0; b < bankCount && Ok(r); ++b)
                    r = requestBank(b);
            } else if (number < 0) {
                r = requestBank(bank);
            } else {
                r = combi ? link.RequestCombiDump(bank, number)
                          : link.RequestProgramDump(bank, number);
            }
            // A failure here skips both the category update and the request for the current sound.
            if (!Ok(r))
                return report(r);
            link.Pause(100);
            if (!combi)
                s.FillCategoryMemory(2);
        }
        // With neither flag set, r is still kRemoteOk and the command succeeds without any
        // request.
        if (flags & kFlagCurrent)
            r = combi ? link.RequestCurrentCombi() : link.RequestCurrentProgram();
        return report(r);
    }

    // Sequencer.
    if (flags & kFlagStored) {
        if (number >= 128)
            return false;
        // The request is passed as a callback for ReceiveSeqEntries to run. Every negative number
        // is turned into -1 first.
        const RemoteResult request = s.ReceiveSeqEntries(number < 0 ? -1 : number, [&] {
            if (number >= 0) {
                Caption("1 SEQ Receiving...", "SEQ");
                return link.RequestSeq(number);
            }
            Caption("SEQ Receiving...", "SEQ");
            // The dump may move the current entry. If it was 5 and is 0 afterwards, song 5 is
            // requested once more by itself.
            const std::int32_t remembered = CurrentSeqIndex();
            RemoteResult all = link.RequestSeq(-1);
            if (Ok(all) && CurrentSeqIndex() != remembered)
                all = link.RequestSeq(remembered);
            return all;
        });
        r = request;
        // The index is read afresh, so the instrument is switched to the entry that is current
        // after the dump, with a 200 ms pause on either side.
        if (number < 0 && Ok(request)) {
            link.Pause(200);
            r = link.SendProgramChange(0, CurrentSeqIndex());
            link.Pause(200);
        }
        // A failed request and a failed program change both end here, before the current multi is
        // asked for.
        if (!Ok(r)) {
            s.PostDataChanged(4, SoundRef{255, 255});
            return report(r);
        }
        link.Pause(100);
    }
    if (flags & kFlagCurrent)
        r = link.RequestCurrentMulti();
    return report(r);
}

} // namespace W35807
