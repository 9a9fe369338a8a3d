// Commands 25 and 27: a new song into a sequencer entry and the current song
// erased.
#include <cstring>
#include <string>

#include "midi/TransferScope.h"
#include "model/DefaultRecords.h"
#include "model/MemoryImageLock.h"
#include "remote/CommandExecutor.h"
#include "remote/SongTrailer.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

constexpr std::uint32_t kNameSize = 24;

} // namespace

// The steps run in a fixed order: store, then select, then the write request. A failed step leaves
// its result in r, which holds back the later ones and is what out receives.
bool CommandExecutor::NewSong(std::int32_t song, bool keepCurrent, std::int32_t flags,
                              RemoteResult* out) {
    TransferScope scope(&link, link.BeginTransfer());
    // Only the low three bits count, so 13 is taken as 5.
    flags &= 7;
    // Every step addresses the song by its index.
    if ((flags & (kFlagCurrent | kFlagStored)) && (song < 0 || song > 127))
        return false;
    RemoteResult r = kRemoteOk;
    if (flags & kFlagStored) {
        std::int32_t keptIndex = 0;
        std::uint8_t keptTrack = 0;
        Bytes keptMulti;
        if (keepCurrent) {
            keptIndex = CurrentSeqIndex();
            keptTrack = static_cast<std::uint8_t>(s.m_multi.LocalTrack() & 0x0F);
            keptMulti = Read(kCurrentMultiOffset, kMultiSize);
        }
        Caption("Transmitting...", "SEQ");
        Bytes blank(GetDefaultMultiRecord(), GetDefaultMultiRecord() + kMultiSize);
        // Eight characters without a terminator; the rest of the name field stays as the default
        // record has it.
        std::memcpy(blank.data(), "NEW SONG", 8);
        {
            // The lock ends before SendSeq, because the link writes into this same entry during
            // the send.
            MemoryImageGuard lock(MemoryImageLock());
            std::uint8_t* entry = s.m_image.data() + SeqOffset(song);
            std::memcpy(entry, blank.data(), kMultiSize);
            entry[kSeqTrackByte] = 0;
        }
        // In new-song mode the link writes the song's tempo into the entry.
        r = link.SendSeq(song, s.m_image.data() + SeqOffset(song), kMultiSize, s.m_song,
                         sizeof s.m_song, kSongTrailer, sizeof kSongTrailer, true);
        MemoryImageGuard lock(MemoryImageLock());
        if (!Ok(r)) {
            // After a failed send the first eight characters of the name are blanked, so the entry
            // does not show NEW SONG.
            std::memset(s.m_image.data() + SeqOffset(song), ' ', 8);
        } else if (keepCurrent) {
            // The multi saved before the send goes into the entry of the song that was current,
            // together with its track number.
            std::uint8_t* entry = s.m_image.data() + SeqOffset(keptIndex);
            std::memcpy(entry, keptMulti.data(), kMultiSize);
            entry[kSeqTrackByte] = keptTrack;
        }
    }
    if ((flags & kFlagCurrent) && Ok(r)) {
        r = link.SendSongSelect(song);
        link.Pause(500);
    }
    if ((flags & kFlagWrite) && Ok(r))
        r = link.WriteRequest02();
    if (out)
        *out = r;
    return Ok(r);
}

bool CommandExecutor::DeleteSong() {
    std::int32_t used = 0;
    {
        MemoryImageGuard lock(MemoryImageLock());
        // A zero flag byte marks an entry in use. The count decides below whether the model may
        // drop the song.
        for (std::uint32_t i = 0; i < kSeqEntryCount; ++i)
            if (s.m_image[SeqOffset(static_cast<std::int32_t>(i)) + kSeqEmptyFlagByte] == 0)
                ++used;
    }
    if (used == 0)
        return false;
    const std::int32_t index = CurrentSeqIndex();
    // The name is read before the erase so that a failed erase can put it back.
    const Bytes saved = Read(SeqOffset(index), kNameSize);
    const std::string name(saved.begin(), saved.end());
    const RemoteResult r = link.EraseSeq(index, s.m_song);
    if (!Ok(r)) {
        s.SetSeqName(index, name.c_str());
        return false;
    }
    link.Pause(350);
    // The instrument keeps a sole song; so does the model.
    if (used > 1) {
        s.SetSeqName(index, "");
        s.ClearSeq(index);
    }
    // The notification goes out for a sole song too, although its entry was left as it was.
    s.PostDataChanged(4, SoundRef{0, 255});
    return true;
}

} // namespace W35807
