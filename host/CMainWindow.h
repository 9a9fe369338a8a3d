// The standalone program's main window: it loads the plug-in library, opens
// the plug-in's editor in a child window whose size becomes the window's
// client size, and keeps the plug-in alive with an editor idle every 50 ms
// (window timer 128) and a silent processReplacing of 441 frames every 10 ms
// (a multimedia timer). Closing the window closes the editor and the plug-in
// and unloads the library.
//
// Threads: the UI thread makes every dispatcher call; the multimedia timer's
// thread runs TimerProc (transport record and processReplacing). The timer is
// killed, waiting for a running tick, before the editor and the plug-in close.
#pragma once

#include <atomic>
#include <string>

#include "CVSTHostImpl.h"
#include "CVSTPlugin.h"
#include "CVSTWindow.h"
#include "win32/Win32Icon.h"
#include "wtl/AtlApp.h"

class CMainWindow : public CWindowImpl,
                    public CMessageFilter,
                    public CIdleHandler,
                    public CVSTHostImpl {
public:
    static constexpr UINT_PTR kEditorIdleTimer = 128;
    static constexpr UINT kEditorIdleMs = 50;
    static constexpr UINT kProcessMs = 10;
    static constexpr std::int32_t kBlockSize = 441;
    static constexpr float kSampleRate = 44100.0f;
    // The client size used when the plug-in gives no editor rectangle: the
    // editor's main screen, so that the window is never an invisible 0 x 0.
    static constexpr int kDefaultWidth = 822;
    static constexpr int kDefaultHeight = 600;

    CMainWindow();
    ~CMainWindow() override;

    // The single-instance rule: with the named mutex "MainFrame:" + string 4
    // held (waited for at most 4000 ms), either activates the window of the
    // instance already running (restoring it when minimised) and answers
    // null, or creates this main window (OnCreate runs inside) and answers it.
    HWND CreateSingleInstance();

    BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    BOOL OnIdle() override { return FALSE; }

    // The plug-in library's full path, or an empty text when there is no
    // file there. Virtual so that tests can load stub plug-ins.
    virtual std::string GetPlugInPath();

    // The multimedia timer's tick; user is the window object.
    static void TimerProc(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    // State seen by tests.
    const CVSTPlugin& Plugin() const { return m_plugin; }
    const CVSTWindow& Child() const { return m_child; }
    bool IsMainsOn() const { return m_mainsOn; }
    bool IsEditorOpen() const { return m_editorOpen; }
    UINT TimerId() const { return m_timerId; }
    // A consistent copy of the transport record, from any thread.
    VstTimeInfo Transport() const;

protected:
    WNDCLASSA GetWndClassInfo() override;

    LRESULT OnCreate();
    void OnDestroy();

    // audioMaster answers that read this window's state.
    std::intptr_t GetTime(std::intptr_t flags) override;
    std::intptr_t AnswerSampleRate() override;
    std::intptr_t AnswerBlockSize() override;
    std::intptr_t GetVendorString(char* text) override;
    std::intptr_t GetProductString(char* text) override;
    std::intptr_t GetVendorVersion() override;

private:
    void ResetTransport();
    void Tick();

    std::string m_className;
    CVSTWindow m_child;
    CVSTPlugin m_plugin;
    bool m_mainsOn = false;
    bool m_editorOpen = false;
    UINT m_timerResolution = 0;
    UINT m_timerId = 0;
    // Set as the window's icons at creation; destroyed with the object.
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;

    // The transport record. Its fixed fields are set before the timer starts;
    // the two that every tick changes are published under a sequence lock so
    // that a reader on another thread never sees half a tick and never waits.
    VstTimeInfo m_transport{};
    std::atomic<std::uint32_t> m_transportSeq{0};
    std::atomic<double> m_samplePos{0.0};
    std::atomic<double> m_nanoSeconds{0.0};

    float m_input1[kBlockSize]{};
    float m_input2[kBlockSize]{};
    float m_output1[kBlockSize]{};
    float m_output2[kBlockSize]{};
};
