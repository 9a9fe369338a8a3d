// The adaptor's VST host core: the loader's checks against test modules that
// fail each of them, the trampoline table, the audioMaster answers and the
// events it sends.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestVstProbe.h"
#include "vsthostimpl.h"

namespace {

// Drives vsthostimpl from loading a module to unloading it, using shared libraries built in
// several variants. TestVstProbe logs whether a module's entry ran and which opcodes its
// dispatcher got; tests clear that log before the calls they want to count. The table tests follow
// a callback through its slot to the host instance that owns it, and the answer tests call
// HandleAudioMaster directly. The event tests need no module: they use a bare AEffect whose
// dispatcher copies what it is sent.
std::string ModulePath(const std::string& variant) {
    return std::string(TEST_VST_MODULE_DIR) + "/libtest_vst_module_" + variant + ".so";
}

// RTLD_NOLOAD yields a handle only if the library is already in the process and never loads it.
// That handle still adds a reference, so it is closed again; otherwise the query itself would keep
// the module loaded.
bool IsLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

class HostCore : public ::testing::Test {
protected:
    void SetUp() override { TestVstProbe::Clear(); }
    // Runs even after a failed ASSERT, so no module stays loaded into the next test. The host is
    // still alive at this point, so a module that calls back while closing reaches a valid object.
    // A holder that is already empty is accepted.
    void TearDown() override { vsthostimpl::UnloadModule(holder); }

    vsthostimpl host;
    VstPluginHolder holder;
};

TEST_F(HostCore, LoadsOurModuleAndSendsOnlyIdentify) {
    const std::string path = ModulePath("good");
    ASSERT_TRUE(vsthostimpl::LoadModule(holder, host.GetCallback(), path.c_str(), "main"));
    EXPECT_TRUE(TestVstProbe::EntryCalled());
    // Loading sends the identify opcode and nothing else; opening the effect is left to a separate
    // Open call.
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(), std::vector<std::int32_t>{effIdentify});
    ASSERT_NE(holder.effect, nullptr);
    EXPECT_EQ(holder.effect->magic, kEffectMagic);
    EXPECT_EQ(vsthostimpl::NumParams(holder), 5);
    EXPECT_EQ(vsthostimpl::NumInputs(holder), 2);
    EXPECT_EQ(vsthostimpl::GetParameterName(holder, 0), "Cutoff");
    EXPECT_EQ(vsthostimpl::GetEffectName(holder), "Lumo Test");
    EXPECT_FALSE(vsthostimpl::CanBeAutomated(holder, 2));
    EXPECT_FLOAT_EQ(vsthostimpl::GetParameter(holder, 1), 0.25f);
    ERect rect{};
    ASSERT_TRUE(vsthostimpl::EditGetRect(holder, &rect));
    EXPECT_EQ(rect.bottom, 300);
    EXPECT_EQ(rect.right, 400);
    void* chunk = nullptr;
    // The return value is the chunk's length in bytes, and the pointer is handed back through the
    // last argument.
    EXPECT_EQ(vsthostimpl::GetChunk(holder, 0, &chunk), 16);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(std::memcmp(chunk, "bank", 4), 0);

    // Drops the opcodes logged by the queries above, so that the next comparison sees only what
    // unloading sends.
    TestVstProbe::Clear();
    vsthostimpl::UnloadModule(holder);
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(), std::vector<std::int32_t>{effClose});
    EXPECT_EQ(holder.effect, nullptr);
    EXPECT_EQ(holder.module, nullptr);
    EXPECT_FALSE(IsLoaded(path));
}

// The table records how far the loader gets before it refuses. Without an entry nothing in the
// module is called; in the other cases the entry runs, but only bad_identify gets as far as one
// dispatcher call. No case may log effClose, because a refused record is not to be called again.
TEST_F(HostCore, RefusedModulesAreFreedWithoutCloseOrAnyCallIntoTheirRecord) {
    const struct {
        const char* variant;
        bool entryCalled;
        std::vector<std::int32_t> dispatcherCalls;
    } cases[] = {
        {"bad_signature", true, {}},  {"null_record", true, {}},
        {"no_entry", false, {}},      {"no_dispatcher", true, {}},
        {"bad_magic", true, {}},      {"bad_identify", true, {effIdentify}},
        {"record_outside", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TestVstProbe::Clear();
        const std::string path = ModulePath(c.variant);
        // Without this check a missing file would satisfy the no_entry case as well: the load
        // fails, the entry is not called and nothing is loaded.
        ASSERT_EQ(access(path.c_str(), R_OK), 0) << "the test module is built";
        EXPECT_FALSE(vsthostimpl::LoadModule(holder, host.GetCallback(), path.c_str(), "main"));
        // The holder is shared by all cases, so each refusal must leave it empty for the next one.
        EXPECT_EQ(holder.effect, nullptr);
        EXPECT_EQ(holder.module, nullptr);
        EXPECT_FALSE(IsLoaded(path)) << "the library is freed";
        EXPECT_EQ(TestVstProbe::EntryCalled(), c.entryCalled);
        EXPECT_EQ(TestVstProbe::DispatcherOpcodes(), c.dispatcherCalls);
    }
}

TEST_F(HostCore, NoPathNoCallbackOrNoFileLoadNothing) {
    EXPECT_FALSE(vsthostimpl::LoadModule(holder, host.GetCallback(), nullptr, "main"));
    EXPECT_FALSE(vsthostimpl::LoadModule(holder, host.GetCallback(), "", "main"));
    EXPECT_FALSE(vsthostimpl::LoadModule(holder, nullptr, ModulePath("good").c_str(), "main"));
    EXPECT_FALSE(
        vsthostimpl::LoadModule(holder, host.GetCallback(), "/nonexistent/module.so", "main"));
    // A bare name is never searched for on the library path.
    EXPECT_FALSE(
        vsthostimpl::LoadModule(holder, host.GetCallback(), "libtest_vst_module_good.so", "main"));
    // The log was cleared in SetUp, so this one check covers all five attempts.
    EXPECT_FALSE(TestVstProbe::EntryCalled());
}

TEST_F(HostCore, LoadingAgainUnloadsFirst) {
    const std::string path = ModulePath("good");
    ASSERT_TRUE(vsthostimpl::LoadModule(holder, host.GetCallback(), path.c_str(), "main"));
    TestVstProbe::Clear();
    // Loading into an occupied holder closes the old effect before the new one is identified,
    // which is the order the log must show.
    ASSERT_TRUE(vsthostimpl::LoadModule(holder, host.GetCallback(), path.c_str(), "main"));
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(),
              (std::vector<std::int32_t>{effClose, effIdentify}));
}

TEST_F(HostCore, SendersWithoutARecordDoNothing) {
    VstPluginHolder empty;
    EXPECT_EQ(vsthostimpl::Open(empty), 0);
    EXPECT_EQ(vsthostimpl::Identify(empty), 0);
    EXPECT_FALSE(vsthostimpl::EditOpen(empty, nullptr));
    // Filled with distinct values so that a write by the refused call would show; top is the first
    // field and must still be 1.
    ERect rect{1, 2, 3, 4};
    EXPECT_FALSE(vsthostimpl::EditGetRect(empty, &rect));
    EXPECT_EQ(rect.top, 1);
    EXPECT_EQ(vsthostimpl::GetParameterName(empty, 0), "");
    EXPECT_EQ(vsthostimpl::GetParameter(empty, 0), 0.0f);
    vsthostimpl::SetParameter(empty, 0, 1.0f);
    // Null buffers with a count of 32 show that the call returns before it touches any audio.
    vsthostimpl::ProcessReplacing(empty, nullptr, nullptr, 32);
    EXPECT_EQ(vsthostimpl::NumOutputs(empty), 0);
    EXPECT_EQ(vsthostimpl::SendMidiEvent(empty, 0, 0x90, 60, 64), 0);
    vsthostimpl::UnloadModule(empty);
}

// ---- the trampoline table -----------------------------------------------------------

class CountingHost : public vsthostimpl {
public:
    int calls = 0;

protected:
    // The audioMasterVersion request ends up in this hook, so the counter tells which instance a
    // trampoline reached. The base answer is passed on, so callers still see 2300.
    std::intptr_t GetHostVersion() override {
        ++calls;
        return vsthostimpl::GetHostVersion();
    }
};

// The expected indices need an empty table at the start, so no host from another test may still be
// alive.
TEST(HostCoreTable, SlotsAreTakenInOrderAndReused) {
    auto first = std::make_unique<CountingHost>();
    auto second = std::make_unique<CountingHost>();
    EXPECT_EQ(first->GetCallbackIndex(), 0);
    EXPECT_EQ(second->GetCallbackIndex(), 1);
    EXPECT_EQ(second->GetCallback()(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f), 2300);
    EXPECT_EQ(first->calls, 0);
    EXPECT_EQ(second->calls, 1);
    // Kept before the host is destroyed: the trampoline belongs to the slot, not to the instance,
    // and can still be called afterwards.
    audioMasterCallback firstCallback = first->GetCallback();
    first.reset();
    EXPECT_EQ(firstCallback(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f), 0)
        << "a freed slot reaches nobody";
    auto third = std::make_unique<CountingHost>();
    // Slot 1 is still held by the second host, so the freed slot 0 is taken again, and with it the
    // same trampoline.
    EXPECT_EQ(third->GetCallbackIndex(), 0);
    EXPECT_EQ(third->GetCallback(), firstCallback);
}

TEST(HostCoreTable, TheThirtyThirdInstanceGetsNoSlotAndLoadsNothing) {
    std::vector<std::unique_ptr<vsthostimpl>> hosts;
    for (int i = 0; i < vsthostimpl::kCallbackSlots; ++i) {
        hosts.push_back(std::make_unique<vsthostimpl>());
        EXPECT_EQ(hosts.back()->GetCallbackIndex(), i);
    }
    vsthostimpl extra;
    // Construction succeeds even when the table is full; the index -1 and the null callback are
    // the only signs.
    EXPECT_EQ(extra.GetCallbackIndex(), -1);
    EXPECT_EQ(extra.GetCallback(), nullptr);
    TestVstProbe::Clear();
    VstPluginHolder holder;
    // The module itself is good. It is the null callback that makes the loader refuse before the
    // entry runs.
    EXPECT_FALSE(
        vsthostimpl::LoadModule(holder, extra.GetCallback(), ModulePath("good").c_str(), "main"));
    EXPECT_FALSE(TestVstProbe::EntryCalled());
}

TEST(HostCoreTable, TheModuleReachesItsHostThroughTheTrampoline) {
    CountingHost host;
    VstPluginHolder holder;
    const std::string path = ModulePath("good");
    ASSERT_TRUE(vsthostimpl::LoadModule(holder, host.GetCallback(), path.c_str(), "main"));
    // The module exports a helper that calls the host from inside the library. It takes no effect
    // argument, so the audioMasterCurrentId answer below shows that the module passes its own
    // record.
    auto callHost =
        reinterpret_cast<std::intptr_t (*)(std::int32_t, std::int32_t, std::intptr_t, void*,
                                           float)>(dlsym(holder.module, "TestVstModuleCallHost"));
    ASSERT_NE(callHost, nullptr);
    EXPECT_EQ(callHost(audioMasterVersion, 0, 0, nullptr, 0.0f), 2300);
    EXPECT_EQ(host.calls, 1);
    EXPECT_EQ(callHost(audioMasterCurrentId, 0, 0, nullptr, 0.0f),
              reinterpret_cast<std::intptr_t>(holder.effect));
    // There is no fixture here to unload the module. It must happen while the host lives, and
    // callHost must not be used afterwards.
    vsthostimpl::UnloadModule(holder);
}

// ---- audioMaster answers ---------------------------------------------------------------

TEST(HostCoreAnswers, Table) {
    vsthostimpl host;
    // Passes a null effect each time, which is why audioMasterCurrentId is asked separately at the
    // end with a real one.
    auto ask = [&](std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                   void* ptr = nullptr) {
        return host.HandleAudioMaster(nullptr, opcode, index, value, ptr, 0.0f);
    };
    EXPECT_EQ(ask(audioMasterAutomate, 0), 0);
    EXPECT_EQ(ask(audioMasterVersion), 2300);
    EXPECT_EQ(ask(audioMasterPinConnected), 1);
    EXPECT_EQ(ask(audioMasterProcessEvents), 1);
    EXPECT_EQ(ask(audioMasterGetParameterQuantization), 1);
    EXPECT_EQ(ask(audioMasterWillReplaceOrAccumulate), 1);
    EXPECT_EQ(ask(audioMasterGetVendorVersion), 1);
    // These opcodes must answer 0, including 77 and -1, which lie outside the run of the others.
    for (std::int32_t opcode :
         {3,  5,  6,  7,  9,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27,
          28, 29, 30, 31, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 77, -1}) {
        EXPECT_EQ(ask(opcode), 0) << "opcode " << opcode;
    }
    char text[64];
    // Filling the buffer with 'x' proves that the terminator is written too. After "PELK" index 10
    // still holds an 'x', so "VellocRTAS" matches only if its own terminator lands there.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(ask(audioMasterGetVendorString, 0, 0, text), 1);
    EXPECT_STREQ(text, "PELK");
    EXPECT_EQ(ask(audioMasterGetProductString, 0, 0, text), 1);
    EXPECT_STREQ(text, "VellocRTAS");
    EXPECT_EQ(ask(audioMasterGetVendorString), 1) << "no buffer: nothing written, still 1";
    EXPECT_EQ(ask(audioMasterGetProductString), 1);

    AEffect effect{};
    EXPECT_EQ(host.HandleAudioMaster(&effect, audioMasterCurrentId, 0, 0, nullptr, 0.0f),
              reinterpret_cast<std::intptr_t>(&effect));
}

// The refused texts rule out looser comparisons: "sizewindow" differs only in case, "sendVst" is a
// mere prefix, and "sendVstTimeInfoX" has one character too many. Empty and null text answer 0.
TEST(HostCoreAnswers, CanDoComparesExactly) {
    vsthostimpl host;
    const struct {
        const char* text;
        std::intptr_t answer;
    } cases[] = {
        {"PELKVelloc", 1},
        {"sizeWindow", 1},
        {"sendVstEvents", 1},
        {"sendVstMidiEvent", 1},
        {"sendVstTimeInfo", 1},
        {"receiveVstEvents", 1},
        {"receiveVstMidiEvent", 1},
        {"sizewindow", 0},
        {"supplyIdle", 0},
        {"sendVstTimeInfoX", 0},
        {"sendVst", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(host.HandleAudioMaster(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>(c.text),
                                         0.0f),
                  c.answer);
    }
}

// ---- events ------------------------------------------------------------------------------

struct EventCapture {
    std::vector<std::uint8_t> bytes;
    // Stays -1 if the dispatcher is never reached, which no real count would show.
    std::int32_t numEvents = -1;
    std::vector<std::uint8_t> sysex;
};
// A dispatcher is a plain function pointer with no room for context, so the capture is reached
// through this global. Each test sets it just before sending and clears it right after, before its
// local capture goes out of scope.
EventCapture* gCapture = nullptr;

std::intptr_t CaptureDispatcher(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t,
                                void* ptr, float) {
    if (opcode != effProcessEvents || !gCapture)
        return 0;
    auto* events = static_cast<VstEvents*>(ptr);
    gCapture->numEvents = events->numEvents;
    // Only the first event is copied; numEvents, checked by the MIDI test, shows that there was
    // just one.
    VstEvent* event = events->events[0];
    // The type decides how many bytes may be read, since the two event structs are separate types
    // with their own sizes.
    const std::size_t size =
        event->type == kVstSysExType ? sizeof(VstMidiSysexEvent) : sizeof(VstMidiEvent);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(event);
    gCapture->bytes.assign(raw, raw + size);
    if (event->type == kVstSysExType) {
        auto* sysex = reinterpret_cast<VstMidiSysexEvent*>(event);
        // The raw copy holds just a pointer to the message, so the message bytes are copied here
        // while the sender's data is known to be valid.
        gCapture->sysex.assign(sysex->sysexDump, sysex->sysexDump + sysex->dumpBytes);
    }
    return 1;
}

// The bytes come out in the machine's own order, the same order in which the captured struct
// stores its fields. On x86, 24 becomes 18 00 00 00.
std::vector<std::uint8_t> LE32(std::int32_t v) {
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

TEST(HostCoreEvents, MidiEventLayout) {
    AEffect effect{};
    effect.dispatcher = &CaptureDispatcher;
    VstPluginHolder holder{&effect, nullptr};
    EventCapture capture;
    gCapture = &capture;
    EXPECT_EQ(vsthostimpl::SendMidiEvent(holder, 17, 0x91, 0x3C, 0x7F), 1);
    gCapture = nullptr;
    EXPECT_EQ(capture.numEvents, 1);
    std::vector<std::uint8_t> expected;
    // The six words are type, byteSize, deltaFrames, flags, noteLength and noteOffset. The size 24
    // leaves out the type and size fields themselves: 32 bytes in all, less 8.
    for (std::int32_t word : {1, 24, 17, 0, 0, 0}) {
        auto b = LE32(word);
        expected.insert(expected.end(), b.begin(), b.end());
    }
    for (std::uint8_t b : {0x91, 0x3C, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00})
        expected.push_back(b);
    EXPECT_EQ(capture.bytes, expected);
}

TEST(HostCoreEvents, SysexEventLayout) {
    AEffect effect{};
    effect.dispatcher = &CaptureDispatcher;
    VstPluginHolder holder{&effect, nullptr};
    EventCapture capture;
    gCapture = &capture;
    const std::uint8_t message[] = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x12, 0xF7};
    EXPECT_EQ(vsthostimpl::SendSysexEvent(holder, 5, message, sizeof message), 1);
    gCapture = nullptr;
    // Must hold before the copy below, which would otherwise read past the end of the captured
    // bytes.
    ASSERT_EQ(capture.bytes.size(), sizeof(VstMidiSysexEvent));
    VstMidiSysexEvent event;
    // Compared field by field, unlike the MIDI event, because the struct contains a pointer whose
    // value the test cannot predict.
    std::memcpy(&event, capture.bytes.data(), sizeof event);
    EXPECT_EQ(event.type, 6);
    EXPECT_EQ(event.byteSize, 24);
    EXPECT_EQ(event.deltaFrames, 5);
    EXPECT_EQ(event.flags, 0);
    // The length counts the whole message, with the leading F0 and the closing F7 included.
    EXPECT_EQ(event.dumpBytes, 8);
    EXPECT_EQ(event.resvd1, 0);
    EXPECT_EQ(event.resvd2, 0);
    EXPECT_EQ(capture.sysex, std::vector<std::uint8_t>(message, message + sizeof message));
}

} // namespace
