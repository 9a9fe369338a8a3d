// The framework's scrollable list: a fixed grid of columns x rows cells that
// shows a window onto an array of CHfcListItem records, laid out row by row
// or column by column and scrolled by whole lines.
//
// The list never changes an item's selected flag itself: every selection
// change is a request (list event 0) to its listener, which decides and sets
// the flag with CHfcListItem::SetSelected. Every public operation holds the
// UI entry guard; they call one another while it is held.
#pragma once

#include <cstdint>
#include <vector>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcListItem.h"

class CHfcBmp;
class CHfcDrawContext;

// The setup block of a list. A derived list fills it; Destroy puts it back
// to these defaults.
struct HfcCtrlListParam {
    std::int32_t x = 0, y = 0;          // layer coordinates
    std::int32_t width = 0, height = 0; // size of the list
    std::int32_t bgX = 0, bgY = 0;      // where the list lies in the background
    CHfcBmp* background = nullptr;      // may be null
    CHfcBmp* font = nullptr;            // glyph strip: 128 cells stacked vertically
    CHfcBmp* selectedFont = nullptr;    // null: font
    CHfcBmp* disabledFont = nullptr;    // null: the strip chosen so far
    std::int32_t charWidth = 0, charHeight = 0;
    std::int32_t maxItems = 0;          // 0: no limit
    std::int32_t columns = 0, rows = 0; // the visible grid
    std::int32_t marginX = 0, marginY = 0;
    std::int32_t textX = 0; // 0: centred; also the gap around an icon
    std::int32_t textY = 0;
    bool columnMajor = true; // items run down a column first
    bool multiSelect = false;
    bool dragEnabled = true;
    bool spareFlag = true; // carried, not read
    bool icons = false;
    std::uint32_t selectedColour = 0;
    std::uint32_t markColour = 0;
    std::uint32_t frameColour = 0;
};

// List event codes of CHfcControlListener::OnControlListEvent.
enum HfcListEvent : int {
    kHfcListSelectRequest = 0, // value 1 select, 0 deselect; the item
    kHfcListChanged = 1,       // 0; null
    kHfcListActivate = 2,      // item index; the item
    kHfcListScrollRequest = 4, // item index; null
    kHfcListDragStart = 5,     // pressed index; a ListDragStart
    kHfcListContextClick = 6,  // item index or -1; the layer point (HfcPoint)
    kHfcListUnhandledKey = 7,  // selected index or -1; a ListKeyInfo
};

struct ListDragStart {
    std::int32_t index;
    std::int32_t screenX, screenY;
    // Offset from the pointer to the cell's top-left corner (0 or negative).
    std::int32_t dx, dy;
};

struct ListKeyInfo {
    std::int32_t key;
    std::int32_t keyData;
};

class CHfcCtrlList : public CHfcControl {
public:
    CHfcCtrlList();
    ~CHfcCtrlList() override;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    void Update(bool force, bool now) override;

    virtual int GetItemLine(int index);
    virtual void GetCellOrigin(HfcPoint& point, int column, int row);
    virtual void GetCellColumnRow(int& column, int& row, int cell);
    virtual void GetCellOriginByCell(HfcPoint& point, int cell);
    // x and y relative to the control; the offsets to the cell's corner are
    // optional.
    virtual int HitTest(int x, int y, int* dx, int* dy);
    virtual int CellToItem(int cell);
    virtual int ItemToCell(int index);
    virtual void DrawCells(CHfcDrawContext* context, bool force);
    virtual void DrawItemContent(CHfcDrawContext* context, CHfcListItem* item, int index, int width,
                                 int height);
    virtual void DrawItem(CHfcDrawContext* context, int index, bool force);
    virtual void DrawEmptyCell(CHfcDrawContext* context, int cell, bool force);

    // The keyboard owner's path: key-down codes (raw virtual keys: 13 Enter,
    // 37 to 40 the arrows) and characters alike.
    bool OnChar(CHfcKey* key, int code, int keyData) override;
    using CHfcControl::OnChar;

    // File drags are passed on to the listener unchanged.
    bool OnDragEnter(CHfcDragContext* context, HfcDragData* data, int x, int y, int modifiers,
                     int* effect) override;
    bool OnDragOver(CHfcDragContext* context, HfcDragData* data, int x, int y, int modifiers,
                    int* effect) override;
    bool OnDragLeave(CHfcDragContext* context) override;
    bool OnDrop(CHfcDragContext* context, HfcDragData* data, int x, int y, int modifiers,
                int* effect) override;

    // Null at the item limit or when memory runs out; the list is unchanged then.
    CHfcListItem* AddItem();
    CHfcListItem* GetItem(int index);
    void RemoveAllItems();
    int GetSelectedIndex();
    CHfcListItem* GetSelectedItem();
    bool IsItemSelected(int index);
    int GetVisibleCellCount();
    bool IsOutOfView(int index);
    // Mode 0 single, 1 add, 2 toggle: requests only, for an enabled item.
    void SelectItem(int index, int mode);
    void ClearSelection();
    void NotifyChanged();
    void ScrollToLine(int line);
    // Mode 0 scrolls just enough, mode 1 to the page that holds the line.
    void EnsureVisible(int index, int mode);
    void NotifyListEvent(int code, int value, void* pointer);
    // True when fewer than 5 changed items lie on a visible cell.
    bool WantsCellRedraw();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetFirstLine() const { return m_firstLine; }
    const HfcCtrlListParam& GetParam() const { return m_param; }
    bool GetMarkedOnly() const { return m_markedOnly; }
    void SetMarkedOnly(bool on) { m_markedOnly = on; }
    bool GetContextOnPress() const { return m_contextOnPress; }
    void SetContextOnPress(bool on) { m_contextOnPress = on; }
    int GetClickMode() const { return m_clickMode; }
    float GetCellWidth() const { return m_cellWidth; }
    float GetCellHeight() const { return m_cellHeight; }

protected:
    // Line length L and visible line count V.
    int LineLength() const;
    int VisibleLines() const;
    // The item under a point relative to the control; -1 outside the list.
    int ItemAt(int x, int y);
    // Size of a cell's rectangle.
    void GetCellSize(int cell, int& width, int& height);
    // The background part under a rectangle of the layer, or a clear one.
    void FillFromBackground(CHfcDrawContext* context, int x, int y, int w, int h, int bgX, int bgY);
    void FreeItems();
    // Clears the selection and requests the item, then sends the change.
    bool ChooseItem(int index);
    bool HandleRawKey(int code, int keyData);

    HfcCtrlListParam m_param;
    std::vector<CHfcListItem*> m_items;
    std::vector<std::uint8_t> m_cellDrawn;
    std::int32_t m_firstLine = 0;
    float m_cellWidth = 0.0f;
    float m_cellHeight = 0.0f;
    bool m_markedOnly = false;
    bool m_perCellMode = false;
    bool m_paintNow = false;
    bool m_contextOnPress = false;
    std::int32_t m_clickMode = 0; // 0 none, 1 click, 2 Ctrl click, 3 Shift range
    std::int32_t m_pressedIndex = -1;
    std::int32_t m_dragArmed = 0;
    std::int32_t m_pressX = 0;
    std::int32_t m_pressY = 0;
};
