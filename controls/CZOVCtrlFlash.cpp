/*
 * Derives the shown strip frame from one countdown in milliseconds, divided by the frame time.
 * SetValue winds the countdown up, AdvanceFrame runs it down on idle steps, and Draw copies the
 * frame noted in m_shownFrame over the background. Setup comes first, as it supplies the images,
 * the range and the frame time.
 */
#include "controls/CZOVCtrlFlash.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"

CZOVCtrlFlash::CZOVCtrlFlash() = default;
CZOVCtrlFlash::~CZOVCtrlFlash() = default;

bool CZOVCtrlFlash::Setup(const ZOVCtrlFlashParam* param, int id, int tag) {
    if (!param || !param->strip || !param->background || param->frameCount < 1 ||
        param->frameTime < 1)
        return false;
    m_strip = param->strip;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_background = param->background;
    m_frameCount = param->frameCount;
    m_frameTime = param->frameTime;
    m_values.assign(static_cast<std::size_t>(m_frameCount), 0);
    if (param->values)
        m_values.assign(param->values, param->values + m_frameCount);
    m_countdown = 0;
    m_shownFrame = 0;
    const int width = param->width != 0 ? param->width : m_strip->Width();
    const int height = param->height != 0 ? param->height : m_strip->Height() / (m_frameCount + 1);
    Create(param->x, param->y, width, height, id);
    SetMin(0);
    SetMax(m_frameCount);
    SetDirty(true);
    SetTag(tag);
    Enable(false);
    SetDirty(true);
    return true;
}

bool CZOVCtrlFlash::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    return m_listener ? m_listener->OnControlClicked(this, x, y, modifiers) : false;
}

void CZOVCtrlFlash::Destroy() {
    m_values.clear();
    m_values.shrink_to_fit();
    // The base also takes the indicator out of its layer, so a destroyed
    // indicator deleted later leaves no stale child behind.
    CHfcControl::Destroy();
}

// The countdown starts one short of a full frame: value 3 with 50 ms frames gives 149, and 149 /
// 50 is frame 2.
void CZOVCtrlFlash::SetValue(int value, bool redraw) {
    value = std::clamp(value, GetMin(), GetMax());
    // The value itself is not kept: it only starts the countdown.
    m_countdown = m_frameTime * value - 1;
    if (redraw && IsEnabled())
        SetDirty(true);
}

void CZOVCtrlFlash::AdvanceFrame(int elapsed) {
    if (IsEnabled()) {
        // The frame is taken before the elapsed time is subtracted, so a new value is seen in full
        // first. From 149 with 50 ms frames, steps of 60 ms show frames 2, 1 and 0.
        const int frame = m_countdown / m_frameTime;
        if (frame != m_shownFrame) {
            m_shownFrame = frame;
            SetDirty(true);
        }
    }
    if (m_countdown > 0)
        m_countdown = std::max(m_countdown - elapsed, 0);
    Update(false, false);
}

void CZOVCtrlFlash::OnEnable(bool) {
    // The countdown also runs while disabled, so the frame is worked out afresh here.
    m_shownFrame = m_countdown / m_frameTime;
}

void CZOVCtrlFlash::OnDisable(bool) {
    m_shownFrame = m_frameCount;
}

void CZOVCtrlFlash::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    context->ClearRect(m_rect);
    if (m_background)
        context->DrawBmp(m_rect.left, m_rect.top, w, h, m_background, m_bgX, m_bgY);
    if (m_strip)
        context->DrawBmp(m_rect.left, m_rect.top, w, h, m_strip, 0, m_shownFrame * h);
}
