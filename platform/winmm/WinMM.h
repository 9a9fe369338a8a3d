// The multimedia MIDI interface that the MIDI link is written against.
// This first share holds what the dispatcher needs to hand input buffers back
// to their port; the ports themselves come with the MIDI link.
#pragma once

#include "win32/Win32Types.h"

using MMRESULT = UINT;
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

struct HMIDIIN__;
using HMIDIIN = HMIDIIN__*;
struct HMIDIOUT__;
using HMIDIOUT = HMIDIOUT__*;

struct MIDIHDR {
    char* lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    MIDIHDR* lpNext;
    DWORD_PTR reserved;
    DWORD dwOffset;
    DWORD_PTR dwReserved[8];
};

constexpr DWORD MHDR_DONE = 0x1;
constexpr DWORD MHDR_PREPARED = 0x2;
constexpr DWORD MHDR_INQUEUE = 0x4;

// Gives a prepared buffer back to an open input port. A handle that is not an
// open port answers MMSYSERR_INVALHANDLE and the buffer is not touched.
MMRESULT midiInAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT headerSize);
