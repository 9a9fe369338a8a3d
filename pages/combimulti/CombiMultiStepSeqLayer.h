// The step sequencer page of Combination and SEQ mode: the drum step
// sequencer of a combination or song, played on timbre (track) 16. BASIC
// (drum program, mute, volume, pan, resolution, length, steps per beat), MOD
// (velocity, swing, accent), EDIT (64 steps of 12 tones with accents, the
// step slider and the selected step's velocity) and INST (each tone's group
// switch, note and drum instrument). While the step sequencer is off the
// pattern and timbre 16's controls are disabled.
//
// The twins differ in section kind (0 combination, 4 multi), ids (from the
// role table of each leaf), the step block, the drum program watched and the
// page menu. Threads: as the twin base (UI lock, no lock of its own).
#pragma once

#include <array>

#include <vector>

#include "pages/combimulti/CombiMultiLayerBase.h"

class QJControlContainer;
class QJControlCreater;

class CombiMultiStepSeqLayer : public CombiMultiLayerBase {
public:
    static constexpr int kRoleCount = 243;
    static constexpr int kVelocityBoxId = 0x10007;
    static constexpr int kSteps = 64;
    static constexpr int kTones = 12;
    // The roles the step sequencer switch enables and disables, in order.
    static const std::array<int, 201>& StepSeqEnableRoles();

    // Open: BASIC and MOD, INST, EDIT, step 1 selected, the enable rule,
    // then the twin base's Open.
    bool OnCreate() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    // A forced refresh of every bound control, then the switch (role 14,
    // 0 = on) enables or disables the listed controls and the velocity box.
    void UpdateEnableStates() override;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    // Queued as by the twin base; the enable rule, which refreshes every
    // control through the control map, runs on the queued event rather than
    // inside the section's notification (whose sink lock the control map's
    // lock must precede).
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    virtual void CreateEditPane();
    // Role -> id of the page's mode; -1 outside 0..242.
    virtual int GetParamId(int role) = 0;

    void SelectStep(int step);
    // The selected step (the slider's value); -1 before Open.
    int GetSelectedStep();
    int GetStepBlockBase() const { return m_stepBlockBase; }

protected:
    CombiMultiStepSeqLayer(W35807::IRemoteSynth* synth, int sectionKind, int stepBlockBase);
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    // When the section is a timbre (track) of this mode whose owner has the
    // step sequencer on, the owner notifies the twelve note ids.
    virtual void NotifyDrumNotes(W35807::ISection* section) = 0;

    void CreateBasicPanes();
    void CreateInstPane();

private:
    QJControlContainer* TitledPane(QJControlCreater& creater, const char* title, int x, int y,
                                   int width, int bodyHeight, int bodyWidth = 0);
    CHfcControl* Put(CHfcControl* control, QJControlContainer* listIn = nullptr, int role = -1);
    void Label(QJControlCreater& creater, int x, int y, int w, const char* text);
    bool IsNoteId(int id);

    int m_stepBlockBase;
    bool m_enablePending = false;
    int m_gridX = 0;
    int m_gridY = 0;
};

class CombiStepSeqLayer : public CombiMultiStepSeqLayer {
public:
    explicit CombiStepSeqLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

protected:
    void NotifyDrumNotes(W35807::ISection* section) override;
};

class MultiStepSeqLayer : public CombiMultiStepSeqLayer {
public:
    explicit MultiStepSeqLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

protected:
    void NotifyDrumNotes(W35807::ISection* section) override;
};
