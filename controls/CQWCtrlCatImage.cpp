/*
 * Shows one cell of a vertical picture strip, picked from six integers held in a heap buffer that
 * the control owns. Setup allocates the buffer and places the control, SetData overwrites all six
 * values, and Draw asks ChooseFrame at paint time, so no frame number is stored. Until Setup has
 * run, and again after Destroy, SetData and GetData do nothing.
 */
#include "controls/CQWCtrlCatImage.h"

#include <algorithm>
#include <cstring>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"

CQWCtrlCatImage::CQWCtrlCatImage() = default;

CQWCtrlCatImage::~CQWCtrlCatImage() {
    delete[] m_values;
}

bool CQWCtrlCatImage::Setup(const QWCatImageParam* param, int id, int subId) {
    if (!param)
        return false;
    m_param = *param;
    // Setup may run again on a live control, so the old buffer goes first; the trailing () below
    // zeroes the new one. Zero values give frame 13, or 18 when the id's low four bits are all
    // set.
    delete[] m_values;
    m_values = new std::int32_t[kValueCount]();
    Create(param->x, param->y, param->width, param->height, id);
    SetTag(subId);
    SetDirty(true);
    // While disabled, Draw lays the veil over the frame, so the picture starts out veiled.
    Enable(false);
    return true;
}

void CQWCtrlCatImage::SetData(void* values, bool redraw) {
    if (!values || !m_values)
        return;
    // Always copies six integers, so the caller's array must hold at least that many.
    std::memcpy(m_values, values, sizeof(std::int32_t) * kValueCount);
    if (redraw)
        SetDirty(true);
}

bool CQWCtrlCatImage::GetData(std::int32_t* values) const {
    if (!m_values || !values)
        return false;
    std::memcpy(values, m_values, sizeof(std::int32_t) * kValueCount);
    return true;
}

void CQWCtrlCatImage::Destroy() {
    delete[] m_values;
    m_values = nullptr;
    m_param = QWCatImageParam{};
    CHfcControl::Destroy();
}

// The first match wins, so the order of the tests is part of the rule. With v[3] == 0 the choice
// ends at 17 or 13 at the latest; v[3] == 3 gives 16, and 5 or more gives 18.
int CQWCtrlCatImage::ChooseFrame() const {
    if (!m_values)
        return 0;
    const std::int32_t* v = m_values;
    int frame;
    if ((GetId() & 0xF) == 0xF && v[5] == 0) {
        frame = 18;
    } else if (v[2] != 0 && v[3] == 0) {
        frame = 17;
    } else if (v[3] == 0) {
        frame = 13;
    } else if (v[3] >= 2) {
        // States past the last special frame show that frame rather than
        // reading below the strip.
        frame = 13 + std::min(v[3], 5);
    } else if (v[4] == 1) {
        frame = 12;
    } else if (v[0] == 11 && v[3] == 1) {
        frame = 14;
    } else {
        // Damaged category values show a category frame, never a special one.
        frame = std::clamp(v[0], 0, 11);
    }
    return frame;
}

void CQWCtrlCatImage::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    CHfcBmp* strip = m_param.image;
    const int frameWidth = strip ? strip->Width() : m_rect.Width();
    // A strip 380 pixels high gives 20-pixel frames, so frame 13 is read from row 260.
    const int frameHeight = strip ? strip->Height() / kFrameCount : m_rect.Height();
    const int x = m_rect.left, y = m_rect.top;
    if (m_param.background)
        context->DrawBmp(x, y, frameWidth, frameHeight, m_param.background, m_param.bgX,
                         m_param.bgY);
    else
        context->ClearRect(x, y, frameWidth, frameHeight);
    if (strip)
        context->DrawBmp(x, y, frameWidth, frameHeight, strip, 0, ChooseFrame() * frameHeight);
    if (!IsEnabled()) {
        context->SetBrushColor(kVeilColor);
        context->FillRect(x, y, frameWidth, frameHeight);
    }
}

void CQWCtrlCatImage::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.background,
                         m_param.bgX, m_param.bgY);
}
