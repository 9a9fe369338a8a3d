// The simulated instrument itself, driven without ports: what it answers, and
// how it drops, garbles, cuts off, slows down or stops answering.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "SimulatedInstrument.h"
#include "midi/SevenBitEncoder.h"
#include "midi/SysExFrame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Instrument : public ::testing::Test {
protected:
    void SetUp() override {
        sim.SetSender([this](const std::uint8_t* d, std::size_t n) {
            std::lock_guard<std::mutex> lock(mutex);
            reply.insert(reply.end(), d, d + n);
            ++calls;
        });
    }
    // Sends one message and returns the instrument's answer (empty when none came).
    // A reply is awaited until it comes (bounded only against a hang); a
    // message that must go unanswered is given a short wait.
    // With replies > 1, every message of the answer, one after the other.
    Bytes Ask(const Bytes& message, unsigned waitMs = 60000, std::size_t replies = 1) {
        const std::size_t before = sim.RepliesSent();
        {
            std::lock_guard<std::mutex> lock(mutex);
            reply.clear();
        }
        sim.Receive(message.data(), message.size());
        if (!sim.WaitForRepliesSent(before + replies, waitMs))
            return {};
        std::lock_guard<std::mutex> lock(mutex);
        return reply;
    }
    static Bytes Frame(std::uint8_t g, std::initializer_list<std::uint8_t> body) {
        Bytes m = MakeReplyPattern(g, *body.begin());
        m.insert(m.end(), body.begin() + 1, body.end());
        m.push_back(0xF7);
        return m;
    }
    static Bytes Packed(const std::uint8_t* data, std::size_t n) {
        SevenBitEncoder e(data, static_cast<std::uint32_t>(n));
        Bytes out(n * 2);
        out.resize(e.Read(out.data(), static_cast<std::uint32_t>(out.size())));
        return out;
    }

    SimulatedInstrument sim;
    std::mutex mutex;
    Bytes reply; // the pieces of the reply being sent
    int calls = 0;
};

TEST_F(Instrument, AnswersIdentityModeAndStatusRequests) {
    sim.SetGlobalChannel(9);
    sim.SetMode(4);
    EXPECT_EQ(Ask({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}),
              (Bytes{0xF0, 0x7E, 0x09, 0x06, 0x02, 0x42, 0x16, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03,
                     0x00, 0xF7}));
    EXPECT_EQ(Ask(Frame(9, {0x12})), (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x42, 0x04, 0x07,
                                            0x00, 0x00, 0x01, 0xF7}));
    EXPECT_EQ(Ask(Frame(9, {0x55, 0x00, 0x00})),
              (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x55, 0x01, 0x00, 0xF7}));
    // A mode change is acknowledged, then reported with the instrument's own
    // mode message; asking for the mode it is in already is only acknowledged.
    EXPECT_EQ(Ask(Frame(9, {0x4E, 0x02}), 60000, 2),
              (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x24, 0x00, 0xF7, 0xF0, 0x42, 0x39, 0x00,
                     0x01, 0x16, 0x4E, 0x02, 0xF7}));
    EXPECT_EQ(Ask(Frame(9, {0x12}))[7], 0x02); // the mode change took
    EXPECT_EQ(Ask(Frame(9, {0x4E, 0x02}), 60000, 1),
              (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x24, 0x00, 0xF7}));
    EXPECT_EQ(Ask(Frame(9, {0x12}), 60000), // no report follows
              (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x42, 0x02, 0x07, 0x00, 0x00, 0x01,
                     0xF7}));
    // A refused mode change leaves the mode as it was and reports nothing.
    sim.FailNext(0x4E, 0x06, 0x40);
    EXPECT_EQ(Ask(Frame(9, {0x4E, 0x06})),
              (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x24, 0x40, 0xF7}));
    EXPECT_EQ(Ask(Frame(9, {0x12}))[7], 0x02);
    sim.SetWriteStatus(0x05);                  // write-protected
    EXPECT_EQ(Ask(Frame(9, {0x76, 0x00, 0x00})),
              (Bytes{0xF0, 0x42, 0x39, 0x00, 0x01, 0x16, 0x24, 0x05, 0xF7}));
    // Another channel is not this instrument.
    EXPECT_TRUE(Ask(Frame(3, {0x12}), 50).empty());
}

TEST_F(Instrument, DumpsItsMemoryAndTakesDumps) {
    // Program A.005 out of the image, packed after the 12-byte header.
    Bytes dump = Ask(Frame(0, {0x72, 0x00, 0x00, 0x00, 0x05}));
    ASSERT_EQ(dump.size(), 2459u);
    EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 12),
              (Bytes{0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x73, 0x00, 0x00, 0x00, 0x05, 0x25}));
    const std::size_t offset =
        SimulatedInstrument::kProgramOffset + 5 * SimulatedInstrument::kProgramSize;
    {
        std::lock_guard<std::mutex> lock(sim.MemoryMutex());
        EXPECT_EQ(Bytes(dump.begin() + 12, dump.end() - 1),
                  Packed(sim.Memory().data() + offset, 2140));
    }
    // A favorite dump back to it changes its memory and is acknowledged.
    Bytes favorite(16, 0xC3);
    Bytes message = MakeReplyPattern(0, 0x73);
    message.insert(message.end(), {0x19, 0x00, 0x00, 0x07, 0x00});
    Bytes packed = Packed(favorite.data(), 16);
    message.insert(message.end(), packed.begin(), packed.end());
    message.push_back(0xF7);
    EXPECT_EQ(Ask(message), (Bytes{0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x24, 0x00, 0xF7}));
    {
        std::lock_guard<std::mutex> lock(sim.MemoryMutex());
        EXPECT_EQ(Bytes(sim.Memory().begin() + SimulatedInstrument::kFavoritesOffset + 7 * 16,
                        sim.Memory().begin() + SimulatedInstrument::kFavoritesOffset + 8 * 16),
                  favorite);
    }
    // An address outside the memory is refused with status 3.
    EXPECT_EQ(Ask(Frame(0, {0x72, 0x00, 0x07, 0x00, 0x00})),
              (Bytes{0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x24, 0x03, 0xF7}));
}

TEST_F(Instrument, MisbehavesOnRequest) {
    const Bytes identity = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    sim.DropNext(1);
    EXPECT_TRUE(Ask(identity, 50).empty());
    EXPECT_FALSE(Ask(identity).empty());

    sim.GarbleNext(1);
    Bytes garbled = Ask(identity);
    EXPECT_NE(garbled, sim.IdentityReply());
    EXPECT_EQ(garbled.size(), sim.IdentityReply().size());

    sim.CutOffNextReplyAfter(5);
    EXPECT_EQ(Ask(identity), (Bytes{0xF0, 0x7E, 0x00, 0x06, 0x02}));

    sim.SetSilent(true);
    EXPECT_TRUE(Ask(identity, 50).empty());
    sim.SetSilent(false);

    // 2459 bytes at 50000 bytes per second take about 50 ms, in pieces of 100.
    sim.SetByteRate(50000);
    sim.SetReplyPieceSize(100);
    int callsBefore;
    {
        std::lock_guard<std::mutex> lock(mutex);
        callsBefore = calls;
    }
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(Frame(0, {0x72, 0x00, 0x01, 0x00, 0x00})).size(), 2459u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(calls - callsBefore, 25);
    }
    // Every message received is kept, in order, system-exclusive or short.
    const std::uint8_t noteOn[3] = {0x90, 0x40, 0x7F};
    sim.Receive(noteOn, 3);
    EXPECT_EQ(sim.Received().back(), (Bytes{0x90, 0x40, 0x7F}));
}

} // namespace
