// A tab page of SEQ mode's track parameters (and of the Multi play page's
// mixer tab): when the song starts or stops it refreshes every bound control
// with force, so that values the sequencer moved show again.
#pragma once

#include "pageframework/CTabPageLayer.h"

class CMultiTrackParamTabPageLayer : public CTabPageLayer {
public:
    CMultiTrackParamTabPageLayer(W35807::IRemoteSynth* synth, const char* name)
        : CTabPageLayer(synth, name) {}

    // Worked off on the tab page's own idle step, so only while it is shown.
    void HandleSequencerRunning(W35807::IRemoteSynth* synth, bool running) override;
};
