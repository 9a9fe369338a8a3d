// Where windows lie inside their root, and which window is under a point.
#include <algorithm>

#include "UserInternal.h"

namespace win32user {

// Answers geometry questions by following the parent links of windows, whose rects are relative to
// their parent. RootOf climbs to the top, OffsetInRoot sums positions on the way up, and
// ClientRectIn uses those sums to clip a window to its ancestors; HitTest goes down from the root
// instead. No lock is taken here: the callers in Gdi.cpp and Input.cpp hold gWindows.
HWND RootOf(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && w->parent) {
        Window* p = Find(w->parent);
        if (!p)
            break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

// The root's own rect is not added, so a root gives 0, 0.
POINT OffsetInRoot(Window* w) {
    POINT p{0, 0};
    while (w && w->parent) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        w = Find(w->parent);
    }
    return p;
}

bool VisibleInTree(Window* w) {
    for (; w; w = w->parent ? Find(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE))
            return false;
    }
    return true;
}

RECT ClientRectIn(Window* w) {
    const POINT o = OffsetInRoot(w);
    RECT r{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    for (Window* p = w->parent ? Find(w->parent) : nullptr; p;
         p = p->parent ? Find(p->parent) : nullptr) {
        const POINT po = OffsetInRoot(p);
        r.left = std::max(r.left, po.x);
        r.top = std::max(r.top, po.y);
        // A child spanning 10 to 110 in a root 80 wide ends at 80.
        r.right = std::min<LONG>(r.right, po.x + (p->rect.right - p->rect.left));
        r.bottom = std::min<LONG>(r.bottom, po.y + (p->rect.bottom - p->rect.top));
    }
    // Fully clipped away: collapse to zero size, not a negative one.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

HWND HitTest(HWND root, POINT pt) {
    Window* w = Find(root);
    if (!w)
        return nullptr;
    // pt is in w's client coordinates; later children lie on top of earlier ones.
    for (;;) {
        Window* hit = nullptr;
        // Disabled children are skipped, so the point falls to a sibling beneath or to w itself.
        for (auto it = gOrder.rbegin(); it != gOrder.rend(); ++it) {
            Window* c = Find(*it);
            if (!c || c->parent != w->handle || !(c->style & WS_VISIBLE) ||
                (c->style & WS_DISABLED))
                continue;
            if (pt.x >= c->rect.left && pt.x < c->rect.right && pt.y >= c->rect.top &&
                pt.y < c->rect.bottom) {
                hit = c;
                break;
            }
        }
        if (!hit)
            return w->handle;
        pt.x -= hit->rect.left;
        pt.y -= hit->rect.top;
        w = hit;
    }
}

} // namespace win32user
