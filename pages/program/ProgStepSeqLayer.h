// The Program step sequencer page: BASIC (mute, drum program, volume,
// detune, resolution, length, steps per beat), MOD (velocity, swing and
// accent knobs), EDIT (the 64-step grid of 12 tones with accents, the step
// slider and the selected step's velocity), INST (each tone's group switch,
// note and drum instrument, tone 12 at the top) and BUS (routing, sends and
// IFX patches). All of it shows the program section (kind 2).
//
// The selected step lives in the step slider and the step box; the velocity
// box is bound to the selected step's velocity. A tone or accent change of
// a step, from anywhere, selects that step.
//
// Threads: the window thread (Open, control input) and the idle thread (the
// queued handlers), both under the UI lock; no lock of its own.
#pragma once

#include <vector>

#include "pageframework/EditTabPageLayerBase.h"

class QJControlContainer;
class QJControlCreater;

class ProgStepSeqLayer : public EditTabPageLayerBase {
public:
    static constexpr int kSliderId = 0x100003;
    static constexpr int kStepBoxId = 0x100004;
    static constexpr int kVelocityBoxId = 0x100005;
    static constexpr int kSteps = 64;
    static constexpr int kTones = 12;
    static constexpr int kLength = 0x501;
    static constexpr int kFirstNote = 0x502;     // + 2t
    static constexpr int kFirstGroup = 0x503;    // + 2t
    static constexpr int kFirstVelocity = 0x51A; // + 3s
    static constexpr int kFirstToneMask = 0x51B; // + 3s
    static constexpr int kFirstAccent = 0x51C;   // + 3s
    static constexpr int kDrumProgram = 0x900;

    explicit ProgStepSeqLayer(W35807::IRemoteSynth* synth);

    // Open: BASIC and MOD, INST and BUS, EDIT, step 1 selected, then the tab
    // page's Open.
    bool OnCreate() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    // The step slider and the step box select a step; other controls write
    // their parameter.
    void OnControlValueChanged(CHfcControl* control, int value) override;
    // The step box selects the typed step number; a tone's note box shows the
    // typed note by name before the text is written.
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;

    // Clamps to 0..63, moves the slider and the step box and binds the
    // velocity box to that step's velocity.
    void SelectStep(int step);
    // The selected step (the slider's value); -1 before Open.
    int GetSelectedStep();

    // The leading decimal number of a text, 0 when there is none; saturates
    // rather than overflowing.
    static long long LeadingNumber(const char* text);
    // The note a typed text names: a number clamped to 0..127, else a note
    // name ("C-1" to "G9"), else 0.
    static int TypedNote(const char* text);

protected:
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

private:
    void CreateBasicPanes();
    void CreateInstPanes();
    void CreateEditPane();

    // A titled pane: its header strip with the title and its body (as wide
    // as the strip unless given); the factory is left on the body.
    QJControlContainer* TitledPane(QJControlCreater& creater, const char* title, int x, int y,
                                   int width, int bodyHeight, int bodyWidth = 0);
    CHfcControl* Put(CHfcControl* control, QJControlContainer* listIn = nullptr, int kind = -1,
                     int paramId = -1);
    void Label(QJControlCreater& creater, int x, int y, int w, const char* text);

    int m_gridX = 0;
    int m_gridY = 0;
};
