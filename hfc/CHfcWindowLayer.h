// A rectangular layer of a framework window with its own offscreen picture
// and an ordered list of child controls. The window composites the pictures
// of its visible layers; the layer routes mouse and drag events to its
// children and offers what none of them takes to its own handlers.
#pragma once

#include <vector>

#include "hfc/CHfcDragListener.h"
#include "hfc/CHfcKeyFocusListener.h"
#include "hfc/CHfcKeyListener.h"
#include "hfc/CHfcMouseListener.h"
#include "hfc/HfcTypes.h"

class CHfcControl;
class CHfcOffscreenContext;
class CHfcWindow;

class CHfcWindowLayer : public CHfcMouseListener,
                        public CHfcKeyListener,
                        public CHfcDragListener,
                        public CHfcKeyFocusListener {
public:
    CHfcWindowLayer();
    ~CHfcWindowLayer() override;
    CHfcWindowLayer(const CHfcWindowLayer&) = delete;
    CHfcWindowLayer& operator=(const CHfcWindowLayer&) = delete;

    bool OnRawLButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawLButtonDblClk(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawLButtonUp(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawRButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawRButtonDblClk(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawRButtonUp(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawMButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawMButtonDblClk(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawMButtonUp(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawMouseMove(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRawMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) override;

    virtual bool Create(int x, int y, int width, int height, CHfcWindow* window);
    virtual bool Destroy();
    virtual bool Resize(int width, int height, bool redraw);
    virtual bool Move(int x, int y, bool redraw);
    virtual bool Show(bool now);
    virtual bool Hide(bool now);
    virtual bool AddControl(CHfcControl* control, bool updateNow);
    virtual bool RemoveControl(CHfcControl* control, bool redraw);
    virtual void RemoveAllControls();
    virtual void InvalidateWindow();
    virtual void InvalidateWindowRect(const HfcRect& rect);
    virtual bool OnCreate() { return true; }
    virtual bool OnDestroy() { return true; }
    virtual void OnRemovedFromWindow(CHfcWindow* window);
    virtual void OnResizing(int* /*width*/, int* /*height*/, bool /*redraw*/) {}
    virtual void OnResized(int /*width*/, int /*height*/) {}
    virtual void OnMoving(int* /*x*/, int* /*y*/, bool /*redraw*/) {}
    virtual void OnMoved(int /*x*/, int /*y*/) {}
    virtual bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchLButtonDblClk(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchLButtonUp(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchRButtonDown(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchRButtonDblClk(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchRButtonUp(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchMButtonDown(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchMButtonDblClk(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchMButtonUp(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchMouseMove(CHfcMouse* m, int x, int y, int mod);
    virtual bool DispatchMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod);

    // Drag routing to the children (screen coordinates in).
    bool OnRawDragEnter(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                        int* effect) override;
    bool OnRawDragOver(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                       int* effect) override;
    bool OnRawDragLeave(CHfcDragContext* c) override;
    bool OnRawDrop(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod, int* effect) override;

    int GetWidth() const;
    int GetHeight() const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CHfcControl* GetChild(int index) const;
    void InvalidateRect(const HfcRect& rect, bool now);
    void InvalidateXYWH(int x, int y, int width, int height, bool now);
    void InvalidateAll(bool now);
    bool ScreenToLayer(HfcPoint& point) const;
    bool LayerToScreen(HfcPoint& point) const;
    void SetKeyFocus(CHfcKeyFocusListener* listener);
    void ReleaseKeyFocus(CHfcKeyFocusListener* listener);

    bool IsCreated() const { return m_created; }
    bool IsVisible() const { return m_visible; }
    const HfcRect& GetRect() const { return m_rect; }
    CHfcWindow* GetWindow() const { return m_window; }
    void SetWindow(CHfcWindow* window) { m_window = window; }
    CHfcOffscreenContext* GetOffscreen() const { return m_offscreen; }

private:
    using ClientHandler = bool (CHfcMouseListener::*)(CHfcMouse*, int, int, int);
    bool Dispatch(ClientHandler handler, CHfcMouse* m, int x, int y, int mod);
    bool RawToDispatch(bool (CHfcWindowLayer::*dispatch)(CHfcMouse*, int, int, int), CHfcMouse* m,
                       int x, int y, int mod);
    bool HoldsCapture() const;
    // Gives up the key focus, the keyboard owner and the capture held through
    // this layer.
    void ReleaseInputs();

    bool m_created = false;
    HfcRect m_rect;
    CHfcWindow* m_window = nullptr;
    CHfcOffscreenContext* m_offscreen = nullptr;
    bool m_visible = false;
    std::vector<CHfcControl*> m_children;

private:
    friend class CHfcWindow;
    // The window whose layer list holds this layer, kept apart from the
    // drawing window that Destroy forgets, so that deleting a destroyed layer
    // still takes it out of the list; the window clears it when it lets go.
    CHfcWindow* m_listedIn = nullptr;
};
