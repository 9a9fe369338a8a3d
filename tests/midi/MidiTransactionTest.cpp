// The single outstanding exchange: which replies may end it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LinkTestSupport.h"
#include "midi/MidiTransaction.h"
#include "support/JoinedThread.h"

namespace {

using linktest::Bytes;
using linktest::HangGuard;

constexpr int kSendWait = MidiTransaction::kSend | MidiTransaction::kExpectReply;

TEST(MidiTransaction, ALateReplyToAnEndedTransactionNeverEndsTheNext) {
    std::atomic<W35807::IProgressOwner*> owner{nullptr};
    MidiTransaction t(&owner);
    const Bytes first = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x42};
    const Bytes second = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x73};
    const Bytes late = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x42,
                        0x02, 0x00, 0x00, 0x00, 0x00, 0xF7};

    ProgressWithUI::Exchange one(t.Progress()), two(t.Progress()), three(t.Progress());
    ASSERT_EQ(t.Start(one, kSendWait, 0, nullptr, 0, nullptr, 0, 0, first, {}), kRemoteOk);
    ASSERT_EQ(t.Wait(one, 1), kRemoteTimeOut);
    // The reply to the first exchange comes in just as it ends: the input
    // thread has matched it and is about to store its result.
    t.Progress().Lock().Enter();
    bool locked = true;
    auto unlock = [&] {
        if (locked)
            t.Progress().Lock().Leave();
        locked = false;
    };
    druve_test::JoinedThread input(
        [&] { t.OnMessage(late.data(), static_cast<std::uint32_t>(late.size()), 0); }, unlock);
    Sleep(30);
    t.End();
    {
        HangGuard guard("starting a transaction while a late reply is delivered");
        ASSERT_EQ(t.Start(two, kSendWait, 0, nullptr, 0, nullptr, 0, 0, second, {}), kRemoteOk);
    }
    unlock();
    input.join();
    // Nothing answered the second exchange.
    EXPECT_EQ(t.Wait(two, 20), kRemoteTimeOut);
    t.End();

    // Its own reply does end it.
    ASSERT_EQ(t.Start(three, kSendWait, 0, nullptr, 0, nullptr, 0, 0, first, {}), kRemoteOk);
    t.OnMessage(late.data(), static_cast<std::uint32_t>(late.size()), 0);
    EXPECT_EQ(t.Wait(three, 60000), kRemoteOk);
    EXPECT_EQ(one.Result(), kRemoteTimeOut);
    EXPECT_EQ(two.Result(), kRemoteTimeOut);
    t.End();
}

} // namespace
