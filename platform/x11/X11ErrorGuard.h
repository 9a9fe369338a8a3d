// The guard that keeps every X error of our connection away from the
// process-wide error handler (see X11ErrorGuard.cpp), and the record that
// gives each error to the request that caused it. One connection at a time:
// the one the window layer opens.
#pragma once

#include <X11/Xlib.h>

namespace win32user::x11 {

void GuardConnectionErrors(::Display* d);
void UnguardConnectionErrors(::Display* d);

// An error read on d: sequence is the 16-bit request number of the wire
// packet. Called by the connection's error hooks, inside Xlib.
void NoteError(::Display* d, unsigned sequence, int code);

// The errors of the requests sent on d while it lives. An error arrives after
// its request, often during a later call (one that waits for a reply or
// syncs): it is matched to its request by serial number, so that an error of
// a request made before this record never counts as one of this record's.
class RequestErrors {
public:
    explicit RequestErrors(::Display* d);
    ~RequestErrors();
    RequestErrors(const RequestErrors&) = delete;
    RequestErrors& operator=(const RequestErrors&) = delete;

    // The code of the first error of a request sent since this record was
    // made (0: none). Complete once those requests have been answered: a
    // reply to the last of them, or XSync.
    int Code() const;

private:
    friend void NoteError(::Display*, unsigned, int);
    ::Display* display_;
    unsigned long first_;
    int code_ = 0;
    RequestErrors* next_ = nullptr;
};

} // namespace win32user::x11
