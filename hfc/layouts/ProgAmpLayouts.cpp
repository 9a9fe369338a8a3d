// The Program amp page's tab pages: each oscillator's keyboard tracking with
// amp modulation and its amp envelope in numbers; the second oscillator's
// are derived from the first's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Keyboard tracking (break keys, ramps, the key tracking graph) and amp
// modulation by velocity and both LFOs, first oscillator.
constexpr ControlDescription kLayout1064[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 389, 20, 0, nullptr},
    {"text", "Keyboard Track", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 195, 125, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 125, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 150, 389, 74, 0, nullptr},
    {"text", "Break Key", kHeading, 1025, -1, 20, 28, 100, 13, 0, nullptr},
    {"text", "Low Key", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xE00, 90, 46, 40, 13, 0, nullptr},
    {"text", "Center Key", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xE01, 90, 64, 40, 13, 0, nullptr},
    {"text", "High Key", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xE02, 90, 82, 40, 13, 0, nullptr},
    {"text", "Ramp", kHeading, 1025, -1, 216, 28, 100, 13, 0, nullptr},
    {"text", "Bottom-Low", kCaption, 1025, -1, 216, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xE03, 286, 46, 96, 13, 0, nullptr},
    {"text", "Low-Center", kCaption, 1025, -1, 216, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xE04, 286, 64, 96, 13, 0, nullptr},
    {"text", "Center-High", kCaption, 1025, -1, 216, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xE05, 286, 82, 96, 13, 0, nullptr},
    {"text", "High-Top", kCaption, 1025, -1, 216, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xE06, 286, 100, 96, 13, 0, nullptr},
    {"keytrk", "", "", 1025, 75012, 13, 154, 2, 0, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 402, 4, 389, 20, 0, nullptr},
    {"text", "Amp Modulation", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 195, 200, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"text", "Velocity", kHeading, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 412, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xC01, 482, 46, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, -1, 412, 64, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0xC02, 482, 64, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xC03, 482, 82, 96, 13, 0, nullptr},
    {"text", "LFO1", kHeading, 1025, -1, 608, 28, 100, 13, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 608, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xC04, 678, 46, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, -1, 608, 64, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0xC06, 678, 64, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 608, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xC07, 678, 82, 96, 13, 0, nullptr},
    {"text", "LFO2", kHeading, 1025, -1, 608, 105, 100, 13, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 608, 123, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xC05, 678, 123, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, -1, 608, 141, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0xC08, 678, 141, 96, 0, 0, nullptr},
    {"text", "AMS Intensity", kCaption, 1025, -1, 608, 159, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xC09, 678, 159, 96, 13, 0, nullptr},
};

// A header over four rows of a caption and a control 50 to its right.
struct EnvelopeColumn {
    // Placed exactly at (x, y); the rows below take their positions from the same corner.
    const char* header;
    int x, y;
    // The kind, code and width below are shared by all four controls of a column, so a column
    // cannot mix edit fields with popup menus. That is why the times and their curves are two
    // columns although their captions are the same.
    const char* kind;
    std::int32_t code, w;
    // captions[r] and ids[r] together describe row r, so both lists must keep the same order. A
    // list with fewer than four entries still compiles: a left-out caption becomes null and a
    // left-out id becomes 0, which MapIds shifts like a real id because it exempts only -1.
    const char* captions[4];
    std::int32_t ids[4];
};

// Nine is one heading plus four pairs of caption and control. Another number of rows means
// changing both array sizes in EnvelopeColumn, this count in two places, and the total asserted
// for kLayout1065.
constexpr std::array<ControlDescription, 9> Column(const EnvelopeColumn& c) {
    return Generate<9>([c](std::size_t i) {
        // Handling 0 first also protects the arithmetic below: i is unsigned, so i - 1 would wrap
        // to a huge value here.
        if (i == 0)
            return ControlDescription{"text", c.header, kHeading, 1025, -1,     c.x,
                                      c.y,    100,      13,       0,    nullptr};
        // Items 1 and 2 give row 0, items 7 and 8 give row 3, so the index stays inside the
        // four-element arrays.
        const int row = static_cast<int>((i - 1) / 2);
        // A column at y 28 gets rows at 46, 64, 82 and 100; one at y 123 gets 141, 159, 177 and
        // 195.
        const int y = c.y + 18 + 18 * row;
        // Odd items are captions and the even item after each is its control. The caption carries
        // -1, so it passes through MapIds unchanged.
        if ((i - 1) % 2 == 0)
            return ControlDescription{"text", c.captions[row], kCaption, 1025, -1, c.x, y, 50, 13,
                                      0,      nullptr};
        // Only this branch binds a parameter, so these four ids are all that differs between a
        // column and its second oscillator twin.
        return ControlDescription{c.kind, "",  "", c.code, c.ids[row], c.x + 50,
                                  y,      c.w, 13, 0,      nullptr};
    });
}

// One row of the time modulation: its caption, the source selector and the
// four intensities (attack, decay, slope, release).
constexpr std::array<ControlDescription, 6> TimeModRow(const char* caption, int y,
                                                       std::int32_t source) {
    // A row uses five consecutive ids, the selector's and the four after it: one started at 0xD0C
    // ends at 0xD10, so the next has to start at 0xD11 or later.
    return Generate<6>([=](std::size_t i) {
        if (i == 0)
            return ControlDescription{"text", caption, kCaption, 1025, -1,     292,
                                      y,      30,      13,       0,    nullptr};
        // The caption at 292 and the selector at 322 line up with the "AMS" row that
        // kLayout1065LevelMod spells out by hand; move them together.
        if (i == 1)
            return ControlDescription{"paramselAMS", "", "", 1026, source, 322, y, 96, 0, 0,
                                      nullptr};
        // n runs from 0 to 3. It is a signed int because a size_t would turn the id and x
        // expressions below unsigned, and braces refuse to narrow those to signed fields.
        const int n = static_cast<int>(i) - 2;
        // For source 0xD0C the fields get ids 0xD0D to 0xD10 at x 420, 462, 504 and 546, each 2
        // left of its heading in kLayout1065LevelMod.
        return ControlDescription{"edittext", "", "", 1029, source + 1 + n, 420 + 42 * n,
                                  y,          40, 13, 0,    nullptr};
    });
}

// The amp envelope of the first oscillator: levels, times and curves, level
// and time modulation, EG reset.
constexpr ControlDescription kLayout1065Frame[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 269, 20, 0, nullptr},
    {"text", "Envelope", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 269, 200, 0, nullptr},
};
// Levels take the even ids and times the odd ones, so the two columns interleave over 0xD00 to
// 0xD07.
constexpr auto kLayout1065Level = Column({"Level",
                                          20,
                                          28,
                                          "edittext",
                                          1029,
                                          40,
                                          {"Start", "Attack", "Break", "Sustain"},
                                          {0xD00, 0xD02, 0xD04, 0xD06}});
constexpr auto kLayout1065Time = Column({"Time",
                                         146,
                                         28,
                                         "edittext",
                                         1029,
                                         40,
                                         {"Attack", "Decay", "Slope", "Release"},
                                         {0xD01, 0xD03, 0xD05, 0xD07}});
// Shares x 146 with the time column and starts at 123, since the last time row ends at 100 + 13 =
// 113. Its ids are the last of the envelope's block, after those of the EG reset.
constexpr auto kLayout1065Curve = Column({"Curve",
                                          146,
                                          123,
                                          "popupmenu",
                                          1026,
                                          40,
                                          {"Attack", "Decay", "Slope", "Release"},
                                          {0xD1D, 0xD1E, 0xD1F, 0xD20}});
// Besides the complete level modulation, this holds the frame and column headings of the time
// modulation; the rows under them come from kLayout1065TimeMod, the first one 18 below the
// headings at y 100.
constexpr ControlDescription kLayout1065LevelMod[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 282, 4, 313, 20, 0, nullptr},
    {"text", "Level Modulation", kTitle, 1024, -1, 287, 8, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 282, 24, 313, 49, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 324, 28, 60, 13, 0, nullptr},
    {"text", "Start", kCaption, 1025, -1, 422, 28, 40, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, -1, 464, 28, 40, 13, 0, nullptr},
    {"text", "Break", kCaption, 1025, -1, 506, 28, 40, 13, 0, nullptr},
    {"text", "AMS", kCaption, 1025, -1, 292, 46, 30, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0xD08, 322, 46, 96, 0, 0, nullptr},
    {"edittext", "", "", 1029, 0xD09, 420, 46, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xD0A, 462, 46, 40, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0xD0B, 504, 46, 40, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 282, 76, 313, 20, 0, nullptr},
    {"text", "Time Modulation", kTitle, 1024, -1, 287, 80, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 282, 96, 313, 128, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 324, 100, 60, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, -1, 422, 100, 40, 13, 0, nullptr},
    {"text", "Decay", kCaption, 1025, -1, 464, 100, 40, 13, 0, nullptr},
    {"text", "Slope", kCaption, 1025, -1, 506, 100, 40, 13, 0, nullptr},
    {"text", "Release", kCaption, 1025, -1, 548, 100, 40, 13, 0, nullptr},
};
// Rows step by 18 in y and by 5 in id; the third ends at 0xD1A, just before the reset source
// 0xD1B.
constexpr auto kLayout1065TimeMod = Concat(
    TimeModRow("AMS1", 118, 0xD0C), TimeModRow("AMS2", 136, 0xD11), TimeModRow("AMS3", 154, 0xD16));
constexpr ControlDescription kLayout1065Reset[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 598, 4, 193, 20, 0, nullptr},
    {"text", "EG Reset", kTitle, 1024, -1, 603, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, -1, 608, 28, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0xD1B, 678, 28, 96, 0, 0, nullptr},
    {"text", "Threshold", kCaption, 1025, -1, 608, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xD1C, 678, 46, 96, 13, 0, nullptr},
};
// The lengths add up to 3 + 9 + 9 + 9 + 20 + 18 + 7 = 75, and together the parts use each id from
// 0xD00 to 0xD20 exactly once. Concat copies the descriptions, so the page record points into this
// array and not into the parts.
constexpr auto kLayout1065 =
    Concat(kLayout1065Frame, kLayout1065Level, kLayout1065Time, kLayout1065Curve,
           kLayout1065LevelMod, kLayout1065TimeMod, kLayout1065Reset);

// The second oscillator's twins: every parameter id plus 0x1000; the key
// tracking graph becomes the second oscillator's.
constexpr auto kLayout1066 =
    MapIds(kLayout1064, [](std::int32_t id) { return id == 75012 ? 75013 : id + 0x1000; });
// A plain offset is enough because this page has no key tracking graph, whose id needs a mapping
// of its own: 0xD00 becomes 0x1D00 and 0xD20 becomes 0x1D20.
constexpr auto kLayout1067 = MapIds(kLayout1065, Offset(0x1000));

// MapIds keeps the length, so the twin's count follows from the source's. Adding or removing a row
// stops the build here until the number is changed on purpose.
static_assert(std::size(kLayout1064) == 47 && kLayout1066.size() == 47);
static_assert(kLayout1065.size() == 75 && kLayout1067.size() == 75);

// Each record holds a pointer into its array and the length beside it. The key is written by hand,
// so it has to be matched with the right array here.
const PageLayoutRecord kRecords[] = {
    Layout(1064, kLayout1064),
    Layout(1065, kLayout1065),
    Layout(1066, kLayout1066),
    Layout(1067, kLayout1067),
};

} // namespace

// Defined outside the unnamed namespace, so that it is the object LayoutFamilies.h declares. That
// extern declaration also gives it external linkage, which a const at namespace scope would not
// have by itself.
const PageLayoutFamily g_progAmpLayouts = Family(kRecords);
