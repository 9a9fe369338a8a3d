// The Program LFO page's tab pages: the four oscillator LFOs (the other
// three derived from OSC1 LFO1's) and the common LFO.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// OSC1 LFO1: waveform, frequency, phase, shape, stop, key sync, offset,
// fade, delay; frequency modulation; MIDI/tempo sync.
constexpr ControlDescription kLayout1056[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 389, 20, 0, nullptr},
    {"text", "OSC1 LFO1", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 200, 0, nullptr},
    {"text", "Waveform", kCaption, 1025, -1, 20, 28, 58, 13, 0, nullptr},
    {"paramselM", "", "", 1026, 0x400, 78, 28, 96, 0, 0, nullptr},
    {"text", "Frequency", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x403, 90, 46, 96, 13, 0, nullptr},
    {"text", "Start Phase", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x404, 90, 64, 96, 13, 0, nullptr},
    {"text", "Shape", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x405, 90, 82, 96, 13, 0, nullptr},
    {"text", "Shape AMS Src", kCaption, 1025, -1, 20, 100, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x406, 90, 100, 96, 0, 0, nullptr},
    {"text", "Shape AMS Int", kCaption, 1025, -1, 20, 118, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x407, 90, 118, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x401, 20, 136, 13, 13, 0, nullptr},
    {"text", "Stop", kCaption, 1025, -1, 40, 136, 60, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x402, 216, 28, 13, 13, 0, nullptr},
    {"text", "Key Sync.", kCaption, 1025, -1, 236, 28, 60, 13, 0, nullptr},
    {"text", "Offset", kCaption, 1025, -1, 216, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x408, 286, 46, 96, 13, 0, nullptr},
    {"text", "Fade", kCaption, 1025, -1, 216, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x40A, 286, 64, 96, 13, 0, nullptr},
    {"text", "Delay", kCaption, 1025, -1, 216, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x409, 286, 82, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 193, 20, 0, nullptr},
    {"text", "Frequency Modulation", kTitle, 1024, -1, 407, 8, 170, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "AMS1", kHeading, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 412, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x40B, 482, 46, 96, 0, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 412, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x40C, 482, 64, 96, 13, 0, nullptr},
    {"text", "IntMod Src", kCaption, 1025, -1, 412, 82, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x40D, 482, 82, 96, 0, 0, nullptr},
    {"text", "IntMod Int", kCaption, 1025, -1, 412, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x40E, 482, 100, 96, 13, 0, nullptr},
    {"text", "AMS2", kHeading, 1025, -1, 412, 118, 100, 13, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 412, 136, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x40F, 482, 136, 96, 0, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 412, 154, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x410, 482, 154, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 598, 4, 193, 20, 0, nullptr},
    {"text", "Frequency MIDI/Tempo Sync.", kTitle, 1024, -1, 603, 8, 185, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"checkbox", "", "", 1027, 0x411, 608, 28, 13, 13, 0, nullptr},
    {"text", "MIDI/Tempo Sync.", kCaption, 1025, -1, 628, 28, 100, 13, 0, nullptr},
    {"text", "Base Note", kCaption, 1025, -1, 608, 46, 70, 13, 0, nullptr},
    {"paramsel", "", "", 1026, 0x412, 678, 46, 96, 0, 0, nullptr},
    {"text", "Times", kCaption, 1025, -1, 608, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x413, 678, 64, 96, 13, 0, nullptr},
};

// Another oscillator LFO from OSC1 LFO1's: ids moved by delta, its own
// title, the frequency modulation title 150 wide.
constexpr std::array<ControlDescription, std::size(kLayout1056)> OtherLfo(std::int32_t delta,
                                                                          const char* title) {
    // The lambda takes each description by value and edits the copy, so the OSC1 LFO1 table stays
    // as it is and can serve as the source for all three derived pages. Delta and title are
    // captured by value. Everything here must remain usable in constant expressions, since the
    // results are constexpr.
    return Transform(kLayout1056, [=](ControlDescription d) {
        // Captions and bitmaps carry -1 in place of an id and must keep it. Without this test a
        // delta of 0x100 would turn -1 into 0xFF, which looks like an ordinary parameter id.
        if (d.parameter != kNoParameter)
            d.parameter += delta;
        // The title row is found by its text, not by its position, so rows may be moved freely.
        // The literal must match the title in the source table, though; if only one is changed, no
        // row matches and the derived pages keep the source's title. The new title is stored as a
        // pointer, so it has to outlive the table, as a string literal does.
        if (SameText(d.caption, "OSC1 LFO1"))
            d.caption = title;
        // The source table has this title 170 wide; the derived pages get 150, the width the
        // common LFO page also uses. Starting at 407, it then ends at 557 instead of 577, and
        // either fits the panel header, which ends at 595.
        if (SameText(d.caption, "Frequency Modulation"))
            d.w = 150;
        // Rows that met none of the tests come back unchanged, so positions, sizes and styles are
        // shared with the source page, and a layout change there reaches all four oscillator LFO
        // pages.
        return d;
    });
}

// The second LFO of an oscillator lies 0x100 above the first, so the waveform id 0x400 becomes
// 0x500 and the last one, Times, goes from 0x413 to 0x513.
constexpr auto kLayout1057 = OtherLfo(0x100, "OSC1 LFO2");
// The second oscillator lies 0x1000 above the first, the same distance the pitch pages use: the
// sync checkbox 0x411 becomes 0x1411.
constexpr auto kLayout1058 = OtherLfo(0x1000, "OSC2 LFO1");
// Both steps are added together here, 0x1000 for the oscillator and 0x100 for the LFO, so the AMS1
// source moves from 0x40B to 0x150B.
constexpr auto kLayout1059 = OtherLfo(0x1100, "OSC2 LFO2");

// The common LFO: waveform, frequency, phase, shape, stop, reset and
// offset; frequency modulation; MIDI/tempo sync.
constexpr ControlDescription kLayout1060[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 389, 20, 0, nullptr},
    {"text", "Common LFO", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 200, 0, nullptr},
    {"text", "Waveform", kCaption, 1025, -1, 20, 28, 58, 13, 0, nullptr},
    {"paramselM", "", "", 1026, 0x200, 78, 28, 96, 0, 0, nullptr},
    {"text", "Frequency", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x202, 90, 46, 96, 13, 0, nullptr},
    {"text", "Start Phase", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x203, 90, 64, 96, 13, 0, nullptr},
    {"text", "Shape", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x204, 90, 82, 96, 13, 0, nullptr},
    {"text", "Shape AMS Src", kCaption, 1025, -1, 20, 100, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x205, 90, 100, 96, 0, 0, nullptr},
    {"text", "Shape AMS Int", kCaption, 1025, -1, 20, 118, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x206, 90, 118, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x201, 20, 136, 13, 13, 0, nullptr},
    {"text", "Stop", kCaption, 1025, -1, 40, 136, 60, 13, 0, nullptr},
    {"text", "Reset AMS", kCaption, 1025, -1, 216, 28, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x208, 286, 28, 96, 0, 0, nullptr},
    {"text", "Offset", kCaption, 1025, -1, 216, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x207, 286, 46, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 193, 20, 0, nullptr},
    {"text", "Frequency Modulation", kTitle, 1024, -1, 407, 8, 150, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "AMS", kHeading, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Source", kCaption, 1025, -1, 412, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x209, 482, 46, 96, 0, 0, nullptr},
    {"text", "Intensity", kCaption, 1025, -1, 412, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x20A, 482, 64, 96, 13, 0, nullptr},
    {"text", "IntMod Src", kCaption, 1025, -1, 412, 82, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x20B, 482, 82, 96, 0, 0, nullptr},
    {"text", "IntMod Int", kCaption, 1025, -1, 412, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x20C, 482, 100, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 598, 4, 193, 20, 0, nullptr},
    {"text", "Frequency MIDI/Tempo Sync.", kTitle, 1024, -1, 603, 8, 185, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"checkbox", "", "", 1027, 0x20D, 608, 28, 13, 13, 0, nullptr},
    {"text", "MIDI/Tempo Sync.", kCaption, 1025, -1, 628, 28, 100, 13, 0, nullptr},
    {"text", "Base Note", kCaption, 1025, -1, 608, 46, 70, 13, 0, nullptr},
    {"paramsel", "", "", 1026, 0x20E, 678, 46, 96, 0, 0, nullptr},
    {"text", "Times", kCaption, 1025, -1, 608, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x20F, 678, 64, 96, 13, 0, nullptr},
};

// A row lost from the source table would vanish from all four pages at once, hence the fixed
// count. Checking one derived page is enough, because OtherLfo gives the three the same array
// type, sized from the source.
static_assert(std::size(kLayout1056) == 52 && kLayout1059.size() == 52);
// This page is written out by hand because it differs in more than ids. Against the 52 rows of an
// oscillator LFO it lacks key sync, fade and delay, two rows each, and the five AMS2 rows, but
// gains two for Reset AMS: 52 - 11 + 2 = 43.
static_assert(std::size(kLayout1060) == 43);

// Layout receives built-in arrays for the two hand-written pages and std::array objects for the
// three derived ones. Numbers and tables are matched by hand, and the derived pages differ only in
// ids, title and one width, so a swapped pair would be hard to notice on screen.
const PageLayoutRecord kRecords[] = {
    Layout(1056, kLayout1056), Layout(1057, kLayout1057), Layout(1058, kLayout1058),
    Layout(1059, kLayout1059), Layout(1060, kLayout1060),
};

} // namespace

// This must follow the records and stay outside the unnamed namespace, whose names other files
// cannot reach. The tables need to last as long as the family is used, which their place at
// namespace scope guarantees.
const PageLayoutFamily g_progLfoLayouts = Family(kRecords);
