#include "TestVstProbe.h"

#include <mutex>

namespace {
std::mutex gLock;
std::vector<TestVstProbe::Call> gCalls;
} // namespace

extern "C" __attribute__((visibility("default"))) void
DruveTestVstProbe(const char* what, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                  float opt) {
    std::lock_guard<std::mutex> lock(gLock);
    gCalls.push_back(TestVstProbe::Call{what ? what : "", opcode, index, value, opt});
}

namespace TestVstProbe {

const std::vector<Call>& Calls() {
    return gCalls;
}

void Clear() {
    std::lock_guard<std::mutex> lock(gLock);
    gCalls.clear();
}

std::vector<std::int32_t> DispatcherOpcodes() {
    std::lock_guard<std::mutex> lock(gLock);
    std::vector<std::int32_t> out;
    for (const Call& c : gCalls)
        if (c.what == "dispatcher")
            out.push_back(c.opcode);
    return out;
}

bool EntryCalled() {
    std::lock_guard<std::mutex> lock(gLock);
    for (const Call& c : gCalls)
        if (c.what == "entry")
            return true;
    return false;
}

} // namespace TestVstProbe
