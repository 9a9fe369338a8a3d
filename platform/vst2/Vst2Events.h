// Events passed between host and plug-in with effProcessEvents and
// audioMasterProcessEvents: a list of pointers to MIDI and system-exclusive
// events. The list and its events belong to the sender for the length of the call.
#pragma once

#include <cstddef>
#include <cstdint>

enum VstEventTypes : std::int32_t {
    kVstMidiType = 1,
    kVstSysExType = 6,
};

// Any event; the type says which of the records below it really is.
struct VstEvent {
    std::int32_t type;
    std::int32_t byteSize;    // size of the record after these first two words
    std::int32_t deltaFrames; // sample frame of the block at which it happens
    std::int32_t flags;
    char data[16];
};

enum VstMidiEventFlags : std::int32_t {
    kVstMidiEventIsRealtime = 1 << 0,
};

struct VstMidiEvent {
    std::int32_t type; // kVstMidiType
    std::int32_t byteSize;
    std::int32_t deltaFrames;
    std::int32_t flags; // VstMidiEventFlags
    std::int32_t noteLength;
    std::int32_t noteOffset;
    char midiData[4]; // status and up to two data bytes, then 0
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

struct VstMidiSysexEvent {
    std::int32_t type; // kVstSysExType
    std::int32_t byteSize;
    std::int32_t deltaFrames;
    std::int32_t flags;
    std::int32_t dumpBytes; // length of the message, F0 to F7 inclusive
    std::intptr_t resvd1;
    char* sysexDump;
    std::intptr_t resvd2;
};

// The list. It is declared with room for two pointers; a sender with more
// events allocates the record larger.
struct VstEvents {
    std::int32_t numEvents;
    std::intptr_t reserved;
    VstEvent* events[2];
};

static_assert(sizeof(VstEvent) == 32);
static_assert(offsetof(VstEvent, data) == 16);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, noteLength) == 16);
static_assert(offsetof(VstMidiEvent, noteOffset) == 20);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);
static_assert(offsetof(VstMidiEvent, reserved1) == 30);
static_assert(offsetof(VstMidiEvent, reserved2) == 31);
static_assert(offsetof(VstMidiSysexEvent, dumpBytes) == 16);
#if UINTPTR_MAX > 0xFFFFFFFFu
static_assert(offsetof(VstMidiSysexEvent, resvd1) == 24);
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == 32);
static_assert(offsetof(VstMidiSysexEvent, resvd2) == 40);
static_assert(sizeof(VstMidiSysexEvent) == 48);
static_assert(offsetof(VstEvents, reserved) == 8);
static_assert(offsetof(VstEvents, events) == 16);
static_assert(sizeof(VstEvents) == 32);
#else
// 32-bit x86.
static_assert(offsetof(VstMidiSysexEvent, resvd1) == 20);
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == 24);
static_assert(offsetof(VstMidiSysexEvent, resvd2) == 28);
static_assert(sizeof(VstMidiSysexEvent) == 32);
static_assert(offsetof(VstEvents, reserved) == 4);
static_assert(offsetof(VstEvents, events) == 8);
static_assert(sizeof(VstEvents) == 16);
#endif
