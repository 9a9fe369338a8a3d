#pragma once
// A file manager on an X connection of its own, dragging files onto a window
// with the X drag-and-drop protocol (the files offered as text/uri-list), for
// the tests that check file drops on real X11 windows.
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace druve_test {

// A file manager dragging files onto a window with the X drag-and-drop
// protocol, on a connection of its own. Answers whether the drop was accepted.
inline bool DragFilesWithXdnd(const std::string& display, ::Window target, int rootX, int rootY,
                              const std::string& uriList) {
    ::Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return false;
    auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
    const ::Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atom("XdndSelection"), source, CurrentTime);
    auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = target;
        ev.xclient.message_type = atom(type);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(source);
        ev.xclient.data.l[1] = l1;
        ev.xclient.data.l[2] = l2;
        ev.xclient.data.l[3] = l3;
        ev.xclient.data.l[4] = l4;
        XSendEvent(d, target, False, NoEventMask, &ev);
        XFlush(d);
    };
    send("XdndEnter", 5L << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
    send("XdndPosition", 0, (rootX << 16) | rootY, CurrentTime,
         static_cast<long>(atom("XdndActionCopy")));
    bool accepted = false, finished = false, dropSent = false;
    // The target answers when its thread gets to it; the bound only guards
    // against a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!finished && std::chrono::steady_clock::now() < end) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == SelectionRequest) {
                const XSelectionRequestEvent& r = ev.xselectionrequest;
                XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uriList.data()),
                                static_cast<int>(uriList.size()));
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.property = r.property;
                reply.xselection.time = r.time;
                XSendEvent(d, r.requestor, False, NoEventMask, &reply);
                XFlush(d);
            } else if (ev.type == ClientMessage && ev.xclient.message_type == atom("XdndStatus")) {
                if ((ev.xclient.data.l[1] & 1) && !dropSent) {
                    send("XdndDrop", 0, CurrentTime, 0, 0);
                    dropSent = true;
                }
            } else if (ev.type == ClientMessage &&
                       ev.xclient.message_type == atom("XdndFinished")) {
                accepted = (ev.xclient.data.l[1] & 1) != 0;
                finished = true;
            }
        }
        usleep(10000);
    }
    XDestroyWindow(d, source);
    XCloseDisplay(d);
    return finished && accepted;
}

} // namespace druve_test
