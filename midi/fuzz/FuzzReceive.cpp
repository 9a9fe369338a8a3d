// libFuzzer target: the link's receive side on arbitrary input. The first
// byte seeds how the stream is cut into input buffers, the second sets the
// instrument's mode and the announced expansion list, the rest is what the
// instrument sent: fed as system-exclusive buffers, then as short messages.
// Whatever reaches the callback must carry numbers within their ranges.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/SharedHelpers.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/fuzz/FuzzLinkInput.h"
#include "win32/Win32.h"

namespace {

// Aborts by itself rather than through assert, so the checks stay active in builds that define
// NDEBUG and libFuzzer reports the input as a crash.
void Check(bool ok) {
    if (!ok)
        std::abort();
}

// The receiving end of the link during fuzzing. It keeps no state: an override checks its
// arguments where there is a rule for them and returns a fixed or simply derived answer, so a
// broken range shows up in the very callback that received it.
struct CheckingCallback : W35807::IRemoteMIDICallback {
    void OnShortMessage(W35807::IRemoteMIDI*, std::int64_t, const std::uint8_t* b, std::uint32_t n,
                        std::int32_t) override {
        Check(b && n >= 1 && n <= 3);
    }
    void OnProgramChange(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number) override {
        // Bank 6 + LSB for MSB 121: at most 133.
        Check(bank >= 0 && bank <= 133 && number >= 0 && number <= 127);
    }
    RemoteResult OnModeData(W35807::IRemoteMIDI*, const std::uint8_t* m) override {
        Check(m != nullptr);
        return 0;
    }
    // The common end of the dump and list callbacks. A null pointer is accepted only together with
    // a length of 0, and the length may not exceed what the decoder can hold. An empty block is
    // answered with kRemoteFailed and a filled one with 0, so the link is handed both kinds of
    // result.
    static RemoteResult Block(const std::uint8_t* d, std::uint32_t n) {
        Check(n == 0 || d != nullptr);
        Check(n <= SevenBitDecoder::kMaxMessageBytes);
        return n ? 0 : kRemoteFailed;
    }
    RemoteResult OnCurrentProgramDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                                      std::uint32_t n) override {
        return Block(d, n);
    }
    RemoteResult OnCurrentCombiDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                                    std::uint32_t n) override {
        return Block(d, n);
    }
    RemoteResult OnCurrentMultiDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                                    std::uint32_t n) override {
        return Block(d, n);
    }
    RemoteResult OnProgramDump(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number,
                               const std::uint8_t* d, std::uint32_t n) override {
        // The number may be -1 as well as 0 to 127, while the bank may not be negative.
        Check(bank >= 0 && bank < 128 && number >= -1 && number < 128);
        return Block(d, n);
    }
    RemoteResult OnCombiDump(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number,
                             const std::uint8_t* d, std::uint32_t n) override {
        Check(bank >= 0 && bank < 128 && number >= -1 && number < 128);
        return Block(d, n);
    }
    RemoteResult OnDrumKitDump(W35807::IRemoteMIDI*, std::int32_t bank, std::int32_t number,
                               const std::uint8_t* d, std::uint32_t n) override {
        // The two banks hold 32 and 16 kits, which together give the limit of 48 in
        // OnDrumKitParameterChange. Bank 1 therefore needs its own, lower bound.
        Check((bank == 0 && number >= -1 && number < 32) ||
              (bank == 1 && number >= -1 && number < 16));
        return Block(d, n);
    }
    RemoteResult OnMultiDump(W35807::IRemoteMIDI*, std::int32_t entry, const std::uint8_t* d,
                             std::uint32_t n) override {
        // Unlike the program, combi and kit numbers, an entry may not be -1 here.
        Check(entry >= 0 && entry < 128);
        return Block(d, n);
    }
    RemoteResult OnSeqHeaderDump(W35807::IRemoteMIDI*, std::int32_t entry, const std::uint8_t* d,
                                 std::uint32_t n) override {
        Check(entry >= 0 && entry < 128);
        return Block(d, n);
    }
    RemoteResult OnGlobalDump(W35807::IRemoteMIDI*, const std::uint8_t* d,
                              std::uint32_t n) override {
        return Block(d, n);
    }
    RemoteResult OnArpPatternDump(W35807::IRemoteMIDI*, std::int32_t p, const std::uint8_t* d,
                                  std::uint32_t n) override {
        // The upper bound is the one OnArpPatternParameterChange uses, but that callback does not
        // accept -1.
        Check(p >= -1 && p < 1028);
        return Block(d, n);
    }
    RemoteResult OnFavoritesDump(W35807::IRemoteMIDI*, std::int32_t i, const std::uint8_t* d,
                                 std::uint32_t n) override {
        Check(i >= -1 && i < 64);
        return Block(d, n);
    }
    RemoteResult OnDump09(W35807::IRemoteMIDI*, std::int32_t entry, const std::uint8_t* d,
                          std::uint32_t n) override {
        Check(entry >= 0 && entry < 128);
        return Block(d, n);
    }
    RemoteResult OnBankInfo(W35807::IRemoteMIDI*, std::int32_t,
                            W35807::BankInfoRecord* r) override {
        // The record is required even though its contents are not examined. The answer is 1, where
        // the other callbacks with a RemoteResult give 0 or kRemoteFailed.
        Check(r != nullptr);
        return 1;
    }
    RemoteResult OnExpansionBankList(W35807::IRemoteMIDI*, std::int32_t, W35807::BankInfoRecord*,
                                     const std::uint8_t* d, std::uint32_t n) override {
        return Block(d, n);
    }
    RemoteResult OnExpansionItemList(W35807::IRemoteMIDI*, std::int32_t, std::int32_t bank,
                                     W35807::BankInfoRecord*, const std::uint8_t* d,
                                     std::uint32_t n) override {
        Check(bank >= 0 && bank < 256);
        return Block(d, n);
    }
    void OnMasterVolume(W35807::IRemoteMIDI*, std::int32_t v) override {
        // Two data bytes of seven bits each reach at most 127 * 128 + 127 = 16383.
        Check(v >= 0 && v < 16384);
    }
    RemoteResult OnModeChange(W35807::IRemoteMIDI*, std::int32_t) override { return 0; }
    void OnParameterChange(W35807::IRemoteMIDI*, std::int32_t mode, std::int32_t,
                           std::int32_t) override {
        Check(mode >= 0 && mode < 256);
    }
    RemoteResult OnDrumKitParameterChange(W35807::IRemoteMIDI*, std::int32_t kit, std::int32_t hi,
                                          std::int32_t lo, std::int32_t) override {
        // The kit is a single running number over both banks, 0 to 47, unlike the bank and number
        // pair of OnDrumKitDump.
        Check(kit >= 0 && kit < 48 && hi >= 0 && hi < 128 && lo >= 0 && lo < 128);
        return 0;
    }
    RemoteResult OnArpPatternParameterChange(W35807::IRemoteMIDI*, std::int32_t pattern,
                                             std::int32_t, std::int32_t, std::int32_t,
                                             std::int32_t) override {
        Check(pattern >= 0 && pattern < 1028);
        return 0;
    }
    void OnTrackProgramChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t track,
                              std::int32_t bank, std::int32_t program) override {
        // The bank may be -1 here, which OnProgramChange does not allow; the upper limit of 133 is
        // the same.
        Check(track >= 0 && track < 16 && bank >= -1 && bank <= 133 && program >= 0 &&
              program < 128);
    }
    std::int32_t GetPartChannel(W35807::IRemoteMIDI*, std::int32_t, std::int32_t track) override {
        // Spreads the tracks over channels 0 to 3, so that several tracks share a channel: 1, 5, 9
        // and 13 all answer 1.
        return track & 3;
    }
    void OnSequencerRunning(W35807::IRemoteMIDI*, std::uint8_t, bool, bool) override {}
    void OnExBankInfo() override {}
};

// Exists before the link is created on the first input and outlasts it at exit, so the pointer
// given to AttachCallback stays valid while the link shuts down.
CheckingCallback gCallback;

// One link serves the whole run and is built on first use. State that Configure does not set and
// Feed's closing reset does not clear can therefore carry over from one input to the next.
CRemoteMIDIImpl* Link() {
    // Destroyed at exit before the kernel layer's own objects, so that its
    // notify thread ends first.
    static std::unique_ptr<CRemoteMIDIImpl> link = [] {
        std::unique_ptr<CRemoteMIDIImpl> l(new CRemoteMIDIImpl());
        l->AttachCallback(&gCallback);
        return l;
    }();
    return link.get();
}

} // namespace

// Called by libFuzzer once per input, with data that is valid only during the call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both leading bytes must be present. An input of exactly two is accepted: Feed then gets a
    // size of 0 and its loops do not run.
    if (size < 2)
        return 0;
    CRemoteMIDIImpl* link = Link();
    // The state has to be in place before any byte is fed. A setup byte of 0x2A, for example,
    // gives mode 2, the GM2 bank map on, function 0x14 and an expected length of 184.
    fuzz_link_input::Configure(link, data[1]);
    fuzz_link_input::Feed(link, data[0], data + 2, size - 2);
    // Notices of large dumps go to the link's own thread.
    MSG msg;
    // The null window takes in every message queued for this thread, so notices do not pile up
    // over many inputs. The loop does not wait: a notice posted after the queue runs empty is
    // dispatched during a later input.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    // To libFuzzer 0 is the normal result; -1 would keep the input out of the corpus.
    return 0;
}
