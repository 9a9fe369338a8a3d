#pragma once
// The geometry of the on-screen keyboard picture ("ControllerKeyboard"): where
// each key lies and which vertical segments of the picture show it, so that
// the keyboard control can build its key map and light the keys. The data is
// written by the resource generator together with the picture.
namespace DruveResources {

// A vertical strip of the keyboard picture, x from left to right (exclusive),
// drawn over the whole height.
struct KeyboardSegment {
    int left;
    int right;
};

// One key. Rows 0 to upperRows - 1 hold every key; the rows below hold only
// the white keys. A black key has an empty lower range.
struct KeyboardKey {
    int note; // MIDI note number
    bool black;
    int segmentA; // segments that show the key, -1 for none
    int segmentB;
    unsigned bit;  // the key's bit in a segment's state: 1 or 2 for white keys, 4 for black
    int upperLeft; // x range of the key in the upper rows (right exclusive)
    int upperRight;
    int lowerLeft; // x range of the key in the lower rows; empty for black keys
    int lowerRight;
};

struct KeyboardLayout {
    const char* image; // the picture's resource name; its 8 states are stacked vertically
    int width;         // of one state
    int height;
    int upperRows;
    int firstNote;
    int keyCount;
    int segmentCount;
    const KeyboardSegment* segments;
    const KeyboardKey* keys;
};

const KeyboardLayout& OnScreenKeyboardLayout();

} // namespace DruveResources
