#include "cairo/LazyCairo.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lazy_cairo {

namespace {

// The soname the package depends on; kept loaded for the life of the process,
// since surfaces and fonts made by it may outlive any one of its users.
constexpr char kLibrary[] = "libcairo.so.2";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "DRUVE Editor: the drawing library %s cannot be used: %s\n", kLibrary,
                 what ? what : "unknown error");
    std::abort();
}

} // namespace

void* Function(const char* name) {
    static void* library = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library)
            Fail(dlerror());
    });
    void* function = dlsym(library, name);
    if (!function)
        Fail(name);
    return function;
}

} // namespace lazy_cairo
