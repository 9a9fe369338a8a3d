/*
 * Draws a grid of text items, whole or one cell at a time, and moves the selection by mouse and
 * arrow keys. Update repaints everything through Draw, while UpdateCell goes through DrawCellPart
 * and DrawCell to reach one cell. Both paths share DrawItem, and m_perCellMode tells it whether it
 * must cover old text and invalidate its own rectangle. Draw and DrawCellPart do nothing until
 * Setup has succeeded and set m_created.
 */
#include "controls/CZOVCtrlList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/CHfcUiLock.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcFont.h"

namespace {
// Colour of the opaque fill under an item redrawn alone without a background.
constexpr std::uint32_t kCellFill = 0xFF000000u;
} // namespace

CZOVCtrlList::CZOVCtrlList() = default;

CZOVCtrlList::~CZOVCtrlList() = default;

bool CZOVCtrlList::Setup(const ZOVCtrlListParam* param, int id, int tag) {
    CHfcUiLock ui;
    // All checks come before the first member is written, so a refused record leaves the list as
    // it was. The glyph strip is required even with useFont, because the default character size
    // comes from it.
    if (!param || !param->list.font || param->list.width <= 0 || param->list.height <= 0)
        return false;
    // The cell arithmetic divides by both.
    if (param->list.columns < 1 || param->list.rows < 1)
        return false;
    const HfcCtrlListParam& p = param->list;
    // The defaults below go into this copy, so the caller's record stays unchanged.
    m_param = p;
    CHfcControl::Create(p.x, p.y, p.width, p.height, id);
    m_min = 0;
    m_max = p.maxItems;
    m_firstLine = 0;
    // Kept as a float so that an uneven division is not cut for each column: 100 pixels over 3
    // columns give 33.33, not 33.
    m_cellWidth = static_cast<float>(p.width) / static_cast<float>(p.columns);
    m_cellHeight = static_cast<float>(p.height) / static_cast<float>(p.rows);
    m_useFont = param->useFont;
    m_font = param->font;
    m_textColour = param->textColour;
    if (m_param.charWidth == 0)
        m_param.charWidth = p.font->Width();
    if (m_param.charHeight == 0)
        m_param.charHeight = p.font->Height() / 128;
    // The text is drawn at marginY + textY, so marginY is taken off here. A cell height of 20, a
    // marginY of 2 and a charHeight of 12 give -2 - 6 + 10 = 2, and the text runs from 4 to 16. A
    // record cannot ask for an offset of 0, as 0 selects this centring.
    if (m_param.textY == 0) {
        // Centres the text vertically in the cell.
        m_param.textY =
            -m_param.marginY - m_param.charHeight / 2 - static_cast<int>(m_cellHeight * -0.5f);
    }
    // The cells start as drawn, so the first DrawCell on an empty cell still clears it once.
    m_cellDrawn.assign(static_cast<std::size_t>(p.columns * p.rows), 1);
    m_tag = tag;
    m_dirty = true;
    m_enabled = true;
    m_created = true;
    m_perCellMode = false;
    m_paintNow = true;
    return true;
}

// ---- drawing --------------------------------------------------------------------------

void CZOVCtrlList::Draw(CHfcDrawContext* context) {
    CHfcUiLock ui;
    if (!context || !m_visible || !m_created)
        return;
    m_perCellMode = false;
    // The frame lies outside m_rect, so the area grows by its width on each side. The background
    // source moves back by the same amount to stay aligned: with left 100, a frame of 2 and bgX
    // 10, x is 98 and the source starts at 8.
    const int f = m_frameWidth;
    const int x = m_rect.left - f, y = m_rect.top - f;
    const int w = m_rect.Width() + 2 * f, h = m_rect.Height() + 2 * f;
    context->ClearRect(x, y, w, h);
    if (m_param.background)
        context->DrawBmp(x, y, w, h, m_param.background, m_param.bgX - f, m_param.bgY - f);
    // Forced, because the clear above also wiped the items that have not changed.
    DrawCells(context, true);
    if (m_layer)
        m_layer->InvalidateXYWH(x, y, w, h, m_paintNow);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

// Uses m_layer without a check; its callers, Update and UpdateCell, return early when there is
// none.
void CZOVCtrlList::EraseHidden(bool now) {
    DrawHidden(m_layer->GetOffscreen());
    m_layer->InvalidateRect(m_frameWidth != 0 ? m_frameRect : m_rect, now);
}

// Paints a visible list when it is dirty or forced. A hidden list is erased once, and then not
// again until m_needsErase is set anew. The lock objects nest: Draw and DrawCells make their own
// while this one is alive.
void CZOVCtrlList::Update(bool force, bool now) {
    CHfcUiLock ui;
    if (!m_layer)
        return;
    if (m_visible) {
        if (!force && !m_dirty)
            return;
        m_dirty = false;
        m_paintNow = now;
        Draw(m_layer->GetOffscreen());
    } else if (m_needsErase) {
        m_needsErase = false;
        EraseHidden(now);
    }
}

void CZOVCtrlList::DrawHidden(CHfcDrawContext* context) {
    CHfcUiLock ui;
    if (!context)
        return;
    context->ClearRect(m_rect);
    if (m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(),
                         m_param.background, m_param.bgX, m_param.bgY);
}

void CZOVCtrlList::DrawCells(CHfcDrawContext* context, bool force) {
    CHfcUiLock ui;
    CHfcCtrlList::DrawCells(context, force);
}

// Does nothing in a whole redraw, where Draw has already cleared the area and painted the
// background under the empty cells.
void CZOVCtrlList::DrawEmptyCell(CHfcDrawContext* context, int cell, bool /*force*/) {
    CHfcUiLock ui;
    if (!m_perCellMode || !context)
        return;
    HfcPoint origin;
    GetCellOriginByCell(origin, cell);
    int w = 0, h = 0;
    GetCellSize(cell, w, h);
    const int x = origin.x + m_param.marginX, y = origin.y + m_param.marginY;
    const int iw = w - 2 * m_param.marginX, ih = h - 2 * m_param.marginY;
    context->ClearRect(x, y, iw, ih);
    // The source is shifted by the distance from the list's corner, so the patch matches the full
    // background: with left 100, bgX 5 and x 140 it starts at 45.
    if (m_param.background)
        context->DrawBmp(x, y, iw, ih, m_param.background, m_param.bgX - m_rect.left + x,
                         m_param.bgY - m_rect.top + y);
    if (m_layer)
        m_layer->InvalidateXYWH(x, y, iw, ih, m_paintNow);
}

// Without force an item is painted just when its changed flag is set. The flag is cleared here, so
// code that alters an item must set it again. An invisible item returns before that and keeps its
// flag.
void CZOVCtrlList::DrawItem(CHfcDrawContext* context, int index, bool force) {
    CHfcUiLock ui;
    const int cell = ItemToCell(index);
    CHfcListItem* item = GetItem(index);
    if (cell < 0 || !item || (!force && !item->changed) || !item->visible)
        return;
    item->changed = false;
    HfcPoint origin;
    GetCellOriginByCell(origin, cell);
    int w = 0, h = 0;
    GetCellSize(cell, w, h);
    if (w <= 0 || h <= 0)
        return;
    // The content is drawn in cell coordinates, with 0, 0 at the cell's corner, and then copied to
    // its place in one step. Text that runs past the cell therefore cannot reach a neighbour.
    CHfcOffscreenContext cellContext(w, h);
    if (m_perCellMode) {
        // The cell is blended onto the layer's picture, which still shows the
        // old text: an opaque fill inside a 1-pixel border covers it.
        cellContext.ClearRect(0, 0, w, h);
        if (w > 2 && h > 2) {
            if (m_param.background) {
                // The extra 1 in the source matches the 1-pixel border, so the picture does not
                // shift against the rest of the list.
                cellContext.DrawBmp(1, 1, w - 2, h - 2, m_param.background,
                                    m_param.bgX - m_rect.left + origin.x + 1,
                                    m_param.bgY - m_rect.top + origin.y + 1);
            } else {
                cellContext.SetBrushColor(kCellFill);
                cellContext.FillRect(1, 1, w - 2, h - 2);
            }
        }
    }
    DrawItemContent(&cellContext, item, index, w, h);
    cellContext.CopyTo(context, origin.x, origin.y, w, h, 0, 0);
    if (m_perCellMode && m_layer)
        m_layer->InvalidateXYWH(origin.x, origin.y, w, h, m_paintNow);
}

// Draws fill, frame and text in that order, so the text ends up on top. Selected wins over marked
// for the fill, and the strip for disabled items replaces even the selected one.
void CZOVCtrlList::DrawItemContent(CHfcDrawContext* context, CHfcListItem* item, int /*index*/,
                                   int width, int height) {
    CHfcUiLock ui;
    if (!context || !item)
        return;
    const int left = m_param.marginX;
    const int top = m_param.marginY;
    const int innerWidth = width - 2 * m_param.marginX;
    const int innerHeight = height - 2 * m_param.marginY;
    CHfcBmp* strip = m_param.font;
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
    std::uint32_t colour = m_textColour;
    if (!item->enabled) {
        // Fades the alpha byte and keeps the colour: 255 at an opacity of 0.5 becomes 127. This
        // affects the proportional font; with bitmap text the strip shows that an item is
        // disabled.
        const auto alpha =
            static_cast<std::uint32_t>(static_cast<float>(colour >> 24) * m_disabledOpacity);
        colour = (alpha << 24) | (colour & 0x00FFFFFFu);
    }
    char text[kHfcListItemTextMax + 1];
    if (!item->GetText(text, sizeof text) || m_param.charWidth <= 0)
        return;
    const int length = static_cast<int>(std::strlen(text));
    // Counts the whole characters that fit, and gives 0 when the margins use up the cell. An inner
    // width of 100 holds 12 characters of 8 pixels, and a text of 5 gets the offset 50 - 20 = 30.
    // A textX other than 0 replaces the centring.
    const int n = std::max(0, std::min(length, innerWidth / m_param.charWidth));
    const int offset =
        m_param.textX != 0 ? m_param.textX : innerWidth / 2 - (m_param.charWidth * n) / 2;
    const int y = top + m_param.textY;
    if (m_useFont)
        context->DrawText(left + offset, y, text, innerWidth, m_font, colour, true);
    else
        context->DrawBitmapText(left + offset, y, text, n, strip, m_param.charWidth,
                                m_param.charHeight);
}

// ---- single-cell redraw ---------------------------------------------------------------

void CZOVCtrlList::UpdateCell(int cell, bool force, bool now) {
    CHfcUiLock ui;
    if (!m_layer)
        return;
    if (m_visible) {
        if (!force && !m_dirty)
            return;
        m_dirty = false;
        m_paintNow = now;
        DrawCellPart(m_layer->GetOffscreen(), cell);
    } else if (m_needsErase) {
        m_needsErase = false;
        EraseHidden(now);
    }
}

void CZOVCtrlList::DrawCellPart(CHfcDrawContext* context, int cell) {
    CHfcUiLock ui;
    if (!context || !m_visible || !m_created)
        return;
    // DrawItem and DrawEmptyCell read this flag during the call, so it must be set before DrawCell
    // and dropped right after.
    m_perCellMode = true;
    DrawCell(context, cell, false);
    m_perCellMode = false;
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

// m_cellDrawn remembers which cells hold painted content. A cell that has lost its item is cleared
// once, and not again until an item has been drawn there.
void CZOVCtrlList::DrawCell(CHfcDrawContext* context, int cell, bool force) {
    CHfcUiLock ui;
    if (cell < 0 || cell >= GetVisibleCellCount())
        return;
    if (static_cast<int>(m_cellDrawn.size()) <= cell)
        m_cellDrawn.resize(static_cast<std::size_t>(cell) + 1, 0);
    // Taken after the resize, which may move the vector's storage. It is written again after
    // DrawItem, so nothing called from there may resize m_cellDrawn.
    std::uint8_t& drawn = m_cellDrawn[static_cast<std::size_t>(cell)];
    const int index = CellToItem(cell);
    if (index < 0) {
        if (drawn) {
            drawn = 0;
            DrawEmptyCell(context, cell, force);
        }
    } else {
        DrawItem(context, index, force);
        drawn = 1;
    }
}

// ---- mouse ----------------------------------------------------------------------------

bool CZOVCtrlList::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    CHfcUiLock ui;
    const bool result = CHfcCtrlList::OnLButtonDown(mouse, x, y, modifiers);
    if (!(m_keyFocusPart == 0 && HasKeyFocus()))
        SetKeyFocus(0);
    return result;
}

bool CZOVCtrlList::OnLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    CHfcUiLock ui;
    // The capture is given back before the listener is asked, so a listener that consumes the
    // release does not leave the mouse held.
    if (CHfcMouse* mouse = HfcGetMouse();
        mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this))
        mouse->ReleaseCapture();
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    // Unlike the base list, a plain click selected at the press already.
    if (m_clickMode == 2) {
        // Mode 2 selects the item under the pointer at the release, which may differ from the
        // pressed one. A marked-only list ignores unmarked items here.
        const int index = ItemAt(x, y);
        CHfcListItem* item = GetItem(index);
        if (item && (!m_markedOnly || item->marked)) {
            SelectItem(index, 2);
            NotifyChanged();
        }
    }
    m_pressedIndex = -1;
    m_dragArmed = 0;
    m_clickMode = 0;
    return true;
}

bool CZOVCtrlList::OnRButtonDown(CHfcMouse*, int, int, int) {
    // The context event goes out at the release; the press selects nothing.
    return true;
}

// ---- keys -----------------------------------------------------------------------------

bool CZOVCtrlList::ChooseEditorItem(int index) {
    // Selection comes first, then the scroll request, then the change report. This also runs when
    // the index is already selected, so an arrow at the edge of an ordinary list still notifies.
    SelectItem(index, 0);
    if (IsOutOfView(index))
        NotifyListEvent(kHfcListScrollRequest, index, nullptr);
    NotifyChanged();
    return true;
}

bool CZOVCtrlList::OnKeyRepeat(int key, int zero, int modifiers) {
    CHfcUiLock ui;
    return OnKeyDown(key, zero, modifiers);
}

// Handles Enter and the arrows, and reports other keys to the listener while returning false. With
// nothing selected, Enter counts as unhandled too. So do left and right in a marked-only list,
// with or without a selection.
bool CZOVCtrlList::OnKeyDown(int key, int /*zero*/, int /*modifiers*/) {
    CHfcUiLock ui;
    const int sel = GetSelectedIndex();
    const int count = GetCount();
    // Relies on the four arrow codes being consecutive.
    const bool arrow = key >= kHfcKeyLeft && key <= kHfcKeyDown;
    if (sel < 0) {
        if (!m_markedOnly && arrow)
            return ChooseEditorItem(0);
        if (m_markedOnly && (key == kHfcKeyUp || key == kHfcKeyDown)) {
            for (int i = 0; i < count; ++i)
                if (GetItem(i)->marked)
                    return ChooseEditorItem(i);
            return true;
        }
        ListKeyInfo info{key, 0};
        NotifyListEvent(kHfcListUnhandledKey, -1, &info);
        return false;
    }
    if (key == kHfcKeyEnter) {
        SelectItem(sel, 0);
        // A disabled item is not activated, yet Enter still counts as handled.
        if (CHfcListItem* item = GetItem(sel); item && item->enabled)
            NotifyListEvent(kHfcListActivate, sel, item);
        return true;
    }
    if (m_markedOnly) {
        if (key == kHfcKeyUp) {
            for (int i = sel - 1; i >= 0; --i)
                if (GetItem(i)->marked)
                    return ChooseEditorItem(i);
            return true;
        }
        if (key == kHfcKeyDown) {
            for (int i = sel + 1; i < count; ++i)
                if (GetItem(i)->marked)
                    return ChooseEditorItem(i);
            return true;
        }
        ListKeyInfo info{key, 0};
        NotifyListEvent(kHfcListUnhandledKey, sel, &info);
        return false;
    }
    if (!arrow) {
        ListKeyInfo info{key, 0};
        NotifyListEvent(kHfcListUnhandledKey, sel, &info);
        return false;
    }
    const bool columnMajor = m_param.columnMajor;
    if (key == kHfcKeyLeft) {
        // In column-major order the left neighbour is a whole column away: with 5 rows, item 7
        // goes to 2, while item 3 would go to -2 and stays. Otherwise it is the previous item,
        // even across the start of a row.
        const int to = columnMajor ? sel - m_param.rows : sel - 1;
        return ChooseEditorItem(to >= 0 ? to : sel);
    }
    if (key == kHfcKeyRight) {
        const int to = columnMajor ? sel + m_param.rows : sel + 1;
        return ChooseEditorItem(to < count ? to : sel);
    }
    // Up and down pass over disabled items, stopping at the last one reached.
    const int step = (columnMajor ? 1 : m_param.columns) * (key == kHfcKeyUp ? -1 : 1);
    int position = sel;
    // With 3 columns and 10 items, down from 4 reaches 7. If 7 is disabled, the next would be 10,
    // past the end, so 7 is chosen all the same. A step of 0 would never leave a disabled item,
    // hence the condition.
    while (step != 0) {
        const int next = position + step;
        if (next < 0 || next >= count)
            break;
        position = next;
        if (GetItem(position)->enabled)
            break;
    }
    return ChooseEditorItem(position);
}
