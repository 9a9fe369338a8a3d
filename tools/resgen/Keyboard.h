#pragma once
// The on-screen keyboard: one geometry from which the generator both
// draws the picture and writes the layout data the keyboard control reads.
#include <string>
#include <vector>

#include "resources/KeyboardLayout.h"

namespace resgen {

class Canvas;

struct KeyboardGeometry {
    int width = 0, height = 0, upperRows = 0, firstNote = 0;
    std::vector<DruveResources::KeyboardSegment> segments;
    std::vector<DruveResources::KeyboardKey> keys;

    // The key index under a pixel of one state, -1 for none.
    int KeyAt(int x, int y) const;
};

// 88 keys from MIDI note 21 in width x height, white keys equally wide.
KeyboardGeometry MakeKeyboardGeometry(int width, int height);

// Draws the 8 lit states stacked vertically (state s lights the keys whose bit
// is in s, segment by segment).
void DrawKeyboardStates(Canvas& canvas, const KeyboardGeometry& g);

// The C++ source of the layout table.
std::string KeyboardLayoutSource(const KeyboardGeometry& g, const std::string& imageName);

} // namespace resgen
