// The compiled-in skin images: every image of the manifest is there at its
// size, the sizes that the screens depend on are kept, and lookups ignore case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "PngDecode.h"
#include "resources/ResourceTable.h"
#include "resources/Resources.h"

using druve_test::DecodePng;
using DruveResources::FindResource;

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values other
// than EOF.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(Resources, EveryManifestImageIsCompiledInAtItsSize) {
    auto manifest = druve_test::ReadImageManifest();
    // A manifest that can't be opened reads as an empty list, and the loop below would then pass
    // without checking a single image.
    ASSERT_GT(manifest.size(), 250u) << "manifest not found or cut short";
    for (const auto& m : manifest) {
        SCOPED_TRACE(m.name);
        auto blob = FindResource("PNG", m.name.c_str());
        ASSERT_NE(blob.data, nullptr);
        auto png = DecodePng(blob.data, blob.size);
        ASSERT_TRUE(png.ok) << png.error;
        EXPECT_EQ(png.width, m.frameWidth);
        // Frames are stacked from top to bottom, so only the height is multiplied: eight frames of
        // 70 rows make an image of 560.
        EXPECT_EQ(png.height, m.frameHeight * m.frames);
        // What the toolkit's loader is built for: 8-bit RGB or RGBA, not interlaced.
        EXPECT_EQ(png.bitDepth, 8);
        // The decoded pixels are RGBA whatever was stored, so this check relies on the colour type
        // that DecodePng took from the file's header.
        EXPECT_TRUE(png.colourType == 2 || png.colourType == 6) << png.colourType;
        EXPECT_EQ(png.interlace, 0);
        // Every frame has something drawn in it.
        for (int f = 0; f < m.frames; ++f) {
            // The + 3 picks the alpha byte, and one pixel that isn't fully transparent is enough.
            // Both loops stop as soon as it is found. A frame of an image stored without any
            // transparency passes at its first pixel.
            bool drawn = false;
            for (int y = f * m.frameHeight; y < (f + 1) * m.frameHeight && !drawn; ++y)
                for (int x = 0; x < png.width && !drawn; ++x)
                    drawn = png.rgba[(static_cast<size_t>(y) * png.width + x) * 4 + 3] != 0;
            EXPECT_TRUE(drawn) << "frame " << f << " is empty";
        }
    }
}

// Builds one set of names from the manifest and the font list and another from the table itself,
// then compares them. Set equality catches an entry that is absent as well as one that nobody
// asked for. Manifest names are put in capitals first, so two that differ only in case count as a
// duplicate and fail the insert.
TEST(Resources, TableHoldsTheManifestAndTheFontsOnce) {
    auto manifest = druve_test::ReadImageManifest();
    std::set<std::string> expected;
    for (const auto& m : manifest)
        EXPECT_TRUE(expected.insert(Upper(m.name)).second) << m.name;
    // The font entries share the table with the images, and the loop over the table expects them
    // to have the type "PNG" as well.
    for (int i = 0; i < DruveResources::FontMetricsCount(); ++i)
        expected.insert(Upper(DruveResources::FontMetricsAt(i)->name));
    std::set<std::string> held;
    for (std::size_t i = 0; i < DruveResources::kResourceCount; ++i) {
        const auto& e = DruveResources::kResources[i];
        EXPECT_STREQ(e.type, "PNG");
        // The comparison with the expected set is exact, so a name stored with a small letter
        // would also show up there as a mismatch.
        EXPECT_EQ(std::string(e.name), Upper(e.name)) << "stored in capitals";
        EXPECT_TRUE(held.insert(e.name).second) << e.name << " held twice";
    }
    EXPECT_EQ(held, expected);
}

TEST(Resources, LookupIgnoresCaseOfNameAndType) {
    auto mixed = FindResource("PNG", "Knob_Meter");
    ASSERT_NE(mixed.data, nullptr);
    for (const char* name : {"KNOB_METER", "knob_meter", "kNoB_mEtEr"}) {
        auto other = FindResource("png", name);
        // Comparing the pointers shows that each spelling reaches the very same entry and not just
        // one with equal content.
        EXPECT_EQ(other.data, mixed.data) << name;
        EXPECT_EQ(other.size, mixed.size) << name;
    }
    auto about = FindResource("Png", "Image_About");
    ASSERT_NE(about.data, nullptr);
    // A second image has to give other data; a lookup that returned one fixed entry for every name
    // would pass the checks above.
    EXPECT_NE(about.data, mixed.data);
}

// The names one character longer and one shorter than a real one catch a lookup that compares only
// a prefix. Empty and null arguments, for the type as well as the name, have to give a null
// pointer and size 0.
TEST(Resources, UnknownNamesAndTypesFindNothing) {
    struct Case {
        const char* type;
        const char* name;
    } cases[] = {{"PNG", "Knob_Meter2"}, {"PNG", "Knob_Mete"}, {"PNG", ""},
                 {"BMP", "Knob_Meter"},  {"", "Knob_Meter"},   {nullptr, "Knob_Meter"},
                 {"PNG", nullptr}};
    for (const auto& c : cases) {
        auto blob = FindResource(c.type, c.name);
        // Streaming a null char pointer is undefined behaviour, so null is spelled out for the
        // message.
        EXPECT_EQ(blob.data, nullptr)
            << (c.type ? c.type : "null") << " " << (c.name ? c.name : "null");
        EXPECT_EQ(blob.size, 0u);
    }
}

// Sizes that screens and controls depend on: stated outright, or fixed by how
// a control cuts the image into frames or cells.
TEST(Resources, ImagesHaveTheSizesTheScreensUse) {
    // Heights written as a product are one frame's height times the number of frames: 68 * 128
    // means 128 frames of 68 rows, 8704 rows in all. If a frame count changes, the second factor
    // has to follow.
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {"Background_Base", 822, 600},
        {"Background_MainTab_Large", 815, 401},
        {"Background_BlueBrowser_Large", 816, 417},
        {"Background_BlueBrowser_Small", 240, 417},
        {"Background_RedBrowser", 240, 417},
        {"Background_ParamBrowser", 240, 417},
        {"Image_About", 500, 375},
        {"Knob_Meter", 36, 32},
        {"Knob_MeterBack", 36, 32},
        {"Knob_RealTimeKnob", 42, 42 * 127},
        {"Knob_Category_Selector", 34, 34 * 12},
        {"ControllerWheel", 16, 68 * 128},
        {"ControllerKeyboard", 676, 70 * 8},
        {"Image_Logo_PELK", 48, 16 * 2},
        {"Image_Tempo_LED", 6, 7 * 2},
        {"Image_Bank", 14, 12 * 16},
        {"Image_Category", 14, 12 * 19},
        {"Switch_ModeSelect", 26, 20 * 2},
        {"Switch_ModeSelect_Mini", 30, 11 * 2},
        {"Switch_Arrow_Up", 10, 10},
        {"Switch_Arrow_Down", 10, 10},
        {"Switch_Cat_Piano", 16, 20},
        {"Switch_Cat_SynthLead", 33, 24},
        {"Switch_Cat_SynthPad", 35, 14},
        {"Switch_GlobalDump", 100, 18},
        {"Switch_TabSw", 48, 24},
        {"Switch_StepSeq_SolidCircle", 6, 18},
        {"Switch_ArpS_SolidCircle", 5, 12},
        {"Switch_ArpS_FrameSquare_D", 5, 12},
        {"Image_ArpAssign", 11, 20},
        {"ArpTrack", 206, 9},
        {"FxSrc", 314, 9},
        {"FxSrc_Prog", 208, 9},
        {"FxArrowB", 4, 16},
        {"FxArrowE", 4, 16},
        {"FxArrowDr", 4, 16},
        {"FxArrowStepSeq", 4, 16},
        {"FxBusSelect", 17, 88},
        {"Image_Keyboard", 526, 25},
        {"Image_RedArrow_Down", 7, 4},
        {"Image_StepSeq_Tone", 13, 100},
        {"Image_Arp_Tone", 9, 83},
        {"HorizontalValueBar_ArpLength_Back", 448, 6},
        {"Container_Horizontal_Sub1", 781, 19},
        {"Container_KeyZone_Timbre", 44, 19},
        {"Container_CombiPlay_FX", 130, 118},
        {"Container_Favorite_List_Base", 580, 389},
        {"Container_UserScale_Octave", 413, 110},
        {"Container_UserScale_Octave10", 413, 110},
        {"Container_FxSel", 200, 17},
        {"Container_Plane_170X31", 170, 31},
        {"Container_ProgPlay_Overview_Basic", 70, 29},
        {"Container_ProgPlay_Overview_LFO2", 104, 58},
        {"Container_ProgPlay_Overview_ARP", 124, 58},
        {"Container_Graph_LFOwave", 142, 77},
        {"Tab_Low_Global_Basic", 244, 68},
        {"Tab_Low_Global_DrumKit", 248, 68},
        {"EditText_70X14", 70, 14},
        {"EditText_108X13_OV", 108, 13},
        {"EditText_180X16", 180, 16},
        {"DropdownList_Bank_25X13", 25, 13},
        {"DropdownList_Cat_137X13", 137, 13},
        {"SoundSelector_Box_94x11", 94, 11},
        {"SoundSelector_LCD_200X13", 200, 13},
        {"HorizontalValueBarBack_96X13_4C", 96, 13},
        {"HorizontalValueBarBack_39X4_0C", 39, 4},
        {"HorizontalValueBar_30X10", 30, 10},
        {"Switch_CheckBox", 13, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto blob = FindResource("PNG", c.name);
        // An assertion leaves the whole test, so the first image that isn't found or doesn't
        // decode ends the run through the table, while a wrong size lets it go on.
        ASSERT_NE(blob.data, nullptr);
        auto png = DecodePng(blob.data, blob.size);
        ASSERT_TRUE(png.ok) << png.error;
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
    }
}

// The names that controls build from parts, as they build them.
// Captions drawn into lower tab strips name what each tab's page shows, in
// the order the page adds its tabs.
TEST(Resources, LowerTabCaptionsNameTheirPages) {
    struct Case {
        const char* image;
        const char* labels;
    };
    const Case cases[] = {
        // Tone/EG adjust, play with MIDI and OSC, pitch with delay and the
        // rest, MIDI filter.
        {"Tab_Low_Combi_TimbreParam", "Tone_Adjust,MIDI/OSC,Pitch/Other,MIDI_Filter"},
        {"Tab_Low_Prog_Play", "Mixer,Automation"},
    };
    for (const Case& c : cases) {
        // Reads the raw lines again because ManifestImage has no field for the labels.
        std::ifstream in(DRUVE_RESOURCE_MANIFEST);
        std::string line, labels;
        while (std::getline(in, line)) {
            // rfind with position 0 matches only at the start of the line. The added space makes
            // the name match whole, so a longer name that begins with it isn't taken.
            if (line.rfind(std::string(c.image) + " ", 0) != 0)
                continue;
            const std::size_t at = line.find("labels=");
            // The 7 is the length of "labels=". The list ends at the next space or '|', which is
            // why captions are written with underscores, as in Tone_Adjust. With neither after it,
            // find_first_of gives npos, the count stays huge and substr takes the rest of the
            // line.
            if (at != std::string::npos)
                labels = line.substr(at + 7, line.find_first_of(" |", at) - at - 7);
        }
        // With no line for the image, or none with labels, the string is still empty and the
        // comparison fails.
        EXPECT_EQ(labels, c.labels) << c.image;
    }
}

TEST(Resources, ComposedNamesExistWithTheirFrames) {
    for (int index = 0; index < 16; ++index) {
        for (bool small : {false, true}) {
            char name[32];
            // Numbers are two digits and start at 1, giving names from MidiIndicatorNum01Sw to
            // MidiIndicatorNum16Sw_s. The longest has 22 characters and fits the buffer with its
            // terminator.
            std::snprintf(name, sizeof name, "MidiIndicatorNum%02dSw%s", index + 1,
                          small ? "_s" : "");
            SCOPED_TRACE(name);
            auto blob = FindResource("PNG", name);
            ASSERT_NE(blob.data, nullptr);
            auto png = DecodePng(blob.data, blob.size);
            ASSERT_TRUE(png.ok);
            EXPECT_EQ(png.height % 6, 0) << "five fading frames and the disabled look";
        }
    }
    for (int tone = 0; tone < 12; ++tone) {
        char name[32];
        std::snprintf(name, sizeof name, "Switch_Tone%02d", tone);
        // Tone numbers start at 0, unlike the indicator numbers above. A name that isn't found
        // gives null data, which DecodePng answers with ok false, so the assertion below covers
        // that case too.
        auto png = DecodePng(FindResource("PNG", name).data, FindResource("PNG", name).size);
        ASSERT_TRUE(png.ok) << name;
        EXPECT_EQ(png.height % 2, 0) << name;
    }
    for (const char* shape : {"SolidCircle", "FrameCircle", "SolidSquare", "FrameSquare"}) {
        for (const char* dim : {"", "_D"}) {
            std::string name = std::string("Switch_Arp_") + shape + dim;
            auto png = DecodePng(FindResource("PNG", name.c_str()).data,
                                 FindResource("PNG", name.c_str()).size);
            ASSERT_TRUE(png.ok) << name;
            // The two cells are square and stacked, which makes the height twice the width.
            EXPECT_EQ(png.height, 2 * png.width) << name << ": off and on cells";
        }
    }
    // Edit field skins are named after their size.
    for (const char* name :
         {"EditText_13X13", "EditText_23X13", "EditText_37X13", "EditText_40X13", "EditText_48X13",
          "EditText_53X13", "EditText_64X13", "EditText_96X13", "EditText_104X13",
          "EditText_114X13", "EditText_154X13", "EditText_164X16"}) {
        // The expected size is parsed from the name, so "EditText_164X16" demands 164 by 16. The
        // result 2 means that both numbers were read; otherwise w and h could still be 0.
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(name, "EditText_%dX%d", &w, &h), 2);
        auto png = DecodePng(FindResource("PNG", name).data, FindResource("PNG", name).size);
        ASSERT_TRUE(png.ok) << name;
        EXPECT_EQ(png.width, w) << name;
        EXPECT_EQ(png.height, h) << name;
    }
}

} // namespace
