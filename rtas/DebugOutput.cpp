/*
 * Formats text into a fixed stack buffer for debugger output, a null format giving an empty text,
 * and offers a second output that does nothing.
 */
#include "DebugOutput.h"

#include <cstdarg>
#include <cstdio>

#include "rtas/RtasOs.h"

void DebugPrintf(const char* format, ...) {
    char text[1024];
    text[0] = '\0';
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    text[sizeof text - 1] = '\0';
    RtasOs::OutputDebugStringA(text);
}

void DebugLog(const char*) {}
