// What a timbre or track offers the real-time control section: whether a
// control change received for this part is applied to it (its MIDI filter
// switches decide).
#pragma once

class IControllerFilter {
public:
    virtual ~IControllerFilter() = default;
    virtual bool AcceptsController(int controller) = 0;
};
