#pragma once
// A display-only keyboard-tracking curve: how an intensity changes over the
// 128 keys around a center key, with an inner and an outer slope on each side.
#include <cstdint>
#include <vector>

#include "controls/KeyTrackCurve.h"
#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlKeyTrkGraphParam {
    std::int32_t x, y;
    std::int32_t width, height; // the curve area W x H
    std::int32_t reserved1;
    CHfcBmp* background; // curve background
    CHfcBmp* keyStrip;   // keyboard strip drawn below the background
    std::int32_t srcX, srcY;
    std::int32_t pointCount; // 4
    std::int32_t minimum, maximum;
    std::int32_t variant; // 2 selects the steep slope divisors
    std::uint32_t lineColour;
    std::int32_t reserved2;
};

// Point 0: low break key and low outer slope; 1: center key and low inner
// slope; 2: high break key and high inner slope; 3: high outer slope.
// Slopes -100 and 100 stand for a vertical jump.
struct KeyTrkGraphPoint {
    std::int32_t index;
    std::int32_t key;
    std::int32_t slope;
    std::int32_t switchValue;
};

class CQWCtrlKeyTrkGraph : public CHfcControl {
public:
    CQWCtrlKeyTrkGraph();
    ~CQWCtrlKeyTrkGraph() override;

    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    // `data` is a KeyTrkGraphPoint; the index comes from the record.
    void SetData(void* data, bool redraw) override;

    bool Setup(const QWCtrlKeyTrkGraphParam* param, int id, int tag);
    // The point with the switch value of point 0.
    bool GetPoint(KeyTrkGraphPoint* out, int index) const;
    void SetPoint(int index, const KeyTrkGraphPoint& point, bool redraw);

    const KeyTrackCurve& GetCurve() const { return m_curve; }
    // Whether the curve is drawn: the two switchable graphs (ids 75011 and
    // 75013) show it while point 0's switch value is 1, the others always.
    bool CurveShown() const;
    // Layer coordinates of a key and of a level.
    float KeyX(int key) const;
    int LevelY(int level) const;

private:
    QWCtrlKeyTrkGraphParam m_param{};
    std::vector<KeyTrkGraphPoint> m_points;
    KeyTrackCurve m_curve;
};
