/*
 * Draws a strip of tabs and switches between pages, each of which has a window layer of its own. A
 * press goes through Select to SelectPage, which only records the new and the previous index; the
 * next Refresh swaps the layers and tells both pages. A paging strip shows one group of tabs at a
 * time, with arrows to the neighbouring groups. ShownRange and GetRightArrowBox serve both drawing
 * and hit testing, so the two agree on what is shown. The pages are not owned: they are linked and
 * unlinked, not deleted.
 */
#include "controls/CTabControl.h"

#include <algorithm>

#include "controls/ITabPage.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcWindow.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcFont.h"
#include "hfc/ImageCache.h"

namespace {
constexpr std::uint32_t kStripBrush = 0xFF262626u;
constexpr std::uint32_t kNameColour = 0xFFE5E5E5u;
constexpr const char* kNameFont = "FontHelvB11_Shadow";
constexpr const char* kArrowImage = "Switch_TabSw";
// The arrows are 24 x 24, the left one at image x 0 and the right one at 24,
// drawn 4 pixels in from the strip's corner; in a later group the tabs move
// right by 32 to make room for the left arrow.
constexpr int kArrowSize = 24;
constexpr int kArrowInset = 4;
constexpr int kArrowShift = 32;
// Presses below this line of the strip miss the tabs.
constexpr int kTabHitBottom = 32;
// Room that a paging strip adds for its two arrows.
constexpr int kPagingExtraWidth = 64;
} // namespace

CTabControl::CTabControl() = default;

CTabControl::~CTabControl() {
    std::vector<ITabPage*>().swap(m_pages);
}

// Fails without a description, without a tab image, or when a paging strip can't get its arrow
// image; Create has not run in these cases.
bool CTabControl::Setup(const TabBarDescription* d, int id, int tag) {
    if (!d)
        return false;
    m_id = id;
    m_tag = tag;
    m_tabWidth = d->tabWidth;
    m_tabHeight = d->tabHeight;
    m_gap = d->gap;
    m_firstExtra = d->firstExtra;
    m_lastExtra = d->lastExtra;
    if (d->paging) {
        m_paging = true;
        // Groups of no tab would divide by 0.
        m_perGroup = std::max(1, d->perGroup);
        ImageCache* cache = GetImageCache();
        m_arrowImage = cache ? cache->GetImage(kArrowImage) : nullptr;
        if (!m_arrowImage)
            return false;
    }
    if (!d->tabImage)
        return false;
    int width = d->width;
    if (width == 0) {
        // Five tabs of 80 pixels with a gap of 2 give 82 * 5 + 64 = 474 in a paging strip. The
        // maximum width limits only a width worked out here, not one that was given.
        width =
            m_paging ? (m_tabWidth + m_gap) * m_perGroup + kPagingExtraWidth : d->tabImage->Width();
        if (d->maxWidth > 0)
            width = std::min(width, d->maxWidth);
    }
    // The tab image holds two rows of tabs, the selected look above the normal one, so one row is
    // half its height.
    const int height = d->height != 0 ? d->height : d->tabImage->Height() / 2;
    m_tabImage = d->tabImage;
    m_background = d->background;
    m_bgX = d->bgX;
    m_bgY = d->bgY;
    CHfcControl::Create(d->x, d->y, width, height, id);
    // Stored again after Create, so that the tag passed in is the one that stays.
    m_tag = tag;
    m_dirty = false;
    return true;
}

// ---- pages ----------------------------------------------------------------------------

void CTabControl::PageOrigin(int& x, int& y) const {
    // Pages start right below the tabs. The strip's rectangle is relative to its layer, so the
    // layer's position is added: a strip at 10, 20 with tabs 30 high on a layer at 100, 50 puts
    // its pages at 110, 100.
    x = m_rect.left;
    y = m_rect.top + m_tabHeight;
    if (m_layer) {
        x += m_layer->GetRect().left;
        y += m_layer->GetRect().top;
    }
}

// A page without a layer is ignored. The first page becomes the current one and is shown only if
// the strip is visible; later pages start hidden. With no window given, the layer is still placed
// but not added to one.
void CTabControl::AddPage(CHfcWindow* window, ITabPage* page) {
    if (!page)
        return;
    CHfcWindowLayer* layer = page->GetTabPageLayer();
    if (!layer)
        return;
    if (m_pages.empty()) {
        m_current = 0;
        if (m_visible)
            layer->Show(false);
        else
            layer->Hide(false);
        page->SetTabPageDirty(true);
    } else {
        layer->Hide(false);
    }
    m_pages.push_back(page);
    if (window)
        window->AddLayer(layer, false);
    page->SetParentTabControl(this);
    int x = 0, y = 0;
    PageOrigin(x, y);
    layer->Move(x, y, true);
}

void CTabControl::RemovePage(ITabPage* page) {
    if (!page)
        return;
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    m_pages.erase(it);
    // The layer is taken out of its window only if it is in one.
    if (CHfcWindowLayer* layer = page->GetTabPageLayer(); layer && layer->GetWindow())
        layer->GetWindow()->RemoveLayer(layer, false);
    page->SetParentTabControl(nullptr);
}

ITabPage* CTabControl::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)]
                                                : nullptr;
}

ITabPage* CTabControl::GetCurrentPage() const {
    return m_current == -1 ? nullptr : GetPage(m_current);
}

// Changes no layer itself: it leaves the old index in m_previous for Refresh. An invalid index, or
// the current one, does nothing.
void CTabControl::SelectPage(int index, int /*spare*/) {
    if (index == m_current || index < 0 || index >= GetPageCount())
        return;
    m_previous = m_current;
    m_current = index;
    // Brings the group of the new page into view: with 5 tabs per group, index 7 lies in group 1.
    if (m_paging)
        m_group = index / m_perGroup;
    SetDirty(true);
}

void CTabControl::ShowCurrentPage() {
    if (ITabPage* page = GetCurrentPage())
        if (CHfcWindowLayer* layer = page->GetTabPageLayer())
            layer->Show(false);
}

void CTabControl::HideAllPages() {
    for (ITabPage* page : m_pages)
        if (CHfcWindowLayer* layer = page->GetTabPageLayer())
            layer->Hide(false);
}

void CTabControl::RepositionPages() {
    int x = 0, y = 0;
    PageOrigin(x, y);
    for (ITabPage* page : m_pages)
        if (CHfcWindowLayer* layer = page->GetTabPageLayer())
            layer->Move(x, y, true);
}

void CTabControl::Refresh() {
    CHfcControl::Refresh();
    // Set only while a page change is waiting. The old page is hidden and told before the new one
    // is shown, and resetting the index to -1 makes this run once per change.
    if (m_previous != -1) {
        ITabPage* previous = GetPage(m_previous);
        ITabPage* current = GetPage(m_current);
        if (previous && previous->GetTabPageLayer()) {
            previous->GetTabPageLayer()->Hide(false);
            previous->OnPageHidden();
        }
        if (current && current->GetTabPageLayer()) {
            current->GetTabPageLayer()->Show(false);
            current->OnPageShown();
        }
        if (previous)
            previous->SetTabPageDirty(true);
        if (current)
            current->SetTabPageDirty(true);
        m_previous = -1;
    }
    // Every page ends up shown when current and hidden otherwise. A page that
    // already is so is left alone: showing or hiding it again would mark its
    // whole area for a new picture and refresh all its controls at every
    // idle step, with nothing changed.
    for (int i = 0; i < GetPageCount(); ++i) {
        // This pass also catches pages that the swap above did not touch. After selecting page 1
        // and then page 2 before a refresh, m_previous is 1, and page 0 is hidden here.
        CHfcWindowLayer* layer = m_pages[static_cast<std::size_t>(i)]->GetTabPageLayer();
        if (!layer)
            continue;
        if (i == m_current) {
            if (!layer->IsVisible())
                layer->Show(false);
        } else if (layer->IsVisible()) {
            layer->Hide(false);
        }
    }
}

void CTabControl::Show(bool redraw) {
    CHfcControl::Show(redraw);
    // The pages lie on layers of their own, so showing or hiding the strip has to be passed on to
    // them.
    ShowCurrentPage();
}

void CTabControl::Hide(bool redraw) {
    CHfcControl::Hide(redraw);
    HideAllPages();
}

void CTabControl::Destroy() {
    // Each page loses its link to this control before its layer leaves the window, so no page
    // keeps a pointer to a destroyed strip.
    while (!m_pages.empty()) {
        ITabPage* page = m_pages.front();
        page->SetParentTabControl(nullptr);
        if (CHfcWindowLayer* layer = page->GetTabPageLayer(); layer && layer->GetWindow())
            layer->GetWindow()->RemoveLayer(layer, false);
        m_pages.erase(m_pages.begin());
    }
    CHfcControl::Destroy();
}

// ---- geometry -------------------------------------------------------------------------

int CTabControl::GroupCount() const {
    // Rounds up, so a partly filled last group counts: 11 pages in groups of 5 give 15 / 5 = 3.
    // Setup keeps the divisor at 1 or more.
    return (GetPageCount() + m_perGroup - 1) / m_perGroup;
}

// The end is exclusive. With 11 pages in groups of 5, group 2 gives 10 to 11, a single tab.
void CTabControl::ShownRange(int& first, int& end) const {
    if (m_paging) {
        first = m_group * m_perGroup;
        end = std::min((m_group + 1) * m_perGroup, GetPageCount());
    } else {
        first = 0;
        end = GetPageCount();
    }
}

bool CTabControl::GetRightArrowBox(HfcRect& box) const {
    // In the last group there is no right arrow, and the box is emptied.
    if (!m_paging || m_group + 1 >= GroupCount()) {
        box = HfcRect{};
        return false;
    }
    int first = 0, end = 0;
    ShownRange(first, end);
    // The arrow follows the last tab shown, so it moves left in a short group. Five tabs at a
    // pitch of 82 put it 414 pixels from the strip's left edge, or 446 in a later group.
    int x = m_rect.left + (m_tabWidth + m_gap) * (end - first) + kArrowInset;
    if (m_group > 0)
        x += kArrowShift;
    const int y = m_rect.top + kArrowInset;
    box.Set(x, y, x + kArrowSize, y + kArrowSize);
    return true;
}

// ---- drawing --------------------------------------------------------------------------

void CTabControl::Draw(CHfcDrawContext* context) {
    if (!context)
        return;
    const int left = m_rect.left, top = m_rect.top;
    context->SetBrushColor(kStripBrush);
    // Drawn before the visibility test, so that a hidden strip is painted over with its
    // background.
    if (m_background)
        context->DrawBmp(left, top, m_rect.Width(), m_rect.Height(), m_background, m_bgX, m_bgY);
    if (!m_visible)
        return;
    if (m_paging && m_arrowImage) {
        if (m_group > 0)
            context->DrawBmp(left + kArrowInset, top + kArrowInset, kArrowSize, kArrowSize,
                             m_arrowImage, 0, 0);
        HfcRect box;
        if (GetRightArrowBox(box))
            context->DrawBmp(box.left, box.top, kArrowSize, kArrowSize, m_arrowImage, kArrowSize,
                             0);
    }
    if (!m_tabImage)
        return;
    int first = 0, end = 0;
    ShownRange(first, end);
    const int count = GetPageCount();
    const int m = m_tabWidth + m_gap;
    for (int i = first; i < end; ++i) {
        // The screen position counts from the first tab shown, the image position from tab 0,
        // because each tab has its own picture in the image. At a pitch of 82, tab 6 of a group
        // starting at 5 is drawn one pitch in, from image x 492 plus the first extra.
        int screenX = left + (i - first) * m - 1;
        int imageX = i * m;
        if (i > 0) {
            screenX += m_firstExtra;
            imageX += m_firstExtra;
        }
        if (m_paging && m_group > 0)
            screenX += kArrowShift;
        int width = m;
        // Tab 0 takes in the first extra by which the later tabs are shifted. The last tab drops
        // the gap and adds the last extra.
        if (i == 0)
            width = count == 1 ? m_tabWidth + m_firstExtra + m_lastExtra : m + m_firstExtra;
        else if (i == count - 1)
            width = m_tabWidth + m_lastExtra;
        const int imageY = i == m_current ? 0 : m_tabHeight;
        context->DrawBmp(screenX, top, width, m_tabHeight, m_tabImage, imageX, imageY);
    }
    if (end != 1)
        return;
    // A single page: its name over its tab.
    const FontRegistry* fonts = GetFontRegistry();
    const HfcFont* font = fonts ? fonts->FindFont(kNameFont) : nullptr;
    ITabPage* page = GetPage(0);
    const char* name = page ? page->GetTabPageName() : nullptr;
    if (!font || !name)
        return;
    // Centred in the tab: a text 50 pixels wide in a tab of 80 starts 15 pixels in, after the
    // first extra.
    const int x = left + m_firstExtra + (m_tabWidth - HfcTextWidth(font, name)) / 2;
    const int y = top + (m_tabHeight - font->textHeight) / 2 + 3;
    context->DrawText(x, y, name, m_tabWidth, font, kNameColour, false);
}

// ---- mouse ----------------------------------------------------------------------------

void CTabControl::Select(int index) {
    // The page index changes before the listener hears of it, so the listener already finds the
    // new current page. It is told even when SelectPage ignored the index, as on a press on the
    // current tab.
    SelectPage(index);
    if (m_listener)
        m_listener->OnControlValueChanged(this, index);
}

// The press comes in strip coordinates. The arrows are tested before the tabs, and the press
// counts as handled wherever it lands.
bool CTabControl::OnLButtonDown(CHfcMouse*, int px, int py, int) {
    if (m_paging) {
        // The arrows are tested in the strip's own coordinates, like the press.
        const auto inArrow = [](int x, int y, int ax, int ay) {
            return x >= ax && x < ax + kArrowSize && y >= ay && y < ay + kArrowSize;
        };
        if (m_group > 0 && inArrow(px, py, kArrowInset, kArrowInset)) {
            --m_group;
            // An arrow also selects the first tab of the group it opens.
            Select(m_group * m_perGroup);
            return true;
        }
        HfcRect box;
        if (GetRightArrowBox(box) &&
            inArrow(px, py, box.left - m_rect.left, box.top - m_rect.top)) {
            ++m_group;
            Select(m_group * m_perGroup);
            return true;
        }
    }
    if (py > kTabHitBottom)
        return true;
    if (m_paging && m_group > 0) {
        // Takes back the shift that makes room for the left arrow, so the tabs can be counted from
        // 0 again; a press left of them is dropped.
        px -= kArrowShift;
        if (px < 0)
            return true;
    }
    const int m = m_tabWidth + m_gap;
    // Guards the division below, and a negative position, which would round to tab 0.
    if (m <= 0 || px < 0)
        return true;
    // At a pitch of 82, a position of 170 gives tab 2 of the group; in group 1 with 5 tabs per
    // group that is page 7. Positions past the last tab shown select nothing.
    int index = px / m;
    int first = 0, end = 0;
    ShownRange(first, end);
    if (index >= end - first)
        return true;
    if (m_paging)
        index += m_group * m_perGroup;
    Select(index);
    return true;
}
