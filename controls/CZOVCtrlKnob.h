// The base of the editor's parameter knob: an image knob whose value follows
// vertical drags, shown as text under the knob, where a double click lets the
// user type a new value in place through a text engine.
//
// The knob never sets its own value in answer to the user: drags and arrow
// keys report the wanted value (OnControlValueChanged), typing reports the
// committed text (OnControlTextCommitted); the page writes its parameter and
// sets the knob back through SetValue and SetData.
//
// Two drag modes: stepped (one value step per pixel; with Shift one step per
// pixelsPerStep pixels) and accelerated (value units per pixel, slowed down
// when the pointer moves slowly). The derived page knob
// fills the fields at its setup and draws itself; the drawing here serves a
// knob of this class.
//
// Threads: the window thread and the editor's idle thread, under the UI entry
// guard, like every control.
#pragma once

#include <cstdint>
#include <memory>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcEditTextEngine.h"
#include "hfc/CHfcEditTextEngineListener.h"

class CHfcBmp;
struct HfcFont;
struct KnobMeterGeometry;

class CZOVCtrlKnob : public CHfcControl, public CHfcEditTextEngineListener {
public:
    // Drag modes while the mouse is down.
    enum DragMode : int { kNoDrag = 0, kDragFromImage = 1, kDragFromElsewhere = 2 };
    // Codes a page may put first in a typed text for the signs.
    static constexpr char kPlusCode = 2;
    static constexpr char kMinusCode = 4;

    CZOVCtrlKnob();
    ~CZOVCtrlKnob() override;

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureReleased(CHfcMouse* mouse) override;
    // Ends typing without a report, frees the value text and leaves the layer.
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawFocusFrame(CHfcDrawContext* context) override;
    // The overlay drawn over the whole knob; the dirty flag becomes `redraw`.
    void SetStyle(CHfcBmp* overlay, bool redraw) override;
    void SetValue(int value) override { SetValue(value, true); }
    // The value's display text: at most textChars characters are kept; while
    // typing the engine gets the text too.
    void SetData(void* text, bool redraw) override;
    void* GetData() override { return m_valueText.get(); }
    void OnFocusKilled() override;
    bool OnKeyDown(int key, int zero, int modifiers) override;
    bool OnKeyRepeat(int key, int zero, int modifiers) override;
    bool OnChar(int character) override;
    // One idle step of the knob's layer: the caret blinks while typing.
    virtual void UpdateTextCursor(int elapsed);

    // Clamped to the range; marks the knob dirty, with redraw, when it changed.
    void SetValue(int value, bool redraw);

    // The engine's reports.
    void OnRedrawRequest(CHfcEditTextEngine* engine) override;
    void OnEnter(CHfcEditTextEngine* engine) override;
    void OnEscape(CHfcEditTextEngine* engine) override;

    bool IsEditing() const { return m_editing; }
    bool IsAcceleratedDrag() const { return m_acceleratedDrag; }
    void SetAcceleratedDrag(bool accelerated) { m_acceleratedDrag = accelerated; }
    int GetPixelsPerStep() const { return m_pixelsPerStep; }
    void SetPixelsPerStep(int pixels) { m_pixelsPerStep = pixels > 0 ? pixels : 1; }
    int GetKeyStep() const { return m_keyStep; }
    void SetKeyStep(int step) { m_keyStep = step; }
    bool IsValueEditAllowed() const { return m_valueEditAllowed; }
    void SetValueEditAllowed(bool allowed) { m_valueEditAllowed = allowed; }
    void SetEditOnTextOnly(bool textOnly) { m_editOnTextOnly = textOnly; }
    void SetCaretLine(bool on) { m_caretLine = on; }
    int GetReferenceValue() const { return m_referenceValue; }
    void SetReferenceValue(int value) { m_referenceValue = value; }
    int GetMeterOrigin() const { return m_meterOrigin; }
    float GetOriginAngle() const { return m_originAngle; }
    int GetDragMode() const { return m_dragMode; }
    const char* GetValueText() const { return m_valueText.get(); }
    int GetTextChars() const { return m_textChars; }
    int GetTextX() const { return m_textX; }
    int GetTextY() const { return m_textY; }
    const HfcFont* GetTextFont() const { return m_textFont; }
    int GetCharWidth() const { return m_charWidth; }
    int GetCharHeight() const { return m_charHeight; }
    CHfcEditTextEngine& GetEngine() { return m_editEngine; }

protected:
    bool InKnobImage(int x, int y) const;
    bool InTextArea(int x, int y) const;
    void TakeCapture();
    // Takes the key focus (part 0) when the knob takes it on clicks, else
    // gives it up.
    void FocusOnPress();
    void Report(int value);
    // Typing stops; the key focus is given up when asked; no report.
    void EndEditing(bool releaseFocus);
    void StartEditing();
    void StartSteppedDrag(int x, int y);
    bool AcceleratedPress(int x, int y);
    // The meter as the arc arithmetic sees it.
    KnobMeterGeometry Meter() const;
    // The one-pixel caret line under the typed text (caretLine set).
    void DrawCaretLine(CHfcDrawContext* context);

    bool m_acceleratedDrag = false;
    std::int32_t m_meterOrigin = 0;
    std::int32_t m_pixelsPerStep = 10;
    float m_dragSpeed = 0.0f;
    float m_fineDragSpeed = 0.0f;
    std::int32_t m_keyStep = 10;
    bool m_proportionalText = false;
    const HfcFont* m_textFont = nullptr;
    std::uint32_t m_textColour = 0;
    float m_meterCentreX = 0.0f;
    float m_meterCentreY = 0.0f;
    float m_meterRadius = 0.0f;
    float m_meterStart = 0.0f;
    float m_meterEnd = 0.0f;
    float m_markerHalfWidth = 0.0f;
    std::uint32_t m_maskColour = 0xFF000000u;
    std::uint32_t m_spareColour = 0xFFFFFFFFu;
    std::uint32_t m_referenceArcColour = 0x7FFF0000u;
    std::uint32_t m_referenceMarkColour = 0xFFFF0000u;
    CHfcBmp* m_knobImage = nullptr;
    std::int32_t m_knobImageX = 0;
    std::int32_t m_knobImageY = 0;
    std::int32_t m_knobImageWidth = 0;
    std::int32_t m_knobImageHeight = 0;
    std::int32_t m_charWidth = 1;
    std::int32_t m_charHeight = 1;
    CHfcBmp* m_glyphStrip = nullptr;
    std::int32_t m_textX = 0;
    std::int32_t m_textY = 0;
    std::int32_t m_textChars = 0;
    CHfcBmp* m_overlayImage = nullptr;
    float m_originAngle = 0.0f;
    std::int32_t m_referenceValue = 0;
    // textChars + 1 bytes, or null.
    std::unique_ptr<char[]> m_valueText;
    bool m_editing = false;
    bool m_caretLine = false;
    bool m_valueEditAllowed = true;
    CHfcEditTextEngine m_editEngine;
    std::int32_t m_accumulator = 0;
    std::int32_t m_dragValue = 0;
    float m_dragFloat = 0.0f;
    HfcPoint m_lastPoint;
    std::int32_t m_dragMode = kNoDrag;
    std::uint32_t m_dimColour = 0x7F000000u;
    bool m_editOnTextOnly = false;
};
