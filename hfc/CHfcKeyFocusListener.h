// Receiver of the keyboard focus: keys arrive as the key codes of HfcTypes.h
// with the modifier flags; characters as 32 to 127.
#pragma once

class CHfcKeyFocus;

class CHfcKeyFocusListener {
public:
    virtual ~CHfcKeyFocusListener() = default;

    virtual void OnKeyFocusSet(CHfcKeyFocus*) {}
    virtual void OnKeyFocusKilled(CHfcKeyFocus*) {}
    virtual bool OnFocusKeyDown(CHfcKeyFocus*, int /*key*/, int /*zero*/, int /*modifiers*/) {
        return false;
    }
    // A repeated key behaves as a key-down unless the listener says otherwise.
    virtual bool OnKeyRepeat(CHfcKeyFocus* focus, int key, int zero, int modifiers) {
        return OnFocusKeyDown(focus, key, zero, modifiers);
    }
    virtual bool OnFocusKeyUp(CHfcKeyFocus*, int, int, int) { return false; }
    virtual bool OnFocusChar(CHfcKeyFocus*, int /*character*/, int /*keyData*/) { return false; }
    // Whether the screen point lies on the listener (a click there keeps the focus).
    virtual bool IsPointInside(CHfcKeyFocus*, int /*screenX*/, int /*screenY*/) { return false; }
};
