// The standalone host's core: the loader's checks against stub plug-in
// libraries, the audioMaster answers, the one-entry callback table and the
// counted "vstwindow" class.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CVSTHostImpl.h"
#include "CVSTPlugin.h"
#include "CVSTWindow.h"
#include "StubPluginLog.h"
#include "win32/Win32.h"

namespace {

// RTLD_NOLOAD loads nothing: dlopen gives a handle only when the library is already in the
// process, so a null result means that nobody holds it any more.
bool Resident(const char* path) {
    void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    // A successful probe takes a reference of its own. Unless it is given back here, the probe
    // would itself keep the library loaded and every later check would find it resident.
    dlclose(h);
    return true;
}

// Keeps a stub loaded for the length of a test so that its log outlives the
// host's unload.
class StubHandle {
public:
    // The extra dlopen adds a reference to the same loaded library, so the log read here is the
    // one the host's copy writes to. Clearing it drops what earlier loads recorded, and counts
    // start from zero for each handle. The log stays null when the library fails to load or
    // exports no StubLog.
    explicit StubHandle(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_) {
            auto proc = reinterpret_cast<StubLogProc>(dlsym(handle_, "StubLog"));
            log_ = proc ? proc() : nullptr;
            if (log_)
                *log_ = StubPluginLog{};
        }
    }
    ~StubHandle() {
        if (handle_)
            dlclose(handle_);
    }
    StubPluginLog* log() const { return log_; }
    // Lists the recorded opcodes in call order. It reads through the log pointer, so the handle
    // must have found a log.
    std::vector<std::int32_t> Opcodes() const {
        std::vector<std::int32_t> out;
        // The second bound keeps the read inside the calls array even when count has gone past
        // kMaxCalls.
        for (int i = 0; i < log_->count && i < StubPluginLog::kMaxCalls; ++i)
            out.push_back(log_->calls[i].opcode);
        return out;
    }

private:
    void* handle_;
    StubPluginLog* log_ = nullptr;
};

// Adds nothing to the base, so the answers tested below are those of CVSTHostImpl itself.
class Host : public CVSTHostImpl {};

// Each stub is loaded twice. The first pass runs with nobody else holding the library, the only
// way to see that a refused load releases it; the second holds it, the only way to read the log
// after the release.
TEST(HostCore, LoaderRefusesBrokenPluginsAndFreesThem) {
    struct Case {
        const char* path;
        std::vector<std::int32_t> calls; // what the plug-in heard
    };
    // The first four are refused before the dispatcher is called at all. Only the last gets as far
    // as effIdentify, and its answer ends the load there.
    const Case cases[] = {
        {STUB_NO_ENTRY, {}},
        {STUB_NULL_RECORD, {}},
        {STUB_NO_DISPATCHER, {}},
        {STUB_BAD_MAGIC, {}},
        {STUB_BAD_IDENTIFY, {effIdentify}},
    };
    Host host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        {
            CVSTPlugin plugin;
            EXPECT_FALSE(plugin.LoadModule(host.GetCallback(), c.path, "main", 44100.0f, 441));
            EXPECT_EQ(plugin.GetEffect(), nullptr);
            EXPECT_EQ(plugin.GetModule(), nullptr);
            EXPECT_FALSE(plugin.IsOpened());
            // Checked while the plugin object is still alive, so it is the failed LoadModule that
            // must have freed the library, not the destructor.
            EXPECT_FALSE(Resident(c.path)) << "the library stays loaded";
        }
        // Again with the library held, to read what it heard: never effClose.
        StubHandle stub(c.path);
        ASSERT_NE(stub.log(), nullptr);
        CVSTPlugin plugin;
        EXPECT_FALSE(plugin.LoadModule(host.GetCallback(), c.path, "main", 44100.0f, 441));
        // An unload after a refused load must send nothing either; the opcode comparison that
        // follows covers both calls.
        plugin.UnloadModule();
        EXPECT_EQ(stub.Opcodes(), c.calls);
    }
}

TEST(HostCore, LoaderRefusesMissingLibrariesPathsAndCallbacks) {
    Host host;
    CVSTPlugin plugin;
    EXPECT_FALSE(
        plugin.LoadModule(host.GetCallback(), "/nonexistent/stub.so", "main", 44100.0f, 441));
    // A bare name would be looked up on the library search path: refused.
    EXPECT_FALSE(plugin.LoadModule(host.GetCallback(), "libm.so.6", "main", 44100.0f, 441));
    EXPECT_FALSE(plugin.LoadModule(host.GetCallback(), "", "main", 44100.0f, 441));
    EXPECT_FALSE(plugin.LoadModule(host.GetCallback(), nullptr, "main", 44100.0f, 441));
    // From here on the path is a good one, so the null callback and the unknown entry name are the
    // only grounds for refusal. The handle is there to count entry calls.
    StubHandle stub(STUB_GOOD);
    EXPECT_FALSE(plugin.LoadModule(nullptr, STUB_GOOD, "main", 44100.0f, 441));
    EXPECT_FALSE(plugin.LoadModule(host.GetCallback(), STUB_GOOD, "other", 44100.0f, 441));
    // Both refusals come before the plug-in's entry function has run.
    EXPECT_EQ(stub.log()->entryCalls, 0);
    plugin.UnloadModule(); // safe when empty
    plugin.UnloadModule();
}

TEST(HostCore, LoaderOpensAGoodPluginAndUnloadClosesIt) {
    Host host;
    StubHandle stub(STUB_GOOD);
    ASSERT_NE(stub.log(), nullptr);
    {
        CVSTPlugin plugin;
        ASSERT_TRUE(plugin.LoadModule(host.GetCallback(), STUB_GOOD, "main", 44100.0f, 441));
        EXPECT_TRUE(plugin.IsOpened());
        ASSERT_NE(plugin.GetEffect(), nullptr);
        EXPECT_EQ(stub.Opcodes(), (std::vector<std::int32_t>{
                                      effIdentify, effSetSampleRate, effSetBlockSize, effOpen,
                                      kStubSampleRateAnswered, kStubBlockSizeAnswered}));
        // Index 1 is effSetSampleRate, which carries the rate in the float argument; index 2 is
        // effSetBlockSize, which carries the size in the integer value.
        EXPECT_EQ(stub.log()->calls[1].opt, 44100.0f);
        EXPECT_EQ(stub.log()->calls[2].value, 441);
        // The base core pushes nothing when asked for rate and block size.
        EXPECT_EQ(stub.log()->answerSampleRate, 0);
        EXPECT_EQ(stub.log()->answerBlockSize, 0);
        // Loading again unloads first: effClose, then the same four calls.
        ASSERT_TRUE(plugin.LoadModule(host.GetCallback(), STUB_GOOD, "main", 48000.0f, 64));
        // The first load left six entries, 0 to 5: four dispatcher calls and the stub's two answer
        // marks. The reload's effClose is therefore entry 6, ahead of the second effIdentify.
        EXPECT_EQ(stub.log()->calls[6].opcode, effClose);
        plugin.UnloadModule();
        EXPECT_EQ(plugin.GetEffect(), nullptr);
        EXPECT_EQ(stub.Opcodes().back(), effClose);
        const int count = stub.log()->count;
        EXPECT_EQ(plugin.Dispatch(effEditIdle), 0); // nothing held: nothing sent
        EXPECT_EQ(stub.log()->count, count);
    } // the destructor sends nothing more
    EXPECT_EQ(stub.Opcodes().back(), effClose);
    // Two loads of six entries and one effClose after each: 6 + 1 + 6 + 1 = 14. A further call
    // from the destructor would make it 15.
    EXPECT_EQ(stub.log()->count, 14);
}

TEST(HostCore, AudioMasterAnswers) {
    Host host;
    const audioMasterCallback am = host.GetCallback();
    ASSERT_NE(am, nullptr);
    // The table has one entry and no other host is alive, so this host must have got entry 0.
    EXPECT_EQ(am, &CVSTHostImpl::AudioMasterTrampoline0);
    AEffect effect{};
    // Passed as the pointer argument with every opcode in the table, so a handler that wrote text
    // into it would show up in the comparison after the loop.
    char buffer[64] = "untouched";
    struct Case {
        std::int32_t opcode;
        std::intptr_t expected;
    };
    // Answers of the core itself; the standalone program's window adds the
    // vendor, product, version, time, sample-rate and block-size answers.
    const Case cases[] = {
        {audioMasterAutomate, 0},
        {audioMasterVersion, 2400},
        {audioMasterIdle, 0},
        {audioMasterPinConnected, 1},
        {5, 0},
        {audioMasterWantMidi, 0},
        {audioMasterProcessEvents, 1},
        {audioMasterSetTime, 0},
        {audioMasterGetParameterQuantization, 1},
        {audioMasterSizeWindow, 0},
        {audioMasterWillReplaceOrAccumulate, 0},
        {audioMasterGetCurrentProcessLevel, 0},
        {audioMasterVendorSpecific, 0},
        {audioMasterGetLanguage, 0},
        {audioMasterGetChunkFile, 0},
        {49, 0},
        {1000, 0},
        {-1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opcode);
        EXPECT_EQ(am(&effect, c.opcode, 3, 5, buffer, 0.5f), c.expected);
    }
    EXPECT_STREQ(buffer, "untouched");
    // The current id is the low 32 bits of the calling record's address.
    EXPECT_EQ(am(&effect, audioMasterCurrentId, 0, 0, nullptr, 0.0f),
              static_cast<std::intptr_t>(
                  static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&effect))));
}

// The whole string has to match, whatever its case: a missing last letter or a trailing space
// gives 0, and so do empty and null text.
TEST(HostCore, CanDoComparesWithoutCase) {
    Host host;
    const audioMasterCallback am = host.GetCallback();
    const struct {
        const char* text;
        std::intptr_t expected;
    } cases[] = {
        {"W35807", 1},
        {"w35807", 1},
        {"supplyIdle", 1},
        {"SUPPLYIDLE", 1},
        {"sendVstTimeInfo", 1},
        {"SendVSTTimeInfo", 1},
        {"receiveVstEvents", 0},
        {"supplyIdl", 0},
        {"supplyIdle ", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // The cast is needed because the callback takes a non-const pointer. The effect is null:
        // the answer does not depend on a calling record.
        EXPECT_EQ(am(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>(c.text), 0.0f), c.expected);
    }
}

TEST(HostCore, ASecondHostGetsNoCallbackAndLoadsNothing) {
    StubHandle stub(STUB_GOOD);
    // Held by pointer so that the first host can be ended in the middle of the test, while the
    // stub handle lives on.
    auto first = std::make_unique<Host>();
    EXPECT_EQ(first->GetCallbackIndex(), 0);
    {
        Host second;
        EXPECT_EQ(second.GetCallbackIndex(), -1);
        EXPECT_EQ(second.GetCallback(), nullptr);
        CVSTPlugin plugin;
        EXPECT_FALSE(plugin.LoadModule(second.GetCallback(), STUB_GOOD, "main", 44100.0f, 441));
        EXPECT_EQ(stub.log()->entryCalls, 0);
    } // the second host's end leaves the first one's entry alone
    // Called directly rather than through GetCallback, to ask the table entry itself: 2400 means
    // the first host still owns it.
    EXPECT_EQ(CVSTHostImpl::AudioMasterTrampoline0(nullptr, audioMasterVersion, 0, 0, nullptr, 0),
              2400);
    first.reset();
    // A free entry answers 0 to everything.
    EXPECT_EQ(CVSTHostImpl::AudioMasterTrampoline0(nullptr, audioMasterVersion, 0, 0, nullptr, 0),
              0);
    // The entry freed by the first host can be taken again, with the same index.
    Host third;
    EXPECT_EQ(third.GetCallbackIndex(), 0);
}

TEST(HostCore, WindowClassLivesWhileAnyWindowObjectLives) {
    ASSERT_TRUE(Win32Test::UseMemoryDisplay() || !Win32Test::DisplayIsX11());
    WNDCLASSA wc{};
    // Holds only while no CVSTWindow object exists, so a window object left over from another test
    // would fail here.
    EXPECT_FALSE(GetClassInfoA(nullptr, CVSTWindow::kClassName, &wc));
    WNDCLASSA parentClass{};
    parentClass.lpfnWndProc = &DefWindowProcA;
    parentClass.lpszClassName = "HostCoreTestParent";
    RegisterClassA(&parentClass);
    HWND parent = CreateWindowExA(0, "HostCoreTestParent", "p", WS_OVERLAPPED, 0, 0, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    {
        // On the heap so that it can end before the second object, which takes the count from 2 to
        // 1 and then, at the end of the block, to 0.
        auto first = std::make_unique<CVSTWindow>();
        CVSTWindow second;
        EXPECT_EQ(CVSTWindow::InstanceCount(), 2);
        // Neither object has created a window yet: constructing the object is enough to have the
        // class registered.
        ASSERT_TRUE(GetClassInfoA(nullptr, CVSTWindow::kClassName, &wc));
        EXPECT_EQ(wc.style, 0xBu);
        // Win32 lets this field hold a system colour number plus one in place of a brush handle,
        // so it is compared as an integer.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wc.hbrBackground), 13u);
        ASSERT_TRUE(first->Create(parent, 0, 0, 120, 80));
        // Kept apart because GetHandle answers null after Destroy, and the old handle is still
        // needed to show that the window is gone.
        HWND child = first->GetHandle();
        EXPECT_EQ(GetParent(child), parent);
        EXPECT_TRUE(IsWindowVisible(child));
        RECT rc{};
        GetClientRect(child, &rc);
        // The client area equals the size asked for, so the child has no frame that takes space
        // from it.
        EXPECT_EQ(rc.right, 120);
        EXPECT_EQ(rc.bottom, 80);
        first->Destroy();
        EXPECT_FALSE(IsWindow(child));
        EXPECT_EQ(first->GetHandle(), nullptr);
        // Destroying the window does not unregister the class; registration follows the objects,
        // and both still exist.
        EXPECT_TRUE(GetClassInfoA(nullptr, CVSTWindow::kClassName, &wc));
        first.reset();
        EXPECT_TRUE(GetClassInfoA(nullptr, CVSTWindow::kClassName, &wc))
            << "still registered for the second window object";
        // Creation under a parent that is not a window fails without a handle.
        EXPECT_FALSE(second.Create(reinterpret_cast<HWND>(0x7fff0001), 0, 0, 10, 10));
        EXPECT_EQ(second.GetHandle(), nullptr);
    }
    EXPECT_EQ(CVSTWindow::InstanceCount(), 0);
    EXPECT_FALSE(GetClassInfoA(nullptr, CVSTWindow::kClassName, &wc));
    // The parent goes last, after both window objects have ended.
    DestroyWindow(parent);
}

} // namespace
