// The row kernels of the offscreen blend (see HfcBlendPixel): a portable
// path that any compiler vectorises as it can, and wide-lane paths for x86-64
// (SSE2 always, AVX2 where the processor has it). Every path gives exactly
// the bytes the single-pixel blend gives; HfcBlendRow picks the widest one the
// processor runs, once per process.
#pragma once

#include <cstdint>

namespace HfcBlend {

// One row kernel: `count` pixels of `src` over `dst`, each source alpha taken
// through `alphaMap` (256 entries) when one is given.
using RowFunction = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count,
                             const std::uint8_t* alphaMap);

// The kernels this build and this processor can run, portable one first and
// the one HfcBlendRow uses last; `names` gets a short name for each
// ("plain", "sse2", "avx2"). Returns how many were written (at most `max`).
int AvailableRows(RowFunction* rows, const char** names, int max);

} // namespace HfcBlend
