// Copies and swaps inside programs: oscillators, envelope generators and LFOs
// (commands 7 to 12). The target is always a program record (the current
// program); the source is a program record too, possibly the same one.
#pragma once

#include <cstdint>

#include "remote/EditTypes.h"

namespace RemoteEdit {

// The source banks commands 7, 9 and 10 take: the instrument's program banks
// 0 to 15 but 5, which holds no programs.
bool IsPartCopySourceBank(std::int32_t bank);

// Command 7: oscillator sourceOsc (0 or 1) of the source over oscillator
// targetOsc of the target (380 bytes).
EditOutcome CopyOscillator(ByteSpan target, ConstByteSpan source, std::int32_t sourceOsc,
                           std::int32_t targetOsc);

// Command 8: the two oscillators change places; refused unless the program is
// a double program (kind 1).
EditOutcome SwapOscillators(ByteSpan program);

// Command 9: envelope sourceEg of the source into envelope targetEg of the
// target (0 pitch, 1 and 2 filter and amp of oscillator 1, 3 and 4 of
// oscillator 2): a plain copy between envelopes of one kind, else the
// conversion between the two layouts.
EditOutcome CopyEnvelope(ByteSpan target, ConstByteSpan source, std::int32_t sourceEg,
                         std::int32_t targetEg);

// Command 10: LFO sourceLfo into LFO targetLfo (0 to 3 the oscillator LFOs, 4
// the common LFO); a plain copy between LFOs of one layout, else the
// conversion.
EditOutcome CopyLfo(ByteSpan target, ConstByteSpan source, std::int32_t sourceLfo,
                    std::int32_t targetLfo);

// Commands 11 and 12: LFO 1 and LFO 2 of oscillator osc (0 or 1) change places.
EditOutcome SwapOscillatorLfos(ByteSpan program, std::int32_t osc);

} // namespace RemoteEdit
