// The arpeggio pattern switch pages of the Combination and Multi modes: the
// pattern switches of arpeggiators A and B. No page loads these layouts yet;
// they hold the two switch composites each so that the composites keep a
// layout to live on.
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Combination: the pattern switches of arpeggiators A and B.
constexpr ControlDescription kLayout1075[] = {
    {"arpptsw", "", "", 1027, 74753, 13, 133, 0, 0, 0, nullptr},
    {"arpptsw", "", "", 1027, 74754, 405, 133, 0, 0, 0, nullptr},
};

// Multi: the same switches, on the Multi arpeggiators' composites.
constexpr auto kLayout1092 = MapIds(kLayout1075, OffsetRange(74753, 74754, 2));
static_assert(kLayout1092[0].parameter == 74755 && kLayout1092[1].parameter == 74756);

const PageLayoutRecord kRecords[] = {
    Layout(1075, kLayout1075),
    Layout(1092, kLayout1092),
};

} // namespace

const PageLayoutFamily g_arpPatternSwitchLayouts = Family(kRecords);
