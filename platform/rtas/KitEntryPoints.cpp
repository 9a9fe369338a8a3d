// The exported entry points; compiled into the plug-in library itself.
#include "KitEntryPoints.h"

#include <memory>

namespace {
std::unique_ptr<CProcessGroupInterface> gGroup;

struct RoutineDescriptor {
    std::uint32_t version;
    std::uint32_t count;
};
constexpr RoutineDescriptor kRoutineDescriptor{1, 0};
} // namespace

extern "C" {

__attribute__((visibility("default"))) ComponentResult WinPlugInOpen(std::int32_t argument) {
    return argument == kKitOpenArgument ? noErr : kKitErrWrongOpenArgument;
}

__attribute__((visibility("default"))) ComponentResult NewPlugIn(IKitHost* host,
                                                                 CProcessGroupInterface** group) {
    if (group)
        *group = nullptr;
    // The previous group is destroyed before the host pointer changes, so its destructors still
    // see the host they ran under.
    gGroup.reset();
    KitSetHost(host);
    try {
        std::unique_ptr<CProcessGroupInterface> made(CreateAdaptorGroup());
        if (!made)
            return kKitErrNoProcessGroup;
        made->BuildEffectTypes();
        // Ownership moves only after BuildEffectTypes has returned. If it throws, made deletes the
        // group, and both gGroup and the caller's pointer stay null.
        gGroup = std::move(made);
    } catch (...) {
        // Exceptions become an error code here because the caller sits across a C interface.
        return kKitErrPlugInConstruction;
    }
    if (group)
        *group = gGroup.get();
    return noErr;
}

__attribute__((visibility("default"))) ComponentResult WinPlugInClose() {
    // The group goes first, while KitGetHost still answers the host.
    gGroup.reset();
    KitSetHost(nullptr);
    return noErr;
}

__attribute__((visibility("default"))) const void* _PI_GetRoutineDescriptor() {
    return &kRoutineDescriptor;
}
}
