// For tests that build adaptor processes in the test program: a configuration
// whose module path is the good test VST module, and the way to make that
// module call its host. The test target defines TEST_VST_MODULE_DIR and
// exports its symbols (the module finds the probe in it).
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "VstAdaptorConfig.h"

namespace adaptor_test {

inline std::string ModulePath() {
    return std::string(TEST_VST_MODULE_DIR) + "/libtest_vst_module_good.so";
}

// The shipped configuration text, with the module found at the test module
// and the auxiliary outputs switched as asked.
inline VstAdaptorConfig MakeConfig(bool auxiliaryOutputs = false) {
    return VstAdaptorConfig(std::string("Lumo Plug-In FX\nLUFX\tPELK\\Plug-Ins\\VST\\Lumo Plug-In "
                                        "FX.dll\tVLQF\tnone\t") +
                                (auxiliaryOutputs ? "1" : "0"),
                            [](const std::string&) { return ModulePath(); });
}

// The loaded test module calls its host (from the calling thread).
inline std::intptr_t ModuleCallsHost(std::int32_t opcode, std::int32_t index = 0,
                                     std::intptr_t value = 0, void* ptr = nullptr,
                                     float opt = 0.0f) {
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return 0;
    using Call = std::intptr_t (*)(std::int32_t, std::int32_t, std::intptr_t, void*, float);
    void* symbol = dlsym(module, "TestVstModuleCallHost");
    Call call = nullptr;
    static_assert(sizeof call == sizeof symbol);
    __builtin_memcpy(&call, &symbol, sizeof call);
    const std::intptr_t answer = call ? call(opcode, index, value, ptr, opt) : 0;
    dlclose(module);
    return answer;
}

} // namespace adaptor_test
