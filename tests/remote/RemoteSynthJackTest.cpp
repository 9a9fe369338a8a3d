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
        // Under the race detector a slow client can miss a server cycle, and
        // the server drops what it carried: a failed attempt is tried again,
        // as the user would.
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

        // The editor's edit reaches the instrument.
        const std::size_t before = instrument.Received().size();
        ASSERT_NE(synth->GetSoundSection(2)->SetValue(0x0600, 13000), 0);
        ASSERT_TRUE(PumpUntil(
            [&] {
                for (const Bytes& m : instrument.Received())
                    if (m == druve_test::RecordingRemoteMIDI::ParameterChangeMessage(5, 2, 0x0600,
                                                                                     13000))
                        return true;
                return false;
            },
            10000));
        EXPECT_GT(instrument.Received().size(), before);
        // The instrument's edit reaches the editor.
        instrument.SendParameterChange(2, 0x0600, 9000);
        EXPECT_TRUE(PumpUntil([&] { return synth->GetTempo() == 9000; }, 10000));

        synth->Disconnect();
        EXPECT_FALSE(synth->ArePortsOpen());
        synth.reset();
        Pump();
    }
    Win32Test::SetMessageBoxHook(nullptr);
    WinMMLoopback::SetSystemPortsEnabled(false);
}

} // namespace
