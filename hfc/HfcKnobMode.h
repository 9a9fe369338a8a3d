// The process-wide knob mode: how a drag on a rotary control turns into a
// value. The editor window stores the mode a host asks for; the knobs read it
// when a press starts a drag. Safe to read and write from any thread.
#pragma once

enum HfcKnobMode : int {
    kHfcKnobCircular = 0,         // the pointer's angle around the knob is the value
    kHfcKnobRelativeCircular = 1, // turning around the knob changes the value
    kHfcKnobLinear = 2,           // vertical movement changes the value
};

// The current mode; linear until something sets another.
int HfcGetKnobMode();
void HfcSetKnobMode(int mode);
