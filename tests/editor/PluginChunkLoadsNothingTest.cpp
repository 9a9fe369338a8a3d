// A host restores a session whose bank chunk gives the plug-in nothing, into a
// fresh instance before its switch-on or right after it, the simulated
// instrument on loopback ports holding the user's own sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "PluginChunkFixture.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace MemoryImageLayout;
using chunk_test::PluginChunkTransmit;

// The restored session's bank chunk gives the plug-in nothing: empty, a few
// bytes, or damaged. The instrument holds the user's own sounds, which the
// plug-in has never seen (a marker written into its memory): the connection
// receives them and leaves the instrument's memory as it is. A saved chunk
// is still sent.
class ChunkThatLoadsNothing : public PluginChunkTransmit {
protected:
    using Instrument = SimulatedInstrument;
    // Program U000 and combination U000 of the instrument.
    static constexpr std::size_t kUserProgram =
        Instrument::kProgramOffset + 4 * kProgramsPerBank * Instrument::kProgramSize;
    static constexpr std::size_t kUserCombi =
        Instrument::kCombiOffset + 2 * kCombisPerBank * Instrument::kCombiSize;
    // Sent after the current sounds.
    static constexpr std::size_t kLastDrumKit =
        Instrument::kDrumKitOffset + (Instrument::kDrumKitCount - 1) * Instrument::kDrumKitSize;
    // The sound banks, which a receive brings into the model.
    static constexpr std::size_t kBanksBegin = Instrument::kProgramOffset;
    static constexpr std::size_t kBanksEnd = Instrument::kSeqOffset;

    void WriteMarker(std::uint8_t round) {
        std::lock_guard<std::mutex> lock(host_.instrument.MemoryMutex());
        std::vector<std::uint8_t>& memory = host_.instrument.Memory();
        for (std::size_t i = 0; i < Instrument::kProgramSize; ++i)
            memory[kUserProgram + i] = static_cast<std::uint8_t>(0xA5 ^ round ^ i);
        for (std::size_t i = 0; i < Instrument::kCombiSize; ++i)
            memory[kUserCombi + i] = static_cast<std::uint8_t>(0x3C ^ round ^ (i * 3));
        for (std::size_t i = 0; i < Instrument::kDrumKitSize; ++i)
            memory[kLastDrumKit + i] = static_cast<std::uint8_t>(0x69 ^ round ^ (i * 5));
    }
    std::vector<std::uint8_t> InstrumentMemory() {
        std::lock_guard<std::mutex> lock(host_.instrument.MemoryMutex());
        return host_.instrument.Memory();
    }
    std::vector<std::uint8_t> ModelMemory() {
        MemoryImageGuard lock(MemoryImageLock());
        const std::uint8_t* image = Synth()->GetMemoryImage();
        return std::vector<std::uint8_t>(image, image + kSize);
    }
    static std::size_t Differing(const std::vector<std::uint8_t>& a,
                                 const std::vector<std::uint8_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n;
    }
    static bool SameRange(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          std::size_t begin, std::size_t end) {
        return std::equal(a.begin() + static_cast<std::ptrdiff_t>(begin),
                          a.begin() + static_cast<std::ptrdiff_t>(end),
                          b.begin() + static_cast<std::ptrdiff_t>(begin));
    }

    // Every row restores into a fresh instance, the chunk before the
    // switch-on or right after it (then the connection under way starts
    // over); the figures are printed for each row.
    void RestoreRows(bool afterSwitchOn) {
        ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the first connection did not end";
        // The state the host saved: what the instrument held then.
        const std::vector<std::uint8_t> saved = TakeChunk();
        const std::vector<std::uint8_t> original = InstrumentMemory();
        ASSERT_GT(saved.size(), 64u);
        const struct Row {
            const char* name;
            std::vector<std::uint8_t> chunk;
            int answer;
            bool sent;
        } rows[] = {
            {"empty", {}, 1, false},
            {"4 bytes", {saved.begin(), saved.begin() + 4}, 1, false},
            {"damaged (cut in half)",
             {saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(saved.size() / 2)},
             0,
             false},
            {"the saved chunk", saved, 1, true},
        };
        std::uint8_t round = 0;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) +
                         (afterSwitchOn ? ", after the switch-on" : ", before the switch-on"));
            {
                std::lock_guard<std::mutex> lock(host_.instrument.MemoryMutex());
                host_.instrument.Memory() = original;
            }
            WriteMarker(++round);
            const std::vector<std::uint8_t> before = InstrumentMemory();
            const std::size_t from = host_.instrument.Received().size();
            // A host hands its buffer over, with a size of 0 when empty.
            std::vector<std::uint8_t> chunk = row.chunk;
            chunk.reserve(16);
            EXPECT_EQ(host_.RestartWithChunk(chunk, afterSwitchOn), row.answer == 1);
            ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the connection did not end";
            const std::vector<std::uint8_t> after = InstrumentMemory();
            const std::vector<std::uint8_t> model = ModelMemory();
            const auto received = host_.instrument.Received();
            std::size_t dumps = 0;
            std::uint64_t bytes = 0;
            for (std::size_t i = from; i < received.size(); ++i) {
                const auto& m = received[i];
                bytes += m.size();
                dumps += m.size() > 7 && m[0] == 0xF0 && (m[6] == 0x73 || m[6] == 0x75);
            }
            const std::size_t changed = Differing(before, after);
            std::printf("[ figures  ] %s, %s the switch-on: %zu dumps, %llu bytes to the "
                        "instrument, %zu of its %zu bytes changed\n",
                        row.name, afterSwitchOn ? "after" : "before", dumps,
                        static_cast<unsigned long long>(bytes), changed, before.size());
            if (row.sent) {
                EXPECT_GT(dumps, 0u) << "the saved chunk was not sent";
                EXPECT_TRUE(SameRange(after, original, kUserProgram,
                                      kUserProgram + Instrument::kProgramSize))
                    << "the instrument does not hold the saved program U000";
                EXPECT_TRUE(SameRange(model, original, kUserProgram,
                                      kUserProgram + Instrument::kProgramSize))
                    << "the model does not hold the saved program U000";
            } else {
                EXPECT_EQ(dumps, 0u) << "dumps went to the instrument";
                EXPECT_EQ(changed, 0u) << "bytes of the instrument's memory changed";
                EXPECT_TRUE(SameRange(model, after, kBanksBegin, kBanksEnd))
                    << "the model does not hold the instrument's sounds";
            }
        }
    }
};

// The saved chunk goes out at the switch-on; while the connection sends it, an
// empty chunk comes, and the connection starts over: it sends the saved chunk
// again, whole, instead of receiving what the instrument holds half-written.
TEST_F(ChunkThatLoadsNothing, HandedInWhileAChunkIsSentItLeavesThatChunkToBeSent) {
    ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the first connection did not end";
    const std::vector<std::uint8_t> saved = TakeChunk();
    const std::vector<std::uint8_t> original = InstrumentMemory();
    WriteMarker(1);
    // The drum kits go after the current combination, whose reply is held.
    host_.instrument.HoldReplyTo(0x75, 0x01);
    ASSERT_TRUE(host_.RestartWithChunk(saved));
    ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }))
        << "the transmit sent no current combination";
    std::vector<std::uint8_t> empty;
    empty.reserve(16);
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0, 0, empty.data()), 1);
    host_.instrument.ReleaseReplies();
    ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the connection did not end";
    const std::vector<std::uint8_t> after = InstrumentMemory();
    const std::vector<std::uint8_t> model = ModelMemory();
    for (const std::size_t at : {kUserProgram, kUserCombi, kLastDrumKit}) {
        SCOPED_TRACE(at);
        EXPECT_TRUE(SameRange(after, original, at, at + 1024)) << "the instrument";
        EXPECT_TRUE(SameRange(model, original, at, at + 1024)) << "the model";
    }
}

// An empty chunk comes while the connection receives: the connection starts
// over and receives again; the instrument's memory stays as it was.
TEST_F(ChunkThatLoadsNothing, HandedInWhileTheConnectionReceivesItReceivesAgain) {
    ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the first connection did not end";
    WriteMarker(1);
    const std::vector<std::uint8_t> before = InstrumentMemory();
    // The request of the first program bank.
    host_.instrument.HoldReplyTo(0x72, 0x0F);
    std::vector<std::uint8_t> empty;
    empty.reserve(16);
    ASSERT_TRUE(host_.RestartWithChunk(empty));
    ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }))
        << "the connection requested no program bank";
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0, 0, empty.data()), 1);
    host_.instrument.ReleaseReplies();
    ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the connection did not end";
    const std::vector<std::uint8_t> after = InstrumentMemory();
    EXPECT_EQ(Differing(before, after), 0u);
    EXPECT_TRUE(SameRange(ModelMemory(), after, kBanksBegin, kBanksEnd))
        << "the model does not hold the instrument's sounds";
}

TEST_F(ChunkThatLoadsNothing, BeforeTheSwitchOnTheConnectionReceives) {
    RestoreRows(false);
}

TEST_F(ChunkThatLoadsNothing, AfterTheSwitchOnTheRestartedConnectionReceives) {
    RestoreRows(true);
}

} // namespace
