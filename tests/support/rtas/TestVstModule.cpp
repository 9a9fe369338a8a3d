// A VST 2 effect module of our own make for the adaptor's tests. Its entry
// answers the private record that tags our modules, with the effect record's
// address split into two words. TEST_VST_MODULE_VARIANT builds the faulty
// variants the loader must refuse:
//   0 a good module            4 an effect record without a dispatcher
//   1 a wrong signature        5 a wrong magic
//   2 an entry answering null  6 a wrong answer to effIdentify
//   3 no entry named "main"    7 a record outside the module's image
// It takes its shape (parameters, inputs, outputs, value texts, editor
// resizing, bank chunk) from the test program's configuration at every load,
// and reports its entry, every dispatcher call, the MIDI it receives, the
// blocks it processes and the chunks it is given to the test program.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "TestVstProbe.h"
#include "VstModuleRecord.h"
#include "vst2/Vst2.h"

#ifndef TEST_VST_MODULE_VARIANT
#define TEST_VST_MODULE_VARIANT 0
#endif

namespace {

using Probe = void (*)(const char*, std::int32_t, std::int32_t, std::intptr_t, float);
using ProbeData = void (*)(const char*, const std::uint8_t*, std::int32_t);
using ConfigSource = TestVstModuleConfig* (*)();

template <typename T> T TestProgramSymbol(const char* name) {
    void* p = dlsym(RTLD_DEFAULT, name);
    T f = nullptr;
    std::memcpy(&f, &p, sizeof f);
    return f;
}

void Report(const char* what, std::int32_t opcode, std::int32_t index, std::intptr_t value,
            float opt) {
    static Probe probe = TestProgramSymbol<Probe>("DruveTestVstProbe");
    if (probe)
        probe(what, opcode, index, value, opt);
}

void ReportData(const char* what, const void* data, std::int32_t size) {
    static ProbeData probe = TestProgramSymbol<ProbeData>("DruveTestVstProbeData");
    if (probe)
        probe(what, static_cast<const std::uint8_t*>(data), size);
}

constexpr int kMaxParams = 16;
constexpr int kMaxChannels = 8;
constexpr int kMaxBank = 4096;

TestVstModuleConfig gConfig{5, 2, 2, 0, 0, 0, 0, 16, 0};
float gParams[kMaxParams];
char gNames[kMaxParams][16];
ERect gRect{0, 0, 300, 400};
std::uint8_t gBank[kMaxBank];
std::int32_t gBankSize = 0;
std::uint32_t gFrame = 0; // frames processed since the load
audioMasterCallback gHost = nullptr;

void Configure() {
    if (ConfigSource source = TestProgramSymbol<ConfigSource>("DruveTestVstConfig"))
        gConfig = *source();
    gConfig.numParams = std::clamp(gConfig.numParams, 1, kMaxParams);
    gConfig.numInputs = std::clamp(gConfig.numInputs, 0, kMaxChannels);
    gConfig.numOutputs = std::clamp(gConfig.numOutputs, 1, kMaxChannels);
    static const char* const kFirstNames[5] = {"Cutoff", "Resonance", "Drive", "", "Mix"};
    const float kFirstValues[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < kMaxParams; ++i) {
        if (i < 5)
            std::snprintf(gNames[i], sizeof gNames[i], "%s", kFirstNames[i]);
        else
            std::snprintf(gNames[i], sizeof gNames[i], "Param%d", i);
        gParams[i] = i < 5 ? kFirstValues[i] : 0.5f;
    }
    gBankSize = std::clamp(gConfig.bankSize, 4, kMaxBank);
    std::memcpy(gBank, "bank", 4);
    for (int k = 4; k < gBankSize; ++k)
        gBank[k] = static_cast<std::uint8_t>(gConfig.bankSeed + (k - 4));
    gFrame = 0;
}

// Value texts: "<percent> percent"; a text is read back from its leading number.
std::intptr_t VendorSpecific(std::int32_t index, void* ptr) {
    if (!gConfig.valueTexts || !ptr)
        return 0;
    struct TextRecord {
        float value;
        std::int32_t length;
        char text[24];
    };
    auto* record = static_cast<TextRecord*>(ptr);
    if (index == 3) {
        char text[64];
        std::snprintf(text, sizeof text, "%d percent", static_cast<int>(record->value * 100.0f));
        const auto n = static_cast<std::size_t>(std::clamp(record->length, 0, 24));
        std::memset(record->text, 0, sizeof record->text);
        std::memcpy(record->text, text, std::min(n, std::strlen(text)));
        return 1;
    }
    if (index == 4) {
        char text[25] = {};
        std::memcpy(text, record->text, 24);
        record->value = static_cast<float>(std::atoi(text)) / 100.0f;
        return 1;
    }
    return 0;
}

void ReportEvents(const VstEvents* events) {
    for (std::int32_t k = 0; events && k < events->numEvents; ++k) {
        const VstEvent* e = events->events[k];
        if (e->type == kVstMidiType) {
            const auto* m = reinterpret_cast<const VstMidiEvent*>(e);
            const std::int32_t bytes = static_cast<std::uint8_t>(m->midiData[0]) |
                                       static_cast<std::uint8_t>(m->midiData[1]) << 8 |
                                       static_cast<std::uint8_t>(m->midiData[2]) << 16;
            Report("midi", bytes, m->deltaFrames, m->byteSize, 0.0f);
        } else if (e->type == kVstSysExType) {
            const auto* s = reinterpret_cast<const VstMidiSysexEvent*>(e);
            Report("sysex", static_cast<std::uint8_t>(s->sysexDump[0]), s->deltaFrames,
                   s->dumpBytes, static_cast<std::uint8_t>(s->sysexDump[s->dumpBytes - 1]));
            ReportData("sysex", s->sysexDump, s->dumpBytes);
        }
    }
}

std::intptr_t Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t index,
                         std::intptr_t value, void* ptr, float opt) {
    Report("dispatcher", opcode, index, value, opt);
    switch (opcode) {
    case effIdentify:
        return TEST_VST_MODULE_VARIANT == 6 ? 0 : VstFourCharCode('N', 'v', 'E', 'f');
    case effGetParamName:
        if (ptr && index >= 0 && index < gConfig.numParams)
            std::strcpy(static_cast<char*>(ptr), gNames[index]);
        return 0;
    case effGetEffectName:
        if (ptr)
            std::strcpy(static_cast<char*>(ptr), "Lumo Test");
        return 1;
    case effCanBeAutomated:
        return index != 2;
    case effEditGetRect:
        if (ptr)
            *static_cast<ERect**>(ptr) = &gRect;
        return 1;
    case effEditOpen:
        Report("editopen", 0, 0, reinterpret_cast<std::intptr_t>(ptr), 0.0f);
        if (gConfig.sizeOnOpen && gHost)
            gHost(effect, audioMasterSizeWindow, gConfig.sizeWidth, gConfig.sizeHeight, nullptr,
                  0.0f);
        return 1;
    case effEditIdle:
        return 7; // tells the test the answer came from here
    case effGetChunk:
        if (ptr)
            *static_cast<void**>(ptr) = gBank;
        return gBankSize;
    case effSetChunk:
        ReportData("setchunk", ptr, static_cast<std::int32_t>(value));
        if (ptr && value > 0 && value <= kMaxBank) {
            std::memcpy(gBank, ptr, static_cast<std::size_t>(value));
            gBankSize = static_cast<std::int32_t>(value);
        }
        return 0;
    case effProcessEvents:
        ReportEvents(static_cast<const VstEvents*>(ptr));
        return 1;
    case effVendorSpecific:
        return VendorSpecific(index, ptr);
    default:
        return 0;
    }
}

void SetParameter(AEffect*, std::int32_t index, float value) {
    if (index >= 0 && index < gConfig.numParams)
        gParams[index] = value;
}

float GetParameter(AEffect*, std::int32_t index) {
    return index >= 0 && index < gConfig.numParams ? gParams[index] : 0.0f;
}

// Output c is half of input c (of input c mod the inputs), plus a ramp that
// runs on over the frames since the load, so that where each frame lands shows.
// Inputs beyond the second are reported when they carry sound.
void ProcessReplacing(AEffect*, float** inputs, float** outputs, std::int32_t frames) {
    Report("process", 0, frames, 0, 0.0f);
    for (int c = 2; c < gConfig.numInputs; ++c)
        for (std::int32_t i = 0; i < frames; ++i)
            if (inputs[c][i] != 0.0f) {
                Report("nonsilent", 0, c, 0, 0.0f);
                break;
            }
    for (int c = 0; c < gConfig.numOutputs; ++c)
        for (std::int32_t i = 0; i < frames; ++i) {
            const float in = gConfig.numInputs > 0 ? inputs[c % gConfig.numInputs][i] : 0.0f;
            outputs[c][i] = in * 0.5f + static_cast<float>((gFrame + i) % 1000) / 1000.0f + c;
        }
    gFrame += static_cast<std::uint32_t>(frames);
}

AEffect gEffect = [] {
    AEffect e{};
    e.magic = TEST_VST_MODULE_VARIANT == 5 ? VstFourCharCode('V', 's', 't', 'X') : kEffectMagic;
    e.dispatcher = TEST_VST_MODULE_VARIANT == 4 ? nullptr : &Dispatcher;
    e.setParameter = &SetParameter;
    e.getParameter = &GetParameter;
    e.numPrograms = 1;
    e.numParams = 5;
    e.numInputs = 2;
    e.numOutputs = 2;
    e.flags = effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks;
    e.uniqueID = VstFourCharCode('V', 'L', 'Q', 'F');
    e.processReplacing = &ProcessReplacing;
    return e;
}();

VstModuleRecord gRecord = [] {
    VstModuleRecord r{};
    std::memcpy(r.signature, kVstModuleSignature, sizeof r.signature);
    if (TEST_VST_MODULE_VARIANT == 1)
        r.signature[7] ^= 0x20;
    r.addressWord1 = static_cast<std::uintptr_t>(0x5A5AA5A5C3C33C3Cull);
    r.addressWord2 = r.addressWord1 ^ reinterpret_cast<std::uintptr_t>(&gEffect);
    return r;
}();

} // namespace

// The exported entry is the C symbol "main" (the variant without one exports
// another name); the label spares the compiler's rules for a program's main.
#if TEST_VST_MODULE_VARIANT == 3
#define TEST_VST_ENTRY_SYMBOL "VSTPluginMain"
#else
#define TEST_VST_ENTRY_SYMBOL "main"
#endif

extern "C" __attribute__((visibility("default"))) void*
TestVstModuleEntry(audioMasterCallback host) __asm__(TEST_VST_ENTRY_SYMBOL);

void* TestVstModuleEntry(audioMasterCallback host) {
    Report("entry", 0, 0, 0, 0.0f);
    gHost = host;
    Configure();
    gEffect.numParams = gConfig.numParams;
    gEffect.numInputs = gConfig.numInputs;
    gEffect.numOutputs = gConfig.numOutputs;
    if (TEST_VST_MODULE_VARIANT == 2)
        return nullptr;
    if (TEST_VST_MODULE_VARIANT == 7) {
        // A copy on the heap: a record that does not lie in the module's image.
        static std::unique_ptr<VstModuleRecord> outside(new VstModuleRecord(gRecord));
        return outside.get();
    }
    return &gRecord;
}

// Lets a test make the module call its host (from any thread).
extern "C" __attribute__((visibility("default"))) std::intptr_t
TestVstModuleCallHost(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                      float opt) {
    return gHost ? gHost(&gEffect, opcode, index, value, ptr, opt) : 0;
}
