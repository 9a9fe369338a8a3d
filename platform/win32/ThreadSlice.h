// The slice a time-critical thread asks of the scheduler. Real-time classes
// need privileges a desktop user rarely has; what a normal thread may ask is a
// short slice, which lets it run as soon as it wakes on a core busy with other
// work instead of waiting out the other thread's slice, and timers without
// slack, so that its timed waits end when they are due rather than up to
// 50 us later. Kernels without slices ignore the request. Header-only: the
// system MIDI back end, a library of its own, asks it too.
#pragma once

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>

namespace thread_slice {

// The layout the scheduler's attribute calls take (the C library declares
// neither the calls nor the structure).
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;
    std::uint64_t deadline;
    std::uint64_t period;
};

constexpr std::uint64_t kShortSliceNs = 100000; // the shortest the scheduler takes
constexpr std::uint32_t kSchedOther = 0;
constexpr std::uint32_t kSchedBatch = 3;

// Asks a short slice for the thread (tid 0: the calling one), or the
// scheduler's own again. Threads of other classes are left as they are. The
// timer slack is a thread's own to set: only the calling thread's changes.
inline void Request(pid_t tid, bool shortSlice) {
    if (tid == 0 || tid == static_cast<pid_t>(syscall(SYS_gettid)))
        prctl(PR_SET_TIMERSLACK, shortSlice ? 1ul : 0ul, 0ul, 0ul, 0ul); // 0: the thread's default
    SchedAttr attr{};
    if (syscall(SYS_sched_getattr, tid, &attr, static_cast<unsigned>(sizeof attr), 0u) != 0)
        return;
    if (attr.policy != kSchedOther && attr.policy != kSchedBatch)
        return;
    const std::uint64_t slice = shortSlice ? kShortSliceNs : 0;
    if (attr.runtime == slice)
        return;
    attr.size = sizeof attr;
    attr.runtime = slice;
    syscall(SYS_sched_setattr, tid, &attr, 0u);
}

} // namespace thread_slice
