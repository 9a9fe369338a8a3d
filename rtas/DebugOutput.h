// The adaptor's two debug outputs.
#pragma once

// Formats the text (at most 1023 characters) and writes it to the debugger
// output of the platform layer.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Discards the text: the adaptor reports its editor failures here, and the
// user never sees them.
void DebugLog(const char* text);
