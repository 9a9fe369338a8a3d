// The big sound browser: a large modal page listing every stored sound of
// the editor's mode (programs, combinations or songs) in three columns,
// filtered by twelve category switches ("ALL" as the thirteenth) and eight
// sub-category switches ("ALL" first). A clicked sound becomes current on
// the instrument at once (a preview); OK keeps it, Cancel, Escape or closing
// bring back the sound from before. In sequencer mode OK on an empty song
// offers to create a new song there.
//
// The filters and the chosen sound live in BlueBrowserData, shared with the
// root screen; the page adds itself to its views. The list is rebuilt at the
// idle step after a filter changed, never inside a control's handler.
//
// Threads: presses on the window thread, Idle on the editor's idle thread,
// both under the UI lock. The in-click flag tells the root screen's idle step
// not to close the host while a press is being dispatched.
#pragma once

#include <atomic>

#include "model/SoundRef.h"
#include "pageframework/CTabPageLayer.h"

class BlueBrowserData;
class CHfcCtrlSwitch;
class CHfcCtrlTextSwitch;
struct CHfcListItem;
class CZOVCtrlList;
class CZOVCtrlScrollBar;
class IModalHost;
class QJStaticText;

// The blue browser pages' common base.
class BlueBrowserBase : public CTabPageLayer {
public:
    using CTabPageLayer::CTabPageLayer;
};

class BigBlueBrowserLayer : public BlueBrowserBase {
public:
    enum ControlId : int {
        kCategoryId = 1001,
        kSubCategoryId = 1003,
        kListId = 1005,
        kScrollBarId = 1006,
        kNameTextId = 1007,
        kBankTextId = 1008,
        kCategoryTextId = 1009,
        kSubCategoryTextId = 1010,
        kOkId = 1015,
        kCancelId = 1016,
    };
    static constexpr int kCategorySwitches = 13, kSubCategorySwitches = 9;
    static constexpr int kAllCategoriesTag = 12;
    static constexpr int kRows = 23, kColumns = 3;

    // Creates no control.
    BigBlueBrowserLayer(W35807::IRemoteSynth* synth, BlueBrowserData* data, const char* title);
    ~BigBlueBrowserLayer() override;

    // The root screen tells the page the layer that hosts it.
    void SetModalHost(IModalHost* host) { m_host = host; }

    virtual void RefreshFilters(bool reset);
    virtual void UpdateSelectionInfo();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void SetCategory(int category);
    virtual void SetSubCategory(int subCategory);
    virtual void SetBankFilter(int bankIndex);
    virtual void UpdateCategorySwitchTexts(bool reset);
    virtual void UpdateSubCategorySwitchTexts(bool reset);
    // Runs after the category texts were rebuilt.
    virtual void OnFiltersRefreshed(bool /*reset*/) {}

    // Open: controls, the initial filters and selection, the list, the
    // observer registration and the keyboard.
    bool OnCreate() override;
    // Close: a preview still running is ended restoring the earlier sound.
    bool OnDestroy() override;
    void Idle(int elapsedMs) override;
    bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) override;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;
    bool OnControlKeyDown(CHfcControl* control, int key, int zero, int modifiers) override;
    bool OnControlListEvent(CHfcControl* list, int code, int value, void* item) override;
    // Escape reaching the page's own key listener.
    bool OnChar(CHfcKey* key, int character, int data) override;

    void FillSoundList();
    void SyncSelection();
    // Makes the sound current on the instrument (starting the browse at the
    // first one) and shows it as chosen in every view.
    void PreviewSound(const SoundRef& sound);

    bool IsRefillRequested() const { return m_refillRequested; }
    bool AreCategoriesAvailable() const { return m_categoriesAvailable; }
    CZOVCtrlList* GetList() const { return m_list; }
    CZOVCtrlScrollBar* GetScrollBar() const { return m_scrollBar; }
    CHfcCtrlSwitch* GetOkSwitch() const { return m_ok; }
    CHfcCtrlSwitch* GetCancelSwitch() const { return m_cancel; }
    CHfcCtrlTextSwitch* GetCategorySwitch(int tag) const;
    CHfcCtrlTextSwitch* GetSubCategorySwitch(int tag) const;
    QJStaticText* GetInfoText(int id) const;
    BlueBrowserData* GetData() const { return m_data; }

    // The item id of a sound: bank list index x 256 + number; -1 for none.
    static int ItemIdOf(const SoundRef& sound);

private:
    void BuildControls();
    void SetupInitialState();
    void ResetScrollRange();
    void FollowFirstColumn();
    void SelectItemWithId(int id);
    void DisableForCommit();
    void TakeKeyboard();
    // RefreshFilters (false) and UpdateSelectionInfo in every view.
    void RefreshEveryView();

    BlueBrowserData* m_data;
    IModalHost* m_host = nullptr;
    CHfcCtrlTextSwitch* m_categorySwitches[kCategorySwitches] = {};
    CHfcCtrlTextSwitch* m_subCategorySwitches[kSubCategorySwitches] = {};
    CZOVCtrlList* m_list = nullptr;
    CZOVCtrlScrollBar* m_scrollBar = nullptr;
    CHfcCtrlSwitch* m_ok = nullptr;
    CHfcCtrlSwitch* m_cancel = nullptr;
    QJStaticText* m_texts[4] = {};
    CHfcListItem* m_selectedItem = nullptr;
    int m_rowCount = kRows;
    int m_columnCount = kColumns;
    bool m_categoriesAvailable = true;
    bool m_refillRequested = false;
    bool m_registered = false;
};
