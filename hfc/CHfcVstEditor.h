// The framework's VST 2 editor: the object a host asks for the editor's
// rectangle, opens in its window, sends idle calls to and closes, and at the
// same time a framework window whose platform window is a child of the host's
// window (on X11 the window id the host passes to open).
//
// Threads: any host thread makes the SDK calls; the editor's own idle thread
// (lowest priority) owns the window: it makes it at open, runs the window
// procedure from its message loop (which reads the display's events), and
// repaints and runs OnIdle in steps. The steps come every 16 ms while there
// is something to do (input, a wake-up from another thread, for a while after
// either) and spread out to kQuietPeriodMs when nothing happens, so an editor
// left alone costs next to nothing; the thread sleeps in between, woken by
// its queue, the display's connection or WakeIdleThreads. Both enter through CHfcUiLock: the window procedure for
// each message, open, idle and every idle step; close stops and joins the idle
// thread before it takes the lock, so the idle thread never waits for a lock
// that close holds.
//
// Process-wide: the count of live editors, the window class they share (the
// first editor registers it and starts the drawing layer, the last one
// unregisters it and stops the drawing layer) and the knob mode read by the
// knobs.
#pragma once

#include <atomic>
#include <cstdint>

#include "hfc/CHfcKeyListener.h"
#include "hfc/CHfcWindow.h"
#include "vst2/AEffEditor.h"
#include "win32/Win32Kernel.h"

class CHfcVstEditor : public AEffEditor, public CHfcWindow, public CHfcKeyListener {
public:
    static constexpr int kIdlePeriodMs = 16;
    // After input or a wake-up with activity the steps come every idle period
    // for this long; then every kQuietPeriodMs until something happens.
    static constexpr int kActivePeriodMs = 500;
    static constexpr int kQuietPeriodMs = 250;
    // Input runs its step at once, but steps come at least this far apart.
    static constexpr int kMinStepGapMs = 4;
    static constexpr int kKnobModeLinear = 2; // the initial knob mode

    explicit CHfcVstEditor(AudioEffect* effect);
    // Stops the idle thread, and deletes the window and the composition layer
    // when the host never closed the editor. A derived editor whose OnIdle
    // does work calls close in its own destructor, so that the thread has
    // ended before the derived part goes.
    ~CHfcVstEditor() override;

    // ---- AEffEditor --------------------------------------------------------------
    // The bounds as the host's ERect; always true.
    bool getRect(ERect** rect) override;
    // Makes the child window inside the host's window with its drop target
    // (while OLE is initialized) and the root layer, and starts the idle thread (some hosts never
    // send idle). True only when the window exists; without one the editor is closed again.
    bool open(void* parent) override;
    // Revokes the drop target, stops and joins the idle thread, deletes the layers, releases the
    // mouse and keyboard state and destroys the window. Nothing when not open.
    void close() override;
    // Starts the idle thread when the editor is open and none runs; every
    // other call does nothing. While the thread runs it returns at once,
    // without the UI lock (a host calls it 30 to 50 times a second).
    void idle() override;
    // Stores the process-wide knob mode (HfcSetKnobMode); false.
    bool setKnobMode(std::int32_t mode) override;

    // ---- the editor's own hooks --------------------------------------------------
    virtual void EditorReserved11() {}
    // The derived editor's periodic work, on the idle thread under the UI lock.
    virtual void OnIdle() {}
    virtual void* EditorReserved13() { return nullptr; }
    virtual void EditorReserved14() {}
    // The next idle step copies the whole root picture to the screen.
    virtual int RequestRepaint();
    // Mouse messages (wParam, lParam) -> 0.
    virtual LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonDownMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonUpMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMButtonDownMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMButtonUpMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCaptureChanged();
    // One idle step: the requested full repaint, then OnIdle; under the UI lock.
    virtual void IdleRepaint();

    // ---- framework window --------------------------------------------------------
    // Copies the rectangle (null: the client area) of the root picture to the
    // screen at once, from whichever thread recomposed it.
    void InvalidateRect(const HfcRect* rect) override;
    bool SetClientSize(int width, int height) override;
    // Resizes the host's window by the change, then this window and the root
    // layer; the bounds follow. False (with a box) when a step fails.
    bool SetClientSize(int width, int height, bool redraw);
    // The composition layer of the bounds' size.
    bool CreateRootLayer() override;
    const char* GetWindowClassName() override;

    // The editor window procedure: every message under the UI lock.
    static LRESULT HfcVstEditorWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    const HfcRect& GetBounds() const { return m_bounds; }
    void SetBounds(const HfcRect& bounds) { m_bounds = bounds; }
    bool IsRepaintRequested() const { return m_repaintRequest.load(); }
    // The idle thread's id, 0 while none runs.
    DWORD GetIdleThreadId() const { return m_idleThreadId; }

    // Stops and joins the idle thread of every editor; run when the process
    // exits or the library is unloaded with an editor still open.
    static void StopAllIdleThreads();
    // Asks every running idle thread for a step soon: something it shows has
    // work waiting (a queued notification, a request, a blinking light that
    // changed). With activity more may follow from it, so the steps come
    // every idle period for a while. Any thread except a real-time one: it
    // takes a lock and may allocate. Never waits for the UI lock.
    static void WakeIdleThreads(bool activity = true);
    // Idle steps run so far by this editor's thread (for tests and benchmarks).
    unsigned GetIdleStepCount() const { return m_idleSteps.load(); }
    static int GetKnobMode();
    static int GetEditorCount();
    // The window class the editors share; empty while no editor exists.
    static const char* GetEditorClassName();

private:
    static DWORD IdleThreadProc(void* parameter);
    void StartIdleThread();
    // The child window in the host's window with its drop target and root
    // layer, on the thread that will own it.
    void MakeWindow();
    void StopIdleThread();
    LRESULT EditorWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Copies the whole root picture to the window now (UI lock held).
    void CopyPictureNow();
    // Screen point and modifiers of a mouse message; false without a mouse state.
    bool MouseEvent(WPARAM wParam, LPARAM lParam, int* x, int* y, int* mod);
    using RawHandler = bool (CHfcMouseListener::*)(CHfcMouse*, int, int, int);
    LRESULT ButtonDown(RawHandler handler, WPARAM wParam, LPARAM lParam);
    LRESULT ButtonUp(RawHandler handler, WPARAM wParam, LPARAM lParam);

    HfcRect m_bounds;
    ERect m_rect{};
    bool m_open = false;
    int m_idlePeriod = kIdlePeriodMs;
    HANDLE m_idleEvent = nullptr;
    HANDLE m_idleThread = nullptr;
    DWORD m_idleThreadId = 0;
    // Set while m_idleThread is listed and no stop has begun; read without
    // the UI lock by idle().
    std::atomic<bool> m_idleRunning{false};
    // open asks the idle thread for the window and waits for this event.
    HANDLE m_windowMade = nullptr;
    std::atomic<bool> m_windowWanted{false};
    // The idle thread's answer, stored before m_windowMade is set: whether
    // the window exists. open reads it without the UI lock, which the idle
    // thread's first step holds while it draws.
    std::atomic<bool> m_windowMadeOk{false};
    // Set by the window thread, cleared by the idle thread.
    std::atomic<bool> m_repaintRequest{false};
    // Wake-ups asked for since the last step (bit 0 a step, bit 1 activity),
    // and whether a message to wake the loop is on its way already.
    std::atomic<int> m_wakeRequest{0};
    std::atomic<bool> m_wakePosted{false};
    std::atomic<unsigned> m_idleSteps{0};
    // Set by a step while a listener holds the mouse capture.
    std::atomic<bool> m_keepActive{false};
};
