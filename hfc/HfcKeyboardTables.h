// The tables of the on-screen keyboard (segments, note records and the key
// map) derived from the geometry the keyboard picture was drawn from, so that
// every pixel of a key in the picture maps to that key.
#pragma once

#include <cstdint>
#include <vector>

#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/HfcTypes.h"

namespace DruveResources {
struct KeyboardLayout;
}

struct HfcKeyboardTables {
    int width = 0;
    int height = 0;
    int firstNote = 0;
    std::vector<HfcRect> segments;
    std::vector<KeyboardNoteRecord> notes;
    std::vector<std::uint8_t> keyMap; // width x height, row by row

    // Points the record's size, counts, tables and first note at these
    // tables (which must outlive the keyboard); position and image are left.
    void FillParam(HfcCtrlKeyboardParam& param) const;
};

// The tables of a layout. False, leaving the tables empty, for a layout that
// cannot be mapped: no size, more keys than a map byte can name, or a key
// naming a segment the layout does not have.
bool HfcMakeKeyboardTables(const DruveResources::KeyboardLayout& layout, HfcKeyboardTables& out);

// The tables of the built-in keyboard picture ("ControllerKeyboard"), made
// once.
const HfcKeyboardTables& HfcOnScreenKeyboardTables();
