/*
 * Finds fixed texts by id with a linear scan of one table. LoadHostString copies into the caller's
 * buffer, and HostString wraps it for callers that want a std::string.
 */
#include "HostStringTable.h"

#include <algorithm>
#include <cstring>

// The plug-in library is loaded from where `cmake --install` puts it; the
// build chooses that full path (DRUVE_HOST_PLUGIN_PATH).
#ifndef DRUVE_HOST_PLUGIN_PATH
#error "DRUVE_HOST_PLUGIN_PATH must name the plug-in library's full path"
#endif

namespace {

struct HostStringEntry {
    UINT id;
    const char* text;
};

const HostStringEntry kStrings[] = {
    {IDS_VENDOR, "PELK"},
    {IDS_VENDOR_VERSION, "1"},
    {IDS_PRODUCT, "DRUVE Editor"},
    {IDS_INSTANCE_SUFFIX, "DRUVE"},
    {IDS_PLUGIN_PATH, DRUVE_HOST_PLUGIN_PATH},
    {IDS_TITLE, "DRUVE Editor"},
    {IDS_ACTIVATION_FAILED, "Plug-in activation failed"},
};

} // namespace

int LoadHostString(UINT id, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // Terminated before the search, so an unknown id leaves an empty text, which HostString
    // returns without checking the count.
    buffer[0] = '\0';
    for (const HostStringEntry& s : kStrings) {
        if (s.id != id)
            continue;
        // A long text is cut to leave room for the zero: "DRUVE" with size 4 gives "DRU" and
        // answers 3.
        const std::size_t n = std::min<std::size_t>(std::strlen(s.text), size - 1);
        std::memcpy(buffer, s.text, n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    return 0;
}

std::string HostString(UINT id) {
    // Texts beyond 1023 characters are cut here.
    char buffer[1024];
    LoadHostString(id, buffer, sizeof buffer);
    return buffer;
}
