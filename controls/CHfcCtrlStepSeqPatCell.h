// One step of the step sequencer: a column of n toggle cells whose int value
// is a bit mask (bit i = cell i on, cell 0 at the bottom). A press asks the
// listener to flip the bit under the mouse; the listener writes the
// parameter and sets the value back, the cell never changes it itself.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct HfcCtrlStepSeqPatCellParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // 0 = the cell image's width.
    std::int32_t width = 0;
    // 0 = (cell image height / 3 + 1) x n - 1: n cells with a one-pixel gap.
    std::int32_t height = 0;
    // Required: three cells of equal height stacked, off then on (the third
    // is not drawn).
    CHfcBmp* cellImage = nullptr;
    CHfcBmp* background = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    // n, 1 to 31: the mask must fit in the int value.
    std::int32_t cellCount = 0;
};

class CHfcCtrlStepSeqPatCell : public CHfcControl {
public:
    static constexpr int kMaxCellCount = 31;

    CHfcCtrlStepSeqPatCell();
    ~CHfcCtrlStepSeqPatCell() override;

    // False for a null record, a record without a cell image, or a cell count
    // outside 1..31. Derives the size, stores it back into its copy of the
    // record, and sets the range 0 to 2^n - 1.
    bool Setup(const HfcCtrlStepSeqPatCellParam* param, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void SetValue(int value) override { SetValue(value, false); }
    // Clamps to the range; a change marks the cell dirty when redraw is set.
    void SetValue(int value, bool redraw);

    const HfcCtrlStepSeqPatCellParam& GetParam() const { return m_param; }

private:
    HfcCtrlStepSeqPatCellParam m_param;
};
