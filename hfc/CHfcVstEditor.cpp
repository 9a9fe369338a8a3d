#include "hfc/CHfcVstEditor.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "base/CHfcUiLock.h"
#include "base/HfcMessageBox.h"
#include "base/HfcRuntime.h"
#include "gdiplus/GdiPlusFlat.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcKeyFocus.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcKnobMode.h"
#include "win32/Win32Gdi.h"
#include "win32/Win32MsgWait.h"

namespace {

// Process-wide state of the editors, changed under the UI lock.
int gEditorCount = 0;
char gClassName[64] = "";
std::uintptr_t gGdiplusToken = 0;

void ErrorBox(const char* text) {
    HfcMessageBox(text, "Error", 0, 4);
}

// The editors whose idle thread runs, under the UI lock. A host may leave the
// process with an editor still open: the exit step stops those threads before
// the static objects they use (the UI lock, the kernel objects, the windows)
// are destroyed. Plain storage, so that the list itself is never destroyed.
constexpr int kMaxIdleEditors = 64;
CHfcVstEditor* gIdleEditors[kMaxIdleEditors] = {};
int gIdleEditorCount = 0;
bool gExitStepRegistered = false;

void StopIdleThreadsAtExit(void*);

void AddIdleEditor(CHfcVstEditor* editor) {
    if (!gExitStepRegistered)
        gExitStepRegistered = RegisterExitStep(&StopIdleThreadsAtExit, nullptr) != FALSE;
    if (gIdleEditorCount < kMaxIdleEditors)
        gIdleEditors[gIdleEditorCount++] = editor;
}

void RemoveIdleEditor(CHfcVstEditor* editor) {
    for (int i = 0; i < gIdleEditorCount; ++i) {
        if (gIdleEditors[i] == editor) {
            gIdleEditors[i] = gIdleEditors[--gIdleEditorCount];
            gIdleEditors[gIdleEditorCount] = nullptr;
            return;
        }
    }
}

// The editors whose idle thread can be woken, under their own lock (never the
// UI lock: a MIDI thread wakes them while the UI thread holds that).
std::mutex gWakeLock;
CHfcVstEditor* gWakeTargets[kMaxIdleEditors] = {};
int gWakeTargetCount = 0;

int SignedLow(LPARAM value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
int SignedHigh(LPARAM value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

} // namespace

void CHfcVstEditor::StopAllIdleThreads() {
    for (;;) {
        CHfcVstEditor* editor = nullptr;
        {
            CHfcUiLock ui;
            if (gIdleEditorCount == 0)
                return;
            editor = gIdleEditors[gIdleEditorCount - 1];
        }
        editor->StopIdleThread();
        CHfcUiLock ui;
        RemoveIdleEditor(editor); // in case the thread had not started
    }
}

void CHfcVstEditor::WakeIdleThreads(bool activity) {
    std::lock_guard<std::mutex> lock(gWakeLock);
    for (int i = 0; i < gWakeTargetCount; ++i) {
        CHfcVstEditor* editor = gWakeTargets[i];
        editor->m_wakeRequest.fetch_or(activity ? 3 : 1);
        // One message wakes the loop; more before it runs would only be read.
        if (!editor->m_wakePosted.exchange(true))
            PostThreadMessageA(editor->m_idleThreadId, WM_NULL, 0, 0);
    }
}

namespace {
void StopIdleThreadsAtExit(void*) {
    CHfcVstEditor::StopAllIdleThreads();
}
} // namespace

CHfcVstEditor::CHfcVstEditor(AudioEffect* effect) : AEffEditor(effect) {
    CHfcUiLock ui;
    if (gEditorCount == 0) {
        // One class per library copy in the process: the address keeps two
        // loaded copies of the plug-in from sharing a name.
        std::snprintf(gClassName, sizeof gClassName, "%s_%08x", "HfcVstEditorClass",
                      static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)));
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &CHfcVstEditor::HfcVstEditorWndProc;
        wc.hInstance = HfcGetInstance();
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = gClassName;
        RegisterClassA(&wc);
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gGdiplusToken, &input, nullptr);
    }
    ++gEditorCount;
}

CHfcVstEditor::~CHfcVstEditor() {
    // An editor deleted while open leaves no thread running on it, no layer
    // behind and no window pointing at it.
    StopIdleThread();
    CHfcUiLock ui;
    if (m_open) {
        m_open = false;
        RevokeDropTarget();
        ReleaseKeyFocus(nullptr);
        CHfcWindow::DestroyAllLayers();
        HfcReleaseKey();
        HfcReleaseMouse();
    }
    if (HWND hwnd = GetHwnd()) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        SetHwnd(nullptr);
        DestroyWindow(hwnd);
    }
    if (--gEditorCount == 0) {
        Gdiplus::GdiplusShutdown(gGdiplusToken);
        gGdiplusToken = 0;
        UnregisterClassA(gClassName, HfcGetInstance());
        gClassName[0] = '\0';
    }
}

int CHfcVstEditor::GetKnobMode() {
    return HfcGetKnobMode();
}

int CHfcVstEditor::GetEditorCount() {
    CHfcUiLock ui;
    return gEditorCount;
}

const char* CHfcVstEditor::GetEditorClassName() {
    return gClassName;
}

const char* CHfcVstEditor::GetWindowClassName() {
    return gClassName;
}

// ---- the SDK's side --------------------------------------------------------------------

bool CHfcVstEditor::getRect(ERect** rect) {
    m_rect.top = static_cast<std::int16_t>(m_bounds.top);
    m_rect.left = static_cast<std::int16_t>(m_bounds.left);
    m_rect.bottom = static_cast<std::int16_t>(m_bounds.bottom);
    m_rect.right = static_cast<std::int16_t>(m_bounds.right);
    if (rect)
        *rect = &m_rect;
    return true;
}

bool CHfcVstEditor::open(void* parent) {
    {
        CHfcUiLock ui;
        if (m_open)
            return GetHwnd() != nullptr;
        m_open = true;
        systemWindow = parent;
        HfcAcquireMouse();
        HfcAcquireKey();
    }
    // Some hosts never send idle: the editor keeps itself painted anyway. The
    // window belongs to the idle thread, whose loop reads its display events
    // and runs its messages: a host thread calls in only now and then, and a
    // host may call from any of its threads.
    StartIdleThread();
    HANDLE made = nullptr;
    DWORD idleThread = 0;
    {
        CHfcUiLock ui;
        if (m_idleThread && m_idleEvent && m_windowMade &&
            m_idleThreadId != GetCurrentThreadId()) {
            made = m_windowMade;
            idleThread = m_idleThreadId;
            m_windowWanted.store(true);
        }
    }
    bool hasWindow;
    if (!made) {
        MakeWindow(); // no idle thread of its own: the window is the caller's
        CHfcUiLock ui;
        hasWindow = GetHwnd() != nullptr;
    } else {
        PostThreadMessageA(idleThread, WM_NULL, 0, 0); // wakes its loop
        const int depth = CHfcUiLock::Suspend();
        WaitForSingleObject(made, INFINITE);
        CHfcUiLock::Resume(depth);
        // The answer comes with the event: asking the window under the UI
        // lock would wait for the first picture, which the idle thread draws
        // right after it has made the window.
        hasWindow = m_windowMadeOk.load(std::memory_order_acquire);
    }
    // A host takes the answer for a window in its own: without one the editor
    // is closed again and says so.
    if (!hasWindow)
        close();
    return hasWindow;
}

void CHfcVstEditor::MakeWindow() {
    CHfcUiLock ui;
    if (!m_open || GetHwnd())
        return;
    HWND hwnd = CreateWindowExA(WS_EX_ACCEPTFILES, gClassName, "HfcVstEditor", WS_CHILD | WS_VISIBLE,
                                m_bounds.left, m_bounds.top, m_bounds.Width(), m_bounds.Height(),
                                static_cast<HWND>(systemWindow), nullptr, HfcGetInstance(), this);
    if (hwnd) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetHwnd(hwnd);
        RegisterDropTarget();
        CreateRootLayer();
    }
}

void CHfcVstEditor::close() {
    {
        CHfcUiLock ui;
        RevokeDropTarget();
    }
    StopIdleThread();
    CHfcUiLock ui;
    if (!m_open)
        return;
    m_open = false;
    ReleaseKeyFocus(nullptr);
    DestroyAllLayers();
    // The keyboard state is shared by every editor of the process: another
    // one keeps it alive, and must not find this one still named its owner.
    if (CHfcKey* key = HfcGetKey(); key && key->GetOwner() == static_cast<CHfcKeyListener*>(this))
        key->KillFocus();
    HfcReleaseKey();
    HfcReleaseMouse();
    if (HWND hwnd = GetHwnd()) {
        DestroyWindow(hwnd);
        SetHwnd(nullptr);
    }
    AEffEditor::close();
}

void CHfcVstEditor::idle() {
    // While the idle thread runs there is nothing to start: the host's call
    // returns at once, and never waits for the UI lock that a step holds.
    if (m_idleRunning.load(std::memory_order_acquire))
        return;
    // Without a window there is nothing to repaint: a host's idle calls before
    // effEditOpen or after effEditClose start nothing.
    bool open;
    {
        CHfcUiLock ui;
        open = m_open;
    }
    if (open)
        StartIdleThread();
}

bool CHfcVstEditor::setKnobMode(std::int32_t mode) {
    HfcSetKnobMode(mode);
    return false;
}

// ---- the idle thread -------------------------------------------------------------------

void CHfcVstEditor::StartIdleThread() {
    CHfcUiLock ui;
    if (m_idleThread)
        return;
    m_idleEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_idleEvent)
        ErrorBox("Failed to create event");
    m_windowMade = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DWORD id = 0;
    m_idleThread =
        CreateThread(nullptr, 0, &CHfcVstEditor::IdleThreadProc, this, CREATE_SUSPENDED, &id);
    if (!m_idleThread)
        return;
    m_idleThreadId = id;
    SetThreadPriority(m_idleThread, THREAD_PRIORITY_LOWEST);
    SetThreadDescriptionA(m_idleThread, "druve-idle");
    AddIdleEditor(this);
    {
        std::lock_guard<std::mutex> lock(gWakeLock);
        if (gWakeTargetCount < kMaxIdleEditors)
            gWakeTargets[gWakeTargetCount++] = this;
    }
    m_idleRunning.store(true, std::memory_order_release);
    ResumeThread(m_idleThread);
}

void CHfcVstEditor::StopIdleThread() {
    HANDLE thread, event;
    DWORD threadId;
    {
        CHfcUiLock ui;
        thread = m_idleThread;
        event = m_idleEvent;
        threadId = m_idleThreadId;
        // From here the host's idle calls look again under the lock, where
        // the thread is still listed until it has been joined.
        m_idleRunning.store(false, std::memory_order_release);
    }
    if (!thread) {
        CHfcUiLock ui;
        if (m_idleEvent) {
            CloseHandle(m_idleEvent);
            m_idleEvent = nullptr;
        }
        if (m_windowMade) {
            CloseHandle(m_windowMade);
            m_windowMade = nullptr;
        }
        return;
    }
    {
        // Nobody wakes a thread that is about to end.
        std::lock_guard<std::mutex> lock(gWakeLock);
        for (int i = 0; i < gWakeTargetCount; ++i) {
            if (gWakeTargets[i] == this) {
                gWakeTargets[i] = gWakeTargets[--gWakeTargetCount];
                gWakeTargets[gWakeTargetCount] = nullptr;
                break;
            }
        }
    }
    // The lock is not held while waiting: the thread may need it to finish
    // its step (a caller inside a locked entry point lets go of it too).
    if (event)
        SetEvent(event);
    // The quit wakes the thread's loop and ends any modal loop it runs now or
    // opens before it sees the stop: a message box answers its most cautious
    // button, a file dialog or menu is cancelled, a transfer's progress
    // dialog cancels the transfer. Nothing chosen in them runs, and the close
    // never waits for the user.
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    // Meanwhile the messages other threads send to this one run as soon as
    // they come: the idle thread, ending a dialog, may enable a window of
    // this thread (the host's) and wait for it.
    const int depth = CHfcUiLock::Suspend();
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    CHfcUiLock::Resume(depth);
    CHfcUiLock ui;
    RemoveIdleEditor(this);
    CloseHandle(m_idleThread);
    m_idleThread = nullptr;
    m_idleThreadId = 0;
    if (m_idleEvent) {
        CloseHandle(m_idleEvent);
        m_idleEvent = nullptr;
    }
    if (m_windowMade) {
        CloseHandle(m_windowMade);
        m_windowMade = nullptr;
    }
}

DWORD CHfcVstEditor::IdleThreadProc(void* parameter) {
    auto* editor = static_cast<CHfcVstEditor*>(parameter);
    HANDLE stop, made;
    DWORD period;
    {
        CHfcUiLock ui;
        stop = editor->m_idleEvent;
        made = editor->m_windowMade;
        period = static_cast<DWORD>(editor->m_idlePeriod);
    }
    // The thread's message loop: the window's messages (display events
    // included, read while the loop waits) as they come, and the idle steps.
    // A step runs once its time has come: at once after input or a wake-up
    // (but not closer than kMinStepGapMs to the last one), every period while
    // the editor is active, every quiet period otherwise. Between them the
    // thread sleeps until a message, a display event or a wake-up comes.
    DWORD lastStep = timeGetTime();
    DWORD activeUntil = lastStep + kActivePeriodMs;
    DWORD next = lastStep + period;
    auto before = [](DWORD a, DWORD b) { return static_cast<std::int32_t>(a - b) < 0; };
    for (;;) {
        if (editor->m_windowWanted.exchange(false)) {
            editor->MakeWindow();
            bool hasWindow;
            {
                CHfcUiLock ui;
                hasWindow = editor->GetHwnd() != nullptr;
            }
            editor->m_windowMadeOk.store(hasWindow, std::memory_order_release);
            SetEvent(made);
            // Without a window the opening closes the editor again: no step
            // runs meanwhile, the thread only waits for its stop.
            if (!hasWindow) {
                if (stop)
                    WaitForSingleObject(stop, INFINITE);
                break;
            }
            next = timeGetTime(); // the first picture comes at once
        }
        bool input = false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The quit comes with the stop: input queued after it is not run.
            if (msg.message == WM_QUIT)
                break;
            // A message for no window only wakes the loop.
            if (msg.hwnd)
                input = true;
            DispatchMessageA(&msg);
        }
        if (!stop || WaitForSingleObject(stop, 0) == WAIT_OBJECT_0)
            break;
        // Cleared before the request is read: a wake-up after this posts again.
        editor->m_wakePosted.store(false);
        const int wake = editor->m_wakeRequest.exchange(0);
        DWORD now = timeGetTime();
        if (input || (wake & 2) || editor->m_keepActive.load())
            activeUntil = now + kActivePeriodMs;
        if (input || wake) {
            const DWORD soon = lastStep + kMinStepGapMs;
            const DWORD at = before(now, soon) ? soon : now;
            if (before(at, next))
                next = at;
        }
        const auto left = static_cast<std::int32_t>(next - now);
        if (left <= 0) {
            editor->IdleRepaint();
            lastStep = timeGetTime();
            next = lastStep + (before(lastStep, activeUntil) || editor->m_keepActive.load()
                                   ? period
                                   : static_cast<DWORD>(kQuietPeriodMs));
            continue;
        }
        WaitMessageTimeout(static_cast<DWORD>(left));
    }
    return 1;
}

void CHfcVstEditor::IdleRepaint() {
    CHfcUiLock ui;
    if (m_repaintRequest.load() && GetRootLayer()) {
        m_repaintRequest.store(false);
        HWND hwnd = GetHwnd();
        CHfcOffscreenContext* root = GetRootLayer()->GetOffscreen();
        if (hwnd && root) {
            HDC dc = GetDC(hwnd);
            if (dc) {
                {
                    // The context puts its picture down when it ends, before
                    // the device context goes.
                    CHfcDrawContext context(dc);
                    root->CopyAllTo(&context);
                }
                ReleaseDC(hwnd, dc);
            }
        }
    }
    OnIdle();
    ++m_idleSteps;
    // While a control holds the mouse (a pressed arrow that repeats) the
    // steps keep coming though no message arrives.
    CHfcMouse* mouse = HfcGetMouse();
    m_keepActive.store(mouse && mouse->GetCaptureHolder());
}

void CHfcVstEditor::CopyPictureNow() {
    HWND hwnd = GetHwnd();
    CHfcWindowLayer* rootLayer = GetRootLayer();
    CHfcOffscreenContext* root = rootLayer ? rootLayer->GetOffscreen() : nullptr;
    if (!hwnd || !root)
        return;
    HDC dc = GetDC(hwnd);
    if (!dc)
        return;
    {
        CHfcDrawContext context(dc);
        root->CopyAllTo(&context);
    }
    ReleaseDC(hwnd, dc);
}

int CHfcVstEditor::RequestRepaint() {
    m_repaintRequest.store(true);
    return 1;
}

// ---- painting and size -------------------------------------------------------------------

void CHfcVstEditor::InvalidateRect(const HfcRect* rect) {
    HWND hwnd = GetHwnd();
    if (!hwnd)
        return;
    HfcRect r;
    if (rect)
        r = *rect;
    else
        GetClientRect(r);
    CHfcWindowLayer* rootLayer = GetRootLayer();
    CHfcOffscreenContext* root = rootLayer ? rootLayer->GetOffscreen() : nullptr;
    if (!root)
        return;
    HDC dc = GetDC(hwnd);
    if (!dc)
        return;
    {
        CHfcDrawContext context(dc);
        root->CopyTo(&context, r.left, r.top, r.Width(), r.Height(), r.left, r.top);
    }
    ReleaseDC(hwnd, dc);
}

bool CHfcVstEditor::SetClientSize(int width, int height) {
    return SetClientSize(width, height, true);
}

bool CHfcVstEditor::SetClientSize(int width, int height, bool redraw) {
    HWND hwnd = GetHwnd();
    if (!hwnd)
        return false;
    HWND parent = GetParent(hwnd);
    if (!parent) {
        ErrorBox("Failed to get parent window.");
        return false;
    }
    RECT parentClient{};
    ::GetClientRect(parent, &parentClient);
    const int parentWidth = parentClient.right - parentClient.left + width - m_bounds.Width();
    const int parentHeight = parentClient.bottom - parentClient.top + height - m_bounds.Height();
    if (!SetWindowPos(parent, nullptr, 0, 0, parentWidth, parentHeight,
                      SWP_NOMOVE | SWP_NOZORDER)) {
        ErrorBox("Failed to resize parent window.");
        return false;
    }
    if (!SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER)) {
        ErrorBox("Failed to resize own window.");
        return false;
    }
    if (CHfcWindowLayer* root = GetRootLayer())
        root->Resize(width, height, redraw);
    m_bounds.right = m_bounds.left + width;
    m_bounds.bottom = m_bounds.top + height;
    OnSize(width, height);
    if (redraw)
        InvalidateRect(nullptr);
    return true;
}

bool CHfcVstEditor::CreateRootLayer() {
    // The child window is exactly the bounds' size, so the window's own
    // composition layer (its client size) is the one wanted.
    return CHfcWindow::CreateRootLayer();
}

// ---- the window procedure ------------------------------------------------------------------

LRESULT CHfcVstEditor::HfcVstEditorWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CHfcUiLock ui;
    auto* editor = reinterpret_cast<CHfcVstEditor*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!editor)
        return 1; // before open has stored the editor (creation messages)
    if (msg == WM_NCDESTROY) {
        // The window can go with the host's window before close: the editor
        // keeps no handle to a window that no longer exists.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        if (editor->GetHwnd() == hwnd)
            editor->SetHwnd(nullptr);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return editor->EditorWindowProc(msg, wParam, lParam);
}

LRESULT CHfcVstEditor::EditorWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        // The picture is copied by the next idle step; the default handling
        // validates the window. A paint that a modal loop of this thread
        // dispatches (a file dialog, a message box or a progress dialog run
        // from a handler or an idle step) cannot wait for that step, which
        // comes only after the loop: what a closed menu or a moved dialog
        // uncovered is put back at once.
        if (CHfcUiLock::HeldLevels() > 1)
            CopyPictureNow();
        if (RequestRepaint())
            return DefWindowProc(msg, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
    case WM_TIMER:
        return 0;
    case WM_LBUTTONDOWN:
        return OnLButtonDownMessage(wParam, lParam);
    case WM_LBUTTONDBLCLK:
        return OnLButtonDblClkMessage(wParam, lParam);
    case WM_LBUTTONUP:
        return OnLButtonUpMessage(wParam, lParam);
    case WM_RBUTTONDOWN:
        return OnRButtonDownMessage(wParam, lParam);
    case WM_RBUTTONDBLCLK:
        return OnRButtonDblClkMessage(wParam, lParam);
    case WM_RBUTTONUP:
        return OnRButtonUpMessage(wParam, lParam);
    case WM_MBUTTONDOWN:
        return OnMButtonDownMessage(wParam, lParam);
    case WM_MBUTTONDBLCLK:
        return OnMButtonDblClkMessage(wParam, lParam);
    case WM_MBUTTONUP:
        return OnMButtonUpMessage(wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMoveMessage(wParam, lParam);
    case WM_MOUSEWHEEL:
        OnWmMouseWheel(wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        return OnCaptureChanged();
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // The key focus of this toolkit is a token on the framework window
        // itself, so the window's key handling runs here.
        return CHfcWindow::WindowProc(msg, wParam, lParam);
    default:
        return DefWindowProc(msg, wParam, lParam);
    }
}

bool CHfcVstEditor::MouseEvent(WPARAM wParam, LPARAM lParam, int* x, int* y, int* mod) {
    if (!HfcGetMouse())
        return false;
    HfcPoint p;
    p.Set(SignedLow(lParam), SignedHigh(lParam));
    ClientToScreen(p);
    *x = p.x;
    *y = p.y;
    *mod = HfcModifiersFromKeyState(static_cast<DWORD>(wParam));
    return true;
}

LRESULT CHfcVstEditor::ButtonDown(RawHandler handler, WPARAM wParam, LPARAM lParam) {
    int x, y, mod;
    if (!MouseEvent(wParam, lParam, &x, &y, &mod))
        return 0;
    CHfcMouse* mouse = HfcGetMouse();
    if (CHfcMouseListener* holder = mouse->GetCaptureHolder()) {
        (holder->*handler)(mouse, x, y, mod);
        return 0;
    }
    if ((static_cast<CHfcMouseListener*>(this)->*handler)(mouse, x, y, mod))
        return 0;
    // A click on no control takes the keyboard to the editor window and away
    // from any in-place editing.
    if (CHfcKey* key = HfcGetKey()) {
        auto* self = static_cast<CHfcKeyListener*>(this);
        if (key->GetOwner() != self)
            key->SetFocus(self, GetHwnd());
    }
    ReleaseKeyFocus(nullptr);
    return 0;
}

LRESULT CHfcVstEditor::ButtonUp(RawHandler handler, WPARAM wParam, LPARAM lParam) {
    int x, y, mod;
    if (!MouseEvent(wParam, lParam, &x, &y, &mod))
        return 0;
    CHfcMouse* mouse = HfcGetMouse();
    CHfcMouseListener* holder = mouse->GetCaptureHolder();
    CHfcMouseListener* target = holder ? holder : static_cast<CHfcMouseListener*>(this);
    if (!(target->*handler)(mouse, x, y, mod))
        mouse->ReleaseCapture();
    return 0;
}

LRESULT CHfcVstEditor::OnLButtonDownMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonDown(&CHfcMouseListener::OnRawLButtonDown, wParam, lParam);
}
LRESULT CHfcVstEditor::OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonDown(&CHfcMouseListener::OnRawLButtonDblClk, wParam, lParam);
}
LRESULT CHfcVstEditor::OnLButtonUpMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonUp(&CHfcMouseListener::OnRawLButtonUp, wParam, lParam);
}
LRESULT CHfcVstEditor::OnRButtonDownMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonDown(&CHfcMouseListener::OnRawRButtonDown, wParam, lParam);
}
LRESULT CHfcVstEditor::OnRButtonDblClkMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonDown(&CHfcMouseListener::OnRawRButtonDblClk, wParam, lParam);
}
LRESULT CHfcVstEditor::OnRButtonUpMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonUp(&CHfcMouseListener::OnRawRButtonUp, wParam, lParam);
}
LRESULT CHfcVstEditor::OnMButtonDownMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonDown(&CHfcMouseListener::OnRawMButtonDown, wParam, lParam);
}
LRESULT CHfcVstEditor::OnMButtonDblClkMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonDown(&CHfcMouseListener::OnRawMButtonDblClk, wParam, lParam);
}
LRESULT CHfcVstEditor::OnMButtonUpMessage(WPARAM wParam, LPARAM lParam) {
    return ButtonUp(&CHfcMouseListener::OnRawMButtonUp, wParam, lParam);
}

LRESULT CHfcVstEditor::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam) {
    int x, y, mod;
    if (!MouseEvent(wParam, lParam, &x, &y, &mod))
        return 0;
    CHfcMouse* mouse = HfcGetMouse();
    CHfcMouseListener* holder = mouse->GetCaptureHolder();
    CHfcMouseListener* target = holder ? holder : static_cast<CHfcMouseListener*>(this);
    target->OnRawMouseMove(mouse, x, y, mod);
    return 0;
}

LRESULT CHfcVstEditor::OnCaptureChanged() {
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->OnCaptureLost();
    return 0;
}
