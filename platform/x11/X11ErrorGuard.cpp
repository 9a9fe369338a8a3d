// Keeps every X error of our connection with us. Xlib offers a connection's
// own error hook only for errors it meets while waiting for a reply; an error
// read with the events (a request on a window the host has just destroyed,
// and ours with it) goes to the process-wide handler, which a host may not
// have set: Xlib's default prints it and ends the process. A handler on the
// connection's own chain sees every error before that.
#include "X11ErrorGuard.h"

#include <X11/Xlibint.h>

namespace win32user::x11 {

// The window layer's record of the last error (X11Display.h, which this file
// cannot include: Xlib's internal header and the window layer's types clash).
extern int gLastError;

namespace {

_XAsyncHandler gGuard;
::Display* gGuarded = nullptr;

Bool KeepError(::Display*, xReply* rep, char*, int, XPointer) {
    if (rep->generic.type != X_Error)
        return False;
    gLastError = reinterpret_cast<const xError*>(rep)->errorCode;
    return True;
}

} // namespace

void GuardConnectionErrors(::Display* d) {
    LockDisplay(d);
    gGuard.next = d->async_handlers;
    gGuard.handler = KeepError;
    gGuard.data = nullptr;
    d->async_handlers = &gGuard;
    gGuarded = d;
    UnlockDisplay(d);
}

void UnguardConnectionErrors(::Display* d) {
    if (d != gGuarded)
        return;
    LockDisplay(d);
    DeqAsyncHandler(d, &gGuard);
    UnlockDisplay(d);
    gGuarded = nullptr;
}

} // namespace win32user::x11
