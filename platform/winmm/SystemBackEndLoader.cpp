// The system back end's entry points for this library: the back end's own
// library is loaded the first time a system port is listed, and kept until
// UnloadSystemBackEnd (the devices it made and its JACK client live in it).
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "SystemBackEnd.h"

namespace winmm_detail {

namespace {

// The real folder of a file, or empty.
std::string FolderOf(const char* file) {
    char resolved[PATH_MAX];
    if (!file || !*file || !realpath(file, resolved))
        return {};
    std::string path = resolved;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The folder of the binary this code is part of: the plug-in, the adaptor, a
// program or a test.
std::string OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FolderOf), &info) != 0) {
        std::string folder = FolderOf(info.dli_fname);
        if (!folder.empty())
            return folder;
    }
    // The main program, which may have been started by a relative name.
    return FolderOf("/proc/self/exe");
}

// The places the back end may be, in order. Only fixed places: never the
// working folder or a folder named by the environment.
std::string FindLibrary() {
    const std::string own = OwnFolder();
    if (own.empty())
        return {};
    const std::string tree = DRUVE_BUILD_TREE;
    std::string candidates[2];
    if (own.compare(0, tree.size() + 1, tree + "/") == 0) {
        candidates[0] = std::string(DRUVE_MODULE_BUILD_DIR) + "/" + kSystemBackEndLibrary;
    } else {
        candidates[0] = own + "/../druve/" + kSystemBackEndLibrary;
        candidates[1] = own + "/../" + DRUVE_MODULE_INSTALL_DIR + "/" + kSystemBackEndLibrary;
    }
    for (const std::string& path : candidates) {
        if (!path.empty() && access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}

// The loaded library and its table; the table is also read without the lock.
std::mutex gLoadLock;
void* gLibrary = nullptr;
bool gTried = false; // a load was tried since the last unload
std::atomic<const SystemBackEnd*> gLoaded{nullptr};

const SystemBackEnd* Load() {
    std::lock_guard<std::mutex> lock(gLoadLock);
    if (gTried)
        return gLoaded.load();
    gTried = true;
    const std::string path = FindLibrary();
    if (path.empty()) {
        // Without it the editor runs with the loopback ports only.
        std::fprintf(stderr, "DRUVE Editor: no system MIDI ports: %s not found\n",
                     kSystemBackEndLibrary);
        return nullptr;
    }
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "DRUVE Editor: no system MIDI ports: %s\n", dlerror());
        return nullptr;
    }
    using Entry = const SystemBackEnd* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, kSystemBackEndEntry));
    const SystemBackEnd* answer = entry ? entry() : nullptr;
    if (!answer || answer->version != kSystemBackEndVersion) {
        std::fprintf(stderr, "DRUVE Editor: no system MIDI ports: %s is of another build\n",
                     path.c_str());
        dlclose(library);
        return nullptr;
    }
    gLibrary = library;
    gLoaded = answer;
    return answer;
}

} // namespace

void SilenceSystemBackEnd() {
    if (const SystemBackEnd* backEnd = Load())
        backEnd->silence();
}

void ReleaseSystemListings() {
    if (const SystemBackEnd* backEnd = gLoaded.load())
        backEnd->releaseListings();
}

void AppendSystemInputs(std::vector<std::shared_ptr<InputDevice>>& list) {
    if (const SystemBackEnd* backEnd = Load())
        backEnd->appendInputs(list);
}

void AppendSystemOutputs(std::vector<std::shared_ptr<OutputDevice>>& list) {
    if (const SystemBackEnd* backEnd = Load())
        backEnd->appendOutputs(list);
}

bool UnloadSystemBackEnd() {
    std::lock_guard<std::mutex> lock(gLoadLock);
    gTried = false;
    const SystemBackEnd* backEnd = gLoaded.load();
    if (!backEnd)
        return true;
    if (!backEnd->unload()) {
        gTried = true; // kept, and used as it is
        return false;
    }
    gLoaded = nullptr;
    dlclose(gLibrary);
    gLibrary = nullptr;
    return true;
}

} // namespace winmm_detail
