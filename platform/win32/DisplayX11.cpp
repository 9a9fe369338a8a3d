// The X11 display: one connection of our own, opened after XInitThreads. Every
// native window is an X11 window (top-level, or a child of a foreign window
// such as a host's editor container); its child windows are drawn into it and
// get their input through it. Events are read by the message loops of the
// threads that own native windows (Pump) and delivered to the owners' queues.
// Every Xlib call goes through one lock of ours.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <strings.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Display.h"
#include "FileDialogX11.h"
#include "UserInternal.h"
#include "Win32Ole.h"

// Xlib's per-connection error hook (declared in its internal header, whose
// protocol types clash with ours). The error comes as the 32-byte wire packet:
// byte 1 is the error code.
extern "C" {
using XConnectionErrorHook = int (*)(::Display*, void* wireError, XExtCodes*, int* result);
XConnectionErrorHook XESetError(::Display* display, int extension, XConnectionErrorHook hook);
}

namespace win32user {

namespace {

::Display* gOurs = nullptr;
// The code of the last error on our connection. A method that needs the outcome clears it, makes
// its request, waits for a reply or syncs, and then tests it; without the round trip the error
// might not have arrived yet.
int gLastError = 0;

// Errors on our connection are recorded and go no further (a foreign window
// may vanish at any time). The hook belongs to our connection alone, so the
// process-wide error handler stays the host's: nothing of the host's chain
// points into this library, which may be unloaded.
int OnXError(::Display*, void* wireError, XExtCodes*, int* result) {
    // Codes are never 0 for a real error, so 0 can mean that none came.
    gLastError = static_cast<const unsigned char*>(wireError)[1];
    *result = 0;
    // A nonzero return tells Xlib that the error has been dealt with.
    return 1;
}

// A lost connection: ours is handled by the exit handler Xlib keeps per
// connection, which it calls when this one returns (Xlib's default I/O error
// handler would end the process); another connection of the process goes to
// the handler before ours. Ours is in place only while our connection is open:
// closing it puts the previous one back when ours is still the current one.
XIOErrorHandler gPreviousIo = nullptr;
class X11Display;
// The display that hears of a lost connection. It is null until the constructor has returned and
// again after the destructor, which is why OnOurConnectionLost tests it.
X11Display* gLive = nullptr;
void OnOurConnectionLost(::Display*, void*);

int OnXIOError(::Display* display) {
    if (display == gOurs)
        return 0;
    return gPreviousIo ? gPreviousIo(display) : 0;
}

// Upper and lower case letters give the same code, as Windows key codes do: XK_c and XK_C both
// become 'C'. The ranges rely on the keysyms in them being consecutive. 0 means no virtual key,
// and Translate then falls back to the character alone.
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

// Picks a glyph of the X cursor font for a system cursor id. An id without a case gets the arrow,
// so ShowCursor always has a shape to create.
unsigned FontCursorOf(std::uintptr_t id) {
    switch (id) {
    case 32513:
        return XC_xterm;
    case 32514:
        return XC_watch;
    case 32515:
        return XC_crosshair;
    case 32644:
        return XC_sb_h_double_arrow;
    case 32649:
        return XC_hand2;
    default:
        return XC_left_ptr;
    }
}

// The X side of one native window. The size is the one last requested or reported, at least 1x1
// when created or moved, and Put clips against it. The origin is a cached screen position, so that
// Origin needs no round trip to the server.
struct Surface {
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    int width = 0, height = 0;
    POINT origin{};
    bool topLevel = false;
    // Once set, Find hides the surface, so no more requests name its window. The entry stays until
    // DestroySurface releases what is left.
    bool gone = false; // destroyed with its foreign parent
    // The shared-memory image, when the server offers MIT-SHM.
    XShmSegmentInfo shm{};
    XImage* shmImage = nullptr;
};

class X11Display : public Display {
public:
    // Runs after OpenX11Display has installed the error hooks, because it already makes requests.
    explicit X11Display(::Display* d) : dpy_(d) {
        wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
        wmProtocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        // In the order of the enum that indexes atoms_, from kAware to kProperty. A name added
        // here needs its enumerator at the same place, before kAtomCount.
        const char* names[] = {
            "XdndAware",      "XdndEnter",      "XdndPosition",  "XdndStatus",    "XdndLeave",
            "XdndDrop",       "XdndFinished",   "XdndSelection", "XdndTypeList",  "XdndActionCopy",
            "XdndActionMove", "XdndActionLink", "text/uri-list", "DRUVE_DND_DATA"};
        XInternAtoms(dpy_, const_cast<char**>(names), kAtomCount, False, atoms_);
        int major, minor;
        Bool pixmaps;
        // Shared memory only works on a local server.
        useShm_ = XShmQueryVersion(dpy_, &major, &minor, &pixmaps) == True;
        Bool supported;
        // Without this a held key would arrive as release and press pairs, and each repeat would
        // look like a new stroke.
        XkbSetDetectableAutoRepeat(dpy_, True, &supported); // repeats come without releases
    }

    // The connection goes with the display (a host may load and unload the
    // plug-in many times); windows still open go with it.
    ~X11Display() override {
        std::lock_guard<std::mutex> lock(m_);
        char probe;
        // Peeking takes no bytes from Xlib's stream. A result of 0 means the server has closed its
        // end; an idle but living connection gives -1 and waiting data gives 1. So a loss is
        // noticed even when no Xlib call has met it yet.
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
        // Xlib has no call that just reads the handler, so the previous one is set and the
        // returned one examined. If that was not ours, somebody installed a handler after us, and
        // it goes back in place.
        const XIOErrorHandler currentIo = XSetIOErrorHandler(gPreviousIo);
        if (currentIo != OnXIOError)
            XSetIOErrorHandler(currentIo);
        gPreviousIo = nullptr;
        // With the server already gone, Xlib would end the process on the
        // closing request: then only the socket is closed (the host's own
        // connection has met the same end).
        if (serverGone)
            close(ConnectionNumber(dpy_));
        else
            XCloseDisplay(dpy_);
        gOurs = nullptr;
        gLive = nullptr;
    }

    bool IsX11() const override { return true; }

    bool CreateSurface(HWND root, std::uintptr_t foreignParent, const RECT& rect,
                       const std::string& title, bool resizable) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        gLastError = 0;
        // Without a foreign parent the window is a child of the screen's root window, which makes
        // it a top-level one.
        const ::Window parent =
            foreignParent ? static_cast<::Window>(foreignParent) : DefaultRootWindow(dpy_);
        XSetWindowAttributes attrs{};
        attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                           KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;
        // With no background the server does not clear exposed areas itself; the old pixels stay
        // until Put draws over them, which avoids a flash.
        attrs.background_pixmap = None;
        // X refuses windows of zero width or height, so an empty rectangle becomes 1x1.
        const int w = std::max<int>(rect.right - rect.left, 1);
        const int h = std::max<int>(rect.bottom - rect.top, 1);
        const ::Window win =
            XCreateWindow(dpy_, parent, rect.left, rect.top, w, h, 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWEventMask | CWBackPixmap, &attrs);
        // XCreateWindow returns an id without waiting for the server. The sync brings back an
        // error, such as a foreign parent that no longer exists, before the id is used.
        XSync(dpy_, False);
        if (gLastError || !win)
            return false;
        // Visual and depth were copied from the parent, so they have to be asked for; Put needs
        // both to build images that match the window.
        XWindowAttributes wa;
        XGetWindowAttributes(dpy_, win, &wa);
        Surface s;
        s.window = win;
        s.visual = wa.visual;
        s.depth = wa.depth;
        s.width = w;
        s.height = h;
        s.topLevel = !foreignParent;
        s.gc = XCreateGC(dpy_, win, 0, nullptr);
        if (s.topLevel) {
            XStoreName(dpy_, win, title.c_str());
            // With this the close button sends a message, which Translate turns into WM_CLOSE;
            // otherwise the window manager may cut the connection.
            XSetWMProtocols(dpy_, win, &wmDelete_, 1);
            XSizeHints* hints = XAllocSizeHints();
            hints->flags = PPosition | PSize;
            hints->x = rect.left;
            hints->y = rect.top;
            hints->width = w;
            hints->height = h;
            // Equal minimum and maximum sizes tell the window manager that the user may not resize
            // the window.
            if (!resizable) {
                hints->flags |= PMinSize | PMaxSize;
                hints->min_width = hints->max_width = w;
                hints->min_height = hints->max_height = h;
            }
            XSetWMNormalHints(dpy_, win, hints);
            XFree(hints);
        }
        // Files can be dropped on every surface (drag-and-drop protocol version 5).
        const Atom version = 5;
        // For format 32 Xlib reads an array of long, whatever the width of long is, and an Atom
        // has that size.
        XChangeProperty(dpy_, win, atoms_[kAware], XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&version), 1);
        surfaces_[root] = s;
        byWindow_[win] = root;
        // Works on the stored entry, not on the local copy, which is dropped on return.
        RefreshOrigin(surfaces_[root]);
        return true;
    }

    void DestroySurface(HWND root) override {
        std::lock_guard<std::mutex> lock(m_);
        // Looks in the map itself, since Find hides surfaces whose window is gone, and their
        // graphics context and shared memory still have to be released.
        auto it = surfaces_.find(root);
        if (it == surfaces_.end())
            return;
        if (dead_) {
            ForgetShm(it->second);
            KeepLost(it->second.gc);
        } else {
            FreeShm(it->second);
            XFreeGC(dpy_, it->second.gc);
            // A window that went with its foreign parent must not be destroyed a second time.
            if (!it->second.gone)
                XDestroyWindow(dpy_, it->second.window);
            XFlush(dpy_);
        }
        // Both maps lose the entry together. A DestroyNotify for this window that arrives later
        // finds no root and is dropped by Translate.
        byWindow_.erase(it->second.window);
        surfaces_.erase(it);
    }

    void ShowSurface(HWND root, bool show) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        if (Surface* s = Find(root)) {
            if (show)
                XMapRaised(dpy_, s->window);
            else
                XUnmapWindow(dpy_, s->window);
            XFlush(dpy_);
        }
    }

    void MoveSurface(HWND root, const RECT& rect) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        if (Surface* s = Find(root)) {
            // Recorded before the server answers, so that the ConfigureNotify this causes finds
            // the same size and delivers no resize. From 400x300 to 500x300, the event reports
            // 500x300 and is taken as a mere move; a resize by the user still differs and is
            // delivered.
            s->width = std::max<int>(rect.right - rect.left, 1);
            s->height = std::max<int>(rect.bottom - rect.top, 1);
            XMoveResizeWindow(dpy_, s->window, rect.left, rect.top, s->width, s->height);
            XFlush(dpy_);
        }
    }

    void SetTitle(HWND root, const std::string& title) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        if (Surface* s = Find(root); s && s->topLevel) {
            XStoreName(dpy_, s->window, title.c_str());
            XFlush(dpy_);
        }
    }

    POINT Origin(HWND root) override {
        std::lock_guard<std::mutex> lock(m_);
        // The cached value, refreshed by pointer, configure and map events. A missing surface, or
        // one already gone, gives (0, 0).
        Surface* s = Find(root);
        return s ? s->origin : POINT{0, 0};
    }

    // Cuts the block to the clip and the surface, then sends it through shared memory if possible
    // and as a plain image otherwise. The caller's rows are no longer needed on return.
    void Put(HWND root, const RECT& clip, int x, int y, int w, int h, const std::uint8_t* bgra,
             int stride) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        // The rows hold four bytes per pixel, which fits the 32-bit pixels used at these two
        // depths; at any other depth nothing is drawn.
        if (!s || (s->depth != 24 && s->depth != 32))
            return;
        const int left = std::max({x, static_cast<int>(clip.left), 0});
        const int top = std::max({y, static_cast<int>(clip.top), 0});
        const int right = std::min({x + w, static_cast<int>(clip.right), s->width});
        const int bottom = std::min({y + h, static_cast<int>(clip.bottom), s->height});
        if (right <= left || bottom <= top)
            return;
        const int cw = right - left, ch = bottom - top;
        // The first visible pixel in the caller's block: with x = 10 and a clip that starts at 50,
        // it lies (50 - 10) * 4 = 160 bytes into its row.
        const std::uint8_t* first =
            bgra + static_cast<std::size_t>(top - y) * stride + (left - x) * 4;
        if (useShm_ && EnsureShm(*s)) {
            XImage* img = s->shmImage;
            // Copied row by row into the top left corner of the segment, because the caller's
            // stride and the image's bytes_per_line differ in general.
            for (int row = 0; row < ch; ++row)
                std::memcpy(img->data + static_cast<std::size_t>(row) * img->bytes_per_line,
                            first + static_cast<std::size_t>(row) * stride,
                            static_cast<std::size_t>(cw) * 4);
            XShmPutImage(dpy_, s->window, s->gc, img, 0, 0, left, top, cw, ch, False);
            XSync(dpy_, False); // the segment is written again by the next put
            return;
        }
        // The image borrows the caller's rows; B,G,R,A in memory is the
        // little-endian word 0xAARRGGBB that a 24- or 32-bit TrueColor visual reads.
        XImage* img = XCreateImage(dpy_, s->visual, s->depth, ZPixmap, 0,
                                   const_cast<char*>(reinterpret_cast<const char*>(first)), cw, ch,
                                   32, stride);
        if (!img)
            return;
        // States the order of the caller's bytes, so that Xlib swaps them if the server wants the
        // other one.
        img->byte_order = LSBFirst;
        XPutImage(dpy_, s->window, s->gc, img, 0, 0, left, top, cw, ch);
        img->data = nullptr; // not ours to free
        XDestroyImage(img);
        XFlush(dpy_);
    }

    void ShowCursor(HWND root, std::uintptr_t id) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        if (!s)
            return;
        // Cursors are created at first use and kept per id. A new map entry is 0, which means not
        // created yet.
        Cursor& c = cursors_[id];
        if (!c)
            c = XCreateFontCursor(dpy_, FontCursorOf(id));
        XDefineCursor(dpy_, s->window, c);
        XFlush(dpy_);
    }

    void GrabPointer(HWND root, bool grab) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        if (!s)
            return;
        // With owner_events False, the pointer's events are reported relative to this window even
        // when the pointer is over another one or outside, as a captured drag needs.
        if (grab)
            XGrabPointer(dpy_, s->window, False,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime);
        else
            XUngrabPointer(dpy_, CurrentTime);
        XFlush(dpy_);
    }

    void FocusSurface(HWND root) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        if (!s)
            return;
        XWindowAttributes wa;
        // Giving the focus to a window that is not viewable is an error in X, for example before
        // it has been mapped.
        if (XGetWindowAttributes(dpy_, s->window, &wa) && wa.map_state == IsViewable)
            XSetInputFocus(dpy_, s->window, RevertToParent, CurrentTime);
        XFlush(dpy_);
    }

    // After a lost connection this gives 0 too, since ConnectionLost marks the surfaces as gone.
    std::uintptr_t NativeWindow(HWND root) override {
        std::lock_guard<std::mutex> lock(m_);
        Surface* s = Find(root);
        return s ? static_cast<std::uintptr_t>(s->window) : 0;
    }

    bool ForeignWindowExists(std::uintptr_t id) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        gLastError = 0;
        XWindowAttributes wa;
        // The call waits for its reply, so an error for an unknown id has already reached
        // gLastError when it is tested.
        const Status ok = XGetWindowAttributes(dpy_, static_cast<::Window>(id), &wa);
        return ok && !gLastError;
    }

    // Only the size is taken from the geometry; a client rectangle starts at (0, 0). On failure
    // the caller's rectangle is left as it was.
    bool ForeignClientRect(std::uintptr_t id, RECT* out) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        gLastError = 0;
        ::Window rootWindow;
        int x, y;
        unsigned w, h, border, depth;
        if (!XGetGeometry(dpy_, static_cast<::Window>(id), &rootWindow, &x, &y, &w, &h, &border,
                          &depth) ||
            gLastError)
            return false;
        *out = RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
        return true;
    }

    bool ResizeForeign(std::uintptr_t id, int w, int h) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        gLastError = 0;
        XResizeWindow(dpy_, static_cast<::Window>(id), std::max(w, 1), std::max(h, 1));
        // The resize itself has no reply, so its error shows up only after a round trip.
        XSync(dpy_, False);
        return gLastError == 0;
    }

    void SetClassName(HWND root, const std::string& name) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        if (!s || !s->topLevel)
            return;
        XClassHint hint;
        // XSetClassHint only reads the strings, so the casts do not let anything write into the
        // name.
        hint.res_name = const_cast<char*>(name.c_str());
        hint.res_class = const_cast<char*>(name.c_str());
        XSetClassHint(dpy_, s->window, &hint);
        XFlush(dpy_);
    }

    // Client windows sit at the root or one level down, inside a window
    // manager's frame.
    std::uintptr_t FindForeignTopLevel(const std::string& name) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return 0;
        gLastError = 0;
        return FindByClass(DefaultRootWindow(dpy_), name, 2);
    }

    bool ActivateForeign(std::uintptr_t id) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        gLastError = 0;
        const ::Window win = static_cast<::Window>(id);
        XWindowAttributes wa;
        if (!XGetWindowAttributes(dpy_, win, &wa) || gLastError)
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
        XSendEvent(dpy_, DefaultRootWindow(dpy_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync(dpy_, False);
        return gLastError == 0;
    }

    bool IsForeignIconic(std::uintptr_t id) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        // A window without a readable state gives -1 from WmState and so counts as not minimised.
        return WmState(static_cast<::Window>(id)) == IconicState;
    }

    void IconifySurface(HWND root, bool iconify) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        if (!s || !s->topLevel)
            return;
        if (iconify)
            XIconifyWindow(dpy_, s->window, DefaultScreen(dpy_));
        else
            XMapRaised(dpy_, s->window);
        XFlush(dpy_);
    }

    // Opens the window, takes the pointer and the keyboard, and returns at once. Events reach the
    // menu through Pump, and the caller asks MenuFinished and then calls CloseMenu, without which
    // no second menu can open.
    bool OpenMenu(const std::vector<MenuLine>& lines, POINT at) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        if (menu_.window || lines.empty())
            return false;
        if (!font_)
            font_ = XLoadQueryFont(dpy_, "fixed");
        if (!font_)
            return false;
        menu_ = MenuState{};
        menu_.lines = lines;
        // Three pixels above and below the text. DrawMenu and MenuLineAt use the same height and
        // the same margin of 2, so what is drawn and what is hit agree.
        menu_.rowHeight = font_->ascent + font_->descent + 6;
        int width = 40;
        // Labels start 20 pixels in, after room for the check mark, which leaves 12 at the right
        // of the widest one.
        for (const MenuLine& l : lines)
            width = std::max(
                width, XTextWidth(font_, l.label.c_str(), static_cast<int>(l.label.size())) + 32);
        menu_.width = width;
        menu_.height = menu_.rowHeight * static_cast<int>(lines.size()) + 4;
        // Kept on the screen, as a system menu is.
        const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_));
        const int sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
        // On a screen 1920 wide, a menu of 120 asked for at 1900 opens at 1800. The outer max
        // keeps the left and top edges visible when the menu is larger than the screen.
        const int x = std::max(0, std::min<int>(at.x, sw - menu_.width));
        const int y = std::max(0, std::min<int>(at.y, sh - menu_.height));
        XSetWindowAttributes attrs{};
        // The window manager leaves such a window alone: no frame, and it appears exactly where it
        // was placed.
        attrs.override_redirect = True;
        attrs.background_pixel = 0xF0F0F0;
        attrs.border_pixel = 0x808080;
        attrs.event_mask =
            ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
        menu_.window =
            XCreateWindow(dpy_, DefaultRootWindow(dpy_), x, y, menu_.width, menu_.height, 1,
                          CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &attrs);
        menu_.gc = XCreateGC(dpy_, menu_.window, 0, nullptr);
        XSetFont(dpy_, menu_.gc, font_->fid);
        XMapRaised(dpy_, menu_.window);
        // A pointer grab fails on a window that is not viewable yet, so the mapping has to reach
        // the server first.
        XSync(dpy_, False);
        // With owner_events True, a press on another window of ours is reported for that window;
        // MenuEvent recognises it there and dismisses the menu.
        XGrabPointer(dpy_, menu_.window, True,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
        XGrabKeyboard(dpy_, menu_.window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        XFlush(dpy_);
        return true;
    }

    bool MenuFinished(int* index) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_) {
            *index = -1;
            return true;
        }
        *index = menu_.chosen;
        return menu_.done || !menu_.window;
    }

    // Gives back both grabs before the window goes. Resetting the state clears menu_.window, which
    // is what allows the next OpenMenu.
    void CloseMenu() override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_) {
            menu_ = MenuState{};
            return;
        }
        if (!menu_.window)
            return;
        XUngrabKeyboard(dpy_, CurrentTime);
        XUngrabPointer(dpy_, CurrentTime);
        XFreeGC(dpy_, menu_.gc);
        XDestroyWindow(dpy_, menu_.window);
        XFlush(dpy_);
        menu_ = MenuState{};
    }

    bool OpenBox(const std::string& caption, const std::vector<std::string>& lines,
                 const std::vector<std::string>& buttons, int escapeButton) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        if (box_.window || buttons.empty())
            return false;
        if (!font_)
            font_ = XLoadQueryFont(dpy_, "fixed");
        if (!font_)
            return false;
        box_ = BoxState{};
        box_.lines = lines;
        box_.buttons = buttons;
        box_.escape = escapeButton;
        const int lineHeight = font_->ascent + font_->descent + 2;
        // Room for the row of buttons, which a longer text line can widen: two buttons take 2 * 90
        // + 20 = 200 pixels.
        int width = static_cast<int>(buttons.size()) * (kButtonW + 10) + 20;
        for (const std::string& l : lines)
            width = std::max(width, XTextWidth(font_, l.c_str(), static_cast<int>(l.size())) + 40);
        box_.width = width;
        box_.height = 20 + lineHeight * static_cast<int>(lines.size()) + 20 + kButtonH + 16;
        const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_));
        const int sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
        XSetWindowAttributes attrs{};
        attrs.background_pixel = 0xF0F0F0;
        attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask;
        // Centred on the screen; a box larger than the screen starts at its left or top edge.
        box_.window = XCreateWindow(dpy_, DefaultRootWindow(dpy_), std::max(0, (sw - width) / 2),
                                    std::max(0, (sh - box_.height) / 2), width, box_.height, 0,
                                    CopyFromParent, InputOutput, CopyFromParent,
                                    CWBackPixel | CWEventMask, &attrs);
        box_.gc = XCreateGC(dpy_, box_.window, 0, nullptr);
        XSetFont(dpy_, box_.gc, font_->fid);
        XStoreName(dpy_, box_.window, caption.c_str());
        XSetWMProtocols(dpy_, box_.window, &wmDelete_, 1);
        XSizeHints* hints = XAllocSizeHints();
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = box_.height;
        XSetWMNormalHints(dpy_, box_.window, hints);
        XFree(hints);
        XMapRaised(dpy_, box_.window);
        XFlush(dpy_);
        return true;
    }

    // With the connection lost the box counts as closed by Escape. Otherwise it reports what
    // BoxEvent recorded, and without an open box the answer is true as well.
    bool BoxFinished(int* button) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_) {
            *button = box_.escape;
            return true;
        }
        *button = box_.chosen;
        return box_.done || !box_.window;
    }

    void CloseBox() override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_) {
            box_ = BoxState{};
            return;
        }
        if (!box_.window)
            return;
        XFreeGC(dpy_, box_.gc);
        XDestroyWindow(dpy_, box_.window);
        XFlush(dpy_);
        box_ = BoxState{};
    }

    bool OpenFileDialog(const Win32Test::FileDialogView& view) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return false;
        if (fileDialog_)
            return false;
        if (!font_)
            font_ = XLoadQueryFont(dpy_, "fixed");
        if (!font_)
            return false;
        // The dialog borrows the connection and the font shared with menus and boxes, so it has to
        // go before the font is freed, as the destructor does.
        fileDialog_ = std::make_unique<X11FileDialog>(dpy_, font_, wmProtocols_, wmDelete_);
        if (!fileDialog_->Open(view)) {
            // A dialog object left behind would make each later call fail at the test above.
            fileDialog_.reset();
            return false;
        }
        return true;
    }

    void UpdateFileDialog(const Win32Test::FileDialogView& view) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        if (fileDialog_)
            fileDialog_->Update(view);
    }

    bool FileDialogAction(Win32Test::FileDialogAnswer* out) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_) {
            *out = Win32Test::FileDialogAnswer{}; // cancelled
            return true;
        }
        // False while no dialog is open or the user has done nothing new, so it can be polled.
        return fileDialog_ && fileDialog_->TakeAction(out);
    }

    void CloseFileDialog() override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_) {
            (void)fileDialog_.release(); // its requests would go nowhere
            return;
        }
        fileDialog_.reset();
    }

    void DragReply(HWND root, DWORD effect, bool finished) override {
        std::lock_guard<std::mutex> lock(m_);
        if (dead_)
            return;
        Surface* s = Find(root);
        // Only the drag now over this window may be answered. A reply that comes after the source
        // has left, or after the final one, finds no source and is dropped.
        if (!s || !dnd_.source || dnd_.root != root)
            return;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = dnd_.source;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(s->window);
        // One action is named even if the effect has several bits; copy wins over move, and move
        // over link.
        const long action = static_cast<long>(effect & DROPEFFECT_COPY   ? atoms_[kActionCopy]
                                              : effect & DROPEFFECT_MOVE ? atoms_[kActionMove]
                                              : effect & DROPEFFECT_LINK ? atoms_[kActionLink]
                                                                         : None);
        if (finished) {
            ev.xclient.message_type = atoms_[kFinished];
            ev.xclient.data.l[1] = effect ? 1 : 0;
            ev.xclient.data.l[2] = action;
            // The drop ends the drag. The next one starts with its own enter message.
            dnd_ = DndState{};
        } else {
            ev.xclient.message_type = atoms_[kStatus];
            ev.xclient.data.l[1] = effect ? 1 : 0; // no rectangle: positions keep coming
            ev.xclient.data.l[4] = action;
        }
        // Sent to the source's window with no event mask, so it goes to the client that created
        // that window.
        XSendEvent(dpy_, ev.xclient.window, False, NoEventMask, &ev);
        XFlush(dpy_);
    }

    // A lost connection gives no descriptor to wait on (it would be readable
    // for ever) once the windows it took have been handed to their threads;
    // until then its hang-up wakes the threads that wait on it, which pump.
    int EventFd() override { return dead_ && lostHandedOver_ ? -1 : ConnectionNumber(dpy_); }

    // Called by Xlib, inside a call of ours (m_ held by this thread), when the
    // connection is lost: no request goes to it again, and every window with
    // a surface goes, as it goes with a foreign parent that is destroyed (the
    // standalone program's main window ends the program, a host's editor is
    // closed), handed to its thread by the next Pump. Modal loops of ours see
    // their box or menu end.
    void ConnectionLost() {
        // The exchange lets the first call through and no other, so the windows are listed once.
        if (dead_.exchange(true))
            return;
        for (auto& [root, s] : surfaces_) {
            s.gone = true;
            lostRoots_.push_back(root);
        }
    }

    // Reads the waiting events under the lock, turning them into closures, and runs these in order
    // after the lock is released. Anything a closure needs is copied into it, since surfaces and
    // drag state may change before it runs.
    void Pump() override {
        std::vector<std::function<void()>> deliveries;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (dead_ && !lostHandedOver_) {
                for (HWND root : lostRoots_)
                    deliveries.push_back(
                        [root] { RunOnOwner(root, [root] { DestroyWindow(root); }); });
                lostRoots_.clear();
                lostHandedOver_ = true;
            }
            // XPending never blocks, and XNextEvent does not either when events are queued. dead_
            // is tested on each round because the loss of the connection can be discovered inside
            // these calls.
            while (!dead_ && XPending(dpy_)) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
                Translate(ev, deliveries);
            }
        }
        // Delivered without our lock: delivery takes the window layer's locks.
        for (auto& d : deliveries)
            d();
    }

    // With m_ held.
    std::uintptr_t FindByClass(::Window parent, const std::string& name, int depth) {
        ::Window rootWindow, parentWindow;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy_, parent, &rootWindow, &parentWindow, &children, &count) || gLastError)
            return 0;
        std::uintptr_t found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            // Windows of this process must not be found as foreign ones, even with the same class.
            if (byWindow_.count(children[i]))
                continue; // ours
            XClassHint hint{};
            if (XGetClassHint(dpy_, children[i], &hint)) {
                // Compared without regard to case, as Windows compares class names.
                if (hint.res_class && strcasecmp(hint.res_class, name.c_str()) == 0)
                    found = children[i];
                if (hint.res_name)
                    XFree(hint.res_name);
                if (hint.res_class)
                    XFree(hint.res_class);
            }
            gLastError = 0; // a window may go while we look
            // Starting with depth 2, this looks at the root's children and at their children, and
            // no deeper. The match on a window itself is tried before its children.
            if (!found && depth > 1)
                found = FindByClass(children[i], name, depth - 1);
        }
        if (children)
            XFree(children);
        return found;
    }

    // Reads the state that a window manager keeps on a client window; -1 when there is none or the
    // window has gone.
    long WmState(::Window win) {
        gLastError = 0;
        const Atom wmState = XInternAtom(dpy_, "WM_STATE", False);
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        long state = -1;
        if (XGetWindowProperty(dpy_, win, wmState, 0, 2, False, wmState, &type, &format, &items,
                               &after, &data) == Success &&
            !gLastError && data && items >= 1 && format == 32)
            state = reinterpret_cast<long*>(data)[0];
        if (data)
            XFree(data);
        return state;
    }

private:
    // With m_ held. Null for an unknown root and for a window that is already gone, so callers
    // need a single test.
    Surface* Find(HWND root) {
        auto it = surfaces_.find(root);
        return it == surfaces_.end() || it->second.gone ? nullptr : &it->second;
    }

    // Asks the server, since the position inside a window manager's frame or a host's container
    // says nothing about the screen. If that fails, the old origin stays.
    void RefreshOrigin(Surface& s) {
        int x = 0, y = 0;
        ::Window child;
        if (XTranslateCoordinates(dpy_, s.window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child))
            s.origin = POINT{x, y};
    }

    // Makes sure the surface has an image at least as large as itself. An image made for 800x600
    // also serves 400x300, so shrinking allocates nothing and growing replaces it. A failure turns
    // shared memory off for the whole display, and Put continues with plain images.
    bool EnsureShm(Surface& s) {
        if (s.shmImage && s.shmImage->width >= s.width && s.shmImage->height >= s.height)
            return true;
        FreeShm(s);
        // The image keeps a pointer to s.shm, so the surface must stay where it is in memory.
        // Entries of a std::map do.
        XImage* img =
            XShmCreateImage(dpy_, s.visual, s.depth, ZPixmap, nullptr, &s.shm, s.width, s.height);
        if (!img)
            return useShm_ = false;
        s.shm.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * img->height,
                   IPC_CREAT | 0600);
        if (s.shm.shmid < 0) {
            XDestroyImage(img);
            return useShm_ = false;
        }
        s.shm.shmaddr = img->data = static_cast<char*>(shmat(s.shm.shmid, nullptr, 0));
        s.shm.readOnly = False;
        gLastError = 0;
        const bool attached = XShmAttach(dpy_, &s.shm);
        // The attach has no reply: the sync brings its error into gLastError, and it also makes
        // sure the server has attached before the segment is marked for removal below.
        XSync(dpy_, False);
        shmctl(s.shm.shmid, IPC_RMID, nullptr); // goes when both sides detach
        if (!attached || gLastError) {
            // A remote server cannot share memory: plain images from now on.
            shmdt(s.shm.shmaddr);
            img->data = nullptr;
            XDestroyImage(img);
            s.shm = XShmSegmentInfo{};
            return useShm_ = false;
        }
        s.shmImage = img;
        return true;
    }

    // What a lost connection leaves: freeing it takes Xlib calls, which a
    // lost connection may not get any more (another thread's would wait for
    // ever). Kept, not freed.
    static void KeepLost(void* p) {
        // The vector is never deleted, so the pointers stay reachable and no destructor of it runs
        // when the library is unloaded.
        static std::vector<void*>* kept = new std::vector<void*>();
        kept->push_back(p);
    }

    // The segment without a request to the server (which is gone).
    static void ForgetShm(Surface& s) {
        if (!s.shmImage)
            return;
        shmdt(s.shm.shmaddr);
        s.shmImage->data = nullptr;
        XDestroyImage(s.shmImage); // frees the structure only
        s.shmImage = nullptr;
    }

    void FreeShm(Surface& s) {
        if (!s.shmImage)
            return;
        // The server lets go first, confirmed by the sync, and then this side does, so that no put
        // still under way reads a segment that is being taken down.
        XShmDetach(dpy_, &s.shm);
        XSync(dpy_, False);
        shmdt(s.shm.shmaddr);
        s.shmImage->data = nullptr;
        XDestroyImage(s.shmImage);
        s.shmImage = nullptr;
        s.shm = XShmSegmentInfo{};
    }

    // Called inside a delivery, just before the Deliver function, so that the modifier keys match
    // that event and not a newer one read in the same Pump.
    static void Modifiers(unsigned state) {
        SetKeyDown(VK_SHIFT, (state & ShiftMask) != 0);
        SetKeyDown(VK_CONTROL, (state & ControlMask) != 0);
        SetKeyDown(VK_MENU, (state & Mod1Mask) != 0);
    }

    // Indexes into atoms_, in the order of the names in the constructor. kAtomCount stays last
    // because it sizes the array.
    enum {
        kAware,
        kEnter,
        kPosition,
        kStatus,
        kLeave,
        kDrop,
        kFinished,
        kSelection,
        kTypeList,
        kActionCopy,
        kActionMove,
        kActionLink,
        kUriList,
        kProperty,
        kAtomCount
    };

    // A drag from another client over one of our surfaces.
    struct DndState {
        ::Window source = 0;
        HWND root = nullptr;
        bool offersFiles = false;
        // The steps of fetching the file list: requested once the source has been asked, fetched
        // when the list is here. dropPending remembers a drop that came between the two.
        bool requested = false, fetched = false, dropPending = false;
        POINT screen{};
        std::vector<std::string> files;
    };

    static std::string PercentDecoded(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Decodes a % with two hex digits after it, so %20 becomes a space; any other % is
            // copied as it is. The test beforehand means std::stoi gets two valid digits.
            if (s[i] == '%' && i + 2 < s.size() &&
                std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // Local paths of a text/uri-list: file URIs only, comments skipped.
    static std::vector<std::string> FilesOf(const std::string& list) {
        std::vector<std::string> files;
        std::size_t at = 0;
        while (at < list.size()) {
            std::size_t end = list.find('\n', at);
            if (end == std::string::npos)
                end = list.size();
            std::string line = list.substr(at, end - at);
            at = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#' || line.compare(0, 7, "file://") != 0)
                continue;
            const std::size_t path = line.find('/', 7); // after an optional host name
            if (path != std::string::npos)
                files.push_back(PercentDecoded(line.substr(path)));
        }
        return files;
    }

    void DndEvent(const XClientMessageEvent& c, HWND root, const Surface& s,
                  std::vector<std::function<void()>>& out) {
        const Atom type = c.message_type;
        const ::Window source = static_cast<::Window>(c.data.l[0]);
        if (type == atoms_[kEnter]) {
            // A new drag replaces whatever an earlier one left, including one that ended without a
            // leave message.
            dnd_ = DndState{};
            dnd_.source = source;
            dnd_.root = root;
            std::vector<Atom> offered;
            // The lowest bit says that the source offers more than three types. Then the full list
            // is read from a property of its window; otherwise the message itself carries up to
            // three, in elements 2 to 4.
            if (c.data.l[1] & 1) {
                Atom actual;
                int format;
                unsigned long n = 0, after;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(dpy_, source, atoms_[kTypeList], 0, 64, False, XA_ATOM,
                                       &actual, &format, &n, &after, &data) == Success &&
                    data) {
                    const Atom* list = reinterpret_cast<const Atom*>(data);
                    offered.assign(list, list + n);
                    XFree(data);
                }
            } else {
                for (int i = 2; i < 5; ++i)
                    offered.push_back(static_cast<Atom>(c.data.l[i]));
            }
            dnd_.offersFiles =
                std::find(offered.begin(), offered.end(), atoms_[kUriList]) != offered.end();
            return;
        }
        // Messages that belong to a drag already ended, or to another window, are ignored.
        if (source != dnd_.source || dnd_.root != root)
            return;
        if (type == atoms_[kPosition]) {
            // The pointer's screen position is packed into one value, x in the upper 16 bits and y
            // in the lower: 0x01F40064 is (500, 100).
            dnd_.screen = POINT{static_cast<LONG>((c.data.l[2] >> 16) & 0xFFFF),
                                static_cast<LONG>(c.data.l[2] & 0xFFFF)};
            // Without files the answer is an immediate refusal. With the list at hand, the
            // position is delivered. While the list is on its way nothing is sent, but the newest
            // position is kept and DndSelection uses it.
            if (!dnd_.offersFiles) {
                // Queued rather than called here, because DragReply locks m_, which Pump still
                // holds.
                out.push_back([root] { TheDisplay().DragReply(root, DROPEFFECT_NONE, false); });
            } else if (dnd_.fetched) {
                const POINT at = dnd_.screen;
                std::vector<std::string> files = dnd_.files;
                out.push_back([root, at, files] { DeliverDragOver(root, at, files); });
            } else if (!dnd_.requested) {
                // The files arrive with SelectionNotify; the answer waits for them.
                dnd_.requested = true;
                XConvertSelection(dpy_, atoms_[kSelection], atoms_[kUriList], atoms_[kProperty],
                                  s.window, static_cast<Time>(c.data.l[3]));
            }
        } else if (type == atoms_[kLeave]) {
            dnd_ = DndState{};
            out.push_back([root] { DeliverDragLeave(root); });
        } else if (type == atoms_[kDrop]) {
            // A drop before the list has arrived waits for DndSelection. One for which no list was
            // ever requested is refused at once, so the source is not left waiting.
            if (dnd_.fetched) {
                const POINT at = dnd_.screen;
                out.push_back([root, at] { DeliverDrop(root, at); });
            } else if (dnd_.requested) {
                dnd_.dropPending = true;
            } else {
                out.push_back([root] { TheDisplay().DragReply(root, DROPEFFECT_NONE, true); });
            }
        }
    }

    void DndSelection(const XSelectionEvent& e, HWND root,
                      std::vector<std::function<void()>>& out) {
        if (!dnd_.requested || dnd_.root != root || e.property != atoms_[kProperty])
            return;
        Atom actual;
        int format;
        unsigned long n = 0, after;
        unsigned char* data = nullptr;
        std::string list;
        // Reads up to 1 << 20 units of four bytes, which is 4 MiB, and deletes the property after
        // a complete read, so that nothing of this drag is left for the next.
        if (XGetWindowProperty(dpy_, e.requestor, atoms_[kProperty], 0, 1 << 20, True,
                               AnyPropertyType, &actual, &format, &n, &after, &data) == Success &&
            data) {
            list.assign(reinterpret_cast<const char*>(data), n);
            XFree(data);
        }
        dnd_.files = FilesOf(list);
        dnd_.fetched = true;
        const POINT at = dnd_.screen;
        std::vector<std::string> files = dnd_.files;
        // The drag is delivered before the drop, so the target sees the files over it first even
        // when the user had already let go.
        out.push_back([root, at, files] { DeliverDragOver(root, at, files); });
        if (dnd_.dropPending)
            out.push_back([root, at] { DeliverDrop(root, at); });
    }

    static constexpr int kButtonW = 80, kButtonH = 24;

    // State of the open message box. A window of 0 means there is none. BoxEvent sets done and
    // chosen, and CloseBox resets the whole structure.
    struct BoxState {
        ::Window window = 0;
        GC gc = nullptr;
        std::vector<std::string> lines, buttons;
        int width = 0, height = 0;
        int escape = -1;
        // The button on which the mouse went down, or -1. A release counts only over the same one.
        int pressed = -1;
        bool done = false;
        int chosen = -1;
    };

    // Buttons sit in a row at the bottom right; the first is the default.
    RECT ButtonRect(std::size_t i) const {
        const int n = static_cast<int>(box_.buttons.size());
        const int left = box_.width - 10 - (n - static_cast<int>(i)) * (kButtonW + 10);
        const int top = box_.height - 12 - kButtonH;
        return RECT{left, top, left + kButtonW, top + kButtonH};
    }

    // Redraws the whole box, the first button with the accent border because Enter and space
    // choose it.
    void DrawBox() {
        XClearWindow(dpy_, box_.window);
        XSetForeground(dpy_, box_.gc, 0x000000);
        const int lineHeight = font_->ascent + font_->descent + 2;
        for (std::size_t i = 0; i < box_.lines.size(); ++i) {
            const std::string& l = box_.lines[i];
            XDrawString(dpy_, box_.window, box_.gc, 20,
                        20 + font_->ascent + static_cast<int>(i) * lineHeight, l.c_str(),
                        static_cast<int>(l.size()));
        }
        for (std::size_t i = 0; i < box_.buttons.size(); ++i) {
            const RECT r = ButtonRect(i);
            XSetForeground(dpy_, box_.gc, 0xFFFFFF);
            XFillRectangle(dpy_, box_.window, box_.gc, r.left, r.top, kButtonW, kButtonH);
            XSetForeground(dpy_, box_.gc, i == 0 ? 0x3380D0 : 0x808080);
            XDrawRectangle(dpy_, box_.window, box_.gc, r.left, r.top, kButtonW - 1, kButtonH - 1);
            const std::string& label = box_.buttons[i];
            const int tw = XTextWidth(font_, label.c_str(), static_cast<int>(label.size()));
            XSetForeground(dpy_, box_.gc, 0x000000);
            // Centred in the button: a label 40 pixels wide starts 20 from its left edge. The
            // baseline is moved by half the difference of ascent and descent, so the text is
            // centred vertically too.
            XDrawString(dpy_, box_.window, box_.gc, r.left + (kButtonW - tw) / 2,
                        r.top + (kButtonH + font_->ascent - font_->descent) / 2, label.c_str(),
                        static_cast<int>(label.size()));
        }
        XFlush(dpy_);
    }

    int BoxButtonAt(int x, int y) const {
        for (std::size_t i = 0; i < box_.buttons.size(); ++i) {
            const RECT r = ButtonRect(i);
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return static_cast<int>(i);
        }
        return -1;
    }

    // True means the event belonged to the box and goes no further. After a choice, further events
    // of the box are swallowed until CloseBox, so a second click cannot change the result.
    bool BoxEvent(XEvent& ev) {
        if (!box_.window || ev.xany.window != box_.window)
            return false;
        if (box_.done)
            return true;
        switch (ev.type) {
        case Expose:
            // A count above 0 announces more expose events, so the drawing waits for the last of
            // the series.
            if (ev.xexpose.count == 0)
                DrawBox();
            break;
        case ButtonPress:
            box_.pressed = BoxButtonAt(ev.xbutton.x, ev.xbutton.y);
            break;
        case ButtonRelease: {
            const int i = BoxButtonAt(ev.xbutton.x, ev.xbutton.y);
            if (i >= 0 && i == box_.pressed) {
                box_.done = true;
                box_.chosen = i;
            }
            box_.pressed = -1;
            break;
        }
        case KeyPress: {
            const KeySym k = XLookupKeysym(&ev.xkey, 0);
            if (k == XK_Return || k == XK_KP_Enter || k == XK_space) {
                box_.done = true;
                box_.chosen = 0;
            } else if (k == XK_Escape && box_.escape >= 0) {
                box_.done = true;
                box_.chosen = box_.escape;
            }
            break;
        }
        case ClientMessage:
            if (static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_ && box_.escape >= 0) {
                box_.done = true;
                box_.chosen = box_.escape;
            }
            break;
        default:
            break;
        }
        return true;
    }

    // State of the open menu. chosen stays -1 until a line is picked, so a dismissed menu and a
    // menu never opened report the same index.
    struct MenuState {
        ::Window window = 0;
        GC gc = nullptr;
        std::vector<MenuLine> lines;
        int rowHeight = 0, width = 0, height = 0;
        int highlight = -1;
        bool done = false;
        int chosen = -1;
    };

    // Takes off the top margin of 2 and divides by the row height: with rows of 19, y = 40 gives
    // (40 - 2) / 19 = 2, the third line. Positions outside the lines give -1.
    int MenuLineAt(int x, int y) const {
        if (x < 0 || x >= menu_.width || y < 2)
            return -1;
        const int i = (y - 2) / menu_.rowHeight;
        return i < static_cast<int>(menu_.lines.size()) ? i : -1;
    }

    // Accepts -1, which callers pass for no line; any other index must be a valid one.
    bool Choosable(int i) const {
        return i >= 0 && !menu_.lines[static_cast<std::size_t>(i)].separator &&
               !menu_.lines[static_cast<std::size_t>(i)].grayed;
    }

    void DrawMenu() {
        XClearWindow(dpy_, menu_.window);
        for (std::size_t i = 0; i < menu_.lines.size(); ++i) {
            const MenuLine& l = menu_.lines[i];
            const int top = 2 + static_cast<int>(i) * menu_.rowHeight;
            if (l.separator) {
                XSetForeground(dpy_, menu_.gc, 0xA0A0A0);
                XDrawLine(dpy_, menu_.window, menu_.gc, 4, top + menu_.rowHeight / 2,
                          menu_.width - 5, top + menu_.rowHeight / 2);
                continue;
            }
            // A grayed line can have the highlight but is not drawn as lit.
            const bool lit = static_cast<int>(i) == menu_.highlight && !l.grayed;
            if (lit) {
                XSetForeground(dpy_, menu_.gc, 0x3380D0);
                XFillRectangle(dpy_, menu_.window, menu_.gc, 1, top, menu_.width - 2,
                               menu_.rowHeight);
            }
            XSetForeground(dpy_, menu_.gc, l.grayed ? 0x909090 : lit ? 0xFFFFFF : 0x000000);
            const int base = top + 3 + font_->ascent;
            if (l.checked)
                XDrawString(dpy_, menu_.window, menu_.gc, 6, base, "*", 1);
            XDrawString(dpy_, menu_.window, menu_.gc, 20, base, l.label.c_str(),
                        static_cast<int>(l.label.size()));
        }
        XFlush(dpy_);
    }

    // Just records the result; the window and the grabs stay until CloseMenu.
    void Finish(int chosen) {
        menu_.done = true;
        menu_.chosen = chosen;
    }

    // Events while a menu is open; the grab sends the pointer's to the menu.
    bool MenuEvent(XEvent& ev) {
        if (!menu_.window || menu_.done)
            return false;
        if (ev.xany.window != menu_.window) {
            // With the grab, a press on any other window of ours ends the menu.
            if (ev.type == ButtonPress) {
                Finish(-1);
                return true;
            }
            // Pointer and key events of other windows are swallowed while the menu is open. The
            // rest, such as exposes and configure events, goes on to Translate, so those windows
            // are still repainted.
            return ev.type == ButtonRelease || ev.type == MotionNotify || ev.type == KeyPress ||
                   ev.type == KeyRelease;
        }
        switch (ev.type) {
        case Expose:
            if (ev.xexpose.count == 0)
                DrawMenu();
            break;
        case MotionNotify: {
            const int i = MenuLineAt(ev.xmotion.x, ev.xmotion.y);
            if (i != menu_.highlight) {
                menu_.highlight = i;
                DrawMenu();
            }
            break;
        }
        case ButtonPress:
            // A press inside does nothing yet, since the line is chosen on release. That also
            // allows pressing, dragging to a line and letting go.
            if (MenuLineAt(ev.xbutton.x, ev.xbutton.y) < 0)
                Finish(-1); // outside: dismissed
            break;
        case ButtonRelease: {
            const int i = MenuLineAt(ev.xbutton.x, ev.xbutton.y);
            // Letting go over a separator, a grayed line or outside leaves the menu open.
            if (Choosable(i))
                Finish(i);
            break;
        }
        case KeyPress: {
            const KeySym k = XLookupKeysym(&ev.xkey, 0);
            const int n = static_cast<int>(menu_.lines.size());
            if (k == XK_Escape) {
                Finish(-1);
            } else if (k == XK_Return || k == XK_KP_Enter) {
                if (Choosable(menu_.highlight))
                    Finish(menu_.highlight);
            } else if (k == XK_Down || k == XK_Up) {
                const int step = k == XK_Down ? 1 : -1;
                int i = menu_.highlight;
                for (int tries = 0; tries < n; ++tries) {
                    // Wraps around. With five lines and no highlight, Down gives (-1 + 1 + 5) % 5
                    // = 0 and Up starts from n, (5 - 1 + 5) % 5 = 4. At most n steps are tried, so
                    // a menu with nothing to choose ends the loop too; Enter checks the line
                    // again.
                    i = ((i < 0 && step < 0 ? n : i) + step + n) % n;
                    if (Choosable(i))
                        break;
                }
                menu_.highlight = i;
                DrawMenu();
            }
            break;
        }
        default:
            break;
        }
        return true;
    }

    // Turns one event into a delivery; m_ is held.
    void Translate(XEvent& ev, std::vector<std::function<void()>>& out) {
        // Menu, box and file dialog see the event first, since their windows are not in byWindow_
        // and the menu may also take input meant for other windows.
        if (MenuEvent(ev) || BoxEvent(ev) || (fileDialog_ && fileDialog_->Event(ev)))
            return;
        auto it = byWindow_.find(ev.xany.window);
        if (it == byWindow_.end())
            return;
        const HWND root = it->second;
        // Finds an existing entry, because both maps are filled and emptied together.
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
            // Both positions come with the event, so their difference gives the client origin
            // without a request: a pointer at 510 on the screen and 10 in the window means an
            // origin of 500.
            s.origin = POINT{b.x_root - b.x, b.y_root - b.y};
            const unsigned state = b.state;
            const POINT p{b.x, b.y}, screen{b.x_root, b.y_root};
            const DWORD time = static_cast<DWORD>(b.time);
            // X reports a wheel notch as a press and a release of button 4 or 5. The press alone
            // is counted, or each notch would scroll twice.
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
            // X numbers the buttons left 1, middle 2, right 3; the window layer gets left 0, right
            // 1, middle 2. Others are ignored.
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
            // The virtual key comes from the unshifted keysym and the character from the full
            // lookup: Shift+1 on a US keyboard gives the key '1' with the character '!'.
            const UINT vk = VirtualKey(XLookupKeysym(&ev.xkey, 0));
            const unsigned char ch = n == 1 ? static_cast<unsigned char>(text[0]) : 0;
            const bool down = ev.type == KeyPress;
            const unsigned state = ev.xkey.state;
            const DWORD time = static_cast<DWORD>(ev.xkey.time);
            out.push_back([=] {
                Modifiers(state);
                // Keys that VirtualKey does not know are delivered by their character, and only
                // when pressed, since a character has no release.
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
            // These are not real changes of focus: it moved to a window inside ours, followed the
            // pointer, or a keyboard grab began or ended. Opening a menu grabs the keyboard and
            // would otherwise look like a loss of focus.
            if (f.detail == NotifyInferior || f.detail == NotifyPointer || f.mode == NotifyGrab ||
                f.mode == NotifyUngrab)
                break;
            const bool in = ev.type == FocusIn;
            out.push_back([root, in] { DeliverFocus(root, in); });
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent& c = ev.xconfigure;
            // The event's own position may be relative to a window manager's frame, so the server
            // is asked for the screen position.
            RefreshOrigin(s);
            // Sizes that MoveSurface requested are already recorded and do not get here as a
            // change. Children of a foreign window are not resized through this path.
            if (s.topLevel && (c.width != s.width || c.height != s.height)) {
                s.width = c.width;
                s.height = c.height;
                const int w = c.width, h = c.height;
                out.push_back([root, w, h] { DeliverResize(root, w, h); });
            }
            break;
        }
        case MapNotify:
            // Mapping may have put the window into a frame and at another place.
            RefreshOrigin(s);
            break;
        case DestroyNotify:
            // The host destroyed its container and our window with it: the
            // window goes as a child goes with its parent.
            if (ev.xdestroywindow.window == s.window && !s.gone) {
                // Marks the surface before the window itself is destroyed, so calls that come in
                // between find nothing to draw on and DestroySurface does not destroy the X window
                // again.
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

    ::Display* dpy_;
    // Guards the members below and the Xlib calls of the methods. It is not recursive, so Find,
    // Translate and the other helpers expect it to be held and do not lock it.
    std::mutex m_;
    // Atomic because EventFd reads it, like lostHandedOver_, without m_.
    std::atomic<bool> dead_{false};
    std::atomic<bool> lostHandedOver_{false};
    std::vector<HWND> lostRoots_;
    Atom wmDelete_;
    Atom wmProtocols_;
    bool useShm_ = false;
    // The shared memory images point into these entries, so a container that moves its elements
    // would not do here.
    std::map<HWND, Surface> surfaces_;
    // The way back from an X window to its root, for events. It changes together with surfaces_.
    std::map<::Window, HWND> byWindow_;
    std::map<std::uintptr_t, Cursor> cursors_;
    // Loaded when the first menu, box or file dialog opens, shared by them, and freed by the
    // destructor.
    XFontStruct* font_ = nullptr;
    MenuState menu_;
    BoxState box_;
    std::unique_ptr<X11FileDialog> fileDialog_;
    Atom atoms_[kAtomCount] = {};
    DndState dnd_;
};

void OnOurConnectionLost(::Display* display, void*) {
    // Returning lets the process go on; the display is never used again.
    if (display == gOurs && gLive)
        gLive->ConnectionLost();
}

} // namespace

Display* OpenX11Display() {
    // Before any other Xlib call of ours: Xlib is used from several threads.
    XInitThreads();
    ::Display* d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    // Set before the handlers go in, since OnXIOError compares against it to recognise our
    // connection.
    gOurs = d;
    // Registers an extension record on the client side alone, which gives the error hook a place
    // on this connection.
    if (XExtCodes* codes = XAddExtension(d))
        XESetError(d, codes->extension, &OnXError);
    gPreviousIo = XSetIOErrorHandler(OnXIOError);
    auto* display = new X11Display(d);
    // Has to be set before the exit handler below is installed, or a loss reported through it
    // would reach no display.
    gLive = display;
    XSetIOErrorExitHandler(d, OnOurConnectionLost, nullptr);
    return display;
}

} // namespace win32user
