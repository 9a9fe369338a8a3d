// The application module, message loop and window implementation that a small
// frame-window program is written against: a stand-in for the ATL/WTL pieces
// the standalone host uses, over the window layer of platform/win32.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "win32/Win32.h"

// Sees every message before it is dispatched; TRUE when it has handled it.
class CMessageFilter {
public:
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;

protected:
    ~CMessageFilter() = default;
};

// Runs when the thread's queue has run empty; TRUE asks for another call.
class CIdleHandler {
public:
    virtual BOOL OnIdle() = 0;

protected:
    ~CIdleHandler() = default;
};

// The message loop of one thread, with its filters and idle handlers.
class CMessageLoop {
public:
    BOOL AddMessageFilter(CMessageFilter* filter);
    BOOL RemoveMessageFilter(CMessageFilter* filter);
    BOOL AddIdleHandler(CIdleHandler* handler);
    BOOL RemoveIdleHandler(CIdleHandler* handler);
    // Runs until WM_QUIT; answers its exit code.
    int Run();
    // One step of the loop without blocking: dispatches what is queued and
    // answers false once WM_QUIT was taken (its exit code in *exitCode).
    bool RunPending(int* exitCode = nullptr);

private:
    bool Dispatch(MSG& msg);
    void Idle();
    std::vector<CMessageFilter*> m_filters;
    std::vector<CIdleHandler*> m_idleHandlers;
};

// The application module: the program instance and the message loop of each thread.
class CAppModule {
public:
    HRESULT Init(HINSTANCE instance);
    void Term();
    HINSTANCE GetModuleInstance() const { return m_instance; }
    BOOL AddMessageLoop(CMessageLoop* loop);                // for the calling thread
    BOOL RemoveMessageLoop();                               // of the calling thread
    CMessageLoop* GetMessageLoop(DWORD threadId = 0) const; // 0: the calling thread

private:
    HINSTANCE m_instance = nullptr;
    mutable std::mutex m_lock;
    std::map<DWORD, CMessageLoop*> m_loops;
};

// The program's one application module.
extern CAppModule _Module;

// A window of a registered class whose messages go to a C++ object through
// its message map (ProcessWindowMessage). The class is registered on the
// first Create under the name the derived class gives.
class CWindowImpl {
public:
    HWND m_hWnd = nullptr;

    virtual ~CWindowImpl();

    // Creates the window with the class style, cursor and brush of
    // GetWndClassInfo; answers null when creation fails (a WM_CREATE
    // answered with -1 included).
    HWND Create(HWND parent, const RECT& rect, const char* title, DWORD style, DWORD exStyle);
    BOOL DestroyWindow();

    // The message map: TRUE when the message was handled, its answer in result.
    virtual BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) = 0;

protected:
    // The class to register: name, class style, cursor and background.
    virtual WNDCLASSA GetWndClassInfo() = 0;
    // Called after WM_NCDESTROY, when the window is gone.
    virtual void OnFinalMessage(HWND) {}

private:
    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};
