// What the stub plug-in records of its host's calls (see StubPlugin.cpp).
#pragma once

#include <cstdint>

// The opcode recorded for a processReplacing call.
constexpr std::int32_t kStubProcessCall = -1;
// Recorded when the host has answered audioMasterGetSampleRate / GetBlockSize.
constexpr std::int32_t kStubSampleRateAnswered = -2;
constexpr std::int32_t kStubBlockSizeAnswered = -3;

struct StubPluginCall {
    std::int32_t opcode;
    std::intptr_t value;
    float opt;
};

struct StubPluginLog {
    static constexpr int kMaxCalls = 4096;
    int entryCalls = 0;
    int count = 0;
    StubPluginCall calls[kMaxCalls];
    std::intptr_t answerSampleRate = -1;
    std::intptr_t answerBlockSize = -1;
    double lastSamplePos = -1.0;
    int processCalls = 0;
    // processReplacing calls that found the sample position at 441 x their number.
    int samplePosMatches = 0;
};

using StubLogProc = StubPluginLog* (*)();
using StubLogCopyProc = void (*)(StubPluginLog*);
