// The layouts of the layout-built pages: one "Layer" record per page, each
// with its descriptions in build order, kept one family per source file of
// hfc/layouts/. Positions are page coordinates; a "bmp" of class 1031 or 1032
// is the container image the controls after it sit on.
#include <iterator>

#include "hfc/PageLayoutTable.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

const PageLayoutFamily* const kFamilies[] = {
    &g_toneAdjustLayouts,
    &g_drumKitLayouts,
    &g_globalSetupLayouts,
    &g_arpPatternSwitchLayouts,
    &g_progFilterLayouts,
    &g_progAmsLayouts,
    &g_timbreParamLayouts,
    &g_progInsertFxLayouts,
    &g_progPitchLayouts,
    &g_progAmpLayouts,
    &g_progLfoLayouts,
    &g_progBasicLayouts,
    &g_combiMultiPlayLayouts,
    &g_combiMultiCommonLayouts,
    &g_progPlayLayouts,
    &g_combiInsertFxLayouts,
};

} // namespace

const PageLayoutFamily* const* const g_pageLayoutFamilies = kFamilies;
const int g_pageLayoutFamilyCount = static_cast<int>(std::size(kFamilies));
