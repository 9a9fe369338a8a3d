// The real synthesizer connecting through its real link to the simulated
// instrument on loopback ports, found by the names in the setup; then the
// transfer commands and live edits in both directions against it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "RemoteSynthFixture.h"
#include "midi/MidiClock.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace remotetest;

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);

class ConnectionLoopback : public ::testing::Test {
protected:
    ScopedTestRegistry registry;
    SimulatedInstrument instrument;
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
    RecordingSynthSink sink;
    std::size_t before = 0;

    void SetUp() override {
        ASSERT_TRUE(registry.Ready());
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument.SetGlobalChannel(3);
        instrument.AttachLoopback("Instrument Out", "Instrument In");
        Win32Test::SetMessageBoxHook(
            [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
        synth.reset(static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        ASSERT_NE(synth, nullptr);
        // The protocol's pauses are the instrument's business, not the test's.
        synth->SetBlockingPause([](std::uint32_t) {});
        synth->AddSink(&sink);
        synth->GetSetupSection()->SetValueText(kMIDIInName, "Instrument Out");
        synth->GetSetupSection()->SetValueText(kMIDIOutName, "Instrument In");
    }
    void TearDown() override {
        synth->RemoveSink(&sink);
        synth.reset();
        Pump();
        Win32Test::SetMessageBoxHook(nullptr);
        WinMMLoopback::RemoveAll();
    }
    void Settle() {
        instrument.WaitForRepliesSent(instrument.RepliesSent(), 100);
        Pump();
        before = instrument.Received().size();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            Pump();
            if (done())
                return true;
            Sleep(10);
        }
        return false;
    }
    std::uint8_t* Model(std::size_t offset) { return synth->GetMemoryImage() + offset; }
    std::uint8_t* Instrument(std::size_t offset) { return instrument.Memory().data() + offset; }
};

// The driver check: the note comes for ports of another device, not for the
// instrument's own (named by the maker, as the simulated instrument names them).
TEST(ConnectionDriverCheck, NoteOnlyForPortsThatAreNotTheInstruments) {
    struct Case {
        const char* out;
        const char* in;
        std::size_t notes;
    };
    for (const Case& c : {Case{"PELK Simulated Tx:out", "PELK Simulated Rx:in", 0u},
                          Case{"Instrument Out", "Instrument In", 1u}}) {
        SCOPED_TRACE(c.out);
        ScopedTestRegistry registry;
        ASSERT_TRUE(registry.Ready());
        WinMMLoopback::SetSystemPortsEnabled(false);
        std::size_t notes = 0;
        {
            SimulatedInstrument instrument;
            instrument.AttachLoopback(c.out, c.in);
            Win32Test::SetMessageBoxHook(
                [&notes](HWND, const std::string& text, const std::string&, UINT) {
                    notes += text.find("USB-MIDI Driver is not installed") != std::string::npos;
                    return IDOK;
                });
            std::unique_ptr<W35807::CRemoteSynthImpl> synth(
                static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
            ASSERT_NE(synth, nullptr);
            synth->SetBlockingPause([](std::uint32_t) {});
            synth->GetSetupSection()->SetValueText(kMIDIInName, c.out);
            synth->GetSetupSection()->SetValueText(kMIDIOutName, c.in);
            EXPECT_TRUE(synth->Connection(false, false));
            EXPECT_TRUE(synth->IsConnected());
            synth.reset();
            Pump();
        }
        Win32Test::SetMessageBoxHook(nullptr);
        WinMMLoopback::RemoveAll();
        EXPECT_EQ(notes, c.notes);
    }
}

TEST_F(ConnectionLoopback, FindsTheInstrumentByNameSweepsItsModesAndLeaves) {
    ASSERT_TRUE(synth->Connection(false, false));
    EXPECT_TRUE(synth->IsConnected());
    EXPECT_TRUE(synth->ArePortsOpen());
    EXPECT_EQ(synth->GetGlobalChannel(), 3);
    std::vector<std::uint8_t> modes;
    for (const Bytes& m : instrument.Received())
        if (m.size() == 9 && m[6] == 0x4E)
            modes.push_back(m[7]);
    EXPECT_EQ(modes, (std::vector<std::uint8_t>{4, 2, 0, 8, 2}));
    EXPECT_EQ(sink.Codes(4).back(), (SinkEvent{4, 1, 1}));
    EXPECT_FALSE(synth->IsBusy());

    synth->Disconnect();
    EXPECT_FALSE(synth->IsConnected());
    EXPECT_FALSE(synth->ArePortsOpen());
}

TEST_F(ConnectionLoopback, TransferCommandsAndEditsInBothDirections) {
    ASSERT_TRUE(synth->Connection(true, false));
    Settle();

    // A stored program of the model goes to the instrument.
    const std::size_t b5 = SimulatedInstrument::kProgramOffset + (128 + 5) * 2140;
    std::memcpy(Model(b5), "FROM THE EDITOR         ", 24);
    RemoteResult out = 0xFFu;
    ASSERT_TRUE(synth->ExecuteCommand(3, 2, 1, 5, 2, &out));
    EXPECT_EQ(out, kRemoteOk);
    {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        EXPECT_EQ(std::memcmp(Instrument(b5), Model(b5), 2140), 0);
    }

    // Combination bank U comes back from the instrument.
    const std::size_t u = SimulatedInstrument::kCombiOffset + 2 * 128 * 1980;
    {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        std::memcpy(Instrument(u + 7 * 1980), "FROM THE INSTRUMENT     ", 24);
    }
    ASSERT_TRUE(synth->ExecuteCommand(4, 0, 2, -1, 2, &out));
    EXPECT_EQ(out, kRemoteOk);
    ASSERT_TRUE(PumpUntil(
        [&] { return std::memcmp(Model(u + 7 * 1980), "FROM THE INSTRUMENT", 19) == 0; }));

    // An edit on the editor reaches the instrument...
    Settle();
    ASSERT_NE(synth->GetSoundSection(2)->SetValue(0x0600, 13000), 0);
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, 5000));
    EXPECT_EQ(instrument.Received().back(),
              druve_test::RecordingRemoteMIDI::ParameterChangeMessage(3, 2, 0x0600, 13000));
    // ... and one on the instrument reaches the editor.
    instrument.SendParameterChange(2, 0x0600, 9000);
    ASSERT_TRUE(PumpUntil([&] { return synth->GetTempo() == 9000; }));
}

// The link's clock three times as fast, so the pauses inside the song
// transfer shrink while its time-outs stay far above a reply's time.
DWORD FastClock() {
    return timeGetTime() * 3;
}

TEST_F(ConnectionLoopback, APlugInConnectionSynchronisesEverythingFromTheInstrument) {
    MidiClock::SetSource(&FastClock);
    using namespace MemoryImageLayout;
    const struct {
        std::uint32_t offset;
        std::uint8_t value;
    } marks[] = {{kGlobalOffset + 100, 0x11},
                 {kDrumKitsOffset + 40 * kDrumKitSize + 7, 0x22},
                 {kArpPatternsOffset + 1000 * kArpPatternSize, 0x33},
                 {kProgramBanksOffset + 3 * kProgramBankSize + 500, 0x44},
                 {kCombiBanksOffset + 2 * kCombiBankSize + 77, 0x55},
                 {kSeqEntriesOffset + 90 * kSeqEntrySize + 3, 0x66},
                 {kCurrentProgramOffset + 9, 0x77}};
    {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        for (const auto& m : marks)
            instrument.Memory()[m.offset] = m.value;
    }
    ASSERT_TRUE(synth->Connection(false, true));
    MidiClock::SetSource(nullptr);
    Pump();
    EXPECT_TRUE(synth->IsConnected());
    {
        MemoryImageGuard lock(MemoryImageLock());
        for (const auto& m : marks)
            EXPECT_EQ(synth->GetMemoryImage()[m.offset], m.value) << m.offset;
    }
    EXPECT_TRUE(instrument.Received().size() > 0);
    synth->Disconnect();
}

} // namespace
