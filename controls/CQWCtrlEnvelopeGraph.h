#pragma once
// An envelope drawn as a polyline through a fixed number of points over a
// filled area. The user drags the points: across is the point's time, up its
// level. The graph never moves its own points: it reports the wanted point to
// its listener through OnControlTextCommitted (a GraphPoint), and the feeder
// sets the point back with SetPoint once the parameter has changed.
#include <cstdint>
#include <vector>

#include "controls/EnvelopeGraphMath.h"
#include "controls/GraphPoint.h"
#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlEnvelopeGraphParam {
    std::int32_t x, y;          // origin of the graph area in layer coordinates
    std::int32_t width, height; // W x H of the graph area
    CHfcBmp* background;        // may be null
    std::int32_t bgX, bgY;      // where the graph area lies in the background
    std::int32_t pointCount;    // n (> 1)
    std::int32_t boxSize;       // s
    CHfcBmp* nameImage;         // six point-name cells stacked vertically, may be null
    std::int32_t minimum, maximum;
    std::uint32_t lineColour;
    std::uint32_t fillColour;
    std::uint32_t spareColour1, spareColour2;
    std::uint32_t pointFillColour;
    std::uint32_t pointFrameColour;
    float reserved1;
    float dragResolution; // k: accumulator units per value step
    std::int32_t reserved2;
    std::int32_t levelMode;  // 1: signed levels filled to the middle line; 0: to the bottom
    std::int32_t mirrorFlag; // read by the feeder only
    std::int32_t reserved3;
    const std::uint8_t* grabFlags; // n bytes: non-zero = the point can be dragged
};

class CQWCtrlEnvelopeGraph : public CHfcControl {
public:
    CQWCtrlEnvelopeGraph();
    ~CQWCtrlEnvelopeGraph() override;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    // `data` is a GraphPoint; the index comes from the record.
    void SetData(void* data, bool redraw) override;

    // False for a null record, an empty area or fewer than two points. The
    // graph stays hidden until shown.
    bool Setup(const QWCtrlEnvelopeGraphParam* param, int id, int tag);
    void SetPoint(int index, const GraphPoint& point, bool redraw);
    bool GetPoint(GraphPoint* out, int index) const;
    // A read-only graph ignores the mouse (the overview graphs).
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }

    // -2 when no point is dragged.
    int GetDragIndex() const { return m_drag.index; }
    const GraphPosition* GetPositions() const { return m_positions.data(); }
    const QWCtrlEnvelopeGraphParam& GetParam() const { return m_param; }

private:
    bool Press(int x, int y, int modifiers, bool doubleClick);
    EnvelopeGeometry Geometry() const;
    void FreeArrays();

    QWCtrlEnvelopeGraphParam m_param{};
    std::vector<std::uint8_t> m_grabFlags;
    std::vector<GraphPoint> m_points;
    std::vector<GraphPosition> m_positions;
    GraphDrag m_drag;
    int m_lastPressed = -2;
    bool m_readOnly = false;
    float m_k = 0.0f;
};
