// The framework window under the UI lock: the window thread handles input
// while another thread, as the editor's idle step does, queues and flushes
// repaints of the same layers holding the lock.
#include "FrameworkFixture.h"

#include <atomic>
#include <thread>

#include "base/CHfcUiLock.h"

using namespace hfctest;

namespace {

TEST_F(FrameworkTest, IdleRepaintsAndWindowInputShareTheLayersUnderTheLock) {
    RecLayer* layer = AddLayer("layer", 0, 0, 300, 200);
    RecControl* c = AddControl(layer, "c", 10, 10, 100, 100);
    c->answer = true;
    window_->SetPaintMode(1);
    std::atomic<bool> stop{false};
    std::atomic<int> flushes{0};
    std::thread idle([&] {
        while (!stop.load()) {
            {
                CHfcUiLock ui;
                c->SetDirty(true);
                c->Update(false, false); // deferred to the flush
                layer->InvalidateXYWH(150, 20, 30, 30, false);
                window_->FlushDirtyRects();
            }
            ++flushes;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200 || flushes.load() < 20; ++i) {
        Win32Test::MouseMove(hwnd_, 20 + i % 50, 30);
        Pump();
    }
    stop = true;
    idle.join();
    Pump();
    std::size_t moves = 0;
    for (const Event& e : Log())
        moves += e.what == "MouseMove";
    EXPECT_GE(moves, 1u);
    EXPECT_GE(c->draws, 20);
    EXPECT_TRUE(window_->GetDirtyList().empty());
    EXPECT_FALSE(CHfcUiLock::IsHeld());
}

} // namespace
