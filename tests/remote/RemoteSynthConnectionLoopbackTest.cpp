// The real synthesizer connecting through its real link to the simulated
// instrument on loopback ports, found by the names in the setup; then the
// transfer commands and live edits in both directions against it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <sstream>
#include <thread>

#include "JoinedThread.h"
#include "RemoteSynthFixture.h"
#include "SimulatedInstrumentDemo.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace remotetest;

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kFilterAllSw = static_cast<std::int32_t>(0x80008100u);
constexpr std::int32_t kFilterMultiSw = static_cast<std::int32_t>(0x8000A100u);

// Connects as a user does. The open gives the instrument's identity and mode
// replies a second each, as a search of the ports must; on a loaded machine
// an answer may come later, the connection then fails before anything is
// synchronised, and the user connects again. Only an instrument that never
// answers fails it (a hang guard: each failed attempt takes seconds).
bool Connect(W35807::CRemoteSynthImpl& synth, bool standalone, bool synchronize) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (synth.Connection(standalone, synchronize))
            return true;
    return false;
}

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
        NewSynth();
    }
    void TearDown() override {
        DropSynth();
        Win32Test::SetMessageBoxHook(nullptr);
        WinMMLoopback::RemoveAll();
    }
    // A synthesizer as a new plug-in instance makes it, set to the
    // instrument's ports.
    void NewSynth() {
        DropSynth();
        synth.reset(static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        ASSERT_NE(synth, nullptr);
        // The protocol's pauses are the instrument's business, not the test's.
        synth->SetBlockingPause([](std::uint32_t) {});
        synth->AddSink(&sink);
        synth->GetSetupSection()->SetValueText(kMIDIInName, "Instrument Out");
        synth->GetSetupSection()->SetValueText(kMIDIOutName, "Instrument In");
    }
    void DropSynth() {
        if (!synth)
            return;
        synth->RemoveSink(&sink);
        synth.reset();
        Pump();
    }
    void Settle() {
        instrument.WaitForRepliesSent(instrument.RepliesSent(), 100);
        Pump();
        before = instrument.Received().size();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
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
            EXPECT_TRUE(Connect(*synth, false, false));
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
    ASSERT_TRUE(Connect(*synth, false, false));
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
    ASSERT_TRUE(Connect(*synth, true, false));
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
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, 30000));
    EXPECT_EQ(instrument.Received().back(),
              druve_test::RecordingRemoteMIDI::ParameterChangeMessage(3, 2, 0x0600, 13000));
    // ... and one on the instrument reaches the editor.
    instrument.SendParameterChange(2, 0x0600, 9000);
    ASSERT_TRUE(PumpUntil([&] { return synth->GetTempo() == 9000; }));
}

TEST_F(ConnectionLoopback, APlugInConnectionSynchronisesEverythingFromTheInstrument) {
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
    // On the link's own clock: a compressed one would bring a time-out
    // within reach of a reply on a loaded machine.
    ASSERT_TRUE(Connect(*synth, false, true));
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

// A loaded state waits for the connection; the connection's owner gives it
// up while its transmit waits for the instrument (the plug-in does so when a
// chunk comes, to start the connection over): the state still waits for the
// next connection, which sends it instead of receiving. The owner gives up
// once the instrument holds its answer to the global block; on the link's
// own clock the transmit's wait for it lasts far longer than that takes.
TEST_F(ConnectionLoopback, AStateWhoseTransmitItsOwnerCutShortWaitsForTheNextConnection) {
    std::stringstream chunk(std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    ASSERT_TRUE(synth->SaveToStream(chunk, 2, 0));
    synth->LoadChunk(chunk, false, false);
    ASSERT_TRUE(synth->GetTransmitOnConnect());
    // The global block, which the transmit sends first.
    instrument.HoldReplyTo(0x73, 0x03);
    std::atomic<bool> ended{false};
    druve_test::JoinedThread connection(
        [&] {
            Connect(*synth, false, true);
            ended = true;
        },
        [&] {
            synth->CancelConnection(true);
            instrument.ReleaseReplies();
        });
    // The synthesizer's windows are this thread's: it serves them meanwhile.
    const bool held = PumpUntil([&] { return instrument.WaitForHeldReply(0); });
    synth->CancelConnection(true);
    EXPECT_TRUE(PumpUntil([&] { return ended.load(); }));
    connection.join();
    synth->CancelConnection(false);
    instrument.ReleaseReplies();
    ASSERT_TRUE(held) << "the transmit sent no global block";
    EXPECT_TRUE(synth->GetTransmitOnConnect());
    synth->Disconnect();
}

// A host restores a session (a bank chunk) while the instrument is off; the
// session names program A005 kMarker and has knob 1 turned to 101 in the
// editor. The instrument's own A005 is named otherwise.
constexpr std::size_t kMarked = SimulatedInstrument::kProgramOffset + 5 * 2140;
const char kMarker[] = "RESTORED SESSION        ";
const char kInstrumentsOwn[] = "THE INSTRUMENT'S OWN    ";
const char kRetryStart[] = "If you lose data syncronization with the DRUVE when \n";

class WaitingSession : public ConnectionLoopback {
protected:
    // What the retry question was answered, in turn (Cancel once they are
    // used up); every other box is answered OK.
    std::vector<int> retryAnswers;
    std::size_t retryQuestions = 0;

    void SetUp() override {
        ConnectionLoopback::SetUp();
        // The channel the session's global settings name: the instrument
        // takes it with them.
        instrument.SetGlobalChannel(0);
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string&, UINT) {
                if (text.compare(0, sizeof kRetryStart - 1, kRetryStart) != 0)
                    return IDOK;
                EXPECT_EQ(text.size(), 531u);
                const std::size_t turn = retryQuestions++;
                return turn < retryAnswers.size() ? retryAnswers[turn] : IDCANCEL;
            });
    }
    // A fresh synthesizer into which the host restores the session.
    void RestoreSession() {
        NewSynth();
        // The user's transfer filter leaves the songs out: they take the
        // longest to send.
        synth->GetSetupSection()->SetValue(kFilterAllSw, 0);
        synth->GetSetupSection()->SetValue(kFilterMultiSw, 0);
        retryAnswers.clear();
        retryQuestions = 0;
        {
            std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
            std::memcpy(Instrument(kMarked), kInstrumentsOwn, 24);
        }
        std::memcpy(Model(kMarked), kMarker, 24);
        ASSERT_NE(synth->GetRTCSection()->SetValue(CRTCSectionImpl::kFirstKnob, 101), 0);
        std::stringstream chunk(std::ios_base::in | std::ios_base::out | std::ios_base::binary);
        ASSERT_TRUE(synth->SaveToStream(chunk, 2, 0));
        // The instance the host restores into holds something else.
        std::memcpy(Model(kMarked), "BEFORE THE RESTORE      ", 24);
        synth->LoadChunk(chunk, false, false);
        ASSERT_TRUE(synth->GetTransmitOnConnect());
        ASSERT_EQ(std::memcmp(Model(kMarked), kMarker, 24), 0);
        before = instrument.Received().size();
    }
    bool ModelHoldsSession() {
        MemoryImageGuard lock(MemoryImageLock());
        return std::memcmp(Model(kMarked), kMarker, 24) == 0;
    }
    bool InstrumentHoldsSession() {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        return std::memcmp(Instrument(kMarked), kMarker, 24) == 0;
    }
    // The knob the session turned, sent to the instrument since RestoreSession.
    std::size_t KnobsSent() {
        const std::vector<Bytes> received = instrument.Received();
        std::size_t knobs = 0;
        for (std::size_t i = before; i < received.size(); ++i) {
            const Bytes& m = received[i];
            knobs += m.size() == 3 && (m[0] & 0xF0) == 0xB0 && m[1] == 74 && m[2] == 101;
        }
        return knobs;
    }
};

// The first connection's transmit of the session fails. Given up, the
// session still waits in the model and the next connection sends it instead
// of receiving the instrument's memory over it; tried again once the fault is
// gone, it is sent within the same connection. The knobs go only with a
// transmit that went through.
TEST_F(WaitingSession, AFailedTransmitAtConnectionKeepsTheSessionForTheNextOne) {
    struct Case {
        const char* name;
        int fault; // to the global dump, which the transmit sends first
        int answer;
    } cases[] = {
        {"refused, as with the memory protected", 0x02, IDCANCEL},
        {"not answered", SimulatedInstrument::kNoAnswer, IDCANCEL},
        {"refused, then tried again with the protection off", 0x02, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreSession();
        retryAnswers = {c.answer};
        const bool retried = c.answer == IDOK;
        instrument.FailNext(0x73, 0x03, c.fault);
        ASSERT_TRUE(Connect(*synth, false, true));
        Pump();
        EXPECT_TRUE(synth->IsConnected());
        EXPECT_EQ(retryQuestions, 1u);
        EXPECT_TRUE(ModelHoldsSession());
        EXPECT_EQ(InstrumentHoldsSession(), retried);
        EXPECT_EQ(synth->GetTransmitOnConnect(), !retried);
        EXPECT_EQ(KnobsSent(), retried ? 1u : 0u);
        synth->Disconnect();

        ASSERT_TRUE(Connect(*synth, false, true));
        Pump();
        EXPECT_EQ(retryQuestions, 1u) << "the second connection went through";
        EXPECT_FALSE(synth->GetTransmitOnConnect());
        EXPECT_TRUE(ModelHoldsSession());
        EXPECT_TRUE(InstrumentHoldsSession());
        EXPECT_EQ(KnobsSent(), 1u);
        synth->Disconnect();
    }
}

// A session whose transmit at the connection was given up waits until all
// the data went one way or the other while connected: the user's Transmit All
// or Receive All, or a bank chunk the host restores and that is sent. One
// that fails leaves it waiting.
TEST_F(WaitingSession, TheSessionWaitsUntilAllTheDataWentOneWayOrTheOther) {
    struct Case {
        const char* name;
        std::function<bool()> act;
        bool settled;
        bool modelHoldsSession;
        bool instrumentHoldsSession;
    } cases[] = {
        {"Receive All", [this] { return synth->ExecuteCommand(2, 0, 0, 0, 0, nullptr); }, true,
         false, false},
        {"Receive All, refused",
         [this] {
             instrument.FailNext(0x72, 0x03, 0x02);
             return synth->ExecuteCommand(2, 0, 0, 0, 0, nullptr);
         },
         false, true, false},
        {"Transmit All", [this] { return synth->ExecuteCommand(1, 0, 0, 0, 0, nullptr); }, true,
         true, true},
        {"Transmit All, refused",
         [this] {
             instrument.FailNext(0x73, 0x03, 0x02);
             return synth->ExecuteCommand(1, 0, 0, 0, 0, nullptr);
         },
         false, true, false},
        {"a bank chunk restored while connected",
         [this] {
             std::stringstream chunk(std::ios_base::in | std::ios_base::out |
                                     std::ios_base::binary);
             return synth->SaveToStream(chunk, 2, 0) && synth->LoadChunk(chunk, false, false);
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreSession();
        instrument.FailNext(0x73, 0x03, 0x02);
        ASSERT_TRUE(Connect(*synth, false, true));
        Pump();
        ASSERT_EQ(retryQuestions, 1u);
        ASSERT_TRUE(synth->GetTransmitOnConnect());

        EXPECT_EQ(c.act(), c.settled);
        Pump();
        EXPECT_EQ(synth->GetTransmitOnConnect(), !c.settled);
        EXPECT_EQ(ModelHoldsSession(), c.modelHoldsSession);
        EXPECT_EQ(InstrumentHoldsSession(), c.instrumentHoldsSession);
        synth->Disconnect();
    }
}

// The demo instrument is in program mode on A000 and its own stored sounds
// are all of the user category. After the connection's sweep and receive the
// model names the program the instrument is on (whose edit buffer it
// received), and the sweep put the instrument on that same program.
TEST_F(ConnectionLoopback, TheCurrentProgramIsTheOneTheInstrumentIsOn) {
    druve_test::FillDemoMemory(instrument);
    // On the channel its global settings name, as the demo runs it.
    instrument.SetGlobalChannel(0);
    // The retry question is answered Cancel: a failed receive ends the test.
    Win32Test::SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT) { return IDCANCEL; });
    // The instrument's own pauses, as the demo runs.
    synth->SetBlockingPause(nullptr);
    ASSERT_TRUE(Connect(*synth, false, true));
    Pump();
    ASSERT_TRUE(synth->IsConnected());
    ASSERT_EQ(synth->GetMode(), 2);
    // The receive went through: the stored programs carry the instrument's names.
    ASSERT_EQ(std::memcmp(Model(SimulatedInstrument::kProgramOffset + 4 * 128 * 2140),
                          "InitProg U000", 13),
              0);

    SoundRef current{0xFF, 0xFF};
    synth->GetCurrentSound(&current);
    EXPECT_EQ(current.bank, 0);
    EXPECT_EQ(current.number, 0);
    const std::string name =
        synth->GetSoundSection(2)->GetValueText(static_cast<std::int32_t>(0xFFFF0000u));
    EXPECT_STREQ(name.c_str(), "InitProg A000           ");

    // The program change the sweep sent in program mode (after 4E 02):
    // bank select LSB and program number.
    const std::vector<Bytes> received = instrument.Received();
    bool inProgramMode = false;
    std::vector<Bytes> shorts;
    for (const Bytes& m : received) {
        if (m.size() == 9 && m[6] == 0x4E) {
            if (inProgramMode)
                break;
            inProgramMode = m[7] == 2;
        } else if (inProgramMode && !m.empty() && m[0] != 0xF0) {
            shorts.push_back(m);
        }
    }
    ASSERT_EQ(shorts.size(), 3u);
    EXPECT_EQ(shorts[1], (Bytes{0xB0, 0x20, 0x00}));
    EXPECT_EQ(shorts[2], (Bytes{0xC0, 0x00}));
    synth->Disconnect();
}

} // namespace
