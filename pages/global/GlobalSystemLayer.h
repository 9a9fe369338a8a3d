// The Global System page: the instrument's system settings of the global
// section. Upper "Basic Setup" pane built in code (tuning, transpose,
// curves, arpeggiator/step-sequencer/drum-track switches, memory protect
// switches, bank map); below, a lower tab bar with the MIDI page and the
// audio input, pedal and controller page, both built from page layouts.
// Every control is bound to a global parameter; the page adds only the
// Master Tune caption, which shows the tuning in hertz, and the dump button.
//
// Threads: everything runs on the UI thread under the UI lock.
#pragma once

#include <string>
#include <vector>

#include "pages/global/GlobalPageLayerBase.h"

class GlobalSystemLayer : public GlobalPageLayerBase {
public:
    static constexpr int kMasterTuneCaptionId = 0x100001;
    static constexpr int kMasterTuneId = static_cast<int>(0x80000100u);
    static constexpr const char* kLowerTabImage = "Tab_Low_Global_Basic";
    static constexpr int kLowerTabY = 130;
    static constexpr int kLowerTabWidth = 76;
    // The lower tab pages' layouts, in tab order.
    static constexpr int kLowerTabLayouts[2] = {1107, 1106};

    explicit GlobalSystemLayer(W35807::IRemoteSynth* synth);
    ~GlobalSystemLayer() override;

    // Open: the Basic Setup pane, the lower tabs, the dump button, then the
    // framework's Open.
    bool OnCreate() override;
    bool Show(bool now) override;

    virtual void CreateBasicSetupPane();
    // No lower part when the tab image cannot be loaded.
    void CreateLowerTabs();
    // "Master Tune [f Hz]" from the master tune in cents.
    void UpdateMasterTuneLabel();
    // Any refresh of a bound control renews the Master Tune caption.
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    // The caption for a master tune in cents: 440 x 2^(cents / 1200) Hz to
    // 0.01 Hz, written without the process locale ("440.00", never "440,00").
    static std::string MasterTuneCaption(int cents);

protected:
    // The image of the lower tab bar; a test may name one that is missing.
    const char* m_lowerTabImage = kLowerTabImage;

private:
    void AdoptTabPages();
};
