// The tab page of the eight real-time knobs (parameters 32768 to 32775 of the
// real-time control section) with the other controls of its layout. Edits of
// the knobs are written as automation, so that the model reports each change
// to the host application besides sending it to the instrument; every other
// control behaves as on a plain tab page.
//
// Threads: both handlers run on the window thread, where controls report.
#pragma once

#include "pageframework/CTabPageLayer.h"

class CAutomationTabPageLayer : public CTabPageLayer {
public:
    static constexpr int kFirstKnob = 32768;
    static constexpr int kLastKnob = 32775;

    CAutomationTabPageLayer(W35807::IRemoteSynth* synth, const char* name)
        : CTabPageLayer(synth, name) {}

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;

private:
    static bool IsKnob(int id) { return id >= kFirstKnob && id <= kLastKnob; }
};
