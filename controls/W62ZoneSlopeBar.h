#pragma once
// A horizontal bar over the key or velocity range of a timbre: the zone with
// a slope at each end, marks for the keys or velocities being played, and
// four edges the user drags. The bar reports the wanted edge value to its
// listener as {code, value} through OnControlTextCommitted and never moves
// an edge itself.
#include <cstdint>
#include <vector>

#include "controls/ZoneSlopeBarMath.h"
#include "hfc/CHfcControl.h"

class CHfcBmp;

struct W62ZoneSlopeBarParam {
    std::int32_t x, y;
    std::int32_t width, height; // 0: the background's size
    std::int32_t bgX, bgY;      // background offset, in the control and in the image
    CHfcBmp* background;
    std::int32_t barX, barY;          // the bar inside the control
    std::int32_t barWidth, barHeight; // 0: the zone image's size
    CHfcBmp* zoneImage;
    CHfcBmp* slopeImage;
    std::uint32_t insideColour;  // marks inside the zone
    std::uint32_t outsideColour; // marks outside the zone
    std::int32_t minimum, maximum;
    float dragResolution; // k
};

// What the bar reports and what SetData takes.
struct ZoneSlopeReport {
    std::int32_t code; // ZoneSlopeCode
    std::int32_t value;
};

// SetData kinds beyond the four edges (0..3 as ZoneSlopeCode).
enum ZoneSlopeDataKind : std::int32_t {
    kZoneSlopeMarkPlayed = 4,
    kZoneSlopeMarkReleased = 5,
    kZoneSlopeClearMarks = 6,
};

class W62ZoneSlopeBar : public CHfcControl {
public:
    W62ZoneSlopeBar();
    ~W62ZoneSlopeBar() override;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // `data` is a ZoneSlopeReport: kinds 0..3 set an edge, 4 marks a value as
    // played, 5 as released, 6 clears every mark.
    void SetData(void* data, bool redraw) override;

    bool Setup(const W62ZoneSlopeBarParam* param, int id, int tag);
    // Each clamps to the range.
    void SetZoneBottom(int value, bool redraw);
    void SetZoneTop(int value, bool redraw);
    void SetBottomSlopeEnd(int value, bool redraw);
    void SetTopSlopeStart(int value, bool redraw);

    // 0 none, else the grabbed edge's code + 1.
    int GetGrabbedHandle() const { return m_drag.code + 1; }
    int GetMark(int value) const;
    ZoneSlopeState State() const;

private:
    bool InBar(int x, int y) const;
    int Clamp(int value) const;

    W62ZoneSlopeBarParam m_param{};
    int m_zoneBottom = 0;
    int m_zoneTop = 0;
    int m_bottomSlopeEnd = 0;
    int m_topSlopeStart = 0;
    std::vector<std::int32_t> m_marks; // per value: 1 played, -1 released, 0 none
    ZoneSlopeDrag m_drag;
};
