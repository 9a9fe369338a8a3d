#pragma once
// A display-only preview of one LFO cycle: the waveform as 140 points, bent by
// the shape setting and shifted by the start phase. The page sets the
// waveform, shape and phase that changed and then calls UpdateCurve.
#include <cstdint>
#include <memory>

#include "controls/LfoGraphLines.h"
#include "controls/LfoWaveTable.h"
#include "hfc/CHfcControl.h"

class CHfcBmp;

struct HfcCtrlLFOGraphParam {
    std::int32_t x, y;
    std::int32_t width, height; // the control rectangle
    CHfcBmp* background;        // drawn at its own size
    std::int32_t bgX, bgY;      // source position in the background
    std::int32_t reserved;
    std::uint32_t spareColour;
    std::uint32_t waveColour; // the thick line
    std::uint32_t baseColour; // the thin line, and the colour while disabled
};

class CHfcCtrlLFOGraph : public CHfcControl {
public:
    CHfcCtrlLFOGraph();
    ~CHfcCtrlLFOGraph() override;

    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    // `data` is a record of 140 16-bit samples; kept, never drawn.
    void SetData(void* data, bool redraw) override;

    // Pass the event to the listener and answer what it answers (false
    // without one); the graph has no mouse handling of its own.
    virtual bool NotifyLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers);
    virtual bool NotifyLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers);
    virtual bool NotifyMouseMove(CHfcMouse* mouse, int x, int y, int modifiers);

    // False for a null record. The graph stays hidden and disabled until the
    // page shows and enables it.
    bool Setup(const HfcCtrlLFOGraphParam* param, int id, int tag);
    // The same non-zero waveform again keeps the table (and its shape) as it is.
    void SetWaveform(int waveform);
    void SetShape(int shape);
    // -36..36 (5-degree steps), or 37 for a random phase.
    void SetPhase(int phase);
    void UpdateCurve(bool redraw);

    int GetWaveform() const { return m_waveform; }
    int GetPhaseOffset() const { return m_offset; }
    bool PointsValid() const { return m_pointsValid; }
    const LfoGraphLines& GetLines() const { return m_lines; }
    const LfoWaveTable* GetTable() const { return m_table.get(); }

private:
    // The waveform as generated: the table's generators stop at 0 and 20.
    int ClampedWaveform() const;
    void DrawLine(CHfcDrawContext* context, const LfoGraphPoint* points);
    void DrawRawEndLine(CHfcDrawContext* context);
    void DrawShapedEndLine(CHfcDrawContext* context);

    HfcCtrlLFOGraphParam m_param{};
    int m_waveform = 0;
    int m_phase = 0;
    int m_shape = 0;
    int m_offset = 0;
    std::unique_ptr<LfoWaveTable> m_table;
    bool m_pointsValid = false;
    LfoGraphLines m_lines;
    std::int16_t m_data[kLfoGraphPoints] = {};
};
