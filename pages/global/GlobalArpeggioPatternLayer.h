// The Global Arpeggio Pattern page: edits the user arpeggio patterns. The
// SETUP pane holds the arpeggiator's global settings next to the pattern
// selector, the MODE pane the pattern's type settings, the EDIT pane a 64 x 12
// grid of step tone switches with a length bar, a step cursor and the current
// step's parameters, and the FIXED NOTE pane the twelve fixed notes.
//
// Patterns 0..4 are presets: their steps cannot be chosen for editing. The
// current step lives in the pattern section; the page mirrors it.
//
// Threads: control handlers, queued handlers and the idle step run under the
// UI lock; the data-change notice arrives on the notification dispatch and
// takes the UI lock itself.
#pragma once

#include <vector>

#include "hfc/CHfcCtrlSwitch.h"
#include "pages/global/GlobalPageLayerBase.h"

class QJStaticText;

// A step tone switch: its frame strip changes with the step's shape.
class ArpToneSwitch : public CHfcCtrlSwitch {
public:
    void SetStrip(CHfcBmp* strip);
    CHfcBmp* GetStrip() const { return m_strip; }
};

class GlobalArpeggioPatternLayer : public GlobalPageLayerBase {
public:
    static constexpr int kArpPatternKind = 10;
    static constexpr int kPatternSelectorId = 0x100000;
    static constexpr int kAbCaptionId = 0x100001;
    static constexpr int kStepCursorId = 0x100003;
    static constexpr int kStepFieldId = 0x100004;
    static constexpr int kSwitchIdOffset = 0x60000;
    static constexpr int kStepControlBase = 10 << 16;
    static constexpr int kLengthBarId = kStepControlBase + 3;
    static constexpr int kAbParam = 23;
    static constexpr int kPresetCount = 5;
    static constexpr int kStepCount = 64;
    static constexpr int kToneCount = 12;
    static constexpr const char* kShapeImages[4] = {
        "Switch_Arp_SolidCircle", "Switch_Arp_FrameCircle", "Switch_Arp_SolidSquare",
        "Switch_Arp_FrameSquare"};

    struct Position {
        int x, y;
    };

    explicit GlobalArpeggioPatternLayer(W35807::IRemoteSynth* synth);
    ~GlobalArpeggioPatternLayer() override;

    bool OnCreate() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;

    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    void CreateSetupPane();
    void CreateEditPane();
    void CreateFixedNotePane();
    // The shapes of one step's tone switches (-1: every step): square for a
    // Legato gate, hollow in Fixed Note mode, dimmed past the Length.
    void RefreshStepShapes(int step);
    // Moves the step cursor, the STEP field and the four step controls to
    // the step and makes it the section's current step.
    void SelectStep(int step);
    void RefreshPage();
    // Hides and parks the A/B switch when the parameter has one value only.
    void ApplyAbRule();

    // The image name a step's switches take.
    static std::string ShapeImageName(int toneMode, int gate, bool pastLength);
    // The note a typed fixed note stands for: a leading number clamped to
    // 0..127, or, when that number is 0 or missing, the note name (else 0).
    static int ParseTypedNote(const char* text);

    CHfcControl* GetAbSwitch() const { return abSwitch; }
    QJStaticText* GetAbCaption() const { return abCaption; }
    Position GetAbSwitchPosition() const { return abSwitchPosition; }
    Position GetLengthBarPosition() const { return lengthBarPosition; }

private:
    CHfcControl* abSwitch = nullptr;
    QJStaticText* abCaption = nullptr;
    Position abSwitchPosition{0, 0};
    Position lengthBarPosition{31, 147};
};
