// The list browsers that choose a stored sound, a sample, an effect, a kit or
// a pattern: the browser frame in the red skin, with an optional filter row
// above the list whose changes rebuild the list at the next idle step.
#pragma once

#include "browsers/ListBrowserFrame.h"

class RedBrowserBase : public ListBrowserFrame {
public:
    // filter1 / filter2 set: the leaf builds a filter row, the list has 23
    // rows below it; both clear: 25 rows from the top.
    RedBrowserBase(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title,
                   bool filter1, bool filter2);

    // Ends a running preview restoring what it saved, runs OnCancelled and
    // closes.
    void OnCancel() override;
    // Runs after a cancelled preview was undone.
    virtual void OnCancelled() {}
    // Rebuilds the list on request, keeping the selected entry.
    void Idle(int elapsedMs) override;
    using ListBrowserFrame::RequestRefill;
};
