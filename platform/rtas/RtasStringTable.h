// A module's string table. A module that has one defines the exported array
// below, ended by an entry with the text null; RtasOs::LoadStringA finds it by
// this name in the module asked for.
#pragma once

struct RtasStringEntry {
    unsigned id;
    const char* text;
};

extern "C" const RtasStringEntry RtasStringTable[];
