// The stand-in for the Windows programming interface: kernel, registry and user.
#pragma once

#include "Win32Types.h"
#include "Win32Kernel.h"
#include "Win32Registry.h"
#include "Win32User.h"
#include "Win32Gdi.h"
#include "Win32Ole.h"
