// The root screen's threads: requests posted from other threads while the
// idle steps take them, and the tempo LED timer's own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JoinedThread.h"
#include "PageTestHost.h"
#include "ProcessThreads.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/TempoLedTimer.h"

namespace {

class CountingRoot : public BackgroundLayer {
public:
    using BackgroundLayer::BackgroundLayer;
    void OpenRedBrowser(int type, int, int id) override { opened.push_back({type, id}); }
    std::vector<std::pair<int, int>> opened; // {poster, sequence}
};

TEST(RootLayerThreads, RequestsPostedFromOtherThreadsRunOnePerStepInTheirOrder) {
    druve_test::PageTestHost host;
    host.withScreenLayer = false;
    ASSERT_TRUE(host.Start());
    std::unique_ptr<CountingRoot> root;
    {
        CHfcUiLock ui;
        root = std::make_unique<CountingRoot>(nullptr, host.Synth());
        ASSERT_TRUE(root->CreateLayer(host.Window()));
        root->Show(false);
    }
    constexpr int kPosters = 2, kEach = 50;
    std::atomic<int> done{0};
    std::vector<druve_test::JoinedThread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i)
                root->PostRedBrowserRequest(p, 0, i);
            ++done;
        });
    // The idle steps run meanwhile, one request per step, however long the
    // posters take to be scheduled; the bound only guards a hang.
    const auto hangGuard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (done.load() < kPosters || root->PendingRequests() > 0) {
        host.Tick();
        ASSERT_LT(std::chrono::steady_clock::now(), hangGuard) << "the requests never all ran";
    }
    for (druve_test::JoinedThread& t : posters)
        t.join();
    ASSERT_EQ(root->opened.size(), static_cast<std::size_t>(kPosters * kEach));
    int next[kPosters] = {};
    for (const auto& o : root->opened)
        EXPECT_EQ(o.second, next[o.first]++);
    {
        CHfcUiLock ui;
        root.reset();
    }
    host.Stop();
}

TEST(RootLayerThreads, TheTempoLedTimerRunsItsNamedThreadUntilStopped) {
    TempoLedTimer timer(nullptr, 120);
    // Made without an LED the loop has nothing to wait for: it ends at once.
    ASSERT_TRUE(timer.Start());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());

    CHfcCtrlSwitch* led = reinterpret_cast<CHfcCtrlSwitch*>(&timer); // never touched
    auto running = std::make_unique<TempoLedTimer>(led, 120);
    ASSERT_TRUE(running->Start());
    EXPECT_EQ(druve_test::ThreadsNamed(TempoLedTimer::kThreadName), 1);
    druve_test::JoinedThread setter([&] {
        for (int t = 40; t <= 300; ++t)
            running->SetTempo(t);
    });
    for (int i = 0; i < 100; ++i)
        EXPECT_GE(running->GetTempo(), 40);
    setter.join();
    EXPECT_EQ(running->GetTempo(), 300);
    running->Stop();
    running->Stop(); // once is enough
    EXPECT_EQ(druve_test::ThreadsNamed(TempoLedTimer::kThreadName), 0);
    // Deleted without Stop: the destructor stops it.
    running = std::make_unique<TempoLedTimer>(led, 120);
    ASSERT_TRUE(running->Start());
    running.reset();
    EXPECT_EQ(druve_test::ThreadsNamed(TempoLedTimer::kThreadName), 0);
}

} // namespace
