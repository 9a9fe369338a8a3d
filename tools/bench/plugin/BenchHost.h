// The host side the plug-in benchmarks share: an audioMaster callback that
// answers what the plug-in asks of a small VST 2 host.
#pragma once

#include <cstdint>
#include <cstring>

#include "vst2/Vst2.h"

namespace benchhost {

inline std::intptr_t Master(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void* ptr,
                            float) {
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), "DRUVE Bench Host");
        return 1;
    case audioMasterProcessEvents:
    case audioMasterWantMidi:
        return 1;
    default:
        return 0;
    }
}

} // namespace benchhost
