// The Program play page's tab pages: the mixer (panel switches, mixer, tone
// and envelope adjust, arpeggiator) and the automation tab (audio inputs,
// controllers, the real-time knobs).
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Builds the descriptions of two tab pages, 1035 and 1036, as constant tables made during
// compilation. Hand-written arrays hold the irregular parts, while small generators produce the
// repeated value bars and knobs. The pieces are joined in a fixed order, their total is checked by
// a static assertion, and the two results become records in one family object, the only name
// visible outside the unnamed namespace. An interactive control carries a parameter id, while
// backgrounds and text carry -1. Both pages fill the same area, with lower panels ending at y 224
// and the rightmost at x 791.
constexpr const char* kBase = "Container_SubTab_Base";

// Four labelled value bars, one per row, bound to first + r.
constexpr auto AdjustRows(int labelX, int barX, int labelWidth, const char* const (&labels)[4],
                          int first) {
    // Two entries per row make eight. The array type of the labels parameter accepts exactly four
    // strings, so a list of another length fails to compile instead of leaving blank entries here.
    std::array<ControlDescription, 8> out{};
    for (int r = 0; r < 4; ++r) {
        // Rows are 18 apart and start 4 below the panel background at y 132: 136, 154, 172, 190.
        // The last ends at 203, inside the background's lower edge of 224.
        const int y = 136 + 18 * r;
        // Labels take the even slots and bars the odd ones, so each label directly precedes its
        // bar. Only the pointer to the string is stored, so the strings must outlive the table, as
        // the namespace-scope lists below do.
        out[2 * r] = {"text", labels[r], kCaption, 1025, -1, labelX, y, labelWidth, 13, 0, nullptr};
        // The id follows from the row number, so the four parameters must be consecutive. With
        // first 0x1502, row 2 gives id 0x1504 at y 172, beside the label "EG Int".
        out[2 * r + 1] = {"valuebar", "", "", 1028, first + r, barX, y, 96, 13, 0, nullptr};
    }
    return out;
}

// Position decides which parameter a label names: reordering these strings would relabel the bars
// without moving their ids.
constexpr const char* kToneLabels[4] = {"Cutoff", "Resonance", "EG Int", "Vel Int."};
constexpr const char* kEgLabels[4] = {"Attack Time", "Decay Time", "Sustain Level", "Release Time"};

// The order within a panel is header, background, then contents. The table ends with the empty
// tone panel because its rows are generated separately and must follow it. The SW1 and SW2
// controls use ids 0x106 to 0x109, which the other tab shows again, so an id change has to be made
// in both tables. The mixer's controls step 50 to the right per channel, but their ids do not run
// on evenly: mutes are 0x10E, 0x10F, 0x802, 0x902.
constexpr ControlDescription kMixerTop[] = {
    // PANEL SWITCH
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 181, 0, 0, nullptr},
    {"text", "PANEL SWITCH", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 10, 24, 181, 85, 0, nullptr},
    {"text", "SW1", kCaption, 1025, -1, 40, 28, 70, 13, 0, nullptr},
    {"text", "SW2", kCaption, 1025, -1, 40, 64, 70, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x108, 20, 28, 13, 13, 0, nullptr},
    {"paramselML", "", "", 1026, 0x106, 66, 28, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x109, 20, 64, 13, 13, 0, nullptr},
    {"paramselML", "", "", 1026, 0x107, 66, 64, 96, 13, 0, nullptr},
    // MIXER
    {"bmp", "", "Container_Horizontal_Sub2", 1031, -1, 194, 4, 205, 0, 0, nullptr},
    {"text", "MIXER", kTitle, 1024, -1, 199, 8, 180, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 194, 24, 205, 85, 0, nullptr},
    {"text", "OSC1", kCaption, 1025, -1, 211, 28, 30, 13, 0, nullptr},
    {"text", "OSC2", kCaption, 1025, -1, 258, 28, 30, 13, 0, nullptr},
    {"text", "Drum Track", kCaption, 1025, -1, 294, 28, 54, 13, 0, nullptr},
    {"text", "Step Seq", kCaption, 1025, -1, 354, 28, 40, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x10E, 204, 46, 13, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x10F, 254, 46, 13, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x802, 304, 46, 13, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x902, 354, 46, 13, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x10C, 202, 64, 40, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x10D, 252, 64, 40, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x801, 302, 64, 40, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x901, 352, 64, 40, 13, 0, nullptr},
    // TONE ADJUST
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 112, 0, 0, 0, nullptr},
    {"text", "TONE ADJUST", kTitle, 1024, -1, 15, 116, 120, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 10, 132, 193, 92, 0, nullptr},
};
// Covers ids 0x1502 to 0x1505, Cutoff to Vel Int. The labels end at x 90, exactly where the bars
// begin.
constexpr auto kToneRows = AdjustRows(20, 90, 70, kToneLabels, 0x1502);
// This panel is the tone panel moved 196 to the right; the x arguments of its rows below are
// shifted by the same amount, so move all of them together.
constexpr ControlDescription kEgHead[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 206, 112, 0, 0, 0, nullptr},
    {"text", "EG", kTitle, 1024, -1, 211, 116, 120, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 206, 132, 193, 92, 0, nullptr},
};
// Covers ids 0x1506 to 0x1509, carrying on directly after the tone rows.
constexpr auto kEgRows = AdjustRows(216, 286, 100, kEgLabels, 0x1506);
// A check box's label starts 20 to the right of the box, for example 412 and 432, so the two move
// as a pair. The ids come from separate ranges: 0x700 upwards for the pattern settings, 0x602 to
// 0x604 for the three knobs, and 74752 (0x12400) for the last control.
constexpr ControlDescription kArp[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1031, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "ARP", kTitle, 1024, -1, 407, 8, 130, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 402, 24, 389, 200, 0, nullptr},
    {"text", "Pattern", kCaption, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Resolution", kCaption, 1025, -1, 412, 64, 100, 13, 0, nullptr},
    {"text", "Octave", kCaption, 1025, -1, 412, 82, 100, 13, 0, nullptr},
    {"text", "Sort", kCaption, 1025, -1, 432, 100, 50, 13, 0, nullptr},
    {"text", "Latch", kCaption, 1025, -1, 517, 100, 50, 13, 0, nullptr},
    {"text", "Key Sync", kCaption, 1025, -1, 618, 100, 50, 13, 0, nullptr},
    {"text", "Keyboard", kCaption, 1025, -1, 713, 100, 50, 13, 0, nullptr},
    {"paramselLLL", "", "", 1026, 0x700, 412, 42, 115, 13, 0, nullptr},
    {"paramsel", "", "", 1026, 0x701, 496, 64, 115, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x702, 496, 82, 65, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x706, 412, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x707, 497, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x708, 598, 100, 13, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x709, 693, 100, 13, 13, 0, nullptr},
    {"text", "----------- MOD -----------", kHeading, 1025, -1, 631, 28, 140, 13, 0, nullptr},
    {"text", "Gate", kCaption, 1025, -1, 623, 41, 50, 13, 0, nullptr},
    {"text", "Velocity", kCaption, 1025, -1, 673, 41, 50, 13, 0, nullptr},
    {"text", "Swing", kCaption, 1025, -1, 738, 41, 50, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x602, 613, 59, 40, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x603, 673, 59, 40, 13, 0, nullptr},
    {"knob", "", "", 1030, 0x604, 733, 59, 40, 13, 0, nullptr},
    {"arpptsw", "", "", 1027, 74752, 405, 132, 0, 0, 0, nullptr},
};
// The pieces go in panel by panel, so each generated set of rows comes after the background it
// lies on.
constexpr auto kLayout1035 = Concat(kMixerTop, kToneRows, kEgHead, kEgRows, kArp);
// The sum is 27 + 8 + 3 + 8 + 25. Adding or removing an entry means changing this number too; it
// catches a lost row but not a wrong id or position.
static_assert(kLayout1035.size() == 71);

// The eight real-time knobs in two rows of four.
constexpr auto kAutomationKnobs = Generate<8>([](std::size_t i) {
    // The column within the row, 0 to 3. The casts to int matter because putting a std::size_t
    // straight into a signed field inside braces would be a narrowing error.
    const int k = static_cast<int>(i % 4);
    // Each row of knobs sits 26 below its captions, which are at y 38 and 143 in the table below.
    const int y = i < 4 ? 64 : 169;
    // Knob 5, for example, is column 1 of the second row: id 0x8005, x 653, y 169, under "Decay".
    // The captions are placed by hand, so a change in knob order needs a matching change there.
    return ControlDescription{"knob", "", "", 1030,   0x8000 + static_cast<int>(i), 608 + 45 * k, y,
                              40,     13, 0,  nullptr};
});

// LINE and MIC share one scheme: the same low byte means the same setting in 0x13xx and 0x14xx,
// such as 01 for Send 1, and MIC lies 196 further right. Only MIC has Pan (0x1406), so LINE leaves
// y 100 empty to keep the remaining rows level. The captions at the end belong to the generated
// knobs.
constexpr ControlDescription kAutomation[] = {
    // AUDIO IN
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "AUDIO IN", kTitle, 1024, -1, 15, 8, 180, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 10, 24, 389, 200, 0, nullptr},
    {"text", "Use Global Audio In Setting", kCaption, 1025, -1, 40, 28, 130, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x110, 20, 28, 13, 13, 0, nullptr},
    {"text", "Select", kCaption, 1025, -1, 216, 28, 80, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x111, 286, 28, 40, 13, 0, nullptr},
    {"text", "LINE", kHeading, 1025, -1, 20, 64, 140, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x1305, 90, 64, 13, 13, 0, nullptr},
    {"text", "Level", kCaption, 1025, -1, 20, 82, 100, 13, 0, nullptr},
    {"text", "Bus Select", kCaption, 1025, -1, 20, 118, 100, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 20, 136, 100, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 20, 154, 100, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 20, 172, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1300, 90, 82, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1303, 90, 118, 40, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1304, 90, 136, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1301, 90, 154, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1302, 90, 172, 96, 13, 0, nullptr},
    {"text", "MIC", kHeading, 1025, -1, 216, 64, 140, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, 0x1405, 286, 64, 13, 13, 0, nullptr},
    {"text", "Level", kCaption, 1025, -1, 216, 82, 100, 13, 0, nullptr},
    {"text", "Pan", kCaption, 1025, -1, 216, 100, 100, 13, 0, nullptr},
    {"text", "Bus Select", kCaption, 1025, -1, 216, 118, 100, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 216, 136, 100, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 216, 154, 100, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 216, 172, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1400, 286, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1406, 286, 100, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1403, 286, 118, 40, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x1404, 286, 136, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1401, 286, 154, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0x1402, 286, 172, 96, 13, 0, nullptr},
    // CONTROLLERS
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "CONTROLLERS", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "SW1", kHeading, 1025, -1, 432, 28, 70, 13, 0, nullptr},
    {"text", "SW2", kHeading, 1025, -1, 432, 100, 70, 13, 0, nullptr},
    {"text", "Assign", kCaption, 1025, -1, 432, 46, 70, 13, 0, nullptr},
    {"text", "Mode", kCaption, 1025, -1, 432, 64, 70, 13, 0, nullptr},
    {"text", "Assign", kCaption, 1025, -1, 432, 118, 70, 13, 0, nullptr},
    {"text", "Mode", kCaption, 1025, -1, 432, 136, 70, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x108, 412, 28, 13, 13, 0, nullptr},
    {"paramselML", "", "", 1026, 0x106, 467, 46, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x10A, 467, 64, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0x109, 412, 100, 13, 13, 0, nullptr},
    {"paramselML", "", "", 1026, 0x107, 467, 118, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0x10B, 467, 136, 96, 13, 0, nullptr},
    // AUTOMATION
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 598, 4, 193, 0, 0, nullptr},
    {"text", "AUTOMATION", kTitle, 1024, -1, 603, 8, 200, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 598, 24, 193, 99, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 598, 124, 193, 100, 0, nullptr},
    {"text", "Cutoff", kCaption, 1025, -1, 612, 38, 40, 13, 0, nullptr},
    {"text", "Resonance", kCaption, 1025, -1, 651, 38, 45, 13, 0, nullptr},
    {"text", "EG Int", kCaption, 1025, -1, 706, 38, 40, 13, 0, nullptr},
    {"text", "Release", kCaption, 1025, -1, 746, 38, 40, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, -1, 614, 143, 40, 13, 0, nullptr},
    {"text", "Decay", kCaption, 1025, -1, 660, 143, 40, 13, 0, nullptr},
    {"text", "Sustain", kCaption, 1025, -1, 701, 143, 40, 13, 0, nullptr},
    {"text", "Pan", kCaption, 1025, -1, 753, 143, 30, 13, 0, nullptr},
};
// The knobs come last, after their backgrounds and captions.
constexpr auto kLayout1036 = Concat(kAutomation, kAutomationKnobs);
// 60 written entries plus the 8 generated knobs.
static_assert(kLayout1036.size() == 68);

// Pairs each page number with its table. A further page needs an entry here as well as its array,
// or the family will not include it.
const PageLayoutRecord kRecords[] = {
    Layout(1035, kLayout1035),
    Layout(1036, kLayout1036),
};

} // namespace

// A const object at namespace scope has internal linkage by default, so other source files can
// link to this one only if an extern declaration is seen first, which has to come from an included
// header.
const PageLayoutFamily g_progPlayLayouts = Family(kRecords);
