// The VST 2 binary interface as hosts and plug-ins of this system use it.
#pragma once

#include "Vst2Effect.h"
#include "Vst2Events.h"
#include "Vst2Opcodes.h"
#include "Vst2Types.h"
