// Host engine services that the kit passes straight to the host.
#pragma once

#include <cstdint>

#include "RtasKitTypes.h"

// Hands a dispatch token to the host engine. The token's 16-bit word at
// offset 36 holds its size in bytes (at least 38).
ComponentResult FicSDSDispatchToken(const void* token);
