// The envelope generators of a program and the conversions between their
// three layouts (pitch 28 bytes, filter and amp 36 bytes each).
#pragma once

#include <cstdint>

#include "remote/ByteMap.h"

namespace RemoteEdit {

enum class EnvelopeKind { Pitch, Filter, Amp };

// The five envelopes that command 9 numbers: 0 the pitch EG, 1 and 2 the
// filter and amp EG of oscillator 1, 3 and 4 those of oscillator 2.
constexpr std::int32_t kEnvelopeCount = 5;

struct EnvelopeBlock {
    std::uint32_t offset; // in the program record
    std::uint32_t size;
    EnvelopeKind kind;
};

extern const EnvelopeBlock kEnvelopeBlocks[kEnvelopeCount];

// The conversion from one kind to another; null for the same kind (a plain copy).
const ByteMap* FindEnvelopeMap(EnvelopeKind from, EnvelopeKind to);

} // namespace RemoteEdit
