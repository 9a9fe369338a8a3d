// Compressions and decompressions on several threads at once: each call keeps
// its own working state.
#include "datafiles/LzhCodec.h"

#include "CodecTestData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(LzhThreads, ParallelRoundTrips) {
    constexpr int kThreads = 4;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it; failures can be a reference because
        // the threads are joined before it goes away.
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 3; ++round) {
                // Size and third argument differ per thread and round: thread 2 in round 1 uses
                // 21954 and 201, so working state shared between calls would show up as wrong
                // output.
                const auto data = codectest::Records(20000 + 977 * t, 1980, 100 * t + round);
                std::vector<std::uint8_t> block;
                std::vector<std::uint8_t> out(data.size());
                if (!LzhCompress(data.data(), data.size(), block) ||
                    LzhDecompress(block.data(), block.size(), out.data(), out.size()) !=
                        data.size() ||
                    out != data)
                    ++failures;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
}
