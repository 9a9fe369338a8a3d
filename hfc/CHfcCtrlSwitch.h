// A push or toggle button with any number of states, drawn as one frame of a
// vertical strip. It never decides its next value: a press is reported to the
// listener with bit 31 set (OnControlValueChanged (value | 0x80000000)), the
// release with the plain value, and the listener sets the value it wants with
// SetValue. While pressed the switch shows the pressed look of its value.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

// The setup record; the switch copies it.
struct HfcCtrlSwitchParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // 0: the strip's width; the strip's height / the frame count.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The frames, stacked vertically; required.
    CHfcBmp* strip = nullptr;
    CHfcBmp* background = nullptr;
    // Where the control lies in the background image.
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    // The number of values (at least 1): the range is 0 to states - 1.
    std::int32_t states = 2;
    // False: two frames per value, the second the pressed look.
    bool oneFramePerState = true;
    // One more frame after the value frames, shown while disabled.
    bool disabledFrame = false;
};

class CHfcCtrlSwitch : public CHfcControl {
public:
    // The pressed bit of reports and of SetValue.
    static constexpr std::uint32_t kPressed = 0x80000000u;

    CHfcCtrlSwitch();
    ~CHfcCtrlSwitch() override;

    // False without a param or strip, or with fewer than one state.
    bool Setup(const HfcCtrlSwitchParam* param, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    void ResetData() override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // A negative value (bit 31 set) turns the pressed look on, any other
    // turns it off; the value is then clamped to the range (a negative one
    // becomes the minimum) and stored, the control marked dirty when asked.
    void SetValue(int value) override { SetValue(value, true); }
    void SetValue(int value, bool redraw);
    // Space presses the switch from the keyboard (without a release report).
    bool OnChar(int character) override;

    using CHfcControl::OnChar;

    bool IsPressed() const { return m_pressed != 0; }
    bool IsSetUp() const { return m_setUp; }
    int GetStates() const { return m_states; }
    int GetFrameCount() const { return m_frames; }
    // The strip frame the switch shows now.
    int CurrentFrame() const;

protected:
    // The background under the control: copied, or cleared without one.
    void DrawBackground(CHfcDrawContext* context);
    // The strip frame, or the disabled look.
    void DrawFrame(CHfcDrawContext* context);

    CHfcBmp* m_strip = nullptr;
    CHfcBmp* m_background = nullptr;
    int m_bgX = 0;
    int m_bgY = 0;
    int m_states = 0;
    bool m_oneFramePerState = false;
    bool m_disabledFrame = false;
    bool m_setUp = false;
    int m_frames = 0;
    std::uint32_t m_pressed = 0;
};
