// The browsers that choose a drum kit, an arpeggio pattern or a drum pattern:
// every value of the bound parameter with its value text, no filter row.
#pragma once

#include "browsers/RedBrowserBase.h"

class DrumKitBrowser : public RedBrowserBase {
public:
    DrumKitBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title)
        : RedBrowserBase(synth, sectionKind, paramId, title, false, false) {}
    void FillList() override { FillWithValueTexts(true); }
    // The preview saves and restores the current drum kit (only possible
    // while the instrument is in global mode).
    int GetBrowseType() override { return 3; }
};

class ArpeggioPatternBrowser : public RedBrowserBase {
public:
    ArpeggioPatternBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                           const char* title)
        : RedBrowserBase(synth, sectionKind, paramId, title, false, false) {}
    void FillList() override { FillWithValueTexts(true); }
};

class DrumPatternBrowser : public RedBrowserBase {
public:
    DrumPatternBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title)
        : RedBrowserBase(synth, sectionKind, paramId, title, false, false) {}
    void FillList() override { FillWithValueTexts(true); }
};
