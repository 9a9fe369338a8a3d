// The Play pages' lower tabs of Combination and SEQ mode: the full mixer of
// the sixteen timbres (tracks), the arpeggiators, and audio input,
// controllers and the automation knobs. Each SEQ record is its Combination
// twin with the SEQ mode ids (and the mixer's title reading "Track").
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Builds a record bound to no parameter. The third field holds the font here; Image and Control
// put an image name in the same field.
constexpr ControlDescription Text(const char* text, const char* font, int code, int x, int y, int w,
                                  int h = 13) {
    return {"text", text, font, code, kNoParameter, x, y, w, h, 0, nullptr};
}
// The usual caption: caption font, code 1025 and the default height of 13. Titles and headings
// call Text directly, since they need another font or code.
constexpr ControlDescription Label(const char* text, int x, int y, int w) {
    return Text(text, kCaption, 1025, x, y, w);
}
// Width and height default to 0, as in the image records the other layout tables write out by
// hand.
constexpr ControlDescription Image(const char* image, int code, int x, int y, int w = 0,
                                   int h = 0) {
    return {"bmp", "", image, code, kNoParameter, x, y, w, h, 0, nullptr};
}
// The one helper here that binds a parameter: id goes into the field that the others fill with
// kNoParameter. The image name is needed just for the push switches, so it comes last and defaults
// to empty.
constexpr ControlDescription Control(const char* kind, int code, int id, int x, int y, int w,
                                     int h = 13, const char* image = "") {
    return {kind, "", image, code, id, x, y, w, h, 0, nullptr};
}

// ---- the mixer tab ----------------------------------------------------------------------

constexpr int kMixerColumnShift = 392;

// The step sequencer switch must stay the fifth entry, because the check on the track mixer reads
// index 4.
constexpr ControlDescription kMixerFrame[] = {
    Image("Container_Horizontal_Sub1", 1032, 10, 4),
    Image("Container_SubTab_Base", 1031, 10, 24, 389, 200),
    Image("Container_SubTab_Base", 1031, 401, 24, 390, 200),
    Text("Timbre Mixer", kTitle, 1024, 15, 8, 130),
    Control("push", 1027, 270, 690, 8, 13, 13, "Switch_CheckBox_Inv"),
    Label("STEP SEQ", 710, 8, 60),
};

constexpr const char* kColumnCaptions[4] = {"Program", "Status", "Pan", "Volume"};
// Parallel to kColumnCaptions and equal to the x of the matching controls in kMixerRows, so a
// moved control needs its caption moved here. The category image and the solo switch have no
// caption.
constexpr int kColumnCaptionX[4] = {29, 153, 200, 299};

// Four captions for each half of the mixer: n = 6 is "Pan" over the right half, at 200 + 392 =
// 592.
constexpr auto kMixerCaptions = Generate<8>([](std::size_t n) {
    const int column = static_cast<int>(n / 4);
    return Label(kColumnCaptions[n % 4], kColumnCaptionX[n % 4] + kMixerColumnShift * column, 30,
                 60);
});

constexpr const char* kRowNumbers[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                         "9", "10", "11", "12", "13", "14", "15", "16"};

constexpr auto kMixerRowNumbers = Generate<16>([](std::size_t i) {
    // Timbre 9 sits exactly one shift to the right of the first column, at 16 + 392 = 408. Those
    // from 10 on start 4 pixels further left to make room for the second digit.
    const int x = i < 8 ? 16 : i == 8 ? 408 : 404;
    return Label(kRowNumbers[i], x, 46 + 20 * static_cast<int>(i % 8), 13);
});

// Six controls per timbre: program, category image, status, solo, pan, volume.
constexpr auto kMixerRows = Generate<96>([](std::size_t n) {
    // Six records per timbre and eight timbres per half. For n = 57, i is 9 and the control is the
    // solo switch of timbre 10: x 187 + 392 = 579, y 66, id 18 * 256 + 34 = 4642.
    const int i = static_cast<int>(n / 6);
    const int dx = kMixerColumnShift * (i / 8);
    const int y = 46 + 20 * (i % 8);
    // The same block numbering as on the insert effect routing tab: 2304 for the first timbre,
    // 6144 for the sixteenth.
    const int block = (i + 9) * 256;
    switch (n % 6) {
    case 0:
        // The program selector takes the first id of the block. The sixteenth timbre alone uses
        // another kind of control, at the same place and width.
        return Control(i == 15 ? "progselectS_SS" : "progselectS", 1026, block, 29 + dx, y, 129);
    case 1:
        // Category images are numbered one per timbre from 75520, outside the timbre blocks, which
        // is why the track version has to move them separately.
        return Control("catimage", 1027, 75520 + i, 136 + dx, y, 0, 0);
    case 2:
        return Control("popupmenu", 1026, block + 3, 153 + dx, y, 31);
    case 3:
        return Control("push", 1027, block + 34, 187 + dx, y, 13, 13, "Switch_Solo");
    case 4:
        // Pan and volume are offsets 1 and 2, though status at offset 3 stands to their left: the
        // screen order isn't the id order.
        return Control("valuebar2", 1028, block + 1, 200 + dx, y, 96);
    default:
        return Control("valuebar", 1028, block + 2, 299 + dx, y, 96);
    }
});

constexpr auto kLayout1071 = Concat(kMixerFrame, kMixerCaptions, kMixerRowNumbers, kMixerRows);

// The track mixer: the step sequencer switch is 11, every timbre block one
// block lower, the category images those of the tracks.
constexpr auto kLayout1088 = Transform(kLayout1071, [](ControlDescription d) {
    // Renames just the title; the column captions serve both modes.
    if (SameText(d.caption, "Timbre Mixer"))
        d.caption = "Track Mixer";
    // Three separate id groups, each record matching one at most. The switch goes from 270 to 11,
    // the category images from 75520..75535 to 75536..75551, and the timbre ids down by 256, so
    // 2304 becomes 2048. Captions and images, having no parameter, fall through unchanged.
    if (d.parameter == 270)
        d.parameter = 11;
    else if (d.parameter >= 75520 && d.parameter < 75536)
        d.parameter += 16;
    else if (d.parameter >= 9 * 256 && d.parameter < 25 * 256)
        d.parameter -= 256;
    return d;
});
// The total is 6 frame records + 8 captions + 16 numbers + 96 controls.
static_assert(kLayout1071.size() == 126 && kLayout1088[4].parameter == 11);

// ---- audio input, controllers, automation -----------------------------------------------

constexpr ControlDescription kLayout1072[] = {
    // AUDIO IN
    Image("Container_Horizontal_Sub2", 1032, 10, 4),
    Text("AUDIO IN", kTitle, 1024, 15, 8, 180),
    Image("Container_SubTab_Base", 1031, 10, 24, 389, 200),
    Label("Use Global Audio In Setting", 40, 28, 130),
    Control("checkbox", 1027, 268, 20, 28, 13),
    Label("Select", 216, 28, 80),
    Control("popupmenu", 1026, 269, 286, 28, 40),
    Text("LINE", kHeading, 1025, 20, 64, 140),
    Control("push", 1027, 8709, 90, 64, 13, 13, "Switch_Mute"),
    Label("Level", 20, 82, 100),
    Label("Bus Select", 20, 118, 100),
    Label("FX Control Bus", 20, 136, 100),
    Label("Send 1", 20, 154, 100),
    Label("Send 2", 20, 172, 100),
    Control("valuebar", 1028, 8704, 90, 82, 96),
    Control("popupmenu", 1026, 8707, 90, 118, 40),
    Control("popupmenu", 1026, 8708, 90, 136, 40),
    Control("valuebar", 1028, 8705, 90, 154, 96),
    Control("valuebar", 1028, 8706, 90, 172, 96),
    Text("MIC", kHeading, 1025, 216, 64, 140),
    Control("push", 1027, 8965, 286, 64, 13, 13, "Switch_Mute"),
    Label("Level", 216, 82, 100),
    Label("Pan", 216, 100, 100),
    Label("Bus Select", 216, 118, 100),
    Label("FX Control Bus", 216, 136, 100),
    Label("Send 1", 216, 154, 100),
    Label("Send 2", 216, 172, 100),
    Control("valuebar", 1028, 8960, 286, 82, 96),
    Control("valuebar", 1028, 8966, 286, 100, 96),
    Control("popupmenu", 1026, 8963, 286, 118, 40),
    Control("popupmenu", 1026, 8964, 286, 136, 40),
    Control("valuebar", 1028, 8961, 286, 154, 96),
    Control("valuebar", 1028, 8962, 286, 172, 96),
    // CONTROLLERS
    Image("Container_Horizontal_Sub4", 1032, 402, 4),
    Text("CONTROLLERS", kTitle, 1024, 407, 8, 120),
    Image("Container_SubTab_Base", 1031, 402, 24, 193, 200),
    Text("SW1", kHeading, 1025, 432, 28, 70),
    Text("SW2", kHeading, 1025, 432, 100, 70),
    Label("Assign", 432, 46, 70),
    Label("Mode", 432, 64, 70),
    Label("Assign", 432, 118, 70),
    Label("Mode", 432, 136, 70),
    Control("checkbox", 1027, 264, 412, 28, 13),
    Control("paramselML", 1026, 262, 467, 46, 96),
    Control("popupmenu", 1026, 266, 467, 64, 96),
    Control("checkbox", 1027, 265, 412, 100, 13),
    Control("paramselML", 1026, 263, 467, 118, 96),
    Control("popupmenu", 1026, 267, 467, 136, 96),
    // AUTOMATION
    Image("Container_Horizontal_Sub4", 1032, 598, 4, 193, 0),
    Text("AUTOMATION", kTitle, 1024, 603, 8, 200),
    Image("Container_SubTab_Base", 1031, 598, 24, 193, 99),
    Image("Container_SubTab_Base", 1031, 598, 124, 193, 100),
    Label("Cutoff", 612, 38, 40),
    Label("Resonance", 651, 38, 45),
    Label("EG Int", 706, 38, 40),
    Label("Release", 746, 38, 40),
    Label("Attack", 614, 143, 40),
    Label("Decay", 660, 143, 40),
    Label("Sustain", 701, 143, 40),
    Label("Pan", 753, 143, 30),
    Control("knob", 1030, 32768, 608, 64, 40),
    Control("knob", 1030, 32769, 653, 64, 40),
    Control("knob", 1030, 32770, 698, 64, 40),
    Control("knob", 1030, 32771, 743, 64, 40),
    Control("knob", 1030, 32772, 608, 169, 40),
    Control("knob", 1030, 32773, 653, 169, 40),
    Control("knob", 1030, 32774, 698, 169, 40),
    Control("knob", 1030, 32775, 743, 169, 40),
};

// SEQ: the song's audio input lies one block lower, its switches and
// controllers (262..269 in a combination) at 3..10; the knobs are shared.
constexpr auto kLayout1089 = MapIds(kLayout1072, [](std::int32_t id) {
    // Subtracting 259 keeps the order: 262 becomes 3 and 269 becomes 10. The step sequencer switch
    // on the mixer tab, 270 to 11, moves by the same amount.
    if (id >= 262 && id <= 269)
        return id - 259;
    // One range spans both input blocks: LINE at 8704 to 8709 and MIC at 8960 to 8966. The mute
    // switch of LINE thus goes from 8709 to 8453, that of MIC from 8965 to 8709, so 8709 is a mute
    // switch in both modes but for different inputs.
    if (id >= 8704 && id <= 8966)
        return id - 256;
    // Reached by the automation knobs, 32768 to 32775, which therefore keep one set of ids for
    // both modes.
    return id;
});
static_assert(std::size(kLayout1072) == 68);

// ---- the arpeggiators -------------------------------------------------------------------

constexpr ControlDescription kArpCommon[] = {
    Image("Container_Horizontal_Sub4", 1032, 10, 4),
    Text("Arpeggiator", kTitle, 1024, 15, 8, 130),
    Image("Container_SubTab_Base", 1031, 10, 24, 270, 200),
    Control("arpassign", 1027, 76032, 48, 32, 0, 0),
    Label("Run", 20, 100, 40),
    Control("checkbox", 1027, 778, 70, 100, 13),
    Label("A", 90, 100, 20),
    Control("checkbox", 1027, 1034, 120, 100, 13),
    Label("B", 140, 100, 20),
    Text("-------- MOD --------", kHeading, 1025, 20, 124, 160),
    Label("Gate", 20, 140, 50),
    Label("Velocity", 80, 140, 50),
    Label("Swing", 140, 140, 50),
    Control("knob", 1030, 514, 20, 154, 40),
    Control("knob", 1030, 515, 80, 154, 40),
    Control("knob", 1030, 516, 140, 154, 40),
};

// One arpeggiator's column, its rows as on the arpeggiator setup tabs of
// the Common page, from the column's left edge x and the arpeggiator's
// parameter block.
constexpr auto ArpColumn(int x, int block, const char* title, const char* patternTitle,
                         int patternSwitch) {
    // Nineteen must match the number of records listed, as fewer would leave empty ones at the end
    // and more wouldn't compile. Offsets 3 to 5 of the block, the gate, velocity and swing of the
    // setup tab, have no control here; this tab has the MOD knobs 514 to 516 instead. The pattern
    // switch comes as an argument of its own because its id lies outside the block.
    return std::array<ControlDescription, 19>{
        Image("Container_Horizontal_Sub4", 1032, x, 4),
        Text(title, kTitle, 1024, x + 5, 8, 130),
        Image("Container_SubTab_Base", 1031, x, 24, 253, 200),
        Label("Pattern", x + 10, 28, 100),
        Label("Resolution", x + 10, 64, 100),
        Label("Octave", x + 10, 82, 100),
        Control("paramselLLL", 1026, block + 0, x + 10, 42, 115),
        Control("paramsel", 1026, block + 1, x + 94, 64, 115),
        Control("popupmenu", 1026, block + 2, x + 94, 82, 65),
        Label("Sort", x + 28, 100, 30),
        Label("Latch", x + 80, 100, 30),
        Label("Key Sync", x + 132, 100, 48),
        Label("Keyboard", x + 202, 100, 48),
        Control("checkbox", 1027, block + 6, x + 8, 100, 13),
        Control("checkbox", 1027, block + 7, x + 60, 100, 13),
        Control("checkbox", 1027, block + 8, x + 112, 100, 13),
        Control("checkbox", 1027, block + 9, x + 182, 100, 13),
        Text(patternTitle, kHeading, 1025, x + 10, 118, 100),
        Control("arpptsw", 1027, patternSwitch, x + 3, 133, 0, 0),
    };
}

// The columns are 253 wide, so A ends at 536 and B starts at 538. With the common part that makes
// 16 + 19 + 19 = 54 records.
constexpr auto kLayout1073 =
    Concat(kArpCommon, ArpColumn(283, 768, "Arpeggiator A", "Pattern A", 74753),
           ArpColumn(538, 1024, "Arpeggiator B", "Pattern B", 74754));

// SEQ: the multi's arpeggiator blocks start one block lower (A at 512, B at
// 768), as do the shared gate, velocity and swing.
constexpr auto kLayout1090 = MapIds(kLayout1073, [](std::int32_t id) {
    // The range takes in the MOD knobs (514 to 516), both columns and the Run switches 778 and
    // 1034. Each id is moved once and returned at once, so B's 1024 stops at 768 and isn't carried
    // on to 512.
    if (id >= 512 && id <= 1039)
        return id - 256;
    // The arpeggiator assignment control has one id per mode, next to each other and outside the
    // blocks.
    if (id == 76032)
        return 76033;
    // Yields 74755 and 74756, the same pattern switch ids that the SEQ setup tabs of the Common
    // page use.
    if (id == 74753 || id == 74754)
        return id + 2;
    return id;
});
// Entries 5 and 7 are the Run switches of A and B. In SEQ mode B's becomes 778, the id that A's
// has in a combination, so a wrong shift would show up here.
static_assert(kLayout1073.size() == 54 && kLayout1090[5].parameter == 522 &&
              kLayout1090[7].parameter == 778);

// The upper row holds Combination and the lower one SEQ, each SEQ number 17 above the layout it
// was made from.
const PageLayoutRecord kRecords[] = {
    Layout(1071, kLayout1071), Layout(1072, kLayout1072), Layout(1073, kLayout1073),
    Layout(1088, kLayout1088), Layout(1089, kLayout1089), Layout(1090, kLayout1090),
};

} // namespace

// The one name here outside the unnamed namespace; the layouts and their records are reached
// through it.
const PageLayoutFamily g_combiMultiPlayLayouts = Family(kRecords);
