// The browsers that choose a stored sound for a sound-select parameter: the
// programs (optionally filtered by category and sub-category), the
// combinations with the same filters, and the drum programs alone. An entry's
// id is bank list index x 128 + number, the form the parameters hold.
#pragma once

#include <cstdint>
#include <vector>

#include "browsers/RedBrowserBase.h"

class QJDropdownList;
class QJStaticText;
namespace W35807 {
class ISound;
}

class LoadProgramBrowser : public RedBrowserBase {
public:
    enum : int { kCategoryDropdownId = 256, kSubCategoryDropdownId = 258 };
    static constexpr int kProgramList = 2;
    static constexpr int kCombinationList = 0;
    static constexpr int kUserCategory = 11;
    static constexpr int kDrumCategory = 10;

    // listKind: 2 programs, 0 combinations. categoryFilter / subCategoryFilter:
    // which filters the row offers; drumProgram fixes the category to
    // DRUM/SFX. The filters start at the category of the sound the parameter
    // holds, sub-category "ALL".
    LoadProgramBrowser(W35807::IRemoteSynth* synth, int sectionKind, int listKind, int paramId,
                       const char* title, bool categoryFilter, bool subCategoryFilter,
                       bool drumProgram);

    bool OnCreate() override;
    void FillList() override;
    void Idle(int elapsedMs) override;
    void OnControlValueChanged(CHfcControl* control, int value) override;
    // Rebuilds the sub-category choices for the category filter: "ALL" and,
    // for a single category, its eight names.
    virtual void FillSubCategoryList();

    int GetListKind() const { return m_listKind; }
    int GetCategoryFilter() const { return m_category; }
    int GetSubCategoryFilter() const { return m_subCategory; }
    int GetInitialCategory() const { return m_initialCategory; }
    QJDropdownList* GetCategoryDropdown() const { return m_categoryDropdown; }
    QJDropdownList* GetSubCategoryDropdown() const { return m_subCategoryDropdown; }

    // Whether a stored sound passes the filters; userBank: it lies in the
    // user bank, which always belongs to USER.
    static bool PassesFilter(int categoryByte, bool userBank, int category, int subCategory);

protected:
    // Walks the banks of one list in the browser's order, adding every sound
    // the filters let through.
    void FillSounds(int listKind);
    void AddSubCategoryNames(int category);

private:
    int m_listKind;
    int m_category = -1;
    int m_subCategory = -1;
    int m_initialCategory = -1;
    bool m_drumProgram;
    bool m_subCategoryStale = false;
    QJDropdownList* m_categoryDropdown = nullptr;
    QJDropdownList* m_subCategoryDropdown = nullptr;
};

// Combinations: banks A, B and U.
class LoadCombinationBrowser : public LoadProgramBrowser {
public:
    using LoadProgramBrowser::LoadProgramBrowser;
    void FillList() override;
};

// Drum programs only, numbered 000, 001 ... in list order, with no filter.
class LoadDrumKitProgramBrowser : public LoadProgramBrowser {
public:
    LoadDrumKitProgramBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                              const char* title);
    bool OnCreate() override;
    void FillList() override;
};
