/*
 * Keeps four points of a keyboard-tracking curve and draws the curve they give over a background
 * and a keyboard strip. Setup copies the record and creates the points; the bitmaps stay the
 * caller's. Each SetPoint, direct or through SetData, recomputes the whole curve, and Draw only
 * reads the result. An empty point list means the graph is not set up, and the point and draw
 * methods then do nothing.
 */
#include "controls/CQWCtrlKeyTrkGraph.h"

#include "controls/GraphColour.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"

namespace {
constexpr std::uint32_t kBreakKeyColour = 0xFFA0A0A0u;
constexpr std::uint32_t kVeilColour = 0x80FFFFFFu;

bool IsJump(int level) {
    return level == 100 || level == -100;
}
} // namespace

CQWCtrlKeyTrkGraph::CQWCtrlKeyTrkGraph() = default;

CQWCtrlKeyTrkGraph::~CQWCtrlKeyTrkGraph() = default;

// A null record or an empty area is refused before any member changes. The curve stays at its
// default until the first SetPoint.
bool CQWCtrlKeyTrkGraph::Setup(const QWCtrlKeyTrkGraphParam* param, int id, int tag) {
    if (!param || param->width < 1 || param->height < 1)
        return false;
    m_param = *param;
    m_rect.Set(m_param.x, m_param.y, m_param.x + m_param.width, m_param.y + m_param.height);
    m_frameRect = m_rect;
    m_min = m_param.minimum;
    m_max = m_param.maximum;
    m_points.assign(4, KeyTrkGraphPoint{0, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        m_points[i].index = i;
    m_curve = KeyTrackCurve{};
    m_id = id;
    m_tag = tag;
    m_dirty = true;
    m_enabled = true;
    m_created = true;
    return true;
}

bool CQWCtrlKeyTrkGraph::GetPoint(KeyTrkGraphPoint* out, int index) const {
    if (!out || m_points.empty() || index < 0 || index > 3)
        return false;
    *out = {index, m_points[index].key, m_points[index].slope, m_points[0].switchValue};
    return true;
}

void CQWCtrlKeyTrkGraph::SetPoint(int index, const KeyTrkGraphPoint& point, bool redraw) {
    if (m_points.empty() || index < 0 || index > 3)
        return;
    m_points[index].key = point.key;
    m_points[index].slope = point.slope;
    m_points[index].switchValue = point.switchValue;
    // All three break keys and all four slopes go in again, since a change to one point can move
    // its neighbours' segments. The key of point 3 is stored but plays no part.
    const int32_t keys[3] = {m_points[0].key, m_points[1].key, m_points[2].key};
    const int32_t slopes[4] = {m_points[0].slope, m_points[1].slope, m_points[2].slope,
                               m_points[3].slope};
    ComputeKeyTrackCurve(m_curve, keys, slopes, m_param.variant);
    if (redraw)
        SetDirty(true);
}

void CQWCtrlKeyTrkGraph::SetData(void* data, bool redraw) {
    if (!data)
        return;
    const auto* point = static_cast<const KeyTrkGraphPoint*>(data);
    SetPoint(point->index, *point, redraw);
}

void CQWCtrlKeyTrkGraph::Destroy() {
    m_points.clear();
    m_param = QWCtrlKeyTrkGraphParam{};
    CHfcControl::Destroy();
}

bool CQWCtrlKeyTrkGraph::CurveShown() const {
    if (m_id != 75011 && m_id != 75013)
        return true;
    return !m_points.empty() && m_points[0].switchValue == 1;
}

// Key 0 lies at x + 1 and key 127 at x + width + 1. With a width of 254 a key takes 2 pixels, so
// key 60 lies at x + 121.
float CQWCtrlKeyTrkGraph::KeyX(int key) const {
    const float kx = static_cast<float>(m_param.width) / 127.0f;
    return static_cast<float>(m_param.x) + static_cast<float>(key) * kx + 1.0f;
}

// Levels 99 to -100 run downwards over the height. With a height of 100, level 0 gives 9900 / 199
// = 49, so y + 50. Below a height of 199 the division cuts level 100 to 0, the same row as level
// 99.
int CQWCtrlKeyTrkGraph::LevelY(int level) const {
    return m_param.y + (99 - level) * m_param.height / 199 + 1;
}

void CQWCtrlKeyTrkGraph::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || m_points.empty())
        return;
    const QWCtrlKeyTrkGraphParam& p = m_param;
    auto drawBackground = [&] {
        if (p.background)
            context->DrawBmp(p.x, p.y, p.width, p.height, p.background, p.srcX, p.srcY);
    };
    const int bgHeight = p.background ? p.background->Height() : p.height;
    auto drawKeyStrip = [&] {
        if (p.keyStrip)
            context->DrawBmp(p.x, p.y + bgHeight, p.width, p.keyStrip->Height(), p.keyStrip, p.srcX,
                             p.srcY);
    };
    // The veil also covers 11 pixels below the curve area, where the keyboard strip lies, and the
    // return leaves out the curve.
    if (!m_enabled || !CurveShown()) {
        drawBackground();
        drawKeyStrip();
        context->SetBrushColor(kVeilColour);
        context->FillRect(p.x, p.y, p.width, p.height + 11);
        return;
    }
    drawBackground();
    context->SetPenWidth(1.0f);
    context->SetPenColor(kBreakKeyColour);
    for (int i = 0; i < 3; ++i) {
        const float x = KeyX(m_points[i].key);
        context->MoveTo(x, static_cast<float>(p.y + 1));
        context->LineTo(x, static_cast<float>(p.y + p.height - 1));
    }
    context->SetPenColor(m_enabled ? p.lineColour : ScaleAlpha(p.lineColour, m_disabledOpacity));
    for (int seg = 0; seg < 5; ++seg) {
        // A vertical jump of an inner segment replaces the outer one on its side.
        if (seg == 0 && IsJump(m_curve.end[1].level))
            continue;
        if (seg == 4 && IsJump(m_curve.end[3].level))
            break;
        context->MoveTo(KeyX(m_curve.start[seg].key),
                        static_cast<float>(LevelY(m_curve.start[seg].level)));
        context->LineTo(KeyX(m_curve.end[seg].key),
                        static_cast<float>(LevelY(m_curve.end[seg].level)));
    }
    // Drawn last, so that the strip covers line ends below the area: level -100 lies at y + height
    // + 1.
    drawKeyStrip();
}

void CQWCtrlKeyTrkGraph::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.background,
                         m_param.srcX, m_param.srcY);
}
