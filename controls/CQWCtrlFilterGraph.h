#pragma once
// The magnitude response of a filter for its cutoff and resonance, with one
// point the user drags: across for the cutoff, up for the resonance. The
// response itself comes from a derived class; like the envelope graph, the
// graph reports the wanted point (a GraphPoint) and never moves it itself.
#include <cstdint>
#include <vector>

#include "controls/FilterGraphMath.h"
#include "controls/GraphPoint.h"
#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlFilterGraphParam {
    std::int32_t x, y;          // origin of the graph area in layer coordinates
    std::int32_t width, height; // W x H
    CHfcBmp* background;        // may be null
    CHfcBmp* frameImage;        // drawn over the background, may be null
    std::int32_t bgX, bgY;      // offset of the graph area in both images
    std::int32_t filterType;    // initial type
    std::int32_t boxSize;       // s
    CHfcBmp* nameImage;         // drawn inside the point box, may be null
    std::int32_t minimum, maximum;
    std::uint32_t lineColour;
    std::uint32_t fillColour;
    std::uint32_t spareColour1, spareColour2;
    std::uint32_t pointFillColour;
    std::uint32_t pointFrameColour;
    float reserved1;
    float dragResolution; // k
    std::int32_t reserved2;
};

// Filter types: 0 low pass, 1 high pass, 2 band pass, 3 band reject; 4 draws
// the band-reject response at full resonance without a point.
class CQWCtrlFilterGraph : public CHfcControl {
public:
    CQWCtrlFilterGraph();
    ~CQWCtrlFilterGraph() override;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    void SetData(void* data, bool redraw) override;

    // The mouse point (relative to the control rectangle) -> point index, or -2.
    virtual int HitTest(int x, int y);
    virtual void RecomputePositions();
    virtual void DrawPoints(CHfcDrawContext* context);
    // Computes and draws the response curve.
    virtual void ComputeResponse(CHfcDrawContext* context, int cutoff, int resonance, int type);
    virtual void DrawDragBand(CHfcDrawContext* context);
    // Never reached: the graph never holds the key focus.
    virtual void DrawFocusMarker(CHfcDrawContext* context, int index);
    virtual int MapCutoff(int value);

    bool Setup(const QWCtrlFilterGraphParam* param, int id, int tag);
    void SetFilterType(int type, bool redraw);
    int GetFilterType() const { return m_type; }
    void SetPoint(int index, const GraphPoint& point, bool redraw);
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    int GetDragIndex() const { return m_drag.index; }
    bool GetPoint(GraphPoint* out, int index) const;
    const GraphPosition* GetPositions() const { return m_positions.data(); }
    const QWCtrlFilterGraphParam& GetParam() const { return m_param; }

protected:
    // The pen and brush colour as drawn: alpha-scaled while disabled.
    std::uint32_t DrawColour(std::uint32_t argb) const;
    FilterGeometry Geometry() const;
    // Draws the columns of a response: a 4-pixel fill line under each and a
    // 0.5-pixel curve line into it; the pen width stays 0.5.
    void DrawResponse(CHfcDrawContext* context, const FilterResponse& response);

    QWCtrlFilterGraphParam m_param{};

private:
    void FreeArrays();

    std::vector<GraphPoint> m_points;
    std::vector<GraphPosition> m_positions;
    int m_pointCount = 1;
    int m_type = 0;
    int m_lastSet = -2;
    GraphDrag m_drag;
    bool m_readOnly = false;
    float m_k = 0.0f;
};
