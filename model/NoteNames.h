// The names of the 128 MIDI notes: pitch class (sharps only) and octave,
// "C-1" for note 0, "C4" for 60, "G9" for 127.
#pragma once

#include <cstdint>
#include <string>

// 128 names, note 0 first; constant, lives as long as the process.
const char* const* GetNoteNameTable();
// The name of note 0-127; "" otherwise.
std::string GetNoteName(std::int32_t note);
std::int32_t GetNoteNameCount();
// The note whose name equals the text exactly (case counts); -1 when none
// does or the text is null.
std::int32_t FindNoteByName(const char* text);
