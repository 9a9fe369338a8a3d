// Small helpers on file paths. Paths use '/' between components; an
// extension is the last '.' of the last component and what follows it, and a
// name that starts with its only '.' (a hidden file) has none.
#pragma once

#include <cstddef>

// Copies the extension with its dot into the buffer (at most size - 1
// characters and a terminator). False when the last component has none.
bool HfcGetFileExtension(const char* path, char* buffer, std::size_t size);

// Appends the addition; false (and the text unchanged) when the result would
// not fit size bytes with its terminator.
bool HfcAppend(char* text, std::size_t size, const char* addition);
template <std::size_t N> bool HfcAppend(char (&text)[N], const char* addition) {
    return HfcAppend(text, N, addition);
}

// Cuts the path at its extension (when it has one) and appends the new one;
// false (and the path unchanged) when the result would not fit.
bool HfcReplaceExtension(char* path, std::size_t size, const char* extension);
template <std::size_t N> bool HfcReplaceExtension(char (&path)[N], const char* extension) {
    return HfcReplaceExtension(path, N, extension);
}
