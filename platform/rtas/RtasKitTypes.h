// Types, codes and records shared by the RTAS plug-in kit stand-in, the
// plug-ins built on it and the host that loads them.
#pragma once

#include <cstdint>

using OSType = std::uint32_t;
using ComponentResult = std::int32_t;

constexpr ComponentResult noErr = 0;
// A control, chunk or page table that the process does not know.
constexpr ComponentResult kKitErrUnknownItem = -7001;
// NewPlugIn: building the plug-in's group failed with an exception.
constexpr ComponentResult kKitErrPlugInConstruction = -7002;
// NewPlugIn: the plug-in's factory gave no group.
constexpr ComponentResult kKitErrNoProcessGroup = -7003;
// SetStateChunk: the chunk the host supplied is damaged.
constexpr ComponentResult kKitErrBadChunk = -7004;
// WinPlugInOpen: the host's argument was not the one the kit accepts.
constexpr ComponentResult kKitErrWrongOpenArgument = -1;

// A four-character code: the first character in the most significant byte.
constexpr OSType KitFourCC(const char (&s)[5]) {
    return (static_cast<OSType>(static_cast<unsigned char>(s[0])) << 24) |
           (static_cast<OSType>(static_cast<unsigned char>(s[1])) << 16) |
           (static_cast<OSType>(static_cast<unsigned char>(s[2])) << 8) |
           static_cast<OSType>(static_cast<unsigned char>(s[3]));
}

// Rectangles of the kit: signed 16-bit, in the order top, left, bottom, right.
struct Rect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

// The host's drawing port of a plug-in window. Opaque to the plug-in; the
// DigiExt calls answer its native window and origin.
struct KitPort;
using GrafPtr = KitPort*;

// A custom chunk as the host stores it in its document: a 56-byte header whose
// first word is the whole record's size, then the plug-in's data.
struct SFicPlugInChunk {
    std::int32_t fSize; // header included, little-endian
    std::uint8_t fHeader[52];
    std::uint8_t fData[1]; // the plug-in's bytes follow
};
constexpr std::int32_t kFicPlugInChunkHeaderSize = 56;

// Stem formats: 0 mono, 1 stereo (two channels).
constexpr std::int32_t kStemFormatMono = 0;
constexpr std::int32_t kStemFormatStereo = 1;
