/*
 * Keeps two views of a layer's children: the child list of CHfcWindowLayer, which gives the order
 * of painting, and a map from (id, sub id) to control for lookups. AddControl and RemoveControl
 * update both under m_mapLock, and FindControl reads the map alone. Painting is driven by Tick,
 * which runs Idle first, so a layer marked dirty there is repainted in the same tick.
 */
#include "pageframework/QJLayerBase.h"

#include <algorithm>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcDrawContext.h"

QJLayerBase::QJLayerBase() = default;

QJLayerBase::~QJLayerBase() {
    CHfcScopedLock lock(&m_mapLock);
    m_controls.clear();
}

bool QJLayerBase::OnLButtonDown(CHfcMouse*, int, int, int) {
    CHfcWindowLayer::ReleaseKeyFocus(nullptr);
    return true;
}

bool QJLayerBase::OnLButtonDblClk(CHfcMouse*, int, int, int) {
    CHfcWindowLayer::ReleaseKeyFocus(nullptr);
    return true;
}

bool QJLayerBase::IsChild(const CHfcControl* control) const {
    for (int i = 0; i < GetChildCount(); ++i)
        if (GetChild(i) == control)
            return true;
    return false;
}

bool QJLayerBase::AddControl(CHfcControl* control, bool redraw) {
    if (!control)
        return false;
    CHfcScopedLock lock(&m_mapLock);
    if (control->GetId() != -1) {
        // Tested before the map is written: a child whose sub id changed since it was added would
        // otherwise get a second key.
        if (IsChild(control))
            return false;
        m_controls[MakeControlKey(control->GetId(), control->GetTag())] = control;
    }
    return CHfcWindowLayer::AddControl(control, redraw);
}

bool QJLayerBase::RemoveControl(CHfcControl* control, bool redraw) {
    if (!control)
        return false;
    CHfcScopedLock lock(&m_mapLock);
    // The key is computed from the current id and sub id, so these must still be what they were at
    // AddControl, or the old entry stays in the map.
    if (control->GetId() != -1)
        m_controls.erase(MakeControlKey(control->GetId(), control->GetTag()));
    return CHfcWindowLayer::RemoveControl(control, redraw);
}

CHfcControl* QJLayerBase::FindControl(int id, int subId) {
    if (id == -1)
        return nullptr;
    CHfcScopedLock lock(&m_mapLock);
    auto it = m_controls.find(MakeControlKey(id, subId));
    return it == m_controls.end() ? nullptr : it->second;
}

void QJLayerBase::RemoveAllControls(bool destroy) {
    // Held across the whole loop; RemoveControl takes it again, which works because the lock is
    // recursive.
    CHfcScopedLock lock(&m_mapLock);
    while (GetChildCount() > 0) {
        CHfcControl* control = GetChild(0);
        // A control added twice (id -1) is listed twice: every entry goes
        // before it is deleted, so it is deleted once.
        do {
            if (!RemoveControl(control, false))
                break;
        } while (IsChild(control));
        if (destroy) {
            control->Destroy();
            delete control;
        }
    }
    m_controls.clear();
}

void QJLayerBase::GetControls(std::vector<CHfcControl*>& out) const {
    out.clear();
    for (int i = 0; i < GetChildCount(); ++i)
        out.push_back(GetChild(i));
}

void QJLayerBase::Tick(int elapsedMs) {
    Idle(elapsedMs);
    // The flag is read and cleared in one step before painting, so a SetDirty(true) made during
    // Paint survives to the next tick.
    if (m_dirty.exchange(false))
        Paint();
}

void QJLayerBase::Idle(int) {}

void QJLayerBase::Paint() {
    if (!IsVisible())
        return;
    CHfcDrawContext* context = GetOffscreen();
    if (!context)
        return;
    DrawBackground(context);
    PaintOverlayAndChildren(context);
}

void QJLayerBase::PaintOverlayAndChildren(CHfcDrawContext* context) {
    DrawOverlay(context);
    // The loop runs over a copy of the child list, so a control that adds a child while updating
    // does not disturb it.
    std::vector<CHfcControl*> children;
    GetControls(children);
    for (CHfcControl* control : children)
        control->Update(true, false);
    InvalidateAll(false);
}

void QJLayerBase::DrawBackground(CHfcDrawContext* context) {
    const int w = GetWidth(), h = GetHeight();
    context->ClearRect(0, 0, w, h);
    if (m_background) {
        context->DrawBmp(0, 0, w, h, m_background, 0, 0);
    } else {
        context->SetBrushColor(0x80FFFFFFu);
        context->FillRect(0, 0, w, h);
    }
}
