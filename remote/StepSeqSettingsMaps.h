// The step sequencer's settings come in two layouts: the program's 16 bytes
// (record byte 1272) and a combination's or multi's 44 timbre bytes (record
// byte 1936). These convert one into the other; bytes not named keep their
// value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "remote/ByteMap.h"

namespace RemoteEdit {

// The plain byte copies of each direction.
extern const ByteMap kStepSeqProgramToTimbre;
extern const ByteMap kStepSeqTimbreToProgram;

// P -> T: the plain copies, then T[22] from P[7] (bits 0-4 as they are, bits 6-7
// as bits 5-6) and T[27] = 0x80 when P[9] bit 1 is set, else 0. False, writing
// nothing, when a block is short.
bool ConvertStepSeqProgramToTimbre(std::uint8_t* timbre, std::size_t timbreSize,
                                   const std::uint8_t* program, std::size_t programSize);

// T -> P: the plain copies, then P[7] from T[22] (bits 0-4 as they are, bits 5-6
// as bits 6-7), P[8] = 0 and P[9] = 2 when T[27] bit 7 is set, else 0.
bool ConvertStepSeqTimbreToProgram(std::uint8_t* program, std::size_t programSize,
                                   const std::uint8_t* timbre, std::size_t timbreSize);

} // namespace RemoteEdit
