/*
 * Keeps one line of text in a buffer made on demand and turns keys, characters and mouse points
 * into changes of that text, its caret and its selection. An edit updates the buffer and the
 * positions first and tells the listener afterwards, so a callback reads the new text.
 * PositionFromX turns pixels into text positions for the mouse, and OffsetOf turns positions back
 * into pixels for Draw. Caret and selection stay between 0 and the length, and the terminator
 * moves along with the tail of the text in each edit.
 */
#include "hfc/CHfcEditTextEngine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcEditTextEngineListener.h"
#include "hfc/HfcFont.h"
#include "hfc/HfcTypes.h"

CHfcEditTextEngine::CHfcEditTextEngine(CHfcEditTextEngineListener* listener, int bufferSize)
    : m_listener(listener) {
    // The buffer itself comes with the first text: most engines sit in value
    // bars and knobs that are never typed into.
    m_capacity = std::max(bufferSize, kMinCapacity);
}

CHfcEditTextEngine::~CHfcEditTextEngine() = default;

// Here bytes counts the terminator too. Until the first call m_capacity is only the size planned
// for the buffer. The members change only after an allocation has succeeded, so a failure leaves
// the old text usable. With a capacity of 1024, a request for 1500 bytes gives 2048.
bool CHfcEditTextEngine::Reserve(int bytes) {
    if (!m_buffer) {
        int capacity = m_capacity;
        while (capacity < bytes) {
            // One more doubling would overflow an int, so the request is refused.
            if (capacity > INT_MAX / 2)
                return false;
            capacity *= 2;
        }
        // The trailing parentheses zero the buffer, so it already holds an empty, terminated text
        // when OnChar moves the terminator in it.
        m_buffer.reset(new (std::nothrow) char[static_cast<std::size_t>(capacity)]());
        if (!m_buffer)
            return false;
        m_capacity = capacity;
        return true;
    }
    if (bytes <= m_capacity)
        return true;
    int capacity = m_capacity;
    while (capacity < bytes) {
        if (capacity > INT_MAX / 2)
            return false;
        capacity *= 2;
    }
    std::unique_ptr<char[]> grown(new (std::nothrow) char[static_cast<std::size_t>(capacity)]);
    if (!grown)
        return false;
    // The extra byte carries the terminator over; the rest of the new buffer stays uninitialised.
    std::memcpy(grown.get(), m_buffer.get(), static_cast<std::size_t>(m_length) + 1);
    m_buffer = std::move(grown);
    m_capacity = capacity;
    return true;
}

void CHfcEditTextEngine::SetAcceptedChars(const char* text) {
    m_hasAccepted = text && *text;
    m_accepted = m_hasAccepted ? text : "";
}

void CHfcEditTextEngine::SetStyle(CHfcBmp* strip, std::uint32_t selectionColor,
                                  std::uint32_t caretColor, int cellWidth, int cellHeight,
                                  int maxLength) {
    m_strip = strip;
    m_selectionColor = selectionColor;
    m_caretColor = caretColor;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    if (strip) {
        if (cellWidth <= 0)
            m_cellWidth = strip->Width();
        // The strip holds 128 glyphs one above the other: a strip 1280 pixels high gives cells of
        // 10.
        if (cellHeight <= 0)
            m_cellHeight = strip->Height() / 128;
    }
    m_maxLength = maxLength;
}

void CHfcEditTextEngine::Redraw() {
    if (m_listener)
        m_listener->OnRedrawRequest(this);
}

void CHfcEditTextEngine::TextChanged() {
    if (m_listener)
        m_listener->OnTextChanged(this);
    Redraw();
}

void CHfcEditTextEngine::ReportSelection() {
    if (m_listener)
        m_listener->OnSelectionChanged(this, m_selStart, m_selEnd);
    Redraw();
}

// OnCaretMoved is sent from here alone, for SetCaret and the mouse; keys and typing set m_caret
// directly.
void CHfcEditTextEngine::MoveCaretTo(int position) {
    m_caret = position;
    if (m_listener)
        m_listener->OnCaretMoved(this, position);
    Redraw();
}

void CHfcEditTextEngine::SetText(const char* text) {
    // A copy first: the text may lie in this very buffer.
    const std::string copy = text ? text : "";
    // Capped so that length + 1, with the terminator, still fits an int. m_maxLength does not
    // limit the text.
    const int length = static_cast<int>(std::min<std::size_t>(copy.size(), INT_MAX - 1));
    if (!Reserve(length + 1))
        return;
    // Read before the positions are overwritten: the selection is reported only when there was one
    // to lose.
    const bool hadSelection = HasSelection();
    std::memcpy(m_buffer.get(), copy.data(), static_cast<std::size_t>(length));
    m_buffer[length] = '\0';
    m_length = length;
    m_caret = m_selStart = m_selEnd = length;
    TextChanged();
    if (hadSelection)
        ReportSelection();
}

void CHfcEditTextEngine::SetCaret(int position) {
    if (position < 0 || position > m_length)
        return;
    MoveCaretTo(position);
}

// An empty range is refused, so callers that collapse the selection set both ends themselves. The
// caret is left where it is.
void CHfcEditTextEngine::SetSelection(int start, int end) {
    if (start == m_selStart && end == m_selEnd)
        return;
    if (start < 0 || start >= m_length || end <= start || end > m_length)
        return;
    m_selStart = start;
    m_selEnd = end;
    ReportSelection();
}

void CHfcEditTextEngine::DeleteSelection() {
    if (!HasSelection())
        return;
    char* text = m_buffer.get();
    // The tail moves down over the gap together with its terminator. In "abcdef" with 1 to 3
    // selected, 4 bytes move to position 1, leaving "adef" with the length 4 and the caret at 1.
    std::memmove(text + m_selStart, text + m_selEnd,
                 static_cast<std::size_t>(m_length - m_selEnd) + 1);
    m_length -= m_selEnd - m_selStart;
    m_caret = m_selEnd = m_selStart;
    TextChanged();
    ReportSelection();
}

void CHfcEditTextEngine::OnKey(int key, int modifiers) {
    const bool shift = (modifiers & kHfcModShift) != 0;
    // Null before the first text; length and caret are then 0, so neither memmove below is
    // reached.
    char* text = m_buffer.get();
    switch (key) {
    case kHfcKeyBackspace:
        if (HasSelection()) {
            DeleteSelection();
        } else if (m_caret > 0) {
            std::memmove(text + m_caret - 1, text + m_caret,
                         static_cast<std::size_t>(m_length - m_caret) + 1);
            --m_length;
            m_caret = m_selStart = m_selEnd = m_caret - 1;
            TextChanged();
        }
        Redraw();
        break;
    case kHfcKeyDelete:
        if (HasSelection()) {
            DeleteSelection();
        } else {
            if (m_caret < m_length) {
                // The count covers the terminator: in "abc" with the caret at 1, the 2 bytes of
                // "c" and its terminator move.
                std::memmove(text + m_caret, text + m_caret + 1,
                             static_cast<std::size_t>(m_length - m_caret));
                --m_length;
            }
            // SetCaret moves the caret without the ends of an empty selection, so they are brought
            // back to it here.
            m_selStart = m_selEnd = m_caret;
            TextChanged(); // reported even at the end of the text
        }
        Redraw();
        break;
    case kHfcKeyEnter:
        if (m_listener)
            m_listener->OnEnter(this);
        break;
    case kHfcKeyEscape:
        if (m_listener)
            m_listener->OnEscape(this);
        break;
    case kHfcKeyLeft:
        OnLeft(shift);
        break;
    case kHfcKeyRight:
        OnRight(shift);
        break;
    case kHfcKeyUp:
        OnHome(shift);
        break;
    case kHfcKeyDown:
        OnEnd(shift);
        break;
    default:
        break;
    }
}

// With Shift the caret marks the moving end and the other end stays. From caret 2, two steps left
// select 1 to 2, then 0 to 2; a step right then gives 1 to 2. Without Shift a selection collapses
// to its start and the caret goes no further.
void CHfcEditTextEngine::OnLeft(bool shift) {
    if (HasSelection()) {
        if (shift) {
            // The end the caret stands at moves; the start only while above 0.
            if (m_caret == m_selStart) {
                if (m_selStart > 0) {
                    m_caret = --m_selStart;
                    ReportSelection();
                }
            } else {
                // No lower check is needed, as the end lies above the start here; a selection of
                // one character becomes empty.
                m_caret = --m_selEnd;
                ReportSelection();
            }
        } else {
            m_caret = m_selEnd = m_selStart;
            ReportSelection();
        }
    } else if (m_caret > 0) {
        if (shift) {
            m_selStart = m_caret - 1;
            m_selEnd = m_caret;
            m_caret = m_selStart;
            ReportSelection();
        } else {
            m_caret = m_selStart = m_selEnd = m_caret - 1;
        }
    }
    Redraw();
}

void CHfcEditTextEngine::OnRight(bool shift) {
    if (HasSelection()) {
        if (shift) {
            if (m_caret == m_selStart) {
                // The start can at most reach the end, which leaves the selection empty, so only
                // the other branch checks the length.
                m_caret = ++m_selStart;
                ReportSelection();
            } else if (m_selEnd < m_length) {
                m_caret = ++m_selEnd;
                ReportSelection();
            }
        } else {
            m_caret = m_selStart = m_selEnd;
            ReportSelection();
        }
    } else if (m_caret < m_length) {
        if (shift) {
            m_selStart = m_caret;
            m_selEnd = m_caret + 1;
            m_caret = m_selEnd;
            ReportSelection();
        } else {
            m_caret = m_selStart = m_selEnd = m_caret + 1;
        }
    }
}

void CHfcEditTextEngine::OnHome(bool shift) {
    if (shift) {
        // Without a selection the caret becomes the fixed end; an existing one keeps its end, so 2
        // to 5 grows to 0 to 5.
        m_selEnd = HasSelection() ? m_selEnd : m_caret;
        m_caret = m_selStart = 0;
        ReportSelection();
    } else {
        const bool hadSelection = HasSelection();
        m_caret = m_selStart = m_selEnd = 0;
        if (hadSelection)
            ReportSelection();
    }
    Redraw();
}

void CHfcEditTextEngine::OnEnd(bool shift) {
    if (shift) {
        m_selStart = HasSelection() ? m_selStart : m_caret;
        m_caret = m_selEnd = m_length;
        ReportSelection();
    } else {
        const bool hadSelection = HasSelection();
        m_caret = m_selStart = m_selEnd = m_length;
        if (hadSelection)
            ReportSelection();
    }
    Redraw();
}

void CHfcEditTextEngine::OnChar(int character) {
    if (character < 32)
        return;
    if (m_hasAccepted &&
        (character > 255 || m_accepted.find(static_cast<char>(character)) == std::string::npos))
        return;
    // Room for the new character and the terminator is secured before the selection is deleted, so
    // a failure changes nothing. The first test keeps m_length + 2 from overflowing.
    if (m_length == INT_MAX - 1 || !Reserve(m_length + 2))
        return;
    // Leaves the caret at the gap. Typing over a selection therefore reports two text changes, one
    // for the deletion and one for the insertion.
    DeleteSelection();
    // Fetched only now because Reserve may have replaced the buffer.
    char* text = m_buffer.get();
    std::memmove(text + m_caret + 1, text + m_caret,
                 static_cast<std::size_t>(m_length - m_caret) + 1);
    text[m_caret] = static_cast<char>(character);
    ++m_length;
    m_caret = m_selStart = m_selEnd = m_caret + 1;
    TextChanged();
}

// The phase counts down and wraps: from 0 the first step gives 480. The caret shows for the 12
// steps from 480 to 260 and hides for the 13 from 240 to 0. A redraw is asked for only when that
// changes, twice a period.
void CHfcEditTextEngine::BlinkTick() {
    const bool wasShown = IsCaretShown();
    m_blinkPhase -= kBlinkStep;
    if (m_blinkPhase < 0)
        m_blinkPhase += kBlinkPeriod;
    if (IsCaretShown() != wasShown)
        Redraw();
}

int CHfcEditTextEngine::Advance(char c) const {
    return m_font ? m_font->advanceWidths[HfcGlyphCode(c)] : 0;
}

int CHfcEditTextEngine::TextWidth() const {
    return HfcTextWidth(m_font, GetText());
}

int CHfcEditTextEngine::OffsetOf(int position) const {
    if (!m_fontMode)
        return m_cellWidth * position;
    int offset = 0;
    for (int i = 0; i < position && i < m_length; ++i)
        offset += Advance(GetText()[i]);
    return offset;
}

// Cell mode rounds to the nearest boundary between cells: with cells of 10, x = 14 gives position
// 1 and x = 15 gives 2. Font mode does not round but returns the character under x: with advances
// of 6, x = 5 gives 0 and x = 6 gives 1.
int CHfcEditTextEngine::PositionFromX(int x) const {
    if (!m_fontMode) {
        if (m_cellWidth <= 0)
            return 0;
        return std::clamp((x + m_cellWidth / 2) / m_cellWidth, 0, m_length);
    }
    const int textWidth = TextWidth();
    // No width is passed in, so the field counts as m_maxLength cells wide. Draw aligns by the
    // width it is given; the two must agree for a click to land on the glyph drawn there.
    const int free = m_cellWidth * m_maxLength - textWidth;
    if (m_alignment == kAlignCentre)
        x -= free / 2;
    else if (m_alignment == kAlignRight)
        x -= free;
    int sum = 0;
    for (int i = 0; i < m_length; ++i) {
        sum += Advance(GetText()[i]);
        if (sum > x)
            return i;
    }
    // A point exactly on the text's right edge counts as its last character.
    if (m_length > 0 && x == textWidth)
        return m_length - 1;
    return m_length;
}

void CHfcEditTextEngine::OnMouseDown(int x, int /*y*/) {
    const int position = PositionFromX(x);
    if (position >= 0 && position <= m_length)
        MoveCaretTo(position);
    const bool hadSelection = HasSelection();
    // The anchor is the caret just placed; it stays fixed until EndDrag sets it to -1.
    m_dragAnchor = m_selStart = m_selEnd = m_caret;
    if (hadSelection)
        ReportSelection();
}

void CHfcEditTextEngine::OnMouseDrag(int x, int /*y*/) {
    if (m_dragAnchor < 0)
        return;
    const int position = PositionFromX(x);
    if (position < 0 || position > m_length)
        return;
    MoveCaretTo(position);
    if (position == m_dragAnchor) {
        // Back at the anchor: nothing stays selected.
        if (HasSelection()) {
            m_selStart = m_selEnd = position;
            ReportSelection();
        }
        return;
    }
    // The caret is already at the dragged end. From anchor 4 to position 2 this selects 2 to 4
    // with the caret at 2, so Shift and an arrow key continue from there.
    SetSelection(std::min(position, m_dragAnchor), std::max(position, m_dragAnchor));
}

void CHfcEditTextEngine::EndDrag() {
    m_dragAnchor = -1;
}

// Paints back to front: the selection first, the glyphs over it, the caret last.
void CHfcEditTextEngine::Draw(CHfcDrawContext* context, int x, int y, int width) {
    if (!context || !m_strip)
        return;
    const char* text = GetText();
    if (m_fontMode) {
        const int free = width - std::min(width, TextWidth());
        if (m_alignment == kAlignCentre)
            x += free / 2;
        else if (m_alignment == kAlignRight)
            x += free;
    }
    const bool selection = HasSelection();
    if (selection) {
        const int start = OffsetOf(m_selStart);
        const int end = std::min(width, OffsetOf(m_selEnd));
        if (end > start) {
            context->SetBrushColor(m_selectionColor);
            context->FillRect(x + start, y, end - start, m_cellHeight);
        }
    }
    if (m_fontMode) {
        // Font text gets at most one cell width per character: 5 characters with cells of 10 in a
        // width of 200 are cut at 50 pixels.
        const int limit = std::min(width, std::min(m_cellWidth, width) * m_length);
        context->DrawText(x, y, text, limit, m_font, m_textColor, false);
    } else if (m_cellWidth > 0) {
        int left = width;
        int cx = x;
        // A cell is still drawn when at least half of it fits: with cells of 10, a width of 25
        // takes three and a width of 24 takes two.
        for (int i = 0; i < m_length && 2 * left >= m_cellWidth; ++i) {
            context->DrawBmp(cx, y, m_cellWidth, m_cellHeight, m_strip, 0,
                             static_cast<int>(HfcGlyphCode(text[i])) * m_cellHeight);
            cx += m_cellWidth;
            left -= m_cellWidth;
        }
    }
    if (!selection && IsCaretShown()) {
        const int offset = OffsetOf(m_caret);
        // The caret stands one pixel left of its boundary, so it still shows when the text exactly
        // fills the width.
        if (offset - 1 < width) {
            context->SetPenWidth(1.0f);
            context->SetPenColor(m_caretColor);
            context->MoveTo(x + offset - 1, y);
            context->LineTo(x + offset - 1, y + m_cellHeight - 1);
        }
    }
}
