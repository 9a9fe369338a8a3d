// Placeholder tables of the effect types whose tables are not in yet: the page
// frame and the title, like type 0, so every type has a table that binds and lays
// out. A type leaves this file when its real table lands.

#include "fxtables/FxRows.h"
#include "fxtables/FxTypeTables.h"

const std::uint8_t kFxPendingDefaults[64] = {};

// clang-format off
// clang-format on
