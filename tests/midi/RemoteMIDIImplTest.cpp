// The link object: its state, closing, the timed short messages and program
// changes, the progress operations, and an exchange with the simulated
// instrument over loopback ports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "AcceptingRemoteMIDICallback.h"
#include "LinkTestSupport.h"
#include "SimulatedInstrument.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/SevenBitEncoder.h"
#include "midi/SysExFrame.h"
#include "win32/Win32.h"
#include "winmm/WinMMLoopback.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using linktest::Pump;
using linktest::PumpUntil;

TEST(RemoteMIDILink, ANewLinkReportsNothingKnown) {
    std::unique_ptr<W35807::IRemoteMIDI> link(CreateRemoteMIDI());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetGlobalChannel(), 0);
    EXPECT_EQ(link->GetMode(), 0);
    EXPECT_EQ(link->GetVersion(), 0);
    EXPECT_EQ(link->GetModeDataState(), 0);
    EXPECT_FALSE(link->IsSequencerRunning());
    EXPECT_EQ(link->GetOutputPortKind(), 0);
    EXPECT_FALSE(link->IsGM2BankMap());
    MidiDeviceDesc in, out;
    std::uint8_t identity[9], modeData[6];
    EXPECT_FALSE(link->GetPortInfo(&out, &in, identity, modeData));
    EXPECT_EQ(in.kind, 0);
    EXPECT_TRUE(out.name.empty());
    EXPECT_EQ(identity[0], 0x42); // the manufacturer is known from the start
    W35807::CurrentNumber n{1, 1};
    EXPECT_EQ(link->GetCurrentNumber(&n), &n);
    EXPECT_EQ(n.bank, 0xFF); // mode 0: the current combination, unknown
    EXPECT_EQ(n.number, 0xFF);
    // Every request and send refuses on a closed link.
    EXPECT_EQ(link->RequestMode(), kRemoteFailed);
    const std::uint8_t m[3] = {0x90, 60, 1};
    EXPECT_EQ(link->SendShortAt(0, m, 3), kRemoteFailed);
    EXPECT_EQ(link->SendSongSelect(3), kRemoteFailed);
}

TEST(RemoteMIDILink, ModeDataFlagsAndSmallSetters) {
    std::unique_ptr<W35807::IRemoteMIDI> link(CreateRemoteMIDI());
    link->SetDefaultModeData();
    EXPECT_EQ(link->GetModeDataState(), 2);
    EXPECT_TRUE(link->GetModeDataBit1());
    EXPECT_TRUE(link->GetModeDataBit2());
    EXPECT_EQ(link->GetModeData()[5], 0xAA);

    EXPECT_TRUE(link->SetGM2BankMap(1));
    EXPECT_TRUE(link->IsGM2BankMap());
    EXPECT_FALSE(link->SetGM2BankMap(2));
    EXPECT_FALSE(link->IsGM2BankMap());

    // The channel is only ever 0 to 15.
    link->SetGlobalChannel(15);
    EXPECT_EQ(link->GetGlobalChannel(), 15);
    link->SetGlobalChannel(16);
    link->SetGlobalChannel(-1);
    link->SetGlobalChannel(0x7F);
    EXPECT_EQ(link->GetGlobalChannel(), 15);

    // Partial port info fills only what is asked for.
    std::uint8_t identity[9] = {};
    EXPECT_FALSE(link->GetPortInfo(nullptr, nullptr, identity, nullptr));
    EXPECT_EQ(identity[0], 0x42);
    EXPECT_FALSE(link->GetPortInfo(nullptr, nullptr, nullptr, nullptr));

    // Closing twice resets the same state; the second finds nothing to stop.
    link->Close();
    link->Close();
    EXPECT_EQ(link->GetGlobalChannel(), 0);
    EXPECT_EQ(link->GetModeDataState(), 0);
    link->GetPortInfo(nullptr, nullptr, identity, nullptr);
    EXPECT_EQ(identity[0], 0); // identity all zero after Close
}

class LinkOnLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument.SetGlobalChannel(3);
        instrument.AttachLoopback("Instrument MIDI Out", "Instrument MIDI In");
        std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
        std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
        std::vector<MidiDeviceDesc> ins, outs;
        in->Enumerate(ins);
        out->Enumerate(outs);
        inDesc = ins.at(0);
        outDesc = outs.at(0);
    }
    void TearDown() override {
        link.reset();
        Pump();
        WinMMLoopback::RemoveAll();
    }
    void Open() {
        ASSERT_TRUE(link->OpenPortPair(inDesc, outDesc, &callback, true));
        link->MarkLinkOpen();
    }
    // Sends one message through the link's output the way the sender does:
    // under the output mutex, in pieces of at most 1024 bytes.
    bool SendSysEx(const Bytes& message) {
        CMIDIOut* out = link->Output();
        WaitForSingleObject(out->OutputMutex(), INFINITE);
        bool ok = true;
        for (std::size_t at = 0; at < message.size() && ok; at += 1024)
            ok = out->ActivePort()->SendLong(
                message.data() + at,
                static_cast<std::uint32_t>(std::min<std::size_t>(1024, message.size() - at)),
                linktest::kEventWaitMs);
        ReleaseMutex(out->OutputMutex());
        return ok;
    }
    std::vector<Bytes> ShortMessagesReceived() {
        std::vector<Bytes> shorts;
        for (auto& m : instrument.Received())
            if (m[0] != 0xF0)
                shorts.push_back(m);
        return shorts;
    }

    SimulatedInstrument instrument;
    MidiDeviceDesc inDesc, outDesc;
    AcceptingRemoteMIDICallback callback;
    std::unique_ptr<CRemoteMIDIImpl> link{new CRemoteMIDIImpl()};
};

TEST_F(LinkOnLoopback, OpeningFillsThePortDescriptionsAndCloseEmptiesThem) {
    ASSERT_TRUE(link->OpenPortPair(inDesc, outDesc, &callback, false));
    HMIDIOUT h = nullptr;
    EXPECT_EQ(midiOutOpen(&h, 0, 0, 0, CALLBACK_NULL),
              MMSYSERR_ALLOCATED); // the link holds the device
    MidiDeviceDesc in, out;
    EXPECT_FALSE(
        link->GetPortInfo(&out, &in, nullptr, nullptr)); // open only once the instrument answered
    EXPECT_EQ(in, inDesc);
    EXPECT_EQ(out, outDesc);
    EXPECT_EQ(link->GetOutputPortKind(), 1);
    link->MarkLinkOpen();
    EXPECT_TRUE(link->GetPortInfo(nullptr, nullptr, nullptr, nullptr));
    link->Close();
    EXPECT_FALSE(link->GetPortInfo(&out, &in, nullptr, nullptr));
    EXPECT_EQ(in.kind, 0);
    EXPECT_EQ(link->GetOutputPortKind(), 0);
    EXPECT_EQ(link->Callback(), nullptr);
    // The output device was closed with the link: it can be opened again at once.
    ASSERT_EQ(midiOutOpen(&h, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    midiOutClose(h);
}

TEST_F(LinkOnLoopback, ProgramChangesByMode) {
    Open();
    struct Case {
        std::uint8_t mode;
        bool gm2;
        std::int32_t bank, number;
        RemoteResult result;
        std::vector<Bytes> sent; // on channel 0
    } cases[] = {
        {2, false, 7, 12, kRemoteOk, {{0xB0, 0x00, 0x79}, {0xB0, 0x20, 0x01}, {0xC0, 0x0C}}},
        {2, false, 16, 1, kRemoteOk, {{0xB0, 0x00, 0x78}, {0xB0, 0x20, 0x00}, {0xC0, 0x01}}},
        {2, true, 3, 2, kRemoteOk, {{0xB0, 0x00, 0x3F}, {0xB0, 0x20, 0x03}, {0xC0, 0x02}}},
        {2, false, 17, 0, kRemoteFailed, {}},
        {0, true, 2, 5, kRemoteOk, {{0xB0, 0x00, 0x3F}, {0xB0, 0x20, 0x02}, {0xC0, 0x05}}},
        {0, true, 3, 5, kRemoteFailed, {}},
        {4, false, 0, 9, kRemoteOk, {{0xF3, 0x09}}},
        {5, false, 0, 9, kRemoteFailed, {}},
    };
    for (const auto& c : cases) {
        link->SetMode(c.mode);
        link->SetGM2BankMap(c.gm2 ? 1 : 0);
        const std::size_t before = ShortMessagesReceived().size();
        EXPECT_EQ(link->SendProgramChange(c.bank, c.number), c.result)
            << int(c.mode) << " " << c.bank;
        PumpUntil([&] { return ShortMessagesReceived().size() >= before + c.sent.size(); });
        auto shorts = ShortMessagesReceived();
        EXPECT_EQ(std::vector<Bytes>(shorts.begin() + before, shorts.end()), c.sent)
            << int(c.mode) << " " << c.bank;
    }
    // The current numbers follow the accepted changes.
    link->SetMode(2);
    W35807::CurrentNumber n;
    link->GetCurrentNumber(&n);
    EXPECT_EQ(n.bank, 3); // the last accepted change in program mode
    EXPECT_EQ(n.number, 2);
    link->SetMode(4);
    link->GetCurrentNumber(&n);
    EXPECT_EQ(n.number, 9);
    link->SetMode(6);
    link->GetCurrentNumber(&n);
    EXPECT_EQ(n.bank, 0);
    EXPECT_EQ(n.number, 0);
}

TEST_F(LinkOnLoopback, AClosedLinkOnlyKeepsTheNumber) {
    link->SetMode(2);
    EXPECT_EQ(link->SendProgramChange(1, 4), kRemoteOk);
    W35807::CurrentNumber n;
    link->GetCurrentNumber(&n);
    EXPECT_EQ(n.bank, 1);
    EXPECT_EQ(n.number, 4);
    EXPECT_TRUE(instrument.Received().empty());
}

TEST_F(LinkOnLoopback, ShortMessagesFromOtherThreadsAreSafeWhileTheLinkClosesAndReopens) {
    // The real-time control section sends from MIDI and automation threads
    // while the UI thread closes and reopens the ports.
    std::atomic<bool> stop{false};
    std::atomic<int> queued{0};
    auto sender = [&](int kind) {
        const std::uint8_t note[3] = {0x90, 60, 1};
        while (!stop.load()) {
            RemoteResult r = kind == 0   ? link->SendShortAt(MidiNowUs(), note, 3)
                             : kind == 1 ? link->SendSongSelect(1)
                                         : static_cast<RemoteResult>(link->GetOutputPortKind());
            if (r == kRemoteOk && kind == 0)
                ++queued;
        }
    };
    std::thread midiThread(sender, 0), automationThread(sender, 1), queryThread(sender, 2);
    for (int i = 0; i < 30; ++i) {
        Open();
        Sleep(1);
        link->Close();
    }
    stop = true;
    midiThread.join();
    automationThread.join();
    queryThread.join();
    EXPECT_GT(queued.load(), 0);
}

TEST_F(LinkOnLoopback, TheQueueHoldsAtMost1024Messages) {
    Open();
    const std::uint8_t m[3] = {0x90, 60, 1};
    const std::int64_t later = MidiNowUs() + 60000000;
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(link->SendShortAt(later, m, 3), kRemoteOk) << i;
    EXPECT_EQ(link->SendShortAt(later, m, 3), kRemoteQueueFull);
    // Longer than a queue entry holds: refused, nothing queued.
    const std::uint8_t five[5] = {0x90, 1, 2, 3, 4};
    link->Output()->ClearQueue();
    EXPECT_EQ(link->SendShortAt(later, five, 5), kRemoteFailed);
    EXPECT_EQ(link->Output()->Queue().Count(), 0u);
}

TEST_F(LinkOnLoopback, BeginTransferEmptiesTheQueueAndSilencesTheInstrument) {
    Open();
    link->SetGlobalChannel(3);
    const std::uint8_t m[3] = {0x93, 60, 1};
    ASSERT_EQ(link->SendShortAt(MidiNowUs() + 60000000, m, 3), kRemoteOk);
    ASSERT_TRUE(link->BeginTransfer());
    ASSERT_TRUE(PumpUntil([&] { return !ShortMessagesReceived().empty(); }));
    EXPECT_EQ(ShortMessagesReceived().front(),
              (Bytes{0xB3, 120, 0})); // All Sound Off, nothing else
    EXPECT_EQ(link->Output()->Queue().Count(), 0u);
    EXPECT_TRUE(link->IsProgressOpen());

    // A second Begin does not nest and leaves the queue alone.
    ASSERT_EQ(link->SendShortAt(MidiNowUs() + 60000000, m, 3), kRemoteOk);
    EXPECT_FALSE(link->BeginTransfer());
    EXPECT_EQ(link->Output()->Queue().Count(), 1u);

    // Cancel stays until the transfer ends.
    link->Transaction().Progress().OnCancel();
    EXPECT_TRUE(link->IsCancelled());
    link->EndTransfer();
    EXPECT_FALSE(link->IsCancelled());
    EXPECT_FALSE(link->IsProgressOpen());
}

// The editor hands the link its window while a connection on another thread
// begins and ends its transfers (the editor opens during a connection).
TEST(RemoteMIDILink, TheOwnerMayChangeWhileAnotherThreadBeginsTransfers) {
    struct Owner : W35807::IProgressOwner {
        HWND__* GetProgressOwnerWindow() override { return nullptr; }
    } first, second;
    std::unique_ptr<W35807::IRemoteMIDI> link(CreateRemoteMIDI());
    std::atomic<bool> done{false};
    std::thread editor([&] {
        for (int i = 0; !done.load(); ++i)
            link->owner = i % 2 ? &first : &second;
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(link->BeginTransfer()) << i;
        link->EndTransfer();
    }
    done = true;
    editor.join();
    EXPECT_NE(link->owner.load(), nullptr);
}

TEST_F(LinkOnLoopback, ExchangesFramedPackedMessagesWithTheInstrument) {
    Open();
    // The identity reply comes back through the link's input and sets the channel.
    ASSERT_TRUE(SendSysEx({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    ASSERT_TRUE(PumpUntil([&] { return link->GetVersion() != 0; }));
    EXPECT_EQ(link->GetGlobalChannel(), 3);
    std::uint8_t identity[9];
    link->GetPortInfo(nullptr, nullptr, identity, nullptr);
    EXPECT_EQ(Bytes(identity, identity + 9),
              (Bytes{0x42, 0x16, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00}));
    EXPECT_EQ(link->GetVersion(), 0x010203);

    // A program dump, framed and packed on the fly, reaches the instrument's memory.
    Bytes program(2140);
    for (std::size_t i = 0; i < program.size(); ++i)
        program[i] = static_cast<std::uint8_t>(255 - i * 3);
    Bytes message = MakeReplyPattern(link->GetGlobalChannel(), SysEx::kDump);
    message.insert(message.end(), {0x00, 0x01, 0x00, 0x05, 0x25});
    SevenBitEncoder encoder(program.data(), static_cast<std::uint32_t>(program.size()));
    std::uint8_t piece[100];
    while (std::uint32_t n = encoder.Read(piece, sizeof piece))
        message.insert(message.end(), piece, piece + n);
    message.push_back(0xF7);
    ASSERT_EQ(message.size(), 2459u);
    const std::size_t replies = instrument.RepliesSent();
    ASSERT_TRUE(SendSysEx(message));
    ASSERT_TRUE(instrument.WaitForRepliesSent(replies + 1, linktest::kEventWaitMs));
    std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
    const std::size_t offset =
        SimulatedInstrument::kProgramOffset + (1 * 128 + 5) * SimulatedInstrument::kProgramSize;
    EXPECT_TRUE(std::equal(program.begin(), program.end(), instrument.Memory().begin() + offset));
}

TEST_F(LinkOnLoopback, InputBuffersGoBackToTheDriverOnTheLinksThread) {
    Open();
    // Four replies of all arpeggio patterns are more than the input's buffers
    // hold at once: the identity reply after them arrives only if the buffers
    // were given back (on this, the creating thread, while it runs its messages).
    const Bytes request = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x72, 0x17, 0x00, 0x00, 0x00, 0xF7};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(SendSysEx(request));
        ASSERT_TRUE(
            PumpUntil([&] { return instrument.RepliesSent() >= static_cast<std::size_t>(i + 1); }));
    }
    ASSERT_TRUE(SendSysEx({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    EXPECT_TRUE(PumpUntil([&] { return link->GetVersion() != 0; }));
    EXPECT_EQ(link->ReceiveState().DroppedCount(), 0u);
}

} // namespace
