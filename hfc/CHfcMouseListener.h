// Receiver of mouse events. Client handlers get points in the receiver's own
// coordinates, raw handlers screen coordinates; each answers true when it
// consumed the event. The order of the operations is fixed: implementers
// override by position, and the reserved ones keep the others in place.
#pragma once

class CHfcMouse;

class CHfcMouseListener {
public:
    virtual ~CHfcMouseListener() = default;

    virtual bool OnLButtonDown(CHfcMouse*, int /*x*/, int /*y*/, int /*modifiers*/) {
        return false;
    }
    virtual bool OnLButtonDblClk(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnLButtonUp(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnRButtonDown(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnRButtonDblClk(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnRButtonUp(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMButtonDown(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMButtonDblClk(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMButtonUp(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseMove(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved11() { return false; }
    virtual bool OnRawLButtonDown(CHfcMouse*, int /*screenX*/, int /*screenY*/, int) {
        return false;
    }
    virtual bool OnMouseReserved13() { return false; }
    virtual bool OnRawLButtonDblClk(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved15() { return false; }
    virtual bool OnRawLButtonUp(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved17() { return false; }
    virtual bool OnRawRButtonDown(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved19() { return false; }
    virtual bool OnRawRButtonDblClk(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved21() { return false; }
    virtual bool OnRawRButtonUp(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved23() { return false; }
    virtual bool OnRawMButtonDown(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved25() { return false; }
    virtual bool OnRawMButtonDblClk(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved27() { return false; }
    virtual bool OnRawMButtonUp(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved29() { return false; }
    virtual bool OnRawMouseMove(CHfcMouse*, int, int, int) { return false; }
    virtual bool OnMouseReserved31() { return false; }
    // The wheel delta is signed, 120 per notch; the fourth argument is 0.
    virtual bool OnMouseWheel(CHfcMouse*, int /*x*/, int /*y*/, int /*zero*/, int /*delta*/,
                              int /*modifiers*/) {
        return false;
    }
    virtual bool OnRawMouseWheel(CHfcMouse*, int, int, int, int, int) { return false; }
    // The mouse capture was taken away from this listener.
    virtual bool OnCaptureReleased(CHfcMouse*) { return false; }
};
