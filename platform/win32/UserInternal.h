// Shared state of the window layer: the window table, the classes and the
// per-thread message queues. Private to platform/win32's user files.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Win32Kernel.h"
#include "Win32Icon.h"
#include "Win32User.h"

namespace win32user {

// Milliseconds of the layer's clock: the monotonic clock (the same count as
// timeGetTime, unwrapped), or the manual clock a test has switched to. Message
// times and timers run on it.
std::uint64_t NowMs();
bool ManualClock();
constexpr std::uint64_t kNever = UINT64_MAX;

struct ClassInfo {
    WNDCLASSA wc{};
    std::string name;
    HINSTANCE instance = nullptr;
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // child windows
    HWND owner = nullptr;  // owned top-level windows
    HINSTANCE instance = nullptr;
    std::string text;
    int id = 0;
    RECT rect{};
    std::vector<LONG_PTR> extra;
    LONG_PTR userData = 0;
    std::map<std::string, HANDLE> props;
    DWORD thread = 0;
    bool destroying = false;
    UINT classStyle = 0;
    // painting: the update rectangle in client coordinates
    bool invalid = false;
    bool erase = false;
    RECT update{};
    // A window with a surface of the display: a shown top-level window, or a
    // child of a window outside the process (foreignParent, an X11 window id).
    bool native = false;
    std::uintptr_t foreignParent = 0;
    bool minimized = false;
    // dialogs
    DLGPROC dlgProc = nullptr;
    LONG_PTR msgResult = 0;
    // progress bars
    int rangeLow = 0, rangeHigh = 100, pos = 0;
    // push buttons: shown pushed in while the mouse holds them
    bool pressed = false;
    // WM_SETICON: not owned
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

struct Timer {
    UINT interval = 0;
    std::uint64_t due = 0; // NowMs() at which it fires next
};

struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
    struct ThreadQueue* sender = nullptr;
    // Work run on the receiving thread in place of a window procedure
    // (RunOnThreadAndWait); the answer is then 0.
    const std::function<void()>* work = nullptr;
};

struct ThreadQueue {
    std::mutex m;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<SentMessage*> sent;
    std::map<std::pair<HWND, UINT_PTR>, Timer> timers;
    bool quit = false;
    int quitCode = 0;
    // The thread has ended: messages sent to its windows fail at once instead
    // of waiting for a thread that will never run them.
    bool ended = false;
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    std::size_t waits = 0; // how often the thread has blocked on its queue
    // Work that must run on this thread (display events), run like sent messages.
    std::deque<std::function<void()>> tasks;
    int nativeRoots = 0;      // windows with a display surface this thread owns
    int wakeFd = -1;          // an eventfd, once the thread waits on the display
    // The display's connection was last found with nothing to read (a pump
    // read it all, or a wait saw it quiet), and no message has been returned
    // since by a call that did not look at it.
    bool displayQuiet = false;
    HWND lostFocus = nullptr; // the focus window while the display has taken the keyboard away
};

// gWindows guards the window table and the fields of every window. Window
// procedures are never called with it held.
extern std::mutex gWindows;
extern std::unordered_map<HWND, std::unique_ptr<Window>> gTable;
extern std::vector<HWND> gOrder;                  // creation order, for enumeration
extern std::map<std::string, ClassInfo> gClasses; // key: lower-case name
extern std::uintptr_t gNextHandle;

std::string Lower(const char* s);
ThreadQueue& QueueOf(DWORD thread);
ThreadQueue& MyQueue();
Window* Find(HWND hwnd);     // with gWindows held
void EnsureBuiltInClasses(); // with gWindows held
// Calls the window's procedure; 0 for a window that no longer exists.
LRESULT Call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD ThreadOf(HWND hwnd);
// Wakes the queue's thread wherever it waits for its queue, including a
// MsgWaitForMultipleObjects on kernel objects.
void Wake(ThreadQueue& q);
// Kernel side of MsgWaitForMultipleObjects: waits as WaitForMultipleObjects
// does, and answers WAIT_OBJECT_0 + count as soon as hasWork() answers true
// (looked at once, without the kernel's lock) or the queue is poked.
DWORD WaitObjectsOrWork(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms,
                        const void* queue, const std::function<bool()>& hasWork);
// Ends the MsgWaitForMultipleObjects waits of that queue's thread.
void PokeWorkWaits(const void* queue);
// A thread of ours has ended: its queue lets go of its descriptor.
void EndThreadQueue(DWORD thread);
void WakeAllQueues();
// Blocks the calling thread on its queue until it is woken, the first timer it
// waits for is due (layer clock; kNever for none) or the real time-out (ms,
// INFINITE for none) has passed. q.m is held by `lock`. The display is
// pumped first unless q.displayQuiet and nothing has touched its connection
// since (then whatever comes wakes the wait); q.displayQuiet tells afterwards
// whether the connection still had nothing to read when the wait ended.
void BlockOnQueue(ThreadQueue& q, std::unique_lock<std::mutex>& lock, std::uint64_t timerDue,
                  DWORD timeout);
bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi);

// Posts an input message with its own time and screen point.
void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD time, POINT pt);
// Runs fn on the thread that owns hwnd, from its message loop.
void RunOnOwner(HWND hwnd, std::function<void()> fn);
// Runs work on the thread, as a message sent to one of its windows runs, and
// waits for it the same way (serving what is sent to the caller meanwhile);
// at once on the calling thread. Nothing runs when the thread has ended.
void RunOnThreadAndWait(DWORD thread, const std::function<void()>& work);
// Runs the queued tasks and sent messages; q.m held by `lock`, released around each.
void RunPending(ThreadQueue& q, std::unique_lock<std::mutex>& lock);

// Geometry, with gWindows held.
HWND RootOf(HWND hwnd);        // the top-most ancestor of our own
POINT OffsetInRoot(Window* w); // client origin in the root's client area
bool VisibleInTree(Window* w); // the window and its ancestors are visible
RECT ClientRectIn(Window* w);  // client area in root coordinates, cut by the ancestors
// Windows from the root down to the deepest visible, enabled child under a root point.
HWND HitTest(HWND root, POINT rootPoint);

// Painting (Paint.cpp): a window of this thread that needs WM_PAINT; q.m held.
bool TakePaint(ThreadQueue& q, MSG* out, HWND hwnd, UINT lo, UINT hi);
// Invalidates every visible window of a root whose area meets a root rectangle.
void InvalidateTree(HWND root, const RECT& rootRect);

// Native surfaces (Window.cpp): made when a top-level window is first shown.
void EnsureNative(HWND hwnd);
// The window's icons handed to its surface, when it has one (Icon.cpp).
void ApplyIcons(HWND hwnd);

// Capture (FocusCapture.cpp). True when the calling thread's capture is held
// by the window or one of its descendants.
bool CaptureWithin(HWND hwnd);
// The window has just been disabled, by whichever thread: its modes end
// (WM_CANCELMODE) and a capture held in it is released, on the thread that
// owns it.
void EndModesOfDisabledWindow(HWND hwnd);
// A modal loop of the layer (a message box, a popup menu, a file dialog)
// takes the mouse as it starts: the thread's capture is released, its holder
// hears WM_CAPTURECHANGED, and the display's pointer grab goes, so that the
// loop's own window gets the clicks and the press that opened it leaves no
// holder waiting for a release.
void EndCaptureForModalLoop();

// Input from the display (Input.cpp), from any thread. Points are in the
// root's client coordinates; `time` on the layer clock.
enum class PointerKind { Down, Up, Move, Wheel };
void DeliverPointer(HWND root, POINT rootPoint, POINT screenPoint, PointerKind kind, int button,
                    int wheelDelta, DWORD time);
// `ch` is the character the key gives (0 for none).
void DeliverKey(HWND root, UINT vk, bool down, unsigned char ch, DWORD time);
void DeliverChar(HWND root, unsigned char ch, DWORD time);
void DeliverFocus(HWND root, bool focused);
void SetKeyDown(UINT vk, bool down);
// The display resized a top-level surface (the user dragged its frame): the
// window takes the new client size, hears WM_SIZE and is repainted.
void DeliverResize(HWND root, int width, int height);
// The display restacked a top-level surface: the visible top-level windows it
// owns (directly or through one of its children) go back over it.
void RaiseOwnedWindows(HWND root);

// Drag and drop (Ole.cpp).
void ForgetDropTarget(HWND hwnd); // a window that goes takes its registration along
// A drag of files from another client over a root, from the display, any
// thread: the drop targets under the point hear of it on their thread, and
// the display is told the effect (Display::DragReply).
void DeliverDragOver(HWND root, POINT screen, std::vector<std::string> files);
void DeliverDrop(HWND root, POINT screen);
void DeliverDragLeave(HWND root);

// Timers (Timer.cpp), with q.m held.
bool TakeTimer(ThreadQueue& q, MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove);
std::uint64_t NextTimer(ThreadQueue& q, HWND hwnd = nullptr, UINT lo = 0, UINT hi = 0);

// The lock the thread's modal loops let go while they wait for input
// (SetModalWaitLock): Release answers the levels let go, Resume takes them back.
int ModalWaitRelease();
void ModalWaitResume(int levels);

// Window procedures of the built-in classes.
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);

} // namespace win32user
