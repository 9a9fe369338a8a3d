/*
 * Turns the platform messages of one window into calls on the window object, and keeps the picture
 * that the window shows. HfcWindowProc finds the object through the handle's user data and passes
 * the message under the UI lock to WindowProc, which hands it to an OnWm method. Mouse input
 * travels in screen coordinates to the capture holder or this window, then in client coordinates
 * down the layer stack. Painting has two halves: UpdateRect composes the visible layers into the
 * root layer's offscreen, and WM_PAINT copies from there to the screen. The root layer must
 * therefore exist before anything can be drawn; WM_CREATE makes it and WM_DESTROY deletes it.
 */
#include "hfc/CHfcWindow.h"

#include <algorithm>

#include "base/CHfcUiLock.h"
#include "base/HfcMessageBox.h"
#include "base/HfcRuntime.h"
#include "hfc/CHfcDragWin32DropTarget.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcKeyFocus.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcOle.h"
#include "win32/Win32Gdi.h"

namespace {

// The cast through a 16-bit signed type keeps negative coordinates, which occur left of or above
// the origin: a low word of 0xFFFF gives -1, not 65535.
int SignedLow(LPARAM value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
int SignedHigh(LPARAM value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

void ShowError(const char* text) {
    HfcMessageBox(text, "error", 0, 4);
}

// Shared edges count as inside, so two equal rectangles lie inside each other. AddDirtyRect relies
// on this to drop an exact duplicate.
bool Inside(const HfcRect& outer, const HfcRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

CHfcWindow::CHfcWindow() : m_keyFocus(new CHfcKeyFocus()) {}

CHfcWindow::~CHfcWindow() {
    // A drop target left registered would report to a window that is gone.
    RevokeDropTarget();
    // Layers still listed outlive the window: they must not reach it later.
    for (CHfcWindowLayer* layer : m_layers) {
        // The back pointer goes first, so that a layer deleted later does not look for itself in
        // the list of a window that has ended.
        layer->m_listedIn = nullptr;
        // A layer may have been given another window while it was still listed here; that newer
        // link stays as it is.
        if (layer->GetWindow() == this)
            layer->SetWindow(nullptr);
    }
    m_layers.clear();
    delete m_keyFocus;
    m_keyFocus = nullptr;
}

// ---- mouse routing --------------------------------------------------------------------

bool CHfcWindow::RouteToLayers(ClientHandler dispatch, CHfcMouse* m, int x, int y, int mod) {
    // From the top of the stack down; a copy keeps the walk safe when a
    // handler adds or removes layers.
    const std::vector<CHfcWindowLayer*> layers = m_layers;
    // The last layer in the list is the topmost, so the reverse walk asks it first. A handler that
    // returns false lets the same event fall through to the next layer below.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        CHfcWindowLayer* layer = *it;
        const HfcRect& r = layer->GetRect();
        if (!layer->IsVisible() || !r.Contains(x, y))
            continue;
        // Layers get positions relative to their own corner: a click at client (130, 45) on a
        // layer at (100, 40) arrives as (30, 5).
        if ((layer->*dispatch)(m, x - r.left, y - r.top, mod))
            return true;
    }
    return false;
}

// Second half of the OnRaw mouse methods: converts the screen point and calls the client handler.
// Without a platform window ScreenToClient leaves the point alone, and the handler then gets the
// screen values.
bool CHfcWindow::RawToClient(WindowClientHandler handler, CHfcMouse* m, int x, int y, int mod) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToClient(p);
    return (this->*handler)(m, p.x, p.y, mod);
}

// Each use makes a pair: On takes client coordinates and walks the layers, OnRaw takes screen
// coordinates and ends in On. The wheel has one more argument and is therefore written out by hand
// below.
#define HFC_WINDOW_ROUTE(Name)                                                                     \
    bool CHfcWindow::On##Name(CHfcMouse* m, int x, int y, int mod) {                               \
        return RouteToLayers(&CHfcWindowLayer::Dispatch##Name, m, x, y, mod);                      \
    }                                                                                              \
    bool CHfcWindow::OnRaw##Name(CHfcMouse* m, int x, int y, int mod) {                            \
        return RawToClient(&CHfcWindow::On##Name, m, x, y, mod);                                   \
    }
HFC_WINDOW_ROUTE(LButtonDown)
HFC_WINDOW_ROUTE(LButtonDblClk)
HFC_WINDOW_ROUTE(LButtonUp)
HFC_WINDOW_ROUTE(RButtonDown)
HFC_WINDOW_ROUTE(RButtonDblClk)
HFC_WINDOW_ROUTE(RButtonUp)
HFC_WINDOW_ROUTE(MButtonDown)
HFC_WINDOW_ROUTE(MButtonDblClk)
HFC_WINDOW_ROUTE(MButtonUp)
HFC_WINDOW_ROUTE(MouseMove)
#undef HFC_WINDOW_ROUTE

bool CHfcWindow::OnMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) {
    // Same walk as RouteToLayers, with the wheel delta added: topmost layer first, hidden ones and
    // those not under the point skipped, ending at the first that returns true.
    const std::vector<CHfcWindowLayer*> layers = m_layers;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        CHfcWindowLayer* layer = *it;
        const HfcRect& r = layer->GetRect();
        if (!layer->IsVisible() || !r.Contains(x, y))
            continue;
        if (layer->DispatchMouseWheel(m, x - r.left, y - r.top, zero, delta, mod))
            return true;
    }
    return false;
}

bool CHfcWindow::OnRawMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) {
    HfcPoint p;
    p.Set(x, y);
    ScreenToClient(p);
    return OnMouseWheel(m, p.x, p.y, zero, delta, mod);
}

// ---- drag routing ---------------------------------------------------------------------

bool CHfcWindow::OnRawDragEnter(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                                int* effect) {
    // Drag events go through the layers differently from mouse events: from the first listed layer
    // to the last, with the screen point unchanged and without a hit test here, so each layer has
    // to judge the position itself. The window's own handler comes last, in client coordinates.
    const std::vector<CHfcWindowLayer*> layers = m_layers;
    for (CHfcWindowLayer* layer : layers)
        if (layer->IsVisible() && layer->OnRawDragEnter(c, d, x, y, mod, effect))
            return true;
    HfcPoint p;
    p.Set(x, y);
    ScreenToClient(p);
    return OnDragEnter(c, d, p.x, p.y, mod, effect);
}

bool CHfcWindow::OnRawDragOver(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                               int* effect) {
    const std::vector<CHfcWindowLayer*> layers = m_layers;
    for (CHfcWindowLayer* layer : layers)
        if (layer->IsVisible() && layer->OnRawDragOver(c, d, x, y, mod, effect))
            return true;
    HfcPoint p;
    p.Set(x, y);
    ScreenToClient(p);
    return OnDragOver(c, d, p.x, p.y, mod, effect);
}

// A leave carries no position, so visible layers are asked in list order until one returns true,
// and there is nothing to convert for the window's own handler.
bool CHfcWindow::OnRawDragLeave(CHfcDragContext* c) {
    const std::vector<CHfcWindowLayer*> layers = m_layers;
    for (CHfcWindowLayer* layer : layers)
        if (layer->IsVisible() && layer->OnRawDragLeave(c))
            return true;
    return OnDragLeave(c);
}

bool CHfcWindow::OnRawDrop(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod, int* effect) {
    const std::vector<CHfcWindowLayer*> layers = m_layers;
    for (CHfcWindowLayer* layer : layers)
        if (layer->IsVisible() && layer->OnRawDrop(c, d, x, y, mod, effect))
            return true;
    HfcPoint p;
    p.Set(x, y);
    ScreenToClient(p);
    return OnDrop(c, d, p.x, p.y, mod, effect);
}

// ---- painting -------------------------------------------------------------------------

void CHfcWindow::InvalidateRect(const HfcRect* rect) {
    // Marks the area for a later WM_PAINT; nothing is composed or drawn here. The FALSE passed on
    // asks for no background erase, as the root picture is copied over the area.
    if (!m_hwnd)
        return;
    if (!rect) {
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    RECT r{rect->left, rect->top, rect->right, rect->bottom};
    ::InvalidateRect(m_hwnd, &r, FALSE);
}

// Collects an area for FlushDirtyRects; null stands for the whole client area. Paint mode 1 keeps
// a list of separate rectangles, mode 0 a single one that grows.
void CHfcWindow::AddDirtyRect(const HfcRect* rect) {
    HfcRect r;
    if (rect)
        r = *rect;
    else
        GetClientRect(r);
    if (m_paintMode == 1) {
        // A rectangle inside a listed one adds nothing. One that covers listed
        // ones takes the place of the first of them and the others go: each
        // area is put on the screen once.
        auto covered = m_dirtyList.end();
        // Example: the list holds (0,0,10,10), (50,50,60,60) and (5,5,20,20), and (0,0,30,30) is
        // added. It replaces the first, leaves the second alone and empties the third, so the list
        // ends as (0,0,30,30), (50,50,60,60).
        for (auto it = m_dirtyList.begin(); it != m_dirtyList.end(); ++it) {
            if (covered == m_dirtyList.end() && Inside(*it, r))
                return;
            if (Inside(r, *it)) {
                if (covered == m_dirtyList.end()) {
                    *it = r;
                    covered = it;
                } else {
                    // Erasing here would invalidate the iterators of the running loop, so the
                    // entry is marked by a zero width instead.
                    it->right = it->left; // emptied, erased below
                }
            }
        }
        if (covered == m_dirtyList.end()) {
            m_dirtyList.push_back(r);
            return;
        }
        // The search starts behind the replaced entry, so the new rectangle itself cannot be
        // erased.
        m_dirtyList.erase(std::remove_if(covered + 1, m_dirtyList.end(),
                                         [](const HfcRect& e) { return e.right == e.left; }),
                          m_dirtyList.end());
        return;
    }
    // Only the width tells whether the union is empty.
    if (m_dirtyRect.Width() > 0)
        m_dirtyRect.Union(m_dirtyRect, r);
    else
        m_dirtyRect = r;
}

// Composes and shows what AddDirtyRect collected.
void CHfcWindow::FlushDirtyRects() {
    if (m_paintMode == 1) {
        std::vector<HfcRect> list;
        // The list is emptied before the loop because UpdateRect puts its rectangle back into
        // m_dirtyList while repaints are held. The loop then runs over its own copy, and the areas
        // wait for a flush after the hold.
        list.swap(m_dirtyList);
        for (const HfcRect& r : list)
            if (r.Width() > 0 && r.Height() > 0)
                UpdateRect(r, true);
        return;
    }
    const HfcRect r = m_dirtyRect;
    // Cleared before the update for the same reason: under a hold, UpdateRect stores the area
    // again, and clearing afterwards would lose it.
    m_dirtyRect = HfcRect{};
    if (r.Width() >= 1 && r.Height() > 0)
        UpdateRect(r, true);
}

// Ending the hold paints nothing by itself; the areas gathered meanwhile appear with the next
// FlushDirtyRects.
void CHfcWindow::HoldRepaints(bool hold) {
    m_holdRepaints = hold;
}

// The central repaint step: rebuilds one client area of the root picture from the layers and then
// has it shown. With now false, or under a hold, the area is just collected. Without a root layer
// the request is dropped, not kept.
void CHfcWindow::UpdateRect(const HfcRect& rect, bool now) {
    if (!m_rootLayer)
        return;
    if (!now || m_holdRepaints) {
        AddDirtyRect(&rect);
        return;
    }
    CHfcOffscreenContext* root = m_rootLayer->GetOffscreen();
    if (!root)
        return;
    // Moving the left edge to 0 shrinks the width with it, since the right edge stays: left -5 and
    // right 20 give x 0 and width 20.
    const int x = std::max(rect.left, 0), y = std::max(rect.top, 0);
    const int width = rect.right - x, height = rect.bottom - y;
    const HfcRect& rootRect = m_rootLayer->GetRect();
    if (width > 0 && height > 0) {
        // The area is cleared first, because the layers need not cover all of it and the old
        // picture would show through the gaps.
        root->ClearRect(x - rootRect.left, y - rootRect.top, width, height);
        // List order is bottom to top, so later layers are drawn over earlier ones; this matches
        // the reverse walk of the mouse routing.
        for (CHfcWindowLayer* layer : m_layers) {
            if (!layer->IsVisible() || !layer->GetOffscreen())
                continue;
            const HfcRect& lr = layer->GetRect();
            // Both offsets refer to the same client point, seen from the root and from the layer:
            // with the root at 0, a layer at left 10 and x 25, column 15 of the layer lands on
            // column 25 of the root.
            layer->GetOffscreen()->CopyTo(root, x - rootRect.left, y - rootRect.top, width, height,
                                          x - lr.left, y - lr.top);
        }
    }
    // Comes after the composition, because an override may copy the root picture to the screen at
    // once instead of waiting for WM_PAINT.
    InvalidateRect(&rect);
}

// Recomposes the whole client area. It goes through UpdateRect, so a hold still turns it into a
// collected rectangle.
void CHfcWindow::RepaintClient() {
    HfcRect client;
    GetClientRect(client);
    UpdateRect(client, true);
}

// Values other than 0 and 1 are ignored. Each mode has its own store and a flush reads that of the
// current mode, so pending areas need a flush before the mode changes.
void CHfcWindow::SetPaintMode(int mode) {
    if (mode == 0 || mode == 1)
        m_paintMode = mode;
}

namespace {
// The region of the root picture that lands on the rectangle, clipped at the
// root's left and top edges: destination x, y, size, source x, y.
struct RootRegion {
    int x, y, w, h, sx, sy;
};
// Example: with the root at (0, 0), the rectangle (-10, 5, 50, 25) gives destination (0, 5), size
// 50 by 20 and source (0, 5). The right and bottom edges are not clipped, and a rectangle wholly
// left of or above the root yields a size of zero or less.
RootRegion ClipToRoot(const HfcRect& rect, const HfcRect& root) {
    RootRegion g{};
    if (rect.left < root.left) {
        g.x = root.left;
        g.sx = 0;
    } else {
        g.x = rect.left;
        g.sx = rect.left - root.left;
    }
    if (rect.top < root.top) {
        g.y = root.top;
        g.sy = 0;
    } else {
        g.y = rect.top;
        g.sy = rect.top - root.top;
    }
    g.w = rect.right - g.x;
    g.h = rect.bottom - g.y;
    return g;
}
} // namespace

void CHfcWindow::PaintRootLayer(CHfcDrawContext* context, const HfcRect& rect) {
    if (!m_rootLayer || !m_rootLayer->GetOffscreen() || !context)
        return;
    const RootRegion g = ClipToRoot(rect, m_rootLayer->GetRect());
    m_rootLayer->GetOffscreen()->CopyTo(context, g.x, g.y, g.w, g.h, g.sx, g.sy);
}

// Same region as PaintRootLayer, but drawn through the context's DrawBmp from the root's bitmap
// instead of being copied by the offscreen.
void CHfcWindow::DrawRootLayer(CHfcDrawContext* context, const HfcRect& rect) {
    if (!m_rootLayer || !m_rootLayer->GetOffscreen() || !context)
        return;
    const RootRegion g = ClipToRoot(rect, m_rootLayer->GetRect());
    context->DrawBmp(g.x, g.y, g.w, g.h, m_rootLayer->GetOffscreen()->GetBitmap(), g.sx, g.sy);
}

// ---- geometry -------------------------------------------------------------------------

void CHfcWindow::GetWindowRect(HfcRect& rect) {
    // Without a platform window the caller's rectangle stays as it was, whereas GetClientRect sets
    // it to empty in that case.
    if (!m_hwnd)
        return;
    RECT r{};
    ::GetWindowRect(m_hwnd, &r);
    rect.Set(r.left, r.top, r.right, r.bottom);
}

void CHfcWindow::GetClientRect(HfcRect& rect) {
    RECT r{};
    if (m_hwnd)
        ::GetClientRect(m_hwnd, &r);
    rect.Set(0, 0, r.right - r.left, r.bottom - r.top);
}

// The platform sizes whole windows, so the wanted client size is first enlarged by the frame that
// the current styles imply. A menu bar is not counted. False means there is no window or a
// platform call failed.
bool CHfcWindow::SetClientSize(int width, int height) {
    if (!m_hwnd)
        return false;
    RECT r{0, 0, width, height};
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE));
    if (!AdjustWindowRectEx(&r, style, FALSE, exStyle))
        return false;
    return SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                        SWP_NOMOVE | SWP_NOZORDER) != FALSE;
}

// The point changes only on success; on false it still holds the screen coordinates.
bool CHfcWindow::ScreenToClient(HfcPoint& point) const {
    if (!m_hwnd)
        return false;
    POINT p{point.x, point.y};
    if (!::ScreenToClient(m_hwnd, &p))
        return false;
    point.Set(p.x, p.y);
    return true;
}

bool CHfcWindow::ClientToScreen(HfcPoint& point) const {
    if (!m_hwnd)
        return false;
    POINT p{point.x, point.y};
    if (!::ClientToScreen(m_hwnd, &p))
        return false;
    point.Set(p.x, p.y);
    return true;
}

void CHfcWindow::OnSize(int width, int height) {
    if (m_rootLayer)
        m_rootLayer->Resize(width, height, true);
}

// ---- layers ---------------------------------------------------------------------------

bool CHfcWindow::CreateRootLayer() {
    // A second call is refused and leaves the existing root layer in place.
    if (m_rootLayer)
        return false;
    HfcRect client;
    GetClientRect(client);
    auto* root = new CHfcWindowLayer();
    if (!root->Create(0, 0, client.Width(), client.Height(), this)) {
        // Takes the failed layer off the list in case it was added during Create, so that no
        // pointer to it remains after the delete; for an unlisted layer the call does nothing.
        RemoveLayer(root, false);
        delete root;
        return false;
    }
    m_rootLayer = root;
    return true;
}

// Listed layers are taken off but not deleted, as they belong to whoever made them; the root layer
// is the window's own and is deleted. A second call finds nothing left to do.
void CHfcWindow::DestroyAllLayers() {
    RemoveAllLayers(false);
    if (m_rootLayer) {
        CHfcWindowLayer* root = m_rootLayer;
        // Cleared before Destroy, so that a repaint asked for during the teardown finds no root
        // and returns.
        m_rootLayer = nullptr;
        root->Destroy();
        delete root;
    }
    RevokeDropTarget();
}

CHfcWindowLayer* CHfcWindow::GetLayer(int index) const {
    return index >= 0 && index < GetLayerCount() ? m_layers[static_cast<size_t>(index)] : nullptr;
}

// Puts the layer on top of the stack. Null and a layer already listed are refused, since a second
// entry would be drawn and asked twice. The window does not take ownership.
bool CHfcWindow::AddLayer(CHfcWindowLayer* layer, bool redraw) {
    if (!layer || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end())
        return false;
    m_layers.push_back(layer);
    layer->SetWindow(this);
    layer->m_listedIn = this;
    if (redraw)
        RepaintClient();
    return true;
}

bool CHfcWindow::RemoveLayer(CHfcWindowLayer* layer, bool redraw) {
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end())
        return false;
    layer->m_listedIn = nullptr;
    layer->OnRemovedFromWindow(this);
    // OnRemovedFromWindow may change the list, which would make the first iterator invalid, so the
    // layer is looked up again and may already be gone.
    it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it != m_layers.end())
        m_layers.erase(it);
    if (m_layers.empty())
        std::vector<CHfcWindowLayer*>().swap(m_layers);
    if (redraw)
        RepaintClient();
    return true;
}

void CHfcWindow::RemoveAllLayers(bool redraw) {
    // Each layer leaves the list before its callback runs, and the list is read afresh on every
    // pass, so a callback may remove other layers. One that it adds is taken off too.
    while (!m_layers.empty()) {
        CHfcWindowLayer* layer = m_layers.back();
        m_layers.pop_back();
        layer->m_listedIn = nullptr;
        layer->OnRemovedFromWindow(this);
    }
    // Swapping with an empty vector gives the memory back, which clear would keep.
    std::vector<CHfcWindowLayer*>().swap(m_layers);
    if (redraw)
        RepaintClient();
}

// ---- drop target ----------------------------------------------------------------------

void CHfcWindow::RegisterDropTarget() {
    // Does nothing when a target is already registered, when there is no platform window, or when
    // there is no drag context. A failed registration leaves m_dropTarget null, so a later call
    // can try again.
    if (m_dropTarget || !m_hwnd || !HfcGetDragContext())
        return;
    auto* target = new CHfcDragWin32DropTarget(m_hwnd, this);
    target->AddRef(); // the window's own, so the window's end cannot free it under us
    if (FAILED(target->Register())) {
        target->Release(); // the last: the target goes
        return;
    }
    m_dropTarget = target;
}

void CHfcWindow::RevokeDropTarget() {
    if (!m_dropTarget)
        return;
    CHfcDragWin32DropTarget* target = m_dropTarget;
    // Cleared first, so that a nested call during Revoke finds nothing and the reference is
    // released once.
    m_dropTarget = nullptr;
    target->Revoke();
    target->Release();
}

// ---- key focus ------------------------------------------------------------------------

void CHfcWindow::SetKeyFocus(CHfcKeyFocusListener* listener) {
    // The focus is attached to the platform window, so a call before it exists has no effect.
    if (m_hwnd && m_keyFocus)
        m_keyFocus->Attach(listener, m_hwnd);
}

// Null releases the focus whoever holds it. A listener that is no longer the holder cannot take
// the focus away from its successor.
void CHfcWindow::ReleaseKeyFocus(CHfcKeyFocusListener* listener) {
    if (!m_keyFocus)
        return;
    if (!listener || m_keyFocus->GetListener() == listener)
        m_keyFocus->Detach();
}

// Being attached is not enough: the token must also be focused, which OnWmSetFocus and
// OnWmKillFocus report to it.
bool CHfcWindow::HasKeyFocus(CHfcKeyFocusListener* listener) const {
    return m_keyFocus && m_keyFocus->IsFocused() && m_keyFocus->GetListener() == listener;
}

// ---- window class and procedure -------------------------------------------------------

ATOM CHfcWindow::RegisterWindowClass() {
    WNDCLASSA wc{};
    // Without this style the platform sends no double-click messages, and the DblClk handlers
    // would not be reached. No background brush is set, so the platform does not fill the window
    // before the root picture is copied.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CHfcWindow::HfcWindowProc;
    wc.hInstance = HfcGetInstance();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    return RegisterClassA(&wc);
}

// Entry point for every window of the class.
LRESULT CHfcWindow::HfcWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CHfcUiLock ui;
    CHfcWindow* window = nullptr;
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The create parameter must have been passed as a CHfcWindow pointer. The cast from void
        // cannot adjust the address, which matters for a derived class with several bases, such as
        // the editor.
        window = create ? static_cast<CHfcWindow*>(create->lpCreateParams) : nullptr;
        if (window) {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
            // Stored this early so that the handlers of the following messages, WM_CREATE among
            // them, can already use the handle.
            window->m_hwnd = hwnd;
        }
    } else {
        window = reinterpret_cast<CHfcWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    // Some messages arrive before WM_NCCREATE or after the link is cut; they get the default
    // handling.
    if (!window)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The platform window is gone after this message: the object keeps no
        // handle to it.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        // The handle is still set during this call because DefWindowProc reads it. The object must
        // survive the call, as m_hwnd is written afterwards.
        const LRESULT result = window->WindowProc(msg, wParam, lParam);
        window->m_hwnd = nullptr;
        return result;
    }
    return window->WindowProc(msg, wParam, lParam);
}

LRESULT CHfcWindow::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(m_hwnd, msg, wParam, lParam);
}

// PreTranslateMessage decides first: when it returns false the message goes straight to the
// default handling and no OnWm method sees it.
LRESULT CHfcWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!PreTranslateMessage(msg, wParam, lParam))
        return DefWindowProc(msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        return OnWmCreate(wParam, lParam);
    case WM_DESTROY:
        return OnWmDestroy(wParam, lParam);
    case WM_MOVE:
        return OnWmMove(wParam, lParam);
    case WM_SIZE:
        return OnWmSize(wParam, lParam);
    case WM_ACTIVATE:
        return OnWmActivate(wParam, lParam);
    case WM_SETFOCUS:
        return OnWmSetFocus(wParam, lParam);
    case WM_KILLFOCUS:
        return OnWmKillFocus(wParam, lParam);
    case WM_PAINT:
        return OnWmPaint(wParam, lParam);
    case WM_CLOSE:
        return OnWmClose(wParam, lParam);
    case WM_KEYDOWN:
        return OnWmKeyDown(wParam, lParam);
    case WM_KEYUP:
        // Key releases and characters also get the default handling, even when a control has taken
        // them; a key press does not.
        OnWmKeyUp(wParam, lParam);
        return DefWindowProc(msg, wParam, lParam);
    case WM_CHAR:
        OnWmChar(wParam, lParam);
        return DefWindowProc(msg, wParam, lParam);
    case kHfcWmHScroll:
    case kHfcWmVScroll:
        return OnWmScroll(msg, wParam, lParam);
    case WM_TIMER:
        return OnWmTimer(wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return OnWmMouse(msg, wParam, lParam);
    case WM_MOUSEWHEEL:
        return OnWmMouseWheel(wParam, lParam);
    case kHfcWmSizing:
        return OnWmSizing(wParam, lParam);
    case kHfcWmMoving:
        return OnWmMoving(wParam, lParam);
    default:
        return DefWindowProc(msg, wParam, lParam);
    }
}

LRESULT CHfcWindow::OnWmCreate(WPARAM, LPARAM) {
    // The platform gives up creating the window when WM_CREATE returns -1, so a window without a
    // root layer does not come into being.
    return CreateRootLayer() ? 0 : -1;
}

LRESULT CHfcWindow::OnWmDestroy(WPARAM, LPARAM) {
    // The handle is still valid at WM_DESTROY, so the drop target can be revoked here; at
    // WM_NCDESTROY it would be too late.
    DestroyAllLayers();
    return 0;
}

LRESULT CHfcWindow::OnWmMove(WPARAM, LPARAM lParam) {
    OnMove(SignedLow(lParam), SignedHigh(lParam));
    return 0;
}

LRESULT CHfcWindow::OnWmSize(WPARAM wParam, LPARAM lParam) {
    // Minimizing reports a size of zero; leaving it out keeps the root layer and its picture at
    // their last size.
    if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED || wParam == SIZE_MAXSHOW)
        OnSize(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
    return DefWindowProc(WM_SIZE, wParam, lParam);
}

LRESULT CHfcWindow::OnWmActivate(WPARAM wParam, LPARAM lParam) {
    // The low word is 0 when the window loses activation; the high word tells whether it is
    // minimized and must not enter the test.
    if ((wParam & 0xFFFF) != 0)
        OnActivate();
    else
        OnDeactivate();
    return DefWindowProc(WM_ACTIVATE, wParam, lParam);
}

// The key focus is a token on this window: it is focused while the window has
// the keyboard.
LRESULT CHfcWindow::OnWmSetFocus(WPARAM wParam, LPARAM lParam) {
    if (m_keyFocus)
        m_keyFocus->OnSetFocus(WM_SETFOCUS, wParam, lParam);
    return DefWindowProc(WM_SETFOCUS, wParam, lParam);
}

LRESULT CHfcWindow::OnWmKillFocus(WPARAM wParam, LPARAM lParam) {
    if (m_keyFocus)
        m_keyFocus->OnKillFocus(WM_KILLFOCUS, wParam, lParam);
    return DefWindowProc(WM_KILLFOCUS, wParam, lParam);
}

LRESULT CHfcWindow::OnWmPaint(WPARAM, LPARAM) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hwnd, &ps);
    HfcRect r;
    r.Set(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    // BeginPaint and EndPaint run even when there is nothing to copy, because they mark the area
    // as valid; otherwise WM_PAINT would keep coming. The inner block ends the draw context before
    // EndPaint gives up its device context.
    if (dc && r.Width() > 0 && r.Height() > 0) {
        CHfcDrawContext context(dc);
        PaintRootLayer(&context, r);
    }
    EndPaint(m_hwnd, &ps);
    return 0;
}

LRESULT CHfcWindow::OnWmClose(WPARAM wParam, LPARAM lParam) {
    // OnClose can refuse: on false the message ends here, while the default handling would destroy
    // the window.
    return OnClose() ? DefWindowProc(WM_CLOSE, wParam, lParam) : 0;
}

namespace {
// Keys that yield no printable character and so must be taken from WM_KEYDOWN. Passing others here
// as well would deliver a typed letter twice, once from the press and once from WM_CHAR.
bool IsKeyDownKey(WPARAM key) {
    switch (key) {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        return true;
    default:
        return false;
    }
}
bool KeyFocusTakesKeys(const CHfcKeyFocus* focus) {
    return focus && focus->GetListener() && focus->IsFocused();
}
} // namespace

LRESULT CHfcWindow::OnWmKeyDown(WPARAM wParam, LPARAM lParam) {
    // Keys go to the control holding the key focus while it is focused.
    if (KeyFocusTakesKeys(m_keyFocus)) {
        m_keyFocus->OnKeyDown(WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    CHfcKey* key = HfcGetKey();
    if (!key) {
        ShowError("Key=0");
        return 0;
    }
    // The second argument is 0 here and the message's lParam in OnWmChar. The numbers overlap: 37
    // is both the left arrow key and the percent character.
    if (IsKeyDownKey(wParam))
        key->OnChar(static_cast<int>(wParam), 0);
    return 0;
}

LRESULT CHfcWindow::OnWmKeyUp(WPARAM wParam, LPARAM lParam) {
    if (KeyFocusTakesKeys(m_keyFocus))
        m_keyFocus->OnKeyUp(kHfcWmKeyUp, wParam, lParam);
    return 0;
}

LRESULT CHfcWindow::OnWmChar(WPARAM wParam, LPARAM lParam) {
    if (KeyFocusTakesKeys(m_keyFocus)) {
        m_keyFocus->OnChar(WM_CHAR, wParam, lParam);
        return 0;
    }
    CHfcKey* key = HfcGetKey();
    if (!key) {
        ShowError("Key=0");
        return 0;
    }
    // Backspace, Enter and Escape arrive as key downs; every printable
    // character is passed on (characters are not virtual-key numbers).
    if (wParam >= 32 && wParam <= 126)
        key->OnChar(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CHfcWindow::OnWmScroll(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A scroll message from a scroll bar control carries the control's handle and is sent back to
    // it. One from the window's own scroll bar has none and is ignored.
    HWND bar = reinterpret_cast<HWND>(lParam);
    if (bar)
        SendMessageA(bar, msg, wParam, lParam);
    return 0;
}

LRESULT CHfcWindow::OnWmTimer(WPARAM wParam, LPARAM) {
    OnTimer(wParam);
    return 0;
}

LRESULT CHfcWindow::OnWmMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    CHfcMouse* mouse = HfcGetMouse();
    if (!mouse) {
        if (msg != WM_MBUTTONUP && msg != WM_MBUTTONDBLCLK)
            ShowError("Mouse=0");
        return 0;
    }
    // The handlers called below expect screen coordinates, as a capture holder need not be this
    // window; OnRaw converts the point back for the window's own layers.
    POINT p{SignedLow(lParam), SignedHigh(lParam)};
    if (m_hwnd)
        ::ClientToScreen(m_hwnd, &p);
    const int mod = HfcModifiersFromKeyState(static_cast<DWORD>(wParam));
    CHfcMouseListener* holder = mouse->GetCaptureHolder();
    // A right or middle press takes the keyboard unless a listener holds the capture; a middle
    // double click takes it in either case.
    if ((msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) && !holder && m_hwnd)
        SetFocus(m_hwnd);
    if (msg == WM_MBUTTONDBLCLK && m_hwnd)
        SetFocus(m_hwnd);
    // While a listener holds the capture it gets the messages in place of this window, so a drag
    // goes on when the pointer leaves the control.
    CHfcMouseListener* target = holder ? holder : static_cast<CHfcMouseListener*>(this);
    switch (msg) {
    case WM_MOUSEMOVE:
        target->OnRawMouseMove(mouse, p.x, p.y, mod);
        break;
    case WM_LBUTTONDOWN:
        target->OnRawLButtonDown(mouse, p.x, p.y, mod);
        break;
    case WM_LBUTTONUP:
        target->OnRawLButtonUp(mouse, p.x, p.y, mod);
        break;
    case WM_LBUTTONDBLCLK:
        target->OnRawLButtonDblClk(mouse, p.x, p.y, mod);
        break;
    case WM_RBUTTONDOWN:
        target->OnRawRButtonDown(mouse, p.x, p.y, mod);
        break;
    case WM_RBUTTONUP:
        target->OnRawRButtonUp(mouse, p.x, p.y, mod);
        break;
    case WM_RBUTTONDBLCLK:
        target->OnRawRButtonDblClk(mouse, p.x, p.y, mod);
        break;
    case WM_MBUTTONDOWN:
        target->OnRawMButtonDown(mouse, p.x, p.y, mod);
        break;
    case WM_MBUTTONUP:
        target->OnRawMButtonUp(mouse, p.x, p.y, mod);
        break;
    case WM_MBUTTONDBLCLK:
        target->OnRawMButtonDblClk(mouse, p.x, p.y, mod);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CHfcWindow::OnWmMouseWheel(WPARAM wParam, LPARAM lParam) {
    CHfcMouse* mouse = HfcGetMouse();
    if (!mouse)
        return 0;
    const int mod = HfcModifiersFromKeyState(static_cast<DWORD>(wParam));
    // The high word of wParam is the signed wheel movement: 0xFF88 becomes -120, one notch towards
    // the user.
    const int delta =
        static_cast<std::int16_t>(static_cast<std::uint16_t>((wParam >> 16) & 0xFFFF));
    CHfcMouseListener* holder = mouse->GetCaptureHolder();
    CHfcMouseListener* target = holder ? holder : static_cast<CHfcMouseListener*>(this);
    // Wheel messages already carry screen coordinates, unlike the other mouse messages, so there
    // is no ClientToScreen here.
    target->OnRawMouseWheel(mouse, SignedLow(lParam), SignedHigh(lParam), 0, delta, mod);
    return 0;
}

LRESULT CHfcWindow::OnWmSizing(WPARAM wParam, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r || !m_hwnd)
        return TRUE;
    // Adjusting an empty client rectangle gives the size of the frame alone, which turns the
    // proposed window size into a client size for OnSizing and back.
    RECT frame{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE));
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;
    int width = (r->right - r->left) - frameW;
    int height = (r->bottom - r->top) - frameH;
    OnSizing(&width, &height);
    const auto edge = static_cast<int>(wParam);
    // The dragged edge moves and the opposite one stays. Example: left 100, right 516 and a frame
    // 16 wide give width 400; if OnSizing makes it 450, a drag of the left edge sets left to 516 -
    // 450 - 16 = 50. A corner matches one horizontal and one vertical test.
    if (edge == kHfcSzLeft || edge == kHfcSzTopLeft || edge == kHfcSzBottomLeft)
        r->left = r->right - width - frameW;
    if (edge == kHfcSzRight || edge == kHfcSzTopRight || edge == kHfcSzBottomRight)
        r->right = r->left + width + frameW;
    if (edge == kHfcSzTop || edge == kHfcSzTopLeft || edge == kHfcSzTopRight)
        r->top = r->bottom - height - frameH;
    if (edge == kHfcSzBottom || edge == kHfcSzBottomLeft || edge == kHfcSzBottomRight)
        r->bottom = r->top + height + frameH;
    return TRUE;
}

LRESULT CHfcWindow::OnWmCaptureChanged(WPARAM, LPARAM) {
    if (CHfcMouse* mouse = HfcGetMouse())
        mouse->OnCaptureLost();
    return 0;
}

LRESULT CHfcWindow::OnWmMoving(WPARAM, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r)
        return TRUE;
    // OnMoving works in the parent's client coordinates when there is a parent, otherwise in
    // screen coordinates.
    POINT corner{r->left, r->top};
    HWND parent = m_parent ? m_parent->GetHwnd() : nullptr;
    if (parent)
        ::ScreenToClient(parent, &corner);
    int x = corner.x, y = corner.y;
    OnMoving(&x, &y);
    // The change is applied to the right and bottom edges, so the size stays the same. Example:
    // left 100, right 500 and a parent client area starting at 20 give corner 80; if OnMoving
    // makes it 100, dx is 20, left becomes 120 and right 520, still 400 wide.
    const int dx = x - corner.x, dy = y - corner.y;
    POINT moved{x, y};
    if (parent)
        ::ClientToScreen(parent, &moved);
    r->left = moved.x;
    r->top = moved.y;
    r->right += dx;
    r->bottom += dy;
    return TRUE;
}
