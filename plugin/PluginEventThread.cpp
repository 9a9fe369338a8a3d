#include "plugin/PluginEventThread.h"

#include <chrono>

#include "base/CHfcUiLock.h"
#include "base/SharedHelpers.h"
#include "win32/Win32Kernel.h"
#include "win32/Win32User.h"

namespace {
constexpr DWORD kRunTasks = 1;
} // namespace

void WaitServingSent(std::mutex& mutex, std::condition_variable& changed,
                     const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!done()) {
        lock.unlock();
        // Runs what other threads send to this one (the event thread enabling
        // a window of this thread, say); posted messages stay queued.
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        lock.lock();
        changed.wait_for(lock, std::chrono::milliseconds(5), done);
    }
}

PluginEventThread::~PluginEventThread() {
    Stop();
}

bool PluginEventThread::Start(Task first) {
    if (m_thread)
        return false;
    m_first = std::move(first);
    m_stop = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_started = false;
    }
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, &PluginEventThread::ThreadProc, this, 0, &id);
    if (!thread)
        return false;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return m_started; });
    }
    m_first = nullptr;
    if (!m_dispatch) {
        // The thread could not make its dispatcher: it has ended already.
        WaitAndCloseHandle(thread);
        return false;
    }
    // Published last: a thread that sees it running may post to it.
    m_threadId.store(id);
    m_thread.store(thread);
    return true;
}

bool PluginEventThread::IsEventThread() const {
    const DWORD id = m_threadId.load();
    return id != 0 && GetCurrentThreadId() == id;
}

DWORD PluginEventThread::ThreadProc(void* self) {
    static_cast<PluginEventThread*>(self)->Loop();
    return 0;
}

void PluginEventThread::Loop() {
    m_dispatch = CreateAsyncDispatch();
    if (m_dispatch && m_first)
        m_first();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_started = true;
    }
    m_changed.notify_all();
    if (!m_dispatch)
        return;
    while (!m_stop.load()) {
        MSG msg;
        // A WM_QUIT only ends a modal loop that ran when the plug-in closed;
        // this loop ends on the stop flag alone.
        if (GetMessageA(&msg, nullptr, 0, 0))
            DispatchMessageA(&msg);
    }
    // Under the lock Post hands its task to the dispatcher under: a Post
    // whose task this loop ran already never reaches a deleted dispatcher.
    std::lock_guard<std::mutex> lock(m_lock);
    delete m_dispatch;
    m_dispatch = nullptr;
}

bool PluginEventThread::Post(Task task) {
    if (!m_thread)
        return false;
    // The task may run (Stop's ends the loop, which deletes the dispatcher)
    // as soon as it is queued: the dispatcher is told under the same lock.
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_dispatch)
        return false;
    m_tasks.push_back(std::move(task));
    // The dispatcher's window belongs to the event thread: any loop there,
    // modal ones included, runs the tasks. A forced dispatch only queues.
    m_dispatch->Dispatch(this, kRunTasks, 0, true);
    return true;
}

void PluginEventThread::RunSync(const Task& task) {
    if (!m_thread || IsEventThread()) {
        task();
        return;
    }
    bool done = false;
    const bool posted = Post([&] {
        task();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            done = true;
        }
        m_changed.notify_all();
    });
    if (!posted) {
        task();
        return;
    }
    WaitServingSent(m_lock, m_changed, [&] { return done; });
}

void PluginEventThread::WakeModalLoop() {
    if (const DWORD id = m_threadId.load())
        PostThreadMessageA(id, WM_QUIT, 0, 0);
}

void PluginEventThread::DropModalWakeUps() {
    if (!IsEventThread())
        return;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void PluginEventThread::Stop() {
    HANDLE thread = m_thread.load();
    if (!thread)
        return;
    // The flag is set by a task, so everything queued before it runs first.
    Post([this] { m_stop = true; });
    WaitAndCloseHandle(thread);
    m_thread.store(nullptr);
    m_threadId.store(0);
    std::lock_guard<std::mutex> lock(m_lock);
    m_tasks.clear();
}

void PluginEventThread::OnAsyncDispatch(DWORD code, DWORD) {
    if (code != kRunTasks)
        return;
    for (;;) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_tasks.empty() || m_stop.load())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // The dispatcher delivers under the UI lock; a task (the connection, a
        // transfer) waits for the instrument, so it runs without it and each
        // UI entry it causes takes the lock for itself.
        const int depth = CHfcUiLock::Suspend();
        task();
        CHfcUiLock::Resume(depth);
    }
}
