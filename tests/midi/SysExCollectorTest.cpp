// Gathering system exclusive for a back end that takes it only whole: streams
// of messages and short messages cut anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "winmm/SysExCollector.h"

namespace {

using Bytes = std::vector<BYTE>;
using winmm_detail::SysExCollector;

struct Recorder {
    std::vector<Bytes> out;
    bool fail = false;
    SysExCollector::Emit Emit() {
        return [this](const BYTE* d, std::size_t n) {
            out.emplace_back(d, d + n);
            return !fail;
        };
    }
    // The system-exclusive messages emitted, and the other bytes in one run.
    std::vector<Bytes> Messages() const {
        std::vector<Bytes> m;
        for (const Bytes& b : out)
            if (!b.empty() && b.front() == 0xF0)
                m.push_back(b);
        return m;
    }
    Bytes Others() const {
        Bytes o;
        for (const Bytes& b : out)
            if (b.empty() || b.front() != 0xF0)
                o.insert(o.end(), b.begin(), b.end());
        return o;
    }
};

// Feeds the stream cut at the given positions.
bool Feed(SysExCollector& c, Recorder& r, const Bytes& stream, std::vector<std::size_t> cuts) {
    bool ok = true;
    std::size_t at = 0;
    cuts.push_back(stream.size());
    for (std::size_t cut : cuts) {
        if (cut > at && !c.Take(stream.data() + at, cut - at, r.Emit()))
            ok = false;
        at = std::max(at, cut);
    }
    return ok;
}

const Bytes kRequest = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
const Bytes kNote = {0x90, 0x3C, 0x40};
const Bytes kDump = [] {
    Bytes m = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x73};
    for (int i = 0; i < 3000; ++i)
        m.push_back(static_cast<BYTE>(i % 0x70));
    m.push_back(0xF7);
    return m;
}();

TEST(SysExCollector, AMessageCutAtAnyPointLeavesWholeOnce) {
    for (std::size_t cut = 0; cut <= kRequest.size(); ++cut) {
        SysExCollector c(1024);
        Recorder r;
        ASSERT_TRUE(Feed(c, r, kRequest, {cut})) << cut;
        ASSERT_EQ(r.out.size(), 1u) << cut;
        EXPECT_EQ(r.out[0], kRequest) << cut;
        EXPECT_FALSE(c.InMessage());
    }
}

TEST(SysExCollector, MixedStreamsCutAnywhere) {
    // Short messages between and inside the stream, a real-time byte inside a
    // message, bytes after an F7 in the same piece.
    Bytes stream = kNote;
    stream.insert(stream.end(), kDump.begin(), kDump.end());
    stream.insert(stream.end(), kRequest.begin(), kRequest.end());
    stream.insert(stream.end(), kNote.begin(), kNote.end());
    Bytes withClock = kRequest;
    withClock.insert(withClock.begin() + 3, 0xF8);
    stream.insert(stream.end(), withClock.begin(), withClock.end());
    stream.push_back(0xFE);
    const std::vector<Bytes> messages = {kDump, kRequest, withClock};
    const Bytes others = {0x90, 0x3C, 0x40, 0x90, 0x3C, 0x40, 0xFE};

    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::size_t> cuts;
        const int pieces = round == 0 ? 0 : 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < pieces; ++i)
            cuts.push_back(rng() % (stream.size() + 1));
        std::sort(cuts.begin(), cuts.end());
        if (round == 1)
            for (std::size_t i = 1; i < stream.size(); ++i)
                cuts.push_back(i); // byte by byte
        SysExCollector c(4096);
        Recorder r;
        ASSERT_TRUE(Feed(c, r, stream, cuts)) << round;
        EXPECT_EQ(r.Messages(), messages) << round;
        EXPECT_EQ(r.Others(), others) << round;
        EXPECT_FALSE(c.InMessage());
    }
}

TEST(SysExCollector, ALoneF7EndsTheMessageInProgress) {
    // A cancelled transfer ends its message with a lone F7: what was gathered
    // leaves with it, so the instrument is never left inside a message.
    SysExCollector c(4096);
    Recorder r;
    ASSERT_TRUE(c.Take(kDump.data(), 100, r.Emit()));
    EXPECT_TRUE(c.InMessage());
    EXPECT_TRUE(r.out.empty());
    const BYTE f7 = 0xF7;
    ASSERT_TRUE(c.Take(&f7, 1, r.Emit()));
    Bytes expected(kDump.begin(), kDump.begin() + 100);
    expected.push_back(0xF7);
    EXPECT_EQ(r.out, std::vector<Bytes>{expected});
}

TEST(SysExCollector, AMessageBeyondTheLimitIsDroppedWhole) {
    SysExCollector c(1000);
    Recorder r;
    Bytes stream = kDump;
    stream.insert(stream.end(), kRequest.begin(), kRequest.end());
    // The piece that outgrows the limit fails; the rest of the message is
    // skipped, never sent as loose bytes; the next message goes whole.
    EXPECT_TRUE(c.Take(stream.data(), 600, r.Emit()));
    EXPECT_FALSE(c.Take(stream.data() + 600, 600, r.Emit()));
    EXPECT_TRUE(c.Take(stream.data() + 1200, stream.size() - 1200, r.Emit()));
    EXPECT_EQ(r.out, std::vector<Bytes>{kRequest});
    EXPECT_FALSE(c.InMessage());
}

TEST(SysExCollector, AFailedSendIsReportedAndCloseForgetsTheMessage) {
    SysExCollector c(4096);
    Recorder r;
    r.fail = true;
    EXPECT_FALSE(c.Take(kRequest.data(), kRequest.size(), r.Emit()));
    EXPECT_FALSE(c.Take(kNote.data(), kNote.size(), r.Emit()));
    r.fail = false;
    r.out.clear();
    ASSERT_TRUE(c.Take(kDump.data(), 50, r.Emit()));
    c.Clear();
    EXPECT_FALSE(c.InMessage());
    ASSERT_TRUE(c.Take(kDump.data() + 50, 10, r.Emit())); // loose bytes now
    EXPECT_EQ(r.Others(), Bytes(kDump.begin() + 50, kDump.begin() + 60));
}

} // namespace
