#include "AsyncProgressUIWin32.h"

#include <cstring>
#include <new>

#include "CHfcCriticalSection.h"
#include "CHfcUiLock.h"
#include "HfcRuntime.h"
#include "win32/DrawnDialogs.h"
#include "win32/Win32Kernel.h"

std::atomic<HWND> ActiveProgressWindow{nullptr};

namespace AsyncProgressUIWIN32 {

namespace {
constexpr const char* kInstProperty = "inst";

struct Locked {
    explicit Locked(CRITICAL_SECTION* cs) : guard((EnterCriticalSection(cs), cs)) {}
    ScopedCriticalSection guard;
};

BOOL FindUnownedWindow(HWND hwnd, LPARAM out) {
    if (GetWindow(hwnd, GW_OWNER) == nullptr && IsWindowVisible(hwnd) &&
        !(GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

CAsyncProgressUIWin32::CAsyncProgressUIWin32() { InitializeCriticalSection(&m_lock); }

CAsyncProgressUIWin32::~CAsyncProgressUIWin32() {
    Close();
    DeleteCriticalSection(&m_lock);
}

DialogTemplate CAsyncProgressUIWin32::BuildTemplate(const char* caption, bool cancelEnabled) {
    DialogTemplate t;
    t.exStyle = WS_EX_TOPMOST;
    t.style = 0x80C800C8;  // popup, caption, system menu, modal frame, font, fixed system
    t.x = 32;
    t.y = 32;
    t.cx = 216;
    t.cy = 40;
    t.title = std::string(caption ? caption : "").substr(0, 127);
    t.fontName = "MS Shell Dlg";
    t.pointSize = 8;
    t.items.push_back({"static", "", 0x50000080, 0, 8, 4, 200, 16, kStatusId});
    t.items.push_back({"msctls_progress32", "", 0x50000000, 0, 8, 24, 156, 8, kBarId});
    t.items.push_back({"button", "Cancel", 0x50010001u | (cancelEnabled ? 0u : WS_DISABLED), 0, 168,
                       24, 40, 12, IDCANCEL});
    return t;
}

HWND CAsyncProgressUIWin32::FindOwner(HWND owner) {
    if (!owner) owner = GetActiveWindow();
    if (!owner) EnumThreadWindows(GetCurrentThreadId(), FindUnownedWindow, reinterpret_cast<LPARAM>(&owner));
    if (owner && ((GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD) || GetWindow(owner, GW_OWNER))) {
        if (HWND root = GetAncestor(owner, GA_ROOTOWNER)) owner = root;
    }
    return owner;
}

bool CAsyncProgressUIWin32::Create(HWND owner, const char* caption, bool cancelEnabled,
                                   IAsyncProgressHandler* handler) {
    {
        Locked lock(&m_lock);
        if (m_dialog) return false;
        m_status.clear();
        m_position = 0;
    }
    m_owner = FindOwner(owner);
    m_ownerDisabled = m_owner && m_owner != GetDesktopWindow() && IsWindowEnabled(m_owner);
    m_handler = handler;
    win32user::UseDrawnDialogs();
    const DialogTemplate t = BuildTemplate(caption, cancelEnabled);
    HWND dialog = CreateDialogIndirectParamA(HfcGetInstance(), &t, m_owner, &DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    if (!dialog) {
        m_owner = nullptr;
        m_ownerDisabled = false;
        m_handler = nullptr;
        return false;
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (m_ownerDisabled) EnableWindow(m_owner, FALSE);
    return true;
}

bool CAsyncProgressUIWin32::RunModalLoop() {
    {
        Locked lock(&m_lock);
        if (!m_dialog || m_inModalLoop) return false;
        m_inModalLoop = true;
    }
    bool quit = false;
    int quitCode = 0;
    for (;;) {
        {
            Locked lock(&m_lock);
            if (!m_inModalLoop) break;
        }
        MSG msg{};
        // The UI entry guard is let go while the loop waits, so the editor's
        // idle thread keeps painting; it is taken back before anything runs.
        const int depth = CHfcUiLock::Suspend();
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        CHfcUiLock::Resume(depth);
        if (!got) {
            // The thread is asked to end (the editor that owns it closes):
            // the transfer is cancelled as by the dialog's Cancel, rather
            // than waited for.
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            if (IAsyncProgressHandler* handler = m_handler)
                handler->OnCancel();
            break;
        }
        HWND dialog = DialogWindow();
        if (!dialog || !IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    {
        Locked lock(&m_lock);
        m_inModalLoop = false;
    }
    // The thread's own message loop must still see the quit request.
    if (quit) PostQuitMessage(quitCode);
    return true;
}

void CAsyncProgressUIWin32::EndLoop() {
    Locked lock(&m_lock);
    if (m_dialog) PostMessageA(m_dialog, kMsgEndLoop, 0, 0);
}

void CAsyncProgressUIWin32::Close() {
    HWND dialog = DialogWindow();
    if (dialog) {
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        // The owner is enabled before the dialog goes, so activation returns to
        // it and not to another application.
        if (m_ownerDisabled) EnableWindow(m_owner, TRUE);
        if (m_owner && GetActiveWindow() == dialog) SetActiveWindow(m_owner);
        m_owner = nullptr;
        m_ownerDisabled = false;
        DestroyWindow(dialog);
    }
    m_handler = nullptr;
}

void CAsyncProgressUIWin32::SetOwner(HWND owner) {
    HWND dialog = DialogWindow();
    if (!dialog || !owner) return;
    // The owner is changed on the dialog's own thread, which alone opens,
    // runs and closes it: another thread (an editor that opens while a
    // connection's dialog is up) hands the window over through the dialog's
    // queue, and the dialog's loop applies it.
    if (GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId()) {
        PostMessageA(dialog, kMsgSetOwner, reinterpret_cast<WPARAM>(owner), 0);
        return;
    }
    HWND root = FindOwner(owner);
    if (!root || root == m_owner || root == dialog) return;
    SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(root));
    if (m_ownerDisabled) EnableWindow(m_owner, TRUE);
    m_owner = root;
    m_ownerDisabled = root != GetDesktopWindow() && IsWindowEnabled(root);
    if (m_ownerDisabled) EnableWindow(root, FALSE);
}

bool CAsyncProgressUIWin32::IsOpen() { return DialogWindow() != nullptr; }

HWND CAsyncProgressUIWin32::DialogWindow() {
    Locked lock(&m_lock);
    return m_dialog;
}

bool CAsyncProgressUIWin32::SetTitle(const char* text) {
    HWND dialog = DialogWindow();
    if (!dialog) return false;
    SetWindowTextA(dialog, text ? text : "");
    return true;
}

bool CAsyncProgressUIWin32::EnableCancel(bool enable) {
    HWND dialog = DialogWindow();
    if (!dialog) return false;
    EnableWindow(GetDlgItem(dialog, IDCANCEL), enable ? TRUE : FALSE);
    return true;
}

void CAsyncProgressUIWin32::SetProgress(const char* text, int total, int done) {
    Locked lock(&m_lock);
    if (!m_dialog) return;
    m_status = text ? text : "";
    // Widened so that a large done value cannot overflow; the result is what
    // the 32-bit formula gives for every value the link passes.
    m_position = total == 0 ? 0
                            : static_cast<int>(static_cast<long long>(done) * kRange / total);
    PostMessageA(m_dialog, kMsgRefresh, 0, 0);
}

INT_PTR CAsyncProgressUIWin32::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CAsyncProgressUIWin32*>(lParam);
        Locked lock(&self->m_lock);
        SetPropA(hwnd, kInstProperty, self);
        ActiveProgressWindow = hwnd;
        self->m_dialog = hwnd;
        SendMessageA(GetDlgItem(hwnd, kBarId), PBM_SETRANGE, 0, MAKELPARAM(0, kRange));
        return TRUE;
    }
    auto* self = static_cast<CAsyncProgressUIWin32*>(GetPropA(hwnd, kInstProperty));
    if (!self) return FALSE;
    switch (msg) {
    case WM_DESTROY: {
        Locked lock(&self->m_lock);
        SendMessageA(hwnd, kMsgEndLoop, 0, 0);
        self->m_dialog = nullptr;
        RemovePropA(hwnd, kInstProperty);
        ActiveProgressWindow = nullptr;
        return TRUE;
    }
    case WM_CLOSE:
        SendMessageA(hwnd, WM_COMMAND, IDCLOSE, 0);
        return TRUE;
    case WM_COMMAND:
        if (wParam >= 1 && wParam <= 8) {
            if (self->m_handler) self->m_handler->OnCancel();
            return TRUE;
        }
        return FALSE;
    case kMsgRefresh: {
        Locked lock(&self->m_lock);
        char current[128];
        GetDlgItemTextA(hwnd, kStatusId, current, sizeof current);
        // Only a changed text is set, so the line repaints only when it changed.
        if (self->m_status != current) SetDlgItemTextA(hwnd, kStatusId, self->m_status.c_str());
        SendMessageA(GetDlgItem(hwnd, kBarId), PBM_SETPOS, static_cast<WPARAM>(self->m_position), 0);
        return TRUE;
    }
    case kMsgSetOwner:
        self->SetOwner(reinterpret_cast<HWND>(wParam));
        return TRUE;
    case kMsgEndLoop: {
        Locked lock(&self->m_lock);
        EndMenu();
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        self->m_inModalLoop = false;
        PostMessageA(hwnd, WM_NULL, 0, 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace AsyncProgressUIWIN32

IAsyncProgressUI* CreateAsyncProgressUI() {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&init);
    return new (std::nothrow) AsyncProgressUIWIN32::CAsyncProgressUIWin32();
}
