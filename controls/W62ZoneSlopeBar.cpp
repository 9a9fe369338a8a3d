/*
 * Shows a value range as a bar and turns mouse drags into edge reports for the listener. A press
 * takes the mouse capture and fills m_drag through ZoneSlopePress; moves then advance it through
 * ZoneSlopeMove until the capture is released. Dragging leaves the four edge fields alone, so the
 * picture follows only when the owner answers with SetData or a setter. Setup has to run first,
 * since it sizes m_marks and supplies the range that clamping and drawing use.
 */
#include "controls/W62ZoneSlopeBar.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

namespace {
constexpr float kSlopeOpacity = 0.7f;
} // namespace

W62ZoneSlopeBar::W62ZoneSlopeBar() = default;

W62ZoneSlopeBar::~W62ZoneSlopeBar() = default;

bool W62ZoneSlopeBar::Setup(const W62ZoneSlopeBarParam* param, int id, int tag) {
    if (!param)
        return false;
    m_param = *param;
    W62ZoneSlopeBarParam& p = m_param;
    // A zero size falls back to the image's own size, and stays zero without an image.
    if (p.width == 0 && p.background)
        p.width = p.background->Width();
    if (p.height == 0 && p.background)
        p.height = p.background->Height();
    if (p.barWidth == 0 && p.zoneImage)
        p.barWidth = p.zoneImage->Width();
    if (p.barHeight == 0 && p.zoneImage)
        p.barHeight = p.zoneImage->Height();
    m_min = p.minimum;
    m_max = p.maximum;
    m_zoneBottom = m_bottomSlopeEnd = p.minimum;
    m_zoneTop = m_topSlopeStart = p.maximum;
    // One slot per value, indexed by value - minimum; a reversed range gives none rather than a
    // huge size_t.
    m_marks.assign(static_cast<size_t>(std::max(p.maximum - p.minimum + 1, 0)), 0);
    m_drag = ZoneSlopeDrag{};
    m_rect.Set(p.x, p.y, p.x + p.width, p.y + p.height);
    m_frameRect = m_rect;
    m_id = id;
    m_tag = tag;
    m_dirty = true;
    m_enabled = true;
    m_created = true;
    return true;
}

int W62ZoneSlopeBar::Clamp(int value) const {
    // std::clamp needs its bounds in order, so a reversed range yields minimum.
    return std::clamp(value, m_param.minimum, std::max(m_param.minimum, m_param.maximum));
}

void W62ZoneSlopeBar::SetZoneBottom(int value, bool redraw) {
    m_zoneBottom = Clamp(value);
    if (redraw)
        SetDirty(true);
}

void W62ZoneSlopeBar::SetZoneTop(int value, bool redraw) {
    m_zoneTop = Clamp(value);
    if (redraw)
        SetDirty(true);
}

void W62ZoneSlopeBar::SetBottomSlopeEnd(int value, bool redraw) {
    m_bottomSlopeEnd = Clamp(value);
    if (redraw)
        SetDirty(true);
}

void W62ZoneSlopeBar::SetTopSlopeStart(int value, bool redraw) {
    m_topSlopeStart = Clamp(value);
    if (redraw)
        SetDirty(true);
}

void W62ZoneSlopeBar::SetData(void* data, bool redraw) {
    if (!data)
        return;
    const auto* record = static_cast<const ZoneSlopeReport*>(data);
    // The setters get false so that a redraw is requested once, at the end.
    switch (record->code) {
    case kZoneBottom:
        SetZoneBottom(record->value, false);
        break;
    case kZoneTop:
        SetZoneTop(record->value, false);
        break;
    case kBottomSlopeEnd:
        SetBottomSlopeEnd(record->value, false);
        break;
    case kTopSlopeStart:
        SetTopSlopeStart(record->value, false);
        break;
    // The empty check matters after Destroy, which clears the marks but leaves m_param's range in
    // place.
    case kZoneSlopeMarkPlayed:
    case kZoneSlopeMarkReleased:
        // Values outside the range (a note the bar does not cover) are ignored.
        if (record->value >= m_param.minimum && record->value <= m_param.maximum &&
            !m_marks.empty())
            m_marks[record->value - m_param.minimum] =
                record->code == kZoneSlopeMarkPlayed ? 1 : -1;
        break;
    case kZoneSlopeClearMarks:
        std::fill(m_marks.begin(), m_marks.end(), 0);
        break;
    default:
        break;
    }
    if (redraw)
        SetDirty(true);
}

int W62ZoneSlopeBar::GetMark(int value) const {
    if (value < m_param.minimum || value > m_param.maximum || m_marks.empty())
        return 0;
    return m_marks[value - m_param.minimum];
}

ZoneSlopeState W62ZoneSlopeBar::State() const {
    return {m_param.minimum,  m_param.maximum,        m_param.barX,
            m_param.barWidth, m_param.dragResolution, m_zoneBottom,
            m_zoneTop,        m_bottomSlopeEnd,       m_topSlopeStart};
}

bool W62ZoneSlopeBar::InBar(int x, int y) const {
    // The hit area reaches a little past the bar vertically: barY 10 and barHeight 20 accept y
    // from 8 to 33.
    return m_param.barX <= x && x < m_param.barX + m_param.barWidth && m_param.barY - 2 <= y &&
           y < m_param.barY + m_param.barHeight + 4;
}

bool W62ZoneSlopeBar::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (!m_enabled)
        return false;
    ElapsedFactor(); // stamps the start of the drag
    if (!InBar(x, y))
        return false;
    // A listener that answers true takes over the click, so neither capture nor drag begins.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    KillKeyFocus();
    ZoneSlopeReport report{};
    ZoneSlopePress(State(), x, m_drag, report.value);
    report.code = m_drag.code;
    // A press jumps the grabbed edge to the pressed value.
    if (m_listener)
        m_listener->OnControlTextCommitted(this, &report);
    return true;
}

bool W62ZoneSlopeBar::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (InBar(x, y))
        return m_listener && m_listener->OnControlDoubleClicked(this, x, y, modifiers);
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool W62ZoneSlopeBar::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    bool answer = false;
    if (InBar(x, y) && m_listener)
        answer = m_listener->OnControlMouseMove(this, x, y, modifiers);
    // There is no InBar test from here on, so a drag carries on when the pointer leaves the bar.
    if (!m_enabled || m_drag.code < 0)
        return answer;
    if (x == m_drag.lastX)
        return true;
    const double f = ElapsedFactor();
    ZoneSlopeReport report{m_drag.code, 0};
    // ZoneSlopeMove comes before the listener test so that m_drag keeps up with the pointer even
    // without a listener.
    if (ZoneSlopeMove(State(), m_drag, x, (modifiers & kHfcModShift) != 0, f, report.value) &&
        m_listener)
        m_listener->OnControlTextCommitted(this, &report);
    return true;
}

bool W62ZoneSlopeBar::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    if (!m_enabled || !mouse || mouse->GetCaptureHolder() != static_cast<CHfcMouseListener*>(this))
        return false;
    // The grabbed edge is let go in OnCaptureReleased, not here, so each path that calls it ends
    // the drag alike.
    mouse->ReleaseCapture();
    return true;
}

bool W62ZoneSlopeBar::OnCaptureReleased(CHfcMouse*) {
    m_drag.code = -1;
    return true;
}

void W62ZoneSlopeBar::Destroy() {
    m_marks.clear();
    m_created = false;
    CHfcControl::Destroy();
}

void W62ZoneSlopeBar::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const W62ZoneSlopeBarParam& p = m_param;
    const int L = m_rect.left, T = m_rect.top;
    context->ClearRect(m_rect);
    if (p.background)
        context->DrawBmp(L + p.bgX, T + p.bgY, m_rect.Width(), m_rect.Height(), p.background, p.bgX,
                         p.bgY);
    if (!m_enabled)
        return;
    const ZoneSlopeState s = State();
    const float cw = s.CellWidth();
    // BarX scales the value itself, so the minimum's offset is taken off to put it at the bar's
    // left edge.
    const int xm = s.BarX(p.minimum);
    // One band of the bar from value `from` to value `to`.
    auto band = [&](int from, int to, CHfcBmp* image, float opacity) {
        if (!image)
            return;
        const int x0 = s.BarX(from), x1 = s.BarX(to);
        // The width runs through the last cell: with cw 2 and minimum 0, values 32 to 63 give 2 -
        // 64 + 126 + 1 = 65 pixels. The source x moves with the band, so the image stays aligned
        // with the bar.
        context->DrawBmpAlpha(L + p.barX + x0 - xm, T + p.barY, static_cast<int>(cw) - x0 + x1 + 1,
                              p.barHeight, image, opacity, x0 - xm, 0);
    };
    // The slopes show the zone image tinted by the slope image, the core the plain zone image.
    if (m_zoneBottom <= m_zoneTop) {
        band(m_zoneBottom, m_zoneTop, p.zoneImage, 1.0f);
        band(m_zoneBottom, m_zoneTop, p.slopeImage, kSlopeOpacity);
    }
    // If the slopes' inner ends cross, there is no core and the whole zone stays tinted.
    if (m_bottomSlopeEnd <= m_topSlopeStart)
        band(m_bottomSlopeEnd, m_topSlopeStart, p.zoneImage, 1.0f);
    const float left = static_cast<float>(L + p.barX), top = static_cast<float>(T + p.barY);
    const float height = static_cast<float>(p.barHeight);
    for (int i = 0; i < static_cast<int>(m_marks.size()); ++i) {
        // Released marks (-1) are kept for GetMark but not drawn.
        if (m_marks[i] != 1)
            continue;
        const std::uint32_t colour =
            i < m_zoneBottom || i > m_zoneTop ? p.outsideColour : p.insideColour;
        // Halves only the alpha byte, for example 0xFF to 0x7F, and keeps the colour.
        const std::uint32_t halfAlpha = ((colour >> 24) / 2) << 24 | (colour & 0x00FFFFFFu);
        context->SetBrushColor(halfAlpha);
        // A fainter strip three cells wide goes first, then the full-alpha cell over its middle:
        // with cw 2 and i 10, offsets 18 to 24 and 20 to 22.
        context->FillRect(left + static_cast<float>(i) * cw - cw, top, 3 * cw, height);
        context->SetBrushColor(colour);
        context->FillRect(left + static_cast<float>(i) * cw, top, cw, height);
    }
}
