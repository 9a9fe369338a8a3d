// The exports of a plug-in library built on the kit, and the kit's hold on
// the host. The host opens the library with WinPlugInOpen, gets the
// plug-in's group from NewPlugIn and ends with WinPlugInClose.
#pragma once

#include <cstdint>

#include "CEffectGroup.h"
#include "IKitHost.h"
#include "RtasKitTypes.h"

// The value WinPlugInOpen accepts.
constexpr std::int32_t kKitOpenArgument = 73;

extern "C" {
// Answers 0 for the argument 73, -1 for any other.
ComponentResult WinPlugInOpen(std::int32_t argument);
// Builds the plug-in's group through CreateAdaptorGroup, runs its
// BuildEffectTypes and keeps it; answers it through group. Answers 0, or
// kKitErrNoProcessGroup when the factory gives none, or
// kKitErrPlugInConstruction when building throws.
ComponentResult NewPlugIn(IKitHost* host, CProcessGroupInterface** group);
// Deletes the group kept by NewPlugIn and forgets the host.
ComponentResult WinPlugInClose();
// The kit's routine descriptor; nothing the plug-in adds.
const void* _PI_GetRoutineDescriptor();
}

using WinPlugInOpenProc = ComponentResult (*)(std::int32_t);
using NewPlugInProc = ComponentResult (*)(IKitHost*, CProcessGroupInterface**);
using WinPlugInCloseProc = ComponentResult (*)();

// The plug-in's group factory, which the plug-in library defines.
CProcessGroupInterface* CreateAdaptorGroup();

// The host the kit was opened by (null before NewPlugIn). A host that builds
// processes without NewPlugIn (a test) sets it directly.
IKitHost* KitGetHost();
void KitSetHost(IKitHost* host);
