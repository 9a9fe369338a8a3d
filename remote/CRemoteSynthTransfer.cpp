// The bulk transfers between a memory image and the instrument (transmit all,
// filtered, selected; receive all with its resumable stages) and the reading
// of the instrument's expansion banks and sample names.
//
// Two kinds of delay: a wait runs through the link (Pause), which keeps the
// progress dialog and the UI alive; a pause blocks the UI thread without
// pumping messages and gives the instrument time between mode changes and
// dumps. Every pause here is one the instrument needs.
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "datafiles/ModifiedFlags.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"
#include "remote/SongTrailer.h"
#include "win32/Win32Kernel.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

constexpr std::uint32_t kGlobalIdentityByte = 5973; // takes byte 3 of the mode data
constexpr std::uint32_t kIntKits = 32; // drum kit bank 0; bank 1 holds the other 16
constexpr std::uint32_t kUserKits = kDrumKitCount - kIntKits;

// Transfer filter switches of the setup.
constexpr std::int32_t Id(std::uint32_t id) {
    // The ids have the top bit set and do not fit a signed 32-bit value, so without the cast the
    // braced arrays below would be rejected as narrowing. 0x80008100 becomes -2147450624.
    return static_cast<std::int32_t>(id);
}
constexpr std::int32_t kFilterAll = Id(0x80008100u);
constexpr std::int32_t kFilterProg = Id(0x80008200u);
// Indexed by bank number, in the same order as the bank names below, since both are read with the
// same index.
constexpr std::int32_t kFilterProgBanks[kProgramBankCount] = {
    Id(0x80008300u), Id(0x80008400u), Id(0x80008500u), Id(0x80008600u), Id(0x80008700u)};
constexpr std::int32_t kFilterCombi = Id(0x80009100u);
constexpr std::int32_t kFilterCombiBanks[kCombiBankCount] = {Id(0x80009200u), Id(0x80009300u),
                                                             Id(0x80009400u)};
constexpr std::int32_t kFilterMulti = Id(0x8000A100u);
constexpr std::int32_t kFilterDrumKit = Id(0x8000A300u);
constexpr std::int32_t kFilterArpPattern = Id(0x8000A500u);

// Progress names, each exactly as shown (the trailing blank joins the caption).
const char* const kProgramBankNames[kProgramBankCount] = {"PROGRAM A ", "PROGRAM B ", "PROGRAM C ",
                                                          "PROGRAM D ", "PROGRAM U "};
const char* const kCombiBankNames[kCombiBankCount] = {"COMBI A ", "COMBI B ", "COMBI U "};
const char* const kDrumKitBankNames[2] = {"DRUMKIT INT ", "DRUMKIT USER "};
constexpr char kArpMain[] = "USER ARPEGGIO ";
constexpr char kArpDetail[] = "USER ARPEGGIO";
constexpr char kSeqMain[] = "SEQ ";

// ReceiveAll's stage codes.
constexpr std::int32_t kStageProgramBanks = 0; // 0-4, the bank
// A bank stage reports its first code plus the bank, so a failure in the second combination bank
// is 6 + 1 = 7. The codes must rise in the order ReceiveAll runs its stages, because resuming
// compares them.
constexpr std::int32_t kStageCurrentProgram = 5;
constexpr std::int32_t kStageCombiBanks = 6; // 6-8
constexpr std::int32_t kStageCurrentCombi = 9;
constexpr std::int32_t kStageSongs = 10;
constexpr std::int32_t kStageCurrentSong = 11;
constexpr std::int32_t kStageDrumKits = 12; // 12-13
constexpr std::int32_t kStageArpPatterns = 14;

// The expansion information replies the link expects next.
constexpr std::int32_t kBankListExpected = 20;
constexpr std::int32_t kItemNamesExpected = 21;
constexpr std::int32_t kPackedItemNameSize = 33;

// A null caption adds nothing, which leaves the bank name with its trailing blank.
std::string Join(const char* name, const char* caption) {
    return std::string(name) + (caption ? caption : "");
}

} // namespace

// One run of a transmit sequence over an image: the common frame (busy,
// transfer scope, mode request, identity byte; at the end the mode the image
// names) and the steps the three sequences share.
class TransferSequence {
public:
    // Calls must come as Begin, then the steps, then Finish. The image is borrowed and has to
    // outlive the run. A null caption becomes an empty string here, so the steps can use it
    // without a check.
    TransferSequence(CRemoteSynthImpl& synth, std::uint8_t* image, const char* caption, bool write)
        : s(synth), link(*synth.m_link), image(image), caption(caption ? caption : ""),
          write(write) {}

    void PauseFor(std::uint32_t ms) { s.BlockingPause(ms); }
    void Wait(std::uint32_t ms) { s.LinkWait(ms); }
    void Main(const std::string& text, std::uint32_t total, std::uint32_t span,
              std::uint32_t base) {
        link.SetProgress(text.c_str(), total, span, base);
    }
    void Detail(std::uint32_t total, std::uint32_t done, const char* text) {
        link.SetProgressDetail(total, done, text);
    }
    bool Ok() const { return !RemoteFailed(result); }

    // Takes the references of the current program and combination from the image before a dump
    // goes out; CurrentProgram and CurrentCombi use them much later, after several mode changes.
    void Begin() {
        s.SetBusy(true);
        // Remembers whether this call opened the transfer, so that Finish ends only what this run
        // began.
        opened = link.BeginTransfer();
        link.RequestMode();
        {
            MemoryImageGuard lock(MemoryImageLock());
            program = SoundRef{image[kCurrentStateOffset + 0], image[kCurrentStateOffset + 1]};
            combi = SoundRef{image[kCurrentStateOffset + 8], image[kCurrentStateOffset + 9]};
        }
        // The wait lies between the mode request and the reading of its data, and the image lock
        // is not held across it.
        Wait(10);
        const std::uint8_t* modeData = link.GetModeData();
        // Without mode data the identity byte becomes 0. It is written before the global block is
        // sent, so the dump carries it.
        const std::uint8_t identity = modeData ? modeData[3] : 0;
        MemoryImageGuard lock(MemoryImageLock());
        image[kGlobalOffset + kGlobalIdentityByte] = identity;
    }

    // Has to run after a failed step as well: it puts the instrument into the image's mode, clears
    // the busy state and closes the transfer. The sequences therefore wrap their steps in a
    // lambda, whose early return still leads here.
    RemoteResult Finish() {
        PauseFor(200);
        std::uint8_t mode;
        {
            MemoryImageGuard lock(MemoryImageLock());
            mode = image[kModeOffset];
        }
        link.SendModeChange(mode);
        PauseFor(300);
        s.SetBusy(false);
        if (opened)
            link.EndTransfer();
        return result;
    }

    // The bytes of one region as they are now: the model's own image is
    // written by the link's threads under the image lock while a dump goes.
    std::vector<std::uint8_t> Snapshot(std::uint32_t offset, std::uint32_t size) {
        // The lock is held only for the copy, so a long dump sends a fixed set of bytes while the
        // link's threads can still write the image.
        MemoryImageGuard lock(MemoryImageLock());
        return std::vector<std::uint8_t>(image + offset, image + offset + size);
    }

    // The global block; the filtered form has its own progress and a second's wait.
    bool Global(bool filteredForm) {
        if (filteredForm) {
            Main(caption, 1000, 50, 0);
            Detail(50, 0, "GLOBAL");
        } else {
            Main(caption, 1000, 1000, 0);
            Detail(50, 50, "GLOBAL");
        }
        const std::vector<std::uint8_t> bytes = Snapshot(kGlobalOffset, kGlobalSize);
        result = link.SendGlobalDump(bytes.data(), kGlobalSize);
        // The wait follows a failed dump too, because the result is not looked at until the
        // return.
        if (filteredForm)
            Wait(1000);
        return Ok();
    }

    bool ProgramBank(std::int32_t bank) {
        Main(Join(kProgramBankNames[bank], caption.c_str()), 1000, 1000, 0);
        Detail(200, 200, kProgramBankNames[bank]);
        const std::vector<std::uint8_t> bytes =
            Snapshot(kProgramBanksOffset + kProgramBankSize * static_cast<std::uint32_t>(bank),
                     kProgramBankSize);
        // The index -1 goes with the data of a whole bank. Bank 2, for example, starts two bank
        // sizes after the first.
        result = link.SendProgramDump(bank, -1, bytes.data(), kProgramBankSize, write);
        if (!Ok())
            return false;
        Wait(100);
        return true;
    }

    // The detail value only sets the progress display: TransmitAll passes 400, the other two
    // sequences 200.
    bool CombiBank(std::int32_t bank, std::uint32_t detail) {
        Main(Join(kCombiBankNames[bank], caption.c_str()), 1000, 1000, 0);
        Detail(detail, detail, kCombiBankNames[bank]);
        const std::vector<std::uint8_t> bytes = Snapshot(
            kCombiBanksOffset + kCombiBankSize * static_cast<std::uint32_t>(bank), kCombiBankSize);
        result = link.SendCombiDump(bank, -1, bytes.data(), kCombiBankSize, write);
        if (!Ok())
            return false;
        Wait(100);
        return true;
    }

    // All songs. The current multi goes into its entry first and the model's
    // current track follows that entry; the write request always follows a
    // sent song set. The result is kept apart: the current sounds still go.
    void Songs(bool filteredForm) {
        std::uint8_t entryNumber;
        std::int32_t track = -1;
        {
            MemoryImageGuard lock(MemoryImageLock());
            // The number of the current song, kept for the program change after the send, which
            // brings the instrument back to it.
            entryNumber = image[kCurrentStateOffset + 17];
            // A number outside the table copies nothing and leaves track at -1, so the model's
            // track is not touched either.
            if (entryNumber < kSeqEntryCount) {
                std::uint8_t* entry = image + kSeqEntriesOffset + kSeqEntrySize * entryNumber;
                std::memcpy(entry, image + kCurrentMultiOffset, kMultiSize);
                // The track is the low four bits of the byte, so 0x23 gives track 3.
                track = entry[kSeqTrackByte] & 0x0F;
            }
        }
        // Set after the image lock was released, so the section does its work without this method
        // holding the lock.
        if (track >= 0)
            s.m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginLocal);
        // Song mode has to be on before the entries go. The pause after it is 200 ms in the
        // filtered form and 600 ms in the other.
        link.SendModeChange(4);
        if (filteredForm) {
            PauseFor(200);
            Main(Join(kSeqMain, caption.c_str()), 1000, 100, 670);
            Detail(100, 100, "SONG");
        } else {
            Main(Join(kSeqMain, caption.c_str()), 1000, 1000, 0);
            Detail(100, 100, "SEQ");
            PauseFor(600);
        }
        // Taken after the current multi was put into its entry; a snapshot made earlier would send
        // that song without its latest edits.
        std::vector<std::uint8_t> songs = Snapshot(kSeqEntriesOffset, kSeqEntriesSize);
        // The last argument is false because these are existing songs; NewSong passes true to have
        // the tempo written in.
        songResult = link.SendSeq(-1, songs.data(), kSeqEntriesSize, s.m_song, sizeof s.m_song,
                                  kSongTrailer, kSongTrailerSize, false);
        // The filtered form pauses even after a failure, the other only after success.
        if (filteredForm || !RemoteFailed(songResult))
            PauseFor(100);
        // After a failure neither the song is chosen nor the write requested; the mode change
        // below still goes.
        if (!RemoteFailed(songResult)) {
            link.SendProgramChange(0, entryNumber);
            PauseFor(100);
            link.WriteRequest02();
            PauseFor(100);
        }
        // Back to the mode the editor is in, with a longer pause for song mode. The caller must
        // have set editorMode before this step.
        link.SendModeChange(editorMode);
        PauseFor(editorMode == 4 ? 1000 : 200);
    }

    // Sends the mode, the program change and then the dump, so the edited program arrives after
    // the stored one was selected. The pause follows a failed dump too.
    bool CurrentProgram() {
        link.SendModeChange(2);
        PauseFor(editorMode == 4 ? 1500 : 1000);
        std::int32_t bank = 0, number = 0;
        // A reference that cannot be split only leaves out the program change; the current program
        // is dumped all the same.
        if (SplitSoundRef(program, &bank, &number, 2))
            link.SendProgramChange(bank, number);
        Main(caption, 100, 100, 0);
        Detail(10, 10, "CURRENT PROGRAM");
        Wait(200);
        const std::vector<std::uint8_t> bytes = Snapshot(kCurrentProgramOffset, kProgramSize);
        result = link.SendCurrentProgram(bytes.data(), kProgramSize);
        PauseFor(100);
        return Ok();
    }

    // The filtered form waits longer after a song and always pauses after the send.
    bool CurrentCombi(bool filteredForm) {
        link.SendModeChange(0);
        // Only the filtered form in song mode waits 1500 ms; the other three cases wait 200 ms.
        PauseFor(filteredForm && editorMode == 4 ? 1500 : 200);
        std::int32_t bank = 0, number = 0;
        if (SplitSoundRef(combi, &bank, &number, 0))
            link.SendProgramChange(bank, number);
        if (filteredForm)
            Main(caption, 1000, 10, 660);
        else
            Main(caption, 1000, 1000, 0);
        Detail(10, 10, "CURRENT COMBINATION");
        Wait(300);
        const std::vector<std::uint8_t> bytes = Snapshot(kCurrentCombiOffset, kCombiSize);
        result = link.SendCurrentCombi(bytes.data(), kCombiSize);
        // The unfiltered form leaves without the closing pause when the dump failed.
        if (!filteredForm && !Ok())
            return false;
        PauseFor(100);
        return Ok();
    }

    bool DrumKits() {
        for (std::int32_t bank = 0; bank < 2; ++bank) {
            Main(Join(kDrumKitBankNames[bank], caption.c_str()), 1000, 1000, 0);
            Detail(200, 200, kDrumKitBankNames[bank]);
            // Bank 0 is 32 kits from the start of the block, and bank 1 the remaining 16, starting
            // 32 kit sizes further on. Size and offset must change together.
            const std::uint32_t kits = bank == 0 ? kIntKits : kUserKits;
            const std::vector<std::uint8_t> bytes = Snapshot(
                kDrumKitsOffset + (bank == 0 ? 0 : kIntKits * kDrumKitSize), kits * kDrumKitSize);
            result = link.SendDrumKitDump(bank, -1, bytes.data(), kits * kDrumKitSize, write);
            if (!Ok())
                return false;
            Wait(100);
        }
        return true;
    }

    bool ArpPatterns(bool waitAlways) {
        Main(Join(kArpMain, caption.c_str()), 1000, 1000, 0);
        Detail(200, 200, kArpDetail);
        const std::vector<std::uint8_t> bytes = Snapshot(kArpPatternsOffset, kArpPatternsSize);
        result = link.SendDump(-1, bytes.data(), kArpPatternsSize, write);
        // With waitAlways the wait also follows a failed dump; the return value depends on the
        // dump alone.
        if (Ok() || waitAlways)
            Wait(100);
        return Ok();
    }

    CRemoteSynthImpl& s;
    IRemoteMIDI& link;
    std::uint8_t* image;
    std::string caption;
    bool write;
    bool opened = false;
    // The result of the latest dump, overwritten by each step. A sequence must stop on failure or
    // save the value, or a later success replaces it.
    RemoteResult result = kRemoteOk;
    // Set only by Songs. The sequences move it into result after the current sounds have gone.
    RemoteResult songResult = kRemoteOk;
    // Holds program mode until the sequence stores GetMode here, which happens before the first
    // step that reads it.
    std::uint8_t editorMode = 2;
    SoundRef program{0, 0};
    SoundRef combi{0, 0};
};

// The observer is told about the wait and the link still performs it, unlike the hook in
// BlockingPause, which takes the place of the wait.
void CRemoteSynthImpl::LinkWait(std::uint32_t milliseconds) {
    if (m_linkWaitObserver)
        m_linkWaitObserver(milliseconds);
    m_link->Pause(milliseconds);
}

// Returns at once when the connection is already cancelled, so a sequence that is still running
// passes through its remaining pauses without delay.
void CRemoteSynthImpl::BlockingPause(std::uint32_t milliseconds) {
    if (m_connectionCancelled.load())
        return;
    // An installed hook replaces the wait entirely, so a cancel during it does not shorten it from
    // here.
    if (m_blockingPause) {
        m_blockingPause(milliseconds);
        return;
    }
    // A plain wait that pumps nothing; only a cancelled connection cuts it short.
    std::unique_lock<std::mutex> lock(m_pauseLock);
    // The condition is tested before sleeping and after each wake-up, so a spurious wake-up does
    // not end the pause early and a cancel set just before the wait is noticed.
    m_pauseWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                         [this] { return m_connectionCancelled.load(); });
}

void CRemoteSynthImpl::CancelConnection(bool on) {
    {
        // The flag changes under the lock that the waiting thread holds while testing it. Without
        // the lock the notification could fall between that test and the sleep, and the pause
        // would run its full length.
        std::lock_guard<std::mutex> lock(m_pauseLock);
        m_connectionCancelled = on;
    }
    // Only a cancel needs to wake the pause. Calling with false clears the flag, so later pauses
    // wait again.
    if (on)
        m_pauseWake.notify_all();
    // The link gets the same value, so clearing the cancel also reaches its transfers.
    if (m_link)
        m_link->AbandonTransfers(on);
}

// Sends the whole image in a fixed order: global, programs, combinations, songs, current sounds,
// drum kits, arpeggio patterns. Apart from the songs, a failed step ends the sequence, and its
// result is what Finish returns.
RemoteResult CRemoteSynthImpl::TransmitAll(std::uint8_t* image, const char* caption, bool write,
                                           bool skipSongs) {
    // Refused before Begin, so neither the busy state nor a transfer has to be undone.
    if (!image)
        return kRemoteFailed;
    TransferSequence t(*this, image, caption, write);
    t.Begin();
    // The lambda gives the steps a common exit: a return inside it ends the sending but not the
    // method, and Finish still runs.
    [&] {
        if (!t.Global(false))
            return;
        t.Wait(100);
        m_link->SendModeChange(2);
        t.Wait(100);
        for (std::int32_t bank = 0; bank < static_cast<std::int32_t>(kProgramBankCount); ++bank)
            if (!t.ProgramBank(bank))
                return;
        m_link->SendModeChange(0);
        t.Wait(100);
        for (std::int32_t bank = 0; bank < static_cast<std::int32_t>(kCombiBankCount); ++bank)
            if (!t.CombiBank(bank, 400))
                return;
        // Read only now, after the banks, and needed by the song and current sound steps for their
        // pauses.
        t.editorMode = GetMode();
        if (!skipSongs)
            t.Songs(false);
        // These go even when the songs failed, so the instrument still gets the current sounds.
        if (!t.CurrentProgram() || !t.CurrentCombi(false))
            return;
        // A song failure is reported only here. It has to be copied into result, because the
        // current sounds have set that to success, and it keeps the drum kits and patterns from
        // going.
        if (RemoteFailed(t.songResult)) {
            t.result = t.songResult;
            return;
        }
        if (!t.DrumKits())
            return;
        t.ArpPatterns(false);
    }();
    return t.Finish();
}

RemoteResult CRemoteSynthImpl::TransmitFiltered(std::uint8_t* image, const char* caption,
                                                bool write) {
    if (!image)
        return kRemoteFailed;
    // With the switch for everything on, the single switches are ignored and the songs are
    // included.
    if (m_setup.GetValue(kFilterAll) != 0)
        return TransmitAll(image, caption, write, false);
    auto on = [this](std::int32_t id) { return m_setup.GetValue(id) != 0; };
    TransferSequence t(*this, image, caption, write);
    t.Begin();
    [&] {
        // The global block has no switch here and goes with whatever selection is made.
        if (!t.Global(true))
            return;
        if (on(kFilterProg)) {
            m_link->SendModeChange(2);
            // The bank switches count only when the program switch is on. A bank that is off is
            // skipped without a wait, since the wait belongs to the sending step.
            for (std::int32_t bank = 0; bank < static_cast<std::int32_t>(kProgramBankCount); ++bank)
                if (on(kFilterProgBanks[bank]) && !t.ProgramBank(bank))
                    return;
        }
        if (on(kFilterCombi)) {
            m_link->SendModeChange(0);
            for (std::int32_t bank = 0; bank < static_cast<std::int32_t>(kCombiBankCount); ++bank)
                if (on(kFilterCombiBanks[bank]) && !t.CombiBank(bank, 200))
                    return;
        }
        t.editorMode = GetMode();
        if (on(kFilterMulti))
            t.Songs(true);
        // The current program follows the same switch as the program banks, so it goes even when
        // no single bank is selected.
        if (on(kFilterProg) && !t.CurrentProgram())
            return;
        if (on(kFilterCombi) && !t.CurrentCombi(true))
            return;
        if (RemoteFailed(t.songResult)) {
            t.result = t.songResult;
            return;
        }
        if (on(kFilterDrumKit) && !t.DrumKits())
            return;
        if (on(kFilterArpPattern))
            t.ArpPatterns(true);
    }();
    return t.Finish();
}

// Takes its selection from the loaded items instead of the setup switches. Unlike the filtered
// form it can leave out the global block, and the current sounds have a mark of their own.
RemoteResult CRemoteSynthImpl::TransmitAllSelected(std::uint8_t* image, const char* caption,
                                                   bool write, const LoadedItemSet& items) {
    if (!image)
        return kRemoteFailed;
    auto marked = [](const std::vector<bool>& bits, std::size_t i) {
        // An index past the end counts as not marked, so an empty list selects nothing and a short
        // one is not read beyond its end.
        return i < bits.size() && bits[i];
    };
    TransferSequence t(*this, image, caption, write);
    t.Begin();
    [&] {
        if (items.global && !t.Global(true))
            return;
        // This mode change and the one before the combinations go out even when no bank of that
        // kind is marked.
        m_link->SendModeChange(2);
        for (std::int32_t bank = 0; bank < static_cast<std::int32_t>(kProgramBankCount); ++bank)
            if (marked(items.programBanks, static_cast<std::size_t>(bank)) && !t.ProgramBank(bank))
                return;
        m_link->SendModeChange(0);
        for (std::int32_t bank = 0; bank < static_cast<std::int32_t>(kCombiBankCount); ++bank)
            if (marked(items.combiBanks, static_cast<std::size_t>(bank)) && !t.CombiBank(bank, 200))
                return;
        t.editorMode = GetMode();
        if (marked(items.seq, 0))
            t.Songs(true);
        if (items.current) {
            // The combination goes whatever became of the program, but a
            // failed program is not hidden behind the combination's success.
            const bool programSent = t.CurrentProgram();
            // Saved because CurrentCombi overwrites the shared result. If the program failed and
            // the combination went through, the program's failure is put back; if both failed, the
            // combination's result stands.
            const RemoteResult programResult = t.result;
            t.CurrentCombi(true);
            if (!programSent && t.Ok())
                t.result = programResult;
            if (!t.Ok())
                return;
        }
        if (RemoteFailed(t.songResult)) {
            t.result = t.songResult;
            return;
        }
        if (items.drumKits && !t.DrumKits())
            return;
        if (items.arpPatterns)
            t.ArpPatterns(true);
    }();
    return t.Finish();
}

// The resume code works both ways: on entry it names the stage to start from, and after a failure
// it holds the one that failed, so passing the same variable again continues there. A null pointer
// means starting at the beginning with no code reported.
RemoteResult CRemoteSynthImpl::ReceiveAll(const char* caption, std::int32_t* resumeCode,
                                          bool filtered) {
    std::int32_t localCode = 0;
    std::int32_t& code = resumeCode ? *resumeCode : localCode;
    // The switch for everything turns filtering off, after which the on test below succeeds for
    // every id.
    if (m_setup.GetValue(kFilterAll) != 0)
        filtered = false;
    auto on = [&](std::int32_t id) { return !filtered || m_setup.GetValue(id) != 0; };
    const std::string text = caption ? caption : "";
    IRemoteMIDI& link = *m_link;
    auto wait = [&](std::uint32_t ms) { LinkWait(ms); };

    const bool opened = link.BeginTransfer();
    wait(200);
    link.SetProgress(text.c_str(), 1000, 1000, 0);
    link.SetProgressDetail(50, 50, "GLOBAL");
    // The global block is requested on each call, a resumed one included, since no stage code
    // stands for it.
    RemoteResult result = link.RequestGlobalDump();
    if (RemoteFailed(result)) {
        // Without the global block nothing else was requested, so the next attempt starts from the
        // first stage.
        code = 0;
    } else {
        wait(100);
        bool ok = true;
        // A stage runs unless the resume code names a later one; a bank stage
        // that resumes starts at the bank that failed.
        auto runs = [&](std::int32_t last, bool enabled) { return ok && enabled && code <= last; };
        auto bankStage = [&](std::int32_t first, std::int32_t count, const char* const* names,
                             const std::int32_t* switches, std::uint32_t detail,
                             const std::function<RemoteResult(std::int32_t)>& request) {
            // Code 7 gives 7 - 6 = 1, the second combination bank. A code below the stage starts
            // at bank 0, as when code 5 was given but the program switch is now off.
            const std::int32_t start = code >= first ? code - first : 0;
            // Cleared as soon as a stage runs, so that the stages after it are no longer held back
            // by the old resume point.
            code = 0;
            for (std::int32_t bank = start; bank < count; ++bank) {
                // A null switch list means that the stage has no switches for its banks and
                // requests them all.
                if (switches && !on(switches[bank]))
                    continue;
                link.SetProgress(Join(names[bank], text.c_str()).c_str(), 1000, 1000, 0);
                link.SetProgressDetail(detail, detail, names[bank]);
                result = request(bank);
                if (RemoteFailed(result)) {
                    // Stores the point to resume from and clears ok, which makes runs refuse the
                    // remaining stages.
                    code = first + bank;
                    ok = false;
                    return;
                }
                wait(100);
            }
        };
        // The counterpart of bankStage for a stage with one request: it clears the code on entry
        // and sets it to the stage's own number on failure.
        auto single = [&](std::int32_t stage, const std::string& main, std::uint32_t detail,
                          const char* detailText, const std::function<RemoteResult()>& request) {
            code = 0;
            link.SetProgress(main.c_str(), 1000, 1000, 0);
            link.SetProgressDetail(detail, detail, detailText);
            result = request();
            if (RemoteFailed(result)) {
                code = stage;
                ok = false;
                return;
            }
            wait(100);
        };

        if (runs(kStageProgramBanks + 4, on(kFilterProg))) {
            bankStage(kStageProgramBanks, kProgramBankCount, kProgramBankNames, kFilterProgBanks,
                      200, [&](std::int32_t b) { return link.RequestProgramDump(b, -1); });
            // Runs only when no requested bank failed, while the combination banks are followed by
            // the same call for mode 0.
            if (ok)
                FillCategoryMemory(2);
        }
        if (runs(kStageCurrentProgram, on(kFilterProg)))
            single(kStageCurrentProgram, text, 100, "CURRENT PROGRAM",
                   [&] { return link.RequestCurrentProgram(); });
        if (runs(kStageCombiBanks + 2, on(kFilterCombi))) {
            bankStage(kStageCombiBanks, kCombiBankCount, kCombiBankNames, kFilterCombiBanks, 200,
                      [&](std::int32_t b) { return link.RequestCombiDump(b, -1); });
            if (ok)
                FillCategoryMemory(0);
        }
        if (runs(kStageCurrentCombi, on(kFilterCombi)))
            single(kStageCurrentCombi, text, 100, "CURRENT COMBINATION",
                   [&] { return link.RequestCurrentCombi(); });
        if (runs(kStageSongs, on(kFilterMulti))) {
            // The request is handed to ReceiveSeqEntries as a function, so that method decides
            // what happens around it; its result is treated like that of the other stages.
            single(kStageSongs, Join(kSeqMain, text.c_str()), 100, "SEQ",
                   [&] { return ReceiveSeqEntries(-1, [&] { return link.RequestSeq(-1); }); });
        }
        if (runs(kStageCurrentSong, on(kFilterMulti)))
            single(kStageCurrentSong, text, 10, "CURRENT SONG",
                   [&] { return link.RequestCurrentMulti(); });
        // No switch list is given, so both drum kit banks are requested under the one drum kit
        // switch.
        if (runs(kStageDrumKits + 1, on(kFilterDrumKit)))
            bankStage(kStageDrumKits, 2, kDrumKitBankNames, nullptr, 200,
                      [&](std::int32_t b) { return link.RequestDrumKitDump(b, -1); });
        if (runs(kStageArpPatterns, on(kFilterArpPattern)))
            single(kStageArpPatterns, Join(kArpMain, text.c_str()), 10, kArpDetail,
                   [&] { return link.RequestArpPatternDump(-1); });
    }
    // Closes the transfer only if this call opened it, after success and failure alike.
    if (opened)
        link.EndTransfer();
    return result;
}

// Works in three rounds: the general information, the bank lists, then the sample names of each
// bank that still lacks them. The record belongs to the link and is shared with it: the method
// reads what is expected next and sets the length of the coming reply.
RemoteResult CRemoteSynthImpl::SyncPCMOptionInfo() {
    // Both lists are emptied before the link is checked, so without a link they end up empty and
    // the result is still success.
    m_expansionLists[0]->Clear();
    m_expansionLists[1]->Clear();
    if (!m_link)
        return kRemoteOk;
    IRemoteMIDI& link = *m_link;
    BankInfoRecord* record = link.GetBankInfoRecord();
    const bool opened = link.BeginTransfer();
    link.Pause(200);
    link.SetProgress("PCM Option Info..", 1000, 1000, 0);
    link.SetProgressDetail(50, 50, "PCM Option Info");
    RemoteResult result = link.RequestInfo();
    // A failure or a missing record leaves the lambda only, so the record is still reset and the
    // transfer closed below.
    [&] {
        if (RemoteFailed(result) || !record)
            return;
        link.Pause(100);
        link.SetProgress("PCM Bank List..", 1000, 1000, 0);
        link.SetProgressDetail(50, 50, "Bank List");
        // The bank lists are requested only when the record expects them, with the length it
        // holds; first the multisamples with 1, then the drum samples with 0.
        if (record->function == kBankListExpected) {
            for (std::int32_t multisamples = 1; multisamples >= 0; --multisamples) {
                result = link.RequestInfo14(multisamples,
                                            static_cast<std::uint32_t>(record->expectedLength));
                if (RemoteFailed(result))
                    return;
                BlockingPause(100);
            }
        }
        // Set before the wait and tested after it: if the value was changed in the meantime, no
        // names are requested.
        record->function = kItemNamesExpected;
        link.Pause(100);
        if (record->function != kItemNamesExpected)
            return;
        // List 0 holds the multisamples and list 1 the drum samples, while the request takes 1 and
        // 0 for them, hence the reversed value in RequestInfo15.
        for (std::int32_t list = 0; list < 2; ++list) {
            ExpansionBankList* banks = m_expansionLists[list];
            for (std::int32_t i = 0; i < banks->GetCount(); ++i) {
                ExpansionBank* bank = banks->GetBank(i);
                // The bank's value is the number of names it should have. A bank whose value and
                // item count are both 0 counts as complete too.
                if (!bank || bank->GetValue() == bank->GetItemCount())
                    continue; // its names are complete
                if (bank->GetValue() > 0) {
                    const std::string main = std::string("Synchronize ") + bank->GetCode() +
                                             (list == 0 ? " Multisample " : " Drumsample ") +
                                             " Names..";
                    link.SetProgress(main.c_str(), 990, 990, 0);
                    link.SetProgressDetail(50, 50, "Sample Name List");
                    // The length is set before the request because the same value is passed with
                    // it; ten names make 10 * 33 = 330 bytes.
                    record->expectedLength = bank->GetValue() * kPackedItemNameSize;
                    result = link.RequestInfo15(list == 0 ? 1 : 0, bank->GetId(),
                                                static_cast<std::uint32_t>(record->expectedLength));
                    if (RemoteFailed(result))
                        return;
                }
                // Both delays also follow a bank with no names to request, but not one skipped as
                // complete.
                BlockingPause(200);
                link.Pause(100);
            }
            link.Pause(100);
        }
    }();
    // Sent only when the last request succeeded, so a partly filled list is not announced after a
    // failure.
    if (!RemoteFailed(result))
        NotifySampleParamsChanged(true);
    // Resets both fields on success and failure alike, so no expected reply or length is left over
    // from this run.
    if (record)
        *record = BankInfoRecord{0, 0};
    if (opened)
        link.EndTransfer();
    return result;
}

} // namespace W35807
