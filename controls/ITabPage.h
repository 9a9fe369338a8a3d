// What a tab strip needs of the pages it shows besides their layer: the
// page's name, the strip that holds it, and the flag that has the page
// repainted whole at its next idle step. The page layers of the page
// framework implement it next to their window layer.
#pragma once

class CHfcWindowLayer;
class CTabControl;

class ITabPage {
public:
    virtual ~ITabPage() = default;

    // The page's own layer: shown, hidden, moved and added to the window by
    // the strip.
    virtual CHfcWindowLayer* GetTabPageLayer() = 0;
    // The page's name (owned by the page), written over the tab of a strip
    // with a single page.
    virtual const char* GetTabPageName() = 0;
    // The strip that holds the page, null when none (not owned).
    virtual CTabControl* GetParentTabControl() = 0;
    virtual void SetParentTabControl(CTabControl* strip) = 0;
    // Marks the page to be repainted whole at its next idle step.
    virtual void SetTabPageDirty(bool dirty) = 0;
    // Told right after the strip showed the page that became current, and
    // right after it hid the page that stopped being current.
    virtual void OnPageShown() {}
    virtual void OnPageHidden() {}
};
