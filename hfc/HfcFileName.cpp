#include "hfc/HfcFileName.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the extension of the last component begins, or null. A dot in a
// folder's name is no extension of the file inside it.
const char* ExtensionOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    return dot && dot != name ? dot : nullptr;
}

} // namespace

bool HfcGetFileExtension(const char* path, char* buffer, std::size_t size) {
    if (!path || !buffer || size == 0)
        return false;
    const char* dot = ExtensionOf(path);
    if (!dot)
        return false;
    const std::size_t n = std::min(std::strlen(dot), size - 1);
    std::memcpy(buffer, dot, n);
    buffer[n] = '\0';
    return true;
}

bool HfcAppend(char* text, std::size_t size, const char* addition) {
    if (!text || !addition)
        return false;
    const std::size_t have = strnlen(text, size);
    const std::size_t add = std::strlen(addition);
    if (have + add + 1 > size)
        return false;
    std::memcpy(text + have, addition, add + 1);
    return true;
}

bool HfcReplaceExtension(char* path, std::size_t size, const char* extension) {
    if (!path || !extension)
        return false;
    if (strnlen(path, size) == size)
        return false; // not terminated inside its buffer
    const char* dot = ExtensionOf(path);
    const std::size_t keep = dot ? static_cast<std::size_t>(dot - path) : std::strlen(path);
    const std::size_t add = std::strlen(extension);
    if (keep + add + 1 > size)
        return false;
    std::memcpy(path + keep, extension, add + 1);
    return true;
}
