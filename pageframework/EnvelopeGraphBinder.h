// Ties an envelope graph to the level and time parameters of one envelope.
// The layer keeps its binders in a list per kind and passes them the edits
// of their graph's class.
#pragma once

class CHfcControl;

class EnvelopeGraphBinder {
public:
    virtual ~EnvelopeGraphBinder() = default;
    // An edit reported by a CQWCtrlEnvelopeGraph (the payload is its edit record); true when
    // this binder took it.
    virtual bool OnGraphChanged(CHfcControl* /*graph*/, void* /*record*/) { return false; }
};
