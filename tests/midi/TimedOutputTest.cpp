// The time-ordered queue and the timed output thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>

#include "midi/CMIDIOut.h"
#include "winmm/WinMMLoopback.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tag goes into the second message byte, so a test can tell which entry left even when several
// share one time.
TimedShortMessage Entry(std::int64_t time, std::uint8_t tag) {
    TimedShortMessage e{};
    e.time = time;
    e.bytes[0] = 0x90;
    e.bytes[1] = tag;
    e.length = 2;
    return e;
}

// Pops until PopOldest answers false, so the queue is empty afterwards and the tags stand in the
// order in which the entries left.
std::vector<std::uint8_t> Drain(ShortMessageQueue& q) {
    std::vector<std::uint8_t> tags;
    TimedShortMessage e;
    while (q.PopOldest(&e))
        tags.push_back(e.bytes[1]);
    return tags;
}

TEST(ShortMessageQueue, SortsByTimeAndKeepsEqualTimesInQueueingOrder) {
    struct Case {
        std::vector<std::int64_t> times;
        std::vector<std::uint8_t> order; // tags (queueing positions) as they leave
    } cases[] = {
        {{3000, 1000, 2000}, {1, 2, 0}},
        {{5, 5, 5}, {0, 1, 2}},
        {{9, 1, 9, 1, 5}, {1, 3, 4, 0, 2}},
        {{-5, 10, -7}, {2, 0, 1}}, // signed times
    };
    // Each case gets a fresh queue. Times {9, 1, 9, 1, 5} leave as tags 1, 3 (both time 1), 4
    // (time 5), then 0, 2 (both time 9).
    for (const auto& c : cases) {
        ShortMessageQueue q;
        ASSERT_TRUE(q.Allocate(8));
        for (std::size_t i = 0; i < c.times.size(); ++i)
            ASSERT_TRUE(q.Insert(Entry(c.times[i], static_cast<std::uint8_t>(i))));
        EXPECT_EQ(Drain(q), c.order);
    }
}

TEST(ShortMessageQueue, StaysSortedWhenTheRingWrapsAround) {
    // Random work on a small ring, checked against a stable sort.
    std::mt19937 rng(7);
    ShortMessageQueue q;
    // Five slots against 2000 steps make the entries pass the end of the storage again and again.
    // The fixed seed repeats the same sequence on each run.
    ASSERT_TRUE(q.Allocate(5));
    std::vector<std::pair<std::int64_t, std::uint8_t>> model;
    std::uint8_t tag = 0;
    for (int step = 0; step < 2000; ++step) {
        // Two draws in three insert, unless five entries are waiting; then the draw falls through
        // to a pop. Times run from 0 to 3, so ties are frequent.
        if (rng() % 3 != 0 && model.size() < 5) {
            std::int64_t t = rng() % 4;
            ASSERT_TRUE(q.Insert(Entry(t, tag)));
            // upper_bound places the new pair behind those with an equal time, which is the order
            // the queue has to keep.
            model.insert(
                std::upper_bound(model.begin(), model.end(), t,
                                 [](std::int64_t v, const auto& e) { return v < e.first; }),
                {t, tag});
            // The tag wraps from 255 to 0, but at most five entries wait at once, so their tags
            // still differ.
            ++tag;
        } else if (!model.empty()) {
            TimedShortMessage e;
            ASSERT_TRUE(q.PopOldest(&e));
            EXPECT_EQ(e.bytes[1], model.front().second) << step;
            model.erase(model.begin());
        }
        ASSERT_EQ(q.Count(), model.size());
    }
}

TEST(ShortMessageQueue, RefusesBeyondItsCapacity) {
    ShortMessageQueue q;
    ASSERT_TRUE(q.Allocate(1024));
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(q.Insert(Entry(i, 0)));
    EXPECT_TRUE(q.IsFull());
    // Time 0 would sort near the front, yet a full queue refuses the entry and drops nothing to
    // make room.
    EXPECT_FALSE(q.Insert(Entry(0, 1)));
    EXPECT_EQ(q.Count(), 1024u);
    q.Clear();
    EXPECT_EQ(q.Count(), 0u);
    q.Free();
    EXPECT_FALSE(q.Insert(Entry(0, 1))); // capacity 0 after Free
}

// Collects delivered messages. They may arrive on another thread than the test's, so got is used
// under the mutex.
struct Sink {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Bytes> got;
    void operator()(const BYTE* d, std::size_t n) {
        std::lock_guard<std::mutex> lock(mutex);
        got.emplace_back(d, d + n);
        cv.notify_all();
    }
    // The waits end when the event comes; the bound only keeps a lost event
    // from hanging the run.
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is tested before sleeping, so messages that came before the call count
        // too. count is a total since the sink was made, not a number of new arrivals.
        return cv.wait_for(lock, std::chrono::seconds(60), [&] { return got.size() >= count; });
    }
};

class TimedOutput : public ::testing::Test {
protected:
    // With the system's ports off, the loopback port can be taken from the front of the list.
    // std::ref makes deliveries land in the fixture's own sink, which holds a mutex and cannot be
    // copied.
    void SetUp() override {
        WinMMLoopback::SetSystemPortsEnabled(false);
        WinMMLoopback::CreateOutput("Timed", std::ref(sink));
        IMIDIOut* port = CreateMIDIOutMM();
        std::vector<MidiDeviceDesc> list;
        port->Enumerate(list);
        desc = list.at(0);
        out.reset(new CMIDIOut(port));
    }
    // The output goes first, then the ports. sink outlives both, as the port refers to it.
    void TearDown() override {
        out.reset();
        WinMMLoopback::RemoveAll();
    }
    Sink sink;
    MidiDeviceDesc desc;
    std::unique_ptr<CMIDIOut> out;
};

TEST_F(TimedOutput, MessagesLeaveInTimeOrder) {
    ASSERT_TRUE(out->Start(desc, 4, 1024, 1024));
    const std::int64_t now = MidiNowUs();
    const std::uint8_t a[3] = {0x90, 3, 1}, b[3] = {0x90, 1, 1}, c[3] = {0x90, 2, 1};
    const std::uint8_t d[2] = {0xC0, 7}, e[2] = {0xC0, 8};
    ASSERT_EQ(out->Send(now + 30000, a, 3), kRemoteOk);
    ASSERT_EQ(out->Send(now + 10000, b, 3), kRemoteOk);
    ASSERT_EQ(out->Send(now + 20000, c, 3), kRemoteOk);
    ASSERT_EQ(out->Send(now + 40000, d, 2), kRemoteOk);
    // Shares its time with the message before it, so these two must leave in sending order.
    ASSERT_EQ(out->Send(now + 40000, e, 2), kRemoteOk);
    ASSERT_TRUE(sink.WaitFor(5));
    std::lock_guard<std::mutex> lock(sink.mutex);
    EXPECT_EQ(sink.got,
              (std::vector<Bytes>{{0x90, 1, 1}, {0x90, 2, 1}, {0x90, 3, 1}, {0xC0, 7}, {0xC0, 8}}));
}

TEST_F(TimedOutput, AFullQueueAndAStoppedOutputAreReported) {
    const std::uint8_t m[3] = {0x80, 1, 0};
    EXPECT_EQ(out->Send(0, m, 3), kRemoteFailed); // not started
    ASSERT_TRUE(out->Start(desc, 4, 1024, 1024));
    // Far in the future, so nothing leaves while the queue fills.
    const std::int64_t later = MidiNowUs() + 60000000;
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(out->Send(later, m, 3), kRemoteOk) << i;
    EXPECT_EQ(out->Send(later, m, 3), kRemoteQueueFull);
    out->ClearQueue();
    EXPECT_EQ(out->Send(later, m, 3), kRemoteOk);
    out->Stop();
    out->Stop(); // harmless twice
    EXPECT_FALSE(out->IsRunning());
    EXPECT_EQ(out->Send(later, m, 3), kRemoteFailed);
    EXPECT_EQ(out->Queue().Capacity(), 0u);
}

TEST_F(TimedOutput, StartFailsOnADescriptionThatNoLongerMatches) {
    // The name alone differs from a valid description, and that is enough to make Start fail. The
    // object stays usable: the good description starts it afterwards.
    MidiDeviceDesc stale = desc;
    stale.name = "Another";
    EXPECT_FALSE(out->Start(stale, 4, 1024, 1024));
    EXPECT_FALSE(out->IsRunning());
    ASSERT_TRUE(out->Start(desc, 4, 1024, 1024));
    ASSERT_TRUE(out->Start(desc, 4, 1024, 1024)); // a second start restarts
    const std::uint8_t m[2] = {0xC0, 1};
    EXPECT_EQ(out->Send(0, m, 2), kRemoteOk); // long past: leaves at once
    EXPECT_TRUE(sink.WaitFor(1));
}

} // namespace
