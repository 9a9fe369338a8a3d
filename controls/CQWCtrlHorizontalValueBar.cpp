/*
 * Draws a horizontal bar with a text beside it and turns mouse and key input on either into new
 * values. A drag or an arrow key only tells the listener the wanted value; the picture follows
 * once SetValue stores it, and the text once SetData does. A press picks the bar or the text part,
 * takes the mouse capture and sets up an accumulator that OnMouseMove then advances. A double
 * click on an editable text hands typing to m_engine, whose Enter or Escape callback ends it, and
 * m_editing decides whether input and drawing go through that engine. Setup must succeed first,
 * since areas, drag factors and images come from it.
 */
#include "controls/CQWCtrlHorizontalValueBar.h"

#include <algorithm>
#include <cmath>

#include "controls/ValueBarGeometry.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcFont.h"
#include "hfc/ImageCache.h"

namespace {
constexpr int kEngineBufferSize = 1024;
constexpr std::uint32_t kSelectionColor = 0x2B0000FFu;
constexpr std::uint32_t kCaretColor = 0xFF000000u;
constexpr std::uint32_t kEditingTextColor = 0xFF000000u;
constexpr const char* kRandomMarkImage = "HorizontalValueBar_RND";
constexpr int kCornerLength = 3;

// How far the focus marks lie outside the text and the bar.
struct Margins {
    int left, top, right, bottom;
};
constexpr Margins kTextMargins{2, 2, 2, 2};
// Counted outwards from BarRect, whose top is m_barY, while Draw paints the fill one pixel lower,
// at m_barY + 1.
constexpr Margins kBarMargins{3, 3, 5, 5};

// Only the top byte changes: 0xFF000000 at opacity 0.5 gives 127.5, cut to 127, so 0x7F000000. An
// opacity above 1 stops at 255 instead of spilling out of the byte.
std::uint32_t ScaleAlpha(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * opacity);
    return (std::min<std::uint32_t>(alpha, 255u) << 24) | (argb & 0x00FFFFFFu);
}
} // namespace

CQWCtrlHorizontalValueBar::CQWCtrlHorizontalValueBar() : m_engine(this, kEngineBufferSize) {}

// The call is qualified because virtual dispatch no longer reaches further derived classes here.
// m_created keeps an already destroyed control from being torn down twice.
CQWCtrlHorizontalValueBar::~CQWCtrlHorizontalValueBar() {
    if (m_created)
        CQWCtrlHorizontalValueBar::Destroy();
}

// Returns false before any member changes when the record, the background or the bar image is
// null. Sizes given as 0 are derived from the images or the glyph cells. The image and font
// pointers are kept, not copied, so they must outlive the control's drawing.
bool CQWCtrlHorizontalValueBar::Setup(const QWValueBarParam* param, int id, int subId) {
    if (!param || !param->background || !param->barImage)
        return false;
    m_background = param->background;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_barImage = param->barImage;
    m_barX = param->barX;
    m_barY = param->barY;
    m_barWidth = param->barWidth != 0 ? param->barWidth : m_barImage->Width();
    m_barHeight = param->barHeight != 0 ? param->barHeight : m_barImage->Height();
    m_font = param->font;
    // The record's own strip wins over the font's. With neither, the pointer stays null and Draw
    // leaves the text out, in font mode too.
    m_glyphStrip = param->glyphStrip ? param->glyphStrip : (m_font ? m_font->glyphStrip : nullptr);
    m_glyphWidth = param->glyphWidth;
    m_glyphHeight = param->glyphHeight;
    if (m_glyphStrip) {
        if (m_glyphWidth == 0)
            m_glyphWidth = m_glyphStrip->Width();
        // The strip is one column of 128 glyph cells, so a strip 2048 pixels high gives cells 16
        // pixels high.
        if (m_glyphHeight == 0)
            m_glyphHeight = m_glyphStrip->Height() / 128;
    }
    m_characters = param->characters;
    m_textX = param->textX;
    m_textY = param->textY;
    m_textWidth = param->textWidth != 0 ? param->textWidth : m_glyphWidth * m_characters;
    m_textHeight = param->textHeight != 0 ? param->textHeight : m_glyphHeight;
    m_origin = param->origin;
    m_textScale = param->textScale;
    m_dragFactor = param->dragFactor;
    m_fineFactor = param->fineFactor;
    m_fontMode = param->fontMode != 0;
    m_textColor = param->textColor;
    m_textShown = param->textShown != 0;
    m_randomMark = param->randomMark != 0;
    m_backImage = param->backImage;
    // Without a back image a size of 0 stays 0, and the control then has no area of its own.
    const int width = param->width != 0 ? param->width : (m_backImage ? m_backImage->Width() : 0);
    const int height =
        param->height != 0 ? param->height : (m_backImage ? m_backImage->Height() : 0);

    SetMin(param->minimum);
    SetMax(param->maximum);
    m_engine.SetStyle(m_glyphStrip, kSelectionColor, kCaretColor, m_glyphWidth, m_glyphHeight, 0);
    m_engine.SetFontMode(m_fontMode);
    if (m_fontMode) {
        m_engine.SetFont(m_font);
        m_engine.SetTextColor(m_textColor);
    }
    m_editing = false;
    m_dragMode = kDragNone;

    Create(param->x, param->y, width, height, id);
    m_tag = subId;
    m_enabled = true;
    SetDirty(true);
    return true;
}

// ---- areas ---------------------------------------------------------------------------

bool CQWCtrlHorizontalValueBar::InBarArea(int x, int y) const {
    // A little taller than the bar, so that a thin bar is easy to hit.
    return x >= m_barX && x < m_barX + m_barWidth && y >= m_barY - 2 &&
           y < m_barY + m_barHeight + 4;
}

// One row of m_characters cells: 4 characters of 8 by 16 pixels take clicks in an area of 32 by
// 16. The right and bottom edges are exclusive. TextRect frames the same area, so change both
// together.
bool CQWCtrlHorizontalValueBar::InTextArea(int x, int y) const {
    return x >= m_textX && x < m_textX + m_glyphWidth * m_characters && y >= m_textY &&
           y < m_textY + m_glyphHeight;
}

HfcRect CQWCtrlHorizontalValueBar::TextRect() const {
    HfcRect r;
    r.Set(m_textX, m_textY, m_textX + m_glyphWidth * m_characters, m_textY + m_glyphHeight);
    return r;
}

HfcRect CQWCtrlHorizontalValueBar::BarRect() const {
    HfcRect r;
    r.Set(m_barX, m_barY, m_barX + m_barWidth, m_barY + m_barHeight);
    return r;
}

// ---- mouse ---------------------------------------------------------------------------

void CQWCtrlHorizontalValueBar::Capture() {
    // Without a layer no capture is taken, and OnMouseMove then leaves the value alone, as it
    // drags only while HoldsCapture is true.
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && m_layer)
        mouse->SetCapture(this, m_layer->GetWindow());
}

// A control that doesn't take the focus by click still drops it when the other part is pressed. A
// press on the part that already has the focus leaves it alone, so clicking into a text being
// typed doesn't end the typing.
void CQWCtrlHorizontalValueBar::FocusOnPress(int part) {
    if (m_takesKeyFocusOnClick)
        SetKeyFocus(part);
    else if (m_keyFocusPart != part)
        KillKeyFocus();
}

bool CQWCtrlHorizontalValueBar::BeginBarDrag(int x, int y) {
    m_dragMode = kDragBar;
    // This must come before FocusOnPress: EndEditing(true) gives the focus up, and in the other
    // order it would take away the focus the press has just set. The typed text is dropped without
    // a commit.
    if (m_editing)
        EndEditing(true);
    FocusOnPress(kBarPart);
    Capture();
    const int value = ValueBarValueAt(x - m_barX, m_min, m_max, m_barWidth);
    if (value != m_value && m_listener)
        m_listener->OnControlValueChanged(this, value);
    // Half a step ahead, so that the value changes half way between pixels.
    m_accumulated = static_cast<float>(value) * m_dragFactor + m_dragFactor * 0.5f;
    // The drag goes on from the value under the pointer, not from m_value, which the listener may
    // have left unchanged.
    m_lastX = x;
    m_lastY = y;
    m_lastReported = value;
    return true;
}

bool CQWCtrlHorizontalValueBar::BeginTextDrag(int x, int y) {
    m_dragMode = kDragText;
    FocusOnPress(kTextPart);
    Capture();
    // While typing, the press goes to the engine in coordinates relative to the text, and no value
    // drag is set up. OnMouseMove makes the same choice by m_editing.
    if (m_editing) {
        m_engine.OnMouseDown(x - m_textX, y - m_textY);
        return true;
    }
    // The same units as cut uses in OnMouseMove. With value 10, text scale 2 and drag factor 4
    // this is 82, and 82 / 8 floors back to 10. Two pixels upwards at an elapsed factor of 1 add
    // 8, which gives 11.
    m_accumulated = static_cast<float>(m_value) * m_textScale * m_dragFactor + m_dragFactor * 0.5f;
    m_lastX = x;
    m_lastY = y;
    m_lastReported = m_value;
    return true;
}

bool CQWCtrlHorizontalValueBar::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    ElapsedFactor(); // notes the click's time, so a drag right after it is not slowed
    // A listener that returns true takes the click over, so neither a drag nor a focus change
    // follows.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    // The bar is tested first and therefore wins where its enlarged hit area overlaps the text.
    if (InBarArea(x, y))
        return BeginBarDrag(x, y);
    if (InTextArea(x, y))
        return BeginTextDrag(x, y);
    return false;
}

// On the bar the second press of a double click starts a drag like a single one. On the text the
// listener is told even when the text can't be edited.
bool CQWCtrlHorizontalValueBar::OnLButtonDblClk(CHfcMouse*, int x, int y, int modifiers) {
    if (InBarArea(x, y))
        return BeginBarDrag(x, y);
    if (!InTextArea(x, y))
        return false;
    if (m_listener)
        m_listener->OnControlDoubleClicked(this, x, y, modifiers);
    if (m_editable) {
        SetKeyFocus(kTextPart);
        // A double click during typing must not load m_text again, or it would overwrite what has
        // been typed so far.
        if (!m_editing) {
            m_editing = true;
            m_engine.SetText(m_text.c_str());
            m_engine.SetCaret(m_engine.GetLength());
            // The whole text starts out selected, with the caret at its end.
            m_engine.SetSelection(0, m_engine.GetLength());
            m_engine.SetTextColor(kEditingTextColor);
            SetDirty(true);
        }
    }
    return true;
}

// Compares with the last reported value rather than m_value, so a value the listener didn't take
// over isn't sent again on each further move.
void CQWCtrlHorizontalValueBar::ReportDragged(int value) {
    if (value == m_lastReported)
        return;
    m_lastReported = value;
    if (m_listener)
        m_listener->OnControlValueChanged(this, value);
}

bool CQWCtrlHorizontalValueBar::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    bool taken = false;
    if (InBarArea(x, y) || InTextArea(x, y)) {
        if (m_listener)
            m_listener->OnControlMouseMove(this, x, y, modifiers);
        taken = true;
    }
    // Hovering ends here. Below this point the pointer may be far outside both areas, because the
    // capture keeps the moves coming.
    if (!HoldsCapture())
        return taken;
    const bool fine = (modifiers & kHfcModShift) != 0;
    // The value of an accumulated position: floored, so that steps below 0
    // are as wide as those above it, and kept in the range.
    auto cut = [this](float position, float divisor) {
        const double q = std::floor(static_cast<double>(position) / static_cast<double>(divisor));
        // A drag factor of 0 can lead to 0 / 0. NaN has no defined conversion to int, so the last
        // reported value is repeated and ReportDragged stays silent.
        if (std::isnan(q))
            return m_lastReported;
        // Clamping as a double comes before the cast, since a quotient beyond the int range
        // couldn't be converted. std::max keeps the limits in order when m_max lies below m_min;
        // the result is then m_min.
        return static_cast<int>(
            std::clamp(q, static_cast<double>(m_min), static_cast<double>(std::max(m_min, m_max))));
    };
    if (m_dragMode == kDragBar) {
        if (x != m_lastX && m_barWidth > 0) {
            const auto dx = static_cast<float>(x - m_lastX);
            // The number of values with both ends counted, 128 for 0 to 127. It is computed as a
            // double because m_max - m_min could overflow an int.
            const float span = static_cast<float>(static_cast<double>(m_max) - m_min + 1.0);
            // For 0 to 127 on a bar 64 pixels wide, with drag factor 4 and elapsed factor 1, one
            // pixel adds 4 * 128 / 64 = 8, which is two values. With Shift it adds 1, so one value
            // takes four pixels. The sum itself isn't clamped, so a pointer dragged past the end
            // has to come back before the value moves again.
            m_accumulated +=
                fine ? dx
                     : dx * m_dragFactor * span / static_cast<float>(m_barWidth) * ElapsedFactor();
            ReportDragged(cut(m_accumulated, m_dragFactor));
        }
    } else if (m_dragMode == kDragText) {
        if (m_editing) {
            m_engine.OnMouseDrag(x - m_textX, y - m_textY);
        } else if (y != m_lastY) {
            const auto dy = static_cast<float>(m_lastY - y); // upwards is positive
            m_accumulated += fine ? dy * m_fineFactor : dy * m_dragFactor * ElapsedFactor();
            ReportDragged(cut(m_accumulated, m_dragFactor * m_textScale));
        }
    }
    m_lastX = x;
    m_lastY = y;
    return true;
}

// The drag mode isn't cleared here but in OnCaptureReleased, which also serves a capture lost in
// some other way.
bool CQWCtrlHorizontalValueBar::OnLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return false;
    HfcGetMouse()->ReleaseCapture();
    return true;
}

bool CQWCtrlHorizontalValueBar::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    return m_listener && m_listener->OnControlRButtonDown(this, x, y, modifiers);
}

bool CQWCtrlHorizontalValueBar::OnCaptureReleased(CHfcMouse*) {
    if (m_listener && m_listener->OnControlCaptureReleased(this))
        return true;
    // OnMouseMove reads the mode only under capture and each press sets it anew, so an old value
    // left by the early return above starts no drag.
    m_dragMode = kDragNone;
    return true;
}

// ---- keys and typing -----------------------------------------------------------------

bool CQWCtrlHorizontalValueBar::OnKeyDown(int key, int, int modifiers) {
    // Keys are refused during a drag, so Enter or Escape can't end the typing while the mouse is
    // still selecting text.
    if (HoldsCapture())
        return false;
    if (m_editing) {
        // Codes from 32 up, other than Delete, reach the engine as characters through OnChar. They
        // still count as handled here, so no key changes the value during typing.
        if (key < 32 || key == kHfcKeyDelete)
            m_engine.OnKey(key, modifiers);
        return true;
    }
    int value = m_value;
    // The limit is tested before the step, so the value can't overflow at the ends of the int
    // range. At a limit the key is taken but nothing is reported.
    if (key == kHfcKeyLeft || key == kHfcKeyDown)
        value = m_value > m_min ? m_value - 1 : m_min;
    else if (key == kHfcKeyRight || key == kHfcKeyUp)
        value = m_value < m_max ? m_value + 1 : m_max;
    else
        return false;
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value != m_value && m_listener)
        m_listener->OnControlValueChanged(this, value);
    return true;
}

bool CQWCtrlHorizontalValueBar::OnChar(int character) {
    if (HoldsCapture() || !m_editing)
        return false;
    m_engine.OnChar(character);
    return true;
}

// m_editing is cleared before the focus is released, so a nested call through OnFocusKilled
// returns at once. The engine's text isn't copied to m_text; the old text shows again until
// SetData brings a new one.
void CQWCtrlHorizontalValueBar::EndEditing(bool releaseFocus) {
    if (!m_editing)
        return;
    m_editing = false;
    if (releaseFocus)
        SetKeyFocus(-1);
    SetDirty(true);
}

void CQWCtrlHorizontalValueBar::OnEnter(CHfcEditTextEngine*) {
    if (!m_editing)
        return;
    // The commit must precede EndEditing, while the typing is still in progress. The pointer is
    // the engine's own buffer, so a listener that needs the text later should copy it.
    if (m_listener)
        m_listener->OnControlTextCommitted(this, const_cast<char*>(m_engine.GetText()));
    EndEditing(true);
}

void CQWCtrlHorizontalValueBar::OnEscape(CHfcEditTextEngine*) {
    EndEditing(true);
}

void CQWCtrlHorizontalValueBar::OnRedrawRequest(CHfcEditTextEngine*) {
    SetDirty(true);
}

void CQWCtrlHorizontalValueBar::OnFocusKilled() {
    // The focus is already gone: only the typing ends.
    EndEditing(false);
}

void CQWCtrlHorizontalValueBar::UpdateTextCursor() {
    if (m_editing)
        m_engine.BlinkTick();
    Update(false, false);
}

// ---- value, text, lifetime -----------------------------------------------------------

void CQWCtrlHorizontalValueBar::SetValue(int value, bool redraw) {
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

// Expects a zero-terminated string and copies it. A text being typed stays as it is, because the
// engine got its own text when typing began.
void CQWCtrlHorizontalValueBar::SetData(void* text, bool redraw) {
    if (!text)
        return;
    m_text = static_cast<const char*>(text);
    if (redraw)
        SetDirty(true);
}

void CQWCtrlHorizontalValueBar::Destroy() {
    // Typing ends before the base class tears down, so a focus loss on the way finds nothing left
    // to end.
    m_editing = false;
    CHfcControl::Destroy();
    m_dragMode = kDragNone;
    m_created = false;
    m_enabled = false;
    m_dirty = false;
}

// ---- drawing -------------------------------------------------------------------------

void CQWCtrlHorizontalValueBar::DrawImage(CHfcDrawContext* context, int x, int y, int w, int h,
                                          CHfcBmp* bmp, int sx, int sy) {
    if (!bmp)
        return;
    if (m_enabled)
        context->DrawBmp(x, y, w, h, bmp, sx, sy);
    else
        context->DrawBmpAlpha(x, y, w, h, bmp, m_disabledOpacity, sx, sy);
}

void CQWCtrlHorizontalValueBar::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const int left = m_rect.left, top = m_rect.top;
    context->ClearRect(m_rect);
    const int backWidth = m_backImage ? m_backImage->Width() : m_rect.Width();
    const int backHeight = m_backImage ? m_backImage->Height() : m_rect.Height();
    // The page background goes first, because the back image and the bar may let it show through.
    if (m_background)
        context->DrawBmp(left, top, backWidth, backHeight, m_background, m_bgX, m_bgY);
    DrawImage(context, left, top, m_rect.Width(), m_rect.Height(), m_backImage, 0, 0);

    CHfcBmp* randomMark = nullptr;
    // With the random mark on, the minimum stands for "random": the mark replaces the fill. If the
    // image can't be found, the bar stays empty rather than showing a fill.
    if (m_randomMark && m_value == m_min)
        if (ImageCache* cache = GetImageCache())
            randomMark = cache->GetImage(kRandomMarkImage);
    if (randomMark) {
        DrawImage(context, left + m_barX, top + m_barY + 1, m_barWidth, m_barHeight, randomMark, 0,
                  0);
    } else if (!m_randomMark || m_value != m_min) {
        const ValueBarFill fill = ValueBarFillFor(m_value, m_min, m_max, m_origin, m_barWidth);
        // An origin outside the range would reach past the bar's ends.
        const int start = std::clamp(fill.start, 0, std::max(m_barWidth, 0));
        // A fill from -10 with width 40 on a bar of 100 becomes 0 to 30. Using start as the lower
        // limit keeps end from falling below it.
        const int end = std::clamp(fill.start + fill.width, start, std::max(m_barWidth, 0));
        if (end > start)
            DrawImage(context, left + m_barX + start, top + m_barY + 1, end - start, m_barHeight,
                      m_barImage, start, 0);
    }

    if (m_glyphStrip && m_textShown) {
        const int tx = left + m_textX, ty = top + m_textY;
        if (m_editing) {
            // The typed text may run on to the control's right edge, beyond the cells that the
            // plain text is given.
            m_engine.Draw(context, tx, ty, m_rect.right - tx);
        } else {
            const std::string shown = m_text.substr(0, kMaxShown);
            if (m_fontMode) {
                const std::uint32_t color =
                    m_enabled ? m_textColor : ScaleAlpha(m_textColor, m_disabledOpacity);
                context->DrawText(tx, ty, shown.c_str(), m_glyphWidth * m_characters, m_font, color,
                                  false);
            } else {
                context->DrawBitmapText(tx, ty, shown.c_str(), m_characters, m_glyphStrip,
                                        m_glyphWidth, m_glyphHeight);
            }
        }
    }
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CQWCtrlHorizontalValueBar::DrawFocusFrame(CHfcDrawContext* context) {
    // A focus colour of 0 turns the marks off.
    if (!context || !m_created || !m_visible || m_focusColor == 0)
        return;
    HfcRect area;
    Margins m{};
    if (m_keyFocusPart == kTextPart) {
        area = TextRect();
        m = kTextMargins;
    } else if (m_keyFocusPart == kBarPart) {
        area = BarRect();
        m = kBarMargins;
    } else {
        return;
    }
    const int l = m_rect.left + area.left - m.left;
    const int t = m_rect.top + area.top - m.top;
    // HfcRect's right and bottom are exclusive, hence the - 1. A bar at x 10 and 100 wide in a
    // control at 0 gets its marks at 10 - 3 = 7 and 110 - 1 + 5 = 114.
    const int r = m_rect.left + area.right - 1 + m.right;
    const int b = m_rect.top + area.bottom - 1 + m.bottom;
    context->SetPenColor(m_focusColor);
    context->SetPenWidth(1.0f);
    auto line = [context](int x0, int y0, int x1, int y1) {
        context->MoveTo(x0, y0);
        context->LineTo(x1, y1);
    };
    // Two short strokes at each corner, both drawn from the corner inwards, leave the sides of the
    // frame open.
    line(l, t, l + kCornerLength, t);
    line(l, t, l, t + kCornerLength);
    line(r, t, r - kCornerLength, t);
    line(r, t, r, t + kCornerLength);
    line(l, b, l + kCornerLength, b);
    line(l, b, l, b - kCornerLength);
    line(r, b, r - kCornerLength, b);
    line(r, b, r, b - kCornerLength);
}
