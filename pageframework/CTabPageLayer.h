// A synth layer that is one page of a tab control: the mode pages, the tab
// pages inside them and the browser pages. It adds a name, the tab control
// that holds it and an optional lower tab control of its own for its
// sub-pages, the modal protocol of browser pages, the end of a browse
// preview on a click, the builder that creates a page from a static layout
// record, and the answer to a click on a sound or parameter selector.
#pragma once

#include <string>

#include "controls/ITabPage.h"
#include "pageframework/QJSynthLayer.h"

class CHfcBmp;
class CHfcWindow;
class CTabControl;
struct ControlDescription;
struct PageLayoutRecord;

struct PageFrame {
    int width = 0;
    int height = 0;
    CHfcBmp* background = nullptr;
};

class CTabPageLayer : public QJSynthLayer, public ITabPage {
public:
    static constexpr const char* kDefaultBackground = "Background_SubTab";
    static constexpr const char* kDefaultContainer = "Container_SubTab_Base";

    CTabPageLayer(W35807::IRemoteSynth* synth, const char* name);
    ~CTabPageLayer() override;

    // Creates the layer on the window (running Open) with the background
    // image (empty: "Background_SubTab") and then every control of the
    // record, binding each or building a binder for a composite graph.
    virtual bool CreateFromLayout(const PageLayoutRecord* record, CHfcWindow* window,
                                  const char* backgroundName);
    // Creates the layer with the frame's background and size (0: the
    // image's), running Open.
    virtual bool Create(const PageFrame& frame, CHfcWindow* window);
    // Shows the parent tab control and the page, once, and sets the modal flag.
    virtual void Activate();
    // Clears the modal flag; a modal host holding the parent tab control is
    // told to close.
    virtual void EndModal();

    using QJSynthLayer::Create;
    bool Show(bool now) override;
    bool Hide(bool now) override;
    void OnMoved(int x, int y) override;
    bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    void Idle(int elapsedMs) override;
    // Deletes the sub-pages and the own tab control, leaves the parent tab
    // control and deletes every child control.
    bool OnDestroy() override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

    // ITabPage
    CHfcWindowLayer* GetTabPageLayer() override { return this; }
    const char* GetTabPageName() override { return m_name.c_str(); }
    CTabControl* GetParentTabControl() override { return m_parentTab; }
    void SetParentTabControl(CTabControl* strip) override { m_parentTab = strip; }
    void SetTabPageDirty(bool dirty) override { SetDirty(dirty); }

    CTabControl* GetOwnTabControl() const { return m_ownTab; }
    bool IsModal() const { return m_modal; }
    bool IsDispatchBusy() const { return m_dispatchBusy; }
    void SetDispatchBusy(bool busy) { m_dispatchBusy = busy; }

    // The browser a selector kind opens; -1 outside the table.
    static int BrowserTypeOfSelector(int selectorKind);

protected:
    // The root screen this page's selector clicks go to: the layer holding
    // the parent tab control of the page this one sits in.
    virtual class IRootScreen* FindRootScreen();
    // Posts the browser request of a selector to the root screen; true
    // (consumed) whatever happens.
    bool RequestBrowser(class IRootScreen* root, CHfcControl* selector);
    // The layer holding a tab control, null when none.
    static CHfcWindowLayer* HolderOf(CTabControl* tab);
    // Builds the binder of a composite item; false for ids outside its table.
    bool BuildCompositeBinder(int type, CHfcControl* control, int id);

    CTabControl* m_ownTab = nullptr;

private:
    std::string m_name;
    CTabControl* m_parentTab = nullptr;
    bool m_modal = false;
    bool m_dispatchBusy = false;
};
