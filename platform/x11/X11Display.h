// The X11 display: one connection of our own, opened after XInitThreads. Every
// native window is an X11 window (top-level, or a child of a foreign window
// such as a host's editor container); its child windows are drawn into it and
// get their input through it. Events are read by the message loops of the
// threads that own native windows (Pump) and delivered to the owners' queues.
// Every Xlib call goes through one lock of ours (m_).
//
// The class is written in one file per concern: the connection and its events
// (X11Connection.cpp), surfaces and their images (X11Surfaces.cpp), windows of
// other clients (X11ForeignWindows.cpp), drag and drop (X11DragDrop.cpp), and
// the layer's own menus, boxes and file dialog (X11MenusBoxes.cpp). Private to
// the X11 back end: the window layer sees only the Display interface.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "FileDialogX11.h"
#include "X11ModalFocus.h"
#include "win32/Display.h"

namespace win32user::x11 {

struct Surface {
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    int width = 0, height = 0;
    POINT origin{};
    bool topLevel = false;
    bool gone = false; // destroyed with its foreign parent
    // The shared-memory image, when the server offers MIT-SHM.
    XShmSegmentInfo shm{};
    XImage* shmImage = nullptr;
    // Areas of the image put since the server was last known to have read
    // it; a put that writes over one of them waits for the server first.
    std::vector<RECT> shmPending;
};

class X11Display : public Display {
public:
    explicit X11Display(::Display* d);
    ~X11Display() override;

    bool IsX11() const override { return true; }
    void SetSurfaceOwner(HWND root, HWND owner) override;
    void RaiseSurface(HWND root) override;

    // Surfaces (X11Surfaces.cpp).
    bool CreateSurface(HWND root, std::uintptr_t foreignParent, const RECT& rect,
                       const std::string& title, bool resizable) override;
    void DestroySurface(HWND root) override;
    void ShowSurface(HWND root, bool show) override;
    void MoveSurface(HWND root, const RECT& rect) override;
    void SetTitle(HWND root, const std::string& title) override;
    // _NET_WM_ICON: every image as width, height and its pixels.
    void SetIcons(HWND root, const std::vector<IconImage>& images) override;
    POINT Origin(HWND root) override;
    void Put(HWND root, const RECT& clip, int x, int y, int w, int h, const std::uint8_t* bgra,
             int stride) override;
    void ShowCursor(HWND root, std::uintptr_t id) override;
    void GrabPointer(HWND root, bool grab) override;
    void FocusSurface(HWND root) override;
    std::uintptr_t NativeWindow(HWND root) override;
    void IconifySurface(HWND root, bool iconify) override;

    // Windows of other clients (X11ForeignWindows.cpp).
    bool ForeignWindowExists(std::uintptr_t id) override;
    bool ForeignClientRect(std::uintptr_t id, RECT* out) override;
    bool ResizeForeign(std::uintptr_t id, int w, int h) override;
    void SetClassName(HWND root, const std::string& name) override;
    std::uintptr_t FindForeignTopLevel(const std::string& name) override;
    bool ActivateForeign(std::uintptr_t id) override;
    bool IsForeignIconic(std::uintptr_t id) override;

    // Menus, boxes and the file dialog (X11MenusBoxes.cpp).
    bool OpenMenu(const std::vector<MenuLine>& lines, POINT at) override;
    bool MenuFinished(int* index) override;
    void CloseMenu() override;
    bool OpenBox(const std::string& caption, const std::vector<std::string>& lines,
                 const std::vector<std::string>& buttons, int escapeButton, BoxIcon icon) override;
    bool BoxFinished(int* button) override;
    void CloseBox() override;
    bool OpenFileDialog(const Win32Test::FileDialogView& view) override;
    void UpdateFileDialog(const Win32Test::FileDialogView& view) override;
    bool FileDialogAction(Win32Test::FileDialogAnswer* out) override;
    void CloseFileDialog() override;

    // Drag and drop (X11DragDrop.cpp).
    void DragReply(HWND root, DWORD effect, bool finished) override;

    // The connection and its events (X11Connection.cpp).
    // A lost connection gives no descriptor to wait on (it would be readable
    // for ever) once the windows it took have been handed to their threads;
    // until then its hang-up wakes the threads that wait on it, which pump.
    int EventFd() override { return dead_ && lostHandedOver_ ? -1 : ConnectionNumber(dpy_); }
    void ConnectionLost();
    void Pump() override;
    bool Untouched() override;

private:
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
        bool requested = false, fetched = false, dropPending = false;
        POINT screen{};
        std::vector<std::string> files;
    };

    static constexpr int kButtonW = 80, kButtonH = 24;
    static constexpr int kIconSize = 32, kIconMargin = 16;

    struct BoxState {
        ::Window window = 0;
        GC gc = nullptr;
        std::vector<std::string> lines, buttons;
        BoxIcon icon = BoxIcon::NoIcon;
        ModalFocus focus;
        int width = 0, height = 0;
        int escape = -1;
        int pressed = -1;
        bool done = false;
        int chosen = -1;
    };

    struct MenuState {
        ::Window window = 0;
        GC gc = nullptr;
        std::vector<MenuLine> lines;
        int rowHeight = 0, width = 0, height = 0;
        int highlight = -1;
        bool done = false;
        int chosen = -1;
    };

    // Connection and events.
    static void KeepLost(void* p);
    static void Modifiers(unsigned state);
    void Translate(XEvent& ev, std::vector<std::function<void()>>& out);

    // Surfaces and images.
    Surface* Find(HWND root);
    void RefreshOrigin(Surface& s);
    bool EnsureShm(Surface& s);
    static void ForgetShm(Surface& s);
    void FreeShm(Surface& s);

    // Foreign windows.
    std::uintptr_t FindByClass(::Window parent, const std::string& name, int depth);
    long WmState(::Window win);

    // Drag and drop.
    static std::string PercentDecoded(const std::string& s);
    static std::vector<std::string> FilesOf(const std::string& list);
    void DndEvent(const XClientMessageEvent& c, HWND root, const Surface& s,
                  std::vector<std::function<void()>>& out);
    void DndSelection(const XSelectionEvent& e, HWND root, std::vector<std::function<void()>>& out);

    // Menus and boxes.
    RECT ButtonRect(std::size_t i) const;
    void DrawBox();
    void DrawBoxIcon();
    int BoxButtonAt(int x, int y) const;
    bool BoxEvent(XEvent& ev);
    int MenuLineAt(int x, int y) const;
    bool Choosable(int i) const;
    void DrawMenu();
    void Finish(int chosen);
    bool MenuEvent(XEvent& ev);

    ::Display* dpy_;
    std::mutex m_;
    // The connection's request counters when the last Pump had read and
    // taken every event (m_ held): any request or reply since moves them.
    unsigned long pumpedNextRequest_ = 0;
    unsigned long pumpedLastRead_ = 0;
    std::atomic<bool> dead_{false};
    std::atomic<bool> lostHandedOver_{false};
    std::vector<HWND> lostRoots_;
    Atom wmDelete_;
    Atom wmProtocols_;
    bool useShm_ = false;
    std::map<HWND, Surface> surfaces_;
    std::map<::Window, HWND> byWindow_;
    // Top-level windows of other clients that hold windows owning ours (a
    // host's window around our editor), and those owners: when one is
    // restacked, the windows those owners own go back over it.
    std::map<::Window, std::set<HWND>> watchedTops_;
    ::Window ClientTopLevel(::Window win, ::Window* outermost);
    std::map<std::uintptr_t, Cursor> cursors_;
    XFontStruct* font_ = nullptr;
    MenuState menu_;
    BoxState box_;
    std::unique_ptr<X11FileDialog> fileDialog_;
    Atom atoms_[kAtomCount] = {};
    DndState dnd_;
};

} // namespace win32user::x11
