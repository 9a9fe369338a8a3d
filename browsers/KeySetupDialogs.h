// The dialogs that work on the keys of the current drum kit: copy the setup
// of a range of keys to other keys, swap the setups of two keys. Keys are
// shown and typed as note names ("C-1" .. "G9"); both refuse to act while
// the drum kit memory is write-protected.
#pragma once

#include "browsers/ActionDialogBase.h"

class KeySetupDialogBase : public ActionDialogBase {
public:
    static constexpr int kLowestKey = 0, kHighestKey = 127;

    // A typed key: a number bounded to 0..127, or, when that reads as 0, an
    // exact (case-sensitive) note name; anything else is key 0.
    static int KeyFromText(const char* text);

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    // Every key field shows the note name of its value.
    void UpdateKeyTexts();
    CHfcCtrlCharEditText* GetKeyField(int id) const;

protected:
    KeySetupDialogBase(W35807::IRemoteSynth* synth, const char* title, int fieldCount,
                       bool orderedRange);
    void AddKeyField(QJControlCreater& creater, int x, int y, int id);
    void InitialUpdate() override { UpdateKeyTexts(); }
    bool OnDestroy() override;

private:
    int FieldIndex(CHfcControl* control) const;
    // Fields 0 and 1 of an ordered range: 0 no higher than 1, 1 no lower than 0.
    int Order(int index, int value) const;

    CHfcCtrlCharEditText* m_fields[3] = {nullptr, nullptr, nullptr};
    int m_fieldCount;
    bool m_orderedRange;
};

class CopyKeySetupBrowser : public KeySetupDialogBase {
public:
    enum : int { kFromId = 0, kToId = 1, kDestId = 2 };

    CopyKeySetupBrowser(W35807::IRemoteSynth* synth, const char* title);
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class SwapKeySetupBrowser : public KeySetupDialogBase {
public:
    enum : int { kFirstId = 0, kSecondId = 1 };

    SwapKeySetupBrowser(W35807::IRemoteSynth* synth, const char* title);
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};
