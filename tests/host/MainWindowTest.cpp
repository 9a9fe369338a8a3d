// The standalone program's main window on the memory display: start-up with
// stub plug-ins and the real one, the audioMaster answers that read the
// window's state, the transport record, the close order and the
// single-instance rule.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CMainWindow.h"
#include "StubPluginLog.h"
#include "support/JoinedThread.h"
#include "win32/Win32.h"
#include "win32/Win32Icon.h"

namespace {

class TestMainWindow : public CMainWindow {
public:
    explicit TestMainWindow(std::string path) : path_(std::move(path)) {}
    std::string GetPlugInPath() override { return path_; }

private:
    std::string path_;
};

struct Box {
    std::string text, caption;
    UINT style;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Win32Test::UseMemoryDisplay() || !Win32Test::DisplayIsX11());
        _Module.Init(nullptr);
        _Module.AddMessageLoop(&loop_);
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string& caption, UINT style) {
                boxes_.push_back(Box{text, caption, style});
                return IDOK;
            });
    }
    void TearDown() override {
        Win32Test::SetMessageBoxHook(nullptr);
        Drain();
        _Module.RemoveMessageLoop();
        _Module.Term();
    }
    // Runs the loop for a while; false once WM_QUIT came.
    bool Pump(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (!loop_.RunPending())
                return false;
            WaitMessageTimeout(5);
        }
        return true;
    }
    // Runs the loop until done answers true, however slowly the timers come;
    // false once WM_QUIT came or after a minute (a hang guard).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end || !Pump(10))
                return done();
        }
        return true;
    }
    // Runs the loop until WM_QUIT comes; false when it has not come within a
    // minute (a hang guard).
    bool PumpUntilQuit() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end)
            if (!Pump(10))
                return true;
        return false;
    }
    // Takes what is left in the queue, WM_QUIT included.
    void Drain() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    CMessageLoop loop_;
    std::vector<Box> boxes_;
};

class StubHandle {
public:
    explicit StubHandle(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        auto proc = handle_ ? reinterpret_cast<StubLogProc>(dlsym(handle_, "StubLog")) : nullptr;
        copy_ =
            handle_ ? reinterpret_cast<StubLogCopyProc>(dlsym(handle_, "StubLogCopy")) : nullptr;
        log_ = proc ? proc() : nullptr;
        if (log_)
            *log_ = StubPluginLog{};
    }
    ~StubHandle() {
        if (handle_)
            dlclose(handle_);
    }
    StubPluginLog* log() const { return log_; }
    // Safe while the host's timer runs.
    std::vector<std::int32_t> Opcodes(bool withProcess = false) const {
        auto copy = std::make_unique<StubPluginLog>();
        copy_(copy.get());
        std::vector<std::int32_t> out;
        for (int i = 0; i < copy->count && i < StubPluginLog::kMaxCalls; ++i) {
            if (withProcess || copy->calls[i].opcode != kStubProcessCall)
                out.push_back(copy->calls[i].opcode);
        }
        return out;
    }

private:
    void* handle_;
    StubLogCopyProc copy_ = nullptr;
    StubPluginLog* log_ = nullptr;
};

RECT ClientOf(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

TEST_F(MainWindowTest, RunsAPluginWithAnEditorAndClosesInOrder) {
    StubHandle stub(STUB_GOOD);
    ASSERT_NE(stub.log(), nullptr);
    {
        TestMainWindow window(STUB_GOOD);
        HWND hwnd = window.CreateSingleInstance();
        ASSERT_NE(hwnd, nullptr);
        EXPECT_TRUE(boxes_.empty());
        char title[64];
        GetWindowTextA(hwnd, title, sizeof title);
        EXPECT_STREQ(title, "DRUVE Editor");
        // The program's icon, big and small, at the desktop's icon sizes.
        struct IconCase {
            WPARAM which;
            int size;
        };
        for (const IconCase& c : {IconCase{ICON_BIG, 32}, IconCase{ICON_SMALL, 16}}) {
            auto icon = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, c.which, 0));
            int w = 0, h = 0;
            std::vector<std::uint32_t> argb;
            ASSERT_TRUE(Win32Test::IconPixels(icon, &w, &h, &argb)) << c.size;
            EXPECT_EQ(w, c.size);
            EXPECT_EQ(h, c.size);
            const auto opaque = std::count_if(argb.begin(), argb.end(),
                                              [](std::uint32_t p) { return (p >> 24) == 0xFF; });
            EXPECT_GT(opaque, c.size * c.size / 2) << "an icon with a picture in it";
            EXPECT_LT(opaque, c.size * c.size) << "rounded corners stay clear";
        }
        // The stub's editor is 120 x 80: the child and the client area take it.
        EXPECT_EQ(ClientOf(hwnd).right, 120);
        EXPECT_EQ(ClientOf(hwnd).bottom, 80);
        ASSERT_NE(window.Child().GetHandle(), nullptr);
        EXPECT_EQ(GetParent(window.Child().GetHandle()), hwnd);
        EXPECT_EQ(ClientOf(window.Child().GetHandle()).right, 120);
        EXPECT_EQ(ClientOf(window.Child().GetHandle()).bottom, 80);
        EXPECT_TRUE(window.IsMainsOn());
        EXPECT_TRUE(window.IsEditorOpen());
        EXPECT_NE(window.TimerId(), 0u);
        // The sample rate and block size are pushed before the host answers.
        const std::vector<std::int32_t> start = {
            effIdentify,      effSetSampleRate,        effSetBlockSize, effOpen,
            effSetSampleRate, kStubSampleRateAnswered, effSetBlockSize, kStubBlockSizeAnswered,
            effMainsChanged,  effEditGetRect,          effEditOpen,     effEditIdle};
        std::vector<std::int32_t> seen = stub.Opcodes();
        seen.resize(std::min(seen.size(), start.size()));
        EXPECT_EQ(seen, start);
        EXPECT_EQ(stub.log()->calls[4].opt, 44100.0f);
        EXPECT_EQ(stub.log()->answerSampleRate, 0);
        EXPECT_EQ(stub.log()->answerBlockSize, 0);

        // The editor idles every 50 ms, processing runs every 10 ms: a few
        // of each, however slowly the timers come (each block's tick moves
        // the transport on before it processes).
        const auto idles = [&] {
            int n = 0;
            for (std::int32_t op : stub.Opcodes())
                n += op == effEditIdle ? 1 : 0;
            return n;
        };
        EXPECT_TRUE(PumpUntil([&] {
            return idles() >= 3 && window.Transport().samplePos >= 441.0 * 10;
        })) << idles()
            << " idles";

        Win32Test::PressCloseBox(hwnd);
        EXPECT_TRUE(PumpUntilQuit()) << "closing ends the loop";
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(window.TimerId(), 0u);
        EXPECT_FALSE(window.Plugin().GetEffect());
    }
    // Close order: effEditClose, effMainsChanged 0, effClose, and no
    // processReplacing after the first of them.
    const std::vector<std::int32_t> all = stub.Opcodes(true);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(std::vector<std::int32_t>(all.end() - 3, all.end()),
              (std::vector<std::int32_t>{effEditClose, effMainsChanged, effClose}));
    EXPECT_EQ(stub.log()->calls[stub.log()->count - 2].value, 0);
    // Every tick advanced the transport by 441 frames before processReplacing
    // read it: after n ticks the position is 441 n.
    EXPECT_GE(stub.log()->processCalls, 10);
    EXPECT_EQ(stub.log()->samplePosMatches, stub.log()->processCalls);
    EXPECT_EQ(stub.log()->lastSamplePos, 441.0 * stub.log()->processCalls);
}

TEST_F(MainWindowTest, PluginWithoutEditorGetsTheDefaultSizeAndNoIdle) {
    StubHandle stub(STUB_NO_EDITOR);
    {
        TestMainWindow window(STUB_NO_EDITOR);
        HWND hwnd = window.CreateSingleInstance();
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(ClientOf(hwnd).right, CMainWindow::kDefaultWidth);
        EXPECT_EQ(ClientOf(hwnd).bottom, CMainWindow::kDefaultHeight);
        EXPECT_FALSE(window.IsEditorOpen());
        EXPECT_NE(window.TimerId(), 0u) << "processing runs without an editor";
        ASSERT_TRUE(Pump(120));
        EXPECT_TRUE(PumpUntil([&] { return window.Transport().samplePos > 0.0; }));
        DestroyWindow(hwnd);
    }
    const std::vector<std::int32_t> ops = stub.Opcodes();
    for (std::int32_t op : ops) {
        EXPECT_NE(op, effEditIdle);
        EXPECT_NE(op, effEditClose);
    }
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(std::vector<std::int32_t>(ops.end() - 2, ops.end()),
              (std::vector<std::int32_t>{effMainsChanged, effClose}));
    EXPECT_GT(stub.log()->processCalls, 0);
}

TEST_F(MainWindowTest, UnloadablePluginShowsOnlyTheWarningBox) {
    const std::size_t windows = Win32Test::WindowCount();
    for (const char* path : {"", "/nonexistent/plugin.so", STUB_BAD_MAGIC}) {
        SCOPED_TRACE(path);
        boxes_.clear();
        TestMainWindow window(path);
        EXPECT_EQ(window.CreateSingleInstance(), nullptr);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "Plug-in activation failed");
        EXPECT_EQ(boxes_[0].caption, "DRUVE Editor");
        EXPECT_EQ(boxes_[0].style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(Win32Test::WindowCount(), windows);
        Drain();
    }
}

TEST_F(MainWindowTest, AnswersVendorProductVersionAndTime) {
    // The record's time is the system time of its last block, which came
    // after this, however slowly the test runs.
    const double started = static_cast<double>(timeGetTime()) * 1e6;
    StubHandle stub(STUB_GOOD);
    TestMainWindow window(STUB_GOOD);
    HWND hwnd = window.CreateSingleInstance();
    ASSERT_NE(hwnd, nullptr);
    const audioMasterCallback am = window.GetCallback();
    char text[64];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(am(nullptr, audioMasterGetVendorString, 0, 0, text, 0), 1);
    EXPECT_STREQ(text, "PELK");
    EXPECT_EQ(am(nullptr, audioMasterGetProductString, 0, 0, text, 0), 1);
    EXPECT_STREQ(text, "DRUVE Editor");
    EXPECT_EQ(am(nullptr, audioMasterGetVendorString, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(am(nullptr, audioMasterGetProductString, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(am(nullptr, audioMasterGetVendorVersion, 0, 0, nullptr, 0), 1);
    auto* time = reinterpret_cast<VstTimeInfo*>(am(nullptr, audioMasterGetTime, 0, 0, nullptr, 0));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->sampleRate, 44100.0);
    EXPECT_EQ(time->tempo, 120.0);
    EXPECT_EQ(time->flags, 0x502);
    EXPECT_EQ(time->timeSigNumerator, 0);
    EXPECT_EQ(std::fmod(time->samplePos, 441.0), 0.0);
    const double now = static_cast<double>(timeGetTime()) * 1e6;
    EXPECT_LE(time->nanoSeconds, now);
    EXPECT_GE(time->nanoSeconds, started);
    DestroyWindow(hwnd);
}

// The plug-in may read the transport record on any thread while the timer
// thread advances it: every read sees one whole tick, never half of one.
TEST_F(MainWindowTest, TransportReadsFromAnotherThreadSeeWholeTicks) {
    StubHandle stub(STUB_GOOD);
    TestMainWindow window(STUB_GOOD);
    HWND hwnd = window.CreateSingleInstance();
    ASSERT_NE(hwnd, nullptr);
    const audioMasterCallback am = window.GetCallback();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, bad{0};
    druve_test::JoinedThread reader(
        [&] {
            double last = 0.0;
            while (!stop.load()) {
                auto* t = reinterpret_cast<VstTimeInfo*>(
                    am(nullptr, audioMasterGetTime, 0, 0, nullptr, 0));
                if (!t || std::fmod(t->samplePos, 441.0) != 0.0 || t->samplePos < last ||
                    t->flags != 0x502)
                    ++bad;
                last = t ? t->samplePos : last;
                ++reads;
            }
        },
        [&] { stop = true; });
    // A while of ticks and reads, then on until the timer thread has ticked
    // and the reader has read, however slowly either is scheduled (the bound
    // only guards a hang).
    ASSERT_TRUE(Pump(150));
    const auto hangGuard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((reads.load() == 0 || window.Transport().samplePos <= 0.0) &&
           std::chrono::steady_clock::now() < hangGuard)
        ASSERT_TRUE(Pump(10));
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(window.Transport().samplePos, 0.0);
    DestroyWindow(hwnd);
}

TEST_F(MainWindowTest, ASecondInstanceActivatesTheFirstAndShowsNothing) {
    StubHandle stub(STUB_GOOD);
    TestMainWindow first(STUB_GOOD);
    HWND hwnd = first.CreateSingleInstance();
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(hwnd));
    SetActiveWindow(nullptr);
    const int entries = stub.log()->entryCalls;
    const std::size_t windows = Win32Test::WindowCount();
    {
        TestMainWindow second(STUB_GOOD);
        EXPECT_EQ(second.GetCallbackIndex(), -1);
        EXPECT_EQ(second.CreateSingleInstance(), nullptr);
    }
    EXPECT_EQ(Win32Test::WindowCount(), windows);
    EXPECT_EQ(stub.log()->entryCalls, entries) << "the second instance loads nothing";
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    DestroyWindow(hwnd);
}

// The real plug-in: its dispatcher calls are watched by putting a recording
// dispatcher in its record once it is loaded (the dispatcher is called on the
// UI thread only; processReplacing, which the timer thread reads, is left
// alone: the stub plug-in's test shows that no tick follows the close).
struct Watch {
    static inline AEffectDispatcherProc dispatcher = nullptr;
    static inline std::mutex lock;
    static inline std::vector<std::int32_t> calls;
    static std::intptr_t Dispatch(AEffect* e, std::int32_t op, std::int32_t i, std::intptr_t v,
                                  void* p, float f) {
        {
            std::lock_guard<std::mutex> g(lock);
            calls.push_back(op);
        }
        return dispatcher(e, op, i, v, p, f);
    }
};

TEST_F(MainWindowTest, RunsTheRealPluginAndClosesItInOrder) {
    TestMainWindow window(DRUVE_PLUGIN_PATH);
    HWND hwnd = window.CreateSingleInstance();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(boxes_.empty());
    AEffect* effect = window.Plugin().GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(window.IsMainsOn());
    // The plug-in has no editor window yet: the window takes the default size.
    EXPECT_EQ(ClientOf(hwnd).right, CMainWindow::kDefaultWidth);
    EXPECT_EQ(ClientOf(hwnd).bottom, CMainWindow::kDefaultHeight);
    {
        std::lock_guard<std::mutex> g(Watch::lock);
        Watch::calls.clear();
        Watch::dispatcher = effect->dispatcher;
        effect->dispatcher = &Watch::Dispatch;
    }
    ASSERT_TRUE(Pump(150));
    const bool editorOpen = window.IsEditorOpen();
    DestroyWindow(hwnd);
    std::lock_guard<std::mutex> g(Watch::lock);
    std::vector<std::int32_t> tail;
    bool closing = false;
    for (std::int32_t op : Watch::calls) {
        if (op == effEditClose || op == effMainsChanged || op == effClose)
            closing = true;
        if (closing)
            tail.push_back(op);
    }
    std::vector<std::int32_t> expected = {effMainsChanged, effClose};
    if (editorOpen)
        expected.insert(expected.begin(), effEditClose);
    EXPECT_EQ(tail, expected) << "nothing else after closing began";
}

} // namespace
