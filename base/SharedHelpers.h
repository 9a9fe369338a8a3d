// Small helpers used throughout the library: automation value conversions,
// short-message lengths and handle helpers.
#pragma once

#include "win32/Win32Types.h"

// value -> 0..1: (value - minimum) clamped to 0..count-1, divided by count-1,
// in single precision.
float ParamValueToNormalized(int value, int count, int minimum);
// 0..1 -> value: minimum + clamp(trunc(count * x - 1 / (2 * count)), 0, count-1),
// in single precision; the inverse of ParamValueToNormalized for every value.
int NormalizedToParamValue(float x, int count, int minimum);

// Length of the short message that begins with this status byte: 0 for a data
// byte and for the status bytes that begin no short message (0xF0, 0xF1, 0xF4,
// 0xF5, 0xF7, 0xF9, 0xFD); 2 for 0xC0-0xDF and 0xF3; 3 for the other channel
// messages and 0xF2; 1 for the other real-time and system bytes.
int GetMidiMessageLength(BYTE status);

// Closes the handle when set; the slot is cleared in every case.
void CloseAndClearHandle(HANDLE& handle);
// When set: waits without limit for the object (joins a thread), closes the
// handle and clears the slot. An unset slot is left alone.
void WaitAndCloseHandle(HANDLE& handle);
