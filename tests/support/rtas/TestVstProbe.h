// How the test VST module and the test that loaded it talk: the module looks
// these functions up in the test program (which exports them), takes its
// shape from the configuration when it is loaded, and reports its entry,
// every dispatcher call, the events and blocks it receives and the data it is
// given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The test module's shape, read by its entry each time it is loaded.
struct TestVstModuleConfig {
    std::int32_t numParams;  // 1..16: names "Cutoff", "Resonance", "Drive", "", "Mix",
                             // then "Param5"...; every one but index 2 is automatable
    std::int32_t numInputs;  // 0..8
    std::int32_t numOutputs; // 1..8
    std::int32_t valueTexts; // non-zero: answers the value-text requests of effVendorSpecific
    std::int32_t sizeOnOpen; // non-zero: asks for sizeWidth x sizeHeight while its editor opens
    std::int32_t sizeWidth;
    std::int32_t sizeHeight;
    std::int32_t bankSize; // bytes of the bank chunk, 0..4096
    std::uint8_t bankSeed; // after the four bytes "bank": seed, seed + 1, ... (mod 256)
};

extern "C" void DruveTestVstProbe(const char* what, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, float opt);
extern "C" void DruveTestVstProbeData(const char* what, const std::uint8_t* data,
                                      std::int32_t size);
extern "C" TestVstModuleConfig* DruveTestVstConfig();

namespace TestVstProbe {

struct Call {
    std::string what; // "entry", "dispatcher", "midi", "sysex", "process", "nonsilent"
    std::int32_t opcode;
    std::int32_t index;
    std::intptr_t value;
    float opt;
};

// Every call reported since the last Clear. Read it only while no other
// thread reports.
const std::vector<Call>& Calls();
// Forgets the calls and the data (not the configuration).
void Clear();
// The dispatcher opcodes reported, in order.
std::vector<std::int32_t> DispatcherOpcodes();
// The reports of one kind, in order.
std::vector<Call> CallsOf(const std::string& what);
bool EntryCalled();
// The bytes last reported under that name ("setchunk": what effSetChunk gave).
std::vector<std::uint8_t> Data(const std::string& what);
// The module's configuration for its next load; Reset brings back the
// default shape: 5 parameters, 2 inputs, 2 outputs, no value texts, no
// resize, a bank of 16 bytes.
TestVstModuleConfig& Config();
void ResetConfig();

} // namespace TestVstProbe
