// Receiver of everything a text engine changes. Every operation of the base
// does nothing, so a listener overrides only what it uses. The order of the
// operations is fixed; the last one is never called.
#pragma once

class CHfcEditTextEngine;

class CHfcEditTextEngineListener {
public:
    virtual ~CHfcEditTextEngineListener() = default;

    virtual void OnTextChanged(CHfcEditTextEngine*) {}
    virtual void OnCaretMoved(CHfcEditTextEngine*, int /*position*/) {}
    virtual void OnSelectionChanged(CHfcEditTextEngine*, int /*start*/, int /*end*/) {}
    // The engine's picture changed: its owner should draw it again.
    virtual void OnRedrawRequest(CHfcEditTextEngine*) {}
    virtual void OnEnter(CHfcEditTextEngine*) {}
    virtual void OnEscape(CHfcEditTextEngine*) {}
    virtual void OnEngineReserved7() {}
};
