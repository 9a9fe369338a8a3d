// Changes made on the simulated instrument reach the model through the real
// link's threads, and a selection or browse preview reaches the instrument
// and is put back; and a notification still queued from another thread when
// the synthesizer goes is dropped.
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "RemoteSynthFixture.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace remotetest;
using namespace MemoryImageLayout;

// Pumps this thread's messages until done() holds; false after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

class ReceiveLoopback : public RemoteSynthLoopback {
protected:
    void SetUp() override {
        RemoteSynthLoopback::SetUp();
        instrument.SetMode(2);
        ASSERT_EQ(link->RequestMode(), kRemoteOk);
        Settle();
    }
    std::uint8_t* Image() { return synth->GetMemoryImage(); }
    SoundRef Current() {
        SoundRef out{};
        return *synth->GetCurrentSound(&out);
    }
    std::uint8_t* ModelProgram(int bank, int number) {
        return Image() + kProgramBanksOffset + (bank * 128 + number) * kProgramSize;
    }
    // The link's threads write the image: read it under its lock.
    bool ImageHolds(std::uint32_t offset, const void* bytes, std::size_t size) {
        MemoryImageGuard lock(MemoryImageLock());
        return std::memcmp(Image() + offset, bytes, size) == 0;
    }
    bool Received(const Bytes& message) {
        for (const Bytes& m : Sent())
            if (m == message)
                return true;
        return false;
    }
};

TEST_F(ReceiveLoopback, ProgramChangeOnTheInstrumentLoadsTheProgram) {
    std::memcpy(ModelProgram(1, 5), "FROM THE INSTRUMENT     ", 24);
    instrument.Send({0xB3, 0x00, 0x00});
    instrument.Send({0xB3, 0x20, 0x01});
    instrument.Send({0xC3, 0x05});
    ASSERT_TRUE(PumpUntil([&] {
        return Current() == SoundRef{1, 5} &&
               ImageHolds(kCurrentProgramOffset, "FROM THE INSTRUMENT", 19);
    }));
}

TEST_F(ReceiveLoopback, DumpsAndParameterChangesFromTheInstrument) {
    std::uint8_t* kit35 = instrument.Memory().data() + SimulatedInstrument::kDrumKitOffset +
                          35 * SimulatedInstrument::kDrumKitSize;
    {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        for (std::size_t i = 0; i < kDrumKitSize; ++i)
            kit35[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    // Kit bank 1, number 3: the model's kit 35.
    instrument.SendDumpOf(0x04, 0x40, 0, 3);
    const Bytes expected(kit35, kit35 + kDrumKitSize);
    EXPECT_TRUE(PumpUntil([&] {
        return ImageHolds(kDrumKitsOffset + 35 * kDrumKitSize, expected.data(), kDrumKitSize);
    }));

    instrument.SendParameterChange(2, 0x0600, 12345);
    EXPECT_TRUE(PumpUntil([&] { return synth->GetTempo() == 12345; }));
}

TEST_F(ReceiveLoopback, SelectionReachesTheInstrument) {
    SoundRef ref{0, 7}, out{};
    synth->SelectSound(&out, &ref);
    EXPECT_EQ(out, (SoundRef{0, 7}));
    ASSERT_TRUE(instrument.WaitForReceived(before + 3, 30000));
    EXPECT_TRUE(Received({0xB3, 0x00, 0x00}));
    EXPECT_TRUE(Received({0xB3, 0x20, 0x00}));
    EXPECT_TRUE(Received({0xC3, 0x07}));
    EXPECT_EQ(std::memcmp(Image() + kCurrentProgramOffset, ModelProgram(0, 7), 24), 0);
}

TEST_F(ReceiveLoopback, PreviewThenCancelPutsTheInstrumentBack) {
    std::memcpy(Image() + kCurrentProgramOffset, "EDITED ON SCREEN        ", 24);
    const Bytes saved(Image() + kCurrentProgramOffset,
                      Image() + kCurrentProgramOffset + kProgramSize);
    ASSERT_TRUE(synth->BeginBrowse(1));
    SoundRef ref{0, 5}, out{};
    synth->SelectSound(&out, &ref);
    ASSERT_TRUE(instrument.WaitForReceived(before + 3, 30000));
    EXPECT_TRUE(Received({0xC3, 0x05}));
    Settle();
    EXPECT_TRUE(synth->EndBrowse(false));
    ASSERT_TRUE(instrument.WaitForReceived(before + 4, 30000));
    EXPECT_TRUE(Received({0xC3, 0x00}));
    // The saved buffer went back as the instrument's current program.
    std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
    const std::uint8_t* current =
        instrument.Memory().data() + SimulatedInstrument::kCurrentProgramOffset;
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), current));
    EXPECT_EQ(
        Bytes(Image() + kCurrentProgramOffset, Image() + kCurrentProgramOffset + kProgramSize),
        saved);
    EXPECT_EQ(Current(), (SoundRef{0, 0}));
}

// A notification posted on another thread and still queued when the
// synthesizer is destroyed never runs (under ASan a late run would touch
// freed memory).
TEST_F(RemoteSynthTest, QueuedNotificationDroppedAtDestruction) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    ASSERT_TRUE(link->OpenPortsEx(synth.get(), true, "in", "out"));
    link->CallFromLinkThread([](W35807::IRemoteMIDICallback* c, W35807::IRemoteMIDI* l) {
        c->OnMasterVolume(l, 1000);
        c->OnSequencerRunning(l, 0xFA, true, false);
    });
    std::thread knob([&] { synth->NotifyKnobChange(0x8000, 3); });
    knob.join();
    EXPECT_TRUE(sink.events.empty());
    synth.reset();
    Pump();
    // Only what the destruction itself tells (the disconnection), at once.
    EXPECT_EQ(sink.events, (std::vector<SinkEvent>{{4, 0, 0}}));
}

} // namespace
