/*
 * Turns pointer presses and slides into note reports, and note values coming back into lit picture
 * segments. The two directions meet only in the listener: the mouse methods find a note index with
 * KeyAt and send it through ReportNote, while SetValue changes the state words in m_states and
 * flags them. Update then has Draw paint the flagged segments and invalidates the span they cover.
 * Setup must run first, as it supplies the tables and the state words.
 */
#include "hfc/CHfcCtrlKeyboard.h"

#include <algorithm>
#include <new>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

bool CHfcCtrlKeyboard::Setup(const HfcCtrlKeyboardParam* param, int id, int tag) {
    // A keyboard that cannot be set up stays not created: the page it sits
    // on goes on without it, and nothing escapes into the host.
    if (!param || !param->keyImage || param->noteCount < 0 || param->segmentCount < 0 ||
        (param->segmentCount > 0 && !param->segments) || (param->noteCount > 0 && !param->notes) ||
        !param->keyMap)
        return false;
    // Built in a local first, so a failed allocation returns before any member has changed. Each
    // word starts with the redraw bit, which makes the first Draw paint the whole keyboard.
    std::vector<std::uint32_t> states;
    try {
        states.assign(static_cast<std::size_t>(param->segmentCount), kRedrawBit);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Copies the record but not the image, segments, notes or key map it points to; these must
    // stay alive while the keyboard is in use.
    m_param = *param;
    const int width = m_param.width != 0 ? m_param.width : m_param.keyImage->Width();
    const int height = m_param.height != 0 ? m_param.height : m_param.keyImage->Height() / 8;
    // The resolved size is written back because KeyAt uses m_param.width as the row length of the
    // key map; a width left at 0 would read the same row for every y.
    m_param.width = width;
    m_param.height = height;
    Create(m_param.x, m_param.y, width, height, id);
    m_tag = tag;
    m_heldKey = m_lastKey = kNoKey;
    m_states.swap(states);
    m_enabled = true;
    return true;
}

// The word may still carry the redraw bit if the segment has not been drawn since its last change;
// mask with kLitMask for the lit bits.
std::uint32_t CHfcCtrlKeyboard::GetSegmentState(int segment) const {
    if (segment < 0 || static_cast<std::size_t>(segment) >= m_states.size())
        return 0;
    return m_states[static_cast<std::size_t>(segment)];
}

// Takes coordinates relative to the control. With a width of 400, the point (10, 2) reads byte 2 *
// 400 + 10 = 810. Points outside give kNoKey, which is how sliding off the keyboard ends a note.
std::uint8_t CHfcCtrlKeyboard::KeyAt(int x, int y) const {
    if (!m_created || !m_param.keyMap || x < 0 || y < 0 || x >= m_rect.Width() ||
        y >= m_rect.Height())
        return kNoKey;
    return m_param.keyMap[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_param.width) +
                          static_cast<std::size_t>(x)];
}

void CHfcCtrlKeyboard::SetValue(int value, bool redraw) {
    if (!m_created)
        return;
    // The top bit is the on flag and the rest is the note: 0x8000003C with a first note of 36
    // means on, note 60, index 24.
    const bool on = (static_cast<std::uint32_t>(value) & kNoteOn) != 0;
    const int index = (value & 0x7FFFFFFF) - m_param.firstNote;
    if (index < 0 || index >= m_param.noteCount)
        return;
    const KeyboardNoteRecord& note = m_param.notes[index];
    for (int segment : {note.segmentA, note.segmentB}) {
        if (segment < 0 || static_cast<std::size_t>(segment) >= m_states.size())
            continue;
        std::uint32_t& state = m_states[static_cast<std::size_t>(segment)];
        // Lit bits are set, not counted, so one note-off darkens a key after several note-ons. For
        // off, the bit is flipped out of 7 to form a mask: bit 2 gives 5, and state 3 becomes 1,
        // leaving the neighbouring key lit. That mask also strips the redraw bit, so the bit has
        // to be set afterwards.
        if (on)
            state |= note.bit;
        else
            state &= note.bit ^ kLitMask;
        state |= kRedrawBit;
    }
    // Without redraw the segments stay flagged and are painted by a later draw.
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlKeyboard::ReportNote(std::uint8_t key, bool on) {
    // Ignoring kNoKey here lets callers pass the held or last key without checking it.
    if (key == kNoKey || !m_listener)
        return;
    const int note = m_param.firstNote + key;
    m_listener->OnControlValueChanged(this, on ? static_cast<int>(note | kNoteOn) : note);
}

bool CHfcCtrlKeyboard::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (mouse)
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    if (x >= 0 && y >= 0 && x < m_rect.Width() && y < m_rect.Height()) {
        m_heldKey = KeyAt(x, y);
        if (m_heldKey != kNoKey) {
            if (m_listener)
                m_listener->OnControlBeginEdit(this);
            ReportNote(m_heldKey, true);
        }
    }
    // Makes the first move within the pressed key count as no change, so its note is not sent
    // twice.
    m_lastKey = m_heldKey;
    return true;
}

// The second click of a fast pair plays its note like any other press.
bool CHfcCtrlKeyboard::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

// Only gives up the capture. The note-off is sent from OnCaptureReleased, so it also goes out when
// the capture ends some other way.
bool CHfcCtrlKeyboard::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    if (mouse && HoldsCapture())
        mouse->ReleaseCapture();
    return true;
}

bool CHfcCtrlKeyboard::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return true;
    // Leaving the keys yields kNoKey, so only the old note's off is sent; coming back sends only
    // the new note's on.
    m_heldKey = KeyAt(x, y);
    if (m_heldKey != m_lastKey) {
        // The new note sounds before the old one stops, as in a legato run.
        ReportNote(m_heldKey, true);
        ReportNote(m_lastKey, false);
        m_lastKey = m_heldKey;
    }
    return true;
}

bool CHfcCtrlKeyboard::OnCaptureReleased(CHfcMouse*) {
    if (!m_listener)
        return true;
    // The note stops before the edit is reported as ended.
    ReportNote(m_heldKey, false);
    m_heldKey = m_lastKey = kNoKey;
    m_listener->OnControlEndEdit(this);
    return true;
}

void CHfcCtrlKeyboard::Destroy() {
    CHfcControl::Destroy();
    // Swapping with an empty vector gives the memory back, which clear() would not have to do.
    std::vector<std::uint32_t>().swap(m_states);
    m_created = false;
}

void CHfcCtrlKeyboard::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_param.keyImage)
        return;
    const int h = m_rect.Height();
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        std::uint32_t& state = m_states[i];
        if (!(state & kRedrawBit))
            continue;
        state &= ~kRedrawBit;
        const HfcRect& segment = m_param.segments[i];
        // The lit bits pick the picture row: state 5 at a height of 80 reads from y = 400.
        // Segments without the flag are skipped, so the offscreen must still hold their earlier
        // pixels.
        context->DrawBmp(m_rect.left + segment.left, m_rect.top, segment.Width(), h,
                         m_param.keyImage, segment.left, static_cast<int>(state & kLitMask) * h);
        m_extent.left = std::min(m_extent.left, segment.left);
        m_extent.right = std::max(m_extent.right, segment.right);
    }
}

void CHfcCtrlKeyboard::Update(bool force, bool now) {
    // Starts inverted, with left at the full width and right at 0, so Draw's min and max can only
    // narrow it to what was painted. If nothing is painted, right - left stays below 1 and no area
    // is invalidated.
    m_extent.Set(m_rect.Width(), 0, 0, m_rect.Height());
    if (force)
        for (std::uint32_t& state : m_states)
            state |= kRedrawBit;
    if (!m_visible) {
        // A hidden keyboard is erased once; later updates return here until m_needsErase is set
        // again.
        if (!m_needsErase)
            return;
        m_needsErase = false;
        if (!m_layer)
            return;
        DrawHidden(m_layer->GetOffscreen());
        m_layer->InvalidateRect(m_rect, now);
        return;
    }
    if (!m_layer || !(m_dirty || force))
        return;
    m_dirty = false;
    Draw(m_layer->GetOffscreen());
    if (m_extent.right - m_extent.left >= 1) {
        HfcRect area;
        // The extent is in control coordinates, so the control's position is added to get the
        // layer area.
        area.Set(m_rect.left + m_extent.left, m_rect.top + m_extent.top,
                 m_rect.left + m_extent.right, m_rect.top + m_extent.bottom);
        m_layer->InvalidateRect(area, now);
    }
}
