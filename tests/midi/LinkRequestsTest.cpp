// Transactions against the simulated instrument over loopback ports: the
// single messages and requests byte for byte, dumps both ways, write and store
// requests, the series, and every way the peer can fail: a cut-off dump, a
// busy second request, Cancel during a long transfer, a garbled reply, an
// instrument that stops answering, a port that refuses the bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "JoinedThread.h"
#include "LinkTestSupport.h"
#include "SimulatedInstrument.h"
#include "midi/CRemoteMIDIImpl.h"
#include "winmm/WinMMLoopback.h"

namespace {

using namespace linktest;
using SI = SimulatedInstrument;

class Link : public ::testing::Test {
protected:
    void SetUp() override {
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument.SetGlobalChannel(3);
        instrument.AttachLoopback("Instrument Out", "Instrument In");
        callback.link = link.get();
        ASSERT_TRUE(OpenAsAUserWould(*link, &callback, "Instrument Out", "Instrument In"));
        ASSERT_EQ(link->GetGlobalChannel(), 3);
        Settle();
    }
    void TearDown() override {
        link.reset();
        Pump();
        WinMMLoopback::RemoveAll();
    }
    // Lets the instrument's answers to the greeting pass.
    void Settle() {
        instrument.WaitForRepliesSent(instrument.RepliesSent(), 100);
        Pump();
        before = instrument.Received().size();
    }
    // Messages the instrument received since the last Settle or Mark.
    std::vector<Bytes> Sent() {
        auto all = instrument.Received();
        return std::vector<Bytes>(all.begin() + std::min(before, all.size()), all.end());
    }
    void Mark() { before = instrument.Received().size(); }
    // The answer to the next program bank request stops in its middle but
    // trickles, a buffer of the link's a second: the request waits, and never
    // times out, however long the test takes, until ReleaseBankAnswer.
    void StallBankAnswer() {
        instrument.SetStallTrickle(true, CRemoteMIDIImpl::kInputBufferSize);
        instrument.StallReplyAt(100000);
    }
    void ReleaseBankAnswer() {
        instrument.SetStallTrickle(false);
        instrument.ReleaseReplies();
    }
    Bytes Memory(std::size_t offset, std::size_t size) {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        return Bytes(instrument.Memory().begin() + offset,
                     instrument.Memory().begin() + offset + size);
    }

    SimulatedInstrument instrument;
    RecordingCallback callback;
    std::unique_ptr<CRemoteMIDIImpl> link{new CRemoteMIDIImpl()};
    std::size_t before = 0;
};

Bytes H(std::initializer_list<int> rest) {
    Bytes m = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16};
    for (int b : rest)
        m.push_back(static_cast<std::uint8_t>(b));
    return m;
}

TEST_F(Link, SingleMessagesByteForByte) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        std::function<RemoteResult(CRemoteMIDIImpl&)> call;
        Bytes expected; // empty: nothing is sent
    } cases[] = {
        {"param", 2, [](auto& l) { return l.SendParameterChange(2, 0x1234, 100); },
         H({0x41, 0x02, 0x00, 0x12, 0x00, 0x34, 0x00, 0x00, 0x00, 0x00, 0x64, 0xF7})},
        {"param bits 15 8 7", 2, [](auto& l) { return l.SendParameterChange(2, 0x8180, 200); },
         H({0x41, 0x02, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x48, 0xF7})},
        {"param -1", 2, [](auto& l) { return l.SendParameterChange(0, 5, -1); },
         H({0x41, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0x7F, 0x7F, 0x7F, 0x7F, 0xF7})},
        {"kit 5", 6, [](auto& l) { return l.SendDrumKitParameterChange(5, 0x12, 0x34, 1); },
         H({0x53, 0x12, 0x00, 0x05, 0x00, 0x34, 0, 0, 0, 0, 1, 0xF7})},
        {"kit 32", 9, [](auto& l) { return l.SendDrumKitParameterChange(32, 1, 2, 3); },
         H({0x53, 0x01, 0x40, 0x00, 0x00, 0x02, 0, 0, 0, 0, 3, 0xF7})},
        {"kit 47", 6, [](auto& l) { return l.SendDrumKitParameterChange(47, 1, 2, 3); },
         H({0x53, 0x01, 0x40, 0x0F, 0x00, 0x02, 0, 0, 0, 0, 3, 0xF7})},
        {"kit in program mode",
         2,
         [](auto& l) { return l.SendDrumKitParameterChange(5, 1, 2, 3); },
         {}},
        {"arp 6", 10, [](auto& l) { return l.SendArpPatternParameterChange(200, 6, 3, 9, 1); },
         H({0x54, 0x01, 0x01, 0x48, 0x00, 0x03, 0x00, 0x06, 0, 0, 0, 0, 9, 0xF7})},
        {"arp 10", 6, [](auto& l) { return l.SendArpPatternParameterChange(0, 10, 3, 9, 0); },
         H({0x54, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x0A, 0, 0, 0, 0, 9, 0xF7})},
        {"arp 30", 6, [](auto& l) { return l.SendArpPatternParameterChange(0, 30, 3, 9, 0); },
         H({0x54, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E, 0, 0, 0, 0, 9, 0xF7})},
        {"arp in combination mode",
         0,
         [](auto& l) { return l.SendArpPatternParameterChange(0, 30, 3, 9, 0); },
         {}},
        {"volume max",
         2,
         [](auto& l) { return l.SendMasterVolume(16383); },
         {0xF0, 0x7F, 0x03, 0x04, 0x01, 0x7F, 0x7F, 0xF7}},
        {"volume 128",
         2,
         [](auto& l) { return l.SendMasterVolume(128); },
         {0xF0, 0x7F, 0x03, 0x04, 0x01, 0x00, 0x01, 0xF7}},
        {"GM on",
         2,
         [](auto& l) { return l.SendGMSystemOn(); },
         {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {"mode change", 2, [](auto& l) { return l.SendModeChange(4); }, H({0x4E, 0x04, 0xF7})},
        {"status other kind", 2, [](auto& l) { return l.RequestStatus(1, true); }, {}},
        {"status set", 2, [](auto& l) { return l.RequestStatus(2, false); },
         H({0x55, 0x02, 0x00, 0xF7})},
    };
    for (const auto& c : cases) {
        link->SetMode(c.mode);
        Mark();
        EXPECT_EQ(c.call(*link), kRemoteOk) << c.name;
        if (c.expected.empty()) {
            Sleep(20);
            EXPECT_TRUE(Sent().empty()) << c.name;
        } else {
            ASSERT_TRUE(instrument.WaitForReceived(before + 1, linktest::kEventWaitMs)) << c.name;
            EXPECT_EQ(Sent().at(0), c.expected) << c.name;
        }
    }
}

TEST_F(Link, RequestsAreFramedAndTheirAnswersReachTheCallback) {
    struct Case {
        const char* name;
        std::function<RemoteResult(CRemoteMIDIImpl&)> call;
        Bytes request;
        RemoteResult result;
        const char* kind; // what the callback gets, or null
        std::int32_t a, b;
        std::size_t offset, size;
    } cases[] = {
        {"program 2 17", [](auto& l) { return l.RequestProgramDump(2, 17); },
         H({0x72, 0x00, 0x02, 0x00, 0x11, 0xF7}), 0, "program", 2, 17,
         SI::kProgramOffset + (2 * 128 + 17) * SI::kProgramSize, SI::kProgramSize},
        {"combination 1 5", [](auto& l) { return l.RequestCombiDump(1, 5); },
         H({0x72, 0x01, 0x01, 0x00, 0x05, 0xF7}), 0, "combi", 1, 5,
         SI::kCombiOffset + (128 + 5) * SI::kCombiSize, SI::kCombiSize},
        {"kit bank 1 kit 40", [](auto& l) { return l.RequestDrumKitDump(1, 40); },
         H({0x72, 0x04, 0x40, 0x00, 0x08, 0xF7}), 0, "drum kit", 1, 8,
         SI::kDrumKitOffset + 40 * SI::kDrumKitSize, SI::kDrumKitSize},
        {"kit bank 1 kit 5", [](auto& l) { return l.RequestDrumKitDump(1, 5); },
         H({0x72, 0x04, 0x40, 0x00, 0x05, 0xF7}), 0, "drum kit", 1, 5,
         SI::kDrumKitOffset + 37 * SI::kDrumKitSize, SI::kDrumKitSize},
        {"kit bank 3 kit 5", [](auto& l) { return l.RequestDrumKitDump(3, 5); },
         H({0x72, 0x04, 0x00, 0x00, 0x05, 0xF7}), 0, "drum kit", 0, 5,
         SI::kDrumKitOffset + 5 * SI::kDrumKitSize, SI::kDrumKitSize},
        {"arp 1027", [](auto& l) { return l.RequestArpPatternDump(1027); },
         H({0x72, 0x16, 0x00, 0x08, 0x03, 0xF7}), 0, "arp", 1027, 0,
         SI::kArpOffset + 1027 * SI::kArpSize, SI::kArpSize},
        {"favorite 70", [](auto& l) { return l.RequestFavoritesDump(70); },
         H({0x72, 0x19, 0x00, 0x00, 0x06, 0xF7}), 0, "favorites", 6, 0,
         SI::kFavoritesOffset + 6 * SI::kFavoriteSize, SI::kFavoriteSize},
        {"global", [](auto& l) { return l.RequestGlobalDump(); },
         H({0x72, 0x03, 0x00, 0x00, 0x00, 0xF7}), 0, "global", 0, 0, 0, SI::kGlobalSize},
        {"current program", [](auto& l) { return l.RequestCurrentProgram(); },
         H({0x74, 0x00, 0xF7}), 0, "current program", 0, 0, SI::kCurrentProgramOffset,
         SI::kProgramSize},
        {"current multi", [](auto& l) { return l.RequestCurrentMulti(); }, H({0x74, 0x02, 0xF7}), 0,
         "current multi", 0, 0, SI::kCurrentMultiOffset, SI::kCombiSize},
        {"multi 130 (no such entry)", [](auto& l) { return l.RequestMultiDump(130); },
         H({0x72, 0x02, 0x00, 0x01, 0x02, 0xF7}), 0xC0000003u, nullptr, 0, 0, 0, 0},
        {"program bank 1", [](auto& l) { return l.RequestProgramDump(1, -1); },
         H({0x72, 0x0F, 0x01, 0x00, 0x00, 0xF7}), 0, "program", 1, -1,
         SI::kProgramOffset + 128 * SI::kProgramSize, 128 * SI::kProgramSize},
        {"all arpeggio patterns", [](auto& l) { return l.RequestArpPatternDump(-1); },
         H({0x72, 0x17, 0x00, 0x00, 0x00, 0xF7}), 0, "arp", -1, 0, SI::kArpOffset,
         SI::kArpCount * SI::kArpSize},
        {"kit bank 1 whole", [](auto& l) { return l.RequestDrumKitDump(1, -1); },
         H({0x72, 0x12, 0x40, 0x00, 0x00, 0xF7}), 0, "drum kit", 1, -1,
         SI::kDrumKitOffset + 32 * SI::kDrumKitSize, 16 * SI::kDrumKitSize},
    };
    for (const auto& c : cases) {
        Mark();
        const std::size_t dumps = callback.DumpCount();
        EXPECT_EQ(c.call(*link), c.result) << c.name;
        ASSERT_FALSE(Sent().empty()) << c.name;
        EXPECT_EQ(Sent().at(0), c.request) << c.name;
        if (!c.kind) {
            EXPECT_EQ(callback.DumpCount(), dumps) << c.name;
            continue;
        }
        ASSERT_EQ(callback.DumpCount(), dumps + 1) << c.name;
        const auto d = callback.LastDump();
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.a, c.a) << c.name;
        EXPECT_EQ(d.b, c.b) << c.name;
        EXPECT_TRUE(d.data == Memory(c.offset, c.size)) << c.name;
        Pump(); // input buffers go back to the driver
    }
    // Entries below 0 have no message.
    Mark();
    EXPECT_EQ(link->RequestDump08(-1), kRemoteNotSupported);
    EXPECT_EQ(link->RequestDump09(-1), kRemoteNotSupported);
    EXPECT_EQ(link->RequestDrumKitDump(2, -1), kRemoteNotSupported);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Link, DumpsReachTheInstrumentAndWriteRequestsFollow) {
    Bytes program(2140);
    for (std::size_t i = 0; i < program.size(); ++i)
        program[i] = static_cast<std::uint8_t>(i * 13 + 1);
    EXPECT_EQ(link->SendProgramDump(1, 3, program.data(), 2140, true), kRemoteOk);
    EXPECT_EQ(Memory(SI::kProgramOffset + (128 + 3) * SI::kProgramSize, 2140), program);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 2459u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 12),
              H({0x73, 0x00, 0x01, 0x00, 0x03, 0x25}));
    EXPECT_EQ(sent[1], H({0x77, 0x00, 0x01, 0x00, 0x03, 0xF7}));

    // A refused store request is the result.
    instrument.SetWriteStatus(0x05);
    EXPECT_EQ(link->SendProgramDump(1, 3, program.data(), 2140, true), 0xC0000005u);
    instrument.SetWriteStatus(0);

    // The GM banks cannot be sent.
    Mark();
    EXPECT_EQ(link->SendProgramDump(7, 0, program.data(), 2140, false), kRemoteCancelled);
    EXPECT_TRUE(Sent().empty());

    // A whole bank of all arpeggio patterns: 648535 bytes in 1024-byte pieces.
    Bytes patterns(SI::kArpCount * SI::kArpSize);
    for (std::size_t i = 0; i < patterns.size(); ++i)
        patterns[i] = static_cast<std::uint8_t>(i ^ (i >> 9));
    Mark();
    EXPECT_EQ(
        link->SendDump(-1, patterns.data(), static_cast<std::uint32_t>(patterns.size()), true),
        kRemoteOk);
    EXPECT_EQ(Memory(SI::kArpOffset, patterns.size()), patterns);
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 648535u);
    EXPECT_EQ(sent[1], H({0x76, 0x17, 0x00, 0xF7}));

    // Favorites: format byte 00, write request 76 19.
    Bytes favorite(16, 0x81);
    Mark();
    EXPECT_EQ(link->SendFavoritesDump(9, favorite.data(), 16, true), kRemoteOk);
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 12),
              H({0x73, 0x19, 0x00, 0x00, 0x09, 0x00}));
    EXPECT_EQ(sent[1], H({0x76, 0x19, 0x00, 0xF7}));
}

TEST_F(Link, SequencerEntries) {
    FastClock clock(5); // the pauses between the messages of an entry
    // A new song: tempo 120.00 in both the header block and the multi.
    Bytes multi(1984, 0x11), header(5840, 0x22), dump09(24, 0x33);
    EXPECT_EQ(link->SendSeq(5, multi.data(), 1980, header.data(), 5840, dump09.data(), 24, true),
              kRemoteOk);
    EXPECT_EQ(header[4], 0xE0);
    EXPECT_EQ(header[5], 0x2E);
    EXPECT_EQ(header[1], 0);
    EXPECT_EQ(multi[1236], 0xE0);
    EXPECT_EQ(multi[1237], 0x2E);
    EXPECT_EQ(instrument.SeqHeader(5), header);
    EXPECT_EQ(instrument.Dump09(5), dump09);
    EXPECT_EQ(Memory(SI::kSeqOffset + 5 * SI::kSeqEntrySize, 1980),
              Bytes(multi.begin(), multi.begin() + 1980));

    // One entry from its record: track and tempo into the header.
    multi[1236] = 0x10;
    multi[1237] = 0x27;
    multi[1980] = 0; // the entry holds a song
    multi[1981] = 0x37;
    EXPECT_EQ(link->SendSeq(6, multi.data(), 1984, header.data(), 5840, dump09.data(), 24, false),
              kRemoteOk);
    const Bytes stored = instrument.SeqHeader(6);
    ASSERT_EQ(stored.size(), 5840u);
    EXPECT_EQ(stored[1], 0x07);
    EXPECT_EQ(stored[4], 0x10);
    EXPECT_EQ(stored[5], 0x27);

    // Erasing sends a one-byte header; error 1 from the instrument counts as done.
    EXPECT_EQ(link->EraseSeq(6, header.data()), kRemoteOk);
    EXPECT_TRUE(instrument.EntryEmpty(6));
    instrument.FailNext(0x73, 0x08, 0x01);
    EXPECT_EQ(link->EraseSeq(6, header.data()), kRemoteOk);

    // All entries: the empty ones (error 3) are passed over.
    for (std::size_t e = 0; e < 128; ++e)
        instrument.SetEntryEmpty(e, e != 2 && e != 100);
    const std::size_t dumps = callback.DumpCount();
    EXPECT_EQ(link->RequestSeq(-1), kRemoteOk);
    std::vector<std::string> got;
    {
        std::lock_guard<std::mutex> lock(callback.mutex);
        for (std::size_t i = dumps; i < callback.dumps.size(); ++i)
            got.push_back(callback.dumps[i].kind + " " + std::to_string(callback.dumps[i].a));
    }
    EXPECT_EQ(got,
              (std::vector<std::string>{"multi 2", "seq header 2", "multi 100", "seq header 100"}));
}

TEST_F(Link, ASeriesStopsAtItsFirstFailure) {
    // The third bank request goes unanswered: the fourth and fifth are never sent.
    instrument.FailNext(0x72, 0x0F, SI::kNoAnswer, 2);
    Mark();
    // The link's clock runs fast only once the unanswered request has come:
    // the two answered before it have all their time-out to come.
    druve_test::JoinedThread speedUp([&] {
        for (std::size_t n = before + 1; instrument.WaitForReceived(n, kEventWaitMs); ++n) {
            const Bytes m = instrument.Received().at(n - 1);
            if (m.size() == 12 && m[6] == 0x72 && m[7] == 0x0F && m[8] == 2) {
                druve_test::FastLinkClock::Install(10);
                return;
            }
        }
    });
    EXPECT_EQ(link->RequestProgramDump(-1, -1), kRemoteTimeOut);
    speedUp.join();
    druve_test::FastLinkClock::Install(1);
    std::vector<int> banks;
    for (auto& m : Sent())
        if (m.size() == 12 && m[6] == 0x72)
            banks.push_back(m[8]);
    EXPECT_EQ(banks, (std::vector<int>{0, 1, 2}));

    // Write requests of all program banks stop at a refusal.
    instrument.FailNext(0x76, 0x00, 0x02, 1);
    Mark();
    EXPECT_EQ(link->WriteRequest(-1), 0xC0000002u);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(Link, ADumpCutOffHalfwayTimesOutAndNothingIsApplied) {
    instrument.CutOffNextReplyAfter(1200);
    const std::size_t dumps = callback.DumpCount();
    {
        FastClock clock(5); // only what times out waits on the fast clock
        EXPECT_EQ(link->RequestProgramDump(0, 5), kRemoteTimeOut);
    }
    EXPECT_EQ(callback.DumpCount(), dumps);
    // The next message starts afresh.
    EXPECT_EQ(link->RequestProgramDump(0, 6), kRemoteOk);
    EXPECT_EQ(callback.LastDump().b, 6);
}

TEST_F(Link, TheTimeOutSlidesWhileADumpFlows) {
    // The link's clock runs only twice as fast as real time: the 10 s time-out
    // is then 5 s of real time, more than a sender thread of a loaded machine
    // lags between two pieces (at ten times, 1 s of lag ended the wait).
    {
        FastClock clock(2);
        // A program bank in 1024-byte pieces over about 13 s of the link's
        // clock, about 50 ms apart: the 10 s time-out counts from the last piece.
        instrument.SetReplyPieceSize(1024);
        instrument.SetByteRate(42000);
        const DWORD start = MidiClock::NowMs();
        EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteOk);
        EXPECT_GT(MidiClock::NowMs() - start, 10000u);
        EXPECT_EQ(callback.LastDump().data.size(), 273920u);
        instrument.SetByteRate(0);
    }

    // A reply later than the time-out does not change the result: the
    // instrument holds it until the request has timed out.
    instrument.HoldReplyTo(0x72, 0x0F);
    const std::size_t dumps = callback.DumpCount();
    {
        FastClock clock(10);
        EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteTimeOut);
    }
    instrument.ReleaseReplies();
    // The late dump still reaches the callback, outside any transaction.
    ASSERT_TRUE(PumpUntil([&] { return callback.DumpCount() == dumps + 1; }));
    EXPECT_EQ(link->RequestProgramDump(0, 4), kRemoteOk);
    EXPECT_EQ(callback.LastDump().b, 4);
}

// A dump the instrument sends on its own while a request waits (another kind,
// bank or number than asked for) reaches the callback with its own address but
// does not answer the request: unanswered, the request times out. The dump
// that was asked for still answers it.
TEST_F(Link, OnlyTheDumpAskedForAnswersARequest) {
    struct Case {
        const char* what;
        std::uint8_t kind, b8, b10; // the request's kind and address
        std::function<RemoteResult(CRemoteMIDIImpl&)> request;
        std::uint8_t dumpKind, dumpB8, dumpB10; // what the instrument sends instead
        std::size_t dumpSize;
        const char* callbackKind;
        std::int32_t callbackA, callbackB;
        RemoteResult expected;
    } cases[] = {
        {"program bank A, bank B arrives", 0x0F, 0, 0,
         [](CRemoteMIDIImpl& l) { return l.RequestProgramDump(0, -1); }, 0x0F, 1, 0, 273920,
         "program", 1, -1, kRemoteTimeOut},
        {"program bank A, combination bank A arrives", 0x0F, 0, 0,
         [](CRemoteMIDIImpl& l) { return l.RequestProgramDump(0, -1); }, 0x11, 0, 0, 253440,
         "combi", 0, -1, kRemoteTimeOut},
        {"program A005, A006 arrives", 0x00, 0, 5,
         [](CRemoteMIDIImpl& l) { return l.RequestProgramDump(0, 5); }, 0x00, 0, 6, 2140, "program",
         0, 6, kRemoteTimeOut},
        {"program A005, combination A005 arrives", 0x00, 0, 5,
         [](CRemoteMIDIImpl& l) { return l.RequestProgramDump(0, 5); }, 0x01, 0, 5, 1980, "combi",
         0, 5, kRemoteTimeOut},
        {"combination bank B, bank U arrives", 0x11, 1, 0,
         [](CRemoteMIDIImpl& l) { return l.RequestCombiDump(1, -1); }, 0x11, 2, 0, 253440, "combi",
         2, -1, kRemoteTimeOut},
        {"drum-kit bank 0, bank 1 arrives", 0x12, 0x00, 0,
         [](CRemoteMIDIImpl& l) { return l.RequestDrumKitDump(0, -1); }, 0x12, 0x40, 0, 139648,
         "drum kit", 1, -1, kRemoteTimeOut},
        {"program bank C, bank C arrives", 0x0F, 2, 0,
         [](CRemoteMIDIImpl& l) { return l.RequestProgramDump(2, -1); }, 0x0F, 2, 0, 273920,
         "program", 2, -1, kRemoteOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a request that is to time out waits on the fast clock: the
        // dump that answers one has all the request's time-out to come.
        std::optional<FastClock> clock;
        if (c.expected == kRemoteTimeOut)
            clock.emplace(10);
        // Built here rather than asked of the instrument, so that nothing
        // but the request meets the instrument's refusal to answer; before
        // the request, so that it leaves as soon as the request has come.
        Bytes dump = instrument.Header(0x73);
        dump.insert(dump.end(), {c.dumpKind, c.dumpB8, 0, c.dumpB10, 0x25});
        const Bytes data(c.dumpSize, 0x11);
        const Bytes packed = SI::Pack(data.data(), data.size());
        dump.insert(dump.end(), packed.begin(), packed.end());
        dump.push_back(0xF7);
        Mark();
        const std::size_t dumps = callback.DumpCount();
        // The request itself goes unanswered; the instrument sends the other
        // dump instead.
        instrument.FailNext(0x72, c.kind, SI::kNoAnswer);
        std::atomic<RemoteResult> result{0xFFFFFFFFu};
        std::atomic<bool> done{false};
        // The link's wait is pumped on this thread meanwhile, also on the way out.
        druve_test::JoinedThread requester(
            [&] {
                result = c.request(*link);
                done = true;
            },
            [&] { PumpUntil([&] { return done.load(); }); });
        ASSERT_TRUE(instrument.WaitForReceived(before + 1, kEventWaitMs));
        instrument.Send(dump);
        ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
        requester.join();
        EXPECT_EQ(result.load(), c.expected);
        ASSERT_TRUE(PumpUntil([&] { return callback.DumpCount() == dumps + 1; }));
        const RecordingCallback::Dump d = callback.LastDump();
        EXPECT_EQ(d.kind, c.callbackKind);
        EXPECT_EQ(d.a, c.callbackA);
        EXPECT_EQ(d.b, c.callbackB);
    }
}

TEST_F(Link, AGarbledOrMissingReplyTimesOut) {
    // Only what times out waits on the fast clock.
    std::optional<FastClock> clock;
    // The mode data's function byte is hit: the reply is not recognised.
    instrument.GarbleNext(1);
    clock.emplace(5);
    EXPECT_EQ(link->RequestMode(), kRemoteTimeOut);
    clock.reset();
    EXPECT_EQ(link->RequestMode(), kRemoteOk);

    instrument.SetSilent(true);
    clock.emplace(5);
    EXPECT_EQ(link->RequestProgramDump(0, 0), kRemoteTimeOut);
    EXPECT_EQ(link->SendModeChange(2), kRemoteTimeOut);
    clock.reset();
    // A send without a reply still leaves.
    Mark();
    EXPECT_EQ(link->SendParameterChange(2, 1, 1), kRemoteOk);
    EXPECT_TRUE(instrument.WaitForReceived(before + 1, linktest::kEventWaitMs));
    instrument.SetSilent(false);
}

TEST_F(Link, InstrumentErrorsBecomeResults) {
    struct Case {
        int code;
        RemoteResult result;
    } cases[] = {{1, 0xC0000001u}, {5, 0xC0000005u}, {0x40, 0xC0000040u}, {7, 0xC00000FFu}};
    for (const auto& c : cases) {
        instrument.FailNext(0x4E, 0x02, c.code);
        EXPECT_EQ(link->SendModeChange(2), c.result) << c.code;
    }
}

TEST_F(Link, APortThatRefusesTheBytesFailsTheSend) {
    WinMMLoopback::SetSendRefused(instrument.OutputToken(), true);
    EXPECT_EQ(link->SendParameterChange(2, 1, 1), kRemoteFailed);
    EXPECT_EQ(link->RequestMode(), kRemoteFailed); // at once, not after the time-out
    WinMMLoopback::SetSendRefused(instrument.OutputToken(), false);
    EXPECT_EQ(link->RequestMode(), kRemoteOk);
}

TEST_F(Link, ADriverThatNeverFinishesCannotHangTheCaller) {
    // 10 bytes per second: a 1024-byte piece would take 100 s.
    link->SetPieceTimeoutMs(50);
    instrument.SetByteRate(10);
    Bytes program(2140, 1);
    {
        linktest::HangGuard guard("a send on a driver that never finishes");
        EXPECT_EQ(link->SendProgramDump(0, 0, program.data(), 2140, false), kRemoteFailed);
    }
    instrument.SetByteRate(0);
}

TEST_F(Link, ASenderThatCannotGetThePortIsGivenUpOn) {
    link->SetPieceTimeoutMs(50);
    // The port stays taken: the sender cannot start the message.
    HANDLE port = link->Output()->OutputMutex();
    ASSERT_EQ(WaitForSingleObject(port, 0), WAIT_OBJECT_0);
    {
        FastClock clock(5); // only what times out waits on the fast clock
        linktest::HangGuard guard("a send whose port stays taken");
        Bytes program(2140, 3);
        EXPECT_EQ(link->SendProgramDump(0, 9, program.data(), 2140, false), kRemoteTimeOut);
    } // the caller's data is gone; the sender must not read it any more
    Mark();
    ReleaseMutex(port);
    // The next request's pieces have the usual time, not the short one that
    // gave up on the sender above.
    link->SetPieceTimeoutMs(5000);
    // The abandoned message never starts; the next request is answered.
    EXPECT_EQ(link->RequestProgramDump(0, 2), kRemoteOk);
    for (const auto& m : Sent())
        EXPECT_FALSE(m.size() > 8 && m[6] == 0x73) << "the abandoned dump was sent";
}

TEST_F(Link, ASecondRequestIsBusy) {
    StallBankAnswer();
    std::atomic<RemoteResult> other{1};
    druve_test::JoinedThread t(
        [&] {
            // While the first request waits, a second from another thread is
            // refused at once.
            if (instrument.WaitForHeldReply(kEventWaitMs))
                other = link->RequestMode();
            ReleaseBankAnswer();
        },
        [&] { ReleaseBankAnswer(); });
    EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteOk);
    t.join();
    EXPECT_EQ(other.load(), kRemoteBusy);

    // A request from a handler that runs inside the modal loop of a
    // transaction is refused too; a parameter change made there is kept and
    // leaves once the transaction has ended.
    struct Handler : IAsyncDispatchHandler {
        CRemoteMIDIImpl* link;
        RemoteResult request = 1, edit = 1;
        void OnTimer(DWORD) override {}
        void OnAsyncDispatch(DWORD, DWORD) override {
            request = link->RequestMode();
            edit = link->SendParameterChange(2, 1, 1);
        }
    } handler;
    handler.link = link.get();
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    dispatch->Dispatch(&handler, 1, 0, true);
    Mark();
    EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteOk); // mode 13: runs the modal loop
    EXPECT_EQ(handler.request, kRemoteBusy);
    EXPECT_EQ(handler.edit, kRemoteOk);
    ASSERT_TRUE(instrument.WaitForReceived(before + 2, kEventWaitMs));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][6], 0x72);
    EXPECT_EQ(sent[1], H({0x41, 0x02, 0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0, 1, 0xF7}));
}

TEST_F(Link, CancelEndsALongTransferAndRefusesUntilTheTransferEnds) {
    instrument.SetReplyPieceSize(1024);
    instrument.SetByteRate(50000); // all arpeggio patterns take 13 s
    // The dump stops after its first bytes, trickling, until the Cancel has
    // been taken: nothing times out, and far from all of it has come.
    instrument.SetStallTrickle(true, CRemoteMIDIImpl::kInputBufferSize);
    instrument.StallReplyAt(8192);
    ASSERT_TRUE(link->BeginTransfer());
    linktest::CancelOnDispatch handler(link.get());
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    druve_test::JoinedThread press([&] {
        // Cancel once the dump is flowing.
        EXPECT_TRUE(instrument.WaitForHeldReply(kEventWaitMs));
        dispatch->Dispatch(&handler, 1, 0, true);
    });
    {
        linktest::HangGuard guard("a cancelled transfer");
        EXPECT_EQ(link->RequestArpPatternDump(-1), kRemoteCancelled);
        press.join();
    }
    // Cancelled while it flowed: far from all of it came.
    EXPECT_LT(link->ReceiveState().Received(), 648535u);
    EXPECT_TRUE(link->ReceiveState().Discarding());
    // The rest of it flows on.
    instrument.SetStallTrickle(false);
    instrument.ReleaseReplies();
    Mark();
    EXPECT_EQ(link->RequestMode(), kRemoteCancelled);
    // A parameter change waits for the transfer's end instead of being lost.
    EXPECT_EQ(link->SendParameterChange(2, 1, 1), kRemoteOk);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(link->PendingEdits(), 1u);
    link->EndTransfer();
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, kEventWaitMs));
    EXPECT_TRUE(PumpUntil([&] { return link->PendingEdits() == 0; }));
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{H({0x41, 0x02, 0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0, 1, 0xF7})}));
    instrument.SetByteRate(0);
    instrument.SetReplyPieceSize(0);
    // The rest of the cancelled dump is dropped; the next request is answered.
    EXPECT_EQ(callback.DumpCount() == 0 || callback.LastDump().kind != "arp", true);
}

// A Cancel ends the wait, not the instrument's answer: the program bank it
// was asked for still comes, whether it had begun when Cancel came or not.
// Until it has come whole, nothing is sent to the instrument (it answers in
// order): a request made meanwhile waits for it in a dialog, and then goes
// and is answered. The answer itself never reaches the callback.
TEST_F(Link, AfterACancelNothingIsSentUntilTheAnswerGivenHasCome) {
    struct Row {
        const char* name;
        bool begun; // Cancel in the middle of the answer, or before its first byte
    };
    const Row rows[] = {{"cancelled in the middle of the answer", true},
                        {"cancelled before the answer began", false}};
    instrument.SetReplyPieceSize(256);
    linktest::CancelOnDispatch handler(link.get());
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Begun, the answer stops in its middle but trickles, so that neither
        // the request nor, after the Cancel, the wait for its answer times out.
        if (row.begun)
            StallBankAnswer();
        else
            instrument.HoldReplyTo(0x72, 0x0F);
        ASSERT_TRUE(link->BeginTransfer());
        druve_test::JoinedThread press([&] {
            EXPECT_TRUE(instrument.WaitForHeldReply(kEventWaitMs));
            dispatch->Dispatch(&handler, 1, 0, true);
        });
        {
            linktest::HangGuard guard("the cancelled request");
            EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteCancelled);
            press.join();
        }
        link->EndTransfer();
        Mark();
        const std::size_t dumps = callback.DumpCount();
        const std::size_t replies = instrument.RepliesSent();
        druve_test::JoinedThread release(
            [&] {
                EXPECT_TRUE(PumpUntil([&] { return link->IsProgressOpen(); }))
                    << "the request does not wait in a dialog";
                // Long enough for a request that did not wait to arrive.
                Sleep(300);
                EXPECT_TRUE(Sent().empty()) << "sent while the instrument still answered";
                ReleaseBankAnswer();
            },
            [&] { ReleaseBankAnswer(); });
        {
            linktest::HangGuard guard("a request after the Cancel");
            EXPECT_EQ(link->RequestMode(), kRemoteOk);
            release.join();
        }
        // The bank went whole before the mode data answered the request.
        EXPECT_TRUE(instrument.WaitForRepliesSent(replies + 2, kEventWaitMs));
        EXPECT_EQ(Sent().size(), 1u);
        EXPECT_EQ(callback.DumpCount(), dumps) << "the cancelled answer reached the callback";
        EXPECT_FALSE(link->IsProgressOpen());
    }
}

// An answer that falls silent halfway is waited for only until its time-out;
// Close ends the wait at once.
TEST_F(Link, TheWaitForACancelledAnswerEndsAtItsTimeOutOrAtClose) {
    instrument.SetReplyPieceSize(256);
    linktest::CancelOnDispatch handler(link.get());
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    // The answer stops in the middle but still trickles, a buffer of the
    // link's a second, so that nothing waiting for it times out: the Cancel
    // comes first, however long it takes to be dispatched. It comes once the
    // link has taken in the answer up to where it stopped (its input buffers
    // that filled), so that it finds the answer begun: on a loaded machine
    // the bytes the instrument has sent may still be on their way to the link.
    constexpr std::uint32_t kStopAt = 100000;
    auto cancelInTheMiddle = [&] {
        instrument.SetStallTrickle(true, CRemoteMIDIImpl::kInputBufferSize);
        instrument.StallReplyAt(kStopAt);
        ASSERT_TRUE(link->BeginTransfer());
        druve_test::JoinedThread press([&] {
            EXPECT_TRUE(instrument.WaitForHeldReply(kEventWaitMs));
            EXPECT_TRUE(PumpUntil([&] {
                return link->ReceiveState().Received() + CRemoteMIDIImpl::kInputBufferSize >
                       kStopAt;
            })) << "the link never took in the answer up to where it stopped";
            dispatch->Dispatch(&handler, 1, 0, true);
        });
        EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteCancelled);
        press.join();
        link->EndTransfer();
        Mark();
    };
    {
        SCOPED_TRACE("silent");
        ASSERT_NO_FATAL_FAILURE(cancelInTheMiddle());
        // Silent from now on; only now does the link's clock run fast, so
        // that the answer's time-out passes soon.
        instrument.SetStallTrickle(false);
        FastClock clock(20);
        linktest::HangGuard guard("a request after the Cancel, the instrument silent");
        // Sent once the answer has been silent for its time-out; the
        // instrument, still silent, does not answer it either.
        EXPECT_EQ(link->RequestMode(), kRemoteTimeOut);
        EXPECT_EQ(Sent().size(), 1u);
        EXPECT_TRUE(instrument.WaitForHeldReply(0)) << "the answer went on";
        // Its rest, coming after all, is dropped: only what came before the
        // Cancel is offered, and no whole bank.
        const std::size_t dumps = callback.DumpCount();
        const std::size_t replies = instrument.RepliesSent();
        instrument.ReleaseReplies();
        ASSERT_TRUE(PumpUntil([&] { return callback.DumpCount() > dumps; }));
        EXPECT_EQ(callback.LastDump().kind, "program");
        EXPECT_LT(callback.LastDump().data.size(), 128u * 2140u);
        // The bank's rest and the mode data have left before the next row
        // stops an answer in its middle: that is to be the next bank's.
        ASSERT_TRUE(instrument.WaitForRepliesSent(replies + 2, kEventWaitMs));
    }
    // Answered after them, a request shows that the link has taken in all
    // of the silent row's answers before the next row asks for the bank.
    ASSERT_EQ(RequestModeAsAUserWould(*link), kRemoteOk);
    {
        SCOPED_TRACE("Close");
        ASSERT_NO_FATAL_FAILURE(cancelInTheMiddle());
        std::atomic<RemoteResult> asked{ProgressWithUI::kPending};
        // The request waits for the trickling answer until Close ends it.
        druve_test::JoinedThread waiting([&] { asked = link->RequestMode(); },
                                         [&] { link->Close(); });
        ASSERT_TRUE(PumpUntil([&] { return link->IsProgressOpen(); }));
        linktest::HangGuard guard("Close while a request waits for the cancelled answer");
        link->Close();
        waiting.join();
        EXPECT_TRUE(RemoteFailed(asked.load()));
        // Only Close's own message gives the instrument its status back.
        for (const Bytes& m : Sent())
            EXPECT_NE(m.size() > 6 ? m[6] : 0, 0x12) << "the request was sent";
        instrument.SetStallTrickle(false);
        instrument.ReleaseReplies();
    }
}

// Parameter changes from another thread while a transfer holds the link:
// made while a request waits for its answer, they are kept and leave, in
// order, before the transfer's next request; one still on its way when the
// transfer's next request starts holds that request back instead of failing it.
TEST_F(Link, ParameterChangesNeverBreakATransfer) {
    const Bytes edit1 = H({0x41, 0x02, 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0, 5, 0xF7});
    const Bytes edit2 = H({0x41, 0x02, 0x00, 0x00, 0x00, 0x11, 0, 0, 0, 0, 6, 0xF7});
    const Bytes request1 = H({0x72, 0x00, 0x00, 0x00, 0x01, 0xF7});
    const Bytes request2 = H({0x72, 0x00, 0x00, 0x00, 0x02, 0xF7});
    const Bytes request3 = H({0x72, 0x00, 0x00, 0x00, 0x03, 0xF7});
    // The system-exclusive messages only: the transfer's start also sends
    // All Sound Off.
    auto sysEx = [&] {
        std::vector<Bytes> out;
        for (const Bytes& m : Sent())
            if (!m.empty() && m[0] == 0xF0)
                out.push_back(m);
        return out;
    };
    ASSERT_TRUE(link->BeginTransfer());
    Mark();

    // While a request waits.
    instrument.HoldReplyTo(0x72, 0x00);
    std::atomic<RemoteResult> first{1}, second{1};
    druve_test::JoinedThread user(
        [&] {
            if (instrument.WaitForHeldReply(kEventWaitMs)) {
                first = link->SendParameterChange(2, 0x10, 5);
                second = link->SendParameterChange(2, 0x11, 6);
            }
            instrument.ReleaseReplies();
        },
        [&] { instrument.ReleaseReplies(); });
    EXPECT_EQ(link->RequestProgramDump(0, 1), kRemoteOk);
    user.join();
    EXPECT_EQ(first.load(), kRemoteOk);
    EXPECT_EQ(second.load(), kRemoteOk);
    EXPECT_EQ(link->RequestProgramDump(0, 2), kRemoteOk);
    EXPECT_EQ(sysEx(), (std::vector<Bytes>{request1, edit1, edit2, request2}));
    Mark();

    // On its way between two requests: the instrument takes its time over
    // the edit, until the transfer's request has returned or half a second
    // has passed.
    std::mutex mutex;
    std::condition_variable cv;
    bool applying = false, returned = false;
    instrument.SetEditApplier([&](const Bytes&, Bytes&) {
        std::unique_lock<std::mutex> lock(mutex);
        applying = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::milliseconds(500), [&] { return returned; });
    });
    std::atomic<RemoteResult> onItsWay{1};
    auto letTheEditEnd = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            returned = true;
        }
        cv.notify_all();
    };
    druve_test::JoinedThread late([&] { onItsWay = link->SendParameterChange(2, 0x10, 5); },
                                  letTheEditEnd);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(
            cv.wait_for(lock, std::chrono::milliseconds(kEventWaitMs), [&] { return applying; }));
    }
    const RemoteResult next = link->RequestProgramDump(0, 3);
    letTheEditEnd();
    late.join();
    instrument.SetEditApplier(nullptr);
    EXPECT_EQ(next, kRemoteOk);
    EXPECT_EQ(onItsWay.load(), kRemoteOk);
    EXPECT_EQ(sysEx(), (std::vector<Bytes>{edit1, request3}));
    link->EndTransfer();
    EXPECT_EQ(link->PendingEdits(), 0u);
}

// Edits made while a request's answer is held are kept. A program change,
// bank select, song select or sound selection made after them, or a mode
// change once the request has ended, reaches the instrument after them, at
// the byte rate of a 5-pin cable; an edit made after it is not merged with
// the one before it.
TEST_F(Link, NothingSelectsASoundBeforeTheEditsMadeEarlier) {
    const Bytes editA = H({0x41, 0x02, 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0, 1, 0xF7});
    const Bytes editB = H({0x41, 0x02, 0x00, 0x00, 0x00, 0x11, 0, 0, 0, 0, 2, 0xF7});
    const Bytes editA2 = H({0x41, 0x02, 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0, 9, 0xF7});
    struct Case {
        const char* name;
        std::uint8_t mode;
        bool whileHeld; // made while the answer is held, else once the request ended
        std::function<RemoteResult(CRemoteMIDIImpl&)> call;
        std::vector<Bytes> expected;
    } cases[] = {
        {"program change",
         2,
         true,
         [](auto& l) { return l.SendProgramChange(1, 5); },
         {{0xB3, 0x00, 0x00}, {0xB3, 0x20, 0x01}, {0xC3, 0x05}}},
        {"combination",
         0,
         true,
         [](auto& l) { return l.SendProgramChange(2, 7); },
         {{0xB3, 0x00, 0x00}, {0xB3, 0x20, 0x02}, {0xC3, 0x07}}},
        {"song select", 4, true, [](auto& l) { return l.SendSongSelect(3); }, {{0xF3, 0x03}}},
        {"sound of mode 8",
         8,
         true,
         [](auto& l) { return l.SendProgramChange(0, 7); },
         {H({0x41, 0x08, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 7, 0xF7})}},
        {"mode change",
         2,
         false,
         [](auto& l) { return l.SendModeChange(0); },
         {H({0x4E, 0x00, 0xF7})}},
    };
    instrument.SetByteRate(3125);
    for (const auto& c : cases) {
        link->SetMode(c.mode);
        instrument.HoldReplyTo(0x72, 0x00);
        druve_test::JoinedThread request([&] { link->RequestProgramDump(0, 1); },
                                         [&] { instrument.ReleaseReplies(); });
        ASSERT_TRUE(instrument.WaitForHeldReply(kEventWaitMs)) << c.name;
        Mark();
        EXPECT_EQ(link->SendParameterChange(2, 0x10, 1), kRemoteOk) << c.name;
        EXPECT_EQ(link->SendParameterChange(2, 0x11, 2), kRemoteOk) << c.name;
        if (c.whileHeld) {
            EXPECT_EQ(c.call(*link), kRemoteOk) << c.name;
            EXPECT_EQ(link->SendParameterChange(2, 0x10, 9), kRemoteOk) << c.name;
        }
        instrument.ReleaseReplies();
        request.join();
        if (!c.whileHeld) {
            EXPECT_EQ(c.call(*link), kRemoteOk) << c.name;
            EXPECT_EQ(link->SendParameterChange(2, 0x10, 9), kRemoteOk) << c.name;
        }
        std::vector<Bytes> expected = {editA, editB};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back(editA2);
        ASSERT_TRUE(instrument.WaitForReceived(before + expected.size(), kEventWaitMs)) << c.name;
        EXPECT_TRUE(PumpUntil([&] { return link->PendingEdits() == 0; })) << c.name;
        EXPECT_EQ(Sent(), expected) << c.name;
    }
    instrument.SetByteRate(0);

    // Made while nothing waits, a program change goes on the output at once;
    // the edit made after it still comes after it.
    link->SetMode(2);
    for (int i = 0; i < 20; ++i) {
        Mark();
        EXPECT_EQ(link->SendProgramChange(1, i), kRemoteOk);
        EXPECT_EQ(link->SendParameterChange(2, 0x10, i), kRemoteOk);
        ASSERT_TRUE(instrument.WaitForReceived(before + 4, kEventWaitMs));
        const auto sent = Sent();
        EXPECT_EQ(sent.at(2), (Bytes{0xC3, static_cast<std::uint8_t>(i)})) << i;
        EXPECT_EQ(sent.at(3), H({0x41, 0x02, 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0, i, 0xF7})) << i;
    }
}

// At the byte rate of a 5-pin cable: 1000 edits of different parameters and
// 1000 of one parameter are kept while a request's answer is held. Once they
// leave (on a port that takes nothing for the moment), an edit from another
// thread returns while most of them still wait; all of them arrive in order,
// the parameter edited 1000 times once, with its newest value.
TEST_F(Link, KeptEditsHoldNoCallerUpAndKeepTheNewestValue) {
    constexpr int kKept = 1000;
    constexpr int kOften = 0x3F00;
    auto edit = [](int parameter, int value) {
        return H({0x41, 0x02, (parameter >> 15) & 1, (parameter >> 8) & 0x7F, (parameter >> 7) & 1,
                  parameter & 0x7F, 0, 0, 0, (value >> 7) & 0x7F, value & 0x7F, 0xF7});
    };
    const int out = instrument.OutputToken();
    WinMMLoopback::SetByteRate(out, 3125);
    // An edit waits on the stopped port as long as the test takes, instead
    // of being given up after the usual time of a piece.
    link->SetPieceTimeoutMs(kEventWaitMs);
    // The request waits however long the edits take to make.
    StallBankAnswer();
    druve_test::JoinedThread request([&] { link->RequestProgramDump(0, -1); },
                                     [&] { ReleaseBankAnswer(); });
    ASSERT_TRUE(instrument.WaitForHeldReply(kEventWaitMs));
    Mark();
    std::vector<Bytes> expected;
    for (int i = 0; i < kKept; ++i) {
        ASSERT_EQ(link->SendParameterChange(2, i, i & 0x7F), kRemoteOk);
        expected.push_back(edit(i, i & 0x7F));
    }
    for (int i = 1; i <= kKept; ++i)
        ASSERT_EQ(link->SendParameterChange(2, kOften, i), kRemoteOk);
    expected.push_back(edit(kOften, kKept));
    EXPECT_EQ(link->PendingEdits(), static_cast<std::size_t>(kKept + 1));
    // The request's answer comes and the request ends: the kept edits leave,
    // on a port that takes none of them until the other thread's edit has
    // returned.
    struct Unstall {
        int out;
        ~Unstall() { WinMMLoopback::SetStalled(out, false); }
    } unstall{out};
    WinMMLoopback::SetStalled(out, true);
    ReleaseBankAnswer();
    request.join();
    std::size_t waitingAfterReturn = 0;
    RemoteResult late = 1;
    {
        linktest::HangGuard guard("an edit made while kept edits leave");
        druve_test::JoinedThread editor([&] {
            late = link->SendParameterChange(2, 0x3F01, 5);
            waitingAfterReturn = link->PendingEdits();
        });
        editor.join();
    }
    expected.push_back(edit(0x3F01, 5));
    EXPECT_EQ(late, kRemoteOk);
    EXPECT_GT(waitingAfterReturn, static_cast<std::size_t>(kKept / 2));
    WinMMLoopback::SetStalled(out, false);
    ASSERT_TRUE(instrument.WaitForReceived(before + expected.size(), kEventWaitMs));
    EXPECT_TRUE(PumpUntil([&] { return link->PendingEdits() == 0; }));
    WinMMLoopback::SetByteRate(out, 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(sent[i], expected[i]) << "message " << i;
}

// Close with edits waiting: at the byte rate of a 5-pin cable, where most of
// a long backlog cannot leave in time, and on a port that takes nothing,
// where none can. Close ends (how soon, bench_midi_kept_edits measures), and
// every edit either reached the instrument, in the order made, or is counted
// in the line it logs.
TEST_F(Link, CloseEndsSoonWhateverWaitsAndCountsWhatItDropped) {
    struct Case {
        int waiting;
        bool stuckPort;
    } cases[] = {{0, false}, {500, false}, {2000, false}, {16384, false},
                 {1, true},  {4, true},    {8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.waiting << " waiting" << (c.stuckPort ? ", stuck port" : ""));
        if (!link->GetPortInfo(nullptr, nullptr, nullptr, nullptr)) {
            ASSERT_TRUE(OpenAsAUserWould(*link, &callback, "Instrument Out", "Instrument In"));
            Settle();
        }
        instrument.SetByteRate(3125);
        instrument.HoldReplyTo(0x72, 0x00);
        druve_test::JoinedThread request([&] { link->RequestProgramDump(0, 1); },
                                         [&] { instrument.ReleaseReplies(); });
        ASSERT_TRUE(instrument.WaitForHeldReply(kEventWaitMs));
        Mark();
        // The port takes nothing from before the first edit is made: none
        // leaves, even if the request times out while they are made. The
        // edit on it is not given up on before Close.
        if (c.stuckPort) {
            WinMMLoopback::SetStalled(instrument.OutputToken(), true);
            link->SetPieceTimeoutMs(kEventWaitMs);
        }
        // (On a slow machine the request may time out while they are made;
        // those made after it leave at once, which changes nothing below.)
        int refused = 0;
        for (int i = 0; i < c.waiting; ++i)
            refused += link->SendParameterChange(2, i, i & 0x7F) != kRemoteOk;
        instrument.ReleaseReplies();
        request.join();
        ASSERT_EQ(refused, 0);

        ::testing::internal::CaptureStderr();
        {
            linktest::HangGuard guard("Close with edits waiting");
            link->Close();
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        WinMMLoopback::SetStalled(instrument.OutputToken(), false);
        instrument.SetByteRate(0);

        std::vector<int> arrived;
        for (const Bytes& m : Sent())
            if (m.size() == 18 && m[6] == 0x41)
                arrived.push_back((m[8] & 1) << 15 | m[9] << 8 | (m[10] & 1) << 7 | m[11]);
        for (std::size_t i = 0; i < arrived.size(); ++i)
            ASSERT_EQ(arrived[i], static_cast<int>(i)) << "edits out of order";
        const std::size_t dropped = c.waiting - arrived.size();
        if (c.stuckPort) {
            EXPECT_EQ(arrived.size(), 0u);
        }
        if (dropped == 0) {
            EXPECT_EQ(log.find("dropped"), std::string::npos) << log;
        } else {
            const std::string counted =
                dropped == 1 ? "DRUVE Editor: 1 message waiting for the instrument was dropped"
                             : "DRUVE Editor: " + std::to_string(dropped) +
                                   " messages waiting for the instrument were dropped";
            EXPECT_NE(log.find(counted), std::string::npos) << log;
        }
    }
}

// Close while other threads go on: one keeps editing, one keeps asking the
// instrument for its mode. Close still ends (how soon, bench_midi_kept_edits
// measures); nothing made after the cut overtakes what was dropped, and every
// edit the link took either reached the instrument in order or is counted in
// the log line.
TEST_F(Link, CloseEndsSoonWhileOtherThreadsEditAndAsk) {
    constexpr int kWaiting = 2000;
    instrument.SetByteRate(3125);
    instrument.HoldReplyTo(0x72, 0x00);
    druve_test::JoinedThread request([&] { link->RequestProgramDump(0, 1); },
                                     [&] { instrument.ReleaseReplies(); });
    ASSERT_TRUE(instrument.WaitForHeldReply(kEventWaitMs));
    Mark();
    for (int i = 0; i < kWaiting; ++i)
        link->SendParameterChange(2, i, i & 0x7F);
    instrument.ReleaseReplies();
    request.join();

    std::atomic<bool> closed{false};
    std::atomic<int> made{kWaiting}, taken{kWaiting};
    druve_test::JoinedThread editor(
        [&] {
            for (int i = kWaiting; !closed.load() && i < 0x4000; ++i) {
                ++made;
                taken += link->SendParameterChange(2, i, i & 0x7F) == kRemoteOk;
            }
        },
        [&] { closed = true; });
    druve_test::JoinedThread asker(
        [&] {
            while (!closed.load())
                link->RequestMode();
        },
        [&] { closed = true; });
    ::testing::internal::CaptureStderr();
    {
        linktest::HangGuard guard("Close while other threads edit and ask");
        link->Close();
    }
    closed = true;
    editor.join();
    asker.join();
    const std::string log = ::testing::internal::GetCapturedStderr();
    instrument.SetByteRate(0);

    int arrived = 0;
    for (const Bytes& m : Sent())
        if (m.size() == 18 && m[6] == 0x41) {
            const int parameter = (m[8] & 1) << 15 | m[9] << 8 | (m[10] & 1) << 7 | m[11];
            ASSERT_EQ(parameter, arrived) << "edits out of order";
            ++arrived;
        }
    const std::size_t at = log.find("DRUVE Editor: ");
    ASSERT_NE(at, std::string::npos) << log;
    const int dropped = std::atoi(log.c_str() + at + 14);
    EXPECT_GE(arrived + dropped, taken.load()) << log;
    EXPECT_LE(arrived + dropped, made.load()) << log;
}

TEST_F(Link, PauseWaitsAndIsRefusedWhileBusy) {
    {
        FastClock clock(20);
        const DWORD start = MidiClock::NowMs();
        EXPECT_EQ(link->Pause(200), kRemoteOk);
        EXPECT_GE(MidiClock::NowMs() - start, 200u);
        ASSERT_TRUE(link->BeginTransfer());
        EXPECT_EQ(link->Pause(200), kRemoteOk); // in the modal loop
        link->EndTransfer();
    }
    // While a request waits, a pause from another thread is refused.
    StallBankAnswer();
    std::atomic<RemoteResult> paused{1};
    druve_test::JoinedThread t(
        [&] {
            if (instrument.WaitForHeldReply(kEventWaitMs))
                paused = link->Pause(200);
            ReleaseBankAnswer();
        },
        [&] { ReleaseBankAnswer(); });
    EXPECT_EQ(link->RequestProgramDump(0, -1), kRemoteOk);
    t.join();
    EXPECT_EQ(paused.load(), kRemoteBusy);
}

TEST_F(Link, ALargeDumpNobodyAskedForIsReceivedWithProgress) {
    instrument.SetReplyPieceSize(2048);
    instrument.SendDumpOf(0x17, 0, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return callback.DumpCount() > 0; }));
    const auto d = callback.LastDump();
    EXPECT_EQ(d.kind, "arp");
    EXPECT_EQ(d.a, -1);
    EXPECT_EQ(d.data.size(), SI::kArpCount * SI::kArpSize);
    EXPECT_TRUE(callback.progressSeenOpen.load());
    EXPECT_FALSE(link->IsProgressOpen());
}

TEST_F(Link, AClosedLinkRefusesEveryRequest) {
    link->Close();
    Mark();
    Bytes data(9000, 0);
    EXPECT_EQ(link->RequestMode(), kRemoteFailed);
    EXPECT_EQ(link->RequestProgramDump(-1, -1), kRemoteFailed);
    EXPECT_EQ(link->SendProgramDump(-1, -1, data.data(), 10, true), kRemoteFailed);
    EXPECT_EQ(link->SendSeq(-1, data.data(), 10, data.data(), 10, data.data(), 10, false),
              kRemoteFailed);
    EXPECT_EQ(link->SendParameterChange(2, 1, 1), kRemoteFailed);
    EXPECT_EQ(link->SendDrumKitParameterChange(1, 1, 1, 1), kRemoteOk); // mode 0
    EXPECT_EQ(link->RequestStatus(0, true), kRemoteFailed);
    EXPECT_EQ(link->RequestStatus(2, true), kRemoteFailed); // nothing to send it with
    EXPECT_TRUE(Sent().empty());
}

} // namespace
