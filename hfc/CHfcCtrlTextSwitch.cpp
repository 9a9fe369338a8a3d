/*
 * Lays a text label over the bitmap frame of a switch. Setup copies the label's style and text
 * before the base switch takes the rest of the record, SetData swaps the text later, and Draw
 * paints background, frame, label and focus frame in that order. The label's place is worked out
 * at each draw from the control's rectangle and the font, so a new text needs only a repaint.
 */
#include "hfc/CHfcCtrlTextSwitch.h"

#include <algorithm>

#include "hfc/CHfcDrawContext.h"
#include "hfc/HfcFont.h"

CHfcCtrlTextSwitch::CHfcCtrlTextSwitch() = default;

CHfcCtrlTextSwitch::~CHfcCtrlTextSwitch() = default;

bool CHfcCtrlTextSwitch::Setup(const HfcCtrlTextSwitchParam* param, int id, int tag) {
    if (!param)
        return false;
    m_font = param->font;
    // Null and empty text are kept apart so that GetText can answer null; a std::string must not
    // be assigned a null pointer.
    m_hasText = param->text != nullptr;
    m_text = m_hasText ? param->text : "";
    m_color = param->color;
    m_hAlign = param->hAlign;
    m_vAlign = param->vAlign;
    m_hOffset = param->hOffset;
    m_vOffset = param->vOffset;
    return CHfcCtrlSwitch::Setup(param, id, tag);
}

void CHfcCtrlTextSwitch::SetData(void* text, bool redraw) {
    if (!text)
        return;
    m_text = static_cast<const char*>(text);
    m_hasText = true;
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlTextSwitch::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible || !m_strip)
        return;
    context->ClearRect(m_rect);
    if (m_background)
        context->DrawBmp(m_rect, m_background, m_bgX, m_bgY);
    DrawFrame(context);
    DrawLabel(context);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CHfcCtrlTextSwitch::DrawLabel(CHfcDrawContext* context) {
    if (!context || !m_hasText || !m_font)
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    const int tw = HfcTextWidth(m_font, m_text.c_str());
    const int fh = m_font->cellHeight;
    int x = 0, width = w;
    // In a control 100 wide, a text 40 wide with offset 5 starts at 5, 35 or 55 for alignments 0,
    // 1 and 2.
    switch (m_hAlign) {
    case 0:
        x = m_hOffset;
        width = w - m_hOffset;
        break;
    case 1:
        x = (w - tw) / 2 + m_hOffset;
        break;
    case 2:
        x = w - m_hOffset - tw;
        width = w - m_hOffset;
        break;
    default:
        break;
    }
    int y = 0;
    switch (m_vAlign) {
    case 0:
        y = m_vOffset;
        break;
    case 1:
        y = (h - fh) / 2 + m_vOffset;
        break;
    case 2:
        y = h - fh - m_vOffset;
        break;
    default:
        break;
    }
    // A text wider than the control starts at its left edge, so the beginning stays readable.
    x = std::max(x, 0);
    y = std::max(y, 0);
    std::uint32_t color = m_color;
    if (!m_enabled) {
        // Scales the alpha byte alone: 255 at opacity 0.5 becomes 127, and the colour bits stay.
        const auto alpha =
            static_cast<std::uint32_t>(static_cast<float>(color >> 24) * m_disabledOpacity);
        color = (std::min<std::uint32_t>(alpha, 255u) << 24) | (color & 0x00FFFFFFu);
    }
    context->DrawText(m_rect.left + x, m_rect.top + y, m_text.c_str(), width, m_font, color, false);
}
