// A horizontal or vertical scroll bar: two arrow buttons, a track and a
// thumb in proportion to the page size. It never moves itself: it reports
// the position the user wants to its listener, which sets it back. A held
// button or track repeats after 500 ms and then every 30 ms, driven by the
// layer's idle step through RepeatTick.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct ZOVCtrlScrollBarParam {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t bgX = 0, bgY = 0;
    CHfcBmp* background = nullptr; // may be null
    // Four button frames stacked vertically: decrement, decrement pressed,
    // increment, increment pressed.
    CHfcBmp* arrowImage = nullptr;
    bool vertical = false;
    std::uint32_t thumbColour = 0;
    std::uint32_t spareColour = 0; // not drawn
    std::uint32_t trackColour = 0;
    std::int32_t minimum = 0, maximum = 0, pageSize = 1;
    std::int32_t insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

class CZOVCtrlScrollBar : public CHfcControl {
public:
    // What lies under a point along the bar.
    enum Part : int {
        kPartNone = 0,
        kPartThumb = 1,
        kPartIncrement = 2,
        kPartDecrement = 3,
        kPartTrackBefore = 4,
        kPartTrackAfter = 5,
    };

    CZOVCtrlScrollBar();
    ~CZOVCtrlScrollBar() override;

    bool Setup(const ZOVCtrlScrollBarParam* param, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // The value clamped to the range; marked dirty with redraw when it changed.
    virtual void SetValue(int value, bool redraw);
    virtual void SetMin(int value, bool redraw);
    virtual void SetMax(int value, bool redraw);
    void SetValue(int value) override { SetValue(value, true); }
    void SetMin(int value) override { SetMin(value, true); }
    void SetMax(int value) override { SetMax(value, true); }
    // Called by the bar's layer at each idle step with the milliseconds passed.
    virtual void RepeatTick(int elapsed);

    // Reports the clamped position when it differs from the value; the value
    // itself is left alone.
    bool SetPosition(int value);
    void SetPageSize(int count, bool redraw);
    int HitTest(int position);
    int ThumbPos(int value) const;

    int GetPressedPart() const { return m_pressedPart; }
    int GetPositionCount() const { return m_positionCount; }
    int GetTrackLength() const { return m_trackLength; }
    int GetThumbLength() const { return m_thumbLength; }
    int GetThickness() const { return m_thickness; }
    int GetTravel() const { return m_travel; }
    int GetButtonSize() const { return m_buttonSize; }
    int GetPageSize() const { return m_pageSize; }
    int GetRepeatCountdown() const { return m_repeatCountdown; }

private:
    // Answers whether anything of the geometry changed.
    bool ComputeGeometry();
    int Along(int x, int y) const { return m_vertical ? y : x; }
    int Extent() const { return m_vertical ? m_rect.Height() : m_rect.Width(); }
    int InsetStart() const { return m_vertical ? m_insetTop : m_insetLeft; }
    int Clamp(int value) const;
    bool Press(int x, int y, int modifiers);
    void Step(int part);

    std::int32_t m_bgX = 0, m_bgY = 0;
    CHfcBmp* m_background = nullptr;
    CHfcBmp* m_arrowImage = nullptr;
    bool m_vertical = false;
    std::uint32_t m_thumbColour = 0;
    std::uint32_t m_trackColour = 0;
    std::int32_t m_pageSize = 1;
    std::int32_t m_insetLeft = 0, m_insetTop = 0, m_insetRight = 0, m_insetBottom = 0;
    std::int32_t m_pressedPart = kPartNone;
    std::int32_t m_positionCount = 1;
    std::int32_t m_trackLength = 1;
    std::int32_t m_thumbLength = 1;
    std::int32_t m_thickness = 0;
    std::int32_t m_travel = 1;
    std::int32_t m_pressPos = 0;
    std::int32_t m_thumbStart = 0;
    std::int32_t m_repeatCountdown = 500;
    std::int32_t m_buttonSize = 0;
};
