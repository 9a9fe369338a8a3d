/*
 * Holds a filter's cutoff and resonance as one draggable point and paints the response curve they
 * give. SetPoint stores the values and calls RecomputePositions, whose results HitTest and
 * DrawPoints read. Draw runs through virtual steps, so a derived class can replace the response,
 * the band or the points while the mouse handling stays here. A press opens an edit and takes the
 * capture, moves report wanted values, and OnCaptureReleased closes the edit.
 */
#include "controls/CQWCtrlFilterGraph.h"

#include "controls/GraphColour.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

namespace {
// The band behind the dragged point; drawn unscaled even while disabled.
constexpr std::uint32_t kDragBandColour = 0x30A5ACB3u;
} // namespace

CQWCtrlFilterGraph::CQWCtrlFilterGraph() = default;

CQWCtrlFilterGraph::~CQWCtrlFilterGraph() {
    FreeArrays();
}

// Once emptied, Draw, SetPoint and GetPoint back out, and HitTest finds nothing because its loop
// is also bounded by the positions.
void CQWCtrlFilterGraph::FreeArrays() {
    m_points.clear();
    m_positions.clear();
}

FilterGeometry CQWCtrlFilterGraph::Geometry() const {
    return {m_param.width, m_param.height, m_param.boxSize, m_param.minimum, m_param.maximum, m_k};
}

std::uint32_t CQWCtrlFilterGraph::DrawColour(std::uint32_t argb) const {
    return m_enabled ? argb : ScaleAlpha(argb, m_disabledOpacity);
}

bool CQWCtrlFilterGraph::Setup(const QWCtrlFilterGraphParam* param, int id, int tag) {
    if (!param || param->width <= 0 || param->height <= 0 || m_pointCount <= 0)
        return false;
    m_param = *param;
    // The control is larger than the graph area: two pixels more at the left and top, four at the
    // right and bottom. Draw therefore shifts the image offsets by -2 to keep the pictures
    // aligned.
    m_rect.Set(m_param.x - 2, m_param.y - 2, m_param.x + m_param.width + 4,
               m_param.y + m_param.height + 4);
    m_frameRect = m_rect;
    m_min = m_param.minimum;
    m_max = m_param.maximum;
    m_k = m_param.dragResolution;
    // Two points are kept; only point 0 is drawn, hit and dragged.
    m_points.assign(2, GraphPoint{0, 0, 0});
    m_points[1].index = 1;
    m_positions.assign(2, GraphPosition{0, 0});
    m_type = m_param.filterType;
    if (m_type >= 0 && m_type <= 3)
        m_pointCount = 1;
    m_id = id;
    m_tag = tag;
    m_dirty = true;
    m_enabled = true;
    m_created = true;
    m_readOnly = false;
    return true;
}

// The type is stored unchecked. A value outside 0..4 makes Draw leave out the curve but still show
// the point.
void CQWCtrlFilterGraph::SetFilterType(int type, bool redraw) {
    m_type = type;
    if (type >= 0 && type <= 3)
        m_pointCount = 1;
    if (redraw)
        SetDirty(true);
}

void CQWCtrlFilterGraph::SetPoint(int index, const GraphPoint& point, bool redraw) {
    // The bound is inclusive: with m_pointCount at 1, index 1 is accepted and lands in the second
    // of the two entries Setup allocates. Raising the count means allocating more entries too.
    if (m_points.empty() || index < 0 || index > m_pointCount)
        return;
    m_points[index].index = index;
    m_points[index].level = point.level;
    m_points[index].time = point.time;
    RecomputePositions();
    m_lastSet = index;
    if (redraw)
        SetDirty(true);
}

void CQWCtrlFilterGraph::SetData(void* data, bool redraw) {
    if (!data)
        return;
    const auto* point = static_cast<const GraphPoint*>(data);
    SetPoint(point->index, *point, redraw);
}

bool CQWCtrlFilterGraph::GetPoint(GraphPoint* out, int index) const {
    if (!out || index < 0 || index >= static_cast<int>(m_points.size()))
        return false;
    *out = m_points[index];
    return true;
}

// Needs m_positions to be as long as m_points, which Setup ensures. An override has to fill the
// same array's role for HitTest and DrawPoints.
void CQWCtrlFilterGraph::RecomputePositions() {
    for (size_t i = 0; i < m_points.size(); ++i)
        m_positions[i] = FilterPointPosition(Geometry(), m_points[i]);
}

int CQWCtrlFilterGraph::HitTest(int x, int y) {
    for (int i = 0; i < m_pointCount && i < static_cast<int>(m_positions.size()); ++i) {
        if (FilterHitTest(Geometry(), m_positions[i], x, y))
            return i;
    }
    return -2;
}

bool CQWCtrlFilterGraph::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_readOnly)
        return false;
    ElapsedFactor(); // stamps the start of the drag
    const int hit = HitTest(x, y);
    // The listener is asked first and can claim the click, in which case no drag begins even on a
    // hit.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers)) {
        KillKeyFocus();
        return true;
    }
    if (hit < 0)
        return false;
    m_drag.index = hit;
    // Taken before the callbacks, so the drag is measured from the values at the press whatever
    // the listener sets in between.
    GraphPoint current{hit, m_points[hit].level, m_points[hit].time};
    if (m_listener) {
        // Opens the edit ahead of the first commit; OnCaptureReleased sends the matching end.
        m_listener->OnControlBeginEdit(this);
        m_listener->OnControlTextCommitted(this, &current);
    }
    // With the capture held, moves outside the graph keep arriving, and OnMouseMove treats only
    // the capture holder's moves as a drag.
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    if (CHfcKey* key = HfcGetKey())
        key->KillFocus();
    KillKeyFocus();
    BeginGraphDrag(m_drag, current, m_param.maximum, m_param.boxSize, m_k, x, y);
    return true;
}

bool CQWCtrlFilterGraph::OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_readOnly)
        return true;
    if (!mouse || mouse->GetCaptureHolder() != static_cast<CHfcMouseListener*>(this) ||
        m_drag.index < 0) {
        if (m_listener)
            m_listener->OnControlMouseMove(this, x, y, modifiers);
        return true;
    }
    const double f = ElapsedFactor();
    GraphPoint wanted{};
    // A false result means there is nothing to report, so the listener gets no commit for that
    // move.
    if (FilterDragMove(Geometry(), m_drag, x, y, (modifiers & kHfcModShift) != 0, f, wanted) &&
        m_listener)
        m_listener->OnControlTextCommitted(this, &wanted);
    return true;
}

bool CQWCtrlFilterGraph::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    if (mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this))
        mouse->ReleaseCapture();
    return true;
}

bool CQWCtrlFilterGraph::OnCaptureReleased(CHfcMouse* mouse) {
    if (mouse)
        mouse->SetCursor(0);
    const int index = m_drag.index;
    if (index >= 0 && index < static_cast<int>(m_points.size()) && m_listener) {
        GraphPoint current = m_points[index];
        current.index = index;
        m_listener->OnControlTextCommitted(this, &current);
        m_listener->OnControlEndEdit(this);
    }
    m_drag.index = -2;
    SetDirty(true); // the drag band goes
    // Sent for every release, even when no point was dragged. It comes after the reset, so
    // GetDragIndex already returns -2 for the listener.
    if (m_listener)
        m_listener->OnControlCaptureReleased(this);
    return true;
}

void CQWCtrlFilterGraph::Destroy() {
    FreeArrays();
    m_created = false;
    m_param = QWCtrlFilterGraphParam{};
    CHfcControl::Destroy();
}

// The band goes under the curve and the point goes on top. Both images use the same offset, so the
// frame image lines up with the background.
void CQWCtrlFilterGraph::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || m_points.empty())
        return;
    const float opacity = m_enabled ? 1.0f : m_disabledOpacity;
    const int w = m_rect.Width(), h = m_rect.Height();
    if (m_param.background)
        context->DrawBmpAlpha(m_rect.left, m_rect.top, w, h, m_param.background, opacity,
                              m_param.bgX - 2, m_param.bgY - 2);
    else
        context->ClearRect(m_rect);
    if (m_param.frameImage)
        context->DrawBmpAlpha(m_rect.left, m_rect.top, w, h, m_param.frameImage, opacity,
                              m_param.bgX - 2, m_param.bgY - 2);
    DrawDragBand(context);
    // The point's time is halved with integer division, so 101 gives 50, and is then mapped. The
    // level is centred on 99: a level of 150 becomes a resonance of 51, and 99 becomes 0.
    const int cutoff = MapCutoff(m_points[0].time / 2);
    const int resonance = m_points[0].level - 99;
    // Type 4 has no curve of its own: it borrows type 3 with the resonance fixed at 99, so the
    // stored level has no effect on it.
    if (m_type >= 0 && m_type <= 3)
        ComputeResponse(context, cutoff, resonance, m_type);
    else if (m_type == 4)
        ComputeResponse(context, cutoff, 99, 3);
    if (m_type != 4)
        DrawPoints(context);
}

void CQWCtrlFilterGraph::DrawDragBand(CHfcDrawContext* context) {
    if (m_drag.index < 0)
        return;
    context->SetBrushColor(kDragBandColour);
    // Covers the upper half of the graph over its full width, wherever the point is.
    context->FillRect(m_param.x - 1, m_param.y, m_param.width + 3, m_param.height / 2);
}

void CQWCtrlFilterGraph::DrawPoints(CHfcDrawContext* context) {
    const float opacity = m_enabled ? 1.0f : m_disabledOpacity;
    const int s = m_param.boxSize;
    auto drawPoint = [&](int i) {
        // Centres the box on the point: with x = 100, a position of 30 and s = 9, bx is 126 and
        // the box covers 126 to 134.
        const int bx = m_param.x + m_positions[i].x - s / 2;
        const int by = m_param.y + m_positions[i].y - s / 2;
        context->SetBrushColor(DrawColour(m_param.pointFillColour));
        context->FillRect(bx, by, s, s);
        context->SetPenWidth(1.0f);
        context->SetPenColor(DrawColour(m_param.pointFrameColour));
        context->DrawRect(bx, by, s, s);
        if (m_param.nameImage)
            context->DrawBmpAlpha(bx + 2, by + 2, m_param.nameImage->Width(),
                                  m_param.nameImage->Height(), m_param.nameImage, opacity, 0, 0);
    };
    // The dragged point goes over the others.
    for (int i = 0; i < m_pointCount && i < static_cast<int>(m_positions.size()); ++i) {
        if (i != m_drag.index)
            drawPoint(i);
    }
    if (m_drag.index >= 0 && m_drag.index < m_pointCount)
        drawPoint(m_drag.index);
}

void CQWCtrlFilterGraph::ComputeResponse(CHfcDrawContext* context, int cutoff, int resonance, int) {
    // The plain graph shows a four-pole low pass; the instrument's graphs
    // override this with their own model.
    DrawResponse(context,
                 ComputeFourPoleResponse(m_param.width, m_param.height, cutoff, resonance));
}

// Each stroke is a thick fill line from the curve down to its bottom, then a thin piece of curve
// ending at the same place. The fill goes first so that it does not hide its own piece.
// Coordinates count from the control's corner, not from m_param.x and m_param.y.
void CQWCtrlFilterGraph::DrawResponse(CHfcDrawContext* context, const FilterResponse& response) {
    const float left = static_cast<float>(m_rect.left), top = static_cast<float>(m_rect.top);
    for (const FilterStroke& stroke : response.strokes) {
        context->SetPenWidth(4.0f);
        context->SetPenColor(DrawColour(m_param.fillColour));
        context->MoveTo(left + stroke.x, top + stroke.y);
        context->LineTo(left + stroke.x, top + stroke.bottom);
        context->SetPenWidth(0.5f);
        context->SetPenColor(DrawColour(m_param.lineColour));
        context->MoveTo(left + stroke.fromX, top + stroke.fromY);
        context->LineTo(left + stroke.x, top + stroke.y);
    }
    // Also leaves the width at 0.5 when the response had no strokes.
    context->SetPenWidth(0.5f);
}

void CQWCtrlFilterGraph::DrawFocusMarker(CHfcDrawContext*, int) {}

// Receives the halved time from Draw and passes it on unchanged; a derived class can override it
// to use another cutoff scale.
int CQWCtrlFilterGraph::MapCutoff(int value) {
    return value;
}

// Paints the background over the graph area so that a hidden graph leaves no picture behind;
// without a background nothing is painted.
void CQWCtrlFilterGraph::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.background,
                         m_param.bgX, m_param.bgY);
}
