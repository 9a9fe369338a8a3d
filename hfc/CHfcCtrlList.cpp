/*
 * Draws a scrolling grid of items and turns mouse, key and drag input into events for a listener.
 * The list owns its items but does not write their selected flag here: it sends select requests
 * with value 1 or 0 and reads the flag back, so the listener must set it for a selection to show.
 * A cell is a place on view and an item index a place in the whole list; m_firstLine links the
 * two, and drawing and hit tests go through that mapping. Changes set per-item changed flags and
 * the dirty flag, and Update later picks between a redraw of single cells and a full one. A press
 * stores a click mode that the release completes, unless a drag started in between clears it.
 */
#include "hfc/CHfcCtrlList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/CHfcUiLock.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

namespace {
// Raw virtual keys of the keyboard owner's path.
constexpr int kVkReturn = 13;
// The four arrow codes must stay contiguous, since HandleRawKey tests for an arrow with one range
// check from left to down.
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
// Press-to-move distance (sum of both directions) that starts a drag.
constexpr int kDragDistance = 4;
// Fewer changed items on view than this are redrawn cell by cell.
constexpr int kCellRedrawLimit = 5;
} // namespace

CHfcCtrlList::CHfcCtrlList() {
    // Locked methods call one another throughout, so the lock has to allow nesting on one thread.
    // Helpers without a lock of their own, such as LineLength, ItemAt or ChooseItem, rely on the
    // caller's.
    CHfcUiLock ui;
}

CHfcCtrlList::~CHfcCtrlList() {
    CHfcUiLock ui;
    FreeItems();
    m_cellDrawn.clear();
}

// Plain release for the destructor: unlike RemoveAllItems it neither renumbers the items nor marks
// the control dirty.
void CHfcCtrlList::FreeItems() {
    for (CHfcListItem* item : m_items)
        delete item;
    m_items.clear();
}

// ---- geometry -------------------------------------------------------------------------

int CHfcCtrlList::LineLength() const {
    return m_param.columnMajor ? m_param.rows : m_param.columns;
}

// A line is the unit of scrolling: a row of the grid normally, a column when the layout is
// column-major.
int CHfcCtrlList::VisibleLines() const {
    return m_param.columnMajor ? m_param.columns : m_param.rows;
}

int CHfcCtrlList::GetItemLine(int index) {
    CHfcUiLock ui;
    const int length = LineLength();
    return length > 0 ? index / length : 0;
}

// The result is in layer coordinates, as m_rect is, while HitTest takes points relative to the
// control.
void CHfcCtrlList::GetCellOrigin(HfcPoint& point, int column, int row) {
    CHfcUiLock ui;
    point.x = static_cast<int>(static_cast<float>(column) * m_cellWidth) + m_rect.left;
    point.y = static_cast<int>(static_cast<float>(row) * m_cellHeight) + m_rect.top;
}

void CHfcCtrlList::GetCellColumnRow(int& column, int& row, int cell) {
    CHfcUiLock ui;
    column = row = 0;
    // Column-major cells run down first: with 3 rows, cell 7 is column 2, row 1. Row-major with 3
    // columns gives column 1, row 2 for the same cell.
    if (m_param.columnMajor) {
        if (m_param.rows > 0) {
            column = cell / m_param.rows;
            row = cell % m_param.rows;
        }
    } else if (m_param.columns > 0) {
        column = cell % m_param.columns;
        row = cell / m_param.columns;
    }
}

void CHfcCtrlList::GetCellOriginByCell(HfcPoint& point, int cell) {
    CHfcUiLock ui;
    int column = 0, row = 0;
    GetCellColumnRow(column, row, cell);
    GetCellOrigin(point, column, row);
}

// Cell sizes may be fractional, so the size is the difference of two truncated edges rather than a
// truncated size. At a width of 10.5, column 0 spans 0 to 10 and column 1 spans 10 to 21, so they
// are 10 and 11 pixels wide and leave no gap.
void CHfcCtrlList::GetCellSize(int cell, int& width, int& height) {
    int column = 0, row = 0;
    GetCellColumnRow(column, row, cell);
    const auto c = static_cast<float>(column), r = static_cast<float>(row);
    width = static_cast<int>((c + 1.0f) * m_cellWidth) - static_cast<int>(c * m_cellWidth);
    height = static_cast<int>((r + 1.0f) * m_cellHeight) - static_cast<int>(r * m_cellHeight);
}

// Gives the cell under a control-relative point, or -1 while the cells have no size. The cell is
// not checked against the grid or the item count; ItemAt does that. dx and dy receive the cell's
// corner minus the point, so they are normally zero or negative.
int CHfcCtrlList::HitTest(int x, int y, int* dx, int* dy) {
    CHfcUiLock ui;
    if (m_cellWidth <= 0.0f || m_cellHeight <= 0.0f)
        return -1;
    const int cx = static_cast<int>(static_cast<float>(x) / m_cellWidth);
    const int cy = static_cast<int>(static_cast<float>(y) / m_cellHeight);
    const int cell = m_param.columnMajor ? cx * m_param.rows + cy : cy * m_param.columns + cx;
    int column = 0, row = 0;
    GetCellColumnRow(column, row, cell);
    if (dx)
        *dx = static_cast<int>(static_cast<float>(column) * m_cellWidth) - x;
    if (dy)
        *dy = static_cast<int>(static_cast<float>(row) * m_cellHeight) - y;
    return cell;
}

int CHfcCtrlList::CellToItem(int cell) {
    CHfcUiLock ui;
    // With 4 items to a line and m_firstLine at 2, cell 5 shows item 2 * 4 + 5 = 13; -1 means the
    // cell is empty.
    const int index = m_firstLine * LineLength() + cell;
    return index >= 0 && index < GetCount() ? index : -1;
}

int CHfcCtrlList::ItemToCell(int index) {
    CHfcUiLock ui;
    // The inverse of CellToItem; -1 means the item is scrolled out of view.
    const int cell = index - m_firstLine * LineLength();
    return cell >= 0 && cell < GetVisibleCellCount() ? cell : -1;
}

int CHfcCtrlList::ItemAt(int x, int y) {
    // A point beside the grid (only seen by a list that holds the capture)
    // would wrap into a neighbouring line's cell: it hits nothing.
    if (x < 0 || y < 0 || x >= m_rect.Width() || y >= m_rect.Height())
        return -1;
    const int cell = HitTest(x, y, nullptr, nullptr);
    return cell >= 0 && cell < GetVisibleCellCount() ? CellToItem(cell) : -1;
}

// ---- items ----------------------------------------------------------------------------

CHfcListItem* CHfcCtrlList::AddItem() {
    CHfcUiLock ui;
    // A limit of 0 or less means no limit. A null result therefore stands for a full list as well
    // as for failed memory.
    if (m_param.maxItems > 0 && GetCount() >= m_param.maxItems)
        return nullptr;
    CHfcListItem* item = new (std::nothrow) CHfcListItem();
    if (!item)
        return nullptr;
    try {
        // An empty text of its own, so that SetText applies to every item.
        item->SetText("");
        // From here the list owns the item. If push_back throws, the vector is unchanged, so
        // deleting the item in the handler leaves no dangling entry.
        m_items.push_back(item);
    } catch (const std::bad_alloc&) {
        delete item;
        return nullptr;
    }
    // The item is already in the vector, so its index is the new count minus one.
    item->index = GetCount() - 1;
    item->changed = true;
    SetDirty(true);
    return item;
}

CHfcListItem* CHfcCtrlList::GetItem(int index) {
    CHfcUiLock ui;
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

void CHfcCtrlList::RemoveAllItems() {
    CHfcUiLock ui;
    // Items go one at a time from the front, and the rest are renumbered after each, so the index
    // fields match the vector at every step. The cost grows with the square of the item count.
    while (!m_items.empty()) {
        delete m_items.front();
        m_items.erase(m_items.begin());
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            m_items[i]->index = static_cast<std::int32_t>(i);
            m_items[i]->changed = true;
        }
        SetDirty(true);
    }
    // Swapping with an empty vector also gives back the storage, which clear would keep.
    std::vector<CHfcListItem*>().swap(m_items);
    SetDirty(true);
}

// With several items selected this is the lowest index; a Shift click uses it as its anchor and
// the arrow keys as their starting point.
int CHfcCtrlList::GetSelectedIndex() {
    CHfcUiLock ui;
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->selected)
            return i;
    return -1;
}

CHfcListItem* CHfcCtrlList::GetSelectedItem() {
    CHfcUiLock ui;
    return GetItem(GetSelectedIndex());
}

bool CHfcCtrlList::IsItemSelected(int index) {
    CHfcUiLock ui;
    CHfcListItem* item = GetItem(index);
    return item && item->selected;
}

int CHfcCtrlList::GetVisibleCellCount() {
    CHfcUiLock ui;
    return m_param.columns * m_param.rows;
}

bool CHfcCtrlList::IsOutOfView(int index) {
    CHfcUiLock ui;
    const int line = GetItemLine(index);
    return line < m_firstLine || line > m_firstLine + VisibleLines() - 1;
}

// Mode 0 makes the item the only selected one, mode 1 adds it, mode 2 toggles it. Missing and
// disabled items are ignored before anything is cleared, so the old selection survives. No changed
// event is sent: callers follow up with NotifyChanged or their own event.
void CHfcCtrlList::SelectItem(int index, int mode) {
    CHfcUiLock ui;
    CHfcListItem* item = GetItem(index);
    if (!item || !item->enabled)
        return;
    switch (mode) {
    case 0:
        ClearSelection();
        NotifyListEvent(kHfcListSelectRequest, 1, item);
        break;
    case 1:
        if (!item->selected)
            NotifyListEvent(kHfcListSelectRequest, 1, item);
        break;
    case 2:
        NotifyListEvent(kHfcListSelectRequest, item->selected ? 0 : 1, item);
        break;
    default:
        break;
    }
}

void CHfcCtrlList::ClearSelection() {
    CHfcUiLock ui;
    // The listener may change the items while it answers: index by index.
    for (int i = 0; i < GetCount(); ++i) {
        CHfcListItem* item = m_items[static_cast<std::size_t>(i)];
        if (item->selected)
            NotifyListEvent(kHfcListSelectRequest, 0, item);
    }
    SetDirty(true);
}

void CHfcCtrlList::NotifyChanged() {
    CHfcUiLock ui;
    SetDirty(true);
    NotifyListEvent(kHfcListChanged, 0, nullptr);
}

void CHfcCtrlList::ScrollToLine(int line) {
    CHfcUiLock ui;
    const int length = LineLength();
    if (length <= 0)
        return;
    // Every line that holds an item counts, the last partial one too.
    const int lines = (GetCount() + length - 1) / length;
    if (line < 0)
        line = 0;
    // With 10 items and 4 to a line there are (10 + 3) / 4 = 3 lines, so the last line to scroll
    // to is 2. The last line may thus stand at the top with empty lines below it.
    if (line >= lines)
        line = lines - 1;
    // An empty list has 0 lines, and the clamp above then gives -1; this brings it back to 0.
    if (line < 0)
        line = 0;
    if (line == m_firstLine)
        return;
    // After a scroll each cell shows another item, so the flags must be set even though no item's
    // content changed; without them a cell redraw would leave the old picture.
    for (CHfcListItem* item : m_items)
        item->changed = true;
    m_firstLine = line;
    SetDirty(true);
}

void CHfcCtrlList::EnsureVisible(int index, int mode) {
    CHfcUiLock ui;
    const int line = GetItemLine(index);
    const int visible = VisibleLines();
    if (mode == 0) {
        if (line < m_firstLine)
            ScrollToLine(line);
        else if (line >= m_firstLine + visible)
            ScrollToLine(line - visible + 1);
    } else if (mode == 1 && visible > 0) {
        ScrollToLine(visible * (line / visible));
    }
    SetDirty(true);
}

void CHfcCtrlList::NotifyListEvent(int code, int value, void* pointer) {
    CHfcUiLock ui;
    if (m_listener)
        m_listener->OnControlListEvent(this, code, value, pointer);
}

// ---- drawing --------------------------------------------------------------------------

bool CHfcCtrlList::WantsCellRedraw() {
    CHfcUiLock ui;
    int changed = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->changed && ItemToCell(i) != -1)
            ++changed;
    // No changed items also counts as a cell redraw: Draw then only erases cells that have lost
    // their item.
    return changed < kCellRedrawLimit;
}

void CHfcCtrlList::FillFromBackground(CHfcDrawContext* context, int x, int y, int w, int h, int bgX,
                                      int bgY) {
    if (m_param.background)
        context->DrawBmp(x, y, w, h, m_param.background, bgX, bgY);
    else
        context->ClearRect(x, y, w, h);
}

void CHfcCtrlList::Draw(CHfcDrawContext* context) {
    CHfcUiLock ui;
    if (!context || !m_visible || !m_created)
        return;
    // The mode is kept in a member because DrawItem and DrawEmptyCell depend on it: in cell mode
    // they supply the background and invalidate their own area, otherwise both are done once for
    // the whole rectangle here.
    m_perCellMode = WantsCellRedraw();
    if (m_perCellMode) {
        DrawCells(context, false);
        return;
    }
    if (!m_param.background)
        context->ClearRect(m_rect);
    else
        context->DrawBmp(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(),
                         m_param.background, m_param.bgX, m_param.bgY);
    DrawCells(context, true);
    if (m_layer)
        m_layer->InvalidateRect(m_rect, m_paintNow);
}

void CHfcCtrlList::DrawCells(CHfcDrawContext* context, bool force) {
    CHfcUiLock ui;
    const int cells = GetVisibleCellCount();
    // One flag per cell remembers whether it last held an item. The array only grows here; Destroy
    // frees it.
    if (static_cast<int>(m_cellDrawn.size()) < cells)
        m_cellDrawn.resize(static_cast<std::size_t>(cells), 0);
    for (int cell = 0; cell < cells; ++cell) {
        const int index = CellToItem(cell);
        std::uint8_t& drawn = m_cellDrawn[static_cast<std::size_t>(cell)];
        if (index < 0) {
            // Only a cell that held an item before needs erasing. The flag is cleared in a full
            // redraw too, where DrawEmptyCell does nothing because the background has already been
            // repainted.
            if (drawn) {
                drawn = 0;
                DrawEmptyCell(context, cell, force);
            }
        } else {
            DrawItem(context, index, force);
            drawn = 1;
        }
    }
}

void CHfcCtrlList::DrawItem(CHfcDrawContext* context, int index, bool force) {
    CHfcUiLock ui;
    const int cell = ItemToCell(index);
    CHfcListItem* item = GetItem(index);
    // An invisible item leaves before its changed flag is cleared, so it is still due for drawing
    // once it becomes visible.
    if (cell < 0 || !item || (!force && !item->changed) || !item->visible)
        return;
    item->changed = false;
    HfcPoint origin;
    GetCellOriginByCell(origin, cell);
    int w = 0, h = 0;
    GetCellSize(cell, w, h);
    if (w <= 0 || h <= 0)
        return;
    // The cell is composed off screen at its own size, so DrawItemContent works in coordinates
    // that start at the cell's corner.
    CHfcOffscreenContext cellContext(w, h);
    // In cell mode the matching piece of the background goes in first. Its source is the layer
    // position shifted into the image: with bgX 20, m_rect.left 100 and origin.x 150 it starts at
    // 20 - 100 + 150 = 70.
    if (m_perCellMode) {
        cellContext.ClearRect(0, 0, w, h);
        if (m_param.background)
            cellContext.DrawBmp(0, 0, w, h, m_param.background,
                                m_param.bgX - m_rect.left + origin.x,
                                m_param.bgY - m_rect.top + origin.y);
    }
    DrawItemContent(&cellContext, item, index, w, h);
    cellContext.CopyTo(context, origin.x, origin.y, w, h, 0, 0);
    if (m_perCellMode && m_layer)
        m_layer->InvalidateXYWH(origin.x, origin.y, w, h, m_paintNow);
}

void CHfcCtrlList::DrawEmptyCell(CHfcDrawContext* context, int cell, bool /*force*/) {
    CHfcUiLock ui;
    if (!m_perCellMode || !context)
        return;
    HfcPoint origin;
    GetCellOriginByCell(origin, cell);
    int w = 0, h = 0;
    GetCellSize(cell, w, h);
    const int x = origin.x + m_param.marginX, y = origin.y + m_param.marginY;
    // Only the area inside the margins is repainted and invalidated, the same area that
    // DrawItemContent fills for a selected or marked item.
    const int iw = w - 2 * m_param.marginX, ih = h - 2 * m_param.marginY;
    FillFromBackground(context, x, y, iw, ih, m_param.bgX - m_rect.left + x,
                       m_param.bgY - m_rect.top + y);
    if (m_layer)
        m_layer->InvalidateXYWH(x, y, iw, ih, m_paintNow);
}

void CHfcCtrlList::DrawItemContent(CHfcDrawContext* context, CHfcListItem* item, int /*index*/,
                                   int width, int height) {
    CHfcUiLock ui;
    if (!context || !item)
        return;
    int left = m_param.marginX;
    const int top = m_param.marginY;
    int innerWidth = width - 2 * m_param.marginX;
    const int innerHeight = height - 2 * m_param.marginY;
    CHfcBmp* strip = m_param.font;
    // Selected wins over marked for the fill colour. The frame is independent of both, and the
    // disabled font, tested later, replaces even the selected one.
    if (item->selected) {
        context->SetBrushColor(m_param.selectedColour);
        context->FillRect(left, top, innerWidth, innerHeight);
        if (m_param.selectedFont)
            strip = m_param.selectedFont;
    } else if (item->marked) {
        context->SetBrushColor(m_param.markColour);
        context->FillRect(left, top, innerWidth, innerHeight);
    }
    if (item->framed) {
        context->SetPenColor(m_param.frameColour);
        context->DrawRect(left, top, innerWidth, innerHeight);
    }
    if (!item->enabled && m_param.disabledFont)
        strip = m_param.disabledFont;
    if (m_param.icons && item->icon) {
        const int iw = item->icon->Width(), ih = item->icon->Height();
        // The icon is centred vertically, but one taller than the inner height starts at the top
        // and is cut at the bottom.
        const int iy = std::max(top + innerHeight / 2 - ih / 2, top);
        context->DrawBmp(left + m_param.textX, iy, iw, std::min(ih, innerHeight), item->icon, 0, 0);
        // The text area starts after the icon and shrinks by the same amount, so the fitting and
        // centring below apply to what is left.
        left += iw + m_param.textX;
        innerWidth -= iw + m_param.textX;
    }
    if (!item->text || m_param.charWidth <= 0)
        return;
    const int length = static_cast<int>(std::strlen(item->text));
    // Only whole characters that fit are drawn; the outer max covers an inner width that margins
    // or icon have made negative.
    const int n = std::max(0, std::min(length, innerWidth / m_param.charWidth));
    // A textX of 0 means centred. With an inner width of 100, 6 characters of 8 pixels start at 50
    // - 48 / 2 = 26.
    const int offset =
        m_param.textX != 0 ? m_param.textX : innerWidth / 2 - (m_param.charWidth * n) / 2;
    context->DrawBitmapText(left + offset, top + m_param.textY, item->text, n, strip,
                            m_param.charWidth, m_param.charHeight);
}

void CHfcCtrlList::Update(bool force, bool now) {
    CHfcUiLock ui;
    if (!m_layer)
        return;
    if (m_visible) {
        // force only passes the dirty test; Draw still goes by the items' changed flags when it
        // picks what to repaint.
        if (!force && !m_dirty)
            return;
        m_dirty = false;
        m_paintNow = now;
        Draw(m_layer->GetOffscreen());
    } else if (m_needsErase) {
        m_needsErase = false;
        DrawHidden(m_layer->GetOffscreen());
        m_layer->InvalidateRect(m_rect, now);
    }
}

void CHfcCtrlList::DrawHidden(CHfcDrawContext* context) {
    CHfcUiLock ui;
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(),
                         m_param.background, m_param.bgX, m_param.bgY);
}

// ---- mouse ----------------------------------------------------------------------------

bool CHfcCtrlList::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    // The listener sees the press first and can take it over by returning true, which leaves click
    // mode and drag state untouched.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    const int index = ItemAt(x, y);
    m_clickMode = 0;
    CHfcListItem* item = GetItem(index);
    if (!item || !item->enabled)
        return true;
    // Read before any select request goes out, because the answers to those change it.
    const int anchor = GetSelectedIndex();
    const bool shift = (modifiers & kHfcModShift) != 0;
    const bool ctrl = (modifiers & kHfcModCtrl) != 0;
    if (!m_param.multiSelect || (!shift && !ctrl)) {
        // An item that is already selected keeps the selection as it is, so a group can be dragged
        // by one of its members. The release then reduces it to the clicked item if no drag began.
        if (!item->selected) {
            SelectItem(index, 0);
            NotifyChanged();
        }
        // Ctrl is tested before Shift, so with both held the click toggles.
        m_clickMode = 1;
    } else if (ctrl) {
        m_clickMode = 2; // the toggle happens at the release
    } else {
        // The range runs from the anchor in either direction: anchor 7 and a click on 3 cover 3 to
        // 7. Without a selection it starts at item 0. Items selected outside the range stay
        // selected.
        const int from = anchor < 0 ? 0 : std::min(anchor, index);
        const int to = anchor < 0 ? index : std::max(anchor, index);
        for (int i = from; i <= to; ++i) {
            CHfcListItem* other = GetItem(i);
            if (other && other->enabled && !other->selected && (!m_markedOnly || other->marked))
                NotifyListEvent(kHfcListSelectRequest, 1, other);
        }
        NotifyChanged();
        // Mode 3 has no branch in OnLButtonUp, so the release leaves the range alone.
        m_clickMode = 3;
    }
    m_pressedIndex = index;
    m_dragArmed = 1;
    m_pressX = x;
    m_pressY = y;
    return true;
}

bool CHfcCtrlList::OnLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    // Capture is given up before the listener is asked, so it is freed even when the listener
    // takes the event, and only if this list is the holder. The cast gives the base-class pointer
    // the holder is compared as.
    if (CHfcMouse* mouse = HfcGetMouse();
        mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this))
        mouse->ReleaseCapture();
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    const int index = ItemAt(x, y);
    CHfcListItem* item = GetItem(index);
    // The item under the release point counts, not the one that was pressed.
    if (m_clickMode == 1 && item) {
        if (item->enabled) {
            ClearSelection();
            NotifyListEvent(kHfcListSelectRequest, 1, item);
        }
        SetDirty(true);
        NotifyListEvent(kHfcListChanged, 0, nullptr);
    } else if (m_clickMode == 2 && item && (!m_markedOnly || item->marked)) {
        if (item->enabled)
            NotifyListEvent(kHfcListSelectRequest, item->selected ? 0 : 1, item);
        NotifyChanged();
    }
    m_pressedIndex = -1;
    m_dragArmed = 0;
    m_clickMode = 0;
    return true;
}

bool CHfcCtrlList::OnLButtonDblClk(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    const int index = ItemAt(x, y);
    CHfcListItem* item = GetItem(index);
    if (!item)
        return false;
    if (item->enabled) {
        ClearSelection();
        NotifyListEvent(kHfcListSelectRequest, 1, item);
        NotifyListEvent(kHfcListActivate, index, item);
    }
    return true;
}

bool CHfcCtrlList::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    if (m_listener && m_listener->OnControlRButtonDown(this, x, y, modifiers))
        return true;
    const int index = ItemAt(x, y);
    CHfcListItem* item = GetItem(index);
    if (!item)
        return false;
    bool result = false;
    // A right click on a selected item keeps the whole selection, so a context action can apply to
    // the group.
    if (!item->selected) {
        if (item->enabled) {
            ClearSelection();
            NotifyListEvent(kHfcListSelectRequest, 1, item);
        }
        SetDirty(true);
        NotifyListEvent(kHfcListChanged, 0, nullptr);
        result = true;
    }
    // m_contextOnPress decides whether the press or the release reports the context click, so one
    // click does not report twice. On the press an empty spot has already returned; the release
    // reports it with index -1.
    if (m_contextOnPress) {
        HfcPoint point;
        point.Set(x, y);
        ControlToScreen(point);
        if (m_layer)
            m_layer->ScreenToLayer(point);
        // The point is in layer coordinates when there is a layer, and lives on the stack: the
        // listener must copy it to keep it.
        NotifyListEvent(kHfcListContextClick, index, &point);
    }
    return result;
}

bool CHfcCtrlList::OnRButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    if (m_listener && m_listener->OnControlRButtonUp(this, x, y, modifiers))
        return true;
    const int index = ItemAt(x, y);
    if (!m_contextOnPress) {
        HfcPoint point;
        point.Set(x, y);
        ControlToScreen(point);
        if (m_layer)
            m_layer->ScreenToLayer(point);
        NotifyListEvent(kHfcListContextClick, index, &point);
    }
    return true;
}

bool CHfcCtrlList::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    // The two distances are added: 2 right and 2 down make 4 and start a drag, 3 right alone does
    // not.
    if (m_dragArmed != 1 || std::abs(x - m_pressX) + std::abs(y - m_pressY) < kDragDistance)
        return false;
    // Disarming limits this to one start per press. It comes before the dragEnabled test, so a
    // move this long also cancels the pending click where dragging is off.
    m_dragArmed = 0;
    m_clickMode = 0; // the release must not select again
    if (!m_param.dragEnabled)
        return false;
    HfcPoint screen;
    screen.Set(x, y);
    ControlToScreen(screen);
    ListDragStart start{};
    start.index = m_pressedIndex;
    start.screenX = screen.x;
    start.screenY = screen.y;
    HitTest(x, y, &start.dx, &start.dy);
    NotifyListEvent(kHfcListDragStart, m_pressedIndex, &start);
    return true;
}

bool CHfcCtrlList::OnCaptureReleased(CHfcMouse*) {
    CHfcUiLock ui;
    if (m_listener)
        m_listener->OnControlCaptureReleased(this);
    return true;
}

// ---- keys -----------------------------------------------------------------------------

bool CHfcCtrlList::ChooseItem(int index) {
    CHfcListItem* item = GetItem(index);
    if (item && item->enabled) {
        ClearSelection();
        NotifyListEvent(kHfcListSelectRequest, 1, item);
    }
    if (item) {
        const int line = GetItemLine(index);
        if (line < m_firstLine || line > m_firstLine + VisibleLines() - 1)
            NotifyListEvent(kHfcListScrollRequest, index, nullptr);
    }
    SetDirty(true);
    NotifyListEvent(kHfcListChanged, 0, nullptr);
    return true;
}

bool CHfcCtrlList::OnChar(CHfcKey*, int code, int keyData) {
    CHfcUiLock ui;
    return HandleRawKey(code, keyData);
}

// True means the key was used. Other keys go to the listener as unhandled, with the selected index
// or -1, and give false.
bool CHfcCtrlList::HandleRawKey(int code, int keyData) {
    const int sel = GetSelectedIndex();
    const int count = GetCount();
    const bool arrow = code >= kVkLeft && code <= kVkDown;
    if (sel < 0) {
        // With nothing selected, an arrow only picks a starting item: the first one, or in
        // marked-only mode the first marked one, where left and right do not count.
        if (!m_markedOnly && arrow)
            return ChooseItem(0);
        if (m_markedOnly && (code == kVkUp || code == kVkDown)) {
            for (int i = 0; i < count; ++i)
                if (m_items[static_cast<std::size_t>(i)]->marked)
                    return ChooseItem(i);
            return true;
        }
        ListKeyInfo info{code, keyData};
        NotifyListEvent(kHfcListUnhandledKey, -1, &info);
        return false;
    }
    CHfcListItem* item = GetItem(sel);
    if (code == kVkReturn) {
        if (m_markedOnly) {
            if (item->enabled) {
                ClearSelection();
                NotifyListEvent(kHfcListSelectRequest, 1, item);
            }
        } else {
            SelectItem(sel, 0);
        }
        // Activation follows the select request, so the listener has been asked to make this the
        // only selected item first. On a disabled item Return is used up without effect.
        if (item->enabled)
            NotifyListEvent(kHfcListActivate, sel, item);
        return true;
    }
    // Up and down jump over unmarked items. With no further marked item the selection stays and
    // the key still counts as used.
    if (m_markedOnly) {
        if (code == kVkUp) {
            for (int i = sel - 1; i >= 0; --i)
                if (m_items[static_cast<std::size_t>(i)]->marked)
                    return ChooseItem(i);
            return true;
        }
        if (code == kVkDown) {
            for (int i = sel + 1; i < count; ++i)
                if (m_items[static_cast<std::size_t>(i)]->marked)
                    return ChooseItem(i);
            return true;
        }
        ListKeyInfo info{code, keyData};
        NotifyListEvent(kHfcListUnhandledKey, sel, &info);
        return false;
    }
    if (!arrow) {
        ListKeyInfo info{code, keyData};
        NotifyListEvent(kHfcListUnhandledKey, sel, &info);
        return false;
    }
    const int columns = m_param.columns, rows = m_param.rows;
    int target = sel;
    // Along a line the step is 1 and may cross into the next line; across lines it is a full line.
    // A step past either end stays put: with 4 columns and 10 items, down from 7 would be 11, so
    // the target remains 7.
    if (!m_param.columnMajor) {
        switch (code) {
        case kVkLeft:
            target = sel > 0 ? sel - 1 : sel;
            break;
        case kVkRight:
            target = sel < count - 1 ? sel + 1 : sel;
            break;
        case kVkUp:
            target = sel - columns >= 0 ? sel - columns : sel;
            break;
        // Only arrows get this far, so the default case is the down key.
        default:
            target = sel + columns < count ? sel + columns : sel;
            break;
        }
    } else {
        switch (code) {
        case kVkLeft:
            target = sel - rows >= 0 ? sel - rows : sel;
            break;
        case kVkRight:
            target = sel + rows < count ? sel + rows : sel;
            break;
        case kVkUp:
            target = sel > 0 ? sel - 1 : sel;
            break;
        default:
            target = sel < count - 1 ? sel + 1 : sel;
            break;
        }
    }
    // An unchanged target is chosen again as well, which reduces a multiple selection to its
    // lowest item.
    return ChooseItem(target);
}

// ---- drags ----------------------------------------------------------------------------

bool CHfcCtrlList::OnDragEnter(CHfcDragContext*, HfcDragData* data, int x, int y, int modifiers,
                               int* effect) {
    CHfcUiLock ui;
    // Drops are left to the listener altogether. Without one the answer is false and effect is not
    // written.
    return m_listener ? m_listener->OnControlDragEnter(this, data, x, y, modifiers, effect) : false;
}

bool CHfcCtrlList::OnDragOver(CHfcDragContext*, HfcDragData* data, int x, int y, int modifiers,
                              int* effect) {
    CHfcUiLock ui;
    return m_listener ? m_listener->OnControlDragOver(this, data, x, y, modifiers, effect) : false;
}

bool CHfcCtrlList::OnDragLeave(CHfcDragContext* context) {
    CHfcUiLock ui;
    return m_listener ? m_listener->OnControlDragLeave(this, context) : false;
}

bool CHfcCtrlList::OnDrop(CHfcDragContext*, HfcDragData* data, int x, int y, int modifiers,
                          int* effect) {
    CHfcUiLock ui;
    return m_listener ? m_listener->OnControlDrop(this, data, x, y, modifiers, effect) : false;
}

// ---- lifecycle ------------------------------------------------------------------------

void CHfcCtrlList::Destroy() {
    CHfcUiLock ui;
    RemoveAllItems();
    std::vector<std::uint8_t>().swap(m_cellDrawn);
    // Resetting the record drops the bitmap pointers without deleting them: the list only borrows
    // fonts and background. The base class is torn down last, after the list's own state.
    m_param = HfcCtrlListParam{};
    CHfcControl::Destroy();
}
