// A link callback that takes every report and keeps nothing: every dump is
// accepted, bank information is declined, every part is on channel 0. Tests
// and benchmarks derive from it and override only what they watch.
#pragma once

#include <cstdint>

#include "midi/IRemoteMIDI.h"

// Gives link callbacks a neutral answer, so that a derived class writes only the ones its test is
// about. The dump callbacks that carry a length drop the link, the indices and the data pointer,
// and pass the length to the virtual TakeDump, whose answer goes back to the link unchanged.
// Overriding TakeDump therefore counts or refuses all of those at once. Overriding a single dump
// callback bypasses TakeDump unless the override calls it. The class has no data members, so
// whatever a test wants to remember lives in the derived class.
class AcceptingRemoteMIDICallback : public W35807::IRemoteMIDICallback {
public:
    // Each of the dump callbacks below hands its data's length here and
    // answers what this answers (0: the dump is taken).
    virtual RemoteResult TakeDump(std::uint32_t length) {
        (void)length;
        // An override that returns something else changes the answer of each callback that
        // forwards here, whatever kind of dump it reports.
        return 0;
    }

    void OnShortMessage(W35807::IRemoteMIDI*, std::int64_t, const std::uint8_t*, std::uint32_t,
                        std::int32_t) override {}
    void OnProgramChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t) override {}
    // Mode data arrives without a length, so it does not pass through TakeDump, and a count kept
    // there misses it.
    RemoteResult OnModeData(W35807::IRemoteMIDI*, const std::uint8_t*) override { return 0; }
    RemoteResult OnCurrentProgramDump(W35807::IRemoteMIDI*, const std::uint8_t*,
                                      std::uint32_t n) override {
        // Only the length survives this call. A test that looks at the bytes has to override the
        // callback itself.
        return TakeDump(n);
    }
    RemoteResult OnCurrentCombiDump(W35807::IRemoteMIDI*, const std::uint8_t*,
                                    std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnCurrentMultiDump(W35807::IRemoteMIDI*, const std::uint8_t*,
                                    std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnProgramDump(W35807::IRemoteMIDI*, std::int32_t, std::int32_t,
                               const std::uint8_t*, std::uint32_t n) override {
        // The two integers are dropped as well, so TakeDump cannot tell which program was sent,
        // nor a program from a combi.
        return TakeDump(n);
    }
    RemoteResult OnCombiDump(W35807::IRemoteMIDI*, std::int32_t, std::int32_t, const std::uint8_t*,
                             std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnDrumKitDump(W35807::IRemoteMIDI*, std::int32_t, std::int32_t,
                               const std::uint8_t*, std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnMultiDump(W35807::IRemoteMIDI*, std::int32_t, const std::uint8_t*,
                             std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnSeqHeaderDump(W35807::IRemoteMIDI*, std::int32_t, const std::uint8_t*,
                                 std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnGlobalDump(W35807::IRemoteMIDI*, const std::uint8_t*, std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnArpPatternDump(W35807::IRemoteMIDI*, std::int32_t, const std::uint8_t*,
                                  std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnFavoritesDump(W35807::IRemoteMIDI*, std::int32_t, const std::uint8_t*,
                                 std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnDump09(W35807::IRemoteMIDI*, std::int32_t, const std::uint8_t*,
                          std::uint32_t n) override {
        return TakeDump(n);
    }
    RemoteResult OnBankInfo(W35807::IRemoteMIDI*, std::int32_t, W35807::BankInfoRecord*) override {
        // Nonzero declines. The record is left as the caller passed it, so a test that needs bank
        // information must override this, fill the record and answer 0.
        return 1;
    }
    RemoteResult OnExpansionBankList(W35807::IRemoteMIDI*, std::int32_t, W35807::BankInfoRecord*,
                                     const std::uint8_t*, std::uint32_t) override {
        // Answers 0 directly although data and a length are supplied: expansion lists do not count
        // as dumps in TakeDump.
        return 0;
    }
    RemoteResult OnExpansionItemList(W35807::IRemoteMIDI*, std::int32_t, std::int32_t,
                                     W35807::BankInfoRecord*, const std::uint8_t*,
                                     std::uint32_t) override {
        return 0;
    }
    void OnMasterVolume(W35807::IRemoteMIDI*, std::int32_t) override {}
    RemoteResult OnModeChange(W35807::IRemoteMIDI*, std::int32_t) override { return 0; }
    void OnParameterChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t,
                           std::int32_t) override {}
    RemoteResult OnDrumKitParameterChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t,
                                          std::int32_t, std::int32_t) override {
        // The parameter change is acknowledged but not applied anywhere, since no kit is kept
        // here.
        return 0;
    }
    RemoteResult OnArpPatternParameterChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t,
                                             std::int32_t, std::int32_t, std::int32_t) override {
        return 0;
    }
    void OnTrackProgramChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t) override {}
    std::int32_t GetPartChannel(W35807::IRemoteMIDI*, std::int32_t, std::int32_t) override {
        // The arguments are ignored, so all parts share one channel. A test that must tell parts
        // apart by channel has to override this.
        return 0;
    }
    void OnSequencerRunning(W35807::IRemoteMIDI*, std::uint8_t, bool, bool) override {}
    void OnExBankInfo() override {}
};
