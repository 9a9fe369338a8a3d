// The framework's window: wraps one platform window, turns each message into
// one virtual operation, routes mouse and drag events to its layers and keeps
// the picture of the window as a stack of layers composited into a root layer.
#pragma once

#include <vector>

#include "hfc/CHfcDragListener.h"
#include "hfc/CHfcMouseListener.h"
#include "hfc/HfcTypes.h"
#include "win32/Win32User.h"

class CHfcDragWin32DropTarget;
class CHfcDrawContext;
class CHfcKeyFocus;
class CHfcKeyFocusListener;
class CHfcWindowLayer;

// Window messages the framework handles that the window layer leaves out.
constexpr UINT kHfcWmQueryEndSession = 0x0011;
constexpr UINT kHfcWmGetMinMaxInfo = 0x0024;
constexpr UINT kHfcWmSetRedraw = 0x000B;
constexpr UINT kHfcWmKeyUp = 0x0101;
constexpr UINT kHfcWmHScroll = 0x0114;
constexpr UINT kHfcWmVScroll = 0x0115;
constexpr UINT kHfcWmSizing = 0x0214;
constexpr UINT kHfcWmMoving = 0x0216;
enum HfcSizingEdge : int {
    kHfcSzLeft = 1,
    kHfcSzRight,
    kHfcSzTop,
    kHfcSzTopLeft,
    kHfcSzTopRight,
    kHfcSzBottom,
    kHfcSzBottomLeft,
    kHfcSzBottomRight,
};

class CHfcWindow : public CHfcMouseListener, public CHfcDragListener {
public:
    CHfcWindow();
    ~CHfcWindow() override;
    CHfcWindow(const CHfcWindow&) = delete;
    CHfcWindow& operator=(const CHfcWindow&) = delete;

    // Client events, offered to the layers from the last to the first.
    bool OnLButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    bool OnLButtonDblClk(CHfcMouse* m, int x, int y, int mod) override;
    bool OnLButtonUp(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRButtonDblClk(CHfcMouse* m, int x, int y, int mod) override;
    bool OnRButtonUp(CHfcMouse* m, int x, int y, int mod) override;
    bool OnMButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    bool OnMButtonDblClk(CHfcMouse* m, int x, int y, int mod) override;
    bool OnMButtonUp(CHfcMouse* m, int x, int y, int mod) override;
    bool OnMouseMove(CHfcMouse* m, int x, int y, int mod) override;
    // Screen events, converted to client coordinates.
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
    bool OnMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) override;
    bool OnRawMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) override;

    virtual bool WindowReserved35() { return false; }
    virtual void InvalidateRect(const HfcRect* rect);
    virtual void AddDirtyRect(const HfcRect* rect);
    virtual void FlushDirtyRects();
    virtual void GetWindowRect(HfcRect& rect);
    virtual void GetClientRect(HfcRect& rect);
    virtual bool SetClientSize(int width, int height);
    virtual bool CreateRootLayer();
    virtual void DestroyAllLayers();
    virtual void DeleteSelf() { delete this; }
    virtual void PaintRootLayer(CHfcDrawContext* context, const HfcRect& rect);
    virtual void DrawRootLayer(CHfcDrawContext* context, const HfcRect& rect);
    virtual void WindowReserved47() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnSizing(int* /*clientWidth*/, int* /*clientHeight*/) {}
    virtual void OnSize(int width, int height);
    virtual void OnMoving(int* /*x*/, int* /*y*/) {}
    virtual void OnMove(int /*x*/, int /*y*/) {}
    virtual bool WindowReserved54() { return true; }
    virtual bool WindowReserved55() { return true; }
    virtual bool OnClose() { return true; }
    virtual bool WindowReserved57() { return false; }
    virtual bool WindowReserved58() { return false; }
    virtual bool OnTimer(UINT_PTR /*id*/) { return true; }
    virtual int WindowReserved60() { return 1; }
    virtual bool WindowReserved61() { return true; }
    virtual ATOM RegisterWindowClass();
    virtual const char* GetWindowClassName() { return "CHfcWindow"; }
    virtual int WindowReserved64() { return 0; }
    virtual int WindowReserved65() { return 0; }
    virtual int PreTranslateMessage(UINT, WPARAM, LPARAM) { return 1; }
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnReservedMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
        return DefWindowProc(msg, wParam, lParam);
    }
    virtual LRESULT OnWmCreate(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmDestroy(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmMove(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmSize(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmActivate(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmSetFocus(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmKillFocus(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmPaint(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmClose(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmKeyDown(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmKeyUp(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmChar(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmScroll(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmTimer(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmMouseWheel(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmSizing(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmCaptureChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWmMoving(WPARAM wParam, LPARAM lParam);

    // Drag routing: visible layers in list order, then the window itself.
    bool OnRawDragEnter(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                        int* effect) override;
    bool OnRawDragOver(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                       int* effect) override;
    bool OnRawDragLeave(CHfcDragContext* c) override;
    bool OnRawDrop(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod, int* effect) override;

    // The static procedure of the framework class.
    static LRESULT HfcWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    CHfcWindowLayer* GetLayer(int index) const;
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    CHfcWindowLayer* GetRootLayer() const { return m_rootLayer; }
    void UpdateRect(const HfcRect& rect, bool now);
    // While held, a repaint asked for now is deferred like any other to the
    // next flush: a screen being built puts nothing on the screen before its
    // first whole picture.
    void HoldRepaints(bool hold);
    bool AreRepaintsHeld() const { return m_holdRepaints; }
    void SetPaintMode(int mode);
    int GetPaintMode() const { return m_paintMode; }
    const HfcRect& GetDirtyRect() const { return m_dirtyRect; }
    const std::vector<HfcRect>& GetDirtyList() const { return m_dirtyList; }
    bool ScreenToClient(HfcPoint& point) const;
    bool ClientToScreen(HfcPoint& point) const;
    void SetKeyFocus(CHfcKeyFocusListener* listener);
    void ReleaseKeyFocus(CHfcKeyFocusListener* listener);
    bool HasKeyFocus(CHfcKeyFocusListener* listener) const;
    CHfcKeyFocus* GetKeyFocus() const { return m_keyFocus; }
    bool AddLayer(CHfcWindowLayer* layer, bool redraw);
    bool RemoveLayer(CHfcWindowLayer* layer, bool redraw);
    void RemoveAllLayers(bool redraw);
    // File drops: while OLE is initialized for the process (HfcOleInit) and
    // the window exists, a drop target on the window reports drags to this
    // window's drag routing; without OLE, or when registration fails, the
    // window gets no drags. Revoking gives the registration back.
    void RegisterDropTarget();
    void RevokeDropTarget();
    CHfcDragWin32DropTarget* GetDropTarget() const { return m_dropTarget; }

    HWND GetHwnd() const { return m_hwnd; }
    void SetHwnd(HWND hwnd) { m_hwnd = hwnd; }
    CHfcWindow* GetParentWindow() const { return m_parent; }
    void SetParentWindow(CHfcWindow* parent) { m_parent = parent; }

private:
    using ClientHandler = bool (CHfcWindowLayer::*)(CHfcMouse*, int, int, int);
    bool RouteToLayers(ClientHandler dispatch, CHfcMouse* m, int x, int y, int mod);
    using WindowClientHandler = bool (CHfcWindow::*)(CHfcMouse*, int, int, int);
    bool RawToClient(WindowClientHandler handler, CHfcMouse* m, int x, int y, int mod);
    void RepaintClient();

    CHfcWindow* m_parent = nullptr;
    HWND m_hwnd = nullptr;
    CHfcWindowLayer* m_rootLayer = nullptr;
    std::vector<CHfcWindowLayer*> m_layers;
    HfcRect m_dirtyRect;
    std::vector<HfcRect> m_dirtyList;
    int m_paintMode = 0;
    bool m_holdRepaints = false;
    CHfcKeyFocus* m_keyFocus = nullptr;
    CHfcDragWin32DropTarget* m_dropTarget = nullptr; // one reference of ours
};
