// The Program AMS mixer and keyboard track page's tab pages: the mixers of
// the first oscillator, their twin for the second, and the keyboard tracks.
#include <array>
#include <cstddef>

#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// The first oscillator's AMS mixers: every row of every mixer type; the model's hidden flags show the rows of the current type.
const ControlDescription kLayout1061[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "AMS Mixer 1", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 195, 200, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 200, 0, nullptr},
    {"text", "", kHeading, 1025, 0x13F00, 20, 28, 120, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1000, 90, 290, 96, 13, 0, nullptr},
    {"text", "AMS A Source", kCaption, 1025, 0x13F01, 20, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1001, 90, 46, 0, 0, 0, nullptr},
    {"text", "AMS A Amount", kCaption, 1025, 0x13F02, 20, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1002, 90, 64, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, 0x13F13, 20, 82, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1013, 90, 82, 0, 0, 0, nullptr},
    {"text", "AMS B Source", kCaption, 1025, 0x13F03, 20, 82, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1003, 90, 82, 0, 0, 0, nullptr},
    {"text", "AMS B Amount", kCaption, 1025, 0x13F04, 20, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1004, 90, 100, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, 0x13F14, 20, 154, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1014, 90, 154, 0, 0, 0, nullptr},
    {"text", "Offset Amount", kCaption, 1025, 0x13F06, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1006, 90, 82, 96, 13, 0, nullptr},
    {"text", "Offset", kCaption, 1025, 0x13F05, 20, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1005, 90, 100, 96, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, 0x13F07, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1007, 90, 82, 96, 13, 0, nullptr},
    {"text", "Decay", kCaption, 1025, 0x13F08, 20, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1008, 90, 100, 96, 13, 0, nullptr},
    {"text", "Shape", kCaption, 1025, 0x13F09, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1009, 90, 82, 96, 13, 0, nullptr},
    {"text", "Mode", kCaption, 1025, 0x13F0A, 20, 100, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x100A, 90, 100, 96, 13, 0, nullptr},
    {"text", "Steps", kCaption, 1025, 0x13F0B, 20, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x100B, 90, 82, 96, 13, 0, nullptr},
    {"text", "Below Thresh.", kCaption, 1025, 0x13F0F, 20, 46, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x100F, 90, 46, 96, 13, 0, nullptr},
    {"text", "Fixed Value", kCaption, 1025, 0x13F10, 20, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1010, 90, 64, 96, 13, 0, nullptr},
    {"text", "At&Abv Thresh.", kCaption, 1025, 0x13F11, 20, 118, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1011, 90, 118, 96, 13, 0, nullptr},
    {"text", "Fixed Value", kCaption, 1025, 0x13F12, 20, 136, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1012, 90, 136, 96, 13, 0, nullptr},
    {"text", "Gate Control", kHeading, 1025, 0x1013F00, 216, 28, 120, 13, 0, nullptr},
    {"text", "Source", kCaption, 1025, 0x13F0C, 216, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x100C, 286, 46, 0, 0, 0, nullptr},
    {"checkbox", "", "", 1027, 0x100D, 216, 64, 13, 13, 0, nullptr},
    {"text", "Control At Note-On Only", kCaption, 1025, 0x13F0D, 236, 64, 130, 13, 0, nullptr},
    {"text", "Threshold", kCaption, 1025, 0x13F0E, 216, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x100E, 286, 82, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "AMS Mixer 2", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 195, 200, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"text", "", kHeading, 1025, 0x14000, 412, 28, 120, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1100, 482, 290, 96, 13, 0, nullptr},
    {"text", "AMS A Source", kCaption, 1025, 0x14001, 412, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1101, 482, 46, 0, 0, 0, nullptr},
    {"text", "AMS A Amount", kCaption, 1025, 0x14002, 412, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1102, 482, 64, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, 0x14013, 412, 82, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1113, 482, 82, 0, 0, 0, nullptr},
    {"text", "AMS B Source", kCaption, 1025, 0x14003, 412, 82, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1103, 482, 82, 0, 0, 0, nullptr},
    {"text", "AMS B Amount", kCaption, 1025, 0x14004, 412, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1104, 482, 100, 96, 13, 0, nullptr},
    {"text", "AMS Source", kCaption, 1025, 0x14014, 412, 154, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x1114, 482, 154, 0, 0, 0, nullptr},
    {"text", "Offset Amount", kCaption, 1025, 0x14006, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1106, 482, 82, 96, 13, 0, nullptr},
    {"text", "Offset", kCaption, 1025, 0x14005, 412, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1105, 482, 100, 96, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, 0x14007, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1107, 482, 82, 96, 13, 0, nullptr},
    {"text", "Decay", kCaption, 1025, 0x14008, 412, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1108, 482, 100, 96, 13, 0, nullptr},
    {"text", "Shape", kCaption, 1025, 0x14009, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1109, 482, 82, 96, 13, 0, nullptr},
    {"text", "Mode", kCaption, 1025, 0x1400A, 412, 100, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x110A, 482, 100, 96, 13, 0, nullptr},
    {"text", "Steps", kCaption, 1025, 0x1400B, 412, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x110B, 482, 82, 96, 13, 0, nullptr},
    {"text", "Below Thresh.", kCaption, 1025, 0x1400F, 412, 46, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x110F, 482, 46, 96, 13, 0, nullptr},
    {"text", "Fixed Value", kCaption, 1025, 0x14010, 412, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1110, 482, 64, 96, 13, 0, nullptr},
    {"text", "At&Abv Thresh.", kCaption, 1025, 0x14011, 412, 118, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1111, 482, 118, 96, 13, 0, nullptr},
    {"text", "Fixed Value", kCaption, 1025, 0x14012, 412, 136, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1112, 482, 136, 96, 13, 0, nullptr},
    {"text", "Gate Control", kHeading, 1025, 0x1014000, 608, 28, 120, 13, 0, nullptr},
    {"text", "Source", kCaption, 1025, 0x1400C, 608, 46, 70, 13, 0, nullptr},
    {"paramselAMS", "", "", 1026, 0x110C, 678, 46, 0, 0, 0, nullptr},
    {"checkbox", "", "", 1027, 0x110D, 608, 64, 13, 13, 0, nullptr},
    {"text", "Control At Note-On Only", kCaption, 1025, 0x1400D, 628, 64, 130, 13, 0, nullptr},
    {"text", "Threshold", kCaption, 1025, 0x1400E, 608, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x110E, 678, 82, 96, 13, 0, nullptr},
};

// Keyboard tracks 1 and 2.
const ControlDescription kLayout1063[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "Keyboard Track1", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "Keyboard Track2", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 389, 125, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 150, 389, 74, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 389, 125, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 150, 389, 74, 0, nullptr},
    {"text", "Key", kHeading, 1025, -1, 20, 28, 100, 13, 0, nullptr},
    {"text", "Low Break", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x1200, 90, 46, 40, 13, 0, nullptr},
    {"text", "Center", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x1201, 90, 64, 40, 13, 0, nullptr},
    {"text", "High Break", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x1202, 90, 82, 40, 13, 0, nullptr},
    {"keytrk", "", "", 1025, 75008, 13, 154, 2, 0, 0, nullptr},
    {"text", "Ramp", kHeading, 1025, -1, 176, 28, 100, 13, 0, nullptr},
    {"text", "Bottom-Low", kCaption, 1025, -1, 176, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1203, 246, 46, 96, 13, 0, nullptr},
    {"text", "Low-Center", kCaption, 1025, -1, 176, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1204, 246, 64, 96, 13, 0, nullptr},
    {"text", "Center-High", kCaption, 1025, -1, 176, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1205, 246, 82, 96, 13, 0, nullptr},
    {"text", "High-Top", kCaption, 1025, -1, 176, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1206, 246, 100, 96, 13, 0, nullptr},
    {"text", "Key", kHeading, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Low Break", kCaption, 1025, -1, 412, 46, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x2200, 482, 46, 40, 13, 0, nullptr},
    {"text", "Center", kCaption, 1025, -1, 412, 64, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x2201, 482, 64, 40, 13, 0, nullptr},
    {"text", "High Break", kCaption, 1025, -1, 412, 82, 70, 13, 0, nullptr},
    {"edittext", "", "", 1029, 0x2202, 482, 82, 40, 13, 0, nullptr},
    {"keytrk", "", "", 1025, 75009, 405, 154, 2, 0, 0, nullptr},
    {"text", "Ramp", kHeading, 1025, -1, 568, 28, 100, 13, 0, nullptr},
    {"text", "Bottom-Low", kCaption, 1025, -1, 568, 46, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x2203, 638, 46, 96, 13, 0, nullptr},
    {"text", "Low-Center", kCaption, 1025, -1, 568, 64, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x2204, 638, 64, 96, 13, 0, nullptr},
    {"text", "Center-High", kCaption, 1025, -1, 568, 82, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x2205, 638, 82, 96, 13, 0, nullptr},
    {"text", "High-Top", kCaption, 1025, -1, 568, 100, 70, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x2206, 638, 100, 96, 13, 0, nullptr},
};

// The second oscillator's mixers: every id plus 0x1000, the labels' ids
// (parameter + 0x12F00, the gate titles above 0x1000000) included.
template <std::size_t N>
std::array<ControlDescription, N> SecondOscillator(const ControlDescription (&items)[N]) {
    // A std::array, because a function can return it by value while a C array cannot be returned.
    // Its type also carries the length N, deduced from the source array, so a row added to
    // kLayout1061 lengthens the twin without any count to update.
    std::array<ControlDescription, N> out{};
    // Item i of the result always comes from item i of the source, so both pages list their
    // descriptions in the same order. That matters where several rows share one place, such as
    // "AMS B Source", "Offset Amount" and "Attack", all at y 82: only their ids tell them apart.
    for (std::size_t i = 0; i < N; ++i) {
        // Copies the whole description first, so position, size, font, kind and caption are the
        // same on both pages; the titles "AMS Mixer 1" and "AMS Mixer 2" therefore appear on the
        // twin too. The source stays untouched, as the record for 1061 still points at it.
        out[i] = items[i];
        // -1 marks frames and titles that bind nothing; shifted, it would become 0xFFF and look
        // like a real id. Everything else moves by the same amount, which keeps a label tied to
        // its control: 0x1001 becomes 0x2001 and its label 0x13F01 becomes 0x14F01, still 0x12F00
        // apart. The gate title 0x1013F00 becomes 0x1014F00. The largest id, 0x1014000, stays far
        // below the 32-bit limit.
        if (out[i].parameter != -1)
            out[i].parameter += 0x1000;
    }
    // The caller receives an array of its own and has to store it somewhere lasting before a page
    // record may point into it.
    return out;
}

// Builds the same record as Layout does for a std::array, with N taken from the argument's type.
// The record does not copy the descriptions, so the array passed in must live as long as the
// record is used: pass a namespace-scope variable, not the direct result of SecondOscillator,
// which would be gone at the end of the statement.
template <std::size_t N>
PageLayoutRecord LayoutOf(std::int32_t key, const std::array<ControlDescription, N>& items) {
    // data() yields a bare pointer that no longer knows its length, so N is stored next to it; the
    // two must come from the same array. The page's size and position are the ones Layout writes
    // and have to be changed in both places.
    return {"Layer", "", "", key, -1, 0, 0, 559, 230, static_cast<std::int32_t>(N), items.data()};
}

// Computed from kLayout1061, so an edit to a mixer row there reaches both oscillators. Being a
// named variable at namespace scope, it gives the record for 1062 storage that lasts for the whole
// program. Its mixers use 0x2000 to 0x2014 and 0x2100 to 0x2114, which overlap neither the first
// oscillator's ids nor the 0x2200 block of the second keyboard track in kLayout1063.
const auto kLayout1062 = SecondOscillator(kLayout1061);

// The hand-written pages are C arrays and go through Layout, while the computed one is a
// std::array and goes through LayoutOf; the resulting records have the same form. There is no twin
// for 1063, because that one page already holds both keyboard tracks, with ids from 0x1200 and
// from 0x2200 and a graph id for each.
const PageLayoutRecord kRecords[] = {
    Layout(1061, kLayout1061),
    LayoutOf(1062, kLayout1062),
    Layout(1063, kLayout1063),
};

} // namespace

// Family takes the number of records from the array's type, so a page added to kRecords is counted
// without further change. The family keeps a pointer to kRecords, which has static storage and so
// outlives every use of it. The definition must stay outside the unnamed namespace and match the
// extern declaration in LayoutFamilies.h; otherwise the name would be a separate object private to
// this source file.
const PageLayoutFamily g_progAmsLayouts = Family(kRecords);
