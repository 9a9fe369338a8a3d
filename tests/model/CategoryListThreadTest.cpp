// A category list rebuilt on another thread (a bank arriving during a
// synchronisation) while the UI walks it: one walk within one UI step sees
// the list whole, old or new, never entries vanishing under it; a rebuild the
// UI makes itself is what it reads next.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ModelWorld.h"
#include "base/CHfcUiLock.h"
#include "model/CCategoryListImpl.h"
#include "support/JoinedThread.h"

using model_world::World;

namespace {

constexpr int kCategory = 3;

// All combinations in the category, or only the first few of bank A.
void Fill(World& world, int inCategory) {
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < 128; ++n)
            world.Combi(b, n)[1268] = b * 128 + n < inCategory ? kCategory : 0;
}

TEST(CategoryListThread, AWalkOnTheUISeesTheListWholeWhileAnotherThreadRebuildsIt) {
    World full, few;
    Fill(full, 3 * 128);
    Fill(few, 9);
    CCategoryListImpl list;
    list.SetCategory(kCategory);
    list.Rebuild(&full.combis, 0);
    ASSERT_EQ(list.GetCount(), 3 * 128);

    // The rebuilding thread works on request, so each rebuild falls in the
    // middle of a walk.
    std::mutex lock;
    std::condition_variable changed;
    int requested = 0, done = 0;
    bool stop = false;
    // Whatever fails, the thread is stopped and joined.
    druve_test::JoinedThread rebuilder(
        [&] {
            std::unique_lock<std::mutex> l(lock);
            for (;;) {
                changed.wait(l, [&] { return stop || requested > done; });
                if (stop)
                    return;
                const int next = done + 1;
                l.unlock();
                list.Rebuild(next % 2 ? &few.combis : &full.combis, 0);
                l.lock();
                done = next;
                changed.notify_all();
            }
        },
        [&] {
            std::lock_guard<std::mutex> l(lock);
            stop = true;
            changed.notify_all();
        });
    auto rebuildNow = [&] {
        std::unique_lock<std::mutex> l(lock);
        const int wanted = ++requested;
        changed.notify_all();
        return changed.wait_for(l, std::chrono::seconds(30), [&] { return done >= wanted; });
    };

    for (int walk = 0; walk < 4; ++walk) {
        SCOPED_TRACE(walk);
        CHfcUiLock ui; // one UI step
        const int count = list.GetCount();
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            if (i == count / 2) {
                ASSERT_TRUE(rebuildNow()) << "the rebuilding thread never answered";
            }
            SoundRef ref{};
            list.GetIndex(&ref, i);
            ASSERT_NE(list.GetSound(i), nullptr) << "entry " << i << " of " << count;
            ASSERT_NE(ref, kNoSoundRef) << "entry " << i << " of " << count;
        }
        EXPECT_EQ(list.GetCount(), count);
    }
    // The next step sees the last rebuild: 4 rebuilds, back to the full list.
    {
        CHfcUiLock ui;
        EXPECT_EQ(list.GetCount(), 3 * 128);
    }
    // Another thread reads what was published last.
    ASSERT_TRUE(rebuildNow());
    EXPECT_EQ(list.GetCount(), 9);
    {
        // The UI's own rebuild is what it reads next, in the same step.
        CHfcUiLock ui;
        EXPECT_EQ(list.GetCount(), 9);
        list.Rebuild(&full.combis, 0);
        EXPECT_EQ(list.GetCount(), 3 * 128);
    }
}

} // namespace
