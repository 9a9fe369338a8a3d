/*
 * Supplies the pages of the mode tabs from constant tables that pair a class name with a function
 * making the page. BackgroundLayer::BuildModeTab fetches a tab's table with GetMainTabPages, then
 * passes its rows in order to MakeMainTabPage, which calls the row's maker with the synthesizer.
 * Row order matters, because the mode switching code selects pages by index. Each new page belongs
 * to the caller, which creates it, adds it to the tab and later deletes it.
 */
#include "editor/MainTabPages.h"

#include <iterator>

#include "pageframework/CTabPageLayer.h"
#include "pages/combimulti/CombiMultiCommonLayer.h"
#include "pages/combimulti/CombiMultiDrTrackLayer.h"
#include "pages/combimulti/CombiMultiInsertFXLayer.h"
#include "pages/combimulti/CombiMultiKeyVelZoneLayer.h"
#include "pages/combimulti/CombiMultiMasterFXLayer.h"
#include "pages/combimulti/CombiMultiPlayLayer.h"
#include "pages/combimulti/CombiMultiStepSeqLayer.h"
#include "pages/combimulti/CombiMultiTrackParamLayer.h"
#include "pages/global/FavoriteMainLayer.h"
#include "pages/global/GlobalArpeggioPatternLayer.h"
#include "pages/global/GlobalCategoryNameLayer.h"
#include "pages/global/GlobalDrumKitLayer.h"
#include "pages/global/GlobalSoftwareSetupLayer.h"
#include "pages/global/GlobalSystemLayer.h"
#include "pages/global/GlobalUserScaleLayer.h"
#include "pages/program/ProgAMSMixKTrkLayer.h"
#include "pages/program/ProgAmpLayer.h"
#include "pages/program/ProgBasicLayer.h"
#include "pages/program/ProgFilterLayer.h"
#include "pages/program/ProgInsertFXLayer.h"
#include "pages/program/ProgLfoLayer.h"
#include "pages/program/ProgMasterFXLayer.h"
#include "pages/program/ProgPitchLayer.h"
#include "pages/program/ProgPlayLayer.h"
#include "pages/program/ProgStepSeqLayer.h"

namespace {

// Gives each page class a plain function of the type a row stores, as a constructor's address
// cannot be taken.
template <class Page> CTabPageLayer* Make(W35807::IRemoteSynth* synth) {
    return new Page(synth);
}

// Needed because Make passes the synthesizer alone and this page takes a second argument.
CTabPageLayer* MakeProgInsertFX(W35807::IRemoteSynth* synth) {
    return new ProgInsertFXLayer(synth, true); // with its bus controls
}

CTabPageLayer* MakeFavorite(W35807::IRemoteSynth* synth) {
    return new FavoriteMainLayer(synth, 0);
}

// Row 0 must stay the play page: SyncToSynthMode selects it for mode 0, and HandleTabStrip asks
// for mode 1 on any other row.
const MainTabPageRow kCombination[] = {
    {"CombiPlayLayer", &Make<CombiPlayLayer>},
    {"CombiTimbreParamLayer", &Make<CombiTimbreParamLayer>},
    {"CombiKeyVelZoneLayer", &Make<CombiKeyVelZoneLayer>},
    {"CombiDrTrackLayer", &Make<CombiDrTrackLayer>},
    {"CombiCommonLayer", &Make<CombiCommonLayer>},
    {"CombiStepSeqLayer", &Make<CombiStepSeqLayer>},
    {"CombiInsertFXLayer", &Make<CombiInsertFXLayer>},
    {"CombiMasterFXLayer", &Make<CombiMasterFXLayer>},
};

// Here every row runs in mode 4, so changing pages asks for no separate edit mode.
const MainTabPageRow kSequencer[] = {
    {"MultiPlayLayer", &Make<MultiPlayLayer>},
    {"MultiTimbreParamLayer", &Make<MultiTimbreParamLayer>},
    {"MultiKeyVelZoneLayer", &Make<MultiKeyVelZoneLayer>},
    {"MultiDrTrackLayer", &Make<MultiDrTrackLayer>},
    {"MultiCommonLayer", &Make<MultiCommonLayer>},
    {"MultiStepSeqLayer", &Make<MultiStepSeqLayer>},
    {"MultiInsertFXLayer", &Make<MultiInsertFXLayer>},
    {"MultiMasterFXLayer", &Make<MultiMasterFXLayer>},
};

// Row 0 goes with mode 2 and the others with mode 3; a sync to mode 3 while row 0 shows moves to
// row 1.
const MainTabPageRow kProgram[] = {
    {"ProgPlayLayer", &Make<ProgPlayLayer>},
    {"ProgBasicLayer", &Make<ProgBasicLayer>},
    {"ProgPitchLayer", &Make<ProgPitchLayer>},
    {"ProgFilterLayer", &Make<ProgFilterLayer>},
    {"ProgAmpLayer", &Make<ProgAmpLayer>},
    {"ProgLFOsLayer", &Make<ProgLFOsLayer>},
    {"ProgAMSMixKTrkLayer", &Make<ProgAMSMixKTrkLayer>},
    {"ProgStepSeqLayer", &Make<ProgStepSeqLayer>},
    {"ProgInsertFXLayer", &MakeProgInsertFX},
    {"ProgMasterFXLayer", &Make<ProgMasterFXLayer>},
};

// A sync to mode 6 keeps the page already shown, so it relies on no particular row.
const MainTabPageRow kGlobal[] = {
    {"GlobalSoftwareSetupLayer", &Make<GlobalSoftwareSetupLayer>},
    {"GlobalSystemLayer", &Make<GlobalSystemLayer>},
    {"GlobalUserScaleLayer", &Make<GlobalUserScaleLayer>},
    {"GlobalCategoryNameLayer", &Make<GlobalCategoryNameLayer>},
    {"GlobalDrumKitLayer", &Make<GlobalDrumKitLayer>},
    {"GlobalArpeggioPatternLayer", &Make<GlobalArpeggioPatternLayer>},
};

const MainTabPageRow kFavorite[] = {
    {"FavoriteMainLayer", &MakeFavorite},
};

} // namespace

// Takes a switch index, not an instrument mode: mode 4 is the sequencer, but index 4 gives the
// Favorite table. The rows are static and must not be freed.
MainTabPageTable GetMainTabPages(int switchIndex) {
    switch (switchIndex) {
    case 0:
        return {kCombination, static_cast<int>(std::size(kCombination))};
    case 1:
        return {kSequencer, static_cast<int>(std::size(kSequencer))};
    case 2:
        return {kProgram, static_cast<int>(std::size(kProgram))};
    case 3:
        return {kGlobal, static_cast<int>(std::size(kGlobal))};
    case 4:
        return {kFavorite, static_cast<int>(std::size(kFavorite))};
    default:
        // The zero count ends the caller's loop before the null rows are read.
        return {nullptr, 0};
    }
}

CTabPageLayer* MakeMainTabPage(const MainTabPageRow& row, W35807::IRemoteSynth* synth) {
    // BuildModeTab skips a null page, so later ones move up: without ProgBasicLayer,
    // ProgPitchLayer would become page 1.
    return row.make ? row.make(synth) : nullptr;
}
