// The sixteen kinds of native data file: tag, the kind text and extension of
// the file dialogs, and the smallest size field a reader accepts.
#pragma once

#include <cstdint>

struct DataFileKind {
    std::int32_t type;        // DataFileType 1 to 16
    char tag[5];              // 't', 'r', kind letter, scope letter
    const char* kindText;     // null for the selection file (no dialog entry)
    const char* extension;    // null for the selection file
    std::int32_t minimumSize; // smallest size field accepted; selection: none
    bool hasMinimum;
};

// The entry of a native type 1 to 16, or null.
const DataFileKind* FindDataFileKind(std::int32_t type);
// The entry whose tag equals the 4 bytes, or null.
const DataFileKind* FindDataFileKindByTag(const char* tag4);
