// The drum kit pages.
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Drum kit: drum samples and velocity split.
const ControlDescription kLayout1111[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 274, 0, 0, nullptr},
    {"text", "Drumsample Setup", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 274, 194, 0, nullptr},
    {"text", "Start Offset", kCaption, 1025, -1, 34, 28, 70, 13, 0, nullptr},
    {"text", "Level", kCaption, 1025, -1, 106, 28, 40, 13, 0, nullptr},
    {"text", "Reverse", kCaption, 1025, -1, 211, 28, 40, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 287, 4, 359, 0, 0, nullptr},
    {"text", "Velocity", kTitle, 1024, -1, 292, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 287, 24, 359, 194, 0, nullptr},
    {"text", "Bottom Velocity", kCaption, 1025, -1, 315, 28, 90, 13, 0, nullptr},
    {"text", "Crossfade", kCaption, 1025, -1, 420, 28, 50, 13, 0, nullptr},
    {"text", "Curve", kCaption, 1025, -1, 525, 28, 50, 13, 0, nullptr},
    {"bmp", "", "Image_PCM_No", 1025, -1, 18, 46, 0, 0, 0, nullptr},
    {"bmp", "", "Image_PCM_No_Line", 1025, -1, 295, 46, 0, 0, 0, nullptr},
    {"popupmenu", "", "", 1026, 16, 34, 46, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 18, 106, 46, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 17, 224, 46, 13, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 31, 34, 64, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 33, 106, 64, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 32, 224, 64, 13, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 46, 34, 82, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 48, 106, 82, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 47, 224, 82, 13, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 61, 34, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 63, 106, 100, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 62, 224, 100, 13, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 25, 315, 56, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 27, 420, 56, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 26, 525, 56, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 40, 315, 74, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 42, 420, 74, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 41, 525, 74, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 55, 315, 92, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 57, 420, 92, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 56, 525, 92, 65, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 649, 4, 142, 0, 0, nullptr},
    {"text", "Velocity Split", kTitle, 1024, -1, 654, 8, 100, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 649, 24, 142, 194, 0, nullptr},
    {"bmp", "", "Image_VeloZone_Scale2", 1025, -1, 674, 22, 0, 0, 0, nullptr},
    {"velozonedr", "", "", 1025, 75266, 698, 36, 0, 0, 0, nullptr},
};

// Drum kit: drum sample parameters and velocity split.
const ControlDescription kLayout1112[] = {
    {"bmp", "", "Container_Horizontal_Sub", 1032, -1, 10, 4, 636, 0, 0, nullptr},
    {"text", "Drumsample Parameters", kTitle, 1024, -1, 15, 8, 180, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 636, 194, 0, nullptr},
    {"bmp", "", "Image_PCM_No", 1025, -1, 18, 46, 0, 0, 0, nullptr},
    {"text", "Transpose", kCaption, 1025, -1, 34, 28, 80, 13, 0, nullptr},
    {"text", "Tune", kCaption, 1025, -1, 136, 28, 80, 13, 0, nullptr},
    {"text", "Cutoff", kCaption, 1025, -1, 238, 28, 80, 13, 0, nullptr},
    {"text", "Resonance", kCaption, 1025, -1, 340, 28, 80, 13, 0, nullptr},
    {"text", "Attack", kCaption, 1025, -1, 442, 28, 80, 13, 0, nullptr},
    {"text", "Decay", kCaption, 1025, -1, 544, 28, 80, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 19, 34, 46, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 20, 136, 46, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 21, 238, 46, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 22, 340, 46, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 23, 442, 46, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 24, 544, 46, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 34, 34, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 35, 136, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 36, 238, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 37, 340, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 38, 442, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 39, 544, 64, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 49, 34, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 50, 136, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 51, 238, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 52, 340, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 53, 442, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 54, 544, 82, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 64, 34, 100, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 65, 136, 100, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 66, 238, 100, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 67, 340, 100, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 68, 442, 100, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 69, 544, 100, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 649, 4, 142, 0, 0, nullptr},
    {"text", "Velocity Split", kTitle, 1024, -1, 654, 8, 100, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 649, 24, 142, 194, 0, nullptr},
    {"bmp", "", "Image_VeloZone_Scale2", 1025, -1, 674, 22, 0, 0, 0, nullptr},
    {"velozonedr", "", "", 1025, 75266, 698, 36, 0, 0, 0, nullptr},
};

// Drum kit: voice assignment and mixer.
const ControlDescription kLayout1114[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "Voice Assign Mode", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 206, 4, 0, 0, 0, nullptr},
    {"text", "Mixer", kTitle, 1024, -1, 211, 8, 100, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 200, 0, nullptr},
    {"checkbox", "", "", 1027, 4, 20, 28, 13, 13, 0, nullptr},
    {"text", "Single Trigger", kCaption, 1025, -1, 40, 28, 70, 13, 0, nullptr},
    {"text", "Exclusive Group", kCaption, 1025, -1, 20, 46, 75, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 7, 100, 46, 96, 13, 0, nullptr},
    {"text", "Instrument Type", kCaption, 1025, -1, 20, 64, 75, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 2, 100, 64, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 5, 20, 82, 13, 13, 0, nullptr},
    {"text", "Enable Note On Recv", kCaption, 1025, -1, 40, 82, 90, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 6, 20, 100, 13, 13, 0, nullptr},
    {"text", "Enable Note Off Recv", kCaption, 1025, -1, 40, 100, 100, 13, 0, nullptr},
    {"text", "Pan", kCaption, 1025, -1, 216, 28, 70, 13, 0, nullptr},
    {"valuebar2", "", "", 1028, 10, 296, 28, 96, 13, 0, nullptr},
    {"text", "Bus (IFX/Output) Select", kCaption, 1025, -1, 216, 46, 76, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 11, 296, 46, 96, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 216, 64, 76, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 12, 296, 64, 96, 13, 0, nullptr},
    {"text", "Send1 (to MFX1)", kCaption, 1025, -1, 216, 82, 76, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 8, 296, 82, 96, 13, 0, nullptr},
    {"text", "Send2 (to MFX2)", kCaption, 1025, -1, 216, 100, 76, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 9, 296, 100, 96, 13, 0, nullptr},
};

// The first two layouts are two views of the same drum samples, whose ids lie 15 apart: 16, 31, 46
// and 61. From that base, 1111 shows offsets 0 to 2 (start offset, reverse, level) and 1112
// offsets 3 to 8, so the cutoff of the third sample is 46 + 5 = 51. Offsets 9 to 11 are bottom
// velocity, curve and crossfade in 1111. They exist for three samples only, and their rows at y
// 56, 74 and 92 fall between the four sample rows. The ids of 1114 lie below 16 and aren't
// repeated per sample.
const PageLayoutRecord kRecords[] = {
    Layout(1111, kLayout1111), Layout(1112, kLayout1112), Layout(1114, kLayout1114),
};

} // namespace

// Unlike the mixer and effect tabs, these tables are written out in full and have no compile-time
// check, so a new row or another id step means editing each record by hand. The velocity split
// panel is repeated in 1111 and 1112 with the same position and the same id, 75266, and a change
// to one copy has to be made in the other. This definition has to follow kRecords, which in turn
// has to follow the layouts it lists.
const PageLayoutFamily g_drumKitLayouts = Family(kRecords);
