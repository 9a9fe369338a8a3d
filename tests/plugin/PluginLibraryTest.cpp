// The built plug-in library, loaded with dlopen and driven through "main" and
// the record only, as a host drives it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "VstTestHost.h"

namespace {

using druve_test::VstTestHost;

// The threads of the process (the entries of /proc/self/task).
int ThreadCount() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

// A joined thread has finished its work but may still be on its way out of
// the system for a moment: the count is given a little time to settle.
int ThreadCountSettled(int expected) {
    int n = ThreadCount();
    for (int i = 0; i < 200 && n != expected; ++i) {
        usleep(10000);
        n = ThreadCount();
    }
    return n;
}

class PluginLibrary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error(); }
    VstTestHost host;
};

TEST_F(PluginLibrary, RecordAndIdentity) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->numPrograms, 128);
    EXPECT_EQ(e->numParams, 8);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, 2);
    // No editor object yet: the editor flag stays clear.
    EXPECT_EQ(e->flags,
              effFlagsIsSynth | effFlagsCanMono | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(e->uniqueID, VstFourCharCode('P', 'D', 'R', 'V'));
    EXPECT_NE(e->processReplacing, nullptr);
    host.Start(e);
    EXPECT_EQ(host.DispatchText(e, effGetEffectName), "DRUVE Plug-In Editor");
    EXPECT_EQ(host.DispatchText(e, effGetVendorString), "PELK");
    EXPECT_EQ(host.DispatchText(e, effGetProductString), "DRUVE Plug-In Editor");
    EXPECT_EQ(host.Dispatch(e, effGetVendorVersion), 0x01010000);
    EXPECT_EQ(host.Dispatch(e, effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(host.Dispatch(e, effGetVstVersion), 2400);
    EXPECT_EQ(host.Dispatch(e, effIdentify), VstFourCharCode('N', 'v', 'E', 'f'));
    char can[] = "receiveVstMidiEvent";
    char prefix[] = "receiveVstMidi";
    char longer[] = "receiveVstMidiEvents";
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, can), 1);
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, prefix), 0);
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, longer), 0);
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, nullptr), 0);
    VstPinProperties pin{};
    EXPECT_EQ(host.Dispatch(e, effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_EQ(host.Dispatch(e, effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(host.Dispatch(e, effGetInputProperties, 0, 0, &pin), 0);
    // Without an editor the host gets no rectangle and no window.
    ERect* rect = reinterpret_cast<ERect*>(1);
    EXPECT_EQ(host.Dispatch(e, effEditGetRect, 0, 0, &rect), 0);
    EXPECT_EQ(rect, nullptr);
    EXPECT_EQ(host.Dispatch(e, effEditOpen, 0, 0, nullptr), 0);
    host.Dispatch(e, effEditIdle);
    host.Dispatch(e, effEditClose);
    // Switching on asked the host for MIDI.
    EXPECT_EQ(host.CountCalls(audioMasterWantMidi), 1);
    host.Close(e);
}

TEST_F(PluginLibrary, StandaloneHostIsRecognised) {
    host.productString = "DRUVE Editor";
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(host.DispatchText(e, effGetProductString), "DRUVE Editor");
    host.Close(e);
}

TEST_F(PluginLibrary, HostVersionZeroIsRefused) {
    host.masterVersion = 0;
    EXPECT_EQ(host.Instantiate(), nullptr);
    host.masterVersion = 2400;
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Close(e);
}

TEST_F(PluginLibrary, OneInstancePerMachine) {
    AEffect* first = host.Instantiate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.Instantiate(), nullptr);
    host.Close(first);
    AEffect* again = host.Instantiate();
    ASSERT_NE(again, nullptr);
    host.Close(again);
}

TEST_F(PluginLibrary, MainLeavesTheLocaleAndCloseJoinsItsThreads) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const int threads = ThreadCount();
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    host.Start(e);
    host.ProcessBlock(e, 441);
    host.Close(e);
    EXPECT_EQ(ThreadCountSettled(threads), threads);
    // The library unloads and loads again.
    host.Unload();
    ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
    AEffect* again = host.Instantiate();
    ASSERT_NE(again, nullptr);
    host.Close(again);
    EXPECT_EQ(ThreadCountSettled(threads), threads);
}

TEST_F(PluginLibrary, ProgramsParametersAndAudio) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    const std::string name = host.DispatchText(e, effGetProgramName);
    EXPECT_LE(name.size(), 24u);
    char indexed[64] = "";
    EXPECT_EQ(host.Dispatch(e, effGetProgramNameIndexed, 5, 0, indexed), 1);
    EXPECT_LE(std::strlen(indexed), 24u);
    const std::intptr_t program = host.Dispatch(e, effGetProgram);
    // A program beyond the declared 128 never reaches the plug-in.
    host.Dispatch(e, effSetProgram, 0, 300);
    EXPECT_EQ(host.Dispatch(e, effGetProgram), program);
    for (int i = 0; i < 8; ++i) {
        const std::string label = host.DispatchText(e, effGetParamName, i);
        EXPECT_FALSE(label.empty()) << i;
        EXPECT_LE(label.size(), 16u);
        const float v = e->getParameter(e, i);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    e->setParameter(e, 2, 0.25f);
    host.SendEvents(e, {{0x90, 60, 100, 0}, {0xFA, 0, 0, 10}, {0x80, 60, 0, 20}});
    for (int block = 0; block < 3; ++block)
        host.ProcessBlock(e, 441);
    for (int i = 0; i < 441; ++i) {
        ASSERT_EQ(host.output[0][static_cast<std::size_t>(i)], 0.0f);
        ASSERT_EQ(host.output[1][static_cast<std::size_t>(i)], 0.0f);
    }
    host.Close(e);
}

TEST_F(PluginLibrary, ChunksThroughTheDispatcher) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    void* data = nullptr;
    const std::intptr_t size = host.Dispatch(e, effGetChunk, 0, 0, &data);
    unsigned char damaged[16] = {0xDE, 0xAD, 0xBE, 0xEF};
    if (size == 0) {
        // Saving is not built into the synthesizer yet: no chunk, and no
        // pointer to stale bytes.
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(host.Dispatch(e, effSetChunk, 0, sizeof damaged, damaged), 0);
        host.Close(e);
        GTEST_SKIP() << "the remote synthesizer does not save and load chunks yet";
    }
    ASSERT_NE(data, nullptr);
    const std::vector<unsigned char> bank(static_cast<unsigned char*>(data),
                                          static_cast<unsigned char*>(data) + size);
    EXPECT_EQ(host.Dispatch(e, effSetChunk, 0, sizeof damaged, damaged), 0);
    // The damaged chunk changed nothing: the model saves as before.
    void* after = nullptr;
    ASSERT_EQ(host.Dispatch(e, effGetChunk, 0, 0, &after), size);
    EXPECT_EQ(std::memcmp(after, bank.data(), bank.size()), 0);
    host.Close(e);
    // Into another instance and back out. A restored model starts over on the
    // first sound of the first category, as every model reset does, so the
    // chunk it saves may name another current program; from then on a chunk
    // goes through an instance unchanged, byte for byte.
    auto roundTrip = [&](const std::vector<unsigned char>& chunk) {
        AEffect* other = host.Instantiate();
        EXPECT_NE(other, nullptr);
        if (!other)
            return std::vector<unsigned char>{};
        host.Start(other);
        EXPECT_EQ(host.Dispatch(other, effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                                const_cast<unsigned char*>(chunk.data())),
                  1);
        void* restored = nullptr;
        const std::intptr_t restoredSize = host.Dispatch(other, effGetChunk, 0, 0, &restored);
        std::vector<unsigned char> saved;
        if (restored && restoredSize > 0)
            saved.assign(static_cast<unsigned char*>(restored),
                         static_cast<unsigned char*>(restored) + restoredSize);
        host.Close(other);
        return saved;
    };
    const std::vector<unsigned char> once = roundTrip(bank);
    ASSERT_EQ(once.size(), bank.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < bank.size(); ++i)
        differing += once[i] != bank[i];
    EXPECT_LE(differing, 2u) << "only the current program's reference may change";
    EXPECT_EQ(roundTrip(once), once);
}

} // namespace
