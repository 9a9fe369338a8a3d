// Ties a key tracking graph to its break keys and intensities.
// The layer keeps its binders in a list per kind and passes them the edits
// of their graph's class.
#pragma once

class CHfcControl;

class KeyTrkGraphBinder {
public:
    virtual ~KeyTrkGraphBinder() = default;
    // An edit reported by a CQWCtrlKeyTrkGraph (the payload is its edit record); true when
    // this binder took it.
    virtual bool OnGraphChanged(CHfcControl* /*graph*/, void* /*record*/) { return false; }
};
