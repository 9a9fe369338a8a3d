// The result of every request and send of the MIDI link.
#pragma once

#include <cstdint>

using RemoteResult = std::uint32_t;

constexpr RemoteResult kRemoteOk = 0;
// The operation has no message for the entry or bank it was given.
constexpr RemoteResult kRemoteNotSupported = 1;
// Link not open, modal wait impossible, or an unexpected error reply.
constexpr RemoteResult kRemoteFailed = 0x80000001u;
constexpr RemoteResult kRemoteCancelled = 0x80000002u;
// Another transaction is active; nothing was queued.
constexpr RemoteResult kRemoteBusy = 0x80000003u;
constexpr RemoteResult kRemoteTimeOut = 0x80000004u;
constexpr RemoteResult kRemoteQueueFull = 0x80000005u;
// Preset data refused by the command executor itself.
constexpr RemoteResult kRemotePresetRefused = 0xC0000041u;

// True for a failure: bit 31 set, as in the link's own failures and the
// instrument's error codes. Success and "not supported" are no failures.
constexpr bool RemoteFailed(RemoteResult r) {
    return (r & 0x80000000u) != 0;
}

// The instrument's status reply 24 with a nonzero code: 01 to 05 and 40 map to
// 0xC0000001 to 0xC0000005 and 0xC0000040, any other code to 0xC00000FF.
constexpr RemoteResult RemoteInstrumentError(std::uint8_t code) {
    return ((code >= 1 && code <= 5) || code == 0x40) ? 0xC0000000u | code : 0xC00000FFu;
}
// True for the instrument's error codes (bit 30 set).
constexpr bool IsRemoteInstrumentError(RemoteResult r) {
    return (r & 0x40000000u) != 0;
}
