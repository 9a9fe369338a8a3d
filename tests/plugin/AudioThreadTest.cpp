// The host's audio thread through the plug-in: every block of host MIDI (a
// controller stream, notes, program changes, automation) runs without a single
// allocation and without taking a lock, while another thread saves and
// restores the whole state as chunks. The allocations and locks of the audio
// thread are counted by hooks this program puts in front of the allocator and
// the mutexes.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "JoinedThread.h"
#include "RecordingRemoteMIDI.h"
#include "plugin/W35807Vst.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32User.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DRUVE_SANITIZED 1
#endif
#if __has_feature(thread_sanitizer)
#define DRUVE_TSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DRUVE_SANITIZED 1
#endif
#if defined(__SANITIZE_THREAD__)
#define DRUVE_TSAN 1
#endif

namespace {

// Set on the audio thread while it runs a block.
thread_local bool tCounting = false;
std::atomic<long> gAllocations{0};
std::atomic<long> gLocks{0};

} // namespace

#ifdef DRUVE_SANITIZED
// The sanitizers' allocators call these hooks for malloc and operator new alike.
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
namespace {
const bool gHooked = true;
void* Allocate(std::size_t n) {
    if (tCounting)
        ++gAllocations;
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (tCounting)
        ++gAllocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (tCounting)
        ++gAllocations;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

#ifndef DRUVE_TSAN
// Every mutex of the program (std::mutex, std::recursive_mutex and the
// kernel layer's locks are pthread mutexes) is taken through here. The
// thread sanitizer keeps these calls for itself: there only allocations are
// counted, and the run checks for races.
namespace {
using MutexLock = int (*)(pthread_mutex_t*);
std::atomic<MutexLock> gRealLock{nullptr};
} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
    if (tCounting)
        ++gLocks;
    MutexLock real = gRealLock.load();
    if (!real) {
        real = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        gRealLock.store(real);
    }
    return real(mutex);
}
#endif

namespace {

std::intptr_t Master(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

W35807::IRemoteSynth* MakeSynth(AudioEffectX* plugin) {
    return CreateRemoteSynthWithLink(plugin, [] { return new druve_test::RecordingRemoteMIDI(); });
}

// A host's event list with room for four MIDI events, made before the audio
// thread runs.
struct HostEventList {
    std::vector<std::intptr_t> storage = std::vector<std::intptr_t>(8, 0);
    VstMidiEvent records[4] = {};
    VstEvents* Fill(int block) {
        auto* list = reinterpret_cast<VstEvents*>(storage.data());
        auto** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) +
                                                    offsetof(VstEvents, events));
        const unsigned char messages[4][3] = {
            {0xB0, 74, static_cast<unsigned char>(block % 128)}, // a filter knob
            {0xB0, 1, static_cast<unsigned char>((block * 3) % 128)},
            {static_cast<unsigned char>(block % 2 ? 0x90 : 0x80), 60, 100},
            // A program change on the global channel every 64 blocks; a
            // pitch bend in the others.
            {static_cast<unsigned char>(block % 64 == 0 ? 0xC0 : 0xE0),
             static_cast<unsigned char>(block % 8), 64},
        };
        for (int i = 0; i < 4; ++i) {
            records[i].type = kVstMidiType;
            records[i].byteSize = sizeof(VstMidiEvent);
            records[i].deltaFrames = i * 16;
            for (int b = 0; b < 3; ++b)
                records[i].midiData[b] = static_cast<char>(messages[i][b]);
            slots[i] = reinterpret_cast<VstEvent*>(&records[i]);
        }
        list->numEvents = 4;
        return list;
    }
};

TEST(AudioThread, BlocksNeitherAllocateNorLockWhileChunksAreSavedAndRestored) {
    ASSERT_TRUE(gHooked);
    Win32Test::UseMemoryDisplay();
    W35807Vst* vst = new W35807Vst(Master, MakeSynth);
    ASSERT_TRUE(vst->Init());
    vst->setSampleRate(44100.0f);
    vst->resume();

    constexpr int kMinBlocks = 600;
    std::atomic<bool> chunksDone{false};
    std::atomic<int> blocks{0};
    long perBlockWorst = 0;
    // Ends once the UI thread is done with its chunks, also when a check of
    // it has failed.
    druve_test::JoinedThread audio(
        [&] {
            HostEventList events;
            std::vector<float> left(256), right(256);
            float* outputs[2] = {left.data(), right.data()};
            for (int block = 0; block < kMinBlocks || !chunksDone.load(); ++block) {
                VstEvents* list = events.Fill(block);
                const long before = gAllocations.load() + gLocks.load();
                tCounting = true;
                vst->processEvents(list);
                vst->setParameter(block % W35807Vst::kNumParams,
                                  static_cast<float>(block % 100) / 99.0f);
                vst->processReplacing(nullptr, outputs, 256);
                tCounting = false;
                const long spent = gAllocations.load() + gLocks.load() - before;
                if (spent > perBlockWorst)
                    perBlockWorst = spent;
                blocks.store(block + 1);
                std::this_thread::yield();
            }
        },
        [&] { chunksDone = true; });

    // The "UI thread": whole-state chunks out and back in, while the
    // notifications the blocks cause are delivered here.
    int rounds = 0;
    for (; rounds < 3 || blocks.load() < kMinBlocks / 2; ++rounds) {
        void* data = nullptr;
        const std::int32_t size = vst->getChunk(&data, false);
        ASSERT_GT(size, 0);
        const std::vector<std::uint8_t> saved(static_cast<std::uint8_t*>(data),
                                              static_cast<std::uint8_t*>(data) + size);
        EXPECT_EQ(vst->setChunk(const_cast<std::uint8_t*>(saved.data()),
                                static_cast<std::int32_t>(saved.size()), false),
                  1);
        vst->dispatcher(effIdle, 0, 0, nullptr, 0.0f);
    }
    chunksDone = true;
    audio.join();
    EXPECT_GE(blocks.load(), kMinBlocks);
    EXPECT_GE(rounds, 3);
    EXPECT_EQ(gAllocations.load(), 0) << "allocations on the audio thread";
    EXPECT_EQ(gLocks.load(), 0) << "locks taken on the audio thread";
    EXPECT_EQ(perBlockWorst, 0);
    delete vst;
}

} // namespace
