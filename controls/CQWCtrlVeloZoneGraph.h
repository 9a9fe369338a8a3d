#pragma once
// A display-only graph of up to four stacked velocity zones: each zone a
// coloured column from its bottom velocity up to the zone above, with its
// crossfade ramp drawn in the next zone's column.
#include <cstdint>
#include <vector>

#include "controls/VeloZoneLayout.h"
#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlVeloZoneGraphParam {
    std::int32_t x, y;
    std::int32_t width, height;
    std::int32_t areaWidth; // width of the zone area
    CHfcBmp* background;
    std::int32_t srcX, srcY;
    std::int32_t zoneCount; // n
    std::int32_t minimum, maximum;
    std::uint32_t reserved1;
    std::int32_t reserved2;
};

// One zone. The global fields and the mode are read from zone 0 only.
struct VeloZoneGraphZone {
    std::int32_t index;
    std::int32_t on;     // 0 = off
    std::int32_t bottom; // bottom velocity
    std::int32_t xfade;  // crossfade depth in velocity steps
    std::int32_t curve;  // 0 straight, 1 curved, 2 and above none
    std::int32_t globalTop;
    std::int32_t globalBottom;
    std::int32_t layout[3]; // range, column width - 2, 2
    std::int32_t follow;    // 1: hidden while not marked
    std::int32_t mode;      // 1: active; 2: single-zone mode
    std::uint8_t mark;
    std::int32_t boxLeft, boxTop, boxRight, boxBottom; // set by the layout (control coordinates)
};

class CQWCtrlVeloZoneGraph : public CHfcControl {
public:
    CQWCtrlVeloZoneGraph();
    ~CQWCtrlVeloZoneGraph() override;

    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    // `data` is a VeloZoneGraphZone; the index comes from the record.
    void SetData(void* data, bool redraw) override;
    // Shows the marks: each zone's mark from its mark byte.
    virtual void MarkActiveZones();
    // Hides the marks and clears every zone's mark.
    virtual void ClearZoneMarks();

    bool Setup(const QWCtrlVeloZoneGraphParam* param, int id, int tag);
    bool GetZone(VeloZoneGraphZone* out, int index) const;
    void SetZone(int index, const VeloZoneGraphZone& zone, bool redraw);

    // The graph shows only its background at half opacity: the switchable
    // graph (id 75265) while zone 0's mode is not 1.
    bool IsDimmed() const;
    bool MarksShown() const { return m_marksShown; }
    // The layout as the next draw computes it.
    VeloZoneLayout ComputeLayout() const;

private:
    VeloZoneGeometry Geometry() const;
    std::vector<VeloZoneInput> Inputs() const;
    void DrawZone(CHfcDrawContext* context, int i, const VeloZoneLayout& layout);

    QWCtrlVeloZoneGraphParam m_param{};
    std::vector<VeloZoneGraphZone> m_zones;
    std::vector<std::uint8_t> m_markBytes;
    int m_columnWidth = 2;
    int m_range = 1;
    bool m_marksShown = true;
};
