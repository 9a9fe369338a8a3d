// A self-fading indicator drawn from a vertical strip: setting a value v
// shows frame v - 1, and each idle step moves it down one frame per frame
// time until it rests on frame 0. The strip's last frame is the disabled look.
#pragma once

#include <cstdint>
#include <vector>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct ZOVCtrlFlashParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;  // 0: the strip's width
    std::int32_t height = 0; // 0: the strip's height / (frameCount + 1)
    CHfcBmp* strip = nullptr;
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    CHfcBmp* background = nullptr;
    std::int32_t frameCount = 1;
    std::int32_t spare = 0;
    std::int32_t frameTime = 1;           // milliseconds per frame
    const std::int32_t* values = nullptr; // frameCount values, copied, not read
};

class CZOVCtrlFlash : public CHfcControl {
public:
    CZOVCtrlFlash();
    ~CZOVCtrlFlash() override;

    bool Setup(const ZOVCtrlFlashParam* param, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void SetValue(int value) override { SetValue(value, false); }
    void SetValue(int value, bool redraw);
    void OnEnable(bool redraw) override;
    void OnDisable(bool redraw) override;
    // One idle step of the control's layer, with the milliseconds it took.
    virtual void AdvanceFrame(int elapsed);

    int GetCountdown() const { return m_countdown; }
    int GetShownFrame() const { return m_shownFrame; }

private:
    CHfcBmp* m_strip = nullptr;
    std::int32_t m_bgX = 0;
    std::int32_t m_bgY = 0;
    CHfcBmp* m_background = nullptr;
    std::int32_t m_frameCount = 1;
    std::int32_t m_frameTime = 1;
    std::vector<std::int32_t> m_values;
    std::int32_t m_countdown = 0;
    std::int32_t m_shownFrame = 0;
};
