// The display back ends beneath the window layer: X11, or the memory display.
// A back end owns the surfaces of native windows (shown top-level windows and
// children of foreign windows), puts pixels on them, and turns its input into
// calls of the Deliver functions of UserInternal.h. Private to the window layer
// (platform/win32, which holds the memory display) and the X11 back end
// (platform/x11).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Win32CommDlg.h"
#include "Win32User.h"

namespace win32user {

class Display {
public:
    virtual ~Display() = default;
    virtual bool IsX11() const = 0;

    // Surfaces of native windows, called without the window table's lock.
    // `rect` is the window's rectangle: screen coordinates for a top-level
    // window, the parent's client coordinates for a child of a foreign window.
    virtual bool CreateSurface(HWND root, std::uintptr_t foreignParent, const RECT& rect,
                               const std::string& title, bool resizable) = 0;
    virtual void DestroySurface(HWND root) = 0;
    virtual void ShowSurface(HWND root, bool show) = 0;
    virtual void MoveSurface(HWND root, const RECT& rect) = 0;
    virtual void SetTitle(HWND, const std::string&) {}
    // The icons of a top-level surface, largest first: pixels 0xAARRGGBB,
    // top row first.
    struct IconImage {
        int width = 0, height = 0;
        std::vector<std::uint32_t> argb;
    };
    virtual void SetIcons(HWND, const std::vector<IconImage>&) {}
    // Screen position of the root's client origin.
    virtual POINT Origin(HWND root) = 0;

    // Puts a w x h block of B,G,R,A rows (`stride` bytes apart) at (x, y) of the
    // root's client area, only inside `clip` (root coordinates). Any thread.
    virtual void Put(HWND root, const RECT& clip, int x, int y, int w, int h,
                     const std::uint8_t* bgra, int stride) = 0;

    virtual void ShowCursor(HWND root, std::uintptr_t systemCursor) = 0;
    virtual void GrabPointer(HWND root, bool grab) = 0;
    virtual void FocusSurface(HWND root) = 0;

    // The X11 window id of a root's surface (0: none, or no X11).
    virtual std::uintptr_t NativeWindow(HWND) { return 0; }

    // Windows outside the process (a host's container), by X11 window id.
    virtual bool ForeignWindowExists(std::uintptr_t) { return false; }
    virtual bool ForeignClientRect(std::uintptr_t, RECT*) { return false; }
    virtual bool ResizeForeign(std::uintptr_t, int, int) { return false; }
    // The WM_CLASS of a top-level surface; a top-level window of another
    // client by that class (0: none); bringing one to the front (restored
    // when minimised); minimising and restoring a surface of ours.
    virtual void SetClassName(HWND, const std::string&) {}
    virtual std::uintptr_t FindForeignTopLevel(const std::string&) { return 0; }
    virtual bool ActivateForeign(std::uintptr_t) { return false; }
    virtual bool IsForeignIconic(std::uintptr_t) { return false; }
    virtual void IconifySurface(HWND, bool) {}
    // An owned top-level surface over its owner's: the window manager is
    // told it belongs to the owner; RaiseSurface restacks it above its
    // siblings (what keeps it over an owner raised by another client when no
    // window manager does).
    virtual void SetSurfaceOwner(HWND, HWND) {}
    virtual void RaiseSurface(HWND) {}

    // A popup menu of the layer's own at a screen point: the lines as shown.
    // MenuFinished answers true once the user chose (index of the line) or
    // dismissed it (-1). Displays without menus of their own answer false to
    // OpenMenu.
    struct MenuLine {
        std::string label;
        bool separator, grayed, checked;
    };
    virtual bool OpenMenu(const std::vector<MenuLine>&, POINT) { return false; }
    virtual bool MenuFinished(int* index) {
        *index = -1;
        return true;
    }
    virtual void CloseMenu() {}

    // A message box of the layer's own: caption, text lines, button labels and
    // the icon beside the text. BoxFinished answers true once a button was
    // chosen (its index), or the box was closed the way Escape closes it
    // (escapeButton; -1 when it cannot be). Displays without boxes of their own
    // answer false to OpenBox.
    enum class BoxIcon { NoIcon, Stop, Question, Warning };
    virtual bool OpenBox(const std::string&, const std::vector<std::string>&,
                         const std::vector<std::string>&, int, BoxIcon) {
        return false;
    }
    virtual bool BoxFinished(int* button) {
        *button = -1;
        return true;
    }
    virtual void CloseBox() {}

    // A file dialog of the layer's own showing `view`; Update shows a new
    // view of the same dialog. FileDialogAction answers true, once for each,
    // with what the user did (as the file dialog hook answers). Displays
    // without file dialogs of their own answer false to OpenFileDialog.
    virtual bool OpenFileDialog(const Win32Test::FileDialogView&) { return false; }
    virtual void UpdateFileDialog(const Win32Test::FileDialogView&) {}
    virtual bool FileDialogAction(Win32Test::FileDialogAnswer*) { return false; }
    virtual void CloseFileDialog() {}

    // The answer to a drag from another client: the effect the target chose
    // (DROPEFFECT_NONE refuses), after a move (finished false) or the drop.
    virtual void DragReply(HWND, DWORD, bool) {}

    // Reading the display's events: the descriptor to wait on (-1: none), and
    // the step that reads what has arrived and delivers it. Called by threads
    // that own native windows, from their message loops.
    virtual int EventFd() { return -1; }
    virtual void Pump() {}
    // True when nothing has touched the connection since the last Pump ended
    // (no request sent, no reply read, no event left queued, nothing lost):
    // then whatever comes next wakes a wait on EventFd, and a loop need not
    // pump before it waits. False when that cannot be told.
    virtual bool Untouched() { return false; }
};

// The display of the process, chosen at the first call.
Display& TheDisplay();
// The display if one has been chosen, else null (no surface exists yet).
Display* DisplayIfChosen();

// Memory display internals for the test helpers.
std::uint32_t MemoryPixel(HWND root, int x, int y);
bool MemorySaveScreenshot(HWND root, const RECT& rootRect, const std::string& path);

// Opens the X11 display (XInitThreads first); null when none can be opened.
Display* OpenX11Display();

} // namespace win32user
