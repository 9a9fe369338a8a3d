#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "plugin/CMidiFifo.h"
#include "support/JoinedThread.h"

namespace {

TEST(CMidiFifo, HoldsItsCapacityAndKeepsOrderAcrossTheEnd) {
    CMidiFifo fifo(1024);
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(fifo.Push(0x90, static_cast<std::uint8_t>(i & 0x7F), 1, i)) << i;
    EXPECT_EQ(fifo.Count(), 1024u);
    EXPECT_FALSE(fifo.Push(0x80, 1, 2, 9999)); // the 1025th is dropped
    MidiFifoEvent e{};
    ASSERT_TRUE(fifo.Pop(&e));
    EXPECT_EQ(e.time, 0);
    EXPECT_TRUE(fifo.Push(0xB0, 7, 100, 1024)); // lands at the start of the array
    EXPECT_FALSE(fifo.Push(0xB0, 7, 100, 1025));
    for (int i = 1; i <= 1024; ++i) {
        ASSERT_TRUE(fifo.Pop(&e));
        EXPECT_EQ(e.time, i);
    }
    EXPECT_EQ(e.status, 0xB0);
    EXPECT_EQ(e.data1, 7);
    EXPECT_EQ(e.data2, 100);
    EXPECT_FALSE(fifo.Pop(&e));
    EXPECT_FALSE(fifo.Pop(nullptr));
    EXPECT_EQ(fifo.Count(), 0u);
}

TEST(CMidiFifo, PopWithoutDestinationStillRemoves) {
    CMidiFifo fifo(4);
    fifo.Push(1, 2, 3, 4);
    fifo.Push(5, 6, 7, 8);
    EXPECT_TRUE(fifo.Pop(nullptr));
    MidiFifoEvent e{};
    ASSERT_TRUE(fifo.Pop(&e));
    EXPECT_EQ(e.status, 5);
}

// One producer and one consumer, as every FIFO of the plug-in is used: the
// consumer pops only as many entries as the count showed, and sees every
// entry once, in order.
TEST(CMidiFifo, ProducerAndConsumerOnTwoThreads) {
    CMidiFifo fifo(1024);
    constexpr int kEvents = 200000;
    // Stops pushing when the consumer's check has failed and it pops no more.
    std::atomic<bool> stop{false};
    druve_test::JoinedThread producer(
        [&] {
            for (int i = 0; i < kEvents && !stop.load();) {
                if (fifo.Push(0x90, 60, 100, i))
                    ++i;
                else
                    std::this_thread::yield();
            }
        },
        [&] { stop = true; });
    int expected = 0;
    while (expected < kEvents) {
        const std::uint32_t n = fifo.Count();
        for (std::uint32_t k = 0; k < n; ++k) {
            MidiFifoEvent e{};
            ASSERT_TRUE(fifo.Pop(&e));
            ASSERT_EQ(e.time, expected);
            ++expected;
        }
        if (n == 0)
            std::this_thread::yield();
    }
    producer.join();
    EXPECT_EQ(fifo.Count(), 0u);
}

} // namespace
