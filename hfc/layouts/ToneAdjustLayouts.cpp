// The tone adjustment tab.
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Tone adjustment.
const ControlDescription kLayout1037[] = {
    {"bmp", "", "Container_Horizontal_Sub4", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "TONE ADJUST", kTitle, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 193, 200, 0, nullptr},
};

// One record ties number 1037 to the control array above. The number stands both in the array's
// name and in the call, so change the two together.
const PageLayoutRecord kRecords[] = {
    Layout(1037, kLayout1037),
};

} // namespace

const PageLayoutFamily g_toneAdjustLayouts = Family(kRecords);
