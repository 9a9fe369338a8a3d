// The Global Category Name page: the 12 main-category names of programs or
// combinations (a Mode dropdown chooses) on the left and the 8 sub-category
// names of the selected main category on the right, all 24-character text
// parameters of the global section. Clicking a main field selects its
// category; typed names are cut to 24 characters and stored at once.
//
// Threads: control handlers run on the UI thread; the data-change refresh of
// the framework refreshes the bound fields. The page's own members are used
// by the control handlers only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pages/global/GlobalPageLayerBase.h"

class CHfcCtrlCharEditText;
class QJStaticText;

class GlobalCategoryNameLayer : public GlobalPageLayerBase {
public:
    static constexpr int kModeId = static_cast<int>(0x88000000u);
    static constexpr int kMainCount = 12;
    static constexpr int kSubCount = 8;
    static constexpr int kNameLength = 24;

    explicit GlobalCategoryNameLayer(W35807::IRemoteSynth* synth);

    // Open: the pane, the dump button, the framework.
    bool OnCreate() override;
    virtual void CreateCategoryNamePane();
    virtual void RebindMainCategoryNames();
    virtual void RebindSubCategoryNames();
    virtual int GetMainCategoryNameParam(int mode);
    virtual int GetSubCategoryNameParam(int mode, int category);
    // Both titles are 30 characters long.
    virtual std::string GetMainCategoryTitle();
    // "Sub Category of [03: BELL]" from the text main field 3 shows.
    virtual std::string FormatSubCategoryTitle();

    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

    int GetCategoryMode() const { return categoryMode; }
    int GetSelectedCategory() const { return selectedCategory; }
    int GetMainNameBaseId() const { return mainNameBaseId; }
    int GetSubNameBaseId() const { return subNameBaseId; }
    CHfcCtrlCharEditText* GetMainField(int m) const { return mainNameFields[m]; }
    CHfcCtrlCharEditText* GetSubField(int s) const { return subNameFields[s]; }
    QJStaticText* GetMainTitleLabel() const { return mainTitleLabel; }
    QJStaticText* GetSubTitleLabel() const { return subTitleLabel; }
    const std::string& GetInitialMainName(int m) const { return initialMainNames[m]; }

protected:
    int categoryMode = 0;
    int mainNameBaseId = static_cast<int>(0x90000000u);
    int selectedCategory = 0;
    int mainCategoryCount = kMainCount;
    int subNameBaseId = static_cast<int>(0x90000020u);
    std::array<CHfcCtrlCharEditText*, kMainCount> mainNameFields{};
    std::array<CHfcCtrlCharEditText*, kSubCount> subNameFields{};
    QJStaticText* mainTitleLabel = nullptr;
    QJStaticText* subTitleLabel = nullptr;
    std::array<std::string, kMainCount> initialMainNames;
};
