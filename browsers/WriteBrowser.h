// The write dialog: stores the sound being edited into a memory slot (over
// a preset of the chosen category, "Write", or into the user bank, "New"),
// initializes user-bank sounds ("Initialize"), or writes the current song to
// its own number. It asks before it writes, stores the new name and
// categories into the current sound first, and turns the command's result
// code into a text.
//
// Everything but the choice of pane follows the editor mode read at each
// step, except the write itself: it reads the mode once and refuses when the
// instrument has left the mode the pane was built for. The dialog registers
// no sink.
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
    static int UserBank(int m);
    // The position of the last preset entry of mode m's category list; -1
    // when none.
    int LastPresetEntry(int m, int category);
    int EntryCount(int m, int category);

    int m_writeMode;
    // The editor mode the pane was built for; -1 before.
    int m_paneMode = -1;
    std::uint8_t m_writeActionEnabled[3] = {1, 1, 1};
    CHfcCtrlCharEditText* m_name = nullptr;
    CHfcCtrlCharEditText* m_number = nullptr;
};
