// The callback table under instances built and destroyed on many threads at
// once while their modules call their hosts: every instance gets a slot of
// its own and its trampoline reaches it and no other.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "vsthostimpl.h"

namespace {

class SelfNamingHost : public vsthostimpl {
public:
    std::intptr_t HandleAudioMaster(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t,
                                    void*, float) override {
        return opcode == audioMasterCurrentId ? reinterpret_cast<std::intptr_t>(this) : 0;
    }
};

TEST(HostCoreThreads, SlotsAreClaimedAndReleasedWithoutRaces) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> misrouted{0};
    std::atomic<int> withoutSlot{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                SelfNamingHost host;
                audioMasterCallback callback = host.GetCallback();
                if (!callback) {
                    ++withoutSlot;
                    continue;
                }
                for (int call = 0; call < 3; ++call) {
                    if (callback(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f) !=
                        reinterpret_cast<std::intptr_t>(&host))
                        ++misrouted;
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(misrouted.load(), 0);
    EXPECT_EQ(withoutSlot.load(), 0) << "at most 8 live instances always find a slot";
}

} // namespace
