// The base of every control: lives in one layer, draws into the layer's
// offscreen picture, takes part in mouse routing and keyboard focus, and
// reports what the user does to one CHfcControlListener. Derived controls
// override the virtual operations by position, so their order is fixed.
#pragma once

#include <cstdint>
#include <functional>

#include "hfc/CHfcDragListener.h"
#include "hfc/CHfcKeyFocusListener.h"
#include "hfc/CHfcKeyListener.h"
#include "hfc/CHfcMouseListener.h"
#include "hfc/HfcTypes.h"

class CHfcBmp;
class CHfcControlListener;
class CHfcDrawContext;
class CHfcWindowLayer;

class CHfcControl : public CHfcMouseListener,
                    public CHfcKeyListener,
                    public CHfcKeyFocusListener,
                    public CHfcDragListener {
public:
    CHfcControl();
    ~CHfcControl() override;
    CHfcControl(const CHfcControl&) = delete;
    CHfcControl& operator=(const CHfcControl&) = delete;

    // The capture path: a control holding the capture gets raw events.
    bool OnRawLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRawLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRawLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRawMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;

    virtual void ResetData() {}
    virtual void Destroy();
    virtual bool Move(int x, int y, bool redraw);
    virtual bool Resize(int width, int height, bool redraw);
    virtual void Draw(CHfcDrawContext* context);
    virtual void DrawFocusFrame(CHfcDrawContext* context);
    virtual void DrawHidden(CHfcDrawContext*) {}
    virtual void Update(bool force, bool now);
    virtual void SetDirty(bool dirty) { m_dirty = dirty; }
    virtual bool IsDirty() { return m_dirty; }
    virtual void Redraw() { Refresh(); }
    virtual void Refresh() { Update(false, false); }
    virtual void SetStyle(CHfcBmp*, bool /*redraw*/) {}
    virtual void Show(bool redraw);
    virtual void Hide(bool redraw);
    virtual float GetFloatValue() { return m_floatValue; }
    virtual void SetFloatValue(float v) { m_floatValue = v; }
    virtual float GetFloatMin() { return m_floatMin; }
    virtual void SetFloatMin(float v) { m_floatMin = v; }
    virtual float GetFloatMax() { return m_floatMax; }
    virtual void SetFloatMax(float v) { m_floatMax = v; }
    virtual int GetValue() { return m_value; }
    virtual void SetValue(int v) { m_value = v; }
    virtual int GetMin() { return m_min; }
    virtual void SetMin(int v) { m_min = v; }
    virtual int GetMax() { return m_max; }
    virtual void SetMax(int v) { m_max = v; }
    virtual void* GetData() { return nullptr; }
    virtual void SetData(void*, bool /*redraw*/) {}
    virtual int ControlReserved64() { return 0; }
    virtual void ControlReserved65() {}
    virtual void OnRemovedFromLayer(CHfcWindowLayer*) { m_layer = nullptr; }
    virtual void ControlReserved67() {}
    virtual void ControlReserved68() {}
    virtual void OnEnable(bool /*redraw*/) {}
    virtual void OnDisable(bool /*redraw*/) {}
    virtual void ControlReserved71() {}
    virtual void ControlReserved72() {}
    virtual void OnFocusSet() {}
    virtual void OnFocusKilled() {}
    virtual bool OnKeyDown(int /*key*/, int /*zero*/, int /*modifiers*/) { return false; }
    virtual bool OnKeyRepeat(int, int, int) { return false; }
    virtual bool OnKeyUp(int, int, int) { return false; }
    virtual bool OnChar(int /*character*/) { return false; }

    // The key-focus path.
    void OnKeyFocusSet(CHfcKeyFocus* focus) override;
    void OnKeyFocusKilled(CHfcKeyFocus* focus) override;
    bool OnFocusKeyDown(CHfcKeyFocus* focus, int key, int zero, int modifiers) override;
    bool OnKeyRepeat(CHfcKeyFocus* focus, int key, int zero, int modifiers) override;
    bool OnFocusKeyUp(CHfcKeyFocus* focus, int key, int zero, int modifiers) override;
    bool OnFocusChar(CHfcKeyFocus* focus, int character, int keyData) override;
    bool IsPointInside(CHfcKeyFocus* focus, int x, int y) override;

    // The listener-side names stay visible next to the control's own slots.
    using CHfcKeyListener::OnChar;
    using CHfcKeyListener::OnFocusSet;
    using CHfcKeyListener::OnKeyDown;
    using CHfcKeyListener::OnKeyUp;

    bool Create(int x, int y, int width, int height, int id);
    void SetFrameWidth(int width);
    void Enable(bool redraw);
    void Disable(bool redraw);
    bool SetKeyFocus(int part);
    void KillKeyFocus();
    bool HasKeyFocus() const;
    // The mouse capture is this control's.
    bool HoldsCapture() const;
    bool ControlToScreen(HfcPoint& point) const;
    void ApplyCursor();
    // Drag acceleration: 1.0 within 100 ms of the previous call, else
    // 50 / min(elapsed, 1600) (0.03125 up to just under 0.5).
    float ElapsedFactor();

    // The millisecond clock ElapsedFactor reads (timeGetTime by default);
    // tests give their own.
    using Clock = std::function<std::uint32_t()>;
    static void SetClock(Clock clock);

    // Fields: plain access for derived controls and their creators.
    const HfcRect& GetRect() const { return m_rect; }
    const HfcRect& GetFrameRect() const { return m_frameRect; }
    int GetId() const { return m_id; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    CHfcControlListener* GetListener() const { return m_listener; }
    void SetListener(CHfcControlListener* listener) { m_listener = listener; }
    CHfcWindowLayer* GetLayer() const { return m_layer; }
    void SetLayer(CHfcWindowLayer* layer) { m_layer = layer; }
    bool IsCreated() const { return m_created; }
    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    bool NeedsErase() const { return m_needsErase; }
    bool GetDragHover() const { return m_dragHover; }
    void SetDragHover(bool hover) { m_dragHover = hover; }
    int GetKeyFocusPart() const { return m_keyFocusPart; }
    std::uint32_t GetFocusColor() const { return m_focusColor; }
    void SetFocusColor(std::uint32_t argb) { m_focusColor = argb; }
    int GetFrameWidth() const { return m_frameWidth; }
    void SetOpenBottomFrame(bool open) { m_openBottomFrame = open; }
    void SetCursorIndex(int index) { m_cursorIndex = index; }
    int GetCursorIndex() const { return m_cursorIndex; }
    bool GetTakesKeyFocusOnClick() const { return m_takesKeyFocusOnClick; }
    void SetTakesKeyFocusOnClick(bool takes) { m_takesKeyFocusOnClick = takes; }
    float GetDisabledOpacity() const { return m_disabledOpacity; }
    void SetDisabledOpacity(float opacity) { m_disabledOpacity = opacity; }

protected:
    // The steps Destroy and the destructor share.
    void ReleaseAll();
    // The screen point in control coordinates; false without a layer.
    bool ScreenToControl(int& x, int& y) const;

    HfcRect m_rect;
    HfcRect m_frameRect;
    std::int32_t m_id = 0;
    std::int32_t m_tag = 0;
    CHfcControlListener* m_listener = nullptr;
    CHfcWindowLayer* m_layer = nullptr;
    float m_floatValue = 0.0f;
    float m_floatMin = 0.0f;
    float m_floatMax = 1.0f;
    std::int32_t m_value = 0;
    std::int32_t m_min = 0;
    std::int32_t m_max = 1;
    bool m_created = false;
    bool m_visible = false;
    bool m_enabled = false;
    bool m_takesKeyFocusOnClick = false;
    bool m_dirty = true;
    bool m_needsErase = false;
    std::int32_t m_cursorIndex = -1;
    bool m_dragHover = false;
    std::uint32_t m_focusColor = 0xFFBDFF00u;
    std::int32_t m_keyFocusPart = -1;
    float m_disabledOpacity = 0.5f;
    std::uint32_t m_lastDragTime = 0;
    std::int32_t m_frameWidth = 0;
    bool m_openBottomFrame = false;
};
