// The Program pitch page's tab pages: each oscillator's multisample setup
// and pitch settings (the second oscillator's derived from the first's) and
// the pitch envelope in numbers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Multisample setup of the first oscillator: the four slots' start offset,
// level and reverse, the three velocity splits, the zone, the tuning row and
// the velocity zone graph.
constexpr ControlDescription kLayout1043[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 238, 20, 0, nullptr},
    {"text", "Multisample Setup", kTitle, 1024, -1, 15, 8, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 238, 159, 0, nullptr},
    {"text", "Start Offset", kCaption, 1025, -1, 34, 28, 70, 13, 0, nullptr},
    {"text", "Level", kCaption, 1025, -1, 106, 28, 70, 13, 0, nullptr},
    {"text", "Reverse", kCaption, 1025, -1, 206, 28, 40, 13, 0, nullptr},
    {"bmp", "", "Image_PCM_No", 1025, -1, 18, 46, 0, 0, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x304, 34, 46, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x303, 106, 46, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x305, 219, 46, 13, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x30A, 34, 64, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x309, 106, 64, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x30B, 219, 64, 13, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x310, 34, 82, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x30F, 106, 82, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x311, 219, 82, 13, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x316, 34, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x315, 106, 100, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x317, 219, 100, 13, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub", 1032, -1, 251, 4, 399, 20, 0, nullptr},
    {"text", "Velocity", kTitle, 1024, -1, 256, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 251, 24, 305, 159, 0, nullptr},
    {"text", "Bottom Velocity", kCaption, 1025, -1, 279, 28, 96, 13, 0, nullptr},
    {"text", "Crossfade", kCaption, 1025, -1, 380, 28, 96, 13, 0, nullptr},
    {"text", "Curve", kCaption, 1025, -1, 481, 28, 65, 13, 0, nullptr},
    {"bmp", "", "Image_PCM_No_Line", 1025, -1, 259, 46, 0, 0, 0, nullptr},
    {"valuebar", "", "", 1028, 0x318, 279, 56, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x319, 380, 56, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x31A, 481, 56, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x31B, 279, 74, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x31C, 380, 74, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x31D, 481, 74, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x31E, 279, 92, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x31F, 380, 92, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x320, 481, 92, 65, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 557, 24, 93, 159, 0, nullptr},
    {"text", "Zone", kHeading, 1025, -1, 562, 28, 60, 13, 0, nullptr},
    {"text", "Top", kCaption, 1025, -1, 565, 46, 35, 13, 0, nullptr},
    {"text", "Bottom", kCaption, 1025, -1, 565, 64, 35, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x324, 602, 46, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x323, 602, 64, 40, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 186, 640, 38, 0, nullptr},
    {"text", "Octave", kCaption, 1025, -1, 20, 198, 40, 13, 0, nullptr},
    {"text", "Transpose", kCaption, 1025, -1, 151, 198, 55, 13, 0, nullptr},
    {"text", "Fine Tune", kCaption, 1025, -1, 317, 198, 45, 13, 0, nullptr},
    {"text", "Freq Ofs [Hz]", kCaption, 1025, -1, 483, 198, 63, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x600, 60, 198, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x601, 206, 198, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x602, 362, 198, 88, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x612, 546, 198, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 653, 4, 138, 20, 0, nullptr},
    {"text", "Velocity Split / Zone", kTitle, 1024, -1, 658, 8, 130, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 653, 24, 138, 200, 0, nullptr},
    {"bmp", "", "Image_VeloZone_Scale2", 1025, -1, 672, 22, 0, 0, 0, nullptr},
    {"velozone", "", "", 1025, 75264, 696, 36, 0, 0, 0, nullptr},
};

// Pitch of the first oscillator: slope, ribbon and bend, the pitch EG and
// LFO intensities with their modulation, portamento.
constexpr ControlDescription kLayout1045[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 193, 20, 0, nullptr},
    {"text", "Pitch", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
    {"text", "Pitch Slope", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x605, 90, 28, 96, 13, 0, nullptr},
    {"text", "Ribbon(CC#16)", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x611, 90, 46, 96, 13, 0, nullptr},
    {"text", "Bend(+)", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x60F, 90, 64, 96, 13, 0, nullptr},
    {"text", "Bend(-)", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x610, 90, 82, 96, 13, 0, nullptr},
    {"text", "AMS", kCaption, 1025, -1, 20, 100, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x603, 90, 100, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 20, 118, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x604, 90, 118, 88, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 206, 4, 193, 20, 0, nullptr},
    {"text", "Pitch EG", kTitle, 1024, -1, 211, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 200, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 216, 28, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x606, 286, 28, 88, 13, 0, nullptr},
    {"text", "AMS", kCaption, 1025, -1, 216, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x607, 286, 46, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 216, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x608, 286, 64, 88, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 193, 20, 0, nullptr},
    {"text", "LFO1", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 85, 0, nullptr},
    {"text", "LFO1 Intensity", kCaption, 1025, -1, 412, 28, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x609, 482, 28, 88, 13, 0, nullptr},
    {"text", "Mod.Wheel Int.", kCaption, 1025, -1, 412, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x613, 482, 46, 88, 13, 0, nullptr},
    {"text", "AMS", kCaption, 1025, -1, 412, 64, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x615, 482, 64, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x616, 482, 82, 88, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 112, 193, 20, 0, nullptr},
    {"text", "LFO2", kTitle, 1024, -1, 407, 116, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 132, 193, 92, 0, nullptr},
    {"text", "LFO2 Intensity", kCaption, 1025, -1, 412, 136, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x60A, 482, 136, 88, 13, 0, nullptr},
    {"text", "Mod.Wheel Int.", kCaption, 1025, -1, 412, 154, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x614, 482, 154, 88, 13, 0, nullptr},
    {"text", "AMS", kCaption, 1025, -1, 412, 172, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x617, 482, 172, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 412, 190, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x618, 482, 190, 88, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 598, 4, 193, 20, 0, nullptr},
    {"text", "Portamento", kTitle, 1024, -1, 603, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"checkbox", "", "", 1027, 0x60B, 608, 28, 13, 13, 0, nullptr},
    {"text", "Enable", kCaption, 1025, -1, 628, 28, 70, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x60C, 608, 46, 13, 13, 0, nullptr},
    {"text", "Fingered", kCaption, 1025, -1, 628, 46, 70, 13, 0, nullptr},
    {"text", "Mode", kCaption, 1025, -1, 608, 64, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x60D, 678, 64, 65, 13, 0, nullptr},
    {"text", "Time", kCaption, 1025, -1, 608, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x60E, 678, 82, 96, 13, 0, nullptr},
};

// Four rows of a caption and a control under a header: the envelope pane's
// columns.
struct EnvelopeColumn {
    // Text of the heading row, the only row of a column that has neither a control nor a parameter
    // id.
    const char* header;
    // Position of the heading. The rest is measured from it: captions share its x, controls start
    // 50 to the right, and the first row lies 18 below.
    int x, y;
    // Control type used for all four rows; a column cannot mix edit fields and popup menus.
    const char* kind;
    // The code has to suit the kind: the tables pair "edittext" with 1029 and "popupmenu" with
    // 1026, and nothing here checks it. The width w applies to the controls only, as heading and
    // captions have fixed widths.
    std::int32_t code, w;
    // Row labels from top to bottom. Four must be given, since an omitted one would be a null
    // pointer.
    const char* captions[4];
    // Parameter ids, matched to the captions by index. An omitted one would become 0 and not the
    // -1 that marks a row without a parameter.
    std::int32_t ids[4];
};

// The nine entries are one heading plus four pairs of caption and control. The argument may be a
// temporary, as in the calls below, because the result holds only copied values and pointers to
// string literals.
constexpr std::array<ControlDescription, 9> Column(const EnvelopeColumn& c) {
    // The column is captured by copy, so the lambda does not depend on the reference passed in.
    // The count given to Generate must equal the size in the return type.
    return Generate<9>([c](std::size_t i) {
        // The heading has to be dealt with first: i is unsigned, so i - 1 would wrap round to a
        // huge value at 0 and index far outside the four captions.
        if (i == 0)
            return ControlDescription{"text", c.header, kHeading, 1025, -1,     c.x,
                                      c.y,    100,      13,       0,    nullptr};
        // With the heading taken off, each pair of indices shares a row: 1 and 2 give row 0, 7 and
        // 8 give row 3.
        const int row = static_cast<int>((i - 1) / 2);
        // The first 18 skips the heading line, the second is the spacing between rows. A column
        // starting at 28 has its rows at 46, 64, 82 and 100.
        const int y = c.y + 18 + 18 * row;
        // Odd values of i are captions, each followed by its control. The width of 50 fills the
        // space up to the control exactly.
        if ((i - 1) % 2 == 0)
            return ControlDescription{"text", c.captions[row], kCaption, 1025, -1, c.x, y, 50, 13,
                                      0,      nullptr};
        // For example, i = 4 in the Time column gives row 1: an edit field with id 0x103 at x 70,
        // y 64, next to the caption "Decay" made by i = 3.
        return ControlDescription{c.kind, "",  "", c.code, c.ids[row], c.x + 50,
                                  y,      c.w, 13, 0,      nullptr};
    });
}

// The pitch envelope: times, levels and curves, level and time modulation,
// EG reset.
constexpr ControlDescription kLayout1047Frame[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 269, 20, 0, nullptr},
    {"text", "Envelope", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 269, 200, 0, nullptr},
};
// The ids have gaps because times and levels are interleaved in the order the envelope runs: start
// level 0x100, attack time 0x101, attack level 0x102, decay time 0x103, and so on. They must
// therefore be listed singly and cannot be counted up from a first id.
constexpr auto kLayout1047Time = Column({"Time",
                                         20,
                                         28,
                                         "edittext",
                                         1029,
                                         40,
                                         {"Attack", "Decay", "Slope", "Release"},
                                         {0x101, 0x103, 0x105, 0x106}});
// Stands below the Time column at the same x. That column's last row ends at 113, so starting at
// 123 leaves a gap of 10; the last row here ends at 208, inside the panel that reaches to 224. The
// ids are those the times leave free between 0x100 and 0x107.
constexpr auto kLayout1047Level = Column({"Level",
                                          20,
                                          123,
                                          "edittext",
                                          1029,
                                          40,
                                          {"Start", "Attack", "Break", "Release"},
                                          {0x100, 0x102, 0x104, 0x107}});
// Starts at the same y as the Time column and names the same four segments, so each curve menu
// stands on the line of the time it belongs to. Moving one column means moving the other. Its ids,
// unlike those of times and levels, are consecutive.
constexpr auto kLayout1047Curve = Column({"Curve",
                                          136,
                                          28,
                                          "popupmenu",
                                          1026,
                                          40,
                                          {"Attack", "Decay", "Slope", "Release"},
                                          {0x114, 0x115, 0x116, 0x117}});
// These panes are grids with one source and three amounts per line, which Column cannot produce,
// so they are written out. Within a line the ids rise from left to right: AMS1 has 0x108 to 0x10B,
// AMS2 0x10C to 0x10F, time modulation 0x110 to 0x113. The reset pane goes on at 0x118, since the
// curves occupy the four ids between.
constexpr ControlDescription kLayout1047Modulation[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 282, 4, 313, 20, 0, nullptr},
    {"text", "Level Modulation", kTitle, 1024, -1, 287, 8, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 282, 24, 313, 67, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 324, 28, 60, 13, 0, nullptr},
    {"text", "Start", kCaption, 1025, -1, 422, 28, 40, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, -1, 464, 28, 40, 13, 0, nullptr},
    {"text", "Break", kCaption, 1025, -1, 506, 28, 40, 13, 0, nullptr},
    {"text", "AMS1", kCaption, 1025, -1, 292, 46, 30, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x108, 322, 46, 96, 0, 0, nullptr},
    {"edittext", "", "", 1029, 0x109, 420, 46, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x10A, 462, 46, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x10B, 504, 46, 40, 13, 0, nullptr},
    {"text", "AMS2", kCaption, 1025, -1, 292, 64, 30, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x10C, 322, 64, 96, 0, 0, nullptr},
    {"edittext", "", "", 1029, 0x10D, 420, 64, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x10E, 462, 64, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x10F, 504, 64, 40, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 282, 94, 313, 20, 0, nullptr},
    {"text", "Time Modulation", kTitle, 1024, -1, 287, 98, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 282, 114, 313, 110, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 324, 118, 60, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, -1, 422, 118, 40, 13, 0, nullptr},
    {"text", "Decay", kCaption, 1025, -1, 464, 118, 40, 13, 0, nullptr},
    {"text", "Slope", kCaption, 1025, -1, 506, 118, 40, 13, 0, nullptr},
    {"text", "AMS", kCaption, 1025, -1, 292, 136, 30, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x110, 322, 136, 96, 0, 0, nullptr},
    {"edittext", "", "", 1029, 0x111, 420, 136, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x112, 462, 136, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x113, 504, 136, 40, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 598, 4, 193, 20, 0, nullptr},
    {"text", "EG Reset", kTitle, 1024, -1, 603, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, -1, 608, 28, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x118, 678, 28, 96, 0, 0, nullptr},
    {"text", "Threshold", kCaption, 1025, -1, 608, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x119, 678, 46, 96, 13, 0, nullptr},
};
// The frame comes first because its panel bitmap is the background of the three columns after it.
// Together the parts use each id from 0x100 to 0x119 once. This page has no twin, as there is one
// pitch envelope and not one for each oscillator.
constexpr auto kLayout1047 = Concat(kLayout1047Frame, kLayout1047Time, kLayout1047Level,
                                    kLayout1047Curve, kLayout1047Modulation);

// The second oscillator's twins: every parameter id plus 0x1000; the
// velocity zone graph becomes the second oscillator's.
constexpr auto kLayout1044 =
    MapIds(kLayout1043, [](std::int32_t id) { return id == 75264 ? 75265 : id + 0x1000; });
// A plain offset is enough here, since this page has no velocity zone graph whose id needs a
// separate rule; the pitch slope, for instance, moves from 0x605 to 0x1605. The offset has no case
// for -1, so rows without a parameter rely on MapIds to be left alone.
constexpr auto kLayout1046 = MapIds(kLayout1045, Offset(0x1000));

// The pages alternate between the oscillators: multisample setup for the first and second, then
// pitch for the first and second, then the shared envelope. An oscillator's twin must be given the
// number of its own page, because both tables have the same length and look alike.
const PageLayoutRecord kRecords[] = {
    Layout(1043, kLayout1043), Layout(1044, kLayout1044), Layout(1045, kLayout1045),
    Layout(1046, kLayout1046), Layout(1047, kLayout1047),
};

// Pins the length of the hand-written table and confirms that mapping the ids kept every row. The
// count cannot show whether the ids are right; that rests on the mapping, which takes the graph
// from 75264 to 75265 and moves the others by 0x1000.
static_assert(std::size(kLayout1043) == 55 && kLayout1044.size() == 55);
// The 57 rows are 15 for pitch, 9 for the envelope intensity, 11 for each of the two LFO panes and
// 11 for portamento. A row added to one pane needs this number raised, and the second oscillator's
// page then follows by itself.
static_assert(std::size(kLayout1045) == 57 && kLayout1046.size() == 57);
// The sum of the parts joined above: 3 frame rows, three columns of 9 and 36 modulation rows. It
// would catch a column left out of the Concat call, but not two of them exchanged.
static_assert(kLayout1047.size() == 66);

} // namespace

// Built from the finished records, so it comes last in the file. The derived tables reach it in
// the same way as the hand-written ones, and a user of the family cannot tell which pages were
// generated.
const PageLayoutFamily g_progPitchLayouts = Family(kRecords);
