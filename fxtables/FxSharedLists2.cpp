// Specs shared by the tables of effect types 62 to 134.

#include "fxtables/FxSharedLists2.h"

// clang-format off

const char WetDrySpec[] = "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet";

const char TempoSpec[] = "3999\tMIDI\n4000~30000\t40~300\t%.02f,v";

// The note symbols are glyph codes of the editor's bitmap font, not control characters.
const char ShortNoteLengthList[] =
    "0\t\x19  \x0d (1/32)\n"
    "1\t\x1a" "3\x0d (1/24)";

const char SequenceRhythmList[] =
    "\x19 -\x01 -\x01 -\x01\n"      // 0
    "-\x01 \x19 -\x01 -\x01\n"      // 1
    "-\x01 -\x01 \x19 -\x01\n"      // 2
    "-\x01 -\x01 -\x01 \x19\n"      // 3
    "\x19 \x19 -\x01 -\x01\n"       // 4
    "\x19 -\x01 \x19 -\x01\n"       // 5
    "\x19 -\x01 -\x01 \x19\n"       // 6
    "-\x01 \x19 \x19 -\x01\n"       // 7
    "-\x01 \x19 -\x01 \x19\n"       // 8
    "-\x01 -\x01 \x19 \x19\n"       // 9
    "\x19 \x19 \x19 -\x01\n"        // 10
    "\x19 \x19 -\x01 \x19\n"        // 11
    "\x19 -\x01 \x19 \x19\n"        // 12
    "-\x01 \x19 \x19 \x19\n"        // 13
    "\x19 \x19 \x19 \x19\n"         // 14
    "-\x01 \x1a -\x01 3\x01\n"      // 15
    "-\x01 -\x01 \x1a 3\x01\n"      // 16
    "\x1a \x1a -\x01 3\x01\n"       // 17
    "\x1a -\x01 \x1a 3\x01\n"       // 18
    "-\x01 \x1a \x1a 3\x01\n"       // 19
    "\x1a \x1a \x1a 3\x01";         // 20

// clang-format on
