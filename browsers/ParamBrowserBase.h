// The browsers that list every value text of one parameter: the browser
// frame in the parameter skin, never a filter row (25 rows), filled once when
// opened. Cancel ends a running preview and closes, with no further hook.
#pragma once

#include "browsers/ListBrowserFrame.h"

class ParamBrowserBase : public ListBrowserFrame {
public:
    ParamBrowserBase(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title,
                     bool filter = false);

    // Every value from the parameter's minimum to its maximum with its value
    // text; an unknown parameter gives an empty list.
    void FillList() override;
    void OnCancel() override;
};

// Any list parameter shown with a parameter selector.
class ParamBrowser : public ParamBrowserBase {
public:
    ParamBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title)
        : ParamBrowserBase(synth, sectionKind, paramId, title) {}
};

// A global setting: no browse is started, so every choice is final.
class GlobalParamBrowser : public ParamBrowserBase {
public:
    static constexpr int kGlobalKind = 6;
    GlobalParamBrowser(W35807::IRemoteSynth* synth, int paramId, const char* title)
        : ParamBrowserBase(synth, kGlobalKind, paramId, title) {}
    int GetBrowseType() override { return 0; }
};

// A setting of the user arpeggio pattern: the preview saves the current
// arpeggio pattern.
class GlobalArpParamBrowser : public ParamBrowserBase {
public:
    GlobalArpParamBrowser(W35807::IRemoteSynth* synth, int paramId, const char* title)
        : ParamBrowserBase(synth, GlobalParamBrowser::kGlobalKind, paramId, title) {}
    int GetBrowseType() override { return 4; }
};

// A modulation source: the sources the parameter cannot take are listed
// greyed and cannot be chosen.
class ParamBrowserForAMSSource : public ParamBrowserBase {
public:
    ParamBrowserForAMSSource(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                             const char* title)
        : ParamBrowserBase(synth, sectionKind, paramId, title) {}
    void FillList() override;
};
