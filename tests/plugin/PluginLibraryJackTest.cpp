// The built plug-in library, loaded with dlopen as a host loads it, talking
// to the simulated instrument on a JACK server of the test's own (the dummy
// driver): after each effClose and dlclose nothing of the plug-in's stays
// with the host, neither a thread nor a descriptor (the MIDI server's client
// that listed the ports included), nor a mapping of the plug-in's own
// libraries, and the memory each round took comes back. Skipped, saying so,
// where jackd cannot start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProcessMemory.h"
#include "ProcessThreads.h"
#include "SimulatedInstrument.h"
#include "VstTestHost.h"
#include "remote/CRemoteSynthImpl.h"
#include "support/JackDummyServer.h"
#include "win32/Win32.h"
#include "winmm/WinMMSystemPeer.h"

namespace {

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kSaveSetupCommand = 51;

// Threads whose name begins with the prefix: the plug-in names every thread it
// starts "druve-...", and a library's thread started on one of them takes its
// name. A thread that has been joined may need a moment to leave the system's
// list.
int ThreadsSettled(const char* prefix) {
    int n = druve_test::ThreadsStartingWith(prefix);
    for (int i = 0; i < 1000 && n != 0; ++i) {
        usleep(10000);
        n = druve_test::ThreadsStartingWith(prefix);
    }
    return n;
}

// What the process writes to its standard error, as it goes: a `tee` of the
// test's own copies it to the test's standard error and to a file the test
// reads. Being a process of its own, it still passes on what a crash prints.
// Without a screen the plug-in prints its questions there (and takes them as
// answered "no").
class StandardErrorWatch {
public:
    StandardErrorWatch()
        : m_file(::testing::TempDir() + "plugin_jack_stderr_" + std::to_string(getpid()) + ".txt") {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_tee = fork();
        if (m_tee == 0) {
            dup2(fds[0], STDIN_FILENO);
            dup2(m_saved, STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            close(m_saved);
            execlp("tee", "tee", m_file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[0]);
        if (m_tee > 0)
            dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
    }
    ~StandardErrorWatch() {
        if (m_tee > 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO); // the pipe's last writer goes: tee ends
            waitpid(m_tee, nullptr, 0);
        }
        if (m_saved >= 0)
            close(m_saved);
        unlink(m_file.c_str());
    }
    StandardErrorWatch(const StandardErrorWatch&) = delete;
    StandardErrorWatch& operator=(const StandardErrorWatch&) = delete;

    // How much has been written so far.
    std::size_t Size() const {
        struct stat st {};
        return stat(m_file.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    }
    // Whether the text was written after the first `from` bytes.
    bool SaidSince(std::size_t from, const std::string& text) const {
        std::ifstream in(m_file);
        in.seekg(static_cast<std::streamoff>(from));
        const std::string said((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return said.find(text) != std::string::npos;
    }

private:
    std::string m_file;
    int m_saved = -1;
    pid_t m_tee = -1;
};

TEST(PluginLibraryJack, TwentyLoadTalkCloseCyclesLeaveNothingBehind) {
    StandardErrorWatch said;
    druve_test::JackDummyServer server("druve_plugin_jack_test_" + std::to_string(getpid()));
    if (!server.Start())
        GTEST_SKIP() << "jackd (dummy driver) could not be started here";
    SimulatedInstrument instrument;
    instrument.SetGlobalChannel(2);
    ASSERT_TRUE(instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, "SimSynth"));
    {
        // The editor setup the plug-in reads names the instrument's ports.
        std::unique_ptr<W35807::CRemoteSynthImpl> setup(
            static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        ASSERT_NE(setup, nullptr);
        setup->GetSetupSection()->SetValueText(kMIDIInName, instrument.LinkInputName().c_str());
        setup->GetSetupSection()->SetValueText(kMIDIOutName, instrument.LinkOutputName().c_str());
        RemoteResult result{};
        ASSERT_TRUE(setup->ExecuteCommand(kSaveSetupCommand, 0, 0, 0, 0, &result));
    }
    // The instrument's own client is there already: whatever the plug-in
    // opens comes on top of it.
    const int fds = druve_test::OpenDescriptors();
    const bool backEndOfOurOwn = !druve_test::MappedFiles({"libdruve-system-midi.so"}).empty();
    std::vector<long> resident, allocated;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        druve_test::VstTestHost host;
        ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
        // The connection talks to the instrument: its identity request
        // reaches it. Whether the answer comes within the request's time-out
        // depends on the machine's load, so what follows is not waited for:
        // the close may come anywhere in the connection.
        // A client late for its cycle can lose that one request: the
        // connection then asks whether to rescan the MIDI devices, which
        // without a screen is answered "no", and ends. The user then starts
        // the connection again: the instance is closed and another one
        // switched on, a few times at most.
        bool talked = false;
        for (int instance = 0; instance < 5 && !talked; ++instance) {
            AEffect* e = host.Instantiate();
            ASSERT_NE(e, nullptr);
            const std::size_t heard = instrument.Received().size();
            const std::size_t saidBefore = said.Size();
            host.Start(e);
            bool gaveUp = false;
            // A bound that only keeps a connection that never ends from
            // hanging the run.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!talked && !gaveUp && std::chrono::steady_clock::now() < end) {
                host.Dispatch(e, effIdle);
                talked = instrument.Received().size() > heard;
                gaveUp = said.SaidSince(saidBefore, "Rescan all the MIDI devices?");
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            host.Close(e);
            if (!gaveUp)
                break;
            if (!talked)
                std::printf("round %d: the plug-in's request did not reach the instrument; "
                            "its connection is started again\n",
                            round);
        }
        EXPECT_TRUE(talked) << "the plug-in did not reach the instrument";
        EXPECT_EQ(ThreadsSettled("druve"), 0) << "a thread of the plug-in outlived effClose";
        host.Unload();
        EXPECT_EQ(druve_test::OpenDescriptors(), fds) << "descriptors of the plug-in stayed open";
        // The plug-in opened its ports through the system MIDI back end's
        // library: it goes with the plug-in, unless this process (the
        // instrument's ports) uses it too.
        std::vector<std::string> names = {"DRUVE Plug-In Editor.so"};
        if (!backEndOfOurOwn)
            names.push_back("libdruve-system-midi.so");
        const std::vector<std::string> mapped = druve_test::MappedFiles(names);
        EXPECT_TRUE(mapped.empty()) << "still mapped after dlclose: " << mapped.front();
        resident.push_back(druve_test::ResidentBytes());
        allocated.push_back(druve_test::AllocatedBytes());
    }
    if (resident.size() != 20u)
        return;
    // What a round takes comes back. The instrument in this process keeps
    // every message it received (a few kilobytes a round).
    const long residentGrowth = druve_test::GrowthPerRound(resident);
    const long allocatedGrowth = druve_test::GrowthPerRound(allocated);
    std::printf("with the instrument: resident %.1f MB after the first round, %.1f MB after the "
                "last; growth a round over the second half: resident %ld bytes, "
                "allocated %ld bytes\n",
                resident.front() / 1048576.0, resident.back() / 1048576.0, residentGrowth,
                allocatedGrowth);
    EXPECT_LT(allocatedGrowth, 256 * 1024) << "the allocator's bytes in use grow with every round";
    if (!druve_test::UnderSanitizer()) {
        EXPECT_LT(residentGrowth, 256 * 1024) << "the resident size grows with every round";
    }
}

} // namespace
