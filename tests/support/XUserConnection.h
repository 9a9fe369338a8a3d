#pragma once
// A connection of the test's own that stands for another X client (the
// user's pointer and keyboard, a window manager, a file manager). It looks at
// the windows of the program under test, which may go at any moment (a menu
// closes once chosen, a box once answered): an error about a window that
// went is that client's own business. It stays with the connection (the
// request answers failure, as Xlib's calls do) and never reaches the
// process's X error handler, which stands for the host's.
#include <X11/Xlib.h>

#include <string>

namespace druve_test {

// Null when the display cannot be opened.
::Display* OpenUserConnection(const std::string& display);
void CloseUserConnection(::Display* d);

// The code of the last error on the connection (0: none), then cleared.
int TakeUserConnectionError(::Display* d);

// A top-level window of any client with that title, or 0.
inline ::Window FindTopLevel(::Display* d, const std::string& title) {
    ::Window root, parent, *children = nullptr, found = 0;
    unsigned n = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (name == title)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace druve_test
