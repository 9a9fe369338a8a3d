// The base of every layer of the editor window: pages, tab pages, browsers
// and the root screen. It finds its children by (control id, sub id), runs a
// periodic tick (idle work, then a repaint when the layer was marked dirty)
// and paints a page: background image or translucent white, overlay, then the
// controls. It is the listener that a page gives its controls; every listener
// operation keeps its default here.
//
// Threads: the editor's idle thread ticks and paints; the window thread adds,
// removes and dispatches input. Both hold the UI lock; the control map has a
// lock of its own as well, taken by every lookup, so binding tables that
// look controls up from either thread see a whole map.
#pragma once

#include <atomic>
#include <map>
#include <vector>

#include "base/CHfcCriticalSection.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcWindowLayer.h"
#include "pageframework/ControlKey.h"

class CHfcBmp;
class CHfcDrawContext;

class QJLayerBase : public CHfcWindowLayer, public CHfcControlListener {
public:
    QJLayerBase();
    ~QJLayerBase() override;

    // A click or double click that none of the children took: the key focus
    // is taken from whatever edit field holds it, and the click is consumed.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;

    // Adds the control as a child and, unless its id is -1, under its key
    // (the control added last wins a shared key). The same control again
    // (id not -1) answers false and changes nothing.
    bool AddControl(CHfcControl* control, bool redraw) override;
    // Detaches the control and erases its key from the map, whichever control
    // the key names. The control is not deleted.
    bool RemoveControl(CHfcControl* control, bool redraw) override;

    // Idle work, then a repaint when the layer is dirty (the flag is cleared
    // first). Called by the editor's idle step on visible layers only.
    virtual void Tick(int elapsedMs);
    // The child under (id, sub id); null for id -1 or an unknown key.
    virtual CHfcControl* FindControl(int id, int subId);
    // Nothing here: derived layers work off their queues and tick controls.
    virtual void Idle(int elapsedMs);
    // Background, overlay and every child (forced), then the whole layer is
    // recomposed. A hidden layer paints nothing.
    virtual void Paint();
    virtual void DrawBackground(CHfcDrawContext* context);
    virtual void DrawOverlay(CHfcDrawContext* /*context*/) {}
    // The end of a paint: the overlay, every child forced, the whole layer
    // marked for the screen.
    void PaintOverlayAndChildren(CHfcDrawContext* context);

    // Detaches every child; with destroy, also destroys and deletes each one
    // (once, even when it was added more than once).
    void RemoveAllControls(bool destroy);
    using CHfcWindowLayer::RemoveAllControls;
    // The children in child order.
    void GetControls(std::vector<CHfcControl*>& out) const;

    void SetBackgroundImage(CHfcBmp* image) { m_background = image; }
    CHfcBmp* GetBackgroundImage() const { return m_background; }
    void SetDirty(bool dirty) { m_dirty.store(dirty); }
    bool IsDirty() const { return m_dirty.load(); }

protected:
    // Guards the control map; derived layers guard their binding tables with
    // it too. Recursive.
    CHfcCriticalSection& ControlMapLock() { return m_mapLock; }

private:
    bool IsChild(const CHfcControl* control) const;

    CHfcBmp* m_background = nullptr; // owned by the image cache
    std::atomic<bool> m_dirty{false};
    std::map<ControlKey, CHfcControl*> m_controls;
    mutable CHfcCriticalSection m_mapLock;
};
