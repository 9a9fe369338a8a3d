// The Program-mode page of the four AMS mixers (two per oscillator) and the
// two common keyboard tracks. A code-built pane across the top shows each
// mixer's type selector with a picture of the type; the lower tab bar holds
// the mixers of each oscillator (titled by their types) and the keyboard
// tracks, built from layouts.
//
// The pictures follow the types at once (edits on the page and the model's
// notifications); the keyboard tracks' break keys are kept in order.
//
// Threads: everything runs on the UI thread under the UI lock. The
// immediate observer runs with the section's sink lock held: it reaches the
// pictures through pointers kept at build time, never through the layer's
// control map, whose lock comes before the sink lock.
#pragma once

#include <cstdint>

#include "pages/program/ProgEditLayer.h"

class ProgAMSMixKTrkLayer : public ProgEditLayer {
public:
    // The mixer type parameters: OSC1 mixer 1 and 2, OSC2 mixer 1 and 2.
    static constexpr int kTypeIds[4] = {0x1000, 0x1100, 0x2000, 0x2100};
    // The type pictures, in the same order.
    static constexpr int kPictureId = 67648;
    static constexpr int kPictureFrames = 7;
    static constexpr const char* kPictureImage = "Image_AMSMixerType";
    static constexpr int kTabKeys[3] = {1061, 1062, 1063};

    explicit ProgAMSMixKTrkLayer(W35807::IRemoteSynth* synth);
    ~ProgAMSMixKTrkLayer() override;

    // Open: the mixer-type pane, the tab pages, the enable rules, then the
    // base's Open.
    bool OnCreate() override;
    // Close: the kept picture pointers are dropped with the controls.
    bool OnDestroy() override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // The second oscillator's pictures greyed unless in Double mode; every
    // picture shows its mixer's type.
    void UpdateEnableStates() override;

    // A type edit moves its picture at once.
    void OnControlValueChanged(CHfcControl* control, int value) override;
    // A type change moves its picture at once; a break-key change is put in
    // order.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // Keeps the keyboard tracks' break keys in order.
    void OrderBreakKeys(int id, int value);

protected:
    void BuildMixerTypePane();
    void CreateTabs();

private:
    // The picture of a type parameter shows the parameter's current value.
    void ShowType(int typeId);

    class CHfcCtrlSwitch* m_pictures[4] = {};
};
