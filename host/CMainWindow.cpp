/*
 * Hosts one plug-in library in a top-level window and drives it from two clocks, a window timer
 * for the editor and a multimedia timer for the audio blocks. CreateSingleInstance creates the
 * window, and WM_CREATE leads to OnCreate, which loads the plug-in, switches it on, opens the
 * editor and starts the audio timer last. OnDestroy stops that timer first, so that no tick meets
 * a plug-in that is closing. Tick and GetTime share the transport record, whose two changing
 * fields are guarded by a sequence counter.
 */
#include "CMainWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "HostIcon.h"
#include "HostStringTable.h"
#include "winmm/WinMM.h"

namespace {

constexpr DWORD kMainStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; // no sizing, no maximize
constexpr DWORD kMutexWaitMs = 4000;
constexpr UINT kIdleWindowPos = SWP_NOMOVE | SWP_NOZORDER;
constexpr int kShowRestore = 9;

// Answers 1 for a null buffer too; nothing is loaded then.
std::intptr_t CopyHostString(UINT id, char* text) {
    // At most 63 characters and a terminating zero: the interface's 64-byte buffer.
    if (text)
        LoadHostString(id, text, 64);
    return 1;
}

} // namespace

// The name serves as window class, as mutex name and as search key for a running instance, so all
// three change together.
CMainWindow::CMainWindow() : m_className("MainFrame:" + HostString(IDS_INSTANCE_SUFFIX)) {
    ResetTransport();
}

CMainWindow::~CMainWindow() {
    if (m_hWnd)
        DestroyWindow(); // OnDestroy stops the timer and unloads
    // OnDestroy clears the id, so this acts only if that handler has not run.
    if (m_timerId)
        timeKillEvent(m_timerId);
    m_plugin.UnloadModule();
    // The window is gone: nothing refers to its icons any more.
    DestroyIcon(m_bigIcon);
    DestroyIcon(m_smallIcon);
}

WNDCLASSA CMainWindow::GetWndClassInfo() {
    WNDCLASSA wc{};
    wc.style = 0;
    wc.hInstance = _Module.GetModuleInstance();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    // Only the pointer is stored, so m_className must stay unchanged while the returned structure
    // is in use.
    wc.lpszClassName = m_className.c_str();
    return wc;
}

HWND CMainWindow::CreateSingleInstance() {
    // FALSE leaves the mutex unowned at creation; ownership comes from the wait below, whether the
    // mutex is new or already existed.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, m_className.c_str());
    if (!mutex) {
        std::fprintf(stderr, "%s: cannot create the single-instance lock\n",
                     HostString(IDS_TITLE).c_str());
        return nullptr;
    }
    // A timeout gives the caller the same null as finding another instance.
    if (WaitForSingleObject(mutex, kMutexWaitMs) != WAIT_OBJECT_0) {
        CloseHandle(mutex);
        return nullptr;
    }
    // Search and creation both happen under the mutex; otherwise two programs starting together
    // could each find no window and each create one.
    HWND created = nullptr;
    if (HWND other = FindWindowA(m_className.c_str(), nullptr)) {
        SetForegroundWindow(other);
        if (IsIconic(other))
            ShowWindow(other, kShowRestore);
    } else {
        // A provisional size: OnCreate resizes the window to fit the editor before Create returns.
        const RECT rect{0, 0, kDefaultWidth, kDefaultHeight};
        created = Create(nullptr, rect, nullptr, kMainStyle, 0);
    }
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return created;
}

BOOL CMainWindow::ProcessWindowMessage(HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_CREATE:
        result = OnCreate();
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        result = 0;
        return TRUE;
    case WM_TIMER:
        // Other timer ids are reported as handled too, but do nothing.
        if (wParam == kEditorIdleTimer)
            m_plugin.Dispatch(effEditIdle);
        result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

// Called only while the audio timer is not running, so it stores the fields without moving the
// sequence counter.
void CMainWindow::ResetTransport() {
    m_transport = VstTimeInfo{};
    m_transport.samplePos = 0.0;
    m_transport.sampleRate = kSampleRate;
    // Milliseconds to nanoseconds: a clock reading of 2500 becomes 2,500,000,000.
    m_transport.nanoSeconds = static_cast<double>(timeGetTime()) * 1000000.0;
    m_transport.tempo = 120.0;
    m_transport.flags = kVstTransportPlaying | kVstNanosValid | kVstTempoValid; // 0x502
    m_samplePos.store(m_transport.samplePos, std::memory_order_relaxed);
    m_nanoSeconds.store(m_transport.nanoSeconds, std::memory_order_relaxed);
}

LRESULT CMainWindow::OnCreate() {
    // The program's icon at the desktop's big and small icon sizes.
    m_bigIcon =
        LoadHostIcon(IDI_MAINFRAME, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    m_smallIcon =
        LoadHostIcon(IDI_MAINFRAME, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    SetWindowTextA(m_hWnd, HostString(IDS_TITLE).c_str());
    if (CMessageLoop* loop = _Module.GetMessageLoop()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }
    // These start from zero because OnDestroy uses them to tell which steps have to be undone.
    m_mainsOn = false;
    m_editorOpen = false;
    m_timerResolution = 0;
    m_timerId = 0;
    ResetTransport();
    std::memset(m_input1, 0, sizeof m_input1);
    std::memset(m_input2, 0, sizeof m_input2);
    std::memset(m_output1, 0, sizeof m_output1);
    std::memset(m_output2, 0, sizeof m_output2);

    const std::string path = GetPlugInPath();
    if (!m_plugin.LoadModule(GetCallback(), path.c_str(), "main", kSampleRate, kBlockSize)) {
        MessageBoxA(m_hWnd, HostString(IDS_ACTIVATION_FAILED).c_str(),
                    HostString(IDS_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
        // The result -1 makes Windows abandon the creation, so no main window remains without a
        // plug-in.
        return -1;
    }
    m_plugin.Dispatch(effMainsChanged, 0, 1);
    m_mainsOn = true;

    int width = kDefaultWidth, height = kDefaultHeight;
    ERect* editorRect = nullptr;
    if (m_plugin.Dispatch(effEditGetRect, 0, 0, &editorRect) && editorRect) {
        // Edges become a size: left 10 and right 832 give 822. Without a rectangle the defaults
        // above stand.
        width = static_cast<std::int16_t>(editorRect->right - editorRect->left);
        height = static_cast<std::int16_t>(editorRect->bottom - editorRect->top);
    }
    m_child.Create(m_hWnd, 0, 0, width, height);

    RECT client{};
    GetClientRect(m_hWnd, &client);
    // A side of -1 keeps the client size the window already has.
    if (width != -1)
        client.right = width;
    if (height != -1)
        client.bottom = height;
    // Grows the client rectangle by the frame. With 3-pixel borders and a 20-pixel caption, 822 x
    // 600 would become (-3, -23, 825, 603), a window of 828 x 626.
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)));
    SetWindowPos(m_hWnd, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 kIdleWindowPos);

    // The plug-in keeps a window layer of its own: on X11 it knows our windows
    // only by their X11 ids, so its editor is parented to our window's (the
    // child sits at the top-left of the client area).
    void* parent = m_child.GetHandle();
    if (const std::uintptr_t x11 = GetX11WindowId(m_hWnd))
        parent = reinterpret_cast<void*>(x11);
    m_editorOpen = m_plugin.Dispatch(effEditOpen, 0, 0, parent) != 0;
    // The idle timer exists only with an open editor; the first idle is sent at once instead of
    // after 50 ms.
    if (m_editorOpen) {
        SetTimer(m_hWnd, kEditorIdleTimer, kEditorIdleMs, nullptr);
        m_plugin.Dispatch(effEditIdle);
    }

    TIMECAPS caps{};
    // Kept in a member because timeEndPeriod must later get the same value; 1 ms is the fallback
    // when the query fails.
    m_timerResolution = timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR ? caps.wPeriodMin : 1;
    timeBeginPeriod(m_timerResolution);
    // Started last, since a tick may call the plug-in as soon as the timer exists. One block per
    // tick keeps real time: 44100 samples a second times 10 ms is 441.
    m_timerId =
        timeSetEvent(kProcessMs, m_timerResolution, &CMainWindow::TimerProc,
                     reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
    return 0;
}

void CMainWindow::OnDestroy() {
    // The window goes from the screen at once: closing the plug-in waits for
    // the instrument and the MIDI server, within limits.
    if (m_hWnd)
        ShowWindow(m_hWnd, SW_HIDE);
    if (m_timerId) {
        timeKillEvent(m_timerId); // waits for a running tick
        m_timerId = 0;
    }
    if (m_timerResolution) {
        timeEndPeriod(m_timerResolution);
        m_timerResolution = 0;
    }
    // The editor closes before the child window goes and before the plug-in is switched off, the
    // reverse of the opening order.
    if (m_editorOpen) {
        m_plugin.Dispatch(effEditClose);
        m_editorOpen = false;
    }
    m_child.Destroy();
    if (m_mainsOn) {
        m_plugin.Dispatch(effMainsChanged, 0, 0);
        m_mainsOn = false;
    }
    m_plugin.UnloadModule();
    if (CMessageLoop* loop = _Module.GetMessageLoop()) {
        loop->RemoveIdleHandler(this);
        loop->RemoveMessageFilter(this);
    }
    PostQuitMessage(0);
}

std::string CMainWindow::GetPlugInPath() {
    const std::string path = HostString(IDS_PLUGIN_PATH);
    std::error_code error;
    // The error_code overload makes a failed file query count as no file instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return std::string();
    return path;
}

void CMainWindow::TimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<CMainWindow*>(user)->Tick();
}

void CMainWindow::Tick() {
    // Only this thread writes the two fields: a sequence lock lets readers
    // take a consistent pair without ever blocking this thread.
    const std::uint32_t seq = m_transportSeq.load(std::memory_order_relaxed);
    // An odd count marks a write in progress: 4 becomes 5 here and 6 once both fields are stored.
    // The fence keeps the field stores from becoming visible ahead of the odd count.
    m_transportSeq.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    // The position moves before the block is processed, so a time request made during the first
    // block reads 441.
    m_samplePos.store(m_samplePos.load(std::memory_order_relaxed) + kBlockSize,
                      std::memory_order_relaxed);
    m_nanoSeconds.store(static_cast<double>(timeGetTime()) * 1000000.0, std::memory_order_relaxed);
    m_transportSeq.store(seq + 2, std::memory_order_release);

    AEffect* effect = m_plugin.GetEffect();
    // No effect, or one without this function, skips the audio but not the clock.
    if (effect && effect->processReplacing) {
        float* inputs[2] = {m_input1, m_input2};
        float* outputs[2] = {m_output1, m_output2};
        effect->processReplacing(effect, inputs, outputs, kBlockSize);
    }
}

// The fixed fields come from the plain record, which ticks never write; only the two atomics need
// the retry loop.
VstTimeInfo CMainWindow::Transport() const {
    VstTimeInfo copy = m_transport;
    for (;;) {
        const std::uint32_t before = m_transportSeq.load(std::memory_order_acquire);
        if (before & 1u)
            continue; // a tick is being written: a few instructions
        copy.samplePos = m_samplePos.load(std::memory_order_relaxed);
        copy.nanoSeconds = m_nanoSeconds.load(std::memory_order_relaxed);
        // Keeps both field loads ahead of the second look at the counter. If it went from 4 to 6
        // meanwhile, the pair may be mixed and is read again.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_transportSeq.load(std::memory_order_relaxed) == before)
            return copy;
    }
}

std::intptr_t CMainWindow::GetTime(std::intptr_t) {
    // Each calling thread gets its own copy of the record, taken consistently;
    // it stays valid until that thread asks again.
    thread_local VstTimeInfo tCopy;
    tCopy = Transport();
    return reinterpret_cast<std::intptr_t>(&tCopy);
}

// The rate travels through the call on m_plugin; the returned 0 does not carry it. AnswerBlockSize
// works the same way.
std::intptr_t CMainWindow::AnswerSampleRate() {
    m_plugin.SetSampleRate(kSampleRate);
    return 0;
}

std::intptr_t CMainWindow::AnswerBlockSize() {
    m_plugin.SetBlockSize(kBlockSize);
    return 0;
}

std::intptr_t CMainWindow::GetVendorString(char* text) {
    return CopyHostString(IDS_VENDOR, text);
}

std::intptr_t CMainWindow::GetProductString(char* text) {
    return CopyHostString(IDS_PRODUCT, text);
}

// Base 0 lets the string choose its notation: "16" and "0x10" both give 16. Text without a leading
// number gives 0.
std::intptr_t CMainWindow::GetVendorVersion() {
    return static_cast<std::intptr_t>(
        std::strtol(HostString(IDS_VENDOR_VERSION).c_str(), nullptr, 0));
}
