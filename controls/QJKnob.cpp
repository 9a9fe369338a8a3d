/*
 * Draws a knob as layers and keeps the look it was set up with. Setup copies the record, settles
 * the glyph cell size, makes the text buffer, styles the edit engine and only then creates the
 * control. Draw puts down the background, the back image, the meter cut to its lit arc, the value
 * text, the caret line and the focus frame, in that order. The value text comes from the edit
 * engine while the user types and from the knob's buffer otherwise.
 */
#include "controls/QJKnob.h"

#include <algorithm>
#include <cstring>

#include "controls/EditorKnobArc.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/HfcFont.h"

QJKnob::QJKnob() = default;
QJKnob::~QJKnob() = default;

// May be called again on a knob in use: a drag in progress is dropped and the text buffer
// replaced. Images and fonts are kept as pointers and not freed here, so they must outlive the
// knob.
bool QJKnob::Setup(const QJKnobParam* param, int id, int tag) {
    if (!param)
        return false;
    m_dragMode = kNoDrag;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_background = param->background;
    m_minimumImageFlag = param->minimumImageFlag;
    SetMin(param->minimum);
    SetMax(param->maximum);
    m_meterOrigin = param->meterOrigin;
    m_dragSpeed = param->dragSpeed;
    m_fineDragSpeed = param->fineDragSpeed;
    m_keyStep = param->keyStep;
    m_meterCentreX = param->meterCentreX;
    m_meterCentreY = param->meterCentreY;
    m_meterRadius = param->meterRadius;
    m_meterStart = param->meterStart;
    m_meterEnd = param->meterEnd;
    m_markerHalfWidth = param->markerHalfWidth;
    m_maskColour = param->maskColour;
    m_spareColour = param->spareColour;
    m_referenceArcColour = param->referenceArcColour;
    m_referenceMarkColour = param->referenceMarkColour;
    m_knobImage = param->knobImage;
    m_backImage = param->backImage;
    m_minimumImage = param->minimumImage;
    m_knobImageX = param->knobImageX;
    m_knobImageY = param->knobImageY;
    if (m_knobImage) {
        m_knobImageWidth = m_knobImage->Width();
        m_knobImageHeight = m_knobImage->Height();
    }
    m_charWidth = param->charWidth;
    m_charHeight = param->charHeight;
    m_glyphStrip = param->glyphStrip;
    m_textX = param->textX;
    m_textY = param->textY;
    m_textChars = param->textChars;
    m_proportionalText = param->proportionalText;
    m_textFont = param->textFont;
    m_textColour = param->textColour;
    // An empty range has no angle per value: the origin sits at the start.
    m_originAngle = KnobMeterAngle(Meter(), m_meterOrigin);
    m_referenceValue = 0;
    if (m_glyphStrip && m_textChars > 0) {
        // One byte more than the characters, for the terminator, and all zero, so the text starts
        // empty: three characters take 4 bytes.
        m_valueText.reset(new char[static_cast<std::size_t>(m_textChars) + 1]());
        if (m_charWidth == 0)
            m_charWidth = m_glyphStrip->Width();
        // The strip holds 128 character cells one below the other; a height of 1536 gives cells 12
        // high.
        if (m_charHeight == 0)
            m_charHeight = m_glyphStrip->Height() / 128;
    } else {
        // A buffer sized for an earlier setup must not outlive it.
        m_valueText.reset();
    }
    // Must come after the cell size is settled, or the engine would be styled with the record's
    // zeros.
    StyleEngine();
    Create(param->x, param->y, param->width, param->height, id);
    m_tag = tag;
    SetDirty(true);
    m_enabled = true;
    m_acceleratedDrag = true;
    m_valueEditAllowed = true;
    return true;
}

void QJKnob::StyleEngine() {
    m_editEngine.SetStyle(m_glyphStrip, kSelectionColour, kTypedTextColour, m_charWidth,
                          m_charHeight, m_textChars);
    // Without proportional text the engine's font and alignment are left as they were.
    m_editEngine.SetFontMode(m_proportionalText);
    if (m_proportionalText) {
        m_editEngine.SetFont(m_textFont);
        m_editEngine.SetAlignment(CHfcEditTextEngine::kAlignCentre);
    }
}

void QJKnob::SetValueTextLayout(int x, int y, int chars) {
    m_textX = x;
    m_textY = y;
    // A negative count becomes 0. The buffer is then a lone terminator, and Draw skips the value
    // text.
    m_textChars = std::max(chars, 0);
    m_valueText.reset(new char[static_cast<std::size_t>(m_textChars) + 1]());
}

void QJKnob::SetValueTextFont(bool proportional, const HfcFont* font, CHfcBmp* glyphStrip) {
    if (proportional == m_proportionalText && font == m_textFont && glyphStrip && m_glyphStrip)
        return;
    m_proportionalText = proportional;
    m_textFont = font;
    m_glyphStrip = glyphStrip;
    // Without a strip the old cell size stays, but Draw shows no value text until a strip is there
    // again.
    if (glyphStrip) {
        m_charWidth = glyphStrip->Width();
        m_charHeight = glyphStrip->Height() / 128;
    }
    StyleEngine();
}

// The order matters: each layer covers the one before, and the area is cleared first so that
// translucent parts do not build up over repeated draws.
void QJKnob::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    context->ClearRect(m_rect);
    if (m_background)
        context->DrawBmp(m_rect, m_background, m_bgX, m_bgY);
    if (m_backImage) {
        const int x = m_rect.left + m_knobImageX, y = m_rect.top + m_knobImageY;
        if (m_enabled)
            context->DrawBmp(x, y, w, h, m_backImage, 0, 0);
        else
            context->DrawBmpAlpha(x, y, w, h, m_backImage, m_disabledOpacity, 0, 0);
    }
    DrawKnob(context);
    if (m_glyphStrip && m_textChars > 0)
        DrawValueText(context);
    DrawCaretLine(context);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void QJKnob::DrawKnob(CHfcDrawContext* context) {
    if (!m_knobImage)
        return;
    const int kw = m_knobImage->Width(), kh = m_knobImage->Height();
    if (kw <= 0 || kh <= 0)
        return;
    // The meter is cut in a bitmap of its own; clearing pies on the target would also cut holes in
    // the background and back image already drawn there.
    CHfcOffscreenContext meter(kw, kh);
    // All three conditions are needed: a knob with the flag set but no minimum image draws its
    // normal meter.
    const bool atMinimum = m_minimumImageFlag && m_value == m_min && m_minimumImage;
    if (atMinimum) {
        meter.DrawBmp(0, 0, kw, kh, m_minimumImage, 0, 0);
    } else {
        meter.DrawBmp(0, 0, kw, kh, m_knobImage, 0, 0);
        const KnobMeterGeometry g = Meter();
        KnobArc lit;
        // On false nothing is cut and the meter image appears whole.
        if (PageKnobLitArc(g, m_meterOrigin, m_value, &lit)) {
            // Two pies, since the lit arc can lie inside the meter with an unlit stretch on either
            // side.
            KnobPie pies[2];
            KnobMaskPies(g, lit, pies);
            for (const KnobPie& pie : pies)
                meter.ClearPie(m_meterCentreX, m_meterCentreY, m_meterRadius, pie.start, pie.sweep);
        }
    }
    // The smaller size wins, so an image of 40 on a knob of 36 is cropped to 36 and does not paint
    // over its neighbours.
    const int w = std::min(kw, m_rect.Width()), h = std::min(kh, m_rect.Height());
    if (m_enabled)
        context->DrawBmp(m_rect.left, m_rect.top, w, h, meter.GetBitmap(), 0, 0);
    else
        context->DrawBmpAlpha(m_rect.left, m_rect.top, w, h, meter.GetBitmap(), m_disabledOpacity,
                              0, 0);
}

void QJKnob::DrawValueText(CHfcDrawContext* context) {
    const int left = m_rect.left, w = m_rect.Width();
    const int y = m_rect.top + m_textY - 1;
    if (m_editing) {
        // Typed text keeps a border of 5 pixels on each side: a knob 36 wide leaves 26 for the
        // engine.
        m_editEngine.SetTextColor(kTypedTextColour);
        m_editEngine.Draw(context, left + 5, y, w - 10);
        return;
    }
    // The buffer can be missing although there is a strip: a Setup without a strip makes none, and
    // SetValueTextFont may add the strip later without making one.
    if (!m_valueText)
        return;
    const char* text = m_valueText.get();
    if (m_proportionalText) {
        // Centred by measured width, then moved one pixel right: a text of 20 in a knob of 36
        // starts at 8 + 1 = 9. A disabled knob changes to grey here instead of fading.
        const int tw = HfcTextWidth(m_textFont, text);
        context->DrawText(left + (w - tw) / 2 + 1, y, text, m_textChars * m_charWidth, m_textFont,
                          m_enabled ? m_textColour : kDisabledTextColour, false);
        return;
    }
    // The count stops at m_textChars, so the scan stays inside the buffer. Two characters of 7
    // pixels in a knob of 36 start at (36 - 14) / 2 + 1 = 12.
    const int length = static_cast<int>(strnlen(text, static_cast<std::size_t>(m_textChars)));
    context->DrawBitmapText(left + (w - length * m_charWidth) / 2 + 1, y, text, m_textChars,
                            m_glyphStrip, m_charWidth, m_charHeight);
}
