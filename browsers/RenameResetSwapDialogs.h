// Three small action dialogs: renaming the current drum kit or arpeggio
// pattern, resetting the controller MIDI assignments of the global data, and
// swapping two insert effects of the sound being edited. None tests a write
// protect flag; each reports a refused command in a message box.
#pragma once

#include <cstdint>

#include "browsers/ActionDialogBase.h"

class RenameBrowser : public ActionDialogBase {
public:
    enum : int { kNameId = 0 };
    enum Mode : std::int32_t { kDrumKit = 0, kArpPattern = 1 };
    static constexpr int kNameLimit = 24, kFieldCapacity = 27;

    RenameBrowser(W35807::IRemoteSynth* synth, std::int32_t renameMode, const char* title);
    // Typed names longer than a stored name are cut at once in the field.
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;
    std::int32_t GetRenameMode() const { return renameMode; }
    CHfcCtrlCharEditText* GetField() const { return m_field; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    bool OnDestroy() override;

private:
    // The section that holds the entry to rename (drum kits or patterns).
    W35807::IGlobalArraySection* Section();

    std::int32_t renameMode;
    CHfcCtrlCharEditText* m_field = nullptr;
    // The entry whose name the field was given; -1 before.
    std::int32_t m_shownIndex = -1;
};

class ResetCCAsgnBrowser : public ActionDialogBase {
public:
    enum : int { kToId = 0 };

    ResetCCAsgnBrowser(W35807::IRemoteSynth* synth, const char* title);
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class SwapIFXBrowserLayer : public ActionDialogBase {
public:
    enum : int { kFromId = 1012, kToId = 1013 };

    SwapIFXBrowserLayer(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl*, void*) override {}
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};
