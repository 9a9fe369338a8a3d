// The Program basic page's tab pages: voice and note-on settings (program
// edit section), arpeggiator setup and drum track (program section).
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// VOICE: poly and mono settings.
constexpr ControlDescription kLayout1041[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 389, 20, 0, nullptr},
    {"text", "VOICE", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 389, 200, 0, nullptr},
    {"text", "Mode", kCaption, 1025, -1, 20, 28, 50, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x2, 70, 28, 65, 13, 0, nullptr},
    {"text", "Poly", kHeading, 1025, -1, 20, 46, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x4, 30, 64, 13, 13, 0, nullptr},
    {"text", "Poly Legato", kCaption, 1025, -1, 50, 64, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x3, 30, 82, 13, 13, 0, nullptr},
    {"text", "Single Trigger", kCaption, 1025, -1, 50, 82, 100, 13, 0, nullptr},
    {"text", "Mono", kHeading, 1025, -1, 176, 46, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x6, 186, 64, 13, 13, 0, nullptr},
    {"text", "Mono Legato", kCaption, 1025, -1, 206, 64, 100, 13, 0, nullptr},
    {"text", "Mono Mode", kCaption, 1025, -1, 196, 82, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x7, 266, 82, 96, 13, 0, nullptr},
    {"text", "Priority", kCaption, 1025, -1, 196, 100, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x5, 266, 100, 65, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x9, 186, 118, 13, 13, 0, nullptr},
    {"text", "Unison", kCaption, 1025, -1, 206, 118, 100, 13, 0, nullptr},
    {"text", "Voices", kCaption, 1025, -1, 196, 136, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x8, 266, 136, 40, 13, 0, nullptr},
    {"text", "Detune [cents]", kCaption, 1025, -1, 196, 154, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA, 266, 154, 96, 13, 0, nullptr},
    {"text", "Thickness", kCaption, 1025, -1, 196, 172, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xB, 266, 172, 40, 13, 0, nullptr},
};

// NOTE-ON: key zones, hold, note-on delay and half-damper.
constexpr ControlDescription kLayout1042[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 389, 20, 0, nullptr},
    {"text", "NOTE-ON", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 389, 200, 0, nullptr},
    {"text", "Key Zone", kHeading, 1025, -1, 80, 28, 100, 13, 0, nullptr},
    {"text", "Bottom", kCaption, 1025, -1, 80, 46, 60, 13, 0, nullptr},
    {"text", "Top", kCaption, 1025, -1, 145, 46, 60, 13, 0, nullptr},
    {"text", "OSC1", kHeading, 1025, -1, 20, 64, 55, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x12, 80, 64, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x13, 145, 64, 40, 13, 0, nullptr},
    {"text", "OSC2", kHeading, 1025, -1, 20, 82, 55, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x14, 80, 82, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x15, 145, 82, 40, 13, 0, nullptr},
    {"text", "Bottom", kCaption, 1025, -1, 80, 118, 60, 13, 0, nullptr},
    {"text", "Top", kCaption, 1025, -1, 145, 118, 60, 13, 0, nullptr},
    {"text", "Hold", kHeading, 1025, -1, 40, 136, 35, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x1, 20, 136, 13, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xD, 80, 136, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xE, 145, 136, 40, 13, 0, nullptr},
    {"text", "Note-On Control", kHeading, 1025, -1, 216, 28, 150, 13, 0, nullptr},
    {"text", "Delay [ms]", kCaption, 1025, -1, 216, 46, 70, 13, 0, nullptr},
    {"text", "Mode", kCaption, 1025, -1, 286, 46, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x321, 216, 64, 40, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x322, 286, 64, 96, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x1321, 216, 82, 40, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1322, 286, 82, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0xC, 216, 136, 13, 13, 0, nullptr},
    {"text", "Enable Half-Damper", kCaption, 1025, -1, 236, 136, 120, 13, 0, nullptr},
};

// Arpeggiator setup with its pattern switch, and the scan zone (program section).
constexpr ControlDescription kLayout1038[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 389, 20, 0, nullptr},
    {"text", "Arpeggiator Setup", kTitle, 1024, -1, 15, 8, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 389, 200, 0, nullptr},
    {"text", "Pattern", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"paramselLLL", "", "", 1026, 0x700, 20, 42, 115, 0, 0, nullptr},
    {"text", "Resolution", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"paramsel", "", "", 1026, 0x701, 104, 64, 115, 0, 0, nullptr},
    {"text", "Octave", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x702, 104, 82, 65, 13, 0, nullptr},
    {"text", "Gate", kCaption, 1025, -1, 226, 28, 60, 13, 0, nullptr},
    {"text", "Velocity", kCaption, 1025, -1, 226, 46, 60, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x703, 286, 28, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x704, 286, 46, 40, 13, 0, nullptr},
    {"text", "Swing", kCaption, 1025, -1, 226, 64, 60, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x705, 286, 64, 96, 13, 0, nullptr},
    {"text", "Sort", kCaption, 1025, -1, 40, 100, 60, 13, 0, nullptr},
    {"text", "Latch", kCaption, 1025, -1, 125, 100, 60, 13, 0, nullptr},
    {"text", "Key Sync", kCaption, 1025, -1, 226, 100, 60, 13, 0, nullptr},
    {"text", "Keyboard", kCaption, 1025, -1, 321, 100, 60, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x706, 20, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x707, 105, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x708, 206, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x709, 301, 100, 13, 13, 0, nullptr},
    {"arpptsw", "", "", 1027, 74752, 13, 132, 0, 0, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 193, 20, 0, nullptr},
    {"text", "Scan Zone", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "Top Key", kCaption, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Bottom Key", kCaption, 1025, -1, 412, 46, 100, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x70B, 522, 28, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x70C, 522, 46, 40, 13, 0, nullptr},
    {"text", "Top Velocity", kCaption, 1025, -1, 412, 82, 100, 13, 0, nullptr},
    {"text", "Bottom Velocity", kCaption, 1025, -1, 412, 100, 100, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x70D, 522, 82, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x70E, 522, 100, 40, 13, 0, nullptr},
};

// Drum track (program section): pattern, program, trigger, zone, bus.
constexpr ControlDescription kLayout1039Head[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 193, 20, 0, nullptr},
    {"text", "Drum Pattern", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 85, 0, nullptr},
    {"text", "Pattern No", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"drmpatselL", "", "", 1026, 0x201, 28, 46, 96, 0, 0, nullptr},
    {"text", "Shift", kCaption, 1025, -1, 20, 64, 60, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x209, 85, 64, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 206, 4, 193, 20, 0, nullptr},
    {"text", "Drum Track Program", kTitle, 1024, -1, 211, 8, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 85, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x802, 216, 28, 0, 0, 0, nullptr},
    {"text", "Prog", kCaption, 1025, -1, 216, 46, 28, 13, 0, nullptr},
    {"drmsndsel", "", "", 1026, 0x800, 244, 46, 154, 0, 0, nullptr},
    {"text", "Volume", kCaption, 1025, -1, 216, 64, 70, 13, 0, nullptr},
    {"text", "Detune", kCaption, 1025, -1, 216, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x801, 286, 64, 88, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x803, 286, 82, 88, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 112, 193, 20, 0, nullptr},
    {"text", "Trigger", kTitle, 1024, -1, 15, 116, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 132, 193, 92, 0, nullptr},
    {"text", "Trigger Mode", kCaption, 1025, -1, 20, 136, 65, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x202, 85, 136, 96, 13, 0, nullptr},
    {"text", "Sync", kCaption, 1025, -1, 40, 154, 60, 13, 0, nullptr},
    {"text", "Latch", kCaption, 1025, -1, 40, 172, 60, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x204, 20, 154, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x203, 20, 172, 13, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 206, 112, 193, 20, 0, nullptr},
    {"text", "Zone", kTitle, 1024, -1, 211, 116, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 132, 193, 92, 0, nullptr},
    {"text", "Keyboard Top", kCaption, 1025, -1, 216, 136, 120, 13, 0, nullptr},
    {"text", "Keyboard Bottom", kCaption, 1025, -1, 216, 154, 120, 13, 0, nullptr},
    {"text", "Velocity Top", kCaption, 1025, -1, 216, 172, 120, 13, 0, nullptr},
    {"text", "Velocity Bottom", kCaption, 1025, -1, 216, 190, 120, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x206, 342, 136, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x205, 342, 154, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x208, 342, 172, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x207, 342, 190, 40, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 193, 20, 0, nullptr},
    {"text", "Bus", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "Bus Select", kCaption, 1025, -1, 412, 28, 70, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 412, 46, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x804, 482, 28, 40, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x805, 482, 46, 40, 13, 0, nullptr},
    {"text", "MFX Send 1", kCaption, 1025, -1, 412, 64, 70, 13, 0, nullptr},
    {"text", "MFX Send 2", kCaption, 1025, -1, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x806, 482, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x807, 482, 82, 96, 13, 0, nullptr},
};

// The five insert-effect patch rows: a caption and a popup menu each.
constexpr auto kLayout1039Patches = Generate<10>([](std::size_t i) {
    // These are the texts of the popup menus' captions, one per row, so the array must have as
    // many entries as there are rows; Generate<10> runs the index up to 9, which asks for entry 4
    // at most. The array itself is a local of the lambda, but its elements point at string
    // literals, which live for the whole program, so a pointer copied into a returned description
    // stays valid. Take care with the near twin kCaption, which is the style passed beside these
    // texts.
    constexpr const char* kCaptions[5] = {"IFX Patch IFX1", "IFX Patch IFX2", "IFX Patch IFX3",
                                          "IFX Patch IFX4", "IFX Patch IFX5"};
    // Two consecutive indices share a row: 0 and 1 give row 0, 8 and 9 give row 4. The cast to int
    // matters because row goes into the coordinates and the parameter id. That id field also holds
    // -1 and is therefore signed, and brace initialisation refuses a narrowing conversion from an
    // unsigned std::size_t value.
    const int row = static_cast<int>(i / 2);
    // The rows continue the 18 pixel spacing of the head table, whose last bus row, MFX Send 2,
    // stands at 82. Row 0 lands at 100 and row 4 at 172, so the last control ends at 185, inside
    // the panel bitmap that runs from 24 to 224.
    const int y = 100 + 18 * row;
    // Even indices make the caption and odd ones the popup menu, so each pair comes out caption
    // first. The caption carries -1 because it edits no parameter. It starts at 412 and is 70
    // wide, which brings it exactly to 482, where the menu begins; widening one means moving the
    // other.
    if (i % 2 == 0)
        return ControlDescription{"text", kCaptions[row], kCaption, 1025, -1, 412, y, 70, 13,
                                  0,      nullptr};
    // The ids are consecutive and follow directly on the 0x807 of MFX Send 2, so the row number
    // can serve as the offset: 0x808 for IFX1 up to 0x80C for IFX5. For example, index 5 gives row
    // 2, hence y 136 and id 0x80A, beside the caption "IFX Patch IFX3" that index 4 placed at the
    // same height. A parameter inserted into this run would break the sum.
    return ControlDescription{"popupmenu", "", "", 1026, 0x808 + row, 482, y, 40, 13, 0, nullptr};
});

// The head goes first because its last panel bitmap, at 402, 24, is the background on which the
// generated rows lie; the hand-written tables likewise list a panel before the controls placed on
// it. The result is a std::array of descriptions, built at compile time, whose length is the sum
// of both parts.
constexpr auto kLayout1039 = Concat(kLayout1039Head, kLayout1039Patches);

// The expected row counts are checked while compiling, so a row lost or doubled in an edit stops
// the build. Adding a row on purpose means raising the number here too. The 27 of the note-on page
// are 18 rows for the key zones and hold, then 9 for the delay and half-damper side. Only the
// count is checked; a wrong id or position passes.
static_assert(std::size(kLayout1041) == 25 && std::size(kLayout1042) == 27);
// The arpeggiator page has 24 rows up to and including the pattern switch and 11 for the scan
// zone, 35 in all. The drum track page has 48 rows in its head table and 10 generated ones, 58 in
// all. It is a std::array and so has size(), while the built-in array beside it needs std::size.
static_assert(std::size(kLayout1038) == 35 && kLayout1039.size() == 58);

// Each record ties a layout number to its table. The number is written out by hand next to the
// table's name, and the two must agree, since the asserts above compare lengths and not numbers.
// The two program edit tabs stand before the two program section tabs, so the numbers do not
// ascend. A new tab page needs its own entry here, or it never becomes part of the family.
const PageLayoutRecord kRecords[] = {
    Layout(1041, kLayout1041),
    Layout(1042, kLayout1042),
    Layout(1038, kLayout1038),
    Layout(1039, kLayout1039),
};

} // namespace

// The definition stands outside the unnamed namespace because it is the one name here meant for
// other files. A const object at namespace scope has internal linkage unless an extern declaration
// comes before it, so such a declaration must be in sight at this point. The records must stay
// above this line: objects in one file that need run-time initialisation get it from top to
// bottom. Family is still found without a qualifier, as the using directive inside the unnamed
// namespace carries through to the enclosing scope.
const PageLayoutFamily g_progBasicLayouts = Family(kRecords);
