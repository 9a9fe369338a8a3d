// What a browser opener asks for: the page class with its constructor
// arguments and title, and how the page is hosted (tab image and id, page
// background, veil). The root screen builds the page from it; a class not
// built into the editor yet yields no page, and then nothing opens.
#pragma once

#include <string>

enum class BrowserPageClass {
    None,
    // list browsers
    LoadProgram,
    LoadCombination,
    LoadDrumKitProgram,
    Effect,
    Multisample,
    DrumSample,
    DrumKit,
    ArpeggioPattern,
    DrumPattern,
    DrumInstSample,
    // parameter value browsers
    GlobalArpParam,
    GlobalParam,
    Param,
    ParamForAMSSource,
    // dialogs
    Write,
    Rename,
    CopyOSC,
    CopyLFO,
    CopyEG,
    CopyIFX,
    SwapIFX,
    CopyMFX,
    CopyARP,
    CopyDrumTrk,
    CopyArpPattern,
    CopyDKIT,
    CopyScale,
    ResetCCAsgn,
    CopyFromSong,
    CopyFromCombi,
    CopyFromProgram,
    InitializeSteps,
    ARPCopySteps,
    ARPRotateSteps,
    CopyKeySetup,
    SwapKeySetup,
    CopyStepSeq,
    BigBlue,
};

struct BrowserPageSpec {
    BrowserPageClass pageClass = BrowserPageClass::None;
    std::string title;
    int sectionKind = 0;
    int listKind = 0; // 2 programs, 0 combinations
    int paramId = 0;
    bool categoryFilter = false;
    bool subCategoryFilter = false;
    bool drumProgram = false;
    bool drumKit = false; // the multisample browser lists drum kits
    int mode = 0;         // write dialog: 1 combination, 0 program, 2 SEQ; rename: the kind
    int category = -1;    // big browser: the requested category
};

struct BrowserHosting {
    const char* tabImage;
    int tabId;
    const char* background;
    bool keyboardUncovered; // the veil leaves the bottom 72 pixels free
    bool big;
};
