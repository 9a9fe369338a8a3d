// Ties a velocity zone graph to the zone parameters of its timbres.
// The layer keeps its binders in a list per kind and passes them the edits
// of their graph's class.
#pragma once

class CHfcControl;

class VeloZoneGraphBinder {
public:
    virtual ~VeloZoneGraphBinder() = default;
    // An edit reported by a CQWCtrlVeloZoneGraph (the payload is its edit record); true when
    // this binder took it.
    virtual bool OnGraphChanged(CHfcControl* /*graph*/, void* /*record*/) { return false; }
};
