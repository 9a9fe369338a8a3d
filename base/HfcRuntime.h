// The library's module handle, the millisecond clock, the trace switch with its
// debug console, the framework's trace hook, and the library's load and unload
// steps.
#pragma once

#include <string>

#include "win32/Win32Types.h"

// The library's own module handle: null until the library's entry sets it.
void HfcSetInstance(HINSTANCE instance);
HINSTANCE HfcGetInstance();

// Milliseconds of the multimedia clock; every UI time comes from here.
DWORD HfcGetTime();

// The framework calls this on its error paths; tracing is compiled out, so it
// does nothing.
void HfcTrace(const char* format, ...);

// The trace switch, read once when the library is loaded from the key "enable"
// of section "TRACE" of the ini file named after the library (its extension
// replaced by ".ini"). 2 opens the debug console; every other value leaves
// tracing off.
int HfcGetTraceSwitch();
// The switch as read from the ini file that belongs to the given module path.
int HfcReadTraceSwitch(const std::string& modulePath);
// The module path with its extension replaced by ".ini".
std::string HfcIniPathFor(const std::string& modulePath);

// The debug console: standard output, made unbuffered while it is open.
void HfcOpenConsole();
void HfcCloseConsole();

// What the library does when it is loaded and unloaded: keep the module handle
// and, with trace switch 2, open the console and print the banner.
void HfcOnLibraryAttach(HINSTANCE instance);
void HfcOnLibraryDetach();
