// Surfaces of the X11 display: the windows of our native windows, putting
// pixels on them (through a shared-memory image when the server offers one),
// cursors, the pointer grab and focus.
#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "X11Display.h"
#include "X11ErrorGuard.h"

namespace win32user::x11 {

namespace {

// Shared-memory puts that may be outstanding before one round trip collects them.
constexpr std::size_t kMaxPendingPuts = 64;
// An area this small that the server may still be reading from the shared
// image goes out as a plain put instead, its pixels in the request: cheaper
// than a round trip to wait for the server (a blinking indicator or a control
// that changes again in the same place would otherwise wait on every change).
constexpr int kSmallPutPixels = 64 * 64;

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

} // namespace

bool X11Display::CreateSurface(HWND root, std::uintptr_t foreignParent, const RECT& rect,
                               const std::string& title, bool resizable) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    const RequestErrors errors(dpy_);
    const ::Window parent =
        foreignParent ? static_cast<::Window>(foreignParent) : DefaultRootWindow(dpy_);
    XSetWindowAttributes attrs{};
    attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;
    attrs.background_pixmap = None;
    const int w = std::max<int>(rect.right - rect.left, 1);
    const int h = std::max<int>(rect.bottom - rect.top, 1);
    const ::Window win =
        XCreateWindow(dpy_, parent, rect.left, rect.top, w, h, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWEventMask | CWBackPixmap, &attrs);
    XSync(dpy_, False);
    if (errors.Code() || !win)
        return false;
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
        XSetWMProtocols(dpy_, win, &wmDelete_, 1);
        XSizeHints* hints = XAllocSizeHints();
        hints->flags = PPosition | PSize;
        hints->x = rect.left;
        hints->y = rect.top;
        hints->width = w;
        hints->height = h;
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
    XChangeProperty(dpy_, win, atoms_[kAware], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    surfaces_[root] = s;
    byWindow_[win] = root;
    RefreshOrigin(surfaces_[root]);
    return true;
}

void X11Display::DestroySurface(HWND root) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = surfaces_.find(root);
    if (it == surfaces_.end())
        return;
    if (dead_) {
        ForgetShm(it->second);
        KeepLost(it->second.gc);
    } else {
        Surface& s = it->second;
        FreeShm(s);
        XFreeGC(dpy_, s.gc);
        // A window inside another client's window goes when that client
        // destroys its window, which it may have done before this call: the
        // server has then sent us DestroyNotify for ours. After a round trip
        // everything the server did before it is in the queue; such a window
        // is not destroyed again.
        XEvent ev;
        if (!s.gone && !s.topLevel) {
            XSync(dpy_, False);
            s.gone = XCheckTypedWindowEvent(dpy_, s.window, DestroyNotify, &ev) == True;
        }
        if (!s.gone)
            XDestroyWindow(dpy_, s.window);
        XFlush(dpy_);
    }
    byWindow_.erase(it->second.window);
    surfaces_.erase(it);
    for (auto w = watchedTops_.begin(); w != watchedTops_.end();) {
        w->second.erase(root);
        w = w->second.empty() ? watchedTops_.erase(w) : std::next(w);
    }
}

void X11Display::ShowSurface(HWND root, bool show) {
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

// The top-level window of the client that holds win: the one a window
// manager keeps state on, else the one right under the root (outermost: the
// one right under the root, a window manager's frame when there is one); 0
// when the tree cannot be read. With m_ held.
::Window X11Display::ClientTopLevel(::Window win, ::Window* outermost) {
    const ::Window rootWindow = DefaultRootWindow(dpy_);
    ::Window client = 0;
    for (int guard = 0; win && guard < 64; ++guard) {
        ::Window r, parent, *children = nullptr;
        unsigned count = 0;
        const RequestErrors errors(dpy_);
        if (!XQueryTree(dpy_, win, &r, &parent, &children, &count) || errors.Code()) {
            if (children)
                XFree(children);
            return 0;
        }
        if (children)
            XFree(children);
        if (!client && WmState(win) != -1)
            client = win;
        if (parent == rootWindow) {
            *outermost = win;
            return client ? client : win;
        }
        win = parent;
    }
    return 0;
}

void X11Display::SetSurfaceOwner(HWND root, HWND owner) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    Surface* o = Find(owner);
    if (!s || !o || !s->topLevel)
        return;
    if (o->topLevel) {
        XSetTransientForHint(dpy_, s->window, o->window);
        XFlush(dpy_);
        return;
    }
    // The owner lies in a window of another client (an editor in a host's
    // window): ours belongs to that client's top-level window, and its
    // restacking is watched.
    ::Window outermost = 0;
    const ::Window top = ClientTopLevel(o->window, &outermost);
    if (!top)
        return;
    XSetTransientForHint(dpy_, s->window, top);
    if (!byWindow_.count(outermost)) {
        XWindowAttributes wa;
        const RequestErrors errors(dpy_);
        if (XGetWindowAttributes(dpy_, outermost, &wa) && !errors.Code()) {
            XSelectInput(dpy_, outermost, wa.your_event_mask | StructureNotifyMask);
            watchedTops_[outermost].insert(owner);
        }
    }
    XFlush(dpy_);
}

void X11Display::RaiseSurface(HWND root) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    if (Surface* s = Find(root); s && s->topLevel) {
        XRaiseWindow(dpy_, s->window);
        XFlush(dpy_);
    }
}

void X11Display::MoveSurface(HWND root, const RECT& rect) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    if (Surface* s = Find(root)) {
        s->width = std::max<int>(rect.right - rect.left, 1);
        s->height = std::max<int>(rect.bottom - rect.top, 1);
        XMoveResizeWindow(dpy_, s->window, rect.left, rect.top, s->width, s->height);
        XFlush(dpy_);
    }
}

void X11Display::SetTitle(HWND root, const std::string& title) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    if (Surface* s = Find(root); s && s->topLevel) {
        XStoreName(dpy_, s->window, title.c_str());
        XFlush(dpy_);
    }
}

void X11Display::SetIcons(HWND root, const std::vector<IconImage>& images) {
    // Format-32 property data is handed to Xlib as longs, whatever their size.
    std::vector<long> data;
    for (const IconImage& image : images) {
        if (image.width <= 0 || image.height <= 0 ||
            image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
            continue;
        data.push_back(image.width);
        data.push_back(image.height);
        for (std::uint32_t pixel : image.argb)
            data.push_back(static_cast<long>(pixel));
    }
    std::lock_guard<std::mutex> lock(m_);
    if (dead_ || data.empty())
        return;
    if (Surface* s = Find(root); s && s->topLevel) {
        const Atom icon = XInternAtom(dpy_, "_NET_WM_ICON", False);
        XChangeProperty(dpy_, s->window, icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
        XFlush(dpy_);
    }
}

POINT X11Display::Origin(HWND root) {
    std::lock_guard<std::mutex> lock(m_);
    Surface* s = Find(root);
    return s ? s->origin : POINT{0, 0};
}

void X11Display::Put(HWND root, const RECT& clip, int x, int y, int w, int h,
                     const std::uint8_t* bgra, int stride) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    if (!s || (s->depth != 24 && s->depth != 32))
        return;
    const int left = std::max({x, static_cast<int>(clip.left), 0});
    const int top = std::max({y, static_cast<int>(clip.top), 0});
    const int right = std::min({x + w, static_cast<int>(clip.right), s->width});
    const int bottom = std::min({y + h, static_cast<int>(clip.bottom), s->height});
    if (right <= left || bottom <= top)
        return;
    const int cw = right - left, ch = bottom - top;
    const std::uint8_t* first = bgra + static_cast<std::size_t>(top - y) * stride + (left - x) * 4;
    const RECT area{left, top, right, bottom};
    const bool shm = useShm_ && EnsureShm(*s);
    const bool overlaps =
        shm && std::any_of(s->shmPending.begin(), s->shmPending.end(), [&](const RECT& p) {
            return p.left < area.right && area.left < p.right && p.top < area.bottom &&
                   area.top < p.bottom;
        });
    if (shm && !(overlaps && cw * ch <= kSmallPutPixels)) {
        // Each area has its own place in the window-sized image, so puts of
        // different areas go out without a round trip each; the server is
        // waited for only before an area it may still be reading is written.
        // The server takes requests in order, so a plain put of a small area
        // still lands after the shared ones before it.
        XImage* img = s->shmImage;
        if (overlaps || s->shmPending.size() >= kMaxPendingPuts) {
            XSync(dpy_, False);
            s->shmPending.clear();
        }
        for (int row = 0; row < ch; ++row)
            std::memcpy(img->data + static_cast<std::size_t>(top + row) * img->bytes_per_line +
                            static_cast<std::size_t>(left) * 4,
                        first + static_cast<std::size_t>(row) * stride,
                        static_cast<std::size_t>(cw) * 4);
        XShmPutImage(dpy_, s->window, s->gc, img, left, top, left, top, cw, ch, False);
        XFlush(dpy_);
        s->shmPending.push_back(area);
        return;
    }
    // The image borrows the caller's rows; B,G,R,A in memory is the
    // little-endian word 0xAARRGGBB that a 24- or 32-bit TrueColor visual reads.
    XImage* img =
        XCreateImage(dpy_, s->visual, s->depth, ZPixmap, 0,
                     const_cast<char*>(reinterpret_cast<const char*>(first)), cw, ch, 32, stride);
    if (!img)
        return;
    img->byte_order = LSBFirst;
    XPutImage(dpy_, s->window, s->gc, img, 0, 0, left, top, cw, ch);
    img->data = nullptr; // not ours to free
    XDestroyImage(img);
    XFlush(dpy_);
}

void X11Display::ShowCursor(HWND root, std::uintptr_t id) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    if (!s)
        return;
    Cursor& c = cursors_[id];
    if (!c)
        c = XCreateFontCursor(dpy_, FontCursorOf(id));
    XDefineCursor(dpy_, s->window, c);
    XFlush(dpy_);
}

void X11Display::GrabPointer(HWND root, bool grab) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    if (!s)
        return;
    if (grab)
        XGrabPointer(dpy_, s->window, False,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
    else
        XUngrabPointer(dpy_, CurrentTime);
    XFlush(dpy_);
}

void X11Display::FocusSurface(HWND root) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    if (!s)
        return;
    XWindowAttributes wa;
    if (XGetWindowAttributes(dpy_, s->window, &wa) && wa.map_state == IsViewable)
        XSetInputFocus(dpy_, s->window, RevertToParent, CurrentTime);
    XFlush(dpy_);
}

std::uintptr_t X11Display::NativeWindow(HWND root) {
    std::lock_guard<std::mutex> lock(m_);
    Surface* s = Find(root);
    return s ? static_cast<std::uintptr_t>(s->window) : 0;
}

void X11Display::IconifySurface(HWND root, bool iconify) {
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

Surface* X11Display::Find(HWND root) {
    auto it = surfaces_.find(root);
    return it == surfaces_.end() || it->second.gone ? nullptr : &it->second;
}

void X11Display::RefreshOrigin(Surface& s) {
    int x = 0, y = 0;
    ::Window child;
    if (XTranslateCoordinates(dpy_, s.window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child))
        s.origin = POINT{x, y};
}

bool X11Display::EnsureShm(Surface& s) {
    if (s.shmImage && s.shmImage->width >= s.width && s.shmImage->height >= s.height)
        return true;
    FreeShm(s);
    XImage* img =
        XShmCreateImage(dpy_, s.visual, s.depth, ZPixmap, nullptr, &s.shm, s.width, s.height);
    if (!img)
        return useShm_ = false;
    s.shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * img->height,
                         IPC_CREAT | 0600);
    if (s.shm.shmid < 0) {
        XDestroyImage(img);
        return useShm_ = false;
    }
    s.shm.shmaddr = img->data = static_cast<char*>(shmat(s.shm.shmid, nullptr, 0));
    s.shm.readOnly = False;
    const RequestErrors errors(dpy_);
    const bool attached = XShmAttach(dpy_, &s.shm);
    XSync(dpy_, False);
    shmctl(s.shm.shmid, IPC_RMID, nullptr); // goes when both sides detach
    if (!attached || errors.Code()) {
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

// The segment without a request to the server (which is gone).
void X11Display::ForgetShm(Surface& s) {
    if (!s.shmImage)
        return;
    s.shmPending.clear();
    shmdt(s.shm.shmaddr);
    s.shmImage->data = nullptr;
    XDestroyImage(s.shmImage); // frees the structure only
    s.shmImage = nullptr;
}

void X11Display::FreeShm(Surface& s) {
    if (!s.shmImage)
        return;
    XShmDetach(dpy_, &s.shm);
    XSync(dpy_, False);
    s.shmPending.clear();
    shmdt(s.shm.shmaddr);
    s.shmImage->data = nullptr;
    XDestroyImage(s.shmImage);
    s.shmImage = nullptr;
    s.shm = XShmSegmentInfo{};
}

} // namespace win32user::x11
