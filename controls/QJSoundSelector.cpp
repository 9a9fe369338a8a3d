/*
 * Setup copies the parameter record into the control, and SetData and SetValue later change the
 * text and the position independently of each other. A press goes to the listener first, and only
 * a declined press touches the key focus. Draw layers background, skin, text and focus frame in
 * that order, so each must be painted after the one it lies on.
 */
#include "controls/QJSoundSelector.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcFont.h"

namespace {
// Scales only the top byte: 0xFF102030 at opacity 0.5 becomes 0x7F102030, as 127.5 is cut to 127.
// The cap stops an opacity above 1 from wrapping the alpha round to a low value.
std::uint32_t ScaleAlpha(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * opacity);
    return (std::min<std::uint32_t>(alpha, 255u) << 24) | (argb & 0x00FFFFFFu);
}
} // namespace

QJSoundSelector::QJSoundSelector() = default;

QJSoundSelector::~QJSoundSelector() = default;

bool QJSoundSelector::Setup(const QJSoundSelectorParam* param, int id, int tag) {
    // Cleared before the check, so a failed Setup loses the old text as well.
    m_text.clear();
    if (!param || !param->skin)
        return false;
    m_kind = param->kind;
    m_font = param->font;
    // If there is no font registry either, the font stays null and Draw counts the text height as
    // 0.
    if (!m_font)
        if (FontRegistry* fonts = GetFontRegistry())
            m_font = fonts->FindFont("FontGeneva9");
    m_textColour = param->textColour;
    m_margin = param->margin;
    m_stripPrefix = param->stripPrefix;
    m_skin = param->skin;
    m_background = param->background;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    const bool created = Create(param->x, param->y, m_skin->Width(), m_skin->Height(), id);
    m_tag = tag;
    if (created)
        Enable(true);
    return created;
}

void QJSoundSelector::SetData(void* text, bool redraw) {
    if (!text)
        return;
    // The pointer must lead to a null-terminated char string, as the cast cannot check it.
    m_text = static_cast<const char*>(text);
    if (redraw)
        SetDirty(true);
}

void QJSoundSelector::SetValue(int value, bool redraw) {
    // With a range of 0 to 9, 10 is stored as -1 and not as the nearest end.
    m_value = (value < m_min || value > m_max) ? -1 : value;
    if (redraw)
        SetDirty(true);
}

bool QJSoundSelector::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    // Set before the listener is asked, so a page sees the selector pressed during its callback,
    // and it stays so until the release.
    m_pressed = true;
    // The page opens the browser here.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    ElapsedFactor(); // notes the time of the press
    if (m_takesKeyFocusOnClick)
        SetKeyFocus(0);
    else
        KillKeyFocus();
    return true;
}

bool QJSoundSelector::OnLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    m_pressed = false;
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    CHfcMouse* mouse = HfcGetMouse();
    // The press handler takes no capture itself, so the holder is compared first and a capture
    // held elsewhere stays.
    if (mouse && mouse->GetCaptureHolder() == static_cast<CHfcMouseListener*>(this))
        mouse->ReleaseCapture();
    return true;
}

std::string QJSoundSelector::ShownText(const std::string& text, bool stripPrefix) {
    if (!stripPrefix)
        return text;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return text;
    // "A001: Init" shows "Init": the character after the colon goes too.
    const std::size_t start = colon + 2;
    // For "A001:" the colon is at 4 and start is 6, past the size of 5, where substr would throw;
    // the result is empty instead.
    return start < text.size() ? text.substr(start) : std::string();
}

void QJSoundSelector::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const int left = m_rect.left, top = m_rect.top;
    const int w = m_rect.Width(), h = m_rect.Height();
    if (m_background)
        context->DrawBmp(m_rect, m_background, m_bgX, m_bgY);
    else
        context->ClearRect(m_rect);
    if (m_skin) {
        if (m_enabled)
            context->DrawBmp(left, top, m_skin->Width(), m_skin->Height(), m_skin, 0, 0);
        else
            context->DrawBmpAlpha(left, top, m_skin->Width(), m_skin->Height(), m_skin,
                                  m_disabledOpacity, 0, 0);
    }
    // Stripped for drawing only: the page's text stays whole, so every
    // repaint shows the same.
    const std::string shown = ShownText(m_text, m_stripPrefix);
    const int textHeight = m_font ? m_font->textHeight : 0;
    const std::uint32_t colour =
        m_enabled ? m_textColour : ScaleAlpha(m_textColour, m_disabledOpacity);
    // The margin counts on both sides: a width of 100 with a margin of 4 leaves 92 pixels for the
    // text.
    context->DrawText(left + m_margin, top + (h - textHeight) / 2, shown.c_str(), w - 2 * m_margin,
                      m_font, colour, false);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}
