/*
 * Pumps a thread's messages past filters and idle handlers, and routes window messages to C++
 * objects. Run or RunPending takes a message from the queue, and Dispatch offers it to the filters
 * before it is dispatched to its window. For a window made by CWindowImpl::Create it then reaches
 * WindowProc, which finds the object through the window's user data. Filters, handlers and loops
 * are held as plain pointers and not owned, so they must be removed before they are destroyed.
 */
#include "AtlApp.h"

#include <algorithm>

CAppModule _Module;

// ---- message loop ----------------------------------------------------------------------

BOOL CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    if (!filter)
        return FALSE;
    m_filters.push_back(filter);
    return TRUE;
}

BOOL CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    auto it = std::find(m_filters.begin(), m_filters.end(), filter);
    if (it == m_filters.end())
        return FALSE;
    m_filters.erase(it);
    return TRUE;
}

BOOL CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
    if (!handler)
        return FALSE;
    m_idleHandlers.push_back(handler);
    return TRUE;
}

BOOL CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) {
    auto it = std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler);
    if (it == m_idleHandlers.end())
        return FALSE;
    m_idleHandlers.erase(it);
    return TRUE;
}

bool CMessageLoop::Dispatch(MSG& msg) {
    // Filters may remove themselves while they run: walk a copy.
    const std::vector<CMessageFilter*> filters = m_filters;
    // The newest filter is asked first. One removed during the walk is skipped, since its pointer
    // may be dead: with A, B and C added in that order, C runs first, and if it removes A, just B
    // is still asked.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        if (std::find(m_filters.begin(), m_filters.end(), *it) != m_filters.end() &&
            (*it)->PreTranslateMessage(&msg))
            return true;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void CMessageLoop::Idle() {
    const std::vector<CIdleHandler*> handlers = m_idleHandlers;
    for (CIdleHandler* h : handlers) {
        if (std::find(m_idleHandlers.begin(), m_idleHandlers.end(), h) != m_idleHandlers.end())
            h->OnIdle();
    }
}

int CMessageLoop::Run() {
    MSG msg{};
    for (;;) {
        // Allows one idle pass per message: when the queue is empty Idle runs once, then
        // GetMessageA blocks. PM_NOREMOVE leaves a waiting message for GetMessageA to take.
        bool idle = true;
        while (idle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            Idle();
            idle = false;
        }
        if (!GetMessageA(&msg, nullptr, 0, 0))
            return static_cast<int>(msg.wParam);
        Dispatch(msg);
    }
}

bool CMessageLoop::RunPending(int* exitCode) {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageA reports WM_QUIT like any other message, so it has to be caught here; idle
        // handlers are then not run.
        if (msg.message == WM_QUIT) {
            if (exitCode)
                *exitCode = static_cast<int>(msg.wParam);
            return false;
        }
        Dispatch(msg);
    }
    Idle();
    return true;
}

// ---- application module ------------------------------------------------------------------

HRESULT CAppModule::Init(HINSTANCE instance) {
    m_instance = instance;
    return 0;
}

void CAppModule::Term() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_loops.clear();
    m_instance = nullptr;
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop) {
    std::lock_guard<std::mutex> lock(m_lock);
    // emplace does not replace an entry, so a thread's second loop is refused until the first is
    // removed.
    return loop && m_loops.emplace(GetCurrentThreadId(), loop).second ? TRUE : FALSE;
}

BOOL CAppModule::RemoveMessageLoop() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_loops.erase(GetCurrentThreadId()) ? TRUE : FALSE;
}

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) const {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_loops.find(threadId ? threadId : GetCurrentThreadId());
    return it == m_loops.end() ? nullptr : it->second;
}

// ---- window implementation -------------------------------------------------------------

CWindowImpl::~CWindowImpl() {
    if (m_hWnd && IsWindow(m_hWnd)) {
        // Detaches the object first: the derived part is already gone, so WindowProc must not call
        // its message map. The messages of this destruction get default handling, and
        // OnFinalMessage is not called.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
}

HWND CWindowImpl::Create(HWND parent, const RECT& rect, const char* title, DWORD style,
                         DWORD exStyle) {
    WNDCLASSA wc = GetWndClassInfo();
    wc.lpfnWndProc = &CWindowImpl::WindowProc;
    WNDCLASSA existing{};
    if (!GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing))
        RegisterClassA(&wc);
    return CreateWindowExA(exStyle, wc.lpszClassName, title, style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                           wc.hInstance, this);
}

BOOL CWindowImpl::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWindowImpl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<CWindowImpl*>(cs->lpCreateParams);
        // Stored before the message map is asked, so the object already handles WM_NCCREATE itself
        // and has m_hWnd set before CreateWindowExA returns.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self)
            self->m_hWnd = hwnd;
    }
    auto* self = reinterpret_cast<CWindowImpl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    const BOOL handled = self->ProcessWindowMessage(hwnd, msg, wParam, lParam, result);
    if (!handled)
        result = DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The links are cut before OnFinalMessage, and the object is not touched after it, so an
        // override may delete the object.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
        self->OnFinalMessage(hwnd);
    }
    return result;
}
