// The copy dialogs that copy from a stored sound name it the same way: an
// optional source list ("Program", "Combination", "Song"), a category list
// and a number field holding the position within the category, shown as
// "007 name". This base builds that group at the dialog's positions, keeps
// its values following each other and turns the choice into the bank and
// number arguments of the copy command.
//
// A dialog creates the three controls from its CreateControls with
// CreateSourceList / CreateCategoryList / CreateNumberField (in its own
// order), forwards its value and text reports to HandleSourceValue /
// HandleSourceText, puts its own enable rules in UpdateEnableStates (run at
// Open and after every source change) and calls ResolveSource in Execute.
#pragma once

#include "browsers/ActionDialogBase.h"

class CopySourceDialog : public ActionDialogBase {
public:
    // Where the source comes from: chosen in the source list; the programs
    // of the editor's mode (none outside the program modes); always programs;
    // always combinations.
    enum class Origin { SourceList, ModePrograms, Programs, Combinations };
    // Category-list kinds of the synthesizer.
    static constexpr int kCombiKind = 0, kProgramKind = 2, kSongKind = 4, kNoKind = -1;
    static constexpr int kUserCategory = 11;
    static constexpr int kSongLimit = 127;

    // The bank and number arguments of the command; valid false when the
    // choice names no stored sound (an empty category, or a position past
    // the end of the user category).
    struct Source {
        bool valid;
        int bank;
        int number;
    };

    // Source list value (0 Program, 1 Combination, 2 Song) to its kind.
    static int KindOfSourceValue(int value);
    // The source list's initial value for an editor mode.
    static int SourceValueOfMode(int mode);

    int GetRememberedCategory() const { return m_category; }
    int GetNumberLimit() const { return m_numberLimit; }
    // The kind the group names now (kNoKind: nothing to choose from).
    int SourceKind();
    // Resolves the current choice (at Execute).
    Source ResolveSource();

protected:
    // Finds the current sound's category (0 when it stands nowhere) and sets
    // the number limit for it.
    CopySourceDialog(W35807::IRemoteSynth* synth, const char* title, Origin origin);

    QJDropdownList* CreateSourceList(QJControlCreater& creater, int x, int y, int style, int id);
    QJDropdownList* CreateCategoryList(QJControlCreater& creater, int x, int y, int style, int id);
    CHfcCtrlCharEditText* CreateNumberField(QJControlCreater& creater, int x, int y, int id);

    // Open's last steps: the number range of the chosen category, the
    // field's text, then the dialog's enable states.
    void InitialUpdate() override;
    // The dialog's own enable states; run at Open and on source changes.
    virtual void UpdateEnableStates() {}
    // True to keep the number when the user category is chosen.
    virtual bool KeepsNumberInUserCategory() { return false; }

    // Refills the category list for the chosen source: one blank item,
    // disabled, for songs; the twelve names of the kind, enabled, otherwise;
    // value 0 either way.
    void RefillCategoryList();
    // The number limit and field range of a category; the number becomes 0.
    void UpdateNumberRange(int category);
    // "007 name" in the number field; 24 dashes as name when there is none.
    void UpdateSourceName();

    // A report of one of the three controls: stores it and updates what
    // follows; false for any other control.
    bool HandleSourceValue(CHfcControl* control, int value);
    bool HandleSourceText(CHfcControl* control, const char* text);

    QJDropdownList* GetSourceList() const { return m_sourceList; }
    QJDropdownList* GetCategoryList() const { return m_categoryList; }
    CHfcCtrlCharEditText* GetNumberField() const { return m_numberField; }
    Origin GetOrigin() const { return m_origin; }

    bool OnDestroy() override;

private:
    int CategoryCount(int kind, int category);
    void FillCategoryNames(int kind);

    Origin m_origin;
    int m_category = 0;
    int m_numberLimit = kSongLimit;
    // The current sound's position in its category, at construction.
    int m_initialNumber = 0;
    QJDropdownList* m_sourceList = nullptr;
    QJDropdownList* m_categoryList = nullptr;
    CHfcCtrlCharEditText* m_numberField = nullptr;
};
