// libFuzzer target: a data file or chunk loaded into the remote synthesizer.
// The input is the stream as it stands (so the data files' seeds serve as
// they are); its size picks the caller's index, whether it comes as a chunk
// and whether the synthesizer believes itself connected (the link is closed,
// so every transmit fails and must leave the model as it was). Every type the
// reader finds must leave the model in bounds.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "datafiles/ModifiedFlags.h"
#include "midi/IRemoteMIDI.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"

namespace {

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

W35807::CRemoteSynthImpl& Synth() {
    // Built once on the fuzzing thread, which owns the dispatcher, over an
    // empty registry folder of its own.
    static std::unique_ptr<W35807::CRemoteSynthImpl> synth = [] {
        static char dir[] = "/tmp/druve-fuzz-load-XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        Win32SetRegistryRoot(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        W35807::IRemoteSynth* made = CreateRemoteSynth(nullptr);
        if (!made)
            std::abort();
        auto* s = static_cast<W35807::CRemoteSynthImpl*>(made);
        s->SetBlockingPause([](std::uint32_t) {});
        return std::unique_ptr<W35807::CRemoteSynthImpl>(s);
    }();
    return *synth;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::int32_t kIndexes[8] = {0, 1, 2, 4, 9, 47, 63, 1032};
    W35807::CRemoteSynthImpl& synth = Synth();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes, std::ios_base::binary);
    synth.MarkConnected((size >> 3) & 1);
    if ((size >> 4) & 1) {
        synth.LoadChunk(in, (size >> 5) & 1, (size >> 6) & 1);
    } else {
        LoadedItemSet items;
        synth.LoadFromStream(in, kIndexes[size & 7], false, false, &items);
    }
    synth.MarkConnected(false);
    synth.SetTransmitOnConnect(false);
    PumpMessages();
    return 0;
}
