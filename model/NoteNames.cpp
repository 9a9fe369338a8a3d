/*
 * Keeps the 128 note names in one table, built on first use and shared by lookups in both
 * directions: a number indexes it, and a text is compared with its entries in order.
 */
#include "model/NoteNames.h"

#include <array>
#include <cstring>

namespace {

constexpr std::int32_t kNoteCount = 128;
const char* const kPitchClasses[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                       "F#", "G",  "G#", "A",  "A#", "B"};

struct NoteTable {
    std::array<std::string, kNoteCount> names;
    // These point into the strings of this same object, so a NoteTable must not be copied or
    // moved: the copy's pointers would still refer to the source.
    std::array<const char*, kNoteCount> pointers;

    NoteTable() {
        for (std::int32_t n = 0; n < kNoteCount; ++n) {
            names[n] = std::string(kPitchClasses[n % 12]) + std::to_string(n / 12 - 1);
            pointers[n] = names[n].c_str();
        }
    }
};

const NoteTable& Table() {
    static const NoteTable table;
    return table;
}

} // namespace

const char* const* GetNoteNameTable() {
    return Table().pointers.data();
}

std::string GetNoteName(std::int32_t note) {
    return note >= 0 && note < kNoteCount ? Table().names[note] : std::string();
}

std::int32_t GetNoteNameCount() {
    return kNoteCount;
}

std::int32_t FindNoteByName(const char* text) {
    if (text == nullptr)
        return -1;
    for (std::int32_t n = 0; n < kNoteCount; ++n)
        if (std::strcmp(Table().pointers[n], text) == 0)
            return n;
    return -1;
}
