// The dialogs that edit the steps of the current arpeggio pattern: copy a
// range of steps, initialize the steps as empty or full, rotate them. Steps
// are 1..64 on screen and 0..63 in the command; all three refuse to act
// while the pattern memory is write-protected.
#pragma once

#include "browsers/ActionDialogBase.h"

class ARPCopyStepsBrowser : public ActionDialogBase {
public:
    enum : int { kFromId = 0, kToId = 1, kDestId = 2 };
    static constexpr int kFirstStep = 1, kLastStep = 64;

    ARPCopyStepsBrowser(W35807::IRemoteSynth* synth, const char* title);
    // Drags and typed text keep the source range ordered (from <= to).
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;
    // Each field shows its step with two digits ("01" .. "64").
    void UpdateStepTexts();
    CHfcCtrlCharEditText* GetStepField(int id) const;

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override { UpdateStepTexts(); }
    bool OnDestroy() override;

private:
    int FieldIndex(CHfcControl* control) const;
    CHfcCtrlCharEditText* m_fields[3] = {nullptr, nullptr, nullptr};
};

class InitializeStepsBrowser : public ActionDialogBase {
public:
    enum : int { kTypeId = 0 };

    InitializeStepsBrowser(W35807::IRemoteSynth* synth, const char* title);
    void OnControlTextCommitted(CHfcControl*, void*) override {}
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class ARPRotateStepsBrowser : public ActionDialogBase {
public:
    enum : int { kDirectionId = 0 };

    ARPRotateStepsBrowser(W35807::IRemoteSynth* synth, const char* title);
    // The list keeps its own value; nothing else follows it.
    void OnControlValueChanged(CHfcControl*, int) override {}
    void OnControlTextCommitted(CHfcControl*, void*) override {}
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};
