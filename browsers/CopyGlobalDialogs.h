// The dialogs that copy global data into the entry edited on a Global page:
// a user arpeggio pattern, a drum kit, or a scale (with a key for the pure
// major and minor scales) into a user scale.
#pragma once

#include <cstdint>

#include "browsers/ActionDialogBase.h"

class CStringConverterEnumDKit;

// The user patterns numbered from 0: dialog number n is pattern n + 5.
class CopyArpPatternBrowserLayer : public ActionDialogBase {
public:
    enum : int { kNumberId = 1012 };
    static constexpr int kLimit = 1027, kFirstUserPattern = 5;

    CopyArpPatternBrowserLayer(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;
    CHfcCtrlCharEditText* GetField() const { return m_field; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override { UpdateText(); }
    bool OnDestroy() override;

private:
    void UpdateText();
    CHfcCtrlCharEditText* m_field = nullptr;
};

// Kits 0..56: the instrument's 48, then the GM kits.
class CopyDKITBrowserLayer : public ActionDialogBase {
public:
    enum : int { kNumberId = 1012 };
    static constexpr int kLimit = 56;

    CopyDKITBrowserLayer(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;
    CHfcCtrlCharEditText* GetField() const { return m_field; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override { UpdateText(); }
    bool OnDestroy() override;

private:
    void UpdateText();
    const CStringConverterEnumDKit* m_kitNames = nullptr;
    CHfcCtrlCharEditText* m_field = nullptr;
};

// Ids 0 source scale, 1 key, 2 destination scale.
class CopyScaleBrowser : public ActionDialogBase {
public:
    enum : int { kFromId = 0, kKeyId = 1, kToId = 2 };
    static constexpr int kSources = 26, kStretch = 9, kAllNotes = 16;

    CopyScaleBrowser(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void Execute() override;
    const std::uint8_t* SourceFlags() const { return m_flags; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override { ApplyRules(); }

private:
    // The key only for the pure scales; "Stretch" only toward the all-notes scale.
    void ApplyRules();
    std::uint8_t m_flags[kSources];
};
