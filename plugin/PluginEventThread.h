// The plug-in's own event thread: a thread with a message queue that it pumps
// for as long as the plug-in lives. The remote synthesizer is made on it, so
// its dispatchers, timers, progress dialog and message boxes belong to this
// thread, and the connection with the instrument runs here, never inside a
// call of the host.
//
// Threads: Post, RunSync, WakeModalLoop and Stop are called by the thread
// that owns the plug-in (the host's UI thread), Start by whichever thread
// first needs the event thread (one at a time); the tasks run on the event
// thread, in the order posted. A task may run inside a modal loop of
// that thread (the progress dialog, a message box).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "base/IAsyncDispatch.h"
#include "win32/Win32Types.h"

// Waits on the condition until done answers true, meanwhile running the
// messages other threads send to the calling thread: the event thread may send
// to a window of the waiting thread and wait for the answer itself.
void WaitServingSent(std::mutex& mutex, std::condition_variable& changed,
                     const std::function<bool()>& done);

class PluginEventThread : private IAsyncDispatchHandler {
public:
    using Task = std::function<void()>;

    PluginEventThread() = default;
    // Stops the thread when it still runs.
    ~PluginEventThread() override;
    PluginEventThread(const PluginEventThread&) = delete;
    PluginEventThread& operator=(const PluginEventThread&) = delete;

    // Starts the thread, runs first there and returns once it has run (the
    // thread's dispatcher exists then). False when no thread could be started
    // or it has no dispatcher; first has not run then.
    bool Start(Task first);
    bool IsRunning() const { return m_thread.load() != nullptr; }
    // The event thread's id; 0 while none runs.
    DWORD ThreadId() const { return m_threadId.load(); }
    bool IsEventThread() const;

    // Queues a task; false (task dropped) when no thread runs.
    bool Post(Task task);
    // Runs the task on the event thread and returns when it has run (serving
    // messages sent to the calling thread meanwhile); runs it here when no
    // thread runs, or when called on the event thread.
    void RunSync(const Task& task);
    // Ends a modal loop the event thread runs now (a message box answers its
    // cautious button); posted messages of the thread stay queued.
    void WakeModalLoop();
    // On the event thread: drops the wake-ups that no modal loop took (those
    // WakeModalLoop posted after the loop had ended, and the end request a
    // woken loop passes on to the loop outside it), so that they cannot end
    // a modal loop that starts later. Does nothing on another thread.
    void DropModalWakeUps();
    // Drops tasks not yet run, ends the loop and joins the thread.
    void Stop();

private:
    static DWORD ThreadProc(void* self);
    void Loop();
    void RunTasks();
    void OnTimer(DWORD) override {}
    void OnAsyncDispatch(DWORD code, DWORD argument) override;

    // Set once the thread runs; Start may be called on any thread.
    std::atomic<HANDLE> m_thread{nullptr};
    std::atomic<DWORD> m_threadId{0};
    // Made on the event thread, and deleted there under m_lock.
    IAsyncDispatch* m_dispatch = nullptr;
    Task m_first;
    bool m_started = false; // under m_lock
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Task> m_tasks; // under m_lock
};
