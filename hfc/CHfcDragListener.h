// Receiver of file drags. Every handler but leave gets the drag context (only
// passed on), the drag data, the point, the modifier flags and the drop effect
// to write (0 none, 1 move, 2 copy, 3 link); it answers true when it consumed
// the event. Client handlers get client coordinates, raw ones screen coordinates.
#pragma once

class CHfcDragContext;
struct HfcDragData;

class CHfcDragListener {
public:
    virtual ~CHfcDragListener() = default;

    virtual bool OnDragEnter(CHfcDragContext*, HfcDragData*, int /*x*/, int /*y*/,
                             int /*modifiers*/, int* /*effect*/) {
        return false;
    }
    virtual bool OnDragOver(CHfcDragContext*, HfcDragData*, int, int, int, int*) { return false; }
    virtual bool OnDragLeave(CHfcDragContext*) { return false; }
    virtual bool OnDrop(CHfcDragContext*, HfcDragData*, int, int, int, int*) { return false; }
    virtual bool OnRawDragEnter(CHfcDragContext*, HfcDragData*, int, int, int, int*) {
        return false;
    }
    virtual bool OnRawDragOver(CHfcDragContext*, HfcDragData*, int, int, int, int*) {
        return false;
    }
    virtual bool OnRawDragLeave(CHfcDragContext*) { return false; }
    virtual bool OnRawDrop(CHfcDragContext*, HfcDragData*, int, int, int, int*) { return false; }
};
