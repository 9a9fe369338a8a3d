/*
 * Turns mouse and key input on a text field into requests to a listener, and draws whichever text
 * is current. The flag m_editing splits the paths. While it is clear, drags and arrow keys work
 * out a clamped value and report it, and Draw shows m_display; while it is set, input goes to
 * m_engine, which also paints its own text. A press takes the mouse capture, and drags depend on
 * holding it. Enter, Escape, focus loss and Destroy all leave editing through EndEditing. Setup
 * has to succeed first, since it allocates m_display and styles the engine.
 */
#include "hfc/CHfcCtrlCharEditText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcFont.h"

namespace {
constexpr int kEngineBufferSize = 1024;
constexpr int kArrowCursor = 0;

// Scales only the top byte, the alpha, and keeps the colour bytes. The product loses its fraction
// and is capped at 255, so an opacity above 1 cannot wrap round to a faint colour. 0xFFFFFFFF at
// 0.5 gives 127.5, cut to 127, hence 0x7FFFFFFF.
std::uint32_t ScaleAlpha(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * opacity);
    return (std::min<std::uint32_t>(alpha, 255u) << 24) | (argb & 0x00FFFFFFu);
}
} // namespace

// The engine is handed this object as its listener, which is how OnEnter, OnEscape and
// OnRedrawRequest get called.
CHfcCtrlCharEditText::CHfcCtrlCharEditText() : m_engine(this, kEngineBufferSize) {}

CHfcCtrlCharEditText::~CHfcCtrlCharEditText() {
    if (m_created)
        CHfcCtrlCharEditText::Destroy();
}

bool CHfcCtrlCharEditText::Setup(const HfcCtrlCharEditTextParam* param, int id, int subId) {
    // Rows and columns are multiplied into the buffer size below, so values under 1 are refused
    // before anything is copied. The old text is dropped too, which makes GetText return null.
    if (!param || !param->glyphStrip || param->rows < 1 || param->columns < 1) {
        m_display.reset();
        return false;
    }
    // The bitmaps and the font are kept as plain pointers and not freed here, so they must outlive
    // the control's use of them.
    m_glyphStrip = param->glyphStrip;
    m_background = param->background;
    m_overlay = param->overlay;
    m_bgX = param->bgX;
    m_bgY = param->bgY;
    m_fillColor = param->fillColor;
    m_rows = param->rows;
    m_columns = param->columns;
    m_selectionColor = param->selectionColor;
    m_caretColor = param->caretColor;
    m_coarseFactor = param->coarseFactor;
    m_fineFactor = param->fineFactor;
    m_fontMode = param->fontMode;
    m_font = param->font;
    m_textColor = param->textColor;
    m_glyphWidth = param->glyphWidth != 0 ? param->glyphWidth : m_glyphStrip->Width();
    // The strip stacks 128 glyphs, one per 7-bit code, so a strip 1792 pixels high gives cells 14
    // high.
    m_glyphHeight = param->glyphHeight != 0 ? param->glyphHeight : m_glyphStrip->Height() / 128;
    int width = param->width;
    // In font mode the advance of 'W' replaces any glyph width from the record. The derived field
    // width differs by mode: 10 columns of 8 pixels give 79 here and 81 for the plain strip.
    if (m_fontMode && m_font) {
        m_glyphWidth = m_font->advanceWidths[static_cast<unsigned char>('W')];
        if (width == 0)
            width = m_glyphWidth * m_columns - 1;
    } else if (width == 0) {
        width = m_glyphWidth * m_columns + 1;
    }
    const int height = param->height != 0 ? param->height : m_rows * m_glyphHeight;

    // The trailing () zeroes the buffer, so the text starts out empty and terminated. The nothrow
    // form turns a failed allocation into a false return, before Create has run.
    const auto size = static_cast<std::size_t>(m_columns + 1) * static_cast<std::size_t>(m_rows);
    m_display.reset(new (std::nothrow) char[size]());
    if (!m_display)
        return false;
    m_editing = false;
    m_lastPoint = HfcPoint{};
    m_dragStartValue = m_lastReported = 0;
    m_accumulated = 0.0;

    Create(param->x, param->y, width, height, id);
    m_tag = subId;
    SetMin(param->minimum);
    SetMax(param->maximum);

    // The engine is styled only after the glyph size is settled, so that editing uses the same
    // cell size as Draw.
    m_engine.SetStyle(m_glyphStrip, m_selectionColor, m_caretColor, m_glyphWidth, m_glyphHeight,
                      m_columns);
    m_engine.SetFontMode(m_fontMode);
    if (m_fontMode) {
        m_engine.SetFont(m_font);
        m_engine.SetTextColor(m_textColor);
    }

    m_enabled = true;
    m_takesKeyFocusOnClick = true;
    SetDirty(true);
    return true;
}

// Kept in both places: Draw aligns the resting text by m_alignment, while the engine aligns the
// text being edited.
void CHfcCtrlCharEditText::SetAlignment(int alignment) {
    m_alignment = alignment;
    m_engine.SetAlignment(alignment);
}

// Seeds the drag from the current value, so movement counts relative to the press and the press
// itself reports nothing. OnMouseMove ignores moves without the capture taken here.
bool CHfcCtrlCharEditText::BeginValueDrag(int x, int y) {
    m_dragStartValue = m_value;
    m_lastReported = m_value;
    m_accumulated = m_value;
    m_lastPoint.Set(x, y);
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && m_layer)
        mouse->SetCapture(this, m_layer->GetWindow());
    if (m_takesKeyFocusOnClick)
        SetKeyFocus(0);
    else
        KillKeyFocus();
    return true;
}

bool CHfcCtrlCharEditText::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    ElapsedFactor(); // notes the time, so a drag right after the press is not slowed
    // During editing a press places or selects text in the engine; the capture lets the selection
    // drag continue outside the field.
    if (m_editing) {
        m_engine.OnMouseDown(x, y);
        if (CHfcMouse* mouse = HfcGetMouse(); mouse && m_layer)
            mouse->SetCapture(this, m_layer->GetWindow());
        return true;
    }
    return BeginValueDrag(x, y);
}

bool CHfcCtrlCharEditText::OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlDoubleClicked(this, x, y, modifiers))
        return true;
    // A field that is not editable treats the second press as an ordinary one, so quick clicking
    // can still start a value drag.
    if (!m_editable)
        return OnLButtonDown(mouse, x, y, modifiers);
    SetKeyFocus(1);
    // The text is loaded only on entering the mode. A double click during editing keeps what was
    // typed and just selects it all.
    if (!m_editing) {
        m_editing = true;
        m_engine.SetText(m_display ? m_display.get() : "");
    }
    m_engine.SetSelection(0, m_engine.GetLength());
    SetDirty(true);
    return true;
}

bool CHfcCtrlCharEditText::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlMouseMove(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return false;
    if (m_editing) {
        m_engine.OnMouseDrag(x, y);
    } else if (y != m_lastPoint.y) {
        // Without Shift the factor also depends on the time measured by ElapsedFactor; with Shift
        // it is the fine factor alone.
        const double factor = (modifiers & kHfcModShift)
                                  ? m_fineFactor
                                  : m_coarseFactor * static_cast<double>(ElapsedFactor());
        // The sum keeps its fraction, so slow drags add up. From 5 with a fine factor of 0.1,
        // three moves of 4 pixels up give 5.4, 5.8 and 6.2, and only the last reports a new value,
        // 6. The sum is not clamped either: after overshooting the maximum by 5, the pointer has
        // to undo those 5 before the value drops.
        m_accumulated += static_cast<double>(m_lastPoint.y - y) * factor;
        const double cut = std::trunc(m_accumulated);
        // Clamping happens while the number is still a double, because converting one that does
        // not fit an int is undefined.
        const int value = static_cast<int>(
            std::clamp(cut, static_cast<double>(m_min), static_cast<double>(m_max)));
        // Compared with the last report and not with m_value, which changes only if the listener
        // sets it. This keeps one value from being sent repeatedly.
        if (value != m_lastReported) {
            m_lastReported = value;
            if (m_listener)
                m_listener->OnControlValueChanged(this, value);
        }
    }
    m_lastPoint.Set(x, y);
    return true;
}

bool CHfcCtrlCharEditText::OnLButtonUp(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlLButtonUp(this, x, y, modifiers))
        return true;
    if (!HoldsCapture())
        return false;
    HfcGetMouse()->ReleaseCapture();
    return true;
}

bool CHfcCtrlCharEditText::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    // Right clicks are swallowed during editing, so the listener cannot open something over the
    // unfinished text.
    if (m_editing)
        return true;
    return m_listener && m_listener->OnControlRButtonDown(this, x, y, modifiers);
}

bool CHfcCtrlCharEditText::OnCaptureReleased(CHfcMouse*) {
    // Called in both modes, so a selection drag ends even when the capture is lost without a
    // button release.
    m_engine.EndDrag();
    return m_listener && m_listener->OnControlCaptureReleased(this);
}

bool CHfcCtrlCharEditText::OnKeyDown(int key, int, int modifiers) {
    // Keys are consumed during a drag, so they cannot change the value or the text under the
    // pointer.
    if (HoldsCapture())
        return true;
    if (m_editing) {
        // Control codes and Delete act on the engine here. Other keys are consumed without effect,
        // as typed characters arrive through OnChar.
        if (key < 32 || key == kHfcKeyDelete)
            m_engine.OnKey(key, modifiers);
        return true;
    }
    int value = m_value;
    if (key == kHfcKeyLeft || key == kHfcKeyDown)
        value -= m_step;
    else if (key == kHfcKeyRight || key == kHfcKeyUp)
        value += m_step;
    // std::clamp needs its lower bound not to exceed the upper one; the inner max ensures that if
    // m_max lies below m_min. At a limit the value stays equal and nothing is reported.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value != m_value && m_listener)
        m_listener->OnControlValueChanged(this, value);
    return true;
}

bool CHfcCtrlCharEditText::OnKeyRepeat(int key, int zero, int modifiers) {
    return OnKeyDown(key, zero, modifiers);
}

bool CHfcCtrlCharEditText::OnChar(int character) {
    if (!m_editing)
        return false;
    m_engine.OnChar(character);
    return true;
}

void CHfcCtrlCharEditText::EndEditing(bool commit, bool releaseFocus) {
    if (!m_editing)
        return;
    // The listener is called while m_editing is still set and the engine still holds the text. If
    // it answers with SetData, both the display buffer and the engine are updated; if it does not,
    // the field goes back to showing the old text.
    if (commit && m_listener)
        m_listener->OnControlTextCommitted(this, const_cast<char*>(m_engine.GetText()));
    // Cleared before the focus is given up, so that an OnFocusKilled arriving from that call finds
    // editing over and does not end it twice.
    m_editing = false;
    if (releaseFocus)
        SetKeyFocus(-1);
    SetDirty(true);
}

void CHfcCtrlCharEditText::OnEnter(CHfcEditTextEngine*) {
    EndEditing(true, true);
}

void CHfcCtrlCharEditText::OnEscape(CHfcEditTextEngine*) {
    EndEditing(false, true);
}

void CHfcCtrlCharEditText::OnRedrawRequest(CHfcEditTextEngine*) {
    SetDirty(true);
}

void CHfcCtrlCharEditText::OnFocusKilled() {
    // With m_cancelOnFocusLoss set, its default, the typed text is dropped; otherwise it is
    // committed as with Enter. The focus is already gone, so it is not released again.
    EndEditing(!m_cancelOnFocusLoss, false);
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->SetCursor(kArrowCursor);
}

void CHfcCtrlCharEditText::Refresh() {
    // Ticks before updating, so a redraw the engine asks for has already marked the control dirty
    // when Update runs.
    if (m_editing)
        m_engine.BlinkTick();
    Update(false, false);
}

void* CHfcCtrlCharEditText::GetData() {
    return m_display.get();
}

void CHfcCtrlCharEditText::SetData(void* data, bool redraw) {
    if (!m_display)
        return;
    const char* text = data ? static_cast<const char*>(data) : "";
    // Clearing the whole buffer and copying at most m_columns bytes leaves a terminator, as the
    // buffer has at least m_columns + 1. With 4 columns, "12345" is stored as "1234". The engine,
    // when editing, receives the uncut text. Null counts as empty.
    std::memset(m_display.get(), 0,
                static_cast<std::size_t>(m_columns + 1) * static_cast<std::size_t>(m_rows));
    const std::size_t n = strnlen(text, static_cast<std::size_t>(m_columns));
    std::memcpy(m_display.get(), text, n);
    if (m_editing)
        m_engine.SetText(text);
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlCharEditText::DisableNow(bool update) {
    Disable(update);
    if (m_created && update)
        Update(false, true);
}

void CHfcCtrlCharEditText::Hide(bool redraw) {
    CHfcControl::Hide(redraw);
    if (m_created && redraw)
        Update(false, true);
}

void CHfcCtrlCharEditText::Destroy() {
    // Unfinished text is discarded, not committed. The focus is then checked separately, because
    // the field can also own it outside editing, after a value drag. The cast yields the base
    // pointer that GetOwner can be compared with.
    EndEditing(false, true);
    if (CHfcKey* key = HfcGetKey(); key && key->GetOwner() == static_cast<CHfcKeyListener*>(this))
        key->KillFocus();
    m_display.reset();
    CHfcControl::Destroy();
}

// Covers the frame's margin as well, so that repainting the background also wipes an old focus
// frame.
HfcRect CHfcCtrlCharEditText::FieldArea() const {
    HfcRect area;
    area.Set(m_rect.left - m_frameWidth, m_rect.top - m_frameWidth, m_rect.right + m_frameWidth,
             m_rect.bottom + m_frameWidth);
    return area;
}

void CHfcCtrlCharEditText::DrawBackground(CHfcDrawContext* context) {
    const HfcRect area = FieldArea();
    context->ClearRect(area);
    if (m_background) {
        context->DrawBmp(area, m_background, m_bgX, m_bgY);
    } else if (m_fillColor != 0) {
        context->SetBrushColor(m_fillColor);
        context->FillRect(area);
    }
}

void CHfcCtrlCharEditText::DrawHidden(CHfcDrawContext* context) {
    if (context)
        DrawBackground(context);
}

void CHfcCtrlCharEditText::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    DrawBackground(context);
    if (m_overlay) {
        const HfcRect area = FieldArea();
        if (m_enabled)
            context->DrawBmp(area, m_overlay, 0, 0);
        else
            context->DrawBmpAlpha(area, m_overlay, m_disabledOpacity, 0, 0);
    }
    const int left = m_rect.left, top = m_rect.top, width = m_rect.Width();
    if (m_editing) {
        m_engine.Draw(context, left, top, width);
    } else if (m_display) {
        const char* text = m_display.get();
        if (m_fontMode) {
            // The free space places the text: a text 59 wide in a field of 79 starts at 10 when
            // centred and at 20 when right-aligned.
            const int textWidth = HfcTextWidth(m_font, text);
            int x = left;
            if (m_alignment == CHfcEditTextEngine::kAlignCentre)
                x += (width - textWidth) / 2;
            else if (m_alignment == CHfcEditTextEngine::kAlignRight)
                x += width - textWidth;
            const std::uint32_t color =
                m_enabled ? m_textColor : ScaleAlpha(m_textColor, m_disabledOpacity);
            context->DrawText(x, top, text, width, m_font, color, false);
        } else {
            const int length = static_cast<int>(std::strlen(text));
            // Limits the drawn height when the field is lower than one glyph.
            const int rowHeight = std::min(m_rect.Height(), m_glyphHeight);
            for (int r = 0; r < m_rows; ++r) {
                for (int k = 0; k < m_columns; ++k) {
                    // The text runs on from row to row without line breaks: with 10 columns, row
                    // 1, cell 3 shows character 13. Cells past the end draw glyph 0, so every cell
                    // is painted. The mask keeps the code within the 128 glyphs, even where char
                    // is signed.
                    const int index = r * m_columns + k;
                    const int code = index < length ? (text[index] & 0x7F) : 0;
                    const int x = left + k * m_glyphWidth, y = top + r * m_glyphHeight;
                    if (m_enabled)
                        context->DrawBmp(x, y, m_glyphWidth, rowHeight, m_glyphStrip, 0,
                                         code * m_glyphHeight);
                    else
                        context->DrawBmpAlpha(x, y, m_glyphWidth, rowHeight, m_glyphStrip,
                                              m_disabledOpacity, 0, code * m_glyphHeight);
                }
            }
        }
    }
    if (HasKeyFocus())
        DrawFocusFrame(context);
}
