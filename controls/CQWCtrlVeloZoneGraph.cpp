/*
 * Stores a stack of velocity zones and paints them as coloured columns with crossfade tails, guide
 * lines and a global range bar. Setup creates the zones, and SetZone or SetData fills them. Each
 * draw turns them into a VeloZoneGeometry and a list of VeloZoneInput, has the layout computed
 * from both, and then draws zone by zone. Zones, inputs and layout boxes share one index order,
 * which the drawing relies on. Zone 0 also carries the global range and the mode for the whole
 * graph.
 */
#include "controls/CQWCtrlVeloZoneGraph.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"

namespace {
constexpr std::uint32_t kGuideColour = 0xFFFA8C89u;
constexpr std::uint32_t kRangeBarColour = 0xFF0060C0u;
constexpr int kMargin = 6;
} // namespace

CQWCtrlVeloZoneGraph::CQWCtrlVeloZoneGraph() = default;

CQWCtrlVeloZoneGraph::~CQWCtrlVeloZoneGraph() = default;

bool CQWCtrlVeloZoneGraph::Setup(const QWCtrlVeloZoneGraphParam* param, int id, int tag) {
    if (!param || param->width < 1 || param->height < 1)
        return false;
    m_param = *param;
    m_rect.Set(m_param.x, m_param.y, m_param.x + m_param.width, m_param.y + m_param.height);
    m_frameRect = m_rect;
    m_min = m_param.minimum;
    m_max = m_param.maximum;
    // A negative count becomes 0, so the graph then has no zones and the division below is
    // skipped. With an area width of 110 and 4 zones, each column is (110 - 10) / 4 = 25 pixels
    // wide.
    const int n = std::max(m_param.zoneCount, 0);
    m_columnWidth = n < 1 ? 2 : (m_param.areaWidth - 10) / n;
    m_range = m_param.maximum - m_param.minimum + 1;
    m_zones.assign(static_cast<size_t>(n), VeloZoneGraphZone{});
    for (int i = 0; i < n; ++i) {
        VeloZoneGraphZone& z = m_zones[i];
        z.index = i;
        z.bottom = 1;
        z.layout[0] = m_range;
        z.layout[1] = m_columnWidth - 2;
        z.layout[2] = 2;
    }
    if (n > 0) {
        // The last zone has no next column to fade into, so it starts without a curve or a
        // crossfade. With a single zone both this and the global range go to zone 0.
        m_zones[n - 1].curve = 2;
        m_zones[n - 1].xfade = 0;
        m_zones[0].globalTop = 127;
        m_zones[0].globalBottom = 0;
    }
    // One byte per zone: MarkActiveZones reads this list with the zone index, so both lists must
    // keep the same length.
    m_markBytes.assign(static_cast<size_t>(n), 1);
    m_id = id;
    m_tag = tag;
    m_dirty = true;
    m_enabled = true;
    m_created = true;
    return true;
}

// Fills only the settings; the layout, follow, mark and box fields come back as 0. The global
// range and the mode are those of zone 0, whichever index is asked for.
bool CQWCtrlVeloZoneGraph::GetZone(VeloZoneGraphZone* out, int index) const {
    if (!out || index < 0 || index >= static_cast<int>(m_zones.size()))
        return false;
    const VeloZoneGraphZone& z = m_zones[index];
    *out = VeloZoneGraphZone{};
    out->index = index;
    out->on = z.on;
    out->bottom = z.bottom;
    out->xfade = z.xfade;
    out->curve = z.curve;
    out->globalTop = m_zones[0].globalTop;
    out->globalBottom = m_zones[0].globalBottom;
    out->mode = m_zones[0].mode;
    return true;
}

void CQWCtrlVeloZoneGraph::SetZone(int index, const VeloZoneGraphZone& zone, bool redraw) {
    if (index < 0 || index >= static_cast<int>(m_zones.size()))
        return;
    // Follow, mark, layout and box fields of the incoming record are ignored, and the zone keeps
    // its own.
    VeloZoneGraphZone& z = m_zones[index];
    z.on = zone.on;
    z.bottom = zone.bottom;
    z.xfade = zone.xfade;
    z.curve = zone.curve;
    z.globalTop = zone.globalTop;
    z.globalBottom = zone.globalBottom;
    z.mode = zone.mode;
    if (redraw)
        SetDirty(true);
}

void CQWCtrlVeloZoneGraph::SetData(void* data, bool redraw) {
    if (!data)
        return;
    const auto* zone = static_cast<const VeloZoneGraphZone*>(data);
    SetZone(zone->index, *zone, redraw);
}

// Acts only on the step from hidden to shown; calls while the marks are shown change nothing. It
// does not set the dirty flag, so the marks appear with the next draw.
void CQWCtrlVeloZoneGraph::MarkActiveZones() {
    if (m_marksShown)
        return;
    m_marksShown = true;
    for (size_t i = 0; i < m_zones.size(); ++i)
        m_zones[i].mark = m_markBytes[i] == 1 ? 1 : 0;
}

void CQWCtrlVeloZoneGraph::ClearZoneMarks() {
    if (!m_marksShown)
        return;
    m_marksShown = false;
    for (VeloZoneGraphZone& z : m_zones)
        z.mark = 0;
}

void CQWCtrlVeloZoneGraph::Destroy() {
    m_zones.clear();
    m_markBytes.clear();
    m_param = QWCtrlVeloZoneGraphParam{};
    CHfcControl::Destroy();
}

bool CQWCtrlVeloZoneGraph::IsDimmed() const {
    // Without zones there is no mode to read, and the switchable graph then counts as dimmed.
    return m_id == 75265 && (m_zones.empty() || m_zones[0].mode != 1);
}

VeloZoneGeometry CQWCtrlVeloZoneGraph::Geometry() const {
    VeloZoneGeometry g{m_param.height, m_param.minimum, m_param.maximum, m_columnWidth, 127, 0, 0};
    // The range and mode set above stay as defaults for a graph without zones.
    if (!m_zones.empty()) {
        g.globalTop = m_zones[0].globalTop;
        g.globalBottom = m_zones[0].globalBottom;
        g.mode = m_zones[0].mode;
    }
    return g;
}

std::vector<VeloZoneInput> CQWCtrlVeloZoneGraph::Inputs() const {
    std::vector<VeloZoneInput> inputs;
    // The braces fill VeloZoneInput by position, so this order must match its fields.
    for (const VeloZoneGraphZone& z : m_zones)
        inputs.push_back({z.on, z.bottom, z.xfade, z.curve, z.follow, z.mark != 0});
    return inputs;
}

VeloZoneLayout CQWCtrlVeloZoneGraph::ComputeLayout() const {
    return ComputeVeloZoneLayout(Geometry(), Inputs());
}

void CQWCtrlVeloZoneGraph::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const int L = m_rect.left, T = m_rect.top;
    auto background = [&](float opacity) {
        if (m_param.background)
            context->DrawBmpAlpha(L, T, m_param.width, m_param.height, m_param.background, opacity,
                                  m_param.srcX, m_param.srcY);
    };
    if (IsDimmed()) {
        background(0.5f);
        return;
    }
    background(1.0f);
    // The code below reads zone 0 and the last layout box, so it needs at least one zone.
    if (m_zones.empty())
        return;
    const VeloZoneGeometry g = Geometry();
    const VeloZoneLayout layout = ComputeLayout();
    for (size_t i = 0; i < m_zones.size(); ++i) {
        m_zones[i].boxLeft = layout.zones[i].left;
        m_zones[i].boxTop = layout.zones[i].top;
        m_zones[i].boxBottom = layout.zones[i].bottom;
    }
    const int b = g.Bottom();
    if (m_marksShown) {
        context->SetPenColor(kGuideColour);
        context->SetPenWidth(1.0f);
        auto guide = [&](int y) {
            context->MoveTo(L + kMargin, T + y);
            context->LineTo(L + m_param.areaWidth - 7, T + y);
        };
        // A global top of 127 gets no guide line of its own.
        if (g.globalTop != 127)
            guide(layout.yTop - 1);
        const int lastBottom = layout.zones.back().bottom - 1;
        // Since y grows downwards, the minimum keeps a guide from lying below the bottom of the
        // last zone.
        for (const VeloZoneBox& box : layout.zones)
            guide(std::min(box.bottom - 1, lastBottom));
        if (m_id != 75266) {
            // The global range as a bar beside the zone area.
            context->SetPenColor(kRangeBarColour);
            // The bar is 3 pixels wide, so the pen goes back to 1 afterwards.
            context->SetPenWidth(3.0f);
            const int x = L + kMargin + m_param.areaWidth;
            context->MoveTo(x, T + layout.yTop - 1);
            context->LineTo(x, T + b - VeloZoneHeight(g, g.globalBottom));
            context->SetPenWidth(1.0f);
        }
    }
    // In mode 2 only zone 0 is drawn, whatever the other zones hold.
    const int count = g.mode == 2 ? 1 : static_cast<int>(m_zones.size());
    for (int i = 0; i < count; ++i)
        DrawZone(context, i, layout);
}

void CQWCtrlVeloZoneGraph::DrawZone(CHfcDrawContext* context, int i, const VeloZoneLayout& layout) {
    const int L = m_rect.left, T = m_rect.top;
    const VeloZoneGeometry g = Geometry();
    const VeloZoneGraphZone& z = m_zones[i];
    const VeloZoneBox& box = layout.zones[i];
    const std::vector<VeloZoneInput> inputs = Inputs();
    VeloZoneColumns c = ComputeVeloZoneColumns(g, inputs[i], box);
    context->SetPenWidth(1.0f);
    if (z.on) {
        for (int k = 0; k < 8; ++k) {
            // The limit keeps the line from ending above the box. With a box top of 40, an upper
            // of 20 becomes 34 and the line ends at 40, while an upper of 60 ends at 66.
            const int upper = std::max(c.upper[k], box.top - 6);
            context->SetPenColor(kVeloZoneColumnColours[k]);
            context->MoveTo(L + box.left + k, T + box.top);
            context->LineTo(L + box.left + k, T + upper + 6);
        }
    }
    if (g.mode == 2)
        return;
    // The crossfade tail goes into the column of the next zone that is
    // drawn on its own (off, or not following).
    const int n = static_cast<int>(m_zones.size());
    int j = i + 1;
    // Skips zones that are on and follow. If zone 1 follows and zone 2 does not, zone 0 gets j =
    // 2, and with columns of 25 pixels its tail is drawn 50 pixels to the right.
    while (j < n && m_zones[j].on && m_zones[j].follow == 1)
        ++j;
    // No tail is drawn when the search runs past the last zone or stops at one that is off.
    if (j >= n || !m_zones[j].on)
        return;
    const int xoff = (j - i) * m_columnWidth;
    for (int k = 0; k < 8; ++k) {
        if (c.lower[k] >= g.Bottom())
            continue;
        // The tail starts at most one pixel above the box top and never above row 6: a box top of
        // 40 and a lower of 30 give 34, so it starts at 39.
        const int lower = std::max({c.lower[k], box.top - 6, 1});
        context->SetPenColor(kVeloZoneColumnColours[k]);
        context->MoveTo(L + box.left + xoff + k, T + lower + 5);
        context->LineTo(L + box.left + xoff + k, T + box.bottom - 1);
    }
}

void CQWCtrlVeloZoneGraph::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.background,
                         m_param.srcX, m_param.srcY);
}
