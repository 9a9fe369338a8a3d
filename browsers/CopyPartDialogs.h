// The dialogs that copy one part of a stored sound (oscillator, envelope,
// LFO, arpeggiator, drum track, insert or master effects, step sequence)
// into the sound being edited. Each names its source with the shared source
// selection and runs one copy command on OK; values of disabled lists and
// boxes are sent as they stand.
#pragma once

#include "browsers/CopySourceDialog.h"

// Oscillator, EG and LFO: programs of the editor's mode (none outside the
// program modes, where OK only reports the failure); ids 0 category,
// 1 number, 2 source part, 3 destination part.
class CopyProgramPartDialog : public CopySourceDialog {
public:
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;

protected:
    CopyProgramPartDialog(W35807::IRemoteSynth* synth, const char* title, int command,
                          const char* failureText);

private:
    int m_command;
    const char* m_failureText;
};

class CopyOSCBrowser : public CopyProgramPartDialog {
public:
    CopyOSCBrowser(W35807::IRemoteSynth* synth, const char* title);

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class CopyEGBrowser : public CopyProgramPartDialog {
public:
    CopyEGBrowser(W35807::IRemoteSynth* synth, const char* title);

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class CopyLFOBrowser : public CopyProgramPartDialog {
public:
    CopyLFOBrowser(W35807::IRemoteSynth* synth, const char* title);

protected:
    void CreateControls(QJControlCreater& creater) override;
};

// The dialogs with a source list (program, combination or song): ids 1012
// source, 1013 category, 1014 number, then their own from 1015.
class CopySoundPartDialog : public CopySourceDialog {
public:
    enum : int { kSourceId = 1012, kCategoryId = 1013, kNumberId = 1014, kFromId = 1015,
                 kToId = 1016 };

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;

protected:
    CopySoundPartDialog(W35807::IRemoteSynth* synth, const char* title, int command,
                        const char* failureText);
    // From (15, 48), source list, category list and number field.
    void CreateSourceGroup(QJControlCreater& creater);
    // The fourth argument of the command.
    virtual int PackP4() = 0;
    // The control Execute reads that must go dead with OK and Cancel.
    virtual CHfcControl* ExecuteBox() { return nullptr; }
    // A value report of one of the dialog's own controls.
    virtual void OnOwnValue(CHfcControl* /*control*/, int /*value*/) {}

private:
    int m_command;
    const char* m_failureText;
};

class CopyARPBrowserLayer : public CopySoundPartDialog {
public:
    CopyARPBrowserLayer(W35807::IRemoteSynth* synth, const char* title);
    // The destination list's enable state from the mode, source and list 1015.
    void UpdateArpTargetEnable();

protected:
    void CreateControls(QJControlCreater& creater) override;
    void UpdateEnableStates() override;
    int PackP4() override;
    void OnOwnValue(CHfcControl* control, int value) override;
};

class CopyDrumTrkBrowserLayer : public CopySoundPartDialog {
public:
    CopyDrumTrkBrowserLayer(W35807::IRemoteSynth* synth, const char* title);

protected:
    void CreateControls(QJControlCreater& creater) override;
    void UpdateEnableStates() override;
    int PackP4() override;
    CHfcControl* ExecuteBox() override;
    void OnOwnValue(CHfcControl* control, int value) override;
    bool OnDestroy() override;

private:
    CHfcCtrlSwitch* m_box = nullptr;
};

// Insert effects ("All IFXs", IFX1-5 into IFX1-5) and master effects ("All
// MFXs", IFX1-5, MFX1-2 into MFX1-2): the destination is disabled while
// "All" is chosen.
class CopyEffectDialog : public CopySoundPartDialog {
protected:
    using CopySoundPartDialog::CopySoundPartDialog;
    void UpdateEnableStates() override;
    int PackP4() override;
    void OnOwnValue(CHfcControl* control, int value) override;
};

class CopyIFXBrowserLayer : public CopyEffectDialog {
public:
    CopyIFXBrowserLayer(W35807::IRemoteSynth* synth, const char* title);

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class CopyMFXBrowserLayer : public CopyEffectDialog {
public:
    CopyMFXBrowserLayer(W35807::IRemoteSynth* synth, const char* title);

protected:
    void CreateControls(QJControlCreater& creater) override;
    // The user category keeps the number that was there.
    bool KeepsNumberInUserCategory() override { return true; }
};

// Step sequence: ids 0 source, 1 category, 2 number, 3 the "Program
// Settings too" box (only when opened in program mode). Protected by mode.
class CopyStepSeqBrowser : public CopySourceDialog {
public:
    static constexpr RemoteResult kSourceTimbreMissing = 2;

    CopyStepSeqBrowser(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;
    CHfcCtrlSwitch* GetBox() const { return m_box; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    void UpdateEnableStates() override;
    bool OnDestroy() override;

private:
    CHfcCtrlSwitch* m_box = nullptr;
};
