// A stub VST 2 plug-in library for the host core's tests, built in several
// variants (STUB_VARIANT) that the loader must take or refuse. It records every
// dispatcher and processReplacing call in a log that a test reads through the
// exported StubLog, after keeping the library loaded with a handle of its own.
#include <cstring>
#include <mutex>

#include "StubPluginLog.h"
#include "vst2/Vst2.h"

#ifndef STUB_VARIANT
#define STUB_VARIANT 0
#endif

namespace {

StubPluginLog gLog;
audioMasterCallback gHost = nullptr;
ERect gRect{0, 0, 80, 120}; // top, left, bottom, right: 120 x 80

// The host calls the dispatcher on its UI thread and processReplacing on its
// timer thread.
std::mutex gLock;

void Record(std::int32_t opcode, std::intptr_t value, float opt) {
    std::lock_guard<std::mutex> lock(gLock);
    if (gLog.count < StubPluginLog::kMaxCalls)
        gLog.calls[gLog.count] = StubPluginCall{opcode, value, opt};
    ++gLog.count;
}

std::intptr_t Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, std::intptr_t value,
                         void* ptr, float opt) {
    Record(opcode, value, opt);
    switch (opcode) {
    case effIdentify:
        return STUB_VARIANT == 5 ? VstFourCharCode('X', 'x', 'X', 'x')
                                 : VstFourCharCode('N', 'v', 'E', 'f');
    case effEditGetRect:
        if (STUB_VARIANT == 6 || !ptr)
            return 0;
        *static_cast<ERect**>(ptr) = &gRect;
        return 1;
    case effEditOpen:
        return STUB_VARIANT == 6 ? 0 : 1;
    case effOpen:
        // A plug-in asks its host for the sample rate while it opens.
        if (gHost) {
            gLog.answerSampleRate = gHost(effect, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
            Record(kStubSampleRateAnswered, 0, 0.0f);
            gLog.answerBlockSize = gHost(effect, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
            Record(kStubBlockSizeAnswered, 0, 0.0f);
        }
        return 0;
    default:
        return 0;
    }
}

void ProcessReplacing(AEffect* effect, float**, float**, std::int32_t frames) {
    Record(kStubProcessCall, frames, 0.0f);
    if (gHost) {
        auto* time = reinterpret_cast<VstTimeInfo*>(
            gHost(effect, audioMasterGetTime, 0, kVstNanosValid, nullptr, 0.0f));
        if (time) {
            std::lock_guard<std::mutex> lock(gLock);
            gLog.lastSamplePos = time->samplePos;
            gLog.processCalls += 1;
            gLog.samplePosMatches += time->samplePos == 441.0 * gLog.processCalls ? 1 : 0;
        }
    }
}

AEffect gEffect;

} // namespace

extern "C" __attribute__((visibility("default"))) StubPluginLog* StubLog() {
    return &gLog;
}

// A consistent copy of the log while the host's timer thread may still add to it.
extern "C" __attribute__((visibility("default"))) void StubLogCopy(StubPluginLog* out) {
    std::lock_guard<std::mutex> lock(gLock);
    *out = gLog;
}

// The variant without an entry exports it under another name.
#if STUB_VARIANT == 1
#define STUB_ENTRY_NAME "entry"
#else
#define STUB_ENTRY_NAME "main"
#endif
extern "C" __attribute__((visibility("default"))) AEffect*
StubPluginMain(audioMasterCallback audioMaster) __asm__(STUB_ENTRY_NAME);

extern "C" AEffect* StubPluginMain(audioMasterCallback audioMaster) {
    ++gLog.entryCalls;
    gHost = audioMaster;
    if (STUB_VARIANT == 2)
        return nullptr;
    std::memset(&gEffect, 0, sizeof gEffect);
    gEffect.magic = STUB_VARIANT == 4 ? VstFourCharCode('V', 's', 't', 'X') : kEffectMagic;
    gEffect.dispatcher = STUB_VARIANT == 3 ? nullptr : &Dispatcher;
    gEffect.processReplacing = &ProcessReplacing;
    gEffect.numOutputs = 2;
    return &gEffect;
}
