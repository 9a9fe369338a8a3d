// The Common pages' arpeggiator setup tabs of Combination and SEQ mode: one
// tab per arpeggiator with its pattern, resolution, octave, gate, velocity,
// swing, switches, pattern switch and scan zone. Arpeggiator A of a
// combination is written out; the others are it with another block and
// pattern switch (and the B title).
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// The master table for all four tabs: a change of position or caption here reaches the other three
// through Twin. Its ids run from 768 to 782 without 778, which the Play page's arpeggiator tab
// uses for a Run checkbox. The checks below read entries by position (13 is the pattern selector,
// 23 the pattern switch, 34 the bottom velocity), so inserting a row means adjusting them.
constexpr ControlDescription kLayout1082[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1031, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "Arpeggiator-A Setup", kTitle, 1024, -1, 15, 8, 130, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 389, 200, 0, nullptr},
    {"text", "Pattern", kCaption, 1025, -1, 20, 28, 100, 13, 0, nullptr},
    {"text", "Resolution", kCaption, 1025, -1, 20, 64, 100, 13, 0, nullptr},
    {"text", "Octave", kCaption, 1025, -1, 20, 82, 100, 13, 0, nullptr},
    {"text", "Gate", kCaption, 1025, -1, 226, 28, 100, 13, 0, nullptr},
    {"text", "Velocity", kCaption, 1025, -1, 226, 46, 100, 13, 0, nullptr},
    {"text", "Swing", kCaption, 1025, -1, 226, 64, 100, 13, 0, nullptr},
    {"text", "Sort", kCaption, 1025, -1, 40, 100, 50, 13, 0, nullptr},
    {"text", "Latch", kCaption, 1025, -1, 125, 100, 50, 13, 0, nullptr},
    {"text", "Key Sync", kCaption, 1025, -1, 226, 100, 50, 13, 0, nullptr},
    {"text", "Keyboard", kCaption, 1025, -1, 321, 100, 50, 13, 0, nullptr},
    {"paramselLLL", "", "", 1026, 768, 20, 42, 115, 13, 0, nullptr},
    {"paramsel", "", "", 1026, 769, 104, 64, 115, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 770, 104, 82, 65, 13, 0, nullptr},
    {"edittext", "", "", 1029, 771, 286, 28, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 772, 286, 46, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 773, 286, 64, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 774, 20, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 775, 105, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 776, 206, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 777, 301, 100, 13, 13, 0, nullptr},
    {"arpptsw", "", "", 1027, 74753, 13, 133, 0, 0, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1031, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "Scan Zone", kTitle, 1024, -1, 407, 8, 130, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "Top Key", kCaption, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Bottom Key", kCaption, 1025, -1, 412, 46, 100, 13, 0, nullptr},
    {"text", "Top Velocity", kCaption, 1025, -1, 412, 82, 100, 13, 0, nullptr},
    {"text", "Bottom Velocity", kCaption, 1025, -1, 412, 100, 100, 13, 0, nullptr},
    {"edittext", "", "", 1029, 779, 522, 28, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 780, 522, 46, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 781, 522, 82, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 782, 522, 100, 40, 13, 0, nullptr},
};

// Another arpeggiator: its block's ids in place of 768..782, its pattern
// switch, and for B the B title.
constexpr auto Twin(int delta, int patternSwitch, bool b) {
    // Works on a copy of each record and leaves the count and order alone, so a row has the same
    // index in every twin.
    return Transform(kLayout1082, [=](ControlDescription d) {
        // Must match the title in kLayout1082 exactly; if that wording changes, the B tabs keep
        // the A title.
        if (b && SameText(d.caption, "Arpeggiator-A Setup"))
            d.caption = "Arpeggiator-B Setup";
        // The pattern switch gets its new id outright because it lies outside the block and
        // doesn't follow delta. The range test that comes after leaves captions and images, whose
        // id is -1, as they are.
        if (d.parameter == 74753)
            d.parameter = patternSwitch;
        else if (d.parameter >= 768 && d.parameter <= 782)
            d.parameter += delta;
        return d;
    });
}

// Combination B takes 1024 to 1038, one block above A.
constexpr auto kLayout1083 = Twin(256, 74754, true);
// SEQ A takes 512 to 526, one block below Combination A, and keeps the A title.
constexpr auto kLayout1099 = Twin(-256, 74755, false);
// The delta is 0 because SEQ B uses the very ids of Combination A, 768 to 782. Only the title and
// the pattern switch differ between the two tabs.
constexpr auto kLayout1100 = Twin(0, 74756, true);
// Covers both ends of the shifted range and the pattern switch: 768 + 256 = 1024, 782 - 256 = 526,
// and entry 23 holding 74756.
static_assert(std::size(kLayout1082) == 35 && kLayout1083[13].parameter == 1024 &&
              kLayout1099[34].parameter == 526 && kLayout1100[23].parameter == 74756);

// In the order Combination A and B, then SEQ A and B; the SEQ numbers are 17 above their twins.
const PageLayoutRecord kRecords[] = {
    Layout(1082, kLayout1082),
    Layout(1083, kLayout1083),
    Layout(1099, kLayout1099),
    Layout(1100, kLayout1100),
};

} // namespace

// Built from kRecords, so it must stay below it: objects in one file are initialised in the order
// they are defined.
const PageLayoutFamily g_combiMultiCommonLayouts = Family(kRecords);
