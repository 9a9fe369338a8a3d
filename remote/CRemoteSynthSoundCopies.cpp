// The copy commands that take a source sound's arpeggiator, drum track or
// step sequencer into the current sound of the editor mode (13, 14, 22), and
// those that move whole sounds into the current combination or song (20, 24,
// 28). The byte work is RemoteEdit's; here the source is found, the edited
// buffer written back, sent and the sections refreshed.
#include <cstring>

#include "model/ISound.h"
#include "model/SoundReferences.h"
#include "remote/CommandExecutor.h"
#include "remote/SoundCopyEdits.h"
#include "remote/SoundPartEdits.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// The editor mode's own kind of sound as a source kind: a program in program
// mode, a combination in combination mode, a song in SEQ mode.
std::int32_t OwnSourceKind(std::int32_t editorMode) {
    // Editor mode 2 gives kind 0, mode 0 gives kind 1, and the remaining modes give kind 2.
    return editorMode == 2 ? 0 : editorMode == 0 ? 1 : 2;
}

RemoteEdit::TargetKind TargetKindOf(std::int32_t editorMode) {
    RemoteEdit::TargetKind kind = RemoteEdit::TargetKind::Program;
    RemoteEdit::TargetOfEditorMode(editorMode, &kind);
    return kind;
}

// SourceKindOf has to run first, because it fills the sourceKind that the bank check reads; the &&
// keeps that order. Numbers run from 0 to 127.
bool ValidSourceArguments(std::int32_t kind, std::int32_t bank, std::int32_t number) {
    RemoteEdit::SourceKind sourceKind;
    return RemoteEdit::SourceKindOf(kind, &sourceKind) &&
           RemoteEdit::IsSourceBank(sourceKind, bank) && number >= 0 && number <= 127;
}

} // namespace

// ---- commands 13, 14 and 22 --------------------------------------------------------------

bool CommandExecutor::IsEmptySongSource(std::int32_t kind, std::int32_t number) {
    // A nonzero flag byte means the entry holds no song. The kind is tested first, so a program or
    // combination number is not used as a song index.
    return kind == 2 && Read(SeqOffset(number) + kSeqEmptyFlagByte, 1)[0] != 0;
}

// Works on a copy of the current sound. The model is written only after the edit was accepted, so
// a refusal at any earlier point leaves the sound as it was.
bool CommandExecutor::CopyArpeggiator(std::int32_t kind, std::int32_t bank, std::int32_t number,
                                      std::int32_t p4) {
    using namespace RemoteEdit;
    // p4 packs two bytes: 0x0203 gives target index 3 and selector 2.
    const std::int32_t targetIndex = p4 & 0xFF;
    const std::int32_t selector = (p4 >> 8) & 0xFF;
    std::uint32_t offset = 0, size = 0;
    std::int32_t mode = 0;
    // The mask above rules out a negative index, so the upper limit is enough and 0 to 4 pass.
    // CurrentTarget also fills offset, size and mode, which the rest of the method relies on.
    if (!ValidSourceArguments(kind, bank, number) || targetIndex > 4 ||
        !CurrentTarget(&offset, &size, &mode))
        return false;
    if (IsEmptySongSource(kind, number))
        return false;
    const Bytes source = SourceRecord(kind, bank, number);
    if (source.empty())
        return false;
    Bytes sound = Read(offset, size);
    if (RemoteEdit::CopyArpeggiator(ByteSpan{sound.data(), sound.size()}, TargetKindOf(mode),
                                    ConstByteSpan(source.data(), source.size()),
                                    static_cast<SourceKind>(kind), selector,
                                    targetIndex) == EditOutcome::Refused)
        return false;
    Write(offset, sound.data(), size);
    return Finish(mode);
}

bool CommandExecutor::CopyDrumTrack(std::int32_t kind, std::int32_t bank, std::int32_t number,
                                    bool withProgramSettings) {
    using namespace RemoteEdit;
    std::uint32_t offset = 0, size = 0;
    std::int32_t mode = 0;
    if (!ValidSourceArguments(kind, bank, number) || !CurrentTarget(&offset, &size, &mode))
        return false;
    // The current sound onto itself: nothing changes, nothing goes out.
    if (kind == OwnSourceKind(mode) && IsCurrentSound(kind, bank, number))
        return true;
    if (IsEmptySongSource(kind, number))
        return false;
    const Bytes source = SourceRecord(kind, bank, number);
    if (source.empty())
        return false;
    Bytes sound = Read(offset, size);
    // The span looks into the buffer of sound, so the edits below, the program settings and the
    // repair included, land in the bytes that the final Write stores. The vector must not be
    // resized while the span is in use.
    const ByteSpan target{sound.data(), sound.size()};
    const ConstByteSpan from(source.data(), source.size());
    if (RemoteEdit::CopyDrumTrack(target, from) == EditOutcome::Refused)
        return false;
    // Program settings apply only when the target is a program, which is editor mode 2. In the
    // other modes the switch has no effect and the plain drum track copy goes out.
    if (mode == 2 && withProgramSettings) {
        if (kind != 0) {
            // Only a program has drum track program settings to give: the
            // drum track stays copied in the model and nothing is sent.
            Write(offset, sound.data(), size);
            return false;
        }
        CopyDrumTrackProgramSettings(target, from);
        // A drum track must play a drum program: a stored program of another
        // category gives way to the first stored drum program.
        const SoundRef named = DrumTrackProgram(target);
        // The check uses the program that the target names after the copy. When no stored sound is
        // found, or fewer than kProgramSize bytes can be read, the reference stays as copied.
        if (ISound* stored = FindStoredSound(&s, 2, named.bank, named.number)) {
            std::uint8_t program[kProgramSize];
            if (stored->Read(program, 0, kProgramSize) == kProgramSize &&
                !IsDrumCategoryProgram(ConstByteSpan(program, kProgramSize))) {
                // The reference starts as kNoSoundRef, and that is what the repair receives if the
                // search does not fill it.
                SoundRef firstDrum = kNoSoundRef;
                FindFirstDrumCategoryProgram(&firstDrum, &s);
                RepairDrumTrackProgram(target, program, kProgramSize, firstDrum);
            }
        }
    }
    Write(offset, sound.data(), size);
    return Finish(mode);
}

// The result reaches the caller in two ways: the return value tells whether the copy went through,
// and out carries the code for the dialog. Bad arguments return before out is touched.
bool CommandExecutor::CopyStepSequencer(std::int32_t kind, std::int32_t bank, std::int32_t number,
                                        bool withProgramSettings, RemoteResult* out) {
    using namespace RemoteEdit;
    if (!ValidSourceArguments(kind, bank, number))
        return false;
    // A default that stands when the source is an empty song, cannot be read or is refused; only
    // the wrong mode and an accepted copy replace it.
    if (out)
        *out = kStepSeqCopied;
    std::uint32_t offset = 0, size = 0;
    std::int32_t mode = 0;
    if (!CurrentTarget(&offset, &size, &mode)) {
        // The dialog's "wrong mode".
        if (out)
            *out = 1;
        return false;
    }
    if (IsEmptySongSource(kind, number))
        return false;
    const Bytes source = SourceRecord(kind, bank, number);
    if (source.empty())
        return false;
    Bytes sound = Read(offset, size);
    // The outcome decides whether the buffer is written back, while the report travels to the
    // caller through out.
    const StepSeqCopy copy =
        RemoteEdit::CopyStepSequencer(ByteSpan{sound.data(), sound.size()}, TargetKindOf(mode),
                                      ConstByteSpan(source.data(), source.size()),
                                      static_cast<SourceKind>(kind), withProgramSettings);
    if (copy.outcome == EditOutcome::Refused)
        return false;
    if (out)
        *out = static_cast<RemoteResult>(copy.report);
    Write(offset, sound.data(), size);
    return Finish(mode);
}

// ---- commands 20, 24 and 28 --------------------------------------------------------------

bool CommandExecutor::SendSongAndCurrentMulti(bool dumpEntry) {
    // Both the entry and the multi are read from the model image here, so callers must write their
    // edits before the call. The order is entry, song select, a short wait, then the current
    // multi; the first failure ends it.
    const std::int32_t index = CurrentSeqIndex();
    if (dumpEntry) {
        // The stored entry goes as it is; the song's new data follows as the
        // current multi.
        const Bytes entry = Read(SeqOffset(index), kMultiSize);
        if (!Ok(link.SendMultiDump(index, entry.data(), kMultiSize)))
            return false;
    }
    if (!Ok(link.SendSongSelect(index)))
        return false;
    link.Pause(100);
    const Bytes multi = Read(kCurrentMultiOffset, kMultiSize);
    return Ok(link.SendCurrentMulti(multi.data(), kMultiSize));
}

// Edits a copy of the current multi, writes it to the model, sends it, and only then sets the
// tempo and refreshes the section. A failed send returns before the section is touched, with the
// edited multi already in the model.
bool CommandExecutor::CombinationIntoSong(std::int32_t bank, std::int32_t number,
                                          std::int32_t switches) {
    using namespace RemoteEdit;
    if (bank < 0 || bank > 2 || number < 0 || number > 127)
        return false;
    const Bytes combination = SourceRecord(1, bank, number);
    // The exact size is required, which also turns away the empty record of a source that could
    // not be read.
    if (combination.size() != kCombiSize)
        return false;
    // The song block is copied under the image lock and the lock released, so the edit works on
    // bytes that stay the same throughout.
    Bytes songBlock;
    {
        MemoryImageGuard lock(MemoryImageLock());
        songBlock.assign(s.m_song, s.m_song + sizeof s.m_song);
    }
    Bytes multi = Read(kCurrentMultiOffset, kMultiSize);
    if (CopyCombinationIntoMulti(ByteSpan{multi.data(), multi.size()},
                                 ConstByteSpan(combination.data(), combination.size()),
                                 ConstByteSpan(songBlock.data(), songBlock.size()),
                                 switches) == EditOutcome::Refused)
        return false;
    Write(kCurrentMultiOffset, multi.data(), kMultiSize);
    if (!SendSongAndCurrentMulti(true))
        return false;
    // The tempo comes from the combination's record, not from the song that received it.
    s.m_multi.SetValue(CMultiSectionImpl::kTempoId,
                       RecordTempo(ConstByteSpan(combination.data(), combination.size())));
    const ModeChange change{4, 4, 0};
    s.m_multi.Refresh(&change);
    s.m_multi.SetValue(CMultiSectionImpl::kCurrentTrackId, 0);
    link.Pause(100);
    return true;
}

bool CommandExecutor::ProgramIntoSound(std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                       std::int32_t p4) {
    using namespace RemoteEdit;
    // Mode 4 edits the current multi and modes 0 and 1 the current combination; other modes are
    // refused.
    const std::uint8_t synthMode = s.GetSynthMode();
    const bool multi = synthMode == 4;
    if (synthMode > 1 && !multi)
        return false;
    // p1 is decoded here to find the source program, and is also handed on whole to the edit.
    std::int32_t bank = 0, number = 0;
    if (!DecodeProgramSource(p1, &bank, &number))
        return false;
    const Bytes program = SourceRecord(0, bank, number);
    if (program.size() != kProgramSize)
        return false;
    const std::uint32_t offset = multi ? kCurrentMultiOffset : kCurrentCombiOffset;
    Bytes sound = Read(offset, kCombiSize);
    const RemoteEdit::ProgramIntoSound copy =
        CopyProgramIntoSound(ByteSpan{sound.data(), sound.size()}, multi,
                             ConstByteSpan(program.data(), program.size()), p1, p2, p3, p4);
    if (copy.outcome == EditOutcome::Refused)
        return false;
    Write(offset, sound.data(), kCombiSize);
    // A combination takes the common ending; the rest of the method is for songs only.
    if (!multi)
        return Finish(0);
    // The stored entry is dumped only when the song's tempo changed with it.
    if (!SendSongAndCurrentMulti(copy.tempoTaken))
        return false;
    // A tempo of 0 is not passed to the section, even when the edit reports it as taken.
    if (copy.tempoTaken && copy.tempo != 0)
        s.m_multi.SetValue(CMultiSectionImpl::kTempoId, copy.tempo);
    const ModeChange change{4, 4, 0};
    s.m_multi.Refresh(&change);
    // The low byte of p3 becomes the current track, so 0x0105 selects track 5.
    s.m_multi.SetValue(CMultiSectionImpl::kCurrentTrackId, p3 & 0xFF);
    link.Pause(100);
    return true;
}

// The source entry is read into its own buffer before anything is written, so its tempo and track
// can still be taken from it after the send.
bool CommandExecutor::SongIntoCurrent(std::int32_t source) {
    using namespace RemoteEdit;
    if (source < 0 || source > 127)
        return false;
    const std::int32_t current = CurrentSeqIndex();
    const Bytes from = Read(SeqOffset(source), kSeqEntrySize);
    Bytes entry = Read(SeqOffset(current), kSeqEntrySize);
    Bytes multi = Read(kCurrentMultiOffset, kMultiSize);
    if (CopySongIntoCurrent(
            ByteSpan{entry.data(), entry.size()}, ByteSpan{multi.data(), multi.size()},
            ConstByteSpan(from.data(), from.size()), source, current) == EditOutcome::Refused)
        return false;
    // Both blocks must be in the image before the send, because SendSongAndCurrentMulti reads the
    // entry and the multi from there.
    Write(SeqOffset(current), entry.data(), kSeqEntrySize);
    Write(kCurrentMultiOffset, multi.data(), kMultiSize);
    if (!SendSongAndCurrentMulti(true))
        return false;
    const ConstByteSpan sourceEntry(from.data(), from.size());
    s.m_multi.SetValue(CMultiSectionImpl::kTempoId, RecordTempo(sourceEntry));
    // The track follows the source song, where the combination copy goes back to track 0.
    s.m_multi.SetValue(CMultiSectionImpl::kCurrentTrackId, SeqEntryTrack(sourceEntry));
    const ModeChange change{4, 4, 0};
    s.m_multi.Refresh(&change);
    link.Pause(100);
    return true;
}

} // namespace W35807
