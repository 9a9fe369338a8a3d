// The two window-port calls of the host's DigiExt library (its exports by
// ordinal 7 and 7002).
#pragma once

#include <cstdint>

#include "RtasKitTypes.h"
#include "win32/Win32Types.h"

// Ordinal 7: the native window that a port draws into; null when none.
HWND DigiExt_GetPortNativeWindow(GrafPtr port);
// Ordinal 7002: the port's origin, vertical and horizontal.
void DigiExt_GetPortOrigin(GrafPtr port, std::int16_t* v, std::int16_t* h);
