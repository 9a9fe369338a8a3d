/*
 * Collects what the test module reports and hands it to the test in the same process. The exported
 * C functions append each call to a shared log and keep the latest bytes under each name; the
 * TestVstProbe functions read both back or empty them. One mutex guards log and map, while the
 * configuration is passed out by address without it, so change that only when no module is reading
 * it.
 */
#include "TestVstProbe.h"

#include <map>
#include <mutex>

namespace {
std::mutex gLock;
std::vector<TestVstProbe::Call> gCalls;
std::map<std::string, std::vector<std::uint8_t>> gData;

constexpr TestVstModuleConfig kDefaultConfig{5, 2, 2, 0, 0, 0, 0, 16, 0};
TestVstModuleConfig gConfig = kDefaultConfig;
} // namespace

extern "C" __attribute__((visibility("default"))) void
DruveTestVstProbe(const char* what, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                  float opt) {
    std::lock_guard<std::mutex> lock(gLock);
    // A null name is stored as an empty string, since a std::string cannot be built from a null
    // pointer.
    gCalls.push_back(TestVstProbe::Call{what ? what : "", opcode, index, value, opt});
}

extern "C" __attribute__((visibility("default"))) void
DruveTestVstProbeData(const char* what, const std::uint8_t* data, std::int32_t size) {
    std::lock_guard<std::mutex> lock(gLock);
    // Replaces the earlier bytes of that name. Null data or a size of zero or less gives an empty
    // range, so the name is then kept with no bytes.
    gData[what ? what : ""].assign(data, data + (data && size > 0 ? size : 0));
}

extern "C" __attribute__((visibility("default"))) TestVstModuleConfig* DruveTestVstConfig() {
    return &gConfig;
}

namespace TestVstProbe {

const std::vector<Call>& Calls() {
    return gCalls;
}

void Clear() {
    std::lock_guard<std::mutex> lock(gLock);
    gCalls.clear();
    gData.clear();
}

std::vector<std::int32_t> DispatcherOpcodes() {
    std::lock_guard<std::mutex> lock(gLock);
    std::vector<std::int32_t> out;
    for (const Call& c : gCalls)
        if (c.what == "dispatcher")
            out.push_back(c.opcode);
    return out;
}

std::vector<Call> CallsOf(const std::string& what) {
    std::lock_guard<std::mutex> lock(gLock);
    std::vector<Call> out;
    for (const Call& c : gCalls)
        if (c.what == what)
            out.push_back(c);
    return out;
}

bool EntryCalled() {
    std::lock_guard<std::mutex> lock(gLock);
    for (const Call& c : gCalls)
        if (c.what == "entry")
            return true;
    return false;
}

std::vector<std::uint8_t> Data(const std::string& what) {
    std::lock_guard<std::mutex> lock(gLock);
    const auto it = gData.find(what);
    return it == gData.end() ? std::vector<std::uint8_t>{} : it->second;
}

TestVstModuleConfig& Config() {
    return gConfig;
}

void ResetConfig() {
    // Assigned in place, so pointers and references already handed out stay valid and see the
    // defaults.
    gConfig = kDefaultConfig;
}

} // namespace TestVstProbe
