// Copies of the arpeggiator, drum track and step sequencer settings from a
// program, combination or song record into the current sound of the editor
// mode (commands 13, 14 and 22), and the repair of the drum track's program.
// Source and target may be the same record: the source is read whole before
// the target is written.
#pragma once

#include <cstdint>

#include "model/SoundRef.h"
#include "remote/EditTypes.h"

namespace RemoteEdit {

// The banks a source record may come from: a program 0 to 16 but 5 (the
// instrument's bank numbers; 6 to 16 the GM banks), a combination 0 to 2, a
// song any bank that is not negative (the song is chosen by its number).
bool IsSourceBank(SourceKind kind, std::int32_t bank);

// The bytes a record of the kind holds (2140 for a program, 1980 otherwise).
std::size_t RecordSize(SourceKind kind);
std::size_t RecordSize(TargetKind kind);

// Whether a sequencer entry (1984 bytes) is marked empty.
bool IsSeqEntryEmpty(ConstByteSpan entry);

// Command 13. selector (p4 >> 8) picks arpeggiator A (0) or B (1) of a
// combination or song; targetIndex (p4 & 0xFF, 0 to 4) picks A (0) or B
// (others) of a combination or multi target. A combination or song source
// with selector 2 or more, or with tempo 0, moves its whole arpeggiator
// (tempo, common, A and B), which a program target refuses; a program source
// with tempo 0 is refused. Otherwise a program target takes the source's
// tempo, common and block, a combination or multi only the block.
EditOutcome CopyArpeggiator(ByteSpan target, TargetKind targetKind, ConstByteSpan source,
                            SourceKind sourceKind, std::int32_t selector, std::int32_t targetIndex);

// Command 14, the copy itself: the 12-byte drum track of the source over the
// target's.
EditOutcome CopyDrumTrack(ByteSpan target, ConstByteSpan source);

// Command 14 with program settings into a program: the source program's 16
// bytes of drum track program settings over the target's.
EditOutcome CopyDrumTrackProgramSettings(ByteSpan program, ConstByteSpan sourceProgram);

// The program the drum track plays: {bank byte 1267, number byte 1266}.
SoundRef DrumTrackProgram(ConstByteSpan program);

// Whether a program record is in the drums category (byte 1298 bits 0-4 = 10).
bool IsDrumCategoryProgram(ConstByteSpan program);

// The repair after copying the settings: when the named program exists
// (namedProgram not null) and is not a drum program, the drum track plays
// firstDrum instead (the first stored drum program), provided its bank is
// below 16 and its number below 128. Answers whether it changed the program.
bool RepairDrumTrackProgram(ByteSpan program, const std::uint8_t* namedProgram,
                            std::size_t namedProgramSize, SoundRef firstDrum);

// What command 22 reports in out: 0, or 2 when the source has no timbre
// settings to give (the block copy still stands).
constexpr std::int32_t kStepSeqCopied = 0;
constexpr std::int32_t kStepSeqNoSourceTimbre = 2;

struct StepSeqCopy {
    EditOutcome outcome;
    std::int32_t report; // kStepSeqCopied or kStepSeqNoSourceTimbre
};

// Command 22: the 572-byte step sequencer block and its settings, converted
// between the program's and the timbre's layout where source and target differ.
StepSeqCopy CopyStepSequencer(ByteSpan target, TargetKind targetKind, ConstByteSpan source,
                              SourceKind sourceKind, bool withProgramSettings);

} // namespace RemoteEdit
