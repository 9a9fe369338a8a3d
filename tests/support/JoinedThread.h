// A test's own thread that is joined on every way out of the test.
//
// A failed ASSERT returns from the test body at once; a std::thread still
// joinable when it goes out of scope ends the whole program (std::terminate),
// and every later test of the program then goes unrun and unreported. This
// thread joins in its destructor instead, so the failure ends its test only.
//
// A thread that may be blocked on something the test would have released
// later (a held reply, a stalled port, a request waiting for the instrument)
// gets a release: it runs on the way out, before the join, unless the test
// joined the thread itself. It must make the thread's body end (release the
// reply, close the link, set the flag the body waits on).
#pragma once

#include <functional>
#include <thread>
#include <utility>

namespace druve_test {

class JoinedThread {
public:
    JoinedThread() = default;
    template <typename Body>
    explicit JoinedThread(Body&& body) : m_thread(std::forward<Body>(body)) {}
    template <typename Body>
    JoinedThread(Body&& body, std::function<void()> release)
        : m_thread(std::forward<Body>(body)), m_release(std::move(release)) {}
    JoinedThread(const JoinedThread&) = delete;
    JoinedThread& operator=(const JoinedThread&) = delete;
    JoinedThread(JoinedThread&& other) noexcept
        : m_thread(std::move(other.m_thread)), m_release(std::move(other.m_release)) {}
    JoinedThread& operator=(JoinedThread&& other) noexcept {
        if (this != &other) {
            End();
            m_thread = std::move(other.m_thread);
            m_release = std::move(other.m_release);
        }
        return *this;
    }
    ~JoinedThread() { End(); }

    // What ends the body when the test leaves early; replaces the one given.
    void SetRelease(std::function<void()> release) { m_release = std::move(release); }

    bool joinable() const { return m_thread.joinable(); }
    void join() { m_thread.join(); }
    std::thread::id get_id() const { return m_thread.get_id(); }

private:
    void End() {
        if (!m_thread.joinable())
            return;
        if (m_release)
            m_release();
        m_thread.join();
    }

    std::thread m_thread;
    std::function<void()> m_release;
};

} // namespace druve_test
