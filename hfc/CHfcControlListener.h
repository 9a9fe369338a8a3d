// The interface through which a control reports what the user does to its
// page. The control passes itself first. Hooks that answer true consume the
// event, and the control then skips its own handling of it. The order of the
// operations is fixed; the reserved ones are never called by a control.
#pragma once

class CHfcControl;
class CHfcDragContext;
struct HfcDragData;

class CHfcControlListener {
public:
    virtual ~CHfcControlListener() = default;

    virtual void OnControlReserved1() {}
    virtual void OnControlValueChanged(CHfcControl*, int /*value*/) {}
    // The committed text for text fields, the control's own record for graphs.
    virtual void OnControlTextCommitted(CHfcControl*, void* /*data*/) {}
    virtual bool OnControlReserved4() { return false; }
    // Answers true and writes the default value when the control has one.
    virtual bool GetControlDefaultValue(CHfcControl*, int* /*value*/) { return false; }
    virtual bool OnControlReserved6() { return false; }
    // A press starts a drag or an edit; it ends when the capture is released.
    virtual void OnControlBeginEdit(CHfcControl*) {}
    virtual void OnControlEndEdit(CHfcControl*) {}
    virtual bool OnControlClicked(CHfcControl*, int /*x*/, int /*y*/, int /*modifiers*/) {
        return false;
    }
    virtual bool OnControlDoubleClicked(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlLButtonUp(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlReserved12() { return false; }
    virtual bool OnControlReserved13() { return false; }
    virtual bool OnControlReserved14() { return false; }
    virtual bool OnControlReserved15() { return false; }
    virtual bool OnControlReserved16() { return false; }
    virtual bool OnControlRButtonDown(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlReserved18() { return false; }
    virtual bool OnControlRButtonUp(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlReserved20() { return false; }
    virtual bool OnControlMouseMove(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlCaptureReleased(CHfcControl*) { return false; }
    virtual bool OnControlReserved23() { return false; }
    virtual bool OnControlDragEnter(CHfcControl*, HfcDragData*, int /*x*/, int /*y*/,
                                    int /*modifiers*/, int* /*effect*/) {
        return false;
    }
    virtual bool OnControlDragOver(CHfcControl*, HfcDragData*, int, int, int, int*) {
        return false;
    }
    virtual bool OnControlDragLeave(CHfcControl*, CHfcDragContext*) { return false; }
    virtual bool OnControlDrop(CHfcControl*, HfcDragData*, int, int, int, int*) { return false; }
    virtual bool OnControlReserved28() { return false; }
    // The control took, or lost, the keyboard focus.
    virtual void OnControlFocusSet(CHfcControl*) {}
    virtual void OnControlFocusLost(CHfcControl*) {}
    virtual bool OnControlKeyDown(CHfcControl*, int /*key*/, int /*zero*/, int /*modifiers*/) {
        return false;
    }
    virtual bool OnControlKeyRepeat(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlKeyUp(CHfcControl*, int, int, int) { return false; }
    virtual bool OnControlChar(CHfcControl*, int /*character*/, int /*keyData*/) { return false; }
    // A list event: the list, the event code, a value and an item or a point.
    virtual bool OnControlListEvent(CHfcControl* /*list*/, int /*code*/, int /*value*/,
                                    void* /*itemOrPoint*/) {
        return false;
    }
};
