// Input from the display turned into window messages: the pointer with
// capture, double clicks and the wheel; keys with their repeat bit and the
// characters they give; the keyboard focus; key state and cursors. The same
// code serves X11 and the memory display, whose test helpers are at the end.
#include <array>
#include <cstdlib>

#include "Display.h"
#include "UserInternal.h"

using namespace win32user;

namespace {

constexpr DWORD kDoubleClickTime = 500; // ms between the two presses at most
constexpr LONG kDoubleClickSlop = 2;    // pixels either way

struct InputState {
    std::mutex m;
    std::array<bool, 256> keys{};
    // The last press, for double clicks.
    HWND lastWindow = nullptr;
    int lastButton = -1;
    DWORD lastTime = 0;
    POINT lastPoint{};
    HWND pointerRoot = nullptr; // root of the last pointer event
    std::uintptr_t cursor = 32512;
};

InputState& State() {
    static InputState s;
    return s;
}

constexpr UINT kButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr UINT kDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};

WPARAM MouseKeys(const InputState& s) {
    WPARAM mk = 0;
    if (s.keys[VK_LBUTTON])
        mk |= MK_LBUTTON;
    if (s.keys[VK_RBUTTON])
        mk |= MK_RBUTTON;
    if (s.keys[VK_MBUTTON])
        mk |= MK_MBUTTON;
    if (s.keys[VK_SHIFT])
        mk |= MK_SHIFT;
    if (s.keys[VK_CONTROL])
        mk |= MK_CONTROL;
    return mk;
}

LPARAM PointParam(LONG x, LONG y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                      static_cast<WORD>(static_cast<short>(y)));
}

HWND CaptureOf(DWORD thread) {
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    return q.capture;
}

// A disabled window, or one inside a disabled window, takes no input: that is
// what keeps the windows under a modal box or dialog still while its loop
// runs their messages. Called with gWindows held.
bool TakesNoInput(const Window* w) {
    for (; w; w = w->parent ? Find(w->parent) : nullptr)
        if (w->style & WS_DISABLED)
            return true;
    return false;
}

// The window that gets keys on a root: the owner thread's focus window when
// it lies on that root, else the root.
HWND KeyTarget(HWND root) {
    const DWORD thread = ThreadOf(root);
    if (!thread)
        return nullptr;
    HWND focus;
    {
        ThreadQueue& q = QueueOf(thread);
        std::lock_guard<std::mutex> lock(q.m);
        focus = q.focus;
    }
    std::lock_guard<std::mutex> lock(gWindows);
    HWND target = focus && Find(focus) && RootOf(focus) == root ? focus : root;
    return TakesNoInput(Find(target)) ? nullptr : target;
}

} // namespace

namespace win32user {

void SetKeyDown(UINT vk, bool down) {
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.m);
    s.keys[vk & 0xFF] = down;
}

void DeliverPointer(HWND root, POINT rootPoint, POINT screen, PointerKind kind, int button,
                    int wheelDelta, DWORD time) {
    const DWORD thread = ThreadOf(root);
    if (!thread)
        return;
    const HWND capture = CaptureOf(thread);
    HWND target;
    POINT client;
    UINT classStyle = 0;
    bool blocked;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        target = capture && Find(capture) && RootOf(capture) == root ? capture
                                                                     : HitTest(root, rootPoint);
        Window* w = Find(target);
        if (!w)
            return;
        blocked = TakesNoInput(w);
        const POINT o = OffsetInRoot(w);
        client = POINT{rootPoint.x - o.x, rootPoint.y - o.y};
        classStyle = w->classStyle;
    }
    InputState& s = State();
    UINT msg = WM_MOUSEMOVE;
    WPARAM wParam;
    LPARAM lParam = PointParam(client.x, client.y);
    {
        std::lock_guard<std::mutex> lock(s.m);
        s.pointerRoot = root;
        const int b = button >= 0 && button < 3 ? button : 0;
        switch (kind) {
        case PointerKind::Down: {
            s.keys[kButtonVk[b]] = true;
            const bool isDouble = (classStyle & CS_DBLCLKS) && s.lastWindow == target &&
                                  s.lastButton == b && time - s.lastTime <= kDoubleClickTime &&
                                  std::abs(screen.x - s.lastPoint.x) <= kDoubleClickSlop &&
                                  std::abs(screen.y - s.lastPoint.y) <= kDoubleClickSlop;
            msg = isDouble ? kDouble[b] : kDown[b];
            // A double click ends the pair: the next press starts a new one.
            s.lastWindow = isDouble ? nullptr : target;
            s.lastButton = b;
            s.lastTime = time;
            s.lastPoint = screen;
            break;
        }
        case PointerKind::Up:
            s.keys[kButtonVk[b]] = false;
            msg = kUp[b];
            break;
        case PointerKind::Move:
            msg = WM_MOUSEMOVE;
            break;
        case PointerKind::Wheel:
            msg = WM_MOUSEWHEEL;
            break;
        }
        wParam = MouseKeys(s);
    }
    if (kind == PointerKind::Wheel) {
        // The wheel carries the screen point and the signed delta in the high word.
        wParam = MAKEWPARAM(static_cast<WORD>(wParam),
                            static_cast<WORD>(static_cast<short>(wheelDelta)));
        lParam = PointParam(screen.x, screen.y);
    }
    if (blocked)
        return; // the button state above still follows the user
    PostInput(target, msg, wParam, lParam, time, screen);
}

void DeliverKey(HWND root, UINT vk, bool down, unsigned char ch, DWORD time) {
    HWND target = KeyTarget(root);
    bool wasDown;
    {
        InputState& s = State();
        std::lock_guard<std::mutex> lock(s.m);
        wasDown = s.keys[vk & 0xFF];
        s.keys[vk & 0xFF] = down;
    }
    if (!target)
        return; // no window takes the key; its state still follows the user
    LPARAM lParam = 1;
    if (!down)
        lParam |= KF_REPEAT_BIT | KF_UP_BIT;
    else if (wasDown)
        lParam |= KF_REPEAT_BIT;
    PostInput(target, down ? WM_KEYDOWN : WM_KEYUP, vk, lParam, time, POINT{});
    if (down && ch >= 32 && ch <= 126)
        PostInput(target, WM_CHAR, ch, lParam, time, POINT{});
}

void DeliverChar(HWND root, unsigned char ch, DWORD time) {
    HWND target = KeyTarget(root);
    if (target && ch >= 32 && ch <= 126)
        PostInput(target, WM_CHAR, ch, 1, time, POINT{});
}

// The display took the keyboard away from a root, or gave it back: the focus
// window hears WM_KILLFOCUS and, when the keyboard comes back, WM_SETFOCUS.
void DeliverFocus(HWND root, bool focused) {
    RunOnOwner(root, [root, focused] {
        ThreadQueue& q = MyQueue();
        HWND focus, lost;
        {
            std::lock_guard<std::mutex> lock(q.m);
            focus = q.focus;
            lost = q.lostFocus;
        }
        bool focusHere, lostHere;
        {
            std::lock_guard<std::mutex> windows(gWindows);
            focusHere = focus && Find(focus) && RootOf(focus) == root;
            lostHere = lost && Find(lost) && RootOf(lost) == root;
        }
        HWND notify = nullptr;
        {
            // This runs on the owner thread, the only one that changes its focus.
            std::lock_guard<std::mutex> lock(q.m);
            if (!focused && focusHere) {
                notify = q.lostFocus = q.focus;
                q.focus = nullptr;
            } else if (focused && !focus && lostHere) {
                notify = q.focus = q.lostFocus;
                q.lostFocus = nullptr;
            }
        }
        if (notify)
            SendMessageA(notify, focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
    });
}

void DeliverResize(HWND root, int width, int height) {
    RunOnOwner(root, [root, width, height] {
        RECT r;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(root);
            if (!w ||
                (w->rect.right - w->rect.left == width && w->rect.bottom - w->rect.top == height))
                return;
            w->rect.right = w->rect.left + width;
            w->rect.bottom = w->rect.top + height;
            r = w->rect;
        }
        SendMessageA(
            root, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(static_cast<WORD>(r.right - r.left), static_cast<WORD>(r.bottom - r.top)));
        InvalidateRect(root, nullptr, TRUE);
    });
}

} // namespace win32user

short GetAsyncKeyState(int vk) {
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.m);
    return s.keys[static_cast<unsigned>(vk) & 0xFF] ? static_cast<short>(0x8000) : 0;
}

HCURSOR LoadCursorA(HINSTANCE instance, const char* name) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance)
        return nullptr;
    switch (id) {
    case 32512:
    case 32513:
    case 32514:
    case 32515:
    case 32644:
    case 32649:
        return reinterpret_cast<HCURSOR>(id);
    default:
        return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    InputState& s = State();
    std::uintptr_t old;
    HWND root;
    {
        std::lock_guard<std::mutex> lock(s.m);
        old = s.cursor;
        if (cursor)
            s.cursor = reinterpret_cast<std::uintptr_t>(cursor);
        root = s.pointerRoot;
    }
    if (cursor && root) {
        if (Display* d = DisplayIfChosen())
            d->ShowCursor(root, reinterpret_cast<std::uintptr_t>(cursor));
    }
    return reinterpret_cast<HCURSOR>(old);
}

// ---- test helpers of the memory display ----------------------------------------

namespace {

// The root of a window, the window's client origin in it, and the root's screen origin.
bool Locate(HWND hwnd, HWND* root, POINT* offset) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    *root = RootOf(hwnd);
    *offset = OffsetInRoot(w);
    return true;
}

void Pointer(HWND hwnd, int x, int y, PointerKind kind, int button, int delta) {
    HWND root;
    POINT offset;
    if (!Locate(hwnd, &root, &offset))
        return;
    POINT rootPoint{offset.x + x, offset.y + y};
    POINT screen = rootPoint;
    ClientToScreen(root, &screen);
    DeliverPointer(root, rootPoint, screen, kind, button, delta, static_cast<DWORD>(NowMs()));
}

HWND KeyRoot() {
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    std::lock_guard<std::mutex> lock(gWindows);
    return target && Find(target) ? RootOf(target) : nullptr;
}

} // namespace

namespace Win32Test {

void MouseDown(HWND hwnd, int x, int y, Button b) {
    Pointer(hwnd, x, y, PointerKind::Down, static_cast<int>(b), 0);
}
void MouseUp(HWND hwnd, int x, int y, Button b) {
    Pointer(hwnd, x, y, PointerKind::Up, static_cast<int>(b), 0);
}
void MouseMove(HWND hwnd, int x, int y) {
    Pointer(hwnd, x, y, PointerKind::Move, 0, 0);
}
void Click(HWND hwnd, int x, int y, Button b) {
    MouseDown(hwnd, x, y, b);
    MouseUp(hwnd, x, y, b);
}
void Drag(HWND hwnd, int x0, int y0, int x1, int y1, Button b) {
    MouseDown(hwnd, x0, y0, b);
    const int steps = std::max(1, std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 8);
    for (int i = 1; i <= steps; ++i)
        MouseMove(hwnd, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    MouseUp(hwnd, x1, y1, b);
}
void Wheel(HWND hwnd, int x, int y, int delta) {
    Pointer(hwnd, x, y, PointerKind::Wheel, 0, delta);
}

void KeyDown(UINT vk) {
    HWND root = KeyRoot();
    if (!root)
        return;
    unsigned char ch = 0;
    const bool shift = GetAsyncKeyState(VK_SHIFT) != 0;
    if (vk >= 'A' && vk <= 'Z')
        ch = static_cast<unsigned char>(shift ? vk : vk - 'A' + 'a');
    else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE)
        ch = static_cast<unsigned char>(vk);
    DeliverKey(root, vk, true, ch, static_cast<DWORD>(NowMs()));
}

void KeyUp(UINT vk) {
    if (HWND root = KeyRoot())
        DeliverKey(root, vk, false, 0, static_cast<DWORD>(NowMs()));
}

void TypeText(const std::string& text) {
    HWND root = KeyRoot();
    for (char c : text) {
        if (root)
            DeliverChar(root, static_cast<unsigned char>(c), static_cast<DWORD>(NowMs()));
    }
}

void SetDisplayFocus(HWND topLevel, bool focused) {
    DeliverFocus(topLevel, focused);
}

void BreakCapture() {
    ReleaseCapture();
}

std::uintptr_t CurrentCursor() {
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.m);
    return s.cursor;
}

} // namespace Win32Test
