// The progress dialog shown while a transfer blocks the UI thread: a status
// line, a bar (0 to 1024) and a Cancel button, with a modal loop that keeps the
// host's windows and the editor alive.
#pragma once

#include <atomic>

#include "win32/Win32Types.h"

// Receiver of the dialog's Cancel; on the UI thread. Held by pointer, never owned.
class IAsyncProgressHandler {
public:
    virtual ~IAsyncProgressHandler() = default;
    virtual void OnCancel() = 0;
};

class IAsyncProgressUI {
public:
    virtual ~IAsyncProgressUI() = default;
    // Opens the dialog, owned by the given window (null: the thread's active
    // window, else its first visible, unowned, non-tool window), and disables
    // the owner until Close. False when a dialog is already open or creation fails.
    virtual bool Create(HWND owner, const char* caption, bool cancelEnabled,
                        IAsyncProgressHandler* handler) = 0;
    // Pumps the thread's messages until EndLoop or WM_QUIT (which is posted
    // again afterwards, so the thread's own loop still ends). A WM_QUIT
    // counts as the Cancel button: the handler's OnCancel runs first. False
    // at once when no dialog is open or a loop already runs.
    virtual bool RunModalLoop() = 0;
    virtual void Close() = 0;
    // Any thread, while open: the dialog belongs to this window from now on
    // (kept above it, and the owner disabled until Close), for a dialog
    // opened before the window it belongs to existed. From another thread
    // than the dialog's the change is made by the dialog's thread, at its
    // next message.
    virtual void SetOwner(HWND owner) { (void)owner; }
    virtual bool IsOpen() = 0;
    virtual bool SetTitle(const char* text) = 0;
    virtual bool EnableCancel(bool enable) = 0;
    // Any thread: stores the text and the position total == 0 ? 0 : done * 1024 / total
    // and lets the dialog repaint on its own thread.
    virtual void SetProgress(const char* text, int total, int done) = 0;
    // Any thread: ends a running modal loop.
    virtual void EndLoop() = 0;
};

// A new, closed progress dialog object; null when memory cannot be had.
IAsyncProgressUI* CreateAsyncProgressUI();

// The progress dialog that is open, null otherwise; message boxes shown while
// a transfer runs use it as their owner.
extern std::atomic<HWND> ActiveProgressWindow;
