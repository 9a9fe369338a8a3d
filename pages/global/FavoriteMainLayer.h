// The Favorite page: the instrument's 64 favorites (banks A to D of 16) in a
// four-column list, and an edit pane bound to the current favorite's
// settings (internal sound or external MIDI setting, audio song). A click on
// a list entry makes that favorite current on the instrument. List texts name
// the entry's internal sound or its external bank select and program; they
// are rewritten in place as favorites, sounds and the current entry change.
//
// Threads: the data-change notice runs at once on the thread of the
// synthesizer's dispatch, the queued handlers, the idle step and painting on
// the editor's idle thread, list events on the window's thread. Every one of
// them holds the UI entry guard, so the pending-rebuild count and the item
// texts are never touched by two threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pageframework/EditTabPageLayerBase.h"

struct CHfcListItem;
class CZOVCtrlList;

class FavoriteMainLayer : public EditTabPageLayerBase {
public:
    static constexpr int kSectionKind = 8;
    static constexpr int kFavoriteCount = 64;
    static constexpr int kListId = 0;
    static constexpr int kCategoryImageId = 0x47600;
    static constexpr int kSoundSelectorId = static_cast<int>(0xFFFF0000u);
    static constexpr int kFavoriteMode = 8;
    // Data-change index meaning a whole bank or everything.
    static constexpr int kAllItems = 255;

    FavoriteMainLayer(W35807::IRemoteSynth* synth, int unused);

    // Open: the edit pane, the list pane, then the framework.
    bool OnCreate() override;
    virtual void CreateEditPane();
    virtual void CreateListPane();
    // Fills the list once with the 64 entries.
    virtual void RefreshList();
    // Makes favorite item->itemData current on the instrument (0..63 only).
    virtual void SelectEntry(CHfcListItem* item);

    // The text of entry i: "A01 name", "A01 000:003/012", "A01 ---:---/012",
    // or the slot name alone when the internal sound does not exist.
    std::string FormatEntryText(int index);

    // A click does not end a running browse preview on this page.
    bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    void Idle(int elapsedMs) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;
    bool OnControlListEvent(CHfcControl* list, int code, int value, void* item) override;

    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* bankIndex) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    CZOVCtrlList* GetFavoriteList() const { return favoriteList; }
    int GetPendingListRefresh() const { return pendingListRefresh; }
    // How many times every item text was rebuilt.
    int GetFullRebuildCount() const { return m_fullRebuilds; }

protected:
    int listRowCount = 16;
    int listColumnCount = 4;
    CZOVCtrlList* favoriteList = nullptr;
    int pendingListRefresh = 0;
    // The tab's constructor argument, kept but not used.
    int m_unused = 0;

private:
    // The entry's first nine bytes; false when the section cannot give them.
    bool ReadEntry(int index, std::uint8_t* bytes);
    void RewriteItem(int index);
    void RewriteAllItems();
    void UpdateCategoryImage(int index);
    W35807::ISection* FavoriteSection();

    int m_fullRebuilds = 0;
};
