// The multimedia MIDI interface that the MIDI link is written against: device
// lists, input and output ports with callback functions, prepared buffers for
// system-exclusive data, and the timer capabilities.
//
// Devices are the in-process loopback ports that tests create (WinMMLoopback.h)
// followed by the system's ports (ALSA sequencer and JACK through RtMidi); a
// device id is the position in that list at the moment of the call.
//
// Callbacks run on a thread of the port ("driver thread"), never on the caller's
// thread, except the buffers returned by midiInReset and midiOutReset, which are
// reported on the calling thread before the call returns.
#pragma once

#include "win32/Win32Types.h"

using MMRESULT = UINT;
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MIDIERR_UNPREPARED = 64;
constexpr MMRESULT MIDIERR_STILLPLAYING = 65;
constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;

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
// Set with MHDR_DONE when the device could not take the buffer's bytes (a
// back end that refused them, a port that went away): the buffer is done but
// its message did not leave.
constexpr DWORD MHDR_FAILED = 0x100;

// Names of system ports are kept whole (ALSA and JACK names are often longer
// than the 32 characters of the original structure).
constexpr UINT MAXPNAMELEN = 256;

struct MIDIINCAPSA {
    WORD wMid;
    WORD wPid;
    DWORD vDriverVersion;
    char szPname[MAXPNAMELEN];
    DWORD dwSupport;
};

struct MIDIOUTCAPSA {
    WORD wMid;
    WORD wPid;
    DWORD vDriverVersion;
    char szPname[MAXPNAMELEN];
    WORD wTechnology;
    WORD wVoices;
    WORD wNotes;
    WORD wChannelMask;
    DWORD dwSupport;
};
constexpr WORD MOD_MIDIPORT = 1;

// Open flags: the callback argument is a function of type MIDICALLBACK.
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_FUNCTION = 0x00030000;

// Callback messages.
constexpr UINT MIM_OPEN = 0x3C1;
constexpr UINT MIM_CLOSE = 0x3C2;
constexpr UINT MIM_DATA =
    0x3C3; // p1: message bytes, first in the low 8 bits; p2: ms since midiInStart
constexpr UINT MIM_LONGDATA = 0x3C4; // p1: MIDIHDR*; p2: ms since midiInStart
constexpr UINT MIM_ERROR = 0x3C5;
constexpr UINT MIM_LONGERROR = 0x3C6; // p1: MIDIHDR* holding an incomplete message
constexpr UINT MOM_OPEN = 0x3C7;
constexpr UINT MOM_CLOSE = 0x3C8;
constexpr UINT MOM_DONE = 0x3C9; // p1: MIDIHDR* whose data has left the port

// handle is the HMIDIIN or HMIDIOUT of the port, instance the value given to open.
using MIDICALLBACK = void (*)(void* handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                              DWORD_PTR param2);

UINT midiInGetNumDevs();
UINT midiOutGetNumDevs();
MMRESULT midiInGetDevCapsA(UINT_PTR deviceId, MIDIINCAPSA* caps, UINT capsSize);
MMRESULT midiOutGetDevCapsA(UINT_PTR deviceId, MIDIOUTCAPSA* caps, UINT capsSize);

// callback is a MIDICALLBACK cast to DWORD_PTR when flags is CALLBACK_FUNCTION.
MMRESULT midiInOpen(HMIDIIN* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance,
                    DWORD flags);
// Incoming data is delivered only between midiInStart and midiInStop/midiInReset.
MMRESULT midiInStart(HMIDIIN handle);
// Stops input; a partly filled buffer is returned (MIM_LONGDATA) on the calling thread.
MMRESULT midiInStop(HMIDIIN handle);
// Stops input and returns every queued buffer (MIM_LONGDATA, MHDR_DONE) on the calling thread.
MMRESULT midiInReset(HMIDIIN handle);
// MIDIERR_STILLPLAYING while buffers are queued.
MMRESULT midiInClose(HMIDIIN handle);
MMRESULT midiInPrepareHeader(HMIDIIN handle, MIDIHDR* header, UINT headerSize);
MMRESULT midiInUnprepareHeader(HMIDIIN handle, MIDIHDR* header, UINT headerSize);
// Gives a prepared buffer to an open input port. A handle that is not an open
// port answers MMSYSERR_INVALHANDLE and the buffer is not touched; handles are
// never reused, so a buffer returned late to a closed port is always refused.
MMRESULT midiInAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT headerSize);

MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance,
                     DWORD flags);
// Sends the short message whose status is the low byte of message.
MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message);
// Queues dwBufferLength bytes of a prepared buffer; MOM_DONE follows once they
// have left the port (or the port was reset).
MMRESULT midiOutLongMsg(HMIDIOUT handle, MIDIHDR* header, UINT headerSize);
// Abandons the long message in progress and returns every queued buffer (MOM_DONE).
MMRESULT midiOutReset(HMIDIOUT handle);
MMRESULT midiOutClose(HMIDIOUT handle);
MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT headerSize);
MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT headerSize);

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};
MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT capsSize);

// ---- beyond the multimedia interface ---------------------------------------------------
// Lets go of what the system's ports keep between device listings (a client
// of the MIDI server, with its threads and descriptors); the next listing
// makes it again, open ports stay as they are. A plug-in's last instance
// calls it as it closes, so that nothing of the library stays with the host.
void ReleaseMidiDeviceListings();
// Unloads the library of the system's ports when nothing of it is in use any
// more (no device, port or request to the MIDI server); FALSE when it stays.
// For the unload of the library that holds this layer, when no user of the
// ports is left; a later device listing loads it again.
BOOL UnloadMidiDeviceBackEnd();

// ---- multimedia timers -----------------------------------------------------------------
using LPTIMECALLBACK = void (*)(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
constexpr UINT TIME_KILL_SYNCHRONOUS = 0x0100;
// Starts a timer that calls callback(id, 0, user, 0, 0) on a thread of its own
// after `delay` ms, and with TIME_PERIODIC every `delay` ms after that (due
// times do not drift: a late tick makes the next one come sooner). Answers
// the timer's id, never 0 and never reused; 0 when it cannot be started.
UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// Stops the timer. Once it returns, no tick runs or will run (a running tick
// is waited for), except when called from the timer's own tick.
MMRESULT timeKillEvent(UINT timerId);
