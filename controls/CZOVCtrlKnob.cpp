/*
 * Turns vertical drags, arrow keys and in-place typing into reports to the listener, and draws the
 * knob. User input changes only the drag state or the engine's text; the value itself waits for
 * the owner's SetValue. A press notes the starting value and point and takes the capture,
 * OnMouseMove then reports each newly wanted value, and OnCaptureReleased ends the drag. Typing
 * lasts from StartEditing to EndEditing, and in between m_editing sends keys, text clicks and text
 * drawing to the engine.
 */
#include "controls/CZOVCtrlKnob.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "controls/EditorKnobArc.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"

namespace {
constexpr int kEngineBufferSize = 1024;

// Division that rounds towards minus infinity, so a value below zero sits in
// the middle of its step exactly as one above zero does.
std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
    std::int32_t q = a / b;
    // C++ division truncates towards zero: -5 / 10 gives 0 with remainder -5. The signs differ, so
    // the quotient is lowered to -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

CZOVCtrlKnob::CZOVCtrlKnob() : m_editEngine(this, kEngineBufferSize) {}

CZOVCtrlKnob::~CZOVCtrlKnob() {
    // Typing ends quietly; the base gives up the focus and the capture.
    m_editing = false;
}

// ---- value and text ------------------------------------------------------------------------

void CZOVCtrlKnob::SetValue(int value, bool redraw) {
    // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it, and each
    // value then becomes m_min.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (value == m_value)
        return;
    m_value = value;
    if (redraw)
        SetDirty(true);
}

void CZOVCtrlKnob::SetData(void* data, bool redraw) {
    const char* text = static_cast<const char*>(data);
    // The buffer is not allocated here; without one the text reaches only the engine, and only
    // while typing. strnlen stops at m_textChars, which leaves the buffer's extra byte for the
    // terminator. A null text clears the display.
    if (m_valueText && m_textChars > 0) {
        const std::size_t n = text ? strnlen(text, static_cast<std::size_t>(m_textChars)) : 0;
        if (n > 0)
            std::memcpy(m_valueText.get(), text, n);
        m_valueText[n] = '\0';
    }
    if (m_editing)
        m_editEngine.SetText(text ? text : "");
    if (redraw)
        SetDirty(true);
}

void CZOVCtrlKnob::SetStyle(CHfcBmp* overlay, bool redraw) {
    m_overlayImage = overlay;
    SetDirty(redraw);
}

void CZOVCtrlKnob::UpdateTextCursor(int) {
    if (m_editing)
        m_editEngine.BlinkTick();
    Update(false, false);
}

void CZOVCtrlKnob::Destroy() {
    EndEditing(true);
    m_valueText.reset();
    // The base also takes the knob out of its layer and gives up the focus and
    // the capture, so a destroyed knob deleted later leaves nothing behind.
    CHfcControl::Destroy();
}

// ---- helpers -------------------------------------------------------------------------------

bool CZOVCtrlKnob::InKnobImage(int x, int y) const {
    // Coordinates are relative to the knob's top left corner, as Draw adds m_rect.left and
    // m_rect.top to the same fields. The right and bottom edges are exclusive.
    return x >= m_knobImageX && x < m_knobImageX + m_knobImageWidth && y >= m_knobImageY &&
           y < m_knobImageY + m_knobImageHeight;
}

bool CZOVCtrlKnob::InTextArea(int x, int y) const {
    return x >= m_textX && x < m_textX + m_textChars * m_charWidth && y >= m_textY &&
           y < m_textY + m_charHeight;
}

void CZOVCtrlKnob::TakeCapture() {
    // Without a layer no capture is taken, and OnMouseMove then ignores the drag.
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && m_layer)
        mouse->SetCapture(this, m_layer->GetWindow());
}

void CZOVCtrlKnob::FocusOnPress() {
    if (m_takesKeyFocusOnClick)
        SetKeyFocus(0);
    else
        KillKeyFocus();
}

void CZOVCtrlKnob::Report(int value) {
    if (m_listener)
        m_listener->OnControlValueChanged(this, value);
}

void CZOVCtrlKnob::EndEditing(bool releaseFocus) {
    if (!m_editing)
        return;
    // Cleared before the focus is given up: should that call come back through OnFocusKilled, the
    // nested EndEditing returns at once.
    m_editing = false;
    if (releaseFocus)
        SetKeyFocus(-1);
    SetDirty(true);
}

void CZOVCtrlKnob::StartEditing() {
    if (m_editing)
        return;
    m_editing = true;
    // SetText puts the caret at the end of the text.
    m_editEngine.SetText(m_valueText ? m_valueText.get() : "");
    SetDirty(true);
}

KnobMeterGeometry CZOVCtrlKnob::Meter() const {
    KnobMeterGeometry g;
    g.minimum = m_min;
    g.maximum = m_max;
    g.start = m_meterStart;
    g.end = m_meterEnd;
    g.markerHalfWidth = m_markerHalfWidth;
    return g;
}

// ---- mouse ---------------------------------------------------------------------------------

void CZOVCtrlKnob::StartSteppedDrag(int x, int y) {
    m_dragMode = kDragFromImage;
    m_dragValue = m_value;
    // The drag starts in the middle of the value's step.
    m_accumulator = m_pixelsPerStep * m_value + m_pixelsPerStep / 2;
    m_lastPoint.Set(x, y);
    TakeCapture();
    FocusOnPress();
}

bool CZOVCtrlKnob::AcceleratedPress(int x, int y) {
    // Set before the typing branch, because OnMouseMove drops moves without a drag mode and
    // selecting text with the mouse needs them too.
    m_dragMode = InKnobImage(x, y) ? kDragFromImage : kDragFromElsewhere;
    ElapsedFactor(); // notes the time, so the first move is not slowed
    if (m_editing) {
        if (InTextArea(x, y)) {
            m_editEngine.OnMouseDown(x - m_textX, y - m_textY);
            TakeCapture();
            return true;
        }
        // A press outside the text drops what was typed, without a report, and goes on as the
        // start of a normal drag.
        EndEditing(true);
    }
    m_dragValue = m_value;
    m_dragFloat = static_cast<float>(m_value);
    m_lastPoint.Set(x, y);
    TakeCapture();
    FocusOnPress();
    return true;
}

bool CZOVCtrlKnob::OnLButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (!InKnobImage(x, y) && !InTextArea(x, y))
        return false;
    // The listener sees the press first; when it answers true, no drag starts and neither focus
    // nor capture changes.
    if (m_listener && m_listener->OnControlClicked(this, x, y, modifiers))
        return true;
    if (!m_acceleratedDrag) {
        StartSteppedDrag(x, y);
        return true;
    }
    return AcceleratedPress(x, y);
}

bool CZOVCtrlKnob::OnLButtonDblClk(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener && m_listener->OnControlDoubleClicked(this, x, y, modifiers))
        return true;
    if (!m_acceleratedDrag) {
        // Without value editing a double click counts as a plain press, so a quick second press
        // can still drag the knob.
        if (!m_valueEditAllowed) {
            StartSteppedDrag(x, y);
            return true;
        }
        // The focus moves to part 1 before typing starts. In the other order, a focus change that
        // ran OnFocusKilled would end the typing just begun.
        if (!(HasKeyFocus() && m_keyFocusPart == 1))
            SetKeyFocus(1);
        StartEditing();
        return true;
    }
    if (!m_valueEditAllowed)
        return AcceleratedPress(x, y);
    if (m_editOnTextOnly && !InTextArea(x, y))
        return true;
    if (!(HasKeyFocus() && m_keyFocusPart == 1))
        SetKeyFocus(1);
    StartEditing();
    // Unlike stepped mode, which leaves the caret at the end, this selects the whole text. It also
    // applies when typing was already under way, where StartEditing changes nothing.
    m_editEngine.SetSelection(0, m_editEngine.GetLength());
    return true;
}

bool CZOVCtrlKnob::OnLButtonUp(CHfcMouse*, int, int, int) {
    // The drag mode is not reset here but in OnCaptureReleased, so a capture lost in another way
    // ends the drag as well.
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && HoldsCapture())
        mouse->ReleaseCapture();
    return true;
}

bool CZOVCtrlKnob::OnRButtonDown(CHfcMouse*, int x, int y, int modifiers) {
    if (m_listener)
        m_listener->OnControlRButtonDown(this, x, y, modifiers);
    return true;
}

bool CZOVCtrlKnob::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    // The page sees moves over the knob; its answer does not stop a drag.
    if (m_listener && (InKnobImage(x, y) || InTextArea(x, y)))
        m_listener->OnControlMouseMove(this, x, y, modifiers);
    if (m_dragMode != kDragFromImage && m_dragMode != kDragFromElsewhere)
        return false;
    if (!HoldsCapture())
        return false;
    const int hi = std::max(m_min, m_max);
    if (!m_acceleratedDrag) {
        const int step = (modifiers & kHfcModShift) ? 1 : m_pixelsPerStep;
        m_accumulator += (m_lastPoint.y - y) * step;
        // With 10 pixels per step and value 7 the accumulator starts at 75. Two pixels up add 20,
        // and 95 gives 9; with Shift they add 2, and 77 still gives 7 until 80 is reached. Only
        // the result is clamped, so a drag past the end must come back the same way before the
        // value moves.
        const int wanted = std::clamp(FloorDiv(m_accumulator, m_pixelsPerStep), m_min, hi);
        // Compared with the last reported value, not m_value, so each change is reported once even
        // if the owner refuses it and leaves the knob as it was.
        if (wanted != m_dragValue) {
            m_dragValue = wanted;
            Report(wanted);
        }
        m_lastPoint.Set(x, y);
        return true;
    }
    if (m_editing) {
        m_editEngine.OnMouseDrag(x - m_textX, y - m_textY);
        return true;
    }
    const int dy = m_lastPoint.y - y;
    // A purely sideways move does not call ElapsedFactor. The fraction stays in m_dragFloat, so
    // small moves add up: at speed 0.25 and factor 1, four single pixels up from 40 reach 41, and
    // only the fourth reports.
    if (dy != 0) {
        const float speed = (modifiers & kHfcModShift) ? m_fineDragSpeed : m_dragSpeed;
        // 1 within 100 ms of the previous move, else 50 / min(elapsed, 1600).
        m_dragFloat += static_cast<float>(dy) * speed * ElapsedFactor();
        const float clamped =
            std::clamp(m_dragFloat, static_cast<float>(m_min), static_cast<float>(hi));
        // The second clamp is needed for large ranges: a float cannot hold every integer above
        // 16777216, so a maximum of 16777219 turns into 16777220 and would pass the first one.
        const int wanted = std::clamp(static_cast<int>(clamped), m_min, hi);
        if (wanted != m_dragValue) {
            m_dragValue = wanted;
            Report(wanted);
        }
    }
    m_lastPoint.Set(x, y);
    return true;
}

bool CZOVCtrlKnob::OnCaptureReleased(CHfcMouse*) {
    if (m_editing)
        m_editEngine.EndDrag();
    m_dragMode = kNoDrag;
    if (m_listener)
        m_listener->OnControlCaptureReleased(this);
    return false;
}

// ---- keys ----------------------------------------------------------------------------------

bool CZOVCtrlKnob::OnKeyDown(int key, int, int modifiers) {
    // Keys are ignored during a drag, so they cannot report values that compete with it.
    if (HoldsCapture())
        return false;
    if (m_editing) {
        // Printable keys arrive again as characters.
        if (key >= 32 && key != kHfcKeyDelete)
            return false;
        m_editEngine.OnKey(key, modifiers);
        return false;
    }
    const int step = m_acceleratedDrag ? m_keyStep : 1;
    long long wanted = m_value;
    if (key == kHfcKeyLeft || key == kHfcKeyDown)
        wanted -= step;
    else if (key == kHfcKeyRight || key == kHfcKeyUp)
        wanted += step;
    else
        return false;
    // The sum is made in long long, so a step near the int limits cannot overflow before the
    // clamp. Value 95 with step 10 and maximum 100 reports 100; a further press reports nothing
    // but still counts as handled.
    const int value =
        static_cast<int>(std::clamp<long long>(wanted, m_min, std::max(m_min, m_max)));
    if (value != m_value)
        Report(value);
    return true;
}

bool CZOVCtrlKnob::OnKeyRepeat(int key, int zero, int modifiers) {
    return OnKeyDown(key, zero, modifiers);
}

bool CZOVCtrlKnob::OnChar(int character) {
    if (!m_editing)
        return false;
    m_editEngine.OnChar(character);
    return true;
}

void CZOVCtrlKnob::OnFocusKilled() {
    // The focus is going already; the typed text is dropped.
    EndEditing(false);
}

// ---- the engine's reports ------------------------------------------------------------------

void CZOVCtrlKnob::OnRedrawRequest(CHfcEditTextEngine*) {
    SetDirty(true);
}

void CZOVCtrlKnob::OnEnter(CHfcEditTextEngine*) {
    // A local copy, because the listener may answer with SetData, which replaces the engine's text
    // while typing is still on. Only a sign code in first place is translated.
    std::string text = m_editEngine.GetText();
    if (!text.empty() && text[0] == kPlusCode)
        text[0] = '+';
    else if (!text.empty() && text[0] == kMinusCode)
        text[0] = '-';
    if (m_listener)
        m_listener->OnControlTextCommitted(this, text.data());
    // Typing ends after the report, so the listener still finds IsEditing true during it.
    EndEditing(true);
}

void CZOVCtrlKnob::OnEscape(CHfcEditTextEngine*) {
    // The typed text is not reported; Draw goes back to m_valueText.
    EndEditing(true);
}

// ---- drawing -------------------------------------------------------------------------------

void CZOVCtrlKnob::DrawCaretLine(CHfcDrawContext* context) {
    if (!m_editing || !m_caretLine)
        return;
    // The caret position assumes fixed-width characters: caret 3 with 7-pixel characters and
    // m_textX 10 gives 31. A caret outside the knob's width is not drawn.
    const int x = m_editEngine.GetCaret() * m_charWidth + m_textX;
    if (x < 0 || x >= m_rect.Width())
        return;
    context->SetPenColor(0xFFFFFFFFu);
    context->SetPenWidth(1.0f);
    context->MoveTo(m_rect.left + x, m_rect.top + m_textY);
    context->LineTo(m_rect.left + x, m_rect.top + m_textY + m_charHeight - 1);
}

void CZOVCtrlKnob::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    const int left = m_rect.left, top = m_rect.top;
    const int w = m_rect.Width(), h = m_rect.Height();
    // The order below matters, as each layer covers the one before: image, meter pies, reference
    // pies, dimming, overlay, text, caret and focus frame.
    context->ClearRect(m_rect);
    if (!m_knobImage) {
        context->SetBrushColor(m_maskColour);
        context->FillRect(m_rect);
    } else {
        context->DrawBmp(left + m_knobImageX, top + m_knobImageY, w, h, m_knobImage, 0, 0);
    }

    const KnobMeterGeometry meter = Meter();
    const float cx = static_cast<float>(left) + m_meterCentreX;
    const float cy = static_cast<float>(top) + m_meterCentreY;
    KnobArc arc;
    if (EditorKnobValueArc(meter, m_meterOrigin, m_value, &arc)) {
        KnobPie pies[2];
        KnobMaskPies(meter, arc, pies);
        context->SetBrushColor(m_maskColour);
        for (const KnobPie& pie : pies)
            context->FillPie(cx, cy, m_meterRadius, pie.start, pie.sweep);
    }
    KnobPie reference, mark;
    if (EditorKnobReferenceArc(meter, m_meterOrigin, m_referenceValue, m_value, &reference,
                               &mark)) {
        context->SetBrushColor(m_referenceArcColour);
        context->FillPie(cx, cy, m_meterRadius, reference.start, reference.sweep);
        context->SetBrushColor(m_referenceMarkColour);
        context->FillPie(cx, cy, m_meterRadius, mark.start, mark.sweep);
    }
    if (!m_enabled) {
        context->SetBrushColor(m_dimColour);
        context->FillRect(m_rect);
    }
    if (m_overlayImage)
        context->DrawBmp(m_rect, m_overlayImage, 0, 0);

    // The glyph strip is a condition for any text, even with the proportional font or while
    // typing.
    if (m_glyphStrip && m_textChars > 0) {
        const int tx = left + m_textX, ty = top + m_textY;
        const int textWidth = m_textChars * m_charWidth;
        if (m_editing) {
            m_editEngine.Draw(context, tx, ty, textWidth + 1);
        } else if (m_valueText) {
            if (m_proportionalText)
                context->DrawText(tx, ty, m_valueText.get(), textWidth, m_textFont, m_textColour,
                                  false);
            else
                context->DrawBitmapText(tx, ty, m_valueText.get(), m_textChars, m_glyphStrip,
                                        m_charWidth, m_charHeight);
        }
        // The text is drawn after the knob was dimmed, so it needs dimming of its own.
        if (!m_enabled) {
            context->SetBrushColor(m_dimColour);
            context->FillRect(tx, ty, textWidth, m_charHeight);
        }
    }
    DrawCaretLine(context);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CZOVCtrlKnob::DrawFocusFrame(CHfcDrawContext* context) {
    if (!context || m_focusColor == 0)
        return;
    // The right and bottom of m_rect are exclusive, hence the minus 1 to stay inside the knob.
    int l = m_rect.left, t = m_rect.top, r = m_rect.right - 1, b = m_rect.bottom - 1;
    // Part 1 is the text: with m_textX 10 and four 7-pixel characters, the text fills columns 10
    // to 37 and the frame's sides stand at 8 and 38.
    if (m_keyFocusPart == 1) {
        l = m_rect.left + m_textX - 2;
        t = m_rect.top + m_textY - 2;
        r = m_rect.left + m_textX + m_textChars * m_charWidth;
        b = m_rect.top + m_textY + m_charHeight;
    }
    context->SetPenColor(m_focusColor);
    context->SetPenWidth(1.0f);
    auto line = [context](int x0, int y0, int x1, int y1) {
        context->MoveTo(x0, y0);
        context->LineTo(x1, y1);
    };
    // Each corner gets two short strokes running inwards, which leaves the sides open.
    line(l, t, l + 3, t);
    line(l, t, l, t + 3);
    line(r, t, r - 3, t);
    line(r, t, r, t + 3);
    line(l, b, l + 3, b);
    line(l, b, l, b - 3);
    line(r, b, r - 3, b);
    line(r, b, r, b - 3);
}
