// Which of the two arpeggiators each of sixteen columns is assigned to: a lit
// cell in the upper row for arpeggiator A, in the lower row for B. The page's
// binder writes the steps; the control only shows them.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlArpAssignParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The factory leaves both 0: the control draws outside its empty rectangle.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The column header strip drawn above the cells (may be null).
    CHfcBmp* trackImage = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
};

// One column: 1 = upper row, 2 = lower row, anything else neither.
struct ArpAssignStep {
    std::int32_t index = 0;
    std::int32_t value = 0;
};

class CQWCtrlArpAssign : public CHfcControl {
public:
    static constexpr int kStepCount = 16;
    // The cells' vertical distance and the gap below the header strip.
    static constexpr int kRowPitch = 18;
    static constexpr int kHeaderGap = 6;

    CQWCtrlArpAssign();
    ~CQWCtrlArpAssign() override;

    // False for a null record; (re)creates the sixteen steps with value 0.
    bool Setup(const QWCtrlArpAssignParam* param, int id, int tag);
    // Stores step.value at index; ignored without steps or for an index
    // outside 0..15.
    void SetStep(int index, const ArpAssignStep& step, bool redraw);
    bool GetStep(ArpAssignStep* out, int index) const;
    // SetStep with the record's own index; `step` is an ArpAssignStep.
    void SetData(void* step, bool redraw) override;

    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    void DrawSteps(CHfcDrawContext* context);

private:
    QWCtrlArpAssignParam m_param;
    ArpAssignStep* m_steps = nullptr;
};
