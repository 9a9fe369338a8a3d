// Ties the arpeggio assign steps to their parameters.
// The layer keeps its binders in a list per kind and passes them the edits
// of their graph's class.
#pragma once

class CHfcControl;

class ArpAssignBinder {
public:
    virtual ~ArpAssignBinder() = default;
    // An edit reported by a CQWCtrlArpAssign (the payload is its edit record); true when
    // this binder took it.
    virtual bool OnGraphChanged(CHfcControl* /*graph*/, void* /*record*/) { return false; }
    // A bound control was refreshed: true when this binder's graph shows
    // the parameter and took the control's value.
    virtual bool OnParamChanged(CHfcControl* /*control*/, int /*paramId*/) { return false; }
};
