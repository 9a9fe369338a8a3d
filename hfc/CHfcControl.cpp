/*
 * Implements the shared behaviour of controls as a small state machine around a rectangle, a layer
 * pointer and a few flags. Changes to state mark the control dirty, and Update later turns the
 * dirty or erase flag into one draw on the layer's offscreen picture and an invalidated area. Raw
 * mouse events are converted from screen to control coordinates before they reach the handlers,
 * while key events are offered to the listener first. Create has to come before showing, enabling,
 * moving or focusing, and focus and redrawing also need a layer.
 */
#include "hfc/CHfcControl.h"

#include <algorithm>
#include <mutex>

#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcKeyFocus.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindow.h"
#include "hfc/CHfcWindowLayer.h"
#include "win32/Win32Kernel.h"

namespace {
std::mutex gClockMutex;
CHfcControl::Clock gClock;

// The clock is called with the mutex held, so it must not itself call SetClock or ElapsedFactor:
// the mutex is not recursive. An empty Clock brings back timeGetTime.
std::uint32_t Now() {
    std::lock_guard<std::mutex> lock(gClockMutex);
    return gClock ? gClock() : timeGetTime();
}
} // namespace

void CHfcControl::SetClock(Clock clock) {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gClock = std::move(clock);
}

CHfcControl::CHfcControl() = default;

CHfcControl::~CHfcControl() {
    // Destroy clears m_created, so a control already destroyed is not released twice. Virtual
    // calls made from here reach this class's versions, because the derived part is already gone.
    if (m_created)
        ReleaseAll();
}

void CHfcControl::ReleaseAll() {
    // Focus is given up while m_layer is still set; OnRemovedFromLayer nulls that pointer, so
    // removal from the layer comes last.
    if (m_created && m_layer) {
        m_layer->ReleaseKeyFocus(this);
        m_keyFocusPart = -1;
        SetDirty(true);
    }
    // The control has several listener bases, so the owner is compared as the key-listener base.
    // Focus held by another owner is left alone.
    if (CHfcKey* key = HfcGetKey(); key && key->GetOwner() == static_cast<CHfcKeyListener*>(this))
        key->KillFocus();
    if (HoldsCapture())
        HfcGetMouse()->ReleaseCapture();
    if (m_layer)
        m_layer->RemoveControl(this, true);
    m_rect = HfcRect{};
    m_frameRect = HfcRect{};
    m_created = false;
}

bool CHfcControl::HoldsCapture() const {
    CHfcMouse* mouse = HfcGetMouse();
    return mouse && mouse->GetCaptureHolder() == static_cast<const CHfcMouseListener*>(this);
}

void CHfcControl::Destroy() {
    ReleaseAll();
}

// The control starts hidden and dirty, with no layer attached and its enabled flag untouched.
// m_frameRect equals m_rect until SetFrameWidth, Move or Resize computes it again.
bool CHfcControl::Create(int x, int y, int width, int height, int id) {
    m_rect.Set(x, y, x + width, y + height);
    m_frameRect = m_rect;
    m_id = id;
    m_visible = false;
    m_dirty = true;
    m_created = true;
    return true;
}

// A negative width counts as 0. With m_rect (10, 10, 50, 30) and width 2 the frame becomes (8, 8,
// 52, 32). Move and Resize pass the current width back in to make the frame follow m_rect.
void CHfcControl::SetFrameWidth(int width) {
    m_frameWidth = std::max(width, 0);
    m_frameRect.Set(m_rect.left - m_frameWidth, m_rect.top - m_frameWidth,
                    m_rect.right + m_frameWidth, m_rect.bottom + m_frameWidth);
}

// Without a layer the new position is still stored, though the answer is false; only an uncreated
// control stays unchanged.
bool CHfcControl::Move(int x, int y, bool redraw) {
    if (!m_created)
        return false;
    const int w = m_rect.Width(), h = m_rect.Height();
    m_rect.Set(x, y, x + w, y + h);
    SetFrameWidth(m_frameWidth);
    if (!m_layer)
        return false;
    if (redraw)
        SetDirty(true);
    return true;
}

bool CHfcControl::Resize(int width, int height, bool redraw) {
    if (!m_created)
        return false;
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
    SetFrameWidth(m_frameWidth);
    if (!m_layer)
        return false;
    if (redraw)
        SetDirty(true);
    return true;
}

void CHfcControl::Draw(CHfcDrawContext* context) {
    if (context && m_visible)
        context->ClearRect(m_rect);
}

void CHfcControl::DrawFocusFrame(CHfcDrawContext* context) {
    if (!context || !m_created || !m_visible || m_focusColor == 0)
        return;
    const std::uint32_t rgb = m_focusColor & 0x00FFFFFFu;
    const float alpha = static_cast<float>(m_focusColor >> 24) / 255.0f;
    const int n = m_frameWidth;
    if (n > 0) {
        // Ring k lies k pixels outside the control. With n = 2 and an opaque colour, ring 1 gets
        // alpha 127 and ring 2 gets 255.
        for (int k = 1; k <= n; ++k) {
            // The outermost ring is the most opaque.
            const auto a = static_cast<std::uint32_t>(alpha * static_cast<float>(k) *
                                                      (1.0f / static_cast<float>(n)) * 255.0f);
            context->SetPenColor((std::min<std::uint32_t>(a, 255u) << 24) | rgb);
            // An open bottom adds k only for the top, so the rectangle's height ends at the
            // control's own bottom instead of k below it.
            const int height = m_openBottomFrame ? m_rect.Height() + k : m_rect.Height() + 2 * k;
            context->DrawRect(m_rect.left - k, m_rect.top - k, m_rect.Width() + 2 * k, height);
        }
        return;
    }
    context->SetPenColor(m_focusColor);
    // With no frame width, three-pixel corner marks are drawn inside the control. Right and bottom
    // are exclusive edges, hence the - 1.
    const int l = m_rect.left, t = m_rect.top, r = m_rect.right - 1, b = m_rect.bottom - 1;
    auto line = [context](int x0, int y0, int x1, int y1) {
        context->MoveTo(x0, y0);
        context->LineTo(x1, y1);
    };
    line(l, t, l + 3, t);
    line(l, t, l, t + 3);
    line(r, t, r - 3, t);
    line(r, t, r, t + 3);
    line(l, b, l + 3, b);
    line(l, b, l, b - 3);
    line(r, b, r - 3, b);
    line(r, b, r, b - 3);
}

void CHfcControl::Update(bool force, bool now) {
    // Frame rings lie outside m_rect, so a framed control has to invalidate the larger rectangle.
    const HfcRect area = m_frameWidth != 0 ? m_frameRect : m_rect;
    if (!m_layer)
        return;
    if (m_visible) {
        if (!m_dirty && !force)
            return;
        // Cleared before drawing, so a Draw that marks the control dirty again keeps that request
        // for the next Update.
        m_dirty = false;
        Draw(m_layer->GetOffscreen());
    } else {
        // A hidden control gets one DrawHidden after being hidden; force does not repeat it.
        if (!m_needsErase)
            return;
        m_needsErase = false;
        DrawHidden(m_layer->GetOffscreen());
    }
    m_layer->InvalidateRect(area, now);
}

void CHfcControl::Show(bool redraw) {
    if (!m_created)
        return;
    m_visible = true;
    if (redraw)
        SetDirty(true);
}

void CHfcControl::Hide(bool redraw) {
    if (!m_created)
        return;
    // Only the change from visible to hidden asks for an erase, so hiding twice does not erase
    // twice.
    if (m_visible) {
        m_visible = false;
        m_needsErase = true;
    }
    if (redraw)
        SetDirty(true);
}

void CHfcControl::Enable(bool redraw) {
    if (!m_created || m_enabled)
        return;
    m_enabled = true;
    OnEnable(redraw);
    if (redraw)
        SetDirty(true);
}

void CHfcControl::Disable(bool redraw) {
    if (!m_created || !m_enabled)
        return;
    m_enabled = false;
    OnDisable(redraw);
    if (redraw)
        SetDirty(true);
}

// A part of -1 gives the focus up; other values take it and record which part has it.
bool CHfcControl::SetKeyFocus(int part) {
    if (!m_created || !m_layer)
        return false;
    if (part != -1)
        m_layer->SetKeyFocus(this);
    else
        m_layer->ReleaseKeyFocus(this);
    // Stored after the layer call, so an OnKeyFocusKilled arriving during that call, which resets
    // the part to -1, cannot overwrite it.
    m_keyFocusPart = part;
    SetDirty(true);
    return true;
}

void CHfcControl::KillKeyFocus() {
    if (!m_created || !m_layer)
        return;
    m_layer->ReleaseKeyFocus(this);
    m_keyFocusPart = -1;
    SetDirty(true);
}

bool CHfcControl::HasKeyFocus() const {
    if (!m_layer || !m_layer->GetWindow())
        return false;
    return m_layer->GetWindow()->HasKeyFocus(const_cast<CHfcControl*>(this));
}

// Without a layer the point stays in layer coordinates, and the answer is still true.
bool CHfcControl::ControlToScreen(HfcPoint& point) const {
    point.x += m_rect.left;
    point.y += m_rect.top;
    if (m_layer)
        m_layer->LayerToScreen(point);
    return true;
}

void CHfcControl::ApplyCursor() {
    if (m_cursorIndex < 0)
        return;
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->SetCursor(m_cursorIndex);
}

// Each call restarts the measurement, and the first one measures from 0. A gap of 200 ms gives 50
// / 200 = 0.25; from 1600 ms on it stays at 0.03125.
float CHfcControl::ElapsedFactor() {
    const std::uint32_t t = Now();
    const std::uint32_t previous = m_lastDragTime;
    m_lastDragTime = t;
    // Unsigned difference read as signed: a clock that went back counts as 0.
    const auto elapsed = static_cast<std::int32_t>(t - previous);
    if (elapsed <= 100)
        return 1.0f;
    return 50.0f / std::min(static_cast<float>(elapsed), 1600.0f);
}

bool CHfcControl::ScreenToControl(int& x, int& y) const {
    if (!m_layer)
        return false;
    HfcPoint p;
    p.Set(x, y);
    m_layer->ScreenToLayer(p);
    x = p.x - m_rect.left;
    y = p.y - m_rect.top;
    return true;
}

// ScreenToControl rewrites x and y in place, so the handler receives control coordinates. A
// disabled control or one without a layer leaves the event unhandled.
bool CHfcControl::OnRawLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (!m_enabled || !ScreenToControl(x, y))
        return false;
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CHfcControl::OnRawLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (!m_enabled || !ScreenToControl(x, y))
        return false;
    return OnLButtonDblClk(mouse, x, y, modifiers);
}

bool CHfcControl::OnRawLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (!m_enabled || !ScreenToControl(x, y))
        return false;
    return OnLButtonUp(mouse, x, y, modifiers);
}

// Unlike the button events, moves also reach a disabled control.
bool CHfcControl::OnRawMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (!ScreenToControl(x, y))
        return false;
    return OnMouseMove(mouse, x, y, modifiers);
}

void CHfcControl::OnKeyFocusSet(CHfcKeyFocus*) {
    SetDirty(true);
    if (m_listener)
        m_listener->OnControlFocusSet(this);
    OnFocusSet();
}

// The part is reset before the listener and OnFocusKilled run, so both already see -1.
void CHfcControl::OnKeyFocusKilled(CHfcKeyFocus*) {
    m_keyFocusPart = -1;
    SetDirty(true);
    if (m_listener)
        m_listener->OnControlFocusLost(this);
    OnFocusKilled();
}

// A listener that answers true keeps the key from the control's own handler; the repeat, key-up
// and character paths follow the same order.
bool CHfcControl::OnFocusKeyDown(CHfcKeyFocus*, int key, int zero, int modifiers) {
    if (m_listener && m_listener->OnControlKeyDown(this, key, zero, modifiers))
        return true;
    return OnKeyDown(key, zero, modifiers);
}

bool CHfcControl::OnKeyRepeat(CHfcKeyFocus*, int key, int zero, int modifiers) {
    if (m_listener && m_listener->OnControlKeyRepeat(this, key, zero, modifiers))
        return true;
    return OnKeyRepeat(key, zero, modifiers);
}

bool CHfcControl::OnFocusKeyUp(CHfcKeyFocus*, int key, int zero, int modifiers) {
    if (m_listener && m_listener->OnControlKeyUp(this, key, zero, modifiers))
        return true;
    return OnKeyUp(key, zero, modifiers);
}

bool CHfcControl::OnFocusChar(CHfcKeyFocus*, int character, int keyData) {
    if (m_listener && m_listener->OnControlChar(this, character, keyData))
        return true;
    return OnChar(character);
}

// Without a layer the point is tested against m_rect unconverted.
bool CHfcControl::IsPointInside(CHfcKeyFocus*, int x, int y) {
    HfcPoint p;
    p.Set(x, y);
    if (m_layer)
        m_layer->ScreenToLayer(p);
    return m_rect.Contains(p.x, p.y);
}
