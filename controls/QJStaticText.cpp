/*
 * Draw measures the text, and Place turns that width, the alignments and the offsets into a
 * position relative to the label, which Draw then adds to the rectangle's corner. Nothing of the
 * layout is stored, so a text replaced through SetData is placed afresh at the next draw.
 */
#include "controls/QJStaticText.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/HfcFont.h"

namespace {
// Changes the alpha byte only: 0x80 at opacity 0.5 becomes 0x40, and the colour bytes stay.
std::uint32_t ScaleAlpha(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * opacity);
    return (std::min<std::uint32_t>(alpha, 255u) << 24) | (argb & 0x00FFFFFFu);
}
} // namespace

QJStaticText::QJStaticText() = default;
QJStaticText::~QJStaticText() = default;

bool QJStaticText::Setup(const QJStaticTextParam* param, int id, int tag) {
    if (!param)
        return false;
    m_background = param->background;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_font = param->font;
    // A std::string cannot be built from a null pointer, so a null text becomes an empty one.
    m_text = param->text ? param->text : "";
    m_textColour = param->textColour;
    m_hAlign = param->hAlign;
    m_hOffset = param->hOffset;
    m_vAlign = param->vAlign;
    m_vOffset = param->vOffset;
    // With neither a height nor a font the label gets height 0.
    const int height = param->height != 0 ? param->height : (m_font ? m_font->cellHeight : 0);
    const bool created = Create(param->x, param->y, param->width, height, id);
    m_tag = tag;
    return created;
}

void QJStaticText::SetData(void* text, bool) {
    if (!text)
        return;
    m_text = static_cast<const char*>(text);
    SetDirty(true);
}

bool QJStaticText::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    return m_listener && m_listener->OnControlClicked(this, x, y, modifiers);
}

// In a label 100 wide, a text of 40 aligned right with offset 5 starts at 100 - 5 - 40 = 55.
QJStaticText::Placement QJStaticText::Place(int textWidth) const {
    const int w = m_rect.Width(), h = m_rect.Height();
    const int textHeight = m_font ? m_font->textHeight : 0;
    Placement p;
    switch (m_hAlign) {
    case kLeft:
        p.x = m_hOffset;
        p.clipWidth = w - m_hOffset;
        break;
    case kRight:
        p.x = w - m_hOffset - textWidth;
        p.clipWidth = w - m_hOffset;
        break;
    // Any other alignment value counts as centred, and the offset then shifts the text from the
    // middle.
    default:
        p.x = (w - textWidth) / 2 + m_hOffset;
        p.clipWidth = w;
        break;
    }
    switch (m_vAlign) {
    case kTop:
        p.y = m_vOffset;
        break;
    case kBottom:
        p.y = h - textHeight - m_vOffset;
        break;
    default:
        p.y = (h - textHeight) / 2 + m_vOffset;
        break;
    }
    // A text of 140 centred in 100 pixels would start at -20; from 0 its beginning stays visible
    // and the clip width cuts the end.
    p.x = std::max(p.x, 0);
    p.y = std::max(p.y, 0);
    return p;
}

void QJStaticText::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    if (m_background)
        context->DrawBmp(m_rect, m_background, m_bgX, m_bgY);
    else
        context->ClearRect(m_rect);
    const int tw = HfcTextWidth(m_font, m_text.c_str());
    const std::uint32_t colour =
        m_enabled ? m_textColour : ScaleAlpha(m_textColour, m_disabledOpacity);
    const Placement p = Place(tw);
    context->DrawText(m_rect.left + p.x, m_rect.top + p.y, m_text.c_str(), p.clipWidth, m_font,
                      colour, false);
}
