// A knob whose strip shows the range up to a middle value in its first half
// of frames and the rest in its second half (with the range frame mapping),
// so that a wide range can keep fine steps around a usual value.
#pragma once

#include <cstdint>

#include "hfc/CHfcCtrlKnob.h"

class CHfcCtrlNonLinearKnob : public CHfcCtrlKnob {
public:
    CHfcCtrlNonLinearKnob() = default;
    ~CHfcCtrlNonLinearKnob() override = default;

    void Draw(CHfcDrawContext* context) override;
    // The value the strip's middle frame shows.
    virtual void SetMiddleValue(int middle) { m_middleValue = middle; }

    int GetMiddleValue() const { return m_middleValue; }
    // The frame of the strip that shows the current value.
    int CurrentFrame() const;

private:
    std::int32_t m_middleValue = 0;
};
