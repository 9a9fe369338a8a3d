// The X11 display's connection: opening and closing it, errors and a lost
// connection, and reading its events into deliveries to the window layer.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "X11Display.h"
#include "X11ErrorGuard.h"
#include "win32/UserInternal.h"

// Xlib's per-connection error hook (declared in its internal header, whose
// protocol types clash with ours). The error comes as the 32-byte wire packet:
// byte 1 is the error code, bytes 2 and 3 the low 16 bits of its request's
// serial number.
extern "C" {
using XConnectionErrorHook = int (*)(::Display*, void* wireError, XExtCodes*, int* result);
XConnectionErrorHook XESetError(::Display* display, int extension, XConnectionErrorHook hook);
}

namespace win32user::x11 {

namespace {

::Display* gOurs = nullptr;

// Errors on our connection are recorded and go no further (a foreign window
// may vanish at any time). The hook belongs to our connection alone, so the
// process-wide error handler stays the host's: nothing of the host's chain
// points into this library, which may be unloaded.
int OnXError(::Display* display, void* wireError, XExtCodes*, int* result) {
    const auto* packet = static_cast<const unsigned char*>(wireError);
    std::uint16_t sequence;
    std::memcpy(&sequence, packet + 2, sizeof sequence);
    NoteError(display, sequence, packet[1]);
    *result = 0;
    return 1;
}

// A lost connection: ours is handled by the exit handler Xlib keeps per
// connection, which it calls when this one returns (Xlib's default I/O error
// handler would end the process); another connection of the process goes to
// the handler before ours. Ours is in place only while our connection is open:
// closing it puts the previous one back when ours is still the current one.
XIOErrorHandler gPreviousIo = nullptr;
X11Display* gLive = nullptr;
void OnOurConnectionLost(::Display*, void*);

int OnXIOError(::Display* display) {
    if (display == gOurs)
        return 0;
    return gPreviousIo ? gPreviousIo(display) : 0;
}

UINT VirtualKey(KeySym k) {
    if (k >= XK_a && k <= XK_z)
        return static_cast<UINT>('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z)
        return static_cast<UINT>('A' + (k - XK_A));
    if (k >= XK_0 && k <= XK_9)
        return static_cast<UINT>('0' + (k - XK_0));
    if (k >= XK_KP_0 && k <= XK_KP_9)
        return static_cast<UINT>(VK_NUMPAD0 + (k - XK_KP_0));
    if (k >= XK_F1 && k <= XK_F12)
        return static_cast<UINT>(VK_F1 + (k - XK_F1));
    switch (k) {
    case XK_BackSpace:
        return VK_BACK;
    case XK_Tab:
        return VK_TAB;
    case XK_Return:
    case XK_KP_Enter:
        return VK_RETURN;
    case XK_Escape:
        return VK_ESCAPE;
    case XK_space:
        return VK_SPACE;
    case XK_Prior:
        return VK_PRIOR;
    case XK_Next:
        return VK_NEXT;
    case XK_End:
        return VK_END;
    case XK_Home:
        return VK_HOME;
    case XK_Left:
        return VK_LEFT;
    case XK_Up:
        return VK_UP;
    case XK_Right:
        return VK_RIGHT;
    case XK_Down:
        return VK_DOWN;
    case XK_Insert:
        return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete:
        return VK_DELETE;
    case XK_Shift_L:
    case XK_Shift_R:
        return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
        return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return VK_MENU;
    default:
        return 0;
    }
}

} // namespace

X11Display::X11Display(::Display* d) : dpy_(d) {
    wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    wmProtocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    const char* names[] = {"XdndAware",     "XdndEnter",      "XdndPosition",   "XdndStatus",
                           "XdndLeave",     "XdndDrop",       "XdndFinished",   "XdndSelection",
                           "XdndTypeList",  "XdndActionCopy", "XdndActionMove", "XdndActionLink",
                           "text/uri-list", "DRUVE_DND_DATA"};
    XInternAtoms(dpy_, const_cast<char**>(names), kAtomCount, False, atoms_);
    int major, minor;
    Bool pixmaps;
    // Shared memory only works on a local server.
    useShm_ = XShmQueryVersion(dpy_, &major, &minor, &pixmaps) == True;
    Bool supported;
    XkbSetDetectableAutoRepeat(dpy_, True, &supported); // repeats come without releases
}

// The connection goes with the display (a host may load and unload the
// plug-in many times); windows still open go with it.
X11Display::~X11Display() {
    std::lock_guard<std::mutex> lock(m_);
    char probe;
    const bool serverGone =
        dead_ || recv(ConnectionNumber(dpy_), &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    if (serverGone)
        (void)fileDialog_.release(); // its window went with the server
    else
        fileDialog_.reset();
    for (auto& [root, s] : surfaces_) {
        if (serverGone)
            ForgetShm(s); // no requests to a server that is gone
        else
            FreeShm(s);
    }
    if (font_ && !serverGone)
        XFreeFont(dpy_, font_);
    // Errors of requests still in flight (a window that went with its
    // parent) reach our connection's hook before the connection closes.
    if (!serverGone)
        XSync(dpy_, False);
    const XIOErrorHandler currentIo = XSetIOErrorHandler(gPreviousIo);
    if (currentIo != OnXIOError)
        XSetIOErrorHandler(currentIo);
    gPreviousIo = nullptr;
    // With the server already gone, Xlib would end the process on the
    // closing request: then only the socket is closed (the host's own
    // connection has met the same end).
    if (serverGone) {
        close(ConnectionNumber(dpy_));
    } else {
        UnguardConnectionErrors(dpy_);
        XCloseDisplay(dpy_);
    }
    gOurs = nullptr;
    gLive = nullptr;
}

// Called by Xlib, inside a call of ours (m_ held by this thread), when the
// connection is lost: no request goes to it again, and every window with
// a surface goes, as it goes with a foreign parent that is destroyed (the
// standalone program's main window ends the program, a host's editor is
// closed), handed to its thread by the next Pump. Modal loops of ours see
// their box or menu end.
void X11Display::ConnectionLost() {
    if (dead_.exchange(true))
        return;
    for (auto& [root, s] : surfaces_) {
        s.gone = true;
        lostRoots_.push_back(root);
    }
}

void X11Display::Pump() {
    std::vector<std::function<void()>> deliveries;
    {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_ && !lostHandedOver_) {
            for (HWND root : lostRoots_)
                deliveries.push_back([root] { RunOnOwner(root, [root] { DestroyWindow(root); }); });
            lostRoots_.clear();
            lostHandedOver_ = true;
        }
        // XPending reads the connection; the events it queued are then
        // taken without reading it again for each.
        while (!dead_ && XPending(dpy_)) {
            while (!dead_ && XQLength(dpy_) > 0) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
                Translate(ev, deliveries);
            }
        }
        // Deliveries below that send requests move these, and the next
        // loop pumps again.
        pumpedNextRequest_ = NextRequest(dpy_);
        pumpedLastRead_ = LastKnownRequestProcessed(dpy_);
    }
    // Delivered without our lock: delivery takes the window layer's locks.
    for (auto& d : deliveries)
        d();
}

bool X11Display::Untouched() {
    std::lock_guard<std::mutex> lock(m_);
    return !dead_ && XQLength(dpy_) == 0 && NextRequest(dpy_) == pumpedNextRequest_ &&
           LastKnownRequestProcessed(dpy_) == pumpedLastRead_;
}

// What a lost connection leaves: freeing it takes Xlib calls, which a
// lost connection may not get any more (another thread's would wait for
// ever). Kept, not freed.
void X11Display::KeepLost(void* p) {
    static std::vector<void*>* kept = new std::vector<void*>();
    kept->push_back(p);
}

void X11Display::Modifiers(unsigned state) {
    SetKeyDown(VK_SHIFT, (state & ShiftMask) != 0);
    SetKeyDown(VK_CONTROL, (state & ControlMask) != 0);
    SetKeyDown(VK_MENU, (state & Mod1Mask) != 0);
}

// Turns one event into a delivery; m_ is held.
void X11Display::Translate(XEvent& ev, std::vector<std::function<void()>>& out) {
    if (MenuEvent(ev) || BoxEvent(ev) || (fileDialog_ && fileDialog_->Event(ev)))
        return;
    if (ev.type == ConfigureNotify || ev.type == MapNotify) {
        // A watched window of another client restacked or mapped (raised):
        // the windows owned through it go back over it.
        auto w = watchedTops_.find(ev.type == MapNotify ? ev.xmap.window : ev.xconfigure.window);
        if (w != watchedTops_.end()) {
            for (HWND owner : w->second)
                out.push_back([owner] { RaiseOwnedWindows(owner); });
            return;
        }
    }
    auto it = byWindow_.find(ev.xany.window);
    if (it == byWindow_.end())
        return;
    const HWND root = it->second;
    Surface& s = surfaces_[root];
    switch (ev.type) {
    case Expose: {
        const RECT r{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                     ev.xexpose.y + ev.xexpose.height};
        out.push_back([root, r] { InvalidateTree(root, r); });
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& b = ev.xbutton;
        s.origin = POINT{b.x_root - b.x, b.y_root - b.y};
        const unsigned state = b.state;
        const POINT p{b.x, b.y}, screen{b.x_root, b.y_root};
        const DWORD time = static_cast<DWORD>(b.time);
        if (b.button == 4 || b.button == 5) {
            if (ev.type == ButtonPress) {
                const int delta = b.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA;
                out.push_back([=] {
                    Modifiers(state);
                    DeliverPointer(root, p, screen, PointerKind::Wheel, 0, delta, time);
                });
            }
            break;
        }
        const int button = b.button == 1 ? 0 : b.button == 3 ? 1 : b.button == 2 ? 2 : -1;
        if (button < 0)
            break;
        const PointerKind kind = ev.type == ButtonPress ? PointerKind::Down : PointerKind::Up;
        out.push_back([=] {
            Modifiers(state);
            DeliverPointer(root, p, screen, kind, button, 0, time);
        });
        break;
    }
    case MotionNotify: {
        const XMotionEvent& m = ev.xmotion;
        s.origin = POINT{m.x_root - m.x, m.y_root - m.y};
        const unsigned state = m.state;
        const POINT p{m.x, m.y}, screen{m.x_root, m.y_root};
        const DWORD time = static_cast<DWORD>(m.time);
        out.push_back([=] {
            Modifiers(state);
            DeliverPointer(root, p, screen, PointerKind::Move, 0, 0, time);
        });
        break;
    }
    case KeyPress:
    case KeyRelease: {
        char text[8] = {};
        KeySym sym = NoSymbol;
        const int n = XLookupString(&ev.xkey, text, sizeof text, &sym, nullptr);
        const UINT vk = VirtualKey(XLookupKeysym(&ev.xkey, 0));
        const unsigned char ch = n == 1 ? static_cast<unsigned char>(text[0]) : 0;
        const bool down = ev.type == KeyPress;
        const unsigned state = ev.xkey.state;
        const DWORD time = static_cast<DWORD>(ev.xkey.time);
        out.push_back([=] {
            Modifiers(state);
            if (vk)
                DeliverKey(root, vk, down, ch, time);
            else if (down)
                DeliverChar(root, ch, time);
        });
        break;
    }
    case FocusIn:
    case FocusOut: {
        const XFocusChangeEvent& f = ev.xfocus;
        if (f.detail == NotifyInferior || f.detail == NotifyPointer || f.mode == NotifyGrab ||
            f.mode == NotifyUngrab)
            break;
        const bool in = ev.type == FocusIn;
        out.push_back([root, in] { DeliverFocus(root, in); });
        break;
    }
    case ConfigureNotify: {
        const XConfigureEvent& c = ev.xconfigure;
        RefreshOrigin(s);
        if (s.topLevel && (c.width != s.width || c.height != s.height)) {
            s.width = c.width;
            s.height = c.height;
            const int w = c.width, h = c.height;
            out.push_back([root, w, h] { DeliverResize(root, w, h); });
        }
        // A top-level window raised (by another copy of the program, say)
        // must not hide the windows it owns, such as a progress dialog.
        if (s.topLevel)
            out.push_back([root] { RaiseOwnedWindows(root); });
        break;
    }
    case MapNotify:
        RefreshOrigin(s);
        if (s.topLevel)
            out.push_back([root] { RaiseOwnedWindows(root); });
        break;
    case DestroyNotify:
        // The host destroyed its container and our window with it: the
        // window goes as a child goes with its parent.
        if (ev.xdestroywindow.window == s.window && !s.gone) {
            s.gone = true;
            out.push_back([root] { RunOnOwner(root, [root] { DestroyWindow(root); }); });
        }
        break;
    case ClientMessage:
        if (ev.xclient.message_type == wmProtocols_ &&
            static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_)
            out.push_back([root] { PostMessageA(root, WM_CLOSE, 0, 0); });
        else
            DndEvent(ev.xclient, root, s, out);
        break;
    case SelectionNotify:
        DndSelection(ev.xselection, root, out);
        break;
    default:
        break;
    }
}

namespace {

void OnOurConnectionLost(::Display* display, void*) {
    // Returning lets the process go on; the display is never used again.
    if (display == gOurs && gLive)
        gLive->ConnectionLost();
}

} // namespace

} // namespace win32user::x11

namespace win32user {

Display* OpenX11Display() {
    // Before any other Xlib call of ours: Xlib is used from several threads.
    XInitThreads();
    ::Display* d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    x11::gOurs = d;
    if (XExtCodes* codes = XAddExtension(d))
        XESetError(d, codes->extension, &x11::OnXError);
    x11::GuardConnectionErrors(d);
    x11::gPreviousIo = XSetIOErrorHandler(x11::OnXIOError);
    auto* display = new x11::X11Display(d);
    x11::gLive = display;
    XSetIOErrorExitHandler(d, x11::OnOurConnectionLost, nullptr);
    return display;
}

} // namespace win32user
