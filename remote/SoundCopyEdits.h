// Copies of whole sounds into the current combination or song: a combination
// into the current multi (command 20), parts of a program into a timbre or
// track (command 24) and a stored song over the current one (command 28).
#pragma once

#include <cstdint>

#include "remote/EditTypes.h"

namespace RemoteEdit {

// The tempo word of a program, combination or multi record (1/100 BPM).
std::int32_t RecordTempo(ConstByteSpan record);
// The current track (0 to 15) of a sequencer entry (1984 bytes); -1 when short.
std::int32_t SeqEntryTrack(ConstByteSpan entry);

// Command 20 switches.
constexpr std::int32_t kTakeInsertEffects = 1;
constexpr std::int32_t kTakeMasterEffects = 2;

// Command 20: the combination becomes the current multi. Its insert effects
// (switch bit 0) and its master effect area (bit 1) replace the multi's only
// when asked; the multi keeps its name. A timbre on the global channel takes
// the channel in byte 1 of the current song block, and a timbre with byte 27
// bit 7 set loses bits 5-7 of its channel byte. The combination may be read
// from anywhere, the current combination buffer too.
EditOutcome CopyCombinationIntoMulti(ByteSpan multi, ConstByteSpan combination,
                                     ConstByteSpan songBlock, std::int32_t switches);

// Command 24 part bits.
constexpr std::int32_t kPartInsertEffects = 1;
constexpr std::int32_t kPartMasterEffects = 2;
constexpr std::int32_t kPartDrumTrack = 4;
constexpr std::int32_t kPartStepSequencer = 8;

// Command 24's source: program p1 & 0xFF of the instrument's bank p1 >> 8 &
// 0xFF; false for a bank without programs (5, or above 16).
bool DecodeProgramSource(std::int32_t p1, std::int32_t* bank, std::int32_t* number);

struct ProgramIntoSound {
    EditOutcome outcome;
    bool tempoTaken; // the target's tempo word became the program's
    std::int32_t tempo;
};

// Command 24 on the target record (a combination, or the current multi when
// multi is true), with the command's arguments as they come: p1 the program
// (see DecodeProgramSource), p2 the parts, p3 the timbre (bits 0-3) and the
// drum track's timbre (bits 8-11), p4 the arpeggiator target (bits 0-7, 0 A)
// and the arpeggiator switch (p4 >> 8 not 0). A combination takes the
// program's tempo with the drum track or the arpeggiator, a multi also with
// the step sequencer.
ProgramIntoSound CopyProgramIntoSound(ByteSpan target, bool multi, ConstByteSpan program,
                                      std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                      std::int32_t p4);

// Command 28: the stored sequencer entry sourceIndex replaces the current
// entry currentIndex (all 1984 bytes) and the current multi takes its first
// 1980. Refused for the current entry itself, an index outside 0 to 127 and
// an empty entry.
EditOutcome CopySongIntoCurrent(ByteSpan currentEntry, ByteSpan currentMulti,
                                ConstByteSpan sourceEntry, std::int32_t sourceIndex,
                                std::int32_t currentIndex);

} // namespace RemoteEdit
