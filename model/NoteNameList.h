// The 128 MIDI note names as one list spec for note selector rows.
#pragma once

// "C-1\nC#-1\n...\nG9": note n is the pitch class of n % 12 followed by the
// octave n / 12 - 1, sharps only, no final line feed. Built once; lives as long
// as the process.
const char* NoteNameListSpec();
