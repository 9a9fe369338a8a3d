/*
 * Holds the kit's single host pointer, which it never deletes.
 */
#include "KitEntryPoints.h"

namespace {
IKitHost* gHost = nullptr;
}

IKitHost* KitGetHost() {
    return gHost;
}
void KitSetHost(IKitHost* host) {
    gHost = host;
}
