/*
 * Shows one chosen text in a closed box and offers the choices in a popup menu. Adding items
 * resets the range, and the stored value becomes an item index by subtracting the range's start. A
 * press builds the menu from the items and hands the pick to the listener; m_value itself changes
 * only through SetValue. While the menu is open other UI work can refill or destroy the box, so
 * its life and item count are checked again afterwards.
 */
#include "controls/QJDropdownList.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcPopupMenu.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcFont.h"

namespace {
// Printable in the C locale: everything else shows as a blank, so that a tab
// or a control character in a name never reaches the font.
bool IsPrintable(char c) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. They fail the
    // test like 0x7F does, so a two-byte UTF-8 letter shows as two blanks.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F;
}
} // namespace

QJDropdownList::QJDropdownList() {
    m_value = kNoChoice;
    // This range of -1 to -1 spans one value although there are no items; the item count is what
    // keeps a press from reading an entry.
    m_min = -1;
    m_max = -1;
}

QJDropdownList::~QJDropdownList() = default;

// The label fields are taken over even when the base setup answers false. The font is kept as a
// pointer and must outlive the box.
bool QJDropdownList::Setup(const QJDropdownListParam* param, int id, int tag) {
    if (!param)
        return false;
    const bool done = CHfcCtrlTextSwitch::Setup(param, id, tag);
    m_labelFont = param->font;
    m_labelColor = param->color;
    m_hAlign = param->hAlign;
    m_hOffset = param->hOffset;
    m_vAlign = param->vAlign;
    m_vOffset = param->vOffset;
    m_takesKeyFocusOnClick = true;
    m_rightMargin = param->rightMargin;
    // A second Setup forgets the enable flags but leaves m_items alone, so the flags must be given
    // again.
    m_enableFlags = nullptr;
    m_lastFlagIndex = 0;
    // The box opens on a click only: Space must not press it.
    m_setUp = false;
    return done;
}

void QJDropdownList::AddItemWithDisplayText(const char* text, const char* displayText,
                                            bool redraw) {
    const char* t = text ? text : "";
    m_items.push_back({t, displayText ? displayText : t});
    // The range follows every append: the third item makes it 0 to 2.
    SetMin(0);
    SetMax(static_cast<int>(m_items.size()) - 1);
    if (redraw)
        SetDirty(true);
}

void QJDropdownList::AddItem(const char* text, bool redraw) {
    AddItemWithDisplayText(text, nullptr, redraw);
}

void QJDropdownList::ClearItems() {
    m_items.clear();
    // The items must be gone first: with a range starting at -1, the value -1 is index 0, and only
    // the empty list turns it into kNoChoice.
    SetValue(-1, false);
    SetDirty(true);
}

// Null flags grey nothing, whatever lastIndex says.
void QJDropdownList::SetItemEnableFlags(const std::uint8_t* flags, int lastIndex) {
    m_enableFlags = flags;
    m_lastFlagIndex = lastIndex;
}

bool QJDropdownList::GetItemText(std::string& out, int index) const {
    if (index < 0 || index >= GetItemCount()) {
        out.clear();
        return false;
    }
    out = m_items[static_cast<std::size_t>(index)].text;
    return true;
}

void QJDropdownList::SetValue(int value, bool redraw) {
    m_value = value;
    // 64 bits, because the difference can leave the int range: 2147483647 with m_min at -1 would
    // overflow.
    const std::int64_t index = static_cast<std::int64_t>(value) - m_min;
    if (index < 0 || index >= GetItemCount())
        m_value = kNoChoice;
    if (redraw)
        SetDirty(true);
}

// One more than m_max once items are added: three items give 3 here while m_max is 2. Code in this
// class that needs the range reads m_max directly.
int QJDropdownList::GetMax() {
    return GetItemCount();
}

// Checks the position afresh on each call, since the range's start may have moved after SetValue
// stored the value.
int QJDropdownList::CurrentIndex() const {
    if (m_value == kNoChoice)
        return -1;
    const std::int64_t index = static_cast<std::int64_t>(m_value) - m_min;
    return index >= 0 && index < GetItemCount() ? static_cast<int>(index) : -1;
}

// Answers true on every path, including a menu that could not be made and one closed without a
// choice.
bool QJDropdownList::OnLButtonDown(CHfcMouse*, int, int, int) {
    if (m_takesKeyFocusOnClick)
        SetKeyFocus(0);
    else
        KillKeyFocus();

    // The entries come from the items themselves: after ClearItems the range
    // still spans the old items until the page adds new ones.
    const std::int64_t span = static_cast<std::int64_t>(m_max) - m_min + 1;
    // After ClearItems an old range of 0 to 4 still spans 5, and the clamp to the item count makes
    // it 0.
    const int entries = static_cast<int>(std::clamp<std::int64_t>(span, 0, GetItemCount()));
    CHfcPopupMenu menu;
    if (!menu.Create(true))
        return true;
    for (int k = 0; k < entries; ++k) {
        // The index test comes before the array read, so flags past m_lastFlagIndex are never
        // touched and those entries stay enabled.
        const bool greyed = m_enableFlags && k <= m_lastFlagIndex && m_enableFlags[k] == 0;
        // Command ids start at 1, which keeps 0 free to mean that nothing was chosen.
        menu.InsertItem(k, static_cast<UINT>(k + 1),
                        m_items[static_cast<std::size_t>(k)].text.c_str(),
                        greyed ? CHfcPopupMenu::kGrayed : 0);
    }
    const int current = CurrentIndex();
    if (current >= 0 && current < entries)
        menu.CheckItem(current, true);
    if (!m_layer || !m_layer->GetWindow())
        return true;
    const HfcRect& at = m_layer->GetRect();
    // Held on the stack, so that it can be tested after Track without touching a box that may be
    // gone.
    const std::weak_ptr<char> alive = m_lifetime;
    m_popupOpen = true;
    const UINT id = menu.Track(at.left + m_rect.left, at.top + m_rect.bottom, m_layer->GetWindow());
    // A box destroyed while its menu was open reports nothing.
    if (alive.expired())
        return true;
    // The first member access after the menu; it must stay below the expiry test.
    m_popupOpen = false;
    // The menu's loop lets other UI work run; a refill meanwhile may have
    // taken the chosen entry away.
    if (id >= 1 && static_cast<int>(id) <= GetItemCount()) {
        // Undoes the id's offset and adds the range's start: id 3 with m_min 0 reports 2.
        const int value = static_cast<int>(m_min + static_cast<std::int64_t>(id) - 1);
        // Marked dirty before the listener is called, because the listener may destroy the box and
        // no member is used after that call.
        SetDirty(true);
        if (m_listener)
            m_listener->OnControlValueChanged(this, value);
    }
    return true;
}

bool QJDropdownList::GetShownText(std::string& out) const {
    out.clear();
    const int index = CurrentIndex();
    if (index < 0)
        return false;
    out = m_items[static_cast<std::size_t>(index)].displayText;
    // Works on the copy; the stored display text keeps its characters.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return !IsPrintable(c); }, ' ');
    return true;
}

void QJDropdownList::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_strip)
        return;
    context->ClearRect(m_rect);
    DrawBackground(context);
    const int h = m_rect.Height();
    // Frames are stacked downwards in the strip; a pressed look exists only when there are two
    // frames per state.
    const int f = (!m_oneFramePerState && m_pressed) ? 1 : 0;
    if (m_enabled) {
        context->DrawBmp(m_rect, m_strip, 0, f * h);
    } else if (m_disabledFrame) {
        // The disabled picture follows all state frames: one state with two frames puts it at
        // frame 2, which is 40 pixels down for a box 20 high.
        const int frame = m_states * (m_oneFramePerState ? 1 : 2);
        context->DrawBmp(m_rect, m_strip, 0, frame * h);
    } else {
        context->DrawBmpAlpha(m_rect, m_strip, m_disabledOpacity, 0, f * h);
    }
    DrawText(context);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void QJDropdownList::DrawText(CHfcDrawContext* context) {
    std::string text;
    if (!context || !m_labelFont || !GetShownText(text))
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    const int tw = HfcTextWidth(m_labelFont, text.c_str());
    const int area = w - m_rightMargin;
    int x = m_hOffset;
    int clip = area - m_hOffset;
    if (m_hAlign == 1) {
        // With a width of 100, right margin 10, offset 4 and a text of 42, the area is 90, the
        // spare (90 - 8 - 42) / 2 = 20 and x is 24. A text too long for this starts at the offset.
        const int spare = (area - 2 * m_hOffset - tw) / 2;
        if (spare > 0)
            x += spare;
        clip = area;
    } else if (m_hAlign == 2) {
        x = area - m_hOffset - tw;
        clip = area - m_hOffset;
    }
    // A right-aligned text wider than its room would begin left of the box; it starts at the
    // offset instead, so its beginning stays readable.
    if (x < 0)
        x = m_hOffset;
    const int th = m_labelFont->textHeight;
    int y = m_vOffset;
    if (m_vAlign == 1)
        y = (h - th) / 2 + m_vOffset;
    else if (m_vAlign == 2)
        y = h - th - m_vOffset;
    // A text taller than the box starts at the top edge, not above it.
    y = std::max(y, 0);
    std::uint32_t color = m_labelColor;
    if (!m_enabled) {
        // Only the alpha is scaled: 0xFF000000 at opacity 0.25 becomes 0x3F000000, as 63.75 is cut
        // to 63. The cap at 255 keeps an opacity above 1 from spilling out of the byte.
        const auto alpha =
            static_cast<std::uint32_t>(static_cast<float>(color >> 24) * m_disabledOpacity);
        color = (std::min<std::uint32_t>(alpha, 255u) << 24) | (color & 0x00FFFFFFu);
    }
    context->DrawText(m_rect.left + x, m_rect.top + y, text.c_str(), clip, m_labelFont, color,
                      false);
}
