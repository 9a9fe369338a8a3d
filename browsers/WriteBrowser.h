// The write dialog: stores the sound being edited into a memory slot (over
// a preset of the chosen category, "Write", or into the user bank, "New"),
// initializes user-bank sounds ("Initialize"), or writes the current song to
// its own number. It asks before it writes, stores the new name and
// categories into the current sound first, and turns the command's result
// code into a text.
//
// Everything but the choice of pane follows the editor mode read at each
// step. The dialog registers no sink.
#pragma once

#include <cstdint>

#include "browsers/ActionDialogBase.h"

class WriteBrowser : public ActionDialogBase {
public:
    enum Mode : int { kProgram = 0, kCombination = 1, kMulti = 2 };
    enum ControlId : int { kCategoryId = 0, kSubCategoryId = 1, kNameId = 2, kDestinationId = 3,
                           kNumberId = 4, kActionId = 5, kInitAllId = 6 };
    enum Action : int { kWrite = 0, kNew = 1, kInitialize = 2 };
    static constexpr int kNameLength = 24;

    WriteBrowser(W35807::IRemoteSynth* synth, int writeMode, const char* title);

    // An unknown write mode builds nothing and fails.
    bool OnCreate() override;
    // OK acts only for a press inside the switch.
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;
    bool OnControlDoubleClicked(CHfcControl* control, int x, int y, int modifiers) override;
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;

    void UpdateWriteActionItems();
    void FillSubCategoryList();
    void UpdateWriteTarget();

    int GetWriteMode() const { return m_writeMode; }
    const std::uint8_t* WriteActionEnabled() const { return m_writeActionEnabled; }
    CHfcCtrlCharEditText* GetNumberField() const { return m_number; }
    CHfcCtrlCharEditText* GetNameField() const { return m_name; }

    // The message for a failed write or initialize and its result code.
    static const char* FailureText(bool initialize, RemoteResult result);

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override;
    bool OnDestroy() override;

private:
    void CreateWritePane(QJControlCreater& creater);
    void CreateMultiWritePane(QJControlCreater& creater);
    // The action's effect on the name, box and category list.
    void ApplyActionEnables();
    int Mode();
    int UserBank();
    // The position of the last preset entry of a category list; -1 when none.
    int LastPresetEntry(int category);
    int EntryCount(int category);

    int m_writeMode;
    std::uint8_t m_writeActionEnabled[3] = {1, 1, 1};
    CHfcCtrlCharEditText* m_name = nullptr;
    CHfcCtrlCharEditText* m_number = nullptr;
};
