// libFuzzer target: what the instrument sends, through the link's receive
// side, into the remote synthesizer. The input is framed like the link's own
// receive target: the first byte seeds how the stream is cut into input
// buffers, the second sets the modes of the link and the editor and the
// announced expansion list, the rest is what the instrument sent: fed as
// system-exclusive buffers, then as short messages. Every dump, program
// change, mode change and list must leave the model in bounds.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/SharedHelpers.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/fuzz/FuzzLinkInput.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"

namespace {

struct Fixture {
    CRemoteMIDIImpl* link = nullptr; // owned by the synthesizer
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
};

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

Fixture& Get() {
    // Built once on the fuzzing thread, which owns the dispatcher; the
    // editor setup is read from an empty registry folder of its own.
    static Fixture fixture = [] {
        Fixture f;
        static char dir[] = "/tmp/druve-fuzz-remote-XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        Win32SetRegistryRoot(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        W35807::IRemoteSynth* made = CreateRemoteSynthWithLink(nullptr, [&f] {
            f.link = new CRemoteMIDIImpl();
            return f.link;
        });
        if (!made)
            std::abort();
        f.synth.reset(static_cast<W35807::CRemoteSynthImpl*>(made));
        f.link->AttachCallback(f.synth.get());
        return f;
    }();
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    Fixture& f = Get();
    CRemoteMIDIImpl* link = f.link;
    const std::uint8_t mode = fuzz_link_input::Configure(link, data[1]);
    f.synth->OnModeChange(link, mode);
    fuzz_link_input::Feed(link, data[0], data + 2, size - 2);
    // What the notify thread and the link posted runs here.
    PumpMessages();
    return 0;
}
