/*
 * Forwards window-port queries to the current host; without a port or host, the window is null and
 * the origin 0, 0.
 */
#include "DigiExt.h"

#include "IKitHost.h"
#include "KitEntryPoints.h"

HWND DigiExt_GetPortNativeWindow(GrafPtr port) {
    return port && KitGetHost() ? KitGetHost()->PortNativeWindow(port) : nullptr;
}

void DigiExt_GetPortOrigin(GrafPtr port, std::int16_t* v, std::int16_t* h) {
    if (v)
        *v = 0;
    if (h)
        *h = 0;
    if (port && KitGetHost())
        KitGetHost()->PortOrigin(port, v, h);
}
