// The ids of the main screen's fixed controls.
#pragma once

enum MainScreenControlId {
    kIdModeCombination = 80128, // then SEQ, Program, Global, Favorite
    kIdSoundNumber = 80133,
    kIdSoundName = 80134,
    kIdNextSound = 80135,
    kIdPreviousSound = 80136,
    kIdCategoryName = 80137,
    kIdCategoryKnob = 80139,
    kIdCategoryIndicator = 80140,
    kIdBankIndicator = 80141,
    kIdCategoryFirst = 80142, // the twelve category switches, 80142 to 80153
    kIdTempoField = 80156,
    kIdRealtimeA = 80157,
    kIdRealtimeB = 80158,
    kIdTempoLed = 80159,
    kIdTempoKnob = 80160,
    kIdBigBrowserTab = 80161,
    kIdListBrowserTab = 80162,
    kIdParamBrowserTab = 80163,
    kIdPageMenuButton = 80167,
    kIdBigBrowserButton = 80168,
    kIdTimbreGroup = 80174,
    kIdLogo = 80175,
    kIdKeyboard = 80177,
    kIdWheel = 80178, // tag 0 pitch, tag 1 modulation
};
