/*
 * Keeps an envelope's points with the pixel positions worked out from them, paints them as a
 * filled curve, and turns mouse drags into edit requests. Setup gives the points, positions and
 * grab flags the same length, which the indexing in Draw and Press relies on. Press picks a point
 * and takes the mouse capture, OnMouseMove reports wanted values while the capture lasts, and
 * OnCaptureReleased closes the edit. m_drag.index ties these steps together and is -2 between
 * drags.
 */
#include "controls/CQWCtrlEnvelopeGraph.h"

#include <algorithm>

#include "controls/GraphColour.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

namespace {
// The band behind the dragged point's time span.
constexpr std::uint32_t kDragBandColour = 0x25A5ACB3u;
} // namespace

CQWCtrlEnvelopeGraph::CQWCtrlEnvelopeGraph() = default;

CQWCtrlEnvelopeGraph::~CQWCtrlEnvelopeGraph() {
    FreeArrays();
}

// Empty vectors are the sign of an unusable graph: SetPoint, GetPoint and Draw return early on
// them, and Press then counts as a miss.
void CQWCtrlEnvelopeGraph::FreeArrays() {
    m_points.clear();
    m_positions.clear();
    m_grabFlags.clear();
}

EnvelopeGeometry CQWCtrlEnvelopeGraph::Geometry() const {
    return {m_param.width,
            m_param.height,
            m_param.boxSize,
            m_param.pointCount,
            m_param.minimum,
            m_param.maximum,
            m_k};
}

bool CQWCtrlEnvelopeGraph::Setup(const QWCtrlEnvelopeGraphParam* param, int id, int tag) {
    // The record is checked before anything is stored, so a refused one leaves the graph as it
    // was.
    if (!param || param->width <= 0 || param->height <= 0 || param->pointCount <= 1)
        return false;
    m_param = *param;
    const int n = m_param.pointCount;
    // The flags are kept as our own copy so the record's array need not outlive the graph.
    m_grabFlags.assign(static_cast<size_t>(n), 0);
    // Without an array the flags stay zero and Draw gives each point the small mark instead of a
    // box. m_param.grabFlags still holds the caller's pointer, so read m_grabFlags instead.
    if (m_param.grabFlags)
        m_grabFlags.assign(m_param.grabFlags, m_param.grabFlags + n);
    // The control reaches past the graph area on all sides: with x = 10 and width = 100 it runs
    // from 8 to 114. Point positions still count from m_param.x and m_param.y, not from this
    // rectangle.
    m_rect.Set(m_param.x - 2, m_param.y - 2, m_param.x + m_param.width + 4,
               m_param.y + m_param.height + 4);
    m_frameRect = m_rect;
    m_min = m_param.minimum;
    m_max = m_param.maximum;
    m_k = m_param.dragResolution;
    m_points.assign(static_cast<size_t>(n), GraphPoint{0, 0, 0});
    // Positions stay at zero until the first SetPoint computes them.
    m_positions.assign(static_cast<size_t>(n), GraphPosition{0, 0});
    m_id = id;
    m_tag = tag;
    m_dirty = true;
    m_enabled = true;
    m_created = true;
    m_readOnly = false;
    return true;
}

void CQWCtrlEnvelopeGraph::SetPoint(int index, const GraphPoint& point, bool redraw) {
    if (m_points.empty() || index < 0 || index >= static_cast<int>(m_points.size()))
        return;
    m_points[index].index = index;
    m_points[index].level = point.level;
    m_points[index].time = point.time;
    // Takes the whole arrays, so one changed point refreshes every position. Draw and the hit test
    // read only these positions, so they must never lag behind m_points.
    ComputeEnvelopePositions(Geometry(), m_points.data(), m_positions.data());
    if (redraw)
        SetDirty(true);
}

void CQWCtrlEnvelopeGraph::SetData(void* data, bool redraw) {
    if (!data)
        return;
    const auto* point = static_cast<const GraphPoint*>(data);
    SetPoint(point->index, *point, redraw);
}

bool CQWCtrlEnvelopeGraph::GetPoint(GraphPoint* out, int index) const {
    if (!out || m_points.empty() || index < 0 || index >= static_cast<int>(m_points.size()))
        return false;
    *out = {index, m_points[index].level, m_points[index].time};
    return true;
}

// Shared by single and double clicks. The listener may claim the click before a drag starts;
// otherwise a hit on a point opens an edit that stays open until OnCaptureReleased.
bool CQWCtrlEnvelopeGraph::Press(int x, int y, int modifiers, bool doubleClick) {
    if (m_readOnly)
        return false;
    ElapsedFactor(); // stamps the start of the drag
    const int hit = m_positions.empty()
                        ? -2
                        : EnvelopeHitTest(Geometry(), m_positions.data(), m_grabFlags.data(), x, y);
    CHfcKey* key = HfcGetKey();
    // A true answer means the listener has dealt with the click, so no drag starts even if a point
    // was hit. Only a single click drops the key focus here.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers)) {
        if (!doubleClick && key)
            key->KillFocus();
        return true;
    }
    if (hit < 0)
        return false;
    m_lastPressed = hit;
    m_drag.index = hit;
    // Copied before the callbacks, so the drag starts from the values at the press even if the
    // listener sets the point meanwhile.
    GraphPoint current{hit, m_points[hit].level, m_points[hit].time};
    if (m_listener) {
        // Begin comes before the first commit, so that every commit of a drag lies between it and
        // the matching OnControlEndEdit.
        m_listener->OnControlBeginEdit(this);
        m_listener->OnControlTextCommitted(this, &current);
    }
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    if (key)
        key->KillFocus();
    KillKeyFocus();
    BeginGraphDrag(m_drag, current, m_param.maximum, m_param.boxSize, m_k, x, y);
    return true;
}

bool CQWCtrlEnvelopeGraph::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    return Press(x, y, modifiers, false);
}

bool CQWCtrlEnvelopeGraph::OnLButtonDblClk(CHfcMouse*, int x, int y, int modifiers) {
    return Press(x, y, modifiers, true);
}

bool CQWCtrlEnvelopeGraph::OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_readOnly)
        return true;
    // Without the capture or a picked point this is plain hovering, which the listener hears about
    // as a mouse move and not as an edit.
    if (!mouse || mouse->GetCaptureHolder() != static_cast<CHfcMouseListener*>(this) ||
        m_drag.index < 0) {
        if (m_listener)
            m_listener->OnControlMouseMove(this, x, y, modifiers);
        return true;
    }
    const double f = ElapsedFactor();
    GraphPoint wanted{};
    if (EnvelopeDragMove(Geometry(), m_drag, x, y, (modifiers & kHfcModShift) != 0, f, wanted) &&
        m_listener)
        m_listener->OnControlTextCommitted(this, &wanted);
    return true;
}

// Only gives the capture back; the closing commit, the end of the edit and the reset of the drag
// are all in OnCaptureReleased.
bool CQWCtrlEnvelopeGraph::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    if (mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this))
        mouse->ReleaseCapture();
    return true;
}

bool CQWCtrlEnvelopeGraph::OnCaptureReleased(CHfcMouse* mouse) {
    if (mouse)
        mouse->SetCursor(0);
    const int index = m_drag.index;
    if (index >= 0 && index < static_cast<int>(m_points.size()) && m_listener) {
        // The point where the user let go: the drag's last wanted point. The
        // stored point follows the model only at the next refresh, so after
        // a quick drag it may still hold an earlier level.
        GraphPoint current{index, m_drag.lastLevel, m_drag.lastTime};
        m_listener->OnControlTextCommitted(this, &current);
        m_listener->OnControlEndEdit(this);
    }
    // Reset after the callbacks, so the listener can still read the dragged index during them. A
    // further release without a new press then sends no commit.
    m_drag.index = -2;
    SetDirty(true); // the drag band goes
    return true;
}

void CQWCtrlEnvelopeGraph::Destroy() {
    FreeArrays();
    m_created = false;
    m_param = QWCtrlEnvelopeGraphParam{};
    CHfcControl::Destroy();
}

// Paints from back to front: background, drag band, filled area, curve, then point marks. A
// disabled graph fades bitmaps through opacity and colours through their alpha.
void CQWCtrlEnvelopeGraph::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || m_positions.empty())
        return;
    const float opacity = m_enabled ? 1.0f : m_disabledOpacity;
    auto colour = [this](std::uint32_t argb) {
        return m_enabled ? argb : ScaleAlpha(argb, m_disabledOpacity);
    };
    const QWCtrlEnvelopeGraphParam& p = m_param;
    const int x0 = p.x, y0 = p.y;
    const int s = p.boxSize;
    const int n = p.pointCount;
    const int step = Geometry().Step();
    const GraphPosition* pos = m_positions.data();

    if (p.background)
        context->DrawBmpAlpha(m_rect.left, m_rect.top, m_rect.Width() + 4, m_rect.Height() + 4,
                              p.background, opacity, p.bgX - 2, p.bgY - 2);
    else
        context->ClearRect(m_rect);

    if (m_drag.index >= 0 && m_drag.index < n) {
        const int i = m_drag.index;
        // The band starts at the previous point, since a drag changes the span from there. With x0
        // = 100 and s = 10, a previous point at 40 gives 135; for point 0 at 5 the result 95 is
        // raised to the control's left edge, 98.
        int bandX = i == 0 ? x0 + pos[0].x - s : x0 + pos[i - 1].x - s / 2;
        if (bandX < m_rect.left)
            bandX = m_rect.left;
        context->SetBrushColor(colour(kDragBandColour));
        context->FillRect(bandX, y0 - 1, s + step, p.height - s + 11);
    }

    // The area under the curve as one-pixel vertical lines down (or up) to the baseline.
    context->SetPenWidth(1.0f);
    context->SetPenColor(colour(p.fillColour));
    context->SetBrushColor(colour(p.fillColour));
    // With y0 = 20 and height = 80 the baseline is 60 for signed levels and 100 otherwise.
    const float baseline = static_cast<float>(p.levelMode == 1 ? y0 + p.height / 2 : y0 + p.height);
    auto column = [context, baseline](float x, float y) {
        context->MoveTo(x, y);
        context->LineTo(x, baseline);
    };
    // Only the columns inside the graph are drawn: points placed far outside
    // it (values out of their range) must not cost a column each.
    const long long lo = static_cast<long long>(x0) - 1;
    const long long hi = static_cast<long long>(x0) + p.width + 1;
    // Fills the strip left of the first point at that point's height. A box size of 10 gives four
    // columns, x0 + 1 to x0 + 4; below 4 there are none.
    for (int x = x0 + 1; s / 2 > 1 && x <= x0 + s / 2 - 1; ++x)
        column(static_cast<float>(x), static_cast<float>(y0 + pos[0].y));
    for (int i = 0; i + 1 < n; ++i) {
        const int dx = pos[i + 1].x - pos[i].x;
        const float slope =
            dx != 0 ? static_cast<float>(pos[i + 1].y - pos[i].y) / static_cast<float>(dx) : 0.0f;
        // Worked out in 64 bits because positions may lie far outside the graph. With x0 = 100, lo
        // is 99, so a segment starting at -1000 has start = -900 and k begins at 999.
        const long long start = static_cast<long long>(x0) + pos[i].x;
        const long long to = std::min<long long>(dx, hi - start + 1);
        // Stops before the next point's own column, which the next segment or the tail draws; a
        // translucent fill would otherwise be blended twice there. Segments of zero or negative
        // width draw nothing.
        for (long long k = std::max(0LL, lo - start); k < to; ++k)
            column(static_cast<float>(start + k),
                   static_cast<float>(y0 + pos[i].y) + static_cast<float>(k) * slope);
    }
    const long long lastStart = static_cast<long long>(x0) + pos[n - 1].x;
    // The tail holds the last point's level up to x0 + width - 5, just short of where the curve
    // line ends.
    const long long lastFrom =
        std::min(static_cast<long long>(p.width) - pos[n - 1].x - 5, hi - lastStart);
    for (long long k = lastFrom; k >= std::max(0LL, lo - lastStart); --k)
        column(static_cast<float>(lastStart + k), static_cast<float>(y0 + pos[n - 1].y));

    context->SetPenColor(colour(p.lineColour));
    context->MoveTo(x0 + pos[0].x, y0 + pos[0].y);
    for (int i = 1; i < n; ++i)
        context->LineTo(x0 + pos[i].x, y0 + pos[i].y);
    context->LineTo(x0 + p.width - 4, y0 + pos[n - 1].y);

    // The name image is cut into six cells, so points from the seventh on get a box without a
    // name.
    const int cellHeight = p.nameImage ? p.nameImage->Height() / 6 : 0;
    for (int i = 0; i < n; ++i) {
        if (m_grabFlags[i]) {
            context->SetBrushColor(colour(p.pointFillColour));
            context->FillRect(x0 + pos[i].x - s / 2, y0 + pos[i].y - s / 2, s, s);
            context->SetPenColor(colour(p.pointFrameColour));
            context->DrawRect(x0 + pos[i].x - s / 2, y0 + pos[i].y - s / 2, s, s);
            if (p.nameImage && i < 6)
                context->DrawBmpAlpha(x0 + pos[i].x - 1, y0 + pos[i].y - 2, p.nameImage->Width(),
                                      cellHeight, p.nameImage, opacity, 0, i * cellHeight);
        } else {
            context->SetBrushColor(colour(p.pointFillColour));
            context->FillRect(x0 + pos[i].x - 2, y0 + pos[i].y - 2, 5, 5);
        }
    }
}

void CQWCtrlEnvelopeGraph::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.background,
                         m_param.bgX, m_param.bgY);
}
