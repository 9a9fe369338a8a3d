// The Program insert effect page's settings tab.
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Insert effects: chain, pan, bus and sends of IFX1 to IFX5, one column each.
const ControlDescription kLayout1069[] = {
    {"bmp", "", "Container_Horizontal_Sub1", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "IFX1", kTitle, 1024, 0x1391E, 97, 8, 60, 13, 0, nullptr},
    {"text", "IFX2", kTitle, 1024, 0x1391F, 237, 8, 60, 13, 0, nullptr},
    {"text", "IFX3", kTitle, 1024, 0x13920, 377, 8, 60, 13, 0, nullptr},
    {"text", "IFX4", kTitle, 1024, 0x13921, 517, 8, 60, 13, 0, nullptr},
    {"text", "IFX5", kTitle, 1024, 0x13922, 657, 8, 60, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 81, 200, 0, nullptr},
    {"text", "Chain To", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"text", "Pan", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"text", "Bus", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 20, 100, 70, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 20, 118, 70, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 20, 136, 70, 13, 0, nullptr},
    // IFX1
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 92, 24, 139, 200, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA2C, 97, 28, 65, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0xA28, 97, 46, 13, 13, 0, nullptr},
    {"text", "Chain", kCaption, 1025, 0x13928, 116, 46, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA0A, 97, 64, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA0F, 97, 82, 65, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA1E, 97, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA14, 97, 118, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA19, 97, 136, 96, 13, 0, nullptr},
    // IFX2
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 232, 24, 139, 200, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA2D, 237, 28, 65, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0xA29, 237, 46, 13, 13, 0, nullptr},
    {"text", "Chain", kCaption, 1025, 0x13929, 256, 46, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA0B, 237, 64, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA10, 237, 82, 65, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA1F, 237, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA15, 237, 118, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA1A, 237, 136, 96, 13, 0, nullptr},
    // IFX3
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 372, 24, 139, 200, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA2E, 377, 28, 65, 13, 0, nullptr},
    {"checkbox", "", "", 1027, 0xA2A, 377, 46, 13, 13, 0, nullptr},
    {"text", "Chain", kCaption, 1025, 0x1392A, 396, 46, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA0C, 377, 64, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA11, 377, 82, 65, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA20, 377, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA16, 377, 118, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA1B, 377, 136, 96, 13, 0, nullptr},
    // IFX4
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 512, 24, 139, 200, 0, nullptr},
    {"checkbox", "", "", 1027, 0xA2B, 517, 46, 13, 13, 0, nullptr},
    {"text", "Chain", kCaption, 1025, 0x1392B, 536, 46, 40, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA0D, 517, 64, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA12, 517, 82, 65, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA21, 517, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA17, 517, 118, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA1C, 517, 136, 96, 13, 0, nullptr},
    // IFX5
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 652, 24, 139, 200, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA0E, 657, 64, 96, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA13, 657, 82, 65, 13, 0, nullptr},
    {"popupmenu", "", "", 1026, 0xA22, 657, 100, 65, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA18, 657, 118, 96, 13, 0, nullptr},
    {"valuebar", "", "", 1028, 0xA1D, 657, 136, 96, 13, 0, nullptr},
};

// The table this record points to follows a grid that an edit should keep. Each effect column lies
// 140 pixels right of the one before, with its controls at x 97, 237, 377, 517 and 657. The ids
// run the other way: one setting has consecutive ids across the columns, so pan is 0xA0A to 0xA0E
// and bus 0xA0F to 0xA13. The Chain To menu ends at IFX3 and the chain checkbox at IFX4, so the
// later columns are shorter. Each "Chain" caption has its checkbox's id plus 0x12F00, for example
// 0xA28 and 0x13928.
const PageLayoutRecord kRecords[] = {
    Layout(1069, kLayout1069),
};

} // namespace

// The page has a single settings tab, yet it is still handed over as a family built from an array,
// in the same form as the pages with several tabs. Another tab would only need a further record
// above, as no count is written here. The array's name, kRecords, is used by the other layout
// files too; that causes no clash at link time because each one sits in an unnamed namespace. This
// object is outside it, and being const it needs an earlier extern declaration to be visible
// elsewhere.
const PageLayoutFamily g_progInsertFxLayouts = Family(kRecords);
