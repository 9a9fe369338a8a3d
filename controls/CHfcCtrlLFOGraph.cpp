/*
 * Turns a waveform, a shape and a start phase into polylines and paints them over the background
 * bitmap. The setters store their value, update the wave table where it depends on it and mark the
 * points stale; they request no repaint, so the page follows them with UpdateCurve. UpdateCurve
 * fills m_lines from the table, and Draw calls it when it finds stale points. Normally the
 * unmodified wave is the thin line and the bent and shifted one lies thick on top.
 */
#include "controls/CHfcCtrlLFOGraph.h"

#include <algorithm>
#include <cstring>

#include "controls/GraphColour.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"

namespace {

constexpr int kAmplitude = 70;

HfcCtrlLFOGraphParam DefaultParam() {
    HfcCtrlLFOGraphParam p{};
    p.spareColour = p.waveColour = p.baseColour = 0xFF000000u;
    return p;
}

} // namespace

CHfcCtrlLFOGraph::CHfcCtrlLFOGraph() : m_param(DefaultParam()) {}

CHfcCtrlLFOGraph::~CHfcCtrlLFOGraph() = default;

// m_waveform holds the caller's number unchecked, so drawing goes through this: 25 counts as 20
// and -3 as 0.
int CHfcCtrlLFOGraph::ClampedWaveform() const {
    return std::clamp(m_waveform, 0, 20);
}

bool CHfcCtrlLFOGraph::Setup(const HfcCtrlLFOGraphParam* param, int id, int tag) {
    if (!param)
        return false;
    m_param = *param;
    m_min = 0;
    m_max = kLfoGraphPoints;
    m_id = id;
    m_tag = tag;
    m_dirty = false;
    // The lines are computed from this rectangle and drawn without a further offset, so it must be
    // set before the first UpdateCurve.
    m_rect.Set(m_param.x, m_param.y, m_param.x + m_param.width, m_param.y + m_param.height);
    m_frameRect = m_rect;
    m_pointsValid = false;
    m_lines = LfoGraphLines{};
    m_created = true;
    m_table = std::make_unique<LfoWaveTable>(m_waveform, kAmplitude, kLfoGraphPoints, 0);
    return true;
}

void CHfcCtrlLFOGraph::SetWaveform(int waveform) {
    // The field starts at 0 before a table exists, so a stored 0 does not prove that one was
    // built; asking for 0 again rebuilds it with the current shape.
    if (m_waveform != 0 && m_waveform == waveform)
        return;
    m_waveform = waveform;
    m_table = std::make_unique<LfoWaveTable>(waveform, kAmplitude, kLfoGraphPoints, m_shape);
    m_pointsValid = false;
}

void CHfcCtrlLFOGraph::SetShape(int shape) {
    if (shape == m_shape)
        return;
    m_shape = shape;
    m_pointsValid = false;
    // Before Setup there may be no table; the stored shape then reaches the one that SetWaveform
    // builds.
    if (m_table)
        m_table->SetShape(1, shape);
}

void CHfcCtrlLFOGraph::SetPhase(int phase) {
    if (phase != m_phase) {
        m_phase = phase;
        m_pointsValid = false;
    }
    m_offset = LfoPhaseOffset(phase);
}

void CHfcCtrlLFOGraph::UpdateCurve(bool redraw) {
    // Without a table the points stay stale, yet a requested redraw still marks the control dirty.
    if (m_table) {
        ComputeLfoGraphLines(*m_table, ClampedWaveform(), m_phase, m_offset, m_rect.left,
                             m_rect.top, m_rect.bottom, m_lines);
        m_pointsValid = true;
    }
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlLFOGraph::SetData(void* data, bool redraw) {
    // The comparison reads all 280 bytes (140 samples of 2 bytes), so data must point to at least
    // that many.
    if (!data || std::memcmp(data, m_data, sizeof(m_data)) == 0)
        return;
    std::memcpy(m_data, data, sizeof(m_data));
    if (redraw)
        SetDirty(true);
}

bool CHfcCtrlLFOGraph::NotifyLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    return m_listener && m_listener->OnControlClicked(this, x, y, modifiers);
}

bool CHfcCtrlLFOGraph::NotifyLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    return m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers);
}

bool CHfcCtrlLFOGraph::NotifyMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    return m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers);
}

void CHfcCtrlLFOGraph::Destroy() {
    m_param = DefaultParam();
    CHfcControl::Destroy();
}

void CHfcCtrlLFOGraph::DrawLine(CHfcDrawContext* context, const LfoGraphPoint* points) {
    context->MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < kLfoGraphPoints; ++i)
        context->LineTo(points[i].x, points[i].y);
}

// Adds a vertical stroke at the last point's x. For waveforms 1, 2 and 6 to 12 it runs to the
// height of the first point, the level at which the cycle starts again.
void CHfcCtrlLFOGraph::DrawRawEndLine(CHfcDrawContext* context) {
    const int w = ClampedWaveform();
    const LfoGraphPoint& last = m_lines.rawLine[kLfoGraphPoints - 1];
    int toY;
    if (w == 1 || w == 2 || (w >= 6 && w <= 12))
        toY = m_lines.rawLine[0].y;
    else if (w == 13)
        toY = 88;
    else if (w == 14)
        toY = 108;
    else
        return;
    context->MoveTo(last.x, last.y);
    context->LineTo(last.x, toY);
}

// Unlike the raw line, waveforms 1, 2 and 6 to 11 get their stroke only at phase 0, while 12 gets
// it at any phase. For 13 and 14 the end level comes from the table's curve and is subtracted from
// the middle because y grows downward: a curve value of -20 in a rectangle from 100 to 200 gives
// 150 + 20 = 170.
void CHfcCtrlLFOGraph::DrawShapedEndLine(CHfcDrawContext* context) {
    const int w = ClampedWaveform();
    const LfoGraphPoint& last = m_lines.shapedLine[kLfoGraphPoints - 1];
    int toY;
    if ((w == 1 || w == 2 || (w >= 6 && w <= 11)) && m_phase == 0)
        toY = m_lines.shapedLine[0].y;
    else if (w == 12)
        toY = m_lines.shapedLine[0].y;
    else if ((w == 13 || w == 14) && m_table)
        toY = (m_rect.top + m_rect.bottom) / 2 - m_table->GetCurveValue(w == 13 ? -15 : -48);
    else
        return;
    context->MoveTo(last.x, last.y);
    context->LineTo(last.x, toY);
}

void CHfcCtrlLFOGraph::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    CHfcBmp* bg = m_param.background;
    if (bg) {
        context->DrawBmp(m_rect.left, m_rect.top, bg->Width(), bg->Height(), bg, m_param.bgX,
                         m_param.bgY);
        if (!m_enabled)
            context->DrawBmpAlpha(m_rect.left, m_rect.top, bg->Width(), bg->Height(), bg,
                                  m_disabledOpacity, m_param.bgX, m_param.bgY);
    } else {
        context->ClearRect(m_rect);
    }
    // Passing false keeps a repaint from marking the control dirty again.
    if (!m_pointsValid)
        UpdateCurve(false);
    // Points that are still stale mean there is no table, so only the background is shown.
    if (!m_pointsValid)
        return;
    const std::uint32_t base =
        m_enabled ? m_param.baseColour : ScaleAlpha(m_param.baseColour, m_disabledOpacity);
    const std::uint32_t thick = m_enabled ? m_param.waveColour : base;
    // With no shift and no bend a second line would add nothing, so the raw wave is drawn alone in
    // the thick style.
    if (m_phase == 0 && m_shape == 0) {
        context->SetPenWidth(3.0f);
        context->SetPenColor(thick);
        DrawLine(context, m_lines.rawLine.data());
        DrawRawEndLine(context);
        return;
    }
    context->SetPenWidth(1.0f);
    context->SetPenColor(base);
    DrawLine(context, m_lines.rawLine.data());
    DrawRawEndLine(context);
    context->SetPenWidth(3.0f);
    context->SetPenColor(thick);
    // Two shifted copies take the place of the single shaped line here, and neither gets an end
    // stroke.
    if (m_lines.randomPair) {
        DrawLine(context, m_lines.rightShifted.data());
        DrawLine(context, m_lines.leftShifted.data());
    } else {
        DrawLine(context, m_lines.shapedLine.data());
        DrawShapedEndLine(context);
    }
}

void CHfcCtrlLFOGraph::DrawHidden(CHfcDrawContext* context) {
    CHfcBmp* bg = m_param.background;
    if (context && bg)
        context->DrawBmp(m_rect.left, m_rect.top, bg->Width(), bg->Height(), bg, m_param.bgX,
                         m_param.bgY);
}
