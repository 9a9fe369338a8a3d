// The synth layer under the editor's threads: an idle thread ticks a layer
// that rebinds its controls between two sections and refreshes them, while
// the UI thread delivers value, range and section notifications and the
// window thread clicks a bound switch and takes its focus away,
// each under the UI lock as the dispatcher and the window procedures take it;
// a further thread posts straight into the queue. A watchdog turns a
// deadlock into a failure instead of a hung run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "FakeSection.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "pageframework/QJSynthLayer.h"

namespace {

using pftest::FakeSection;

// Counts the value changes it refreshes its bound controls for.
class FollowingLayer : public QJSynthLayer {
public:
    FollowingLayer() : QJSynthLayer(nullptr) {}
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override {
        ++handled;
        QJSynthLayer::HandleParamValueChanged(section, id);
    }
    int handled = 0;
};

// Aborts the run when the workers have not finished in time.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "deadlock: the page framework's threads did not finish\n");
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

TEST(SynthLayerThreads, IdleRebindingWithNotificationsAndClicks) {
    FakeSection a, b;
    for (int id = 1; id <= 4; ++id) {
        a.AddParam(id, 0, 1);
        b.AddParam(id, 0, 1);
    }
    FollowingLayer layer;
    std::vector<std::unique_ptr<CHfcControl>> owned;
    CHfcCtrlSwitch* sw = nullptr;
    {
        CHfcUiLock ui;
        for (int id = 1; id <= 4; ++id) {
            CHfcControl* c = id == 1 ? sw = new CHfcCtrlSwitch() : new CHfcControl();
            c->Create(0, 0, 10, 10, id);
            c->SetMax(1);
            c->SetListener(&layer);
            layer.AddControl(c, false);
            layer.BindControlToSection(c, &a, id);
            owned.emplace_back(c);
        }
        layer.Show(false);
    }

    constexpr int kRounds = 2000;
    std::atomic<bool> stop{false};
    // Rounds each of the other threads has done: the idle thread goes on past
    // its own rounds until every one of them has done some, however the
    // machine schedules them.
    std::atomic<int> notified{0}, clicked{0}, posted{0};
    const auto othersRan = [&] { return notified > 0 && clicked > 0 && posted > 0; };
    {
        Watchdog watchdog(std::chrono::seconds(120));
        std::thread idle([&] {
            for (int i = 0; i < kRounds || !othersRan(); ++i) {
                CHfcUiLock ui;
                layer.Tick(16);
                // Moves control 2 back and forth; control 3 stays on a, so
                // a keeps reporting to the layer throughout.
                CHfcControl* c = layer.FindControl(2, 0);
                if (i % 2 == 0)
                    layer.BindControlToSection(c, &b, 2);
                else
                    layer.BindControlToSection(c, &a, 2);
                if (i % 7 == 0)
                    layer.SetDirty(true);
            }
            stop = true;
        });
        std::thread notifier([&] {
            for (int i = 0; !stop; ++i) {
                CHfcUiLock ui;
                a.SetValue(1 + i % 4, i & 1);
                b.SetValue(1 + i % 4, i & 1);
                // Range and section changes: forced refreshes at the tick.
                if (i % 16 == 0)
                    layer.OnParamInfoChanged(&a, 3);
                if (i % 64 == 0)
                    layer.OnSectionChanged(&b);
                ++notified;
            }
        });
        std::thread clicker([&] {
            while (!stop) {
                CHfcUiLock ui;
                layer.OnControlValueChanged(sw, static_cast<int>(CHfcCtrlSwitch::kPressed) |
                                                    sw->GetValue());
                layer.OnControlValueChanged(sw, sw->GetValue());
                layer.OnControlFocusLost(sw); // a forced refresh on the window thread
                ++clicked;
            }
        });
        std::thread poster([&] {
            while (!stop) {
                layer.OnParamValueChanged(&a, 3);
                ++posted;
            }
        });
        idle.join();
        notifier.join();
        clicker.join();
        poster.join();
    }
    CHfcUiLock ui;
    layer.Tick(16);
    EXPECT_GT(layer.handled, 0);
    EXPECT_EQ(layer.PendingEvents(), 0u);
    EXPECT_TRUE(a.Holds(&layer));
    layer.UnbindAllControls();
    EXPECT_FALSE(a.Holds(&layer));
    EXPECT_FALSE(b.Holds(&layer));
    layer.RemoveAllControls(false);
}

} // namespace
