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

} // namespace druve_test
