/*
 * Turns presses, drags and held buttons into wanted positions for the listener. ComputeGeometry
 * derives the lengths that ThumbPos, HitTest, OnMouseMove and Draw share, so it must run after a
 * change of range or page size. Press records the part that was hit, OnMouseMove and RepeatTick
 * act on it while the button is held, and OnCaptureReleased clears it. Positions along the bar
 * count from its start, and Draw adds the corner of m_rect.
 */
#include "controls/CZOVCtrlScrollBar.h"

#include <algorithm>
#include <cstdint>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

namespace {
constexpr int kMinThumb = 10;     // pixels
constexpr int kFirstRepeat = 500; // milliseconds from the press to the first repeat
constexpr int kRepeat = 30;       // milliseconds between repeats
} // namespace

CZOVCtrlScrollBar::CZOVCtrlScrollBar() = default;

CZOVCtrlScrollBar::~CZOVCtrlScrollBar() = default;

bool CZOVCtrlScrollBar::Setup(const ZOVCtrlScrollBarParam* param, int id, int tag) {
    if (!param)
        return false;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_background = param->background;
    m_arrowImage = param->arrowImage;
    m_vertical = param->vertical;
    m_thumbColour = param->thumbColour;
    m_trackColour = param->trackColour;
    m_pageSize = std::max(1, param->pageSize);
    m_insetLeft = param->insetLeft;
    m_insetTop = param->insetTop;
    m_insetRight = param->insetRight;
    m_insetBottom = param->insetBottom;
    // Without an arrow image there are no buttons and the track fills the bar between the insets.
    // With one, a button is as long as one frame is high in a vertical bar, or as the image is
    // wide in a horizontal one.
    m_buttonSize = 0;
    if (m_arrowImage)
        m_buttonSize = m_vertical ? m_arrowImage->Height() / 4 : m_arrowImage->Width();
    m_min = param->minimum;
    m_max = param->maximum;
    m_value = m_min;
    CHfcControl::Create(param->x, param->y, param->width, param->height, id);
    m_tag = tag;
    m_enabled = true;
    m_dirty = true;
    m_created = true;
    // Needs the rectangle from Create as well as the range, page size, insets and button size set
    // above.
    ComputeGeometry();
    return true;
}

bool CZOVCtrlScrollBar::ComputeGeometry() {
    const std::int32_t before[] = {m_positionCount, m_trackLength, m_thumbLength, m_thickness,
                                   m_travel};
    m_positionCount = m_max - m_min + 1;
    if (m_vertical) {
        m_trackLength = m_rect.Height() - 2 * m_buttonSize - m_insetBottom - m_insetTop;
        m_thickness = m_rect.Width() - m_insetRight - m_insetLeft;
    } else {
        m_trackLength = m_rect.Width() - 2 * m_buttonSize - m_insetRight - m_insetLeft;
        m_thickness = m_rect.Height() - m_insetBottom - m_insetTop;
    }
    // A range that ends below its start could make the divisor 0.
    const std::int64_t divisor = static_cast<std::int64_t>(m_pageSize) - 1 + m_positionCount;
    // The divisor is the number of entries, as each position is the start of a page. A range of 0
    // to 90 has 91 positions, and a page of 10 makes that 100 entries. On a track of 200 pixels
    // the thumb gets 10 * 200 / 100 = 20, which leaves a travel of 180. The product is formed in
    // 64 bits so that it cannot overflow.
    if (m_positionCount != 0 && divisor != 0)
        m_thumbLength = static_cast<std::int32_t>(static_cast<std::int64_t>(m_pageSize) *
                                                  m_trackLength / divisor);
    else
        m_thumbLength = m_trackLength;
    // The track length is applied last, so a track shorter than the minimum gets a thumb that
    // fills it, and the travel is never negative.
    m_thumbLength = std::min(std::max(m_thumbLength, kMinThumb), m_trackLength);
    m_travel = m_trackLength - m_thumbLength;
    const std::int32_t after[] = {m_positionCount, m_trackLength, m_thumbLength, m_thickness,
                                  m_travel};
    return !std::equal(std::begin(before), std::end(before), std::begin(after));
}

int CZOVCtrlScrollBar::Clamp(int value) const {
    // If the range ends below its start, the outer max wins and the result is m_min.
    return std::max(m_min, std::min(value, m_max));
}

int CZOVCtrlScrollBar::ThumbPos(int value) const {
    if (m_positionCount <= 1)
        return 0;
    // With a range of 0 to 90 and a travel of 180, value 45 gives 90, and a button of 16 makes it
    // 106. The value is clamped here because SetMin and SetMax leave m_value alone, even when it
    // falls outside the new range.
    const std::int64_t offset =
        static_cast<std::int64_t>(m_travel) * (Clamp(value) - m_min) / (m_positionCount - 1);
    return static_cast<int>(offset) + m_buttonSize + InsetStart();
}

int CZOVCtrlScrollBar::HitTest(int p) {
    const int extent = Extent();
    // A point before the start of the bar, where a captured pointer can go, fails both button
    // tests and comes out as kPartTrackBefore.
    if (p >= 0 && p < m_buttonSize)
        return kPartDecrement;
    if (p >= extent - m_buttonSize && p < extent)
        return kPartIncrement;
    const int thumb = ThumbPos(m_value);
    if (p < thumb)
        return kPartTrackBefore;
    if (p < thumb + m_thumbLength)
        return kPartThumb;
    return kPartTrackAfter;
}

// Does not call the listener, so the listener can use it inside OnControlValueChanged without
// setting off another report.
void CZOVCtrlScrollBar::SetValue(int value, bool redraw) {
    value = Clamp(value);
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

void CZOVCtrlScrollBar::SetMin(int value, bool redraw) {
    m_min = value;
    // ComputeGeometry stands first in the condition so that it runs even when no redraw is wanted.
    // SetMax and SetPageSize rely on the same order.
    if (ComputeGeometry() && redraw)
        SetDirty(true);
}

void CZOVCtrlScrollBar::SetMax(int value, bool redraw) {
    m_max = value;
    if (ComputeGeometry() && redraw)
        SetDirty(true);
}

void CZOVCtrlScrollBar::SetPageSize(int count, bool redraw) {
    count = std::max(1, count);
    if (count == m_pageSize)
        return;
    m_pageSize = count;
    if (ComputeGeometry() && redraw)
        SetDirty(true);
}

// The clamp lets callers ask for one step past the end, where nothing is reported. The listener
// may set the value during the call, so m_value can differ afterwards.
bool CZOVCtrlScrollBar::SetPosition(int value) {
    value = Clamp(value);
    if (value == m_value)
        return false;
    if (m_listener)
        m_listener->OnControlValueChanged(this, value);
    return true;
}

// ---- mouse ----------------------------------------------------------------------------

bool CZOVCtrlScrollBar::Press(int x, int y, int) {
    // Taken before the test below, so a bar that cannot scroll holds the mouse until the release
    // as well.
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    if (!m_enabled || m_trackLength <= m_thumbLength) {
        m_pressedPart = kPartNone;
        return true;
    }
    const int p = Along(x, y);
    const int part = HitTest(p);
    switch (part) {
    case kPartThumb:
        m_pressedPart = kPartThumb;
        m_repeatCountdown = 0; // the thumb never repeats
        // OnMouseMove measures the drag from this pair of pointer position and thumb start.
        m_pressPos = p;
        m_thumbStart = ThumbPos(m_value);
        break;
    case kPartIncrement:
    case kPartDecrement:
        m_pressedPart = part;
        m_repeatCountdown = kFirstRepeat;
        // Shows the pressed arrow even when the value is at its limit and does not change.
        SetDirty(true);
        SetPosition(m_value + (part == kPartIncrement ? 1 : -1));
        break;
    // HitTest never returns kPartNone, so just the two track parts arrive here. Step later
    // compares m_pressPos with the thumb.
    default:
        m_pressedPart = part;
        m_repeatCountdown = kFirstRepeat;
        SetPosition(m_value + (part == kPartTrackAfter ? m_pageSize : -m_pageSize));
        m_pressPos = p;
        break;
    }
    return true;
}

bool CZOVCtrlScrollBar::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    return Press(x, y, modifiers);
}

bool CZOVCtrlScrollBar::OnLButtonDblClk(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlDoubleClicked(this, x, y, modifiers))
        return true;
    // The second of two quick clicks acts as a normal press, so fast clicking on an arrow steps
    // each time.
    return Press(x, y, modifiers);
}

bool CZOVCtrlScrollBar::OnLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    // The capture goes first, so that a consumed release still ends the repeat.
    if (CHfcMouse* mouse = HfcGetMouse();
        mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this))
        mouse->ReleaseCapture();
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    return true;
}

bool CZOVCtrlScrollBar::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    const int p = Along(x, y);
    if (m_pressedPart == kPartThumb) {
        // Take a button of 16, no inset, a travel of 180 and a range of 0 to 90. A press at 50
        // with the thumb at 16, moved to 140, gives a new start of 106. Then t is 90, and 90 * 90
        // / 180 asks for position 45.
        const int newStart = p - m_pressPos + m_thumbStart;
        const int t = std::max(0, std::min(newStart - m_buttonSize - InsetStart(), m_travel));
        int wanted = 0;
        if (m_travel > 0)
            wanted = m_min + static_cast<int>(static_cast<std::int64_t>(m_positionCount - 1) * t /
                                              m_travel);
        SetPosition(wanted);
        // The start is stored unclamped, so a pointer dragged past the end has to come back the
        // same distance before the thumb follows again.
        m_thumbStart = newStart;
        m_pressPos = p;
        return true;
    }
    if (m_pressedPart == kPartTrackBefore || m_pressedPart == kPartTrackAfter) {
        // Reports nothing yet; Step reads the new pointer position at the next repeat.
        m_pressPos = p;
        return true;
    }
    return false;
}

bool CZOVCtrlScrollBar::OnCaptureReleased(CHfcMouse*) {
    if (m_listener && m_listener->OnControlCaptureReleased(this))
        return true;
    // Ends the press: RepeatTick stops stepping, OnMouseMove stops dragging and Draw shows the
    // arrows unpressed.
    m_pressedPart = kPartNone;
    SetDirty(true);
    return true;
}

// Each repeat starts from m_value, so if the listener does not set the value, the same position is
// reported again.
void CZOVCtrlScrollBar::Step(int part) {
    switch (part) {
    case kPartIncrement:
        SetPosition(m_value + 1);
        break;
    case kPartDecrement:
        SetPosition(m_value - 1);
        break;
    case kPartTrackBefore:
    case kPartTrackAfter:
        // Paging stops once the thumb has reached the pointer.
        if (HitTest(m_pressPos) == part)
            SetPosition(m_value + (part == kPartTrackAfter ? m_pageSize : -m_pageSize));
        break;
    default:
        break;
    }
}

void CZOVCtrlScrollBar::RepeatTick(int elapsed) {
    if (m_pressedPart != kPartNone && m_repeatCountdown > 0) {
        m_repeatCountdown -= elapsed;
        if (m_repeatCountdown <= 0) {
            // The overshoot shortens the next wait: 5 left and 16 passed give -11, then 19. After
            // a gap of 100 the sum is still -65, so a full 30 is used, and one tick makes at most
            // one step.
            m_repeatCountdown += kRepeat;
            if (m_repeatCountdown < 1)
                m_repeatCountdown = kRepeat;
            Step(m_pressedPart);
        }
    }
    // Called on ticks without a press too, so a bar marked dirty by SetValue need not wait for
    // one.
    Update(false, false);
}

// ---- drawing and lifecycle ------------------------------------------------------------

void CZOVCtrlScrollBar::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const int left = m_rect.left, top = m_rect.top;
    const int width = m_rect.Width(), height = m_rect.Height();
    context->ClearRect(m_rect);
    if (m_background)
        context->DrawBmp(left, top, width, height, m_background, m_bgX, m_bgY);
    // A fully transparent track is not filled. The fill runs from button to button and leaves out
    // just the insets across the bar.
    if ((m_trackColour >> 24) != 0) {
        context->SetBrushColor(m_trackColour);
        if (m_vertical)
            context->FillRect(left + m_insetLeft, top + m_buttonSize,
                              width - m_insetRight - m_insetLeft, height - 2 * m_buttonSize);
        else
            context->FillRect(left + m_buttonSize, top + m_insetTop, width - 2 * m_buttonSize,
                              height - m_insetBottom - m_insetTop);
    }
    const bool dim = !m_enabled || m_trackLength <= m_thumbLength;
    std::uint32_t thumb = m_thumbColour;
    // Halves the alpha, 255 becoming 127, and keeps the colour.
    if (dim)
        thumb = (((thumb >> 24) / 2) << 24) | (thumb & 0x00FFFFFFu);
    // ThumbPos returns 0 for a single position, so a thumb that fills the track is placed behind
    // the button and inset directly.
    const int start =
        m_thumbLength < m_trackLength ? ThumbPos(m_value) : m_buttonSize + InsetStart();
    context->SetBrushColor(thumb);
    if (m_vertical)
        context->FillRect(left + m_insetLeft, top + start, m_thickness, m_thumbLength);
    else
        context->FillRect(left + start, top + m_insetTop, m_thumbLength, m_thickness);
    if (m_arrowImage) {
        const int frameWidth = m_arrowImage->Width();
        const int frameHeight = m_arrowImage->Height() / 4;
        const float opacity = dim ? 0.5f : 1.0f;
        // The frame number times the frame height gives the source row: with frames 16 high, a
        // pressed increment arrow starts at 3 * 16 = 48.
        const int decrementFrame = m_pressedPart == kPartDecrement ? 1 : 0;
        const int incrementFrame = m_pressedPart == kPartIncrement ? 3 : 2;
        context->DrawBmpAlpha(left, top, frameWidth, frameHeight, m_arrowImage, opacity, 0,
                              decrementFrame * frameHeight);
        const int ix = m_vertical ? left : m_rect.right - frameWidth;
        const int iy = m_vertical ? m_rect.bottom - frameHeight : top;
        context->DrawBmpAlpha(ix, iy, frameWidth, frameHeight, m_arrowImage, opacity, 0,
                              incrementFrame * frameHeight);
    }
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CZOVCtrlScrollBar::Destroy() {
    m_pressedPart = kPartNone;
    // Leaves the layer and gives up the capture, so that deleting the bar
    // later leaves nothing pointing at it.
    CHfcControl::Destroy();
    // OnCaptureReleased marks the bar dirty, so the flags are cleared after the base call, which
    // gives up the capture.
    m_enabled = false;
    m_dirty = false;
    m_created = false;
}
