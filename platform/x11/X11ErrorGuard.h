// The guard that keeps every X error of our connection away from the
// process-wide error handler (see X11ErrorGuard.cpp). One connection at a
// time: the one the window layer opens.
#pragma once

#include <X11/Xlib.h>

namespace win32user::x11 {

void GuardConnectionErrors(::Display* d);
void UnguardConnectionErrors(::Display* d);

} // namespace win32user::x11
