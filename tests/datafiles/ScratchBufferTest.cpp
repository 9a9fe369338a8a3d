// Scratch buffers lent to loads: each borrower has its buffer to itself while
// many threads borrow and give back at once, a returned buffer is lent again
// (its pages are not made anew), and every borrower gets at least its size.
#include "datafiles/ScratchBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(ScratchBuffer, AGivenBackBufferIsLentAgain) {
    std::uint8_t* first = nullptr;
    {
        ScratchBuffer buffer(3 * 1024 * 1024);
        first = buffer.data();
        std::memset(first, 0x5A, 3 * 1024 * 1024);
    }
    {
        // A smaller borrower may get it too; a larger one must not.
        ScratchBuffer again(3 * 1024 * 1024);
        EXPECT_EQ(again.data(), first);
    }
    ScratchBuffer larger(4 * 1024 * 1024);
    std::memset(larger.data(), 0, 4 * 1024 * 1024); // ASan: the whole size is there
    EXPECT_NE(larger.data(), first);
}

TEST(ScratchBuffer, NestedBorrowersGetTheirOwnBuffers) {
    ScratchBuffer image(100000);
    ScratchBuffer region(20000);
    EXPECT_NE(image.data(), region.data());
    std::memset(image.data(), 1, 100000);
    std::memset(region.data(), 2, 20000);
    EXPECT_EQ(image.data()[99999], 1);
}

TEST(ScratchBuffer, ThreadsBorrowingAtOnceNeverShareABuffer) {
    constexpr int kThreads = 6, kRounds = 300;
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &clashes] {
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t size =
                    1000 + static_cast<std::size_t>((t * 7919 + round * 131) % 50000);
                ScratchBuffer buffer(size);
                const std::uint8_t mark = static_cast<std::uint8_t>(t + 1);
                std::memset(buffer.data(), mark, size);
                std::this_thread::yield();
                for (std::size_t i = 0; i < size; i += 97) {
                    if (buffer.data()[i] != mark) {
                        ++clashes;
                        break;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(clashes.load(), 0);
}

} // namespace
