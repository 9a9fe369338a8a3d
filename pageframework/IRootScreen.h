// What pages ask of the root screen: page jumps and browser requests. Pages
// find it by dynamic_cast of the layer that holds their tab control.
#pragma once

class IRootScreen {
public:
    virtual ~IRootScreen() = default;
    // Selects a mode page (synth mode, page index on that mode's tab, lower
    // tab index or -1), changing the instrument's mode when it differs.
    virtual void SelectModePage(int synthMode, int pageIndex, int lowerTabIndex) = 0;
    // Queues a request to open the list browser of that type; the root
    // screen's idle step runs it.
    virtual void PostRedBrowserRequest(int browserType, int sectionKind, int paramId) = 0;
    // The same for the parameter-value browser.
    virtual void PostParamBrowserRequest(int browserType, int sectionKind, int paramId) = 0;
};
