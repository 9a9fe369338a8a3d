// The plug-in's connection through the real system ports: a JACK server with
// its dummy driver, the simulated instrument as a JACK client, and the
// synthesizer finding it by its device search, then an edit on either side
// showing on the other. Skipped, saying so, where jackd cannot start.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "support/JackDummyServer.h"
#include "RemoteSynthFixture.h"
#include "winmm/WinMMSystemPeer.h"

namespace {

using namespace remotetest;

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);

// Kept under 24 characters for any process number: a client of a server whose
// name is exactly 24 characters long aborts inside the JACK library.
std::string ServerName() {
    return "druve_rs_test_" + std::to_string(getpid());
}

// The dummy-driver server of this process's own name.
class JackServer : public druve_test::JackDummyServer {
public:
    JackServer() : JackDummyServer(ServerName()) {}
};

bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        Sleep(5);
    }
    return true;
}

// An edit crosses the MIDI server as one message, which a client late for
// its cycle can lose. As a user who sees that the other side did not follow
// turns the knob again, the edit is made again, each time to a new value
// (first, first + 1, ...), until the other side shows one of them: true once
// it does. The wait for each is generous; the number of edits only keeps a
// server that never delivers from hanging the run.
bool EditUntilShown(int first, const std::function<void(int)>& edit,
                    const std::function<bool(int)>& shown) {
    for (int value = first; value < first + 30; ++value) {
        edit(value);
        if (PumpUntil(
                [&] {
                    for (int v = first; v <= value; ++v)
                        if (shown(v))
                            return true;
                    return false;
                },
                2000))
            return true;
    }
    return false;
}

TEST(RemoteSynthJack, APlugInConnectionFindsTheInstrumentAndEditsFlowBothWays) {
    JackServer server;
    if (!server.Start())
        GTEST_SKIP() << "jackd (dummy driver) could not be started here";
    ScopedTestRegistry registry;
    ASSERT_TRUE(registry.Ready());
    WinMMLoopback::SetSystemPortsEnabled(true);
    Win32Test::SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
    {
        SimulatedInstrument instrument;
        instrument.SetGlobalChannel(5);
        ASSERT_TRUE(instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, "SimSynth"));
        std::unique_ptr<W35807::CRemoteSynthImpl> synth(
            static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        ASSERT_NE(synth, nullptr);
        synth->SetBlockingPause([](std::uint32_t) {});

        // No ports saved: the search finds the instrument and keeps its names.
        // A client late for its cycle (under the race detector, or on a busy
        // machine) can lose the search's one identity request or its answer:
        // a failed attempt is started again, as the user would.
        bool connected = false;
        for (int attempt = 0; attempt < 5 && !connected; ++attempt)
            connected = synth->Connection(false, false);
        ASSERT_TRUE(connected);
        EXPECT_TRUE(synth->IsConnected());
        EXPECT_EQ(synth->GetGlobalChannel(), 5);
        const std::string input = synth->GetSetupSection()->GetValueText(kMIDIInName);
        const std::string output = synth->GetSetupSection()->GetValueText(kMIDIOutName);
        EXPECT_EQ(input.rfind(instrument.LinkInputName(), 0), 0u) << input;
        EXPECT_EQ(output.rfind(instrument.LinkOutputName(), 0), 0u) << output;

        // The editor's edit reaches the instrument, as the parameter change
        // of the value the editor set.
        const std::size_t before = instrument.Received().size();
        ASSERT_TRUE(EditUntilShown(
            13000,
            [&](int value) { ASSERT_NE(synth->GetSoundSection(2)->SetValue(0x0600, value), 0); },
            [&](int value) {
                const Bytes change =
                    druve_test::RecordingRemoteMIDI::ParameterChangeMessage(5, 2, 0x0600, value);
                for (const Bytes& m : instrument.Received())
                    if (m == change)
                        return true;
                return false;
            }))
            << "no edit of the editor's reached the instrument";
        EXPECT_GT(instrument.Received().size(), before);
        // The instrument's edit reaches the editor.
        EXPECT_TRUE(EditUntilShown(
            9000, [&](int value) { instrument.SendParameterChange(2, 0x0600, value); },
            [&](int value) { return synth->GetTempo() == value; }))
            << "no edit of the instrument's reached the editor";

        synth->Disconnect();
        EXPECT_FALSE(synth->ArePortsOpen());
        synth.reset();
        Pump();
    }
    Win32Test::SetMessageBoxHook(nullptr);
    WinMMLoopback::SetSystemPortsEnabled(false);
}

} // namespace
