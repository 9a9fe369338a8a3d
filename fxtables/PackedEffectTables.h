// The effect tables as the model reads them: the rows of each effect type
// (fxtables/EffectParamTables.h gives their meaning) and its default block.
//
// They are built on first use from compact constant data that fxgen writes
// from the source tables at build time: the source tables hold thousands of
// text pointers, each of which the loader would have to relocate when the
// library is loaded, whether or not any effect is ever shown. The built
// tables live until ReleaseEffectTables; any thread may read them.
#pragma once

#include <cstdint>

#include "model/ParamInfo.h"

// The table of effect type `type` (0 .. kEffectTypeCount - 1); the same
// pointer for every call.
const ParamTableDesc* EffectParamTable(std::int32_t type);

// The 64-byte default block of effect type `type`.
const std::uint8_t* EffectDefaultBlock(std::int32_t type);

// Frees the built tables, when nothing can read them any more (the library
// that holds them is being unloaded, with no instance left). A later call
// builds them again.
void ReleaseEffectTables();
