/*
 * Shows a bit mask as a column of cells and turns a press into a request for a new mask. Setup
 * fixes the size and the value range that the other methods rely on. OnLButtonDown offers the
 * press to the listener first, then takes the capture, opens an edit and sends the flipped mask;
 * OnLButtonUp closes the edit and gives the capture back. Draw and the hit test each derive the
 * cell layout from the height, so they must stay in agreement.
 */
#include "controls/CHfcCtrlStepSeqPatCell.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

CHfcCtrlStepSeqPatCell::CHfcCtrlStepSeqPatCell() = default;

CHfcCtrlStepSeqPatCell::~CHfcCtrlStepSeqPatCell() = default;

bool CHfcCtrlStepSeqPatCell::Setup(const HfcCtrlStepSeqPatCellParam* param, int id, int tag) {
    // The count divides the height and sizes the mask, so it must be usable.
    if (!param || !param->cellImage || param->cellCount < 1 || param->cellCount > kMaxCellCount)
        return false;
    m_param = *param;
    const int n = m_param.cellCount;
    if (m_param.width == 0)
        m_param.width = m_param.cellImage->Width();
    // The last cell has no gap below it: an image 30 high with 4 cells gives (10 + 1) * 4 - 1 =
    // 43.
    if (m_param.height == 0)
        m_param.height = (m_param.cellImage->Height() / 3 + 1) * n - 1;
    Create(m_param.x, m_param.y, m_param.width, m_param.height, id);
    m_min = 0;
    // The unsigned shift keeps n = 31 well defined, with a maximum of 2147483647; n = 4 gives 15.
    m_max = static_cast<std::int32_t>((1u << n) - 1);
    SetDirty(true);
    SetTag(tag);
    Enable(false);
    return true;
}

void CHfcCtrlStepSeqPatCell::SetValue(int value, bool redraw) {
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

bool CHfcCtrlStepSeqPatCell::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (!m_enabled)
        return true;
    // A listener that returns true has taken over the press: no capture, edit or flip follows.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (CHfcKey* key = HfcGetKey())
        key->KillFocus();
    if (!mouse)
        mouse = HfcGetMouse();
    if (mouse)
        mouse->SetCapture(this, m_layer ? m_layer->GetWindow() : nullptr);
    ApplyCursor();
    if (m_listener)
        m_listener->OnControlBeginEdit(this);
    const int n = m_param.cellCount;
    // The cells' pitch: a cell and the one-pixel gap below it.
    const int pitch = (m_param.height - n + 1) / n + 1;
    // The row from the top; a press that lies beyond the cells (a press
    // delivered through the capture can) flips nothing.
    const int row = pitch > 0 && y >= 0 ? y / pitch : -1;
    if (row >= 0 && row < n) {
        // The top row holds the highest bit. With height 43 and 4 cells the pitch is 11, so y = 25
        // falls in row 2 and flips bit 1: a value of 5 asks for 7.
        const int mask = m_value ^ static_cast<int>(1u << (n - 1 - row));
        if (mask != m_value && m_listener)
            m_listener->OnControlValueChanged(this, mask);
    }
    return true;
}

bool CHfcCtrlStepSeqPatCell::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (!m_enabled)
        return true;
    // The second press of a double click flips as well, so quick clicking loses no toggle.
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcCtrlStepSeqPatCell::OnLButtonUp(CHfcMouse* mouse, int, int, int) {
    if (!mouse)
        mouse = HfcGetMouse();
    // Checking the capture holder keeps a release that follows no accepted press from sending an
    // unmatched end of edit.
    if (m_enabled && mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this)) {
        if (m_listener)
            m_listener->OnControlEndEdit(this);
        mouse->ReleaseCapture();
    }
    return true;
}

bool CHfcCtrlStepSeqPatCell::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_enabled && m_listener)
        m_listener->OnControlRButtonDown(this, x, y, modifiers);
    return true;
}

void CHfcCtrlStepSeqPatCell::Destroy() {
    m_created = false;
    CHfcControl::Destroy();
}

void CHfcCtrlStepSeqPatCell::Draw(CHfcDrawContext* context) {
    if (!context)
        return;
    const int left = m_rect.left, top = m_rect.top;
    const int W = m_rect.Width(), H = m_rect.Height();
    if (m_param.background)
        context->DrawBmp(left, top, W, H, m_param.background, m_param.bgX, m_param.bgY);
    else
        context->ClearRect(left, top, W, H);
    CHfcBmp* cells = m_param.cellImage;
    const int n = m_param.cellCount;
    if (!cells || n < 1)
        return;
    // The division drops the n - 1 gap pixels: 43 / 4 = 10.
    const int p = H / n;
    for (int i = 0; i < n; ++i) {
        const int y = top + (n - 1 - i) * (p + 1);
        const int sy = (m_value >> i) & 1 ? p : 0;
        if (IsEnabled())
            context->DrawBmp(left, y, W, p, cells, 0, sy);
        else
            context->DrawBmpAlpha(left, y, W, p, cells, GetDisabledOpacity(), 0, sy);
    }
}
