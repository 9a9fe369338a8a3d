// Keeps every X error of our connection with us. Xlib offers a connection's
// own error hook only for errors it meets while waiting for a reply; an error
// read with the events (a request on a window the host has just destroyed,
// and ours with it) goes to the process-wide handler, which a host may not
// have set: Xlib's default prints it and ends the process. A handler on the
// connection's own chain sees every error before that.
#include "X11ErrorGuard.h"

#include <mutex>

// Last: its min and max macros would break the standard headers.
#include <X11/Xlibint.h>

namespace win32user::x11 {

namespace {

_XAsyncHandler gGuard;
::Display* gGuarded = nullptr;

// The records alive, each on its thread's stack. Errors are read by whichever
// thread reads the connection, inside Xlib: the list has a lock of its own,
// never held while calling Xlib.
std::mutex gRecordsLock;
RequestErrors* gRecords = nullptr;

Bool KeepError(::Display* d, xReply* rep, char*, int, XPointer) {
    if (rep->generic.type != X_Error)
        return False;
    const auto* error = reinterpret_cast<const xError*>(rep);
    NoteError(d, error->sequenceNumber, error->errorCode);
    return True;
}

} // namespace

void NoteError(::Display* d, unsigned sequence, int code) {
    // The full serial: the latest request sent whose low 16 bits are the
    // packet's (the error's request has been sent; far fewer than 65536
    // requests are ever outstanding). Serials wrap (at 2^32 in a 32-bit
    // build): every comparison below is of unsigned differences.
    const unsigned long sent = NextRequest(d) - 1;
    unsigned long serial = (sent & ~0xFFFFUL) | (sequence & 0xFFFFU);
    if (serial - sent - 1 < 0x10000UL) // above sent: the previous round of 65536
        serial -= 0x10000UL;
    std::lock_guard<std::mutex> lock(gRecordsLock);
    for (RequestErrors* r = gRecords; r; r = r->next_) {
        if (r->display_ == d && r->code_ == 0 && serial - r->first_ <= sent - r->first_)
            r->code_ = code;
    }
}

RequestErrors::RequestErrors(::Display* d) : display_(d), first_(NextRequest(d)) {
    std::lock_guard<std::mutex> lock(gRecordsLock);
    next_ = gRecords;
    gRecords = this;
}

RequestErrors::~RequestErrors() {
    std::lock_guard<std::mutex> lock(gRecordsLock);
    for (RequestErrors** r = &gRecords; *r; r = &(*r)->next_) {
        if (*r == this) {
            *r = next_;
            break;
        }
    }
}

int RequestErrors::Code() const {
    std::lock_guard<std::mutex> lock(gRecordsLock);
    return code_;
}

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
