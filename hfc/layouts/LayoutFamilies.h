// The families of page layouts, one per source file of this folder; the page
// layout table searches them in the order of g_pageLayoutFamilies.
#pragma once

#include "hfc/PageLayoutTable.h"

extern const PageLayoutFamily g_toneAdjustLayouts;
extern const PageLayoutFamily g_drumKitLayouts;
extern const PageLayoutFamily g_globalSetupLayouts;
extern const PageLayoutFamily g_arpPatternSwitchLayouts;
extern const PageLayoutFamily g_progFilterLayouts;
extern const PageLayoutFamily g_progAmsLayouts;
extern const PageLayoutFamily g_timbreParamLayouts;
extern const PageLayoutFamily g_progInsertFxLayouts;
extern const PageLayoutFamily g_progPitchLayouts;
extern const PageLayoutFamily g_progAmpLayouts;
extern const PageLayoutFamily g_progLfoLayouts;
extern const PageLayoutFamily g_progBasicLayouts;
extern const PageLayoutFamily g_combiMultiPlayLayouts;
extern const PageLayoutFamily g_combiMultiCommonLayouts;
extern const PageLayoutFamily g_progPlayLayouts;
extern const PageLayoutFamily g_combiInsertFxLayouts;
