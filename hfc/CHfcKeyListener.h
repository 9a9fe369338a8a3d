// Receiver of the keyboard owner's events (the focus token of the list
// control). Every handler answers true when it consumed the event.
#pragma once

class CHfcKey;

class CHfcKeyListener {
public:
    virtual ~CHfcKeyListener() = default;

    virtual bool OnKeyDown(CHfcKey*, int /*key*/, int /*data*/) { return false; }
    virtual bool OnKeyUp(CHfcKey*, int /*key*/, int /*data*/) { return false; }
    virtual bool OnChar(CHfcKey*, int /*character*/, int /*data*/) { return false; }
    virtual bool OnFocusSet(CHfcKey*) { return false; }
    virtual bool OnFocusLost(CHfcKey*) { return false; }
};
