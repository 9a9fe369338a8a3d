/*
 * Joins the names of 128 notes into one string, held in a function static that the first call
 * fills.
 */
#include "model/NoteNameList.h"

#include <string>

namespace {

std::string BuildNoteNames() {
    static const char* const kPitchClasses[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                  "F#", "G",  "G#", "A",  "A#", "B"};
    std::string spec;
    for (int n = 0; n < 128; ++n) {
        // The separator goes before each name but the first, so none follows the last.
        if (n != 0)
            spec += '\n';
        spec += kPitchClasses[n % 12];
        spec += std::to_string(n / 12 - 1);
    }
    return spec;
}

} // namespace

const char* NoteNameListSpec() {
    static const std::string spec = BuildNoteNames();
    return spec.c_str();
}
