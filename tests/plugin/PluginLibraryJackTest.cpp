// The built plug-in library, loaded with dlopen as a host loads it, talking
// to the simulated instrument on a JACK server of the test's own (the dummy
// driver): after each effClose and dlclose nothing of the plug-in's stays
// with the host, neither a thread nor a descriptor (the MIDI server's client
// that listed the ports included), nor a mapping of the plug-in's own
// libraries, and the memory each round took comes back. Skipped, saying so,
// where jackd cannot start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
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

TEST(PluginLibraryJack, TwentyLoadTalkCloseCyclesLeaveNothingBehind) {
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
        AEffect* e = host.Instantiate();
        ASSERT_NE(e, nullptr);
        const std::size_t heard = instrument.Received().size();
        host.Start(e);
        // The connection talks to the instrument: its identity request
        // reaches it. Whether the answer comes within the request's time-out
        // depends on the machine's load, so what follows is not waited for:
        // the close may come anywhere in the connection.
        bool talked = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!talked && std::chrono::steady_clock::now() < end) {
            host.Dispatch(e, effIdle);
            talked = instrument.Received().size() > heard;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(talked) << "the plug-in did not reach the instrument";
        host.Close(e);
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
