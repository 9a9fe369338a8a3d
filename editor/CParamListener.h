// Told of the plug-in's automation values by the editor, which keeps the list
// of listeners. Nothing calls it yet; the default does nothing.
#pragma once

class CParamListener {
public:
    virtual ~CParamListener() = default;
    // index 0 to 3, value 0.0 to 1.0.
    virtual void OnParamChanged(int /*index*/, float /*value*/) {}
};
