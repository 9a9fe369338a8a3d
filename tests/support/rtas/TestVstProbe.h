// How the test VST module tells the test that loaded it what happened to it:
// it looks this function up in the test program (which exports it) and calls
// it for its entry and for every dispatcher call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" void DruveTestVstProbe(const char* what, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, float opt);

namespace TestVstProbe {

struct Call {
    std::string what; // "entry" or "dispatcher"
    std::int32_t opcode;
    std::int32_t index;
    std::intptr_t value;
    float opt;
};

// Every call reported since the last Clear.
const std::vector<Call>& Calls();
void Clear();
// The dispatcher opcodes reported, in order.
std::vector<std::int32_t> DispatcherOpcodes();
bool EntryCalled();

} // namespace TestVstProbe
