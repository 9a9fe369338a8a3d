// The layouts of the layout-built pages: one "Layer" record per page, each
// with its descriptions in build order. Positions are page coordinates; a
// "bmp" of class 1031 or 1032 is the container image the controls after it
// sit on.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "hfc/FontRegistry.h"
#include "hfc/PageLayoutTable.h"

namespace {

// Descriptions name their fonts by the registry's own strings.
const char* const kCaption = g_hfcFontNames[3]; // FontGeneva10
const char* const kHeading = g_hfcFontNames[5]; // FontHelvB11
const char* const kTitle = g_hfcFontNames[7];   // FontArialB12

// The global parameters carry bit 31 in their ids.
constexpr std::int32_t Global(std::uint32_t id) {
    return static_cast<std::int32_t>(0x80000000u | id);
}

// Tone adjustment.
const ControlDescription kLayout1037[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "TONE ADJUST", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
};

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

// Global: audio input, foot switch and pedal, assignable controllers.
const ControlDescription kLayout1106[] = {
    {"bmp", "", "Container_Horizontal_Sub2", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "AUDIO IN", kTitle, 1024, -1, 15, 8, 180, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 389, 200, 0, nullptr},
    {"text", "Select", kCaption, 1025, -1, 20, 28, 80, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x52F), 90, 28, 40, 13, 0, nullptr},
    {"text", "LINE", kHeading, 1025, -1, 20, 64, 140, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, Global(0x537), 90, 64, 13, 13, 0, nullptr},
    {"text", "Gain", kCaption, 1025, -1, 20, 82, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x531), 90, 82, 96, 13, 0, nullptr},
    {"text", "Level", kCaption, 1025, -1, 20, 100, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x532), 90, 100, 96, 13, 0, nullptr},
    {"text", "Bus Select", kCaption, 1025, -1, 20, 136, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x535), 90, 136, 40, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 20, 154, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x536), 90, 154, 40, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 20, 172, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x533), 90, 172, 96, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 20, 190, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x534), 90, 190, 96, 13, 0, nullptr},
    {"text", "MIC", kHeading, 1025, -1, 216, 64, 140, 13, 0, nullptr},
    {"push", "", "Switch_Mute", 1027, Global(0x53D), 286, 64, 13, 13, 0, nullptr},
    {"text", "Gain", kCaption, 1025, -1, 216, 82, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x530), 286, 82, 96, 13, 0, nullptr},
    {"text", "Level", kCaption, 1025, -1, 216, 100, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x538), 286, 100, 96, 13, 0, nullptr},
    {"text", "Pan", kCaption, 1025, -1, 216, 118, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x53E), 286, 118, 96, 13, 0, nullptr},
    {"text", "Bus Select", kCaption, 1025, -1, 216, 136, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x53B), 286, 136, 40, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 216, 154, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x53C), 286, 154, 40, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 216, 172, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x539), 286, 172, 96, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 216, 190, 100, 13, 0, nullptr},
    {"valuebar", "", "", 1028, Global(0x53A), 286, 190, 96, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "Foot SW & Pedal / Damper", kTitle, 1024, -1, 407, 8, 180, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "Assign", kHeading, 1025, -1, 412, 28, 100, 13, 0, nullptr},
    {"text", "Foot SW", kCaption, 1025, -1, 412, 46, 100, 13, 0, nullptr},
    {"paramselLL", "", "", 1026, Global(0x10C), 424, 64, 96, 13, 0, nullptr},
    {"text", "Foot Pedal ", kCaption, 1025, -1, 412, 82, 100, 13, 0, nullptr},
    {"paramselLL", "", "", 1026, Global(0x10D), 424, 100, 96, 13, 0, nullptr},
    {"text", "Polarity", kHeading, 1025, -1, 412, 136, 100, 13, 0, nullptr},
    {"text", "Damper", kCaption, 1025, -1, 412, 154, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x105), 462, 154, 115, 13, 0, nullptr},
    {"text", "Foot Sw", kCaption, 1025, -1, 412, 172, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x104), 462, 172, 115, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 598, 4, 193, 0, 0, nullptr},
    {"text", "CC", kTitle, 1024, -1, 603, 8, 80, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 598, 24, 193, 200, 0, nullptr},
    {"text", "SW", kHeading, 1025, -1, 608, 28, 100, 13, 0, nullptr},
    {"text", "ARP ON/OFF", kCaption, 1025, -1, 608, 46, 100, 13, 0, nullptr},
    {"paramsel", "", "", 1026, Global(0x51D), 678, 46, 96, 13, 0, nullptr},
    {"text", "ARP CONTROL", kHeading, 1025, -1, 608, 82, 100, 13, 0, nullptr},
    {"text", "GATE", kCaption, 1025, -1, 608, 100, 100, 13, 0, nullptr},
    {"paramsel", "", "", 1026, Global(0x51F), 678, 100, 96, 13, 0, nullptr},
    {"text", "VELOCITY", kCaption, 1025, -1, 608, 118, 100, 13, 0, nullptr},
    {"paramsel", "", "", 1026, Global(0x520), 678, 118, 96, 13, 0, nullptr},
    {"text", "SWING", kCaption, 1025, -1, 608, 136, 100, 13, 0, nullptr},
    {"paramsel", "", "", 1026, Global(0x521), 678, 136, 96, 13, 0, nullptr},
};

// Global: MIDI basics, output and filter.
const ControlDescription kLayout1107[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "BASIC", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 206, 4, 0, 0, 0, nullptr},
    {"text", "OUT", kTitle, 1024, -1, 211, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 206, 24, 193, 200, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 402, 4, 0, 0, 0, nullptr},
    {"text", "FILTER", kTitle, 1024, -1, 407, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 402, 24, 193, 200, 0, nullptr},
    {"text", "MIDI Channel", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x400), 106, 28, 80, 13, 0, nullptr},
    {"text", "Note Receive", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x401), 106, 46, 80, 13, 0, nullptr},
    {"text", "Convert Position", kCaption, 1025, -1, 20, 64, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x106), 106, 64, 80, 13, 0, nullptr},
    {"text", "Local Control On", kCaption, 1025, -1, 40, 82, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x402), 20, 82, 96, 13, 0, nullptr},
    {"text", "MIDI Clock", kCaption, 1025, -1, 20, 100, 70, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x403), 106, 100, 80, 13, 0, nullptr},
    {"text", "Receive Ext. Realtime Commands", kCaption, 1025, -1, 40, 118, 150, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x404), 20, 118, 88, 13, 0, nullptr},
    {"text", "SEQ Mode", kHeading, 1025, -1, 216, 28, 100, 13, 0, nullptr},
    {"text", "Track MIDI Out", kCaption, 1025, -1, 216, 46, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x405), 286, 46, 96, 13, 0, nullptr},
    {"text", "Param. MIDI Out", kCaption, 1025, -1, 216, 64, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x406), 286, 64, 96, 13, 0, nullptr},
    {"text", "Drum Track", kHeading, 1025, -1, 216, 82, 100, 13, 0, nullptr},
    {"text", "Prog MIDI Ch", kCaption, 1025, -1, 216, 100, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x407), 286, 100, 96, 13, 0, nullptr},
    {"text", "Prog MIDI Out", kCaption, 1025, -1, 236, 118, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x408), 216, 118, 96, 13, 0, nullptr},
    {"text", "Step Seq", kHeading, 1025, -1, 216, 136, 100, 13, 0, nullptr},
    {"text", "Prog MIDI Ch", kCaption, 1025, -1, 216, 154, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x409), 286, 154, 96, 13, 0, nullptr},
    {"text", "Prog MIDI Out", kCaption, 1025, -1, 236, 172, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x40A), 216, 172, 96, 13, 0, nullptr},
    {"text", "ARP Controllers", kHeading, 1025, -1, 216, 190, 100, 13, 0, nullptr},
    {"text", "MIDI Out", kCaption, 1025, -1, 216, 208, 100, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, Global(0x40B), 286, 208, 96, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x40D), 412, 28, 13, 13, 0, nullptr},
    {"text", "Program Change", kCaption, 1025, -1, 432, 28, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x40E), 412, 46, 13, 13, 0, nullptr},
    {"text", "Bank Select", kCaption, 1025, -1, 432, 46, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x40F), 412, 64, 13, 13, 0, nullptr},
    {"text", "Combination Change", kCaption, 1025, -1, 432, 64, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x410), 412, 82, 13, 13, 0, nullptr},
    {"text", "After Touch", kCaption, 1025, -1, 432, 82, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x411), 412, 100, 13, 13, 0, nullptr},
    {"text", "Control Change", kCaption, 1025, -1, 432, 100, 100, 13, 0, nullptr},
    {"checkbox", "", "", 1027, Global(0x412), 412, 118, 13, 13, 0, nullptr},
    {"text", "Exclusive", kCaption, 1025, -1, 432, 118, 100, 13, 0, nullptr},
};

// Every layout is a page of 559 x 230 at (0, 0).
template <std::size_t N>
constexpr PageLayoutRecord Layout(std::int32_t key, const ControlDescription (&items)[N]) {
    return {"Layer", "", "", key, -1, 0, 0, 559, 230, static_cast<std::int32_t>(N), items};
}

const PageLayoutRecord kLayouts[] = {
    Layout(1037, kLayout1037), Layout(1111, kLayout1111), Layout(1112, kLayout1112),
    Layout(1114, kLayout1114), Layout(1106, kLayout1106), Layout(1107, kLayout1107),
};

} // namespace

const PageLayoutRecord* const g_pageLayouts = kLayouts;
const int g_pageLayoutCount = static_cast<int>(std::size(kLayouts));
