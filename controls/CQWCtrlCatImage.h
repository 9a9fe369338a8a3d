// A display-only picture of a sound's category state: one frame of a strip of
// 19 stacked frames, chosen from six integers (the category and its special
// states) that the page's binder writes and reads back.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCatImageParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    CHfcBmp* background = nullptr;
    CHfcBmp* image = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    std::int32_t unused1 = 0;
    std::int32_t unused2 = 0;
};

class CQWCtrlCatImage : public CHfcControl {
public:
    static constexpr int kFrameCount = 19;
    static constexpr int kValueCount = 6;
    static constexpr std::uint32_t kVeilColor = 0x80FFFFFFu;

    CQWCtrlCatImage();
    ~CQWCtrlCatImage() override;

    bool Setup(const QWCatImageParam* param, int id, int subId);
    // Copies the six values in; the binder calls it directly too.
    void SetData(void* values, bool redraw) override;
    using CHfcControl::GetData;
    bool GetData(std::int32_t* values) const;

    bool OnLButtonDown(CHfcMouse*, int, int, int) override { return true; }
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;

    // The frame of the strip the current values show, always within 0..18.
    int ChooseFrame() const;

private:
    QWCatImageParam m_param;
    std::int32_t* m_values = nullptr;
};
