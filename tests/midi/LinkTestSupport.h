// Shared pieces of the link tests: a callback that records what the link
// reports, a clock that runs faster than real time, and message pumping.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/IAsyncDispatch.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/IRemoteMIDI.h"
#include "midi/MidiClock.h"
#include "support/FastLinkClock.h"
#include "win32/Win32.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

// How long a test waits for an event before it gives up: the wait ends as soon
// as the event comes, so this only keeps a lost event from hanging the run.
// Far beyond any real wait, also on a loaded machine under the sanitizers.
constexpr int kEventWaitMs = 60000;

// How many times a test opens the link before it counts the open as failed.
// The open gives the instrument a second for each of its answers, which a
// loaded machine can miss even with the simulated instrument; the user then
// connects again, and so does a test whose subject is not the open itself.
constexpr int kOpenAttempts = 5;

// Asks for the mode as a user would: a request the instrument answers may
// still time out on a loaded machine (the link gives the mode data a
// second), and is then asked again. Any other answer is the link's own.
inline RemoteResult RequestModeAsAUserWould(CRemoteMIDIImpl& link) {
    RemoteResult result = kRemoteTimeOut;
    for (int attempt = 0; attempt < kOpenAttempts && result == kRemoteTimeOut; ++attempt)
        result = link.RequestMode();
    return result;
}

inline bool OpenAsAUserWould(CRemoteMIDIImpl& link, W35807::IRemoteMIDICallback* callback,
                             const std::string& inputName, const std::string& outputName) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt)
        if (link.OpenPortsEx(callback, true, inputName, outputName))
            return true;
    return false;
}

inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

template <typename Pred> bool PumpUntil(Pred pred, int ms = kEventWaitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        Sleep(1);
    }
    return true;
}

// Aborts the test program when a wait that must end does not: a deadlock
// fails the test instead of hanging it. Far beyond any real wait.
class HangGuard {
public:
    explicit HangGuard(const char* what) : m_what(what), m_thread([this] { Watch(); }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_cv.wait_for(lock, std::chrono::seconds(60), [this] { return m_done; })) {
            std::fprintf(stderr, "hang: %s\n", m_what);
            std::abort();
        }
    }
    const char* m_what;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread;
};

// The link's clock running faster than real time while it lives; it goes
// on at real speed, never backward, once it ends.
using FastClock = druve_test::FastLinkClock;

// The link's clock running `scale` times as fast as real time until an event
// has come (done answers true; looked at on every reading), at real speed
// from then on: the time-outs before the event pass fast, and what is to be
// answered after it has all its time-out. It never runs backward; once it
// ends, the link's clock goes on at real speed.
class FastClockUntil {
public:
    FastClockUntil(DWORD scale, std::function<bool()> done) {
        const DWORD reading = MidiClock::NowMs();
        {
            State& s = TheState();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.shown = reading;
            s.last = timeGetTime();
            s.scale = scale;
            s.done = std::move(done);
        }
        MidiClock::SetSource(&FastClockUntil::Now);
    }
    ~FastClockUntil() {
        druve_test::FastLinkClock::Install(1);
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.done = nullptr; // a reading still on its way runs at real speed
    }
    FastClockUntil(const FastClockUntil&) = delete;
    FastClockUntil& operator=(const FastClockUntil&) = delete;

    static DWORD Now() {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const DWORD real = timeGetTime();
        const bool fast = s.done && !s.done();
        s.shown += (real - s.last) * (fast ? s.scale : 1);
        s.last = real;
        return s.shown;
    }

private:
    struct State {
        std::mutex mutex;
        DWORD shown = 0, last = 0, scale = 1;
        std::function<bool()> done;
    };
    static State& TheState() {
        static State* s = new State; // never destroyed: link threads may read it at exit
        return *s;
    }
};

// Runs a task when a dispatch it is handed to runs: posted before an
// exchange, at the first message the exchange's wait takes, inside that
// wait's modal loop.
struct TaskOnDispatch : IAsyncDispatchHandler {
    std::function<void()> task;
    void OnTimer(DWORD) override {}
    void OnAsyncDispatch(DWORD, DWORD) override { task(); }
};

// Presses Cancel on the link's progress when its dispatch runs.
struct CancelOnDispatch : TaskOnDispatch {
    explicit CancelOnDispatch(CRemoteMIDIImpl* link) {
        task = [link] { link->Transaction().Progress().OnCancel(); };
    }
};

// Records every report of the link.
class RecordingCallback : public W35807::IRemoteMIDICallback {
public:
    struct Dump {
        std::string kind;
        std::int32_t a = 0, b = 0;
        Bytes data;
    };
    struct Param {
        std::int32_t mode, parameter, value;
    };
    struct TrackChange {
        std::int32_t track, bank, program;
    };

    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Dump> dumps;
    std::vector<Param> params;
    std::vector<TrackChange> tracks;
    std::vector<std::pair<std::int32_t, std::int32_t>> programChanges;
    std::vector<std::int32_t> volumes;
    std::vector<Bytes> shorts;
    std::vector<std::string> events;
    std::atomic<std::thread::id> notifyThread{};
    std::int32_t partChannel[16] = {};
    // While set, OnParameterChange waits for it to clear (a slow model).
    std::atomic<bool> holdParams{false};
    std::atomic<int> paramsEntered{0};
    W35807::IRemoteMIDI* link = nullptr;
    std::atomic<bool> progressSeenOpen{false};

    std::size_t DumpCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return dumps.size();
    }
    Dump LastDump() {
        std::lock_guard<std::mutex> lock(mutex);
        return dumps.empty() ? Dump{} : dumps.back();
    }
    std::size_t ParamCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return params.size();
    }
    bool WaitParams(std::size_t n, int ms = kEventWaitMs) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return params.size() >= n; });
    }
    bool WaitTracks(std::size_t n, int ms = kEventWaitMs) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return tracks.size() >= n; });
    }

    RemoteResult Record(const char* kind, std::int32_t a, std::int32_t b, const std::uint8_t* data,
                        std::uint32_t size, std::uint32_t minimum) {
        if (link && link->IsProgressOpen())
            progressSeenOpen = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            dumps.push_back({kind, a, b, Bytes(data, data + size)});
        }
        cv.notify_all();
        return size < minimum ? kRemoteFailed : kRemoteOk;
    }

    void OnShortMessage(W35807::IRemoteMIDI*, std::int64_t, const std::uint8_t* bytes,
                        std::uint32_t length, std::int32_t) override {
        std::lock_guard<std::mutex> lock(mutex);
        shorts.emplace_back(bytes, bytes + length);
    }
    void OnProgramChange(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number) override {
        std::lock_guard<std::mutex> lock(mutex);
        programChanges.emplace_back(bank, number);
    }
    RemoteResult OnModeData(W35807::IRemoteMIDI*, const std::uint8_t*) override { return 0; }
    RemoteResult OnCurrentProgramDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                                      std::uint32_t n) override {
        return Record("current program", 0, 0, d, n, 2140);
    }
    RemoteResult OnCurrentCombiDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                                    std::uint32_t n) override {
        return Record("current combi", 0, 0, d, n, 1980);
    }
    RemoteResult OnCurrentMultiDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                                    std::uint32_t n) override {
        return Record("current multi", 0, 0, d, n, 1980);
    }
    RemoteResult OnProgramDump(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number,
                               const std::uint8_t* d, std::uint32_t n) override {
        return Record("program", bank, number, d, n, number < 0 ? 273920 : 2140);
    }
    RemoteResult OnCombiDump(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number,
                             const std::uint8_t* d, std::uint32_t n) override {
        return Record("combi", bank, number, d, n, number < 0 ? 253440 : 1980);
    }
    RemoteResult OnDrumKitDump(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number,
                               const std::uint8_t* d, std::uint32_t n) override {
        return Record("drum kit", bank, number, d, n, number < 0 ? 139648 : 8728);
    }
    RemoteResult OnMultiDump(W35807::IRemoteMIDI*, std::int32_t entry, const std::uint8_t* d,
                             std::uint32_t n) override {
        return Record("multi", entry, 0, d, n, 1980);
    }
    RemoteResult OnSeqHeaderDump(W35807::IRemoteMIDI*, std::int32_t entry, const std::uint8_t* d,
                                 std::uint32_t n) override {
        return Record("seq header", entry, 0, d, n, 0);
    }
    RemoteResult OnGlobalDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                              std::uint32_t n) override {
        return Record("global", 0, 0, d, n, 6012);
    }
    RemoteResult OnArpPatternDump(W35807::IRemoteMIDI*, std::int32_t pattern, const std::uint8_t* d,
                                  std::uint32_t n) override {
        return Record("arp", pattern, 0, d, n, pattern < 0 ? 567456 : 552);
    }
    RemoteResult OnFavoritesDump(W35807::IRemoteMIDI*, std::int32_t number, const std::uint8_t* d,
                                 std::uint32_t n) override {
        return Record("favorites", number, 0, d, n, number < 0 ? 1024 : 16);
    }
    RemoteResult OnDump09(W35807::IRemoteMIDI*, std::int32_t entry, const std::uint8_t* d,
                          std::uint32_t n) override {
        return Record("dump09", entry, 0, d, n, 0);
    }
    RemoteResult OnBankInfo(W35807::IRemoteMIDI*, std::int32_t kind,
                            W35807::BankInfoRecord* record) override {
        Record("bank info", kind, 0, nullptr, 0, 0);
        if (kind != 2)
            return 1;
        *record = {0x14, 184};
        return 0;
    }
    RemoteResult OnExpansionBankList(W35807::IRemoteMIDI*, std::int32_t selector,
                                     W35807::BankInfoRecord*, const std::uint8_t* d,
                                     std::uint32_t n) override {
        return Record("bank list", selector, 0, d, n, 0);
    }
    RemoteResult OnExpansionItemList(W35807::IRemoteMIDI*, std::int32_t selector, std::int32_t bank,
                                     W35807::BankInfoRecord*, const std::uint8_t* d,
                                     std::uint32_t n) override {
        return Record("item list", selector, bank, d, n, 0);
    }
    void OnMasterVolume(W35807::IRemoteMIDI*, std::int32_t volume) override {
        std::lock_guard<std::mutex> lock(mutex);
        volumes.push_back(volume);
    }
    RemoteResult OnModeChange(W35807::IRemoteMIDI*, std::int32_t) override { return 0; }
    void OnParameterChange(W35807::IRemoteMIDI*, std::int32_t mode, std::int32_t parameter,
                           std::int32_t value) override {
        notifyThread = std::this_thread::get_id();
        ++paramsEntered;
        while (holdParams.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            std::lock_guard<std::mutex> lock(mutex);
            params.push_back({mode, parameter, value});
        }
        cv.notify_all();
    }
    RemoteResult OnDrumKitParameterChange(W35807::IRemoteMIDI*, std::int32_t kit, std::int32_t hi,
                                          std::int32_t lo, std::int32_t value) override {
        Record("kit param", kit, hi * 256 + lo, reinterpret_cast<const std::uint8_t*>(&value), 4,
               0);
        return kit >= 48 ? kRemoteFailed : kRemoteOk;
    }
    RemoteResult OnArpPatternParameterChange(W35807::IRemoteMIDI*, std::int32_t pattern,
                                             std::int32_t parameter, std::int32_t index,
                                             std::int32_t value, std::int32_t) override {
        Record("arp param", pattern, parameter * 256 + index,
               reinterpret_cast<const std::uint8_t*>(&value), 4, 0);
        return pattern > 1027 ? kRemoteFailed : kRemoteOk;
    }
    void OnTrackProgramChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t track,
                              std::int32_t bank, std::int32_t program) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            tracks.push_back({track, bank, program});
        }
        cv.notify_all();
    }
    std::int32_t GetPartChannel(W35807::IRemoteMIDI*, std::int32_t, std::int32_t track) override {
        return partChannel[track & 15];
    }
    void OnSequencerRunning(W35807::IRemoteMIDI*, std::uint8_t status, bool running,
                            bool) override {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::string(running ? "run " : "stop ") + std::to_string(status));
    }
    void OnExBankInfo() override {}
};

} // namespace linktest
