/*
 * Keeps one value for each of sixteen columns and draws them as two rows of cells. Setup allocates
 * the array, SetData and SetStep write into it, and Draw paints the header strip and leaves the
 * cells to DrawSteps. A column has a single value that is compared with the row while drawing, so
 * it can't be lit in both rows.
 */
#include "controls/CQWCtrlArpAssign.h"

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"

CQWCtrlArpAssign::CQWCtrlArpAssign() = default;

CQWCtrlArpAssign::~CQWCtrlArpAssign() {
    delete[] m_steps;
}

bool CQWCtrlArpAssign::Setup(const QWCtrlArpAssignParam* param, int id, int tag) {
    if (!param)
        return false;
    m_param = *param;
    Create(param->x, param->y, param->width, param->height, id);
    // Setup may run again on the same control, so the old array is released first.
    delete[] m_steps;
    m_steps = new ArpAssignStep[kStepCount];
    for (int i = 0; i < kStepCount; ++i)
        m_steps[i].index = i;
    SetTag(tag);
    SetDirty(true);
    Enable(false);
    return true;
}

void CQWCtrlArpAssign::SetStep(int index, const ArpAssignStep& step, bool redraw) {
    if (!m_steps || index < 0 || index >= kStepCount)
        return;
    // Only the value is taken; the position comes from the index argument, and step.index is
    // ignored.
    m_steps[index].value = step.value;
    if (redraw)
        SetDirty(true);
}

bool CQWCtrlArpAssign::GetStep(ArpAssignStep* out, int index) const {
    if (!out || !m_steps || index < 0 || index >= kStepCount)
        return false;
    out->index = index;
    out->value = m_steps[index].value;
    return true;
}

void CQWCtrlArpAssign::SetData(void* step, bool redraw) {
    if (!step)
        return;
    const auto* record = static_cast<const ArpAssignStep*>(step);
    SetStep(record->index, *record, redraw);
}

void CQWCtrlArpAssign::Destroy() {
    delete[] m_steps;
    // Clearing the pointer keeps the destructor from deleting the array twice and makes SetStep,
    // GetStep and DrawSteps do nothing until the next Setup.
    m_steps = nullptr;
    m_created = false;
    m_param = QWCtrlArpAssignParam{};
    CHfcControl::Destroy();
}

void CQWCtrlArpAssign::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    if (CHfcBmp* header = m_param.trackImage)
        context->DrawBmp(m_rect.left, m_rect.top, header->Width(), header->Height(), header, 0, 0);
    DrawSteps(context);
}

void CQWCtrlArpAssign::DrawSteps(CHfcDrawContext* context) {
    ImageCache* cache = GetImageCache();
    CHfcBmp* cells = cache ? cache->GetImage("Image_ArpAssign") : nullptr;
    if (!context || !cells || !m_steps)
        return;
    // Two cells stacked: off, then on.
    const int w = cells->Width(), h = cells->Height() / 2;
    const int y0 =
        m_param.trackImage ? m_rect.top + m_param.trackImage->Height() + kHeaderGap : m_rect.top;
    for (int r = 0; r < 2; ++r) {
        for (int j = 0; j < kStepCount; ++j) {
            const int x = m_rect.left + j * (w + 2), y = y0 + kRowPitch * r;
            // Row 0 lights for value 1 and row 1 for value 2. The lit cell is the lower half of
            // the image: with an image 20 high, sy is 10.
            const int sy = m_steps[j].value == r + 1 ? h : 0;
            if (IsEnabled())
                context->DrawBmp(x, y, w, h, cells, 0, sy);
            else
                context->DrawBmpAlpha(x, y, w, h, cells, GetDisabledOpacity(), 0, sy);
        }
    }
}

void CQWCtrlArpAssign::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.trackImage)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.trackImage,
                         m_param.bgX, m_param.bgY);
}
