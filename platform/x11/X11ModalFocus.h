// The keyboard focus of a modal window of ours (a message box, the file
// dialog). Without a window manager nobody gives a new top-level window the
// focus, so its keys would still go to the window under it: the window takes
// the focus itself once it is mapped, and hands it back to the window that had
// it when it goes. Errors (a window that went meanwhile) are recorded by the
// connection's error hook and go no further.
#pragma once

#include <X11/Xlib.h>

namespace win32user::x11 {

class ModalFocus {
public:
    // Before the window is mapped: the focus it will hand back.
    void Remember(::Display* d) {
        int revert = RevertToParent;
        XGetInputFocus(d, &before_, &revert);
        revert_ = revert;
    }
    // At the window's MapNotify (focus may only go to a viewable window).
    static void Take(::Display* d, ::Window w) { XSetInputFocus(d, w, RevertToParent, CurrentTime); }
    // Before the window is destroyed, while it still holds the focus: the
    // window that had it before gets it back, when it is still there.
    void GiveBack(::Display* d, ::Window w) {
        ::Window now = None;
        int revert = RevertToParent;
        XGetInputFocus(d, &now, &revert);
        if (now != w)
            return; // the focus has moved on by itself
        if (before_ == None || before_ == PointerRoot) {
            XSetInputFocus(d, before_, revert_, CurrentTime);
            return;
        }
        XWindowAttributes wa;
        if (XGetWindowAttributes(d, before_, &wa) && wa.map_state == IsViewable)
            XSetInputFocus(d, before_, revert_, CurrentTime);
        else
            XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    }

private:
    ::Window before_ = PointerRoot;
    int revert_ = RevertToPointerRoot;
};

} // namespace win32user::x11
