// A VST 2 effect module of our own make for the adaptor's tests. Its entry
// answers the private record that tags our modules, with the effect record's
// address split into two words. TEST_VST_MODULE_VARIANT builds the faulty
// variants the loader must refuse:
//   0 a good module            4 an effect record without a dispatcher
//   1 a wrong signature        5 a wrong magic
//   2 an entry answering null  6 a wrong answer to effIdentify
//   3 no entry named "main"    7 a record outside the module's image
// It reports its entry and every dispatcher call to the test program.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "VstModuleRecord.h"
#include "vst2/Vst2.h"

#ifndef TEST_VST_MODULE_VARIANT
#define TEST_VST_MODULE_VARIANT 0
#endif

namespace {

using Probe = void (*)(const char*, std::int32_t, std::int32_t, std::intptr_t, float);

void Report(const char* what, std::int32_t opcode, std::int32_t index, std::intptr_t value,
            float opt) {
    static Probe probe = reinterpret_cast<Probe>(dlsym(RTLD_DEFAULT, "DruveTestVstProbe"));
    if (probe)
        probe(what, opcode, index, value, opt);
}

constexpr int kParams = 5;
float gParams[kParams] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
const char* const kParamNames[kParams] = {"Cutoff", "Resonance", "Drive", "", "Mix"};
ERect gRect{0, 0, 300, 400};
std::uint8_t gBank[16] = {'b', 'a', 'n', 'k', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
audioMasterCallback gHost = nullptr;

std::intptr_t Dispatcher(AEffect*, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                         void* ptr, float opt) {
    Report("dispatcher", opcode, index, value, opt);
    switch (opcode) {
    case effIdentify:
        return TEST_VST_MODULE_VARIANT == 6 ? 0 : VstFourCharCode('N', 'v', 'E', 'f');
    case effGetParamName:
        if (ptr && index >= 0 && index < kParams)
            std::strcpy(static_cast<char*>(ptr), kParamNames[index]);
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
        return 1;
    case effGetChunk:
        if (ptr)
            *static_cast<void**>(ptr) = gBank;
        return sizeof gBank;
    default:
        return 0;
    }
}

void SetParameter(AEffect*, std::int32_t index, float value) {
    if (index >= 0 && index < kParams)
        gParams[index] = value;
}

float GetParameter(AEffect*, std::int32_t index) {
    return index >= 0 && index < kParams ? gParams[index] : 0.0f;
}

void ProcessReplacing(AEffect*, float** inputs, float** outputs, std::int32_t frames) {
    for (int c = 0; c < 2; ++c)
        for (std::int32_t i = 0; i < frames; ++i)
            outputs[c][i] = inputs[c][i] * 0.5f;
}

AEffect gEffect = [] {
    AEffect e{};
    e.magic = TEST_VST_MODULE_VARIANT == 5 ? VstFourCharCode('V', 's', 't', 'X') : kEffectMagic;
    e.dispatcher = TEST_VST_MODULE_VARIANT == 4 ? nullptr : &Dispatcher;
    e.setParameter = &SetParameter;
    e.getParameter = &GetParameter;
    e.numPrograms = 1;
    e.numParams = kParams;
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
    if (TEST_VST_MODULE_VARIANT == 2)
        return nullptr;
    if (TEST_VST_MODULE_VARIANT == 7) {
        // A copy on the heap: a record that does not lie in the module's image.
        static std::unique_ptr<VstModuleRecord> outside(new VstModuleRecord(gRecord));
        return outside.get();
    }
    return &gRecord;
}

// Lets a test make the module call its host.
extern "C" __attribute__((visibility("default"))) std::intptr_t
TestVstModuleCallHost(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                      float opt) {
    return gHost ? gHost(&gEffect, opcode, index, value, ptr, opt) : 0;
}
