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

#include "RemoteSynthFixture.h"
#include "winmm/WinMMSystemPeer.h"

// JACK's ring buffers synchronise through the server process, which the race
// detector cannot see; so does the order "the editor writes what reply it
// expects, sends the request, the instrument answers, the input thread reads
// it" while the option information is synchronised.
extern "C" const char* __tsan_default_suppressions() {
    return "race:jack_ringbuffer_\n"
           "race:W35807::CRemoteSynthImpl::SyncPCMOptionInfo\n";
}

namespace {

using namespace remotetest;

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);

std::string ServerName() {
    return "druve_remote_test_" + std::to_string(getpid());
}

// jackd with the dummy driver on a server name of its own, so that a server
// the user runs, or another run of this test, is left alone.
class JackServer {
public:
    bool Start() {
        if (access("/usr/bin/jackd", X_OK) != 0)
            return false;
        const std::string name = ServerName();
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        m_pid = fork();
        if (m_pid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl("/usr/bin/jackd", "jackd", "--no-realtime", "-t", "5000", "-n", name.c_str(),
                  "-d", "dummy", "-r", "48000", "-p", "1024", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (m_pid < 0)
            return false;
        // Asked from another process: a failed attempt in this one can leave
        // the client library unusable.
        const std::string probe = "jack_lsp -s " + name + " >/dev/null 2>&1";
        for (int i = 0; i < 100; ++i) {
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            if (std::system(probe.c_str()) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~JackServer() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        // Semaphores of clients still open when the server stops stay behind.
        const std::string name = ServerName();
        if (DIR* dir = opendir("/dev/shm")) {
            while (dirent* entry = readdir(dir)) {
                const std::string file = entry->d_name;
                if (file.find(name + "_") != std::string::npos)
                    unlink(("/dev/shm/" + file).c_str());
            }
            closedir(dir);
        }
    }

private:
    pid_t m_pid = -1;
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
