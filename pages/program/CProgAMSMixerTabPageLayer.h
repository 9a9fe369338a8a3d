// A tab page of one oscillator's two AMS mixers, built from a layout. It
// titles each mixer by its type ("Gate Output" for the gate control type)
// and shows the gate-control column title only for that type; titles are
// set when the page is built, on every section change and on every type
// change it works off its queue.
#pragma once

#include <cstdint>

#include "pageframework/CTabPageLayer.h"

class CProgAMSMixerTabPageLayer : public CTabPageLayer {
public:
    // A mixer's title label carries its type id + 0x12F00, the gate-control
    // column title its type id + 0x1012F00.
    static constexpr int kTitleOffset = 0x12F00;
    static constexpr int kGateTitleOffset = 0x1012F00;
    static constexpr int kGateControl = 6;

    CProgAMSMixerTabPageLayer(W35807::IRemoteSynth* synth, const char* name);
    ~CProgAMSMixerTabPageLayer() override;

    // Builds the page, then fills the titles.
    bool CreateFromLayout(const PageLayoutRecord* record, CHfcWindow* window,
                          const char* backgroundName) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // The title of type t on the mixer of type parameter p (empty for a type
    // outside 0 to 6), the gate title shown for type 6 only. Controls the
    // page does not hold are skipped.
    void SetMixerLabel(int typeId, int type);
    void UpdateMixerLabels();

    // The title a mixer of a type gets; empty outside 0 to 6.
    static const char* MixerName(int type);
};
