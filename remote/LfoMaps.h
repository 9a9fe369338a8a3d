// The LFOs of a program and the conversions between the oscillator LFO
// (28 bytes) and the common LFO (24 bytes).
#pragma once

#include <cstdint>

#include "remote/ByteMap.h"

namespace RemoteEdit {

// The five LFOs that command 10 numbers: 0 and 1 LFO 1 and LFO 2 of
// oscillator 1, 2 and 3 those of oscillator 2, 4 the common LFO.
constexpr std::int32_t kLfoCount = 5;
constexpr std::int32_t kCommonLfo = 4;

struct LfoBlock {
    std::uint32_t offset; // in the program record
    std::uint32_t size;
    bool common;
};

extern const LfoBlock kLfoBlocks[kLfoCount];

extern const ByteMap kOscLfoToCommonLfo;
extern const ByteMap kCommonLfoToOscLfo;

} // namespace RemoteEdit
