// What the editor benchmarks share: the plug-in linked in and driven as a host
// drives it (the editor test host: its editor in a window of the memory
// display, the simulated instrument on loopback ports), a watch on what the
// editor puts on the screen, and the process's CPU time, resident memory and
// the context switches of a thread.
//
// Each program runs long enough for a figure a person can read on a quiet
// machine; given CI's brief smoke-run argument (--benchmark_min_time=...) it
// runs a few seconds at most and prints the same lines.
#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "EditorTestHost.h"
#include "ProcessThreads.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "win32/Win32User.h"

namespace editorbench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CI's smoke run passes Google Benchmark's minimum-time flag.
inline bool SmokeRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0)
            return true;
    return false;
}

// The value of "--name=value", or the fallback.
inline double Option(int argc, char** argv, const char* name, double fallback) {
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0 && std::strncmp(argv[i] + 2, name, n) == 0 &&
            argv[i][2 + n] == '=')
            return std::atof(argv[i] + 3 + n);
    return fallback;
}

inline AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's minor page faults so far: each is a page touched for the
// first time (or given back and taken again).
inline long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// A line "Name:   123 kB" of /proc/self/status, in megabytes.
inline double StatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0.0;
}

// Voluntary and involuntary context switches of the threads with that name:
// each wake-up of a thread that sleeps is one.
inline long ThreadSwitches(const std::string& name) {
    long total = 0;
    const bool listed =
        druve_test::ForEachThread([&](const std::string& dir, const std::string& n) {
            if (n != name)
                return;
            std::ifstream status(dir + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.find("ctxt_switches:") != std::string::npos)
                    total += std::atol(line.c_str() + line.find(':') + 1);
        });
    return listed ? total : -1;
}

// CPU seconds (user + system) of each thread of the process, by name.
inline std::map<std::string, double> ThreadCpuSeconds() {
    std::map<std::string, double> out;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return out;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream stat(std::string("/proc/self/task/") + e->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        // After the name: state, then fields 4 to 13, then utime and stime.
        const char* p = line.c_str() + close + 2;
        long fields[13] = {};
        for (int i = 0; i < 13 && *p; ++i) {
            while (*p == ' ')
                ++p;
            if (i > 0)
                fields[i] = std::atol(p);
            while (*p && *p != ' ')
                ++p;
        }
        out[name] += static_cast<double>(fields[11] + fields[12]) / tick;
    }
    closedir(dir);
    return out;
}

// Every put on the host's window made by a thread other than the host's own
// (the editor's idle thread), and when a watched area was first covered whole.
// Puts on other windows (the progress dialog of a transfer) are not counted.
class ScreenWatch {
public:
    ScreenWatch() : m_host(std::this_thread::get_id()) {
        Win32Test::SetPutHook([this](HWND root, const RECT& r) {
            if (root == m_root.load())
                OnPut(r);
        });
    }
    ~ScreenWatch() { Win32Test::SetPutHook(nullptr); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Starts over: nothing of the area of that window covered, no put counted.
    void Arm(HWND root, const RECT& area) {
        m_root = root;
        std::lock_guard<std::mutex> lock(m_lock);
        m_area = area;
        m_covered.assign(
            static_cast<std::size_t>((area.right - area.left) * (area.bottom - area.top)), 0);
        m_left = m_covered.size();
        m_puts = 0;
        m_putsAtFull = -1;
        m_pixels = 0;
        m_full = Clock::time_point{};
        m_byArea.clear();
    }
    bool Full() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_left == 0;
    }
    Clock::time_point FullAt() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_full;
    }
    long Puts() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_puts;
    }
    long PutsAtFull() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_putsAtFull;
    }
    double PixelsPut() {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<double>(m_pixels);
    }
    // The areas put most often, as "left,top,right,bottom x count" lines.
    std::string MostPut(std::size_t n) {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<std::pair<long, std::tuple<LONG, LONG, LONG, LONG>>> v;
        for (const auto& e : m_byArea)
            v.emplace_back(e.second, e.first);
        std::sort(v.rbegin(), v.rend());
        std::string out;
        for (std::size_t i = 0; i < v.size() && i < n; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "    (%ld,%ld,%ld,%ld) x %ld\n",
                          static_cast<long>(std::get<0>(v[i].second)),
                          static_cast<long>(std::get<1>(v[i].second)),
                          static_cast<long>(std::get<2>(v[i].second)),
                          static_cast<long>(std::get<3>(v[i].second)), v[i].first);
            out += line;
        }
        return out;
    }

private:
    void OnPut(const RECT& r) {
        if (std::this_thread::get_id() == m_host)
            return; // the host window's own painting
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_puts;
        m_pixels += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
        ++m_byArea[std::make_tuple(r.left, r.top, r.right, r.bottom)];
        if (m_left == 0)
            return;
        const LONG left = std::max(r.left, m_area.left), right = std::min(r.right, m_area.right);
        const LONG top = std::max(r.top, m_area.top), bottom = std::min(r.bottom, m_area.bottom);
        const LONG width = m_area.right - m_area.left;
        for (LONG y = top; y < bottom; ++y)
            for (LONG x = left; x < right; ++x) {
                char& c = m_covered[static_cast<std::size_t>((y - m_area.top) * width +
                                                             (x - m_area.left))];
                if (!c) {
                    c = 1;
                    --m_left;
                }
            }
        if (m_left == 0) {
            m_full = Clock::now();
            m_putsAtFull = m_puts;
        }
    }

    std::thread::id m_host;
    std::atomic<HWND> m_root{nullptr};
    std::mutex m_lock;
    RECT m_area{};
    std::vector<char> m_covered;
    std::size_t m_left = 0;
    long m_puts = 0;
    long m_putsAtFull = -1;
    long long m_pixels = 0;
    Clock::time_point m_full{};
    std::map<std::tuple<LONG, LONG, LONG, LONG>, long> m_byArea;
};

// The plug-in in the test host with the simulated instrument connected.
class ConnectedEditor {
public:
    // Starts the plug-in and waits until the instrument is connected and its
    // data received (at most `seconds`); false with a message otherwise.
    bool Start(unsigned byteRate, double seconds) {
        host.instrument.SetByteRate(byteRate);
        if (!host.Start(&Entry)) {
            std::fprintf(stderr, "the plug-in did not start\n");
            return false;
        }
        if (!IdleUntil([&] { return Connected(); }, seconds)) {
            std::fprintf(stderr, "the instrument did not connect within %.0f s\n", seconds);
            return false;
        }
        return true;
    }

    // The instrument is connected, its data received, and no connection runs.
    bool Connected() {
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host.Effect()->object));
        W35807::IRemoteSynth* synth = plugin ? plugin->GetRemoteSynth() : nullptr;
        return synth && synth->IsConnected() && !synth->IsBusy() && !plugin->IsConnectionRunning();
    }
    // Connected, and the editor's screen painted.
    bool Settled() { return Connected() && Painted(); }

    BackgroundLayer* Root() {
        W35807VstEditor* editor = host.Editor();
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }
    // The screen exists and nothing of it waits to be painted.
    bool Painted() {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        return root && !root->IsDirty() && !root->IsModeSyncPending();
    }
    // Host idle calls (as a host makes them, every `periodMs`) until done or
    // the time is up; answers done().
    template <class Done> bool IdleUntil(Done done, double seconds, int periodMs = 1) {
        const Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (!done()) {
            if (Clock::now() >= deadline)
                return done();
            host.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
        }
        return true;
    }
    // Host idle calls every `periodMs` for a while.
    void IdleFor(double seconds, int periodMs) {
        IdleUntil([] { return false; }, seconds, periodMs);
    }

    druve_test::EditorTestHost host;
};

inline double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double Worst(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

} // namespace editorbench
