// Windows of other clients: a host's container of our editor, and top-level
// windows found by their class (another copy of the program).
#include <X11/Xatom.h>
#include <strings.h>

#include <algorithm>

#include "X11Display.h"
#include "X11ErrorGuard.h"

namespace win32user::x11 {

// Looks at and changes windows that other X clients own, named by plain ids that may go stale at
// any moment. The methods that take m_ give up at once when dead_ is set. Where a request names
// such a window, a RequestErrors record usually surrounds it, so a vanished window turns into a
// failed result. FindForeignTopLevel searches the window tree through FindByClass, and
// IsForeignIconic reads the state through WmState; neither helper locks. SetClassName is the
// counterpart on our own windows: it writes the class that such a search compares.
bool X11Display::ForeignWindowExists(std::uintptr_t id) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    const RequestErrors errors(dpy_);
    XWindowAttributes wa;
    const Status ok = XGetWindowAttributes(dpy_, static_cast<::Window>(id), &wa);
    return ok && !errors.Code();
}

bool X11Display::ForeignClientRect(std::uintptr_t id, RECT* out) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    const RequestErrors errors(dpy_);
    ::Window rootWindow;
    int x, y;
    unsigned w, h, border, depth;
    // XGetGeometry waits for its reply, so the record is complete here without XSync. On failure
    // *out stays untouched; on success the position is dropped, so a 640 by 480 window gives {0,
    // 0, 640, 480}.
    if (!XGetGeometry(dpy_, static_cast<::Window>(id), &rootWindow, &x, &y, &w, &h, &border,
                      &depth) ||
        errors.Code())
        return false;
    *out = RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    return true;
}

bool X11Display::ResizeForeign(std::uintptr_t id, int w, int h) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    const RequestErrors errors(dpy_);
    // X refuses a width or height of 0, so 0 and negative sizes become 1.
    XResizeWindow(dpy_, static_cast<::Window>(id), std::max(w, 1), std::max(h, 1));
    // A resize has no reply; without this round trip its error could arrive after Code() was read.
    XSync(dpy_, False);
    return errors.Code() == 0;
}

void X11Display::SetClassName(HWND root, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    if (!s || !s->topLevel)
        return;
    XClassHint hint;
    // Xlib takes non-const pointers but only reads the strings, so name need not outlive the call.
    hint.res_name = const_cast<char*>(name.c_str());
    hint.res_class = const_cast<char*>(name.c_str());
    XSetClassHint(dpy_, s->window, &hint);
    XFlush(dpy_);
}

// Client windows sit at the root or one level down, inside a window
// manager's frame.
std::uintptr_t X11Display::FindForeignTopLevel(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return 0;
    return FindByClass(DefaultRootWindow(dpy_), name, 2);
}

bool X11Display::ActivateForeign(std::uintptr_t id) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    const RequestErrors errors(dpy_);
    const ::Window win = static_cast<::Window>(id);
    XWindowAttributes wa;
    // Nothing is sent to the window or the window manager unless the window still answers.
    if (!XGetWindowAttributes(dpy_, win, &wa) || errors.Code())
        return false;
    // A minimised window is mapped again; a window manager that follows
    // the desktop conventions also raises and focuses it on request.
    XMapRaised(dpy_, win);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = win;
    e.xclient.message_type = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // from an application
    e.xclient.data.l[1] = CurrentTime;
    // The request goes to the root window with the substructure masks, because that is where a
    // window manager listens; e.xclient.window says which window is meant.
    XSendEvent(dpy_, DefaultRootWindow(dpy_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy_, False);
    // True means that the server reported no error, not that a window manager did raise the
    // window.
    return errors.Code() == 0;
}

bool X11Display::IsForeignIconic(std::uintptr_t id) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    return WmState(static_cast<::Window>(id)) == IconicState;
}

// With m_ held.
std::uintptr_t X11Display::FindByClass(::Window parent, const std::string& name, int depth) {
    ::Window rootWindow, parentWindow;
    ::Window* children = nullptr;
    unsigned count = 0;
    {
        // The block ends this record before the loop, so each level of the recursion has one for
        // its own query.
        const RequestErrors errors(dpy_);
        if (!XQueryTree(dpy_, parent, &rootWindow, &parentWindow, &children, &count) ||
            errors.Code()) {
            if (children)
                XFree(children);
            return 0;
        }
    }
    std::uintptr_t found = 0;
    // XQueryTree lists children from bottom to top, so of several matches at one level the lowest
    // in the stack is met first.
    for (unsigned i = 0; i < count && !found; ++i) {
        // Skipping also leaves out everything below our window.
        if (byWindow_.count(children[i]))
            continue; // ours
        XClassHint hint{};
        if (XGetClassHint(dpy_, children[i], &hint)) {
            if (hint.res_class && strcasecmp(hint.res_class, name.c_str()) == 0)
                found = children[i];
            if (hint.res_name)
                XFree(hint.res_name);
            if (hint.res_class)
                XFree(hint.res_class);
        }
        // A window's own class is tested before its children. From the root with depth 2, its
        // children recurse with depth 1, and there the search stops.
        if (!found && depth > 1)
            found = FindByClass(children[i], name, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

// Gives -1 when the property is absent or of another type, or the window is gone; IsForeignIconic
// then answers false.
long X11Display::WmState(::Window win) {
    const Atom wmState = XInternAtom(dpy_, "WM_STATE", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long state = -1;
    const RequestErrors errors(dpy_);
    if (XGetWindowProperty(dpy_, win, wmState, 0, 2, False, wmState, &type, &format, &items, &after,
                           &data) == Success &&
        !errors.Code() && data && items >= 1 && format == 32)
        state = reinterpret_cast<long*>(data)[0];
    if (data)
        XFree(data);
    return state;
}

} // namespace win32user::x11
