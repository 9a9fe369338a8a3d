// Windows, per-thread message queues, window timers, input, painting,
// dialogs with static text, progress bar and buttons, and message boxes.
//
// Windows belong to the thread that created them; posted messages, sent
// messages from other threads, input, WM_PAINT and WM_TIMER reach that thread
// through its queue, serviced by GetMessageA / PeekMessageA.
//
// Windows live on a display chosen at the first need: X11 when $DISPLAY names
// one that opens, else the memory display (tests choose it with
// Win32Test::UseMemoryDisplay). A top-level window gets a surface of its own
// when it is first shown; a child of a window outside this process (an X11
// window id, such as a host's editor container) gets one at once. Child
// windows of our own windows are drawn into their top-level's surface and get
// their input from it. Message boxes go to a hook (tests answer them); without
// a hook they print the text to standard error and answer as a failed box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Win32Types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using HCURSOR = struct HCURSOR__*;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    void* hCursor;
    void* hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

// ---- messages ------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_USER = 0x0400;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT BN_CLICKED = 0;
constexpr WPARAM SC_CLOSE = 0xF060;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr WPARAM SIZE_MAXSHOW = 3;

// Mouse message wParam bits.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_F1 = 0x70;

// Key message lParam bits: the repeat count is 1; bit 30 is set when the key
// was already down (an auto-repeat, and every key up); bit 31 on key up.
constexpr LPARAM KF_REPEAT_BIT = 0x40000000;
constexpr LPARAM KF_UP_BIT = static_cast<LPARAM>(0x80000000u);

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// ---- window styles -------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_FIXEDSYS = 0x08;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_ID = -12;
constexpr int GWLP_HWNDPARENT = -8; // a top-level window's owner
constexpr int DWLP_MSGRESULT = 0;

constexpr UINT GW_OWNER = 4;
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;

// ---- dialog and message box answers ----------------------------------------------
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;

// ---- window classes and windows -----------------------------------------------------
// Class names compare without regard to case. The built-in classes "static",
// "button" and "msctls_progress32" exist from the start.
ATOM RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, const char* className, WNDCLASSA* wc);

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Index 0 and up: the window's extra memory (cbWndExtra), in pointer-sized slots.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
BOOL SetPropA(HWND hwnd, const char* name, HANDLE data);
HANDLE GetPropA(HWND hwnd, const char* name);
HANDLE RemovePropA(HWND hwnd, const char* name);

BOOL SetWindowTextA(HWND hwnd, const char* text);
int GetWindowTextA(HWND hwnd, char* buffer, int size);
int GetWindowTextLengthA(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
// A new size is announced with WM_SIZE: sent at once on the window's own
// thread, queued for it from any other, so the caller never waits.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
// Painting: invalidated areas collect in the window's update rectangle; while
// it is not empty and the window is visible, the queue answers WM_PAINT (after
// posted messages and input, before timers) until BeginPaint or
// DefWindowProcA's WM_PAINT validates it.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
// The window's rectangle in screen coordinates, and its client area (0, 0, width, height).
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Windows have no frame of their own (a window manager draws it), so the
// window rectangle equals the client rectangle.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT command);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetDesktopWindow();
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
// Top-level windows of the thread, in creation order.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
// The first top-level window whose class name (and, when given, title) match,
// without regard to case: a window of this process, or on X11 a top-level
// window of another client whose WM_CLASS class is that name (its X11 id is
// the handle). Null when there is none.
HWND FindWindowA(const char* className, const char* title);
// On X11, the X11 window id of the top-level window that holds this window,
// made (still unmapped) when that window has not been shown yet; 0 on the
// memory display. Code with a
// window layer of its own, such as a plug-in's editor loaded by this process,
// knows our windows only by that id.
std::uintptr_t GetX11WindowId(HWND hwnd);
// Brings a top-level window to the front and gives it the keyboard; a window
// of another client is asked for through the window manager.
BOOL SetForegroundWindow(HWND hwnd);
// Whether a top-level window is minimised (SW_MINIMIZE; SW_RESTORE ends it).
BOOL IsIconic(HWND hwnd);

// Activation, focus and capture are per thread. SetFocus sends WM_KILLFOCUS to
// the window losing the focus and WM_SETFOCUS to the one gaining it; the
// capture holder hears WM_CAPTURECHANGED when another window takes the capture
// or ReleaseCapture ends it. While a window holds the capture every mouse
// message of its display goes to it, in its client coordinates.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetFocus();
HWND SetFocus(HWND hwnd);
HWND GetCapture();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
BOOL EndMenu();

// Key state as the input gave it: the top bit (0x8000) while the key is down.
// The mouse buttons are VK_LBUTTON, VK_RBUTTON and VK_MBUTTON.
short GetAsyncKeyState(int virtualKey);

// The six system cursors the toolkit uses; SetCursor shows one over the window
// under the pointer and answers the one shown before.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<const char*>(static_cast<std::uintptr_t>(i)))
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_HAND MAKEINTRESOURCEA(32649)
// Only the system cursors above (instance null); anything else answers null.
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);

// ---- messages and queues ---------------------------------------------------------------
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// On the window's thread the procedure runs at once; from another thread the
// call waits until the window's thread services its queue.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Blocks until a message arrives; answers 0 for WM_QUIT, else nonzero.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Characters already follow their key down (WM_CHAR for 32 to 126 right after
// WM_KEYDOWN), so TranslateMessage has nothing left to do.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// Blocks until the calling thread's queue has something to do or the time is up.
BOOL WaitMessageTimeout(DWORD milliseconds);

// Timers fire as WM_TIMER on the window's thread, at most one pending per timer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- popup menus -------------------------------------------------------------------------
struct MENUINFO {
    DWORD cbSize;
    DWORD fMask;
    DWORD dwStyle;
    UINT cyMax;
    void* hbrBack;
    DWORD dwContextHelpID;
    ULONG_PTR dwMenuData;
};
struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    void* hbmpChecked;
    void* hbmpUnchecked;
    ULONG_PTR dwItemData;
    char* dwTypeData;
    UINT cch;
    void* hbmpItem;
};
constexpr DWORD MIM_MENUDATA = 0x00000008;
constexpr UINT MIIM_STATE = 0x00000001;
constexpr UINT MIIM_ID = 0x00000002;
constexpr UINT MIIM_DATA = 0x00000020;
constexpr UINT MIIM_TYPE = 0x00000010;
constexpr UINT MIIM_STRING = 0x00000040;
constexpr UINT MIIM_FTYPE = 0x00000100;
constexpr UINT MFT_STRING = 0x00000000;
constexpr UINT MFT_SEPARATOR = 0x00000800;
constexpr UINT MFS_ENABLED = 0x00000000;
constexpr UINT MFS_GRAYED = 0x00000003;
constexpr UINT MFS_CHECKED = 0x00000008;
constexpr UINT MF_BYPOSITION = 0x00000400;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL SetMenuInfo(HMENU menu, const MENUINFO* info);
BOOL GetMenuInfo(HMENU menu, MENUINFO* info);
// Items by position (byPosition TRUE); type, state, id, data and text as the mask says.
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
int GetMenuItemCount(HMENU menu);
// Shows the menu at a screen point and runs a modal loop (the thread's
// messages are still dispatched) until the user chooses an item or dismisses
// the menu. With TPM_RETURNCMD it answers the chosen item's id, 0 for none.
// On X11 the menu is a small window of the layer's own; on the memory display
// the menu hook answers.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

// ---- dialogs -------------------------------------------------------------------------
// A dialog built in memory. Coordinates are dialog units; items are created in
// order as children of the dialog, with their id.
struct DialogItemTemplate {
    std::string className; // "static", "button", "msctls_progress32", ...
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
};
struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string title;
    std::string fontName;
    WORD pointSize = 0;
    std::vector<DialogItemTemplate> items;
};

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND owner, DLGPROC proc, LPARAM initParam);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
int GetDlgCtrlID(HWND hwnd);
// Dialog keyboard handling: Escape is Cancel, Enter the default button.
// Answers TRUE when the message belonged to the dialog (it has then been handled).
BOOL IsDialogMessageA(HWND dialog, MSG* msg);

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_PROGRESS_CLASS = 0x20;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// ---- modal loops -------------------------------------------------------------------------
// A lock that UI code holds while it runs (a UI entry guard). The layer's own
// modal loops (popup menus, message boxes, file dialogs) let it go while they
// wait for input, so that other threads of the UI can run, and take it back
// before they dispatch anything. `release` lets go of every level the calling
// thread holds and answers how many; `resume` takes that many back. Null
// functions: no such lock.
void SetModalWaitLock(int (*release)(), void (*resume)(int));

// ---- message boxes ---------------------------------------------------------------------
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// ---- test back end ---------------------------------------------------------------------
// Closes this library's display connection when no window has a surface on
// it any more (a plug-in's last instance has closed); the next window opens it
// again. FALSE, leaving it open, while a surface exists.
BOOL CloseDisplayWhenUnused();

namespace Win32Test {
// Answers every message box (owner, text, caption, style) -> IDOK, IDYES, ...
// or kMessageBoxPending: the box stays up, the thread's messages run, and the
// hook is asked again a moment later; a quit posted to the thread meanwhile
// ends the box as its most cautious button. Null removes the hook.
using MessageBoxHook = std::function<int(HWND, const std::string&, const std::string&, UINT)>;
constexpr int kMessageBoxPending = -1;
void SetMessageBoxHook(MessageBoxHook hook);
// Clicks a button as the user would: nothing happens when it is disabled.
void ClickButton(HWND button);
// Presses a key in a window: a WM_KEYDOWN is posted to it.
void PressKey(HWND hwnd, UINT virtualKey);
// The close box of a window's caption: a WM_CLOSE is posted to it.
void PressCloseBox(HWND hwnd);
// Number of windows alive, for leak checks.
std::size_t WindowCount();

// ---- the memory display ----
// Chooses the memory display for the process. Call before the first window
// needs a display; answers false when X11 is already in use.
bool UseMemoryDisplay();
bool DisplayIsX11();
// Closes the display (the X11 connection) once no window is left, as unloading
// the library does; the next window opens it again.
void CloseDisplay();
enum class Button { Left, Right, Middle };
// Pointer input at a client point of a window, as the user gives it: the
// message goes to the window under the point (or to the capture holder) with
// that window's client coordinates and the buttons and keys held. Modifiers
// come from the keys the test holds down with KeyDown.
void MouseDown(HWND hwnd, int x, int y, Button button = Button::Left);
void MouseUp(HWND hwnd, int x, int y, Button button = Button::Left);
void MouseMove(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y, Button button = Button::Left);
// Down at the first point, moves in steps of at most 8 pixels, up at the last.
void Drag(HWND hwnd, int x0, int y0, int x1, int y1, Button button = Button::Left);
// One wheel notch is WHEEL_DELTA (120); positive turns away from the user.
void Wheel(HWND hwnd, int x, int y, int delta);
// Keys go to the calling thread's focus window (its active window when none
// has the focus). KeyDown of a key already down is an auto-repeat.
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
// WM_CHAR for each character, to the same window as keys.
void TypeText(const std::string& text);
// The display gives the keyboard to a top-level window or takes it away.
void SetDisplayFocus(HWND topLevel, bool focused);
// Something outside the application takes the mouse capture away.
void BreakCapture();
// Whether the display holds the pointer for a top-level window (a capture
// held in it); false when the memory display is not in use.
bool PointerGrabbed(HWND root);
// Pixels of a window's client area as the display shows them, B,G,R,A bytes
// read as one little-endian word each (0xAARRGGBB); 0 outside.
std::uint32_t PixelAt(HWND hwnd, int x, int y);
// The window's client area as a PNG file (8-bit RGBA).
bool SaveScreenshot(HWND hwnd, const std::string& path);
// Called by the memory display after each put of pixels, on the putting
// thread with the display's lock held: the root window and the area put
// (root client coordinates, already clipped). For measuring how and when the
// picture reaches the screen; the hook must not call back into the window
// layer. Null removes it; false when the memory display is not in use.
using PutHook = std::function<void(HWND root, const RECT& area)>;
bool SetPutHook(PutHook hook);
// The system cursor last shown (IDC_ARROW ... as a number).
std::uintptr_t CurrentCursor();

// Answers every popup menu: the items as shown and the screen point; the
// answer is the id of the item chosen, 0 to dismiss. A separator or a grayed
// item cannot be chosen (the menu then answers 0). Without a hook menus are
// dismissed.
struct MenuItemView {
    std::string label; // as shown: a lone '&' marks the next letter and is not shown
    UINT id;
    bool separator, grayed, checked;
};
using MenuHook = std::function<UINT(const std::vector<MenuItemView>&, POINT)>;
void SetMenuHook(MenuHook hook);

// Switches message times and timers to a manual clock that only AdvanceClock
// moves (it starts at the current time), or back to the monotonic clock.
void UseManualClock(bool manual);
void AdvanceClock(DWORD milliseconds);
// How often the calling thread has blocked waiting for its queue.
std::size_t QueueWaits();
} // namespace Win32Test
