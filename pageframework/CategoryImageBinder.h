// Ties a category picture to the category parameters it shows.
// The layer keeps its binders in a list per kind and passes them the edits
// of their graph's class.
#pragma once

class CHfcControl;

class CategoryImageBinder {
public:
    virtual ~CategoryImageBinder() = default;
    // An edit reported by a CQWCtrlCatImage (the payload is its edit record); true when
    // this binder took it.
    virtual bool OnGraphChanged(CHfcControl* /*graph*/, void* /*record*/) { return false; }
};
