// The built plug-in library, loaded with dlopen as a host loads it, driven on
// fresh host audio threads: effProcessEvents through the dispatcher and
// processReplacing with note-ons and controllers that the plug-in forwards to
// the instrument, while the host's UI thread idles or saves the whole state.
// No block allocates, the first one on each thread included. This program
// puts its own counter in front of the allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "VstTestHost.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DRUVE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DRUVE_SANITIZED 1
#endif

namespace {
// Set on the audio thread while it runs its blocks.
thread_local bool tCounting = false;
std::atomic<long> gAllocations{0};
} // namespace

#ifdef DRUVE_SANITIZED
// The sanitizers' allocators call these hooks for every allocation, those the
// system's loader makes for a thread included.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*,
                                                                  std::size_t),
                                                         void (*)(const volatile void*));
namespace {
void OnAllocate(const volatile void*, std::size_t) {
    if (tCounting)
        ++gAllocations;
}
void OnFree(const volatile void*) {}
const bool gHooked = __sanitizer_install_malloc_and_free_hooks(&OnAllocate, &OnFree) != 0;
} // namespace
#else
// The C allocator itself is replaced: operator new, the loaded library and
// the system's loader all come through here.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) {
    if (tCounting)
        ++gAllocations;
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    if (tCounting)
        ++gAllocations;
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    if (tCounting)
        ++gAllocations;
    return __libc_realloc(p, n);
}
}
namespace {
const bool gHooked = true;
} // namespace
#endif

namespace {

using druve_test::VstTestHost;

// A host's event list, made before the audio thread runs.
struct EventList {
    std::vector<std::intptr_t> storage = std::vector<std::intptr_t>(16, 0);
    VstMidiEvent records[8] = {};
    VstEvents* Fill(const std::vector<std::vector<unsigned char>>& messages, int block) {
        auto* list = reinterpret_cast<VstEvents*>(storage.data());
        auto** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) +
                                                    offsetof(VstEvents, events));
        int n = 0;
        for (const auto& m : messages) {
            VstMidiEvent& r = records[n];
            r = VstMidiEvent{};
            r.type = kVstMidiType;
            r.byteSize = sizeof(VstMidiEvent);
            r.deltaFrames = n * 16;
            r.midiData[0] = static_cast<char>(m[0]);
            r.midiData[1] = static_cast<char>(m[1]);
            // The value moves from block to block.
            r.midiData[2] = static_cast<char>((m[2] + block) % 128);
            slots[n] = reinterpret_cast<VstEvent*>(&r);
            ++n;
        }
        list->numEvents = n;
        return list;
    }
};

TEST(AudioThreadLibrary, NoBlockAllocatesOnAFreshAudioThread) {
    ASSERT_TRUE(gHooked);
    VstTestHost host;
    ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);

    using Messages = std::vector<std::vector<unsigned char>>;
    const struct Case {
        const char* name;
        Messages messages;
        bool saving; // the UI thread saves the state meanwhile
    } cases[] = {
        {"no events", {}, false},
        {"note-on", {{0x90, 60, 100}}, false},
        {"controller", {{0xB0, 74, 10}}, false},
        {"notes and controllers", {{0x90, 60, 100}, {0xB0, 1, 20}, {0x80, 60, 0}}, false},
        {"note-on, saving", {{0x90, 62, 90}}, true},
        {"controller, saving", {{0xB0, 71, 30}}, true},
        {"notes and controllers, saving", {{0x90, 64, 80}, {0xB0, 74, 5}, {0x80, 64, 0}}, true},
    };
    constexpr int kBlocks = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gAllocations = 0;
        std::atomic<bool> done{false};
        std::thread audio([&] {
            EventList events;
            std::vector<float> left(256), right(256);
            float* outputs[2] = {left.data(), right.data()};
            for (int block = 0; block < kBlocks; ++block) {
                VstEvents* list = events.Fill(c.messages, block);
                tCounting = true;
                e->dispatcher(e, effProcessEvents, 0, 0, list, 0.0f);
                e->processReplacing(e, nullptr, outputs, 256);
                tCounting = false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            done = true;
        });
        while (!done.load()) {
            if (c.saving) {
                void* data = nullptr;
                EXPECT_GT(host.Dispatch(e, effGetChunk, 0, 0, &data), 0);
            } else {
                host.Dispatch(e, effIdle);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        audio.join();
        EXPECT_EQ(gAllocations.load(), 0) << "allocations on the audio thread";
    }
    host.Close(e);
}

} // namespace
