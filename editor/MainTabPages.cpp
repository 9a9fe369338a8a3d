#include "editor/MainTabPages.h"

#include <iterator>

#include "pageframework/CTabPageLayer.h"
#include "pages/combimulti/CombiMultiKeyVelZoneLayer.h"
#include "pages/combimulti/CombiMultiTrackParamLayer.h"
#include "pages/program/ProgAMSMixKTrkLayer.h"
#include "pages/program/ProgAmpLayer.h"
#include "pages/program/ProgBasicLayer.h"
#include "pages/program/ProgFilterLayer.h"
#include "pages/program/ProgInsertFXLayer.h"
#include "pages/program/ProgLfoLayer.h"
#include "pages/program/ProgMasterFXLayer.h"
#include "pages/program/ProgPitchLayer.h"

namespace {

template <class Page> CTabPageLayer* Make(W35807::IRemoteSynth* synth) {
    return new Page(synth);
}

CTabPageLayer* MakeProgInsertFX(W35807::IRemoteSynth* synth) {
    return new ProgInsertFXLayer(synth, true); // with its bus controls
}

const MainTabPageRow kCombination[] = {
    {"CombiPlayLayer", nullptr},
    {"CombiTimbreParamLayer", &Make<CombiTimbreParamLayer>},
    {"CombiKeyVelZoneLayer", &Make<CombiKeyVelZoneLayer>},
    {"CombiDrTrackLayer", nullptr},
    {"CombiCommonLayer", nullptr},
    {"CombiStepSeqLayer", nullptr},
    {"CombiInsertFXLayer", nullptr},
    {"CombiMasterFXLayer", nullptr},
};

const MainTabPageRow kSequencer[] = {
    {"MultiPlayLayer", nullptr},
    {"MultiTimbreParamLayer", &Make<MultiTimbreParamLayer>},
    {"MultiKeyVelZoneLayer", &Make<MultiKeyVelZoneLayer>},
    {"MultiDrTrackLayer", nullptr},
    {"MultiCommonLayer", nullptr},
    {"MultiStepSeqLayer", nullptr},
    {"MultiInsertFXLayer", nullptr},
    {"MultiMasterFXLayer", nullptr},
};

const MainTabPageRow kProgram[] = {
    {"ProgPlayLayer", nullptr},
    {"ProgBasicLayer", &Make<ProgBasicLayer>},
    {"ProgPitchLayer", &Make<ProgPitchLayer>},
    {"ProgFilterLayer", &Make<ProgFilterLayer>},
    {"ProgAmpLayer", &Make<ProgAmpLayer>},
    {"ProgLFOsLayer", &Make<ProgLFOsLayer>},
    {"ProgAMSMixKTrkLayer", &Make<ProgAMSMixKTrkLayer>},
    {"ProgStepSeqLayer", nullptr},
    {"ProgInsertFXLayer", &MakeProgInsertFX},
    {"ProgMasterFXLayer", &Make<ProgMasterFXLayer>},
};

const MainTabPageRow kGlobal[] = {
    {"GlobalSoftwareSetupLayer", nullptr}, {"GlobalSystemLayer", nullptr},
    {"GlobalUserScaleLayer", nullptr},     {"GlobalCategoryNameLayer", nullptr},
    {"GlobalDrumKitLayer", nullptr},       {"GlobalArpeggioPatternLayer", nullptr},
};

const MainTabPageRow kFavorite[] = {
    {"FavoriteMainLayer", nullptr},
};

} // namespace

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
        return {nullptr, 0};
    }
}

CTabPageLayer* MakeMainTabPage(const MainTabPageRow& row, W35807::IRemoteSynth* synth) {
    if (row.make)
        return row.make(synth);
    return new CTabPageLayer(synth, row.className);
}
