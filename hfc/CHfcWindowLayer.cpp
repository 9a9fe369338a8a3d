/*
 * Keeps one rectangular picture of a window in an offscreen bitmap and passes mouse and drag
 * events to the controls lying on it. Create makes the bitmap and joins the window's layer list,
 * and Destroy undoes the layer's state. Between the two, m_created guards most operations. The
 * layer's rectangle is in client coordinates and its controls' rectangles are in layer
 * coordinates, so events have offsets subtracted on the way in and repaint areas have them added
 * on the way out. Painting is not done here: changes only report an area to the window, now or for
 * its next flush.
 */
#include "hfc/CHfcWindowLayer.h"

#include <algorithm>

#include "base/CHfcUiLock.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcKeyFocus.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindow.h"

CHfcWindowLayer::CHfcWindowLayer() {
    CHfcUiLock ui;
}

CHfcWindowLayer::~CHfcWindowLayer() {
    // Destroy takes the UI lock again while this one is held, so the lock must allow the same
    // thread to enter it twice.
    if (m_created) {
        CHfcUiLock ui;
        Destroy();
    }
    // A layer deleted while still listed must not be reached through the window.
    if (CHfcWindow* window = m_listedIn) {
        // Destroy does not take the layer out of the window's list, so the list entry is tracked
        // by m_listedIn and removed here, even for a layer that was already destroyed.
        m_window = nullptr;
        window->RemoveLayer(this, false);
    }
}

// The size comes from the bitmap rather than from m_rect, and is 0 while there is no bitmap.
int CHfcWindowLayer::GetWidth() const {
    return m_offscreen ? m_offscreen->GetBitmap()->Width() : 0;
}

int CHfcWindowLayer::GetHeight() const {
    return m_offscreen ? m_offscreen->GetBitmap()->Height() : 0;
}

CHfcControl* CHfcWindowLayer::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

bool CHfcWindowLayer::Create(int x, int y, int width, int height, CHfcWindow* window) {
    CHfcUiLock ui;
    if (m_created) // a second Create would lose the picture it holds
        return false;
    auto* offscreen = new CHfcOffscreenContext(width, height);
    // A context without a bitmap means the picture could not be made. Nothing has been stored in
    // the layer yet, so it stays uncreated and Create may be called again.
    if (!offscreen->GetBitmap()) {
        delete offscreen;
        return false;
    }
    // All state is set before the window and OnCreate are called, so both meet a layer that
    // already counts as created. A null window is allowed: the layer then has a picture but
    // nothing to repaint through.
    m_offscreen = offscreen;
    m_rect.Set(x, y, x + width, y + height);
    m_window = window;
    m_created = true;
    if (window)
        window->AddLayer(this, false);
    return OnCreate();
}

void CHfcWindowLayer::ReleaseInputs() {
    if (m_window)
        m_window->ReleaseKeyFocus(this);
    // The casts on the listener pointers matter: with several listener bases each base has its own
    // address, so the comparison must use the same base type as the stored owner.
    if (CHfcKey* key = HfcGetKey(); key && key->GetOwner() == static_cast<CHfcKeyListener*>(this))
        key->KillFocus();
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && HoldsCapture())
        mouse->ReleaseCapture();
}

bool CHfcWindowLayer::Destroy() {
    CHfcUiLock ui;
    if (!m_created)
        return false;
    ReleaseInputs();
    // OnDestroy can refuse by returning false. The layer then keeps its picture, controls and
    // window, but key focus and mouse capture have already been given up.
    if (!OnDestroy())
        return false;
    // Hiding must come before the fields are cleared, because it needs m_window and m_rect to
    // report the area that the layer uncovers.
    Hide(false);
    RemoveAllControls();
    delete m_offscreen;
    m_offscreen = nullptr;
    m_window = nullptr;
    m_rect = HfcRect{};
    m_created = false;
    return true;
}

bool CHfcWindowLayer::Resize(int width, int height, bool redraw) {
    CHfcUiLock ui;
    if (!m_offscreen)
        return false;
    const int oldWidth = GetWidth(), oldHeight = GetHeight();
    // The hook receives pointers and may change the requested size; the bitmap, the rectangle and
    // OnResized all use the size it leaves.
    OnResizing(&width, &height, redraw);
    if (!m_offscreen->Resize(width, height))
        return false;
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
    OnResized(width, height);
    if (redraw && m_window) {
        // The area covers the larger of the old and new extents, so a shrinking layer also
        // repaints what it uncovers. For a layer at (10, 20) going from 100x50 to 80x70, it runs
        // from (10, 20) to (110, 90).
        HfcRect area;
        area.Set(m_rect.left, m_rect.top, m_rect.left + std::max(oldWidth, width),
                 m_rect.top + std::max(oldHeight, height));
        m_window->UpdateRect(area, true);
    }
    return true;
}

bool CHfcWindowLayer::Move(int x, int y, bool redraw) {
    CHfcUiLock ui;
    if (!m_created)
        return false;
    const HfcRect old = m_rect;
    const int width = GetWidth(), height = GetHeight();
    // The hook may adjust the target position before it is stored.
    OnMoving(&x, &y, redraw);
    m_rect.Set(x, y, x + width, y + height);
    OnMoved(x, y);
    if (m_window && m_visible) {
        // One rectangle around both the old and the new place repaints what the layer leaves and
        // what it now covers. A hidden layer changes neither, so it reports nothing.
        HfcRect area;
        area.Union(old, m_rect);
        m_window->UpdateRect(area, redraw);
    }
    return false;
}

bool CHfcWindowLayer::Show(bool now) {
    CHfcUiLock ui;
    if (!m_created)
        return false;
    m_visible = true;
    if (m_window)
        m_window->UpdateRect(m_rect, now);
    return true;
}

bool CHfcWindowLayer::Hide(bool now) {
    CHfcUiLock ui;
    if (!m_created)
        return false;
    m_visible = false;
    if (m_window)
        m_window->UpdateRect(m_rect, now);
    return true;
}

bool CHfcWindowLayer::AddControl(CHfcControl* control, bool updateNow) {
    if (!control)
        return false;
    control->SetLayer(this);
    m_children.push_back(control);
    // The control is marked dirty even when no update is asked for, so its first drawing stays
    // pending.
    control->SetDirty(true);
    if (updateNow)
        control->Update(true, true);
    return true;
}

bool CHfcWindowLayer::RemoveControl(CHfcControl* control, bool /*redraw*/) {
    auto it = std::find(m_children.begin(), m_children.end(), control);
    if (it == m_children.end())
        return false;
    control->KillKeyFocus();
    // The hook runs while the control is still listed and still has its layer. It must leave the
    // control alive, because SetLayer is called on it afterwards.
    control->OnRemovedFromLayer(this);
    control->SetLayer(nullptr);
    // The hook may have changed the list: look the entry up again.
    it = std::find(m_children.begin(), m_children.end(), control);
    if (it != m_children.end())
        m_children.erase(it);
    return true;
}

// Detaches the controls from last to first without deleting them. Each is taken off the list
// before its hooks run, so a hook that calls RemoveControl for the same control finds nothing, and
// the loop rereads the list each time instead of holding an iterator.
void CHfcWindowLayer::RemoveAllControls() {
    while (!m_children.empty()) {
        CHfcControl* control = m_children.back();
        m_children.pop_back();
        control->KillKeyFocus();
        control->OnRemovedFromLayer(this);
        control->SetLayer(nullptr);
    }
}

void CHfcWindowLayer::InvalidateWindow() {
    if (m_created && m_window)
        m_window->InvalidateRect(&m_rect);
}

// Takes a rectangle in layer coordinates and shifts it by the layer's origin. With the layer at
// (100, 50), the rectangle (5, 5)-(15, 15) reaches the window as (105, 55)-(115, 65).
void CHfcWindowLayer::InvalidateWindowRect(const HfcRect& rect) {
    if (!m_created || !m_window)
        return;
    HfcRect r;
    r.Set(rect.left + m_rect.left, rect.top + m_rect.top, rect.right + m_rect.left,
          rect.bottom + m_rect.top);
    m_window->InvalidateRect(&r);
}

void CHfcWindowLayer::OnRemovedFromWindow(CHfcWindow* window) {
    if (window)
        window->ReleaseKeyFocus(nullptr);
    m_window = nullptr;
}

void CHfcWindowLayer::InvalidateRect(const HfcRect& rect, bool now) {
    if (!m_created || !m_window)
        return;
    HfcRect r;
    r.Set(rect.left + m_rect.left, rect.top + m_rect.top, rect.right + m_rect.left,
          rect.bottom + m_rect.top);
    m_window->UpdateRect(r, now);
}

void CHfcWindowLayer::InvalidateXYWH(int x, int y, int width, int height, bool now) {
    HfcRect r;
    r.Set(x, y, x + width, y + height);
    InvalidateRect(r, now);
}

void CHfcWindowLayer::InvalidateAll(bool now) {
    if (m_created && m_window)
        m_window->UpdateRect(m_rect, now);
}

// Goes from screen to client and then to layer coordinates. With the layer at (100, 50), client
// point (120, 80) becomes (20, 30). Without a window the point is taken as client coordinates
// already; on an uncreated layer it is left unchanged.
bool CHfcWindowLayer::ScreenToLayer(HfcPoint& point) const {
    if (!m_created)
        return false;
    if (m_window)
        m_window->ScreenToClient(point);
    point.x -= m_rect.left;
    point.y -= m_rect.top;
    return true;
}

// Reverses ScreenToLayer, so the steps run in the opposite order: the layer's origin is added
// before the window converts to screen coordinates.
bool CHfcWindowLayer::LayerToScreen(HfcPoint& point) const {
    if (!m_created)
        return false;
    point.x += m_rect.left;
    point.y += m_rect.top;
    if (m_window)
        m_window->ClientToScreen(point);
    return true;
}

void CHfcWindowLayer::SetKeyFocus(CHfcKeyFocusListener* listener) {
    if (m_window)
        m_window->SetKeyFocus(listener);
}

void CHfcWindowLayer::ReleaseKeyFocus(CHfcKeyFocusListener* listener) {
    if (m_window)
        m_window->ReleaseKeyFocus(listener);
}

bool CHfcWindowLayer::HoldsCapture() const {
    CHfcMouse* mouse = HfcGetMouse();
    return mouse && mouse->GetCaptureHolder() == static_cast<const CHfcMouseListener*>(this);
}

// ---- mouse routing --------------------------------------------------------------------

bool CHfcWindowLayer::Dispatch(ClientHandler handler, CHfcMouse* m, int x, int y, int mod) {
    // While the layer itself holds the capture, the controls are bypassed and it gets every event,
    // even one over a control. Otherwise the first visible, enabled control under the point that
    // returns true ends the walk, and the layer's own handler is the fallback.
    if (!HoldsCapture()) {
        // Children are asked in the order they were added; a copy keeps the
        // walk safe when a handler adds or removes children.
        const std::vector<CHfcControl*> children = m_children;
        for (CHfcControl* child : children) {
            if (!child->IsVisible() || !child->IsEnabled())
                continue;
            const HfcRect& r = child->GetRect();
            if (!r.Contains(x, y))
                continue;
            // The handler is a pointer to a listener member, so the call still reaches the
            // control's own override. The control gets coordinates relative to its own corner.
            if ((static_cast<CHfcMouseListener*>(child)->*handler)(m, x - r.left, y - r.top, mod))
                return true;
        }
    }
    return (static_cast<CHfcMouseListener*>(this)->*handler)(m, x, y, mod);
}

// Defines two entry points per event: DispatchX takes layer coordinates, and OnRawX takes screen
// coordinates, converts them and then calls DispatchX.
#define HFC_LAYER_DISPATCH(Name)                                                                   \
    bool CHfcWindowLayer::Dispatch##Name(CHfcMouse* m, int x, int y, int mod) {                    \
        return Dispatch(&CHfcMouseListener::On##Name, m, x, y, mod);                               \
    }                                                                                              \
    bool CHfcWindowLayer::OnRaw##Name(CHfcMouse* m, int x, int y, int mod) {                       \
        return RawToDispatch(&CHfcWindowLayer::Dispatch##Name, m, x, y, mod);                      \
    }
HFC_LAYER_DISPATCH(LButtonDown)
HFC_LAYER_DISPATCH(LButtonDblClk)
HFC_LAYER_DISPATCH(LButtonUp)
HFC_LAYER_DISPATCH(RButtonDown)
HFC_LAYER_DISPATCH(RButtonDblClk)
HFC_LAYER_DISPATCH(RButtonUp)
HFC_LAYER_DISPATCH(MButtonDown)
HFC_LAYER_DISPATCH(MButtonDblClk)
HFC_LAYER_DISPATCH(MButtonUp)
HFC_LAYER_DISPATCH(MouseMove)
#undef HFC_LAYER_DISPATCH

bool CHfcWindowLayer::RawToDispatch(bool (CHfcWindowLayer::*dispatch)(CHfcMouse*, int, int, int),
                                    CHfcMouse* m, int x, int y, int mod) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToLayer(p);
    return (this->*dispatch)(m, p.x, p.y, mod);
}

// Follows the same routing as Dispatch, written out separately because the wheel handler's extra
// arguments do not fit the ClientHandler signature.
bool CHfcWindowLayer::DispatchMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) {
    if (!HoldsCapture()) {
        const std::vector<CHfcControl*> children = m_children;
        for (CHfcControl* child : children) {
            if (!child->IsVisible() || !child->IsEnabled())
                continue;
            const HfcRect& r = child->GetRect();
            if (r.Contains(x, y) && child->OnMouseWheel(m, x - r.left, y - r.top, zero, delta, mod))
                return true;
        }
    }
    return OnMouseWheel(m, x, y, zero, delta, mod);
}

bool CHfcWindowLayer::OnRawMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToLayer(p);
    return DispatchMouseWheel(m, p.x, p.y, zero, delta, mod);
}

// ---- drag routing ---------------------------------------------------------------------

bool CHfcWindowLayer::OnRawDragEnter(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                                     int* effect) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToLayer(p);
    const std::vector<CHfcControl*> children = m_children;
    for (CHfcControl* child : children) {
        const HfcRect& r = child->GetRect();
        if (!child->IsVisible() || !r.Contains(p.x, p.y))
            continue;
        // The hover mark is set before the control answers, so a control that declines the enter
        // is still marked and gets OnDragOver next, not a second enter. Unlike mouse events, drags
        // also reach disabled controls.
        child->SetDragHover(true);
        if (child->OnDragEnter(c, d, p.x - r.left, p.y - r.top, mod, effect))
            return true;
    }
    return OnDragEnter(c, d, p.x, p.y, mod, effect);
}

bool CHfcWindowLayer::OnRawDragOver(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                                    int* effect) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToLayer(p);
    bool consumed = false;
    const std::vector<CHfcControl*> children = m_children;
    for (CHfcControl* child : children) {
        if (!child->IsVisible())
            continue;
        const HfcRect& r = child->GetRect();
        if (!r.Contains(p.x, p.y)) {
            // This runs even after another control has consumed the event, so a control the
            // pointer has left still gets its leave. That is why the loop goes on instead of
            // returning early.
            if (child->GetDragHover()) {
                child->OnDragLeave(c);
                child->SetDragHover(false);
            }
            continue;
        }
        if (consumed)
            continue;
        // A drag can move onto a control without a new enter for the layer, so the first move over
        // an unmarked control is turned into an enter.
        if (!child->GetDragHover()) {
            child->SetDragHover(true);
            consumed = child->OnDragEnter(c, d, p.x - r.left, p.y - r.top, mod, effect);
        } else {
            consumed = child->OnDragOver(c, d, p.x - r.left, p.y - r.top, mod, effect);
        }
    }
    return consumed ? true : OnDragOver(c, d, p.x, p.y, mod, effect);
}

bool CHfcWindowLayer::OnRawDragLeave(CHfcDragContext* c) {
    const std::vector<CHfcControl*> children = m_children;
    for (CHfcControl* child : children) {
        if (child->IsVisible() && child->GetDragHover())
            child->OnDragLeave(c);
    }
    // Marks are cleared on every control, hidden ones included, so a control hidden during the
    // drag does not start the next one already marked.
    for (CHfcControl* child : children)
        child->SetDragHover(false);
    return OnDragLeave(c);
}

bool CHfcWindowLayer::OnRawDrop(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                                int* effect) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToLayer(p);
    bool taken = false;
    const std::vector<CHfcControl*> children = m_children;
    for (CHfcControl* child : children) {
        const HfcRect& r = child->GetRect();
        if (!child->IsVisible() || !r.Contains(p.x, p.y))
            continue;
        if (child->OnDrop(c, d, p.x - r.left, p.y - r.top, mod, effect)) {
            // Clearing the mark here keeps the control that took the drop from also getting a
            // leave in the loop below, which ends the hover of the others.
            child->SetDragHover(false);
            taken = true;
            break;
        }
    }
    for (CHfcControl* child : children) {
        if (child->GetDragHover()) {
            child->OnDragLeave(c);
            child->SetDragHover(false);
        }
    }
    // The layer is offered the drop only when no control took it, and after the hovering controls
    // have had their leave.
    return taken ? true : OnDrop(c, d, p.x, p.y, mod, effect);
}
